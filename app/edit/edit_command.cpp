// `inkshield edit [FILE] [--level N] [--data-dir DIR]`: the level editor's window, on a
// new level (ground, a dog, a hive), a copy of campaign level N, or FILE (made when it
// does not exist yet; Ctrl+S writes it). Between the window's frames the command runs
// what the editor asked for: a proof (P), or a test play (T) of the level as edited in the
// same window, which comes back to the editor once the player leaves the level or closes
// the window.
// `--screenshot FILE.png` draws the editor headless instead (with `--select NAME`, the
// selection, and `--prove`, the proof's figures and best stroke), to look at.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/command_options.h"
#include "app/edit/edit_test_play.h"
#include "app/edit/edit_steps.h"
#include "app/edit/editor_window.h"
#include "engine/core/engine.h"
#include "engine/platform/data_path.h"
#include "engine/platform/display.h"
#include "engine/platform/headless.h"
#include "engine/platform/runner.h"
#include "engine/store/prefs.h"

namespace {

struct EditOptions {
  std::string file;
  int level = -1;
  std::string dataDir;
  std::string screenshot;
  std::vector<std::string> select;
  bool prove = false;
};

int Refuse(const std::string& message) { return app::Refuse("edit", message); }

int RunEdit(const EditOptions& o) {
  const bool headless = !o.screenshot.empty();
  if (!headless)
    if (auto why = ink::Platform::WhyNoWindow()) return Refuse(*why);
  if (!o.dataDir.empty())
    if (auto error = app::UseDataFolder(o.dataDir)) return Refuse(*error);
  app::LogToDataFolder();
  if (headless) ink::Platform::SetHeadless(true);
  ink::Prefs::Open(ink::Platform::DataFile("prefs.db"));

  ink::Engine engine;
  app::EditSession session;
  std::string error;
  std::string saveTo;
  if (o.level >= 0) {
    session.doc = app::EditDocument::OpenLevel(o.level, error);
    saveTo = o.file;
  } else if (!o.file.empty() && std::filesystem::exists(o.file)) {
    session.doc = app::EditDocument::OpenFile(o.file, error);
  } else {
    session.doc = app::EditDocument::Blank();
    saveTo = o.file;
  }
  if (!session.doc) return Refuse(error);

  app::EditorWindow* window = app::EditorWindow::Open(engine, session, saveTo);
  if (headless) {
    window->Select(o.select);
    if (o.prove) window->ProveNow();
    return ink::RunHeadless(engine, 2, nullptr, o.screenshot) ? 0 : Refuse("cannot write " + o.screenshot);
  }
  std::unique_ptr<app::TestPlay> play;
  bool leavePlay = false;
  ink::WindowOptions options;
  options.title = "Inkshield: level editor";
  options.mayClose = [&] {
    if (!play) return window->MayClose();
    leavePlay = true;  // closing the window during a test play only ends the play
    return false;
  };
  options.betweenFrames = [&](const std::function<bool()>& frame) {
    if (play) {
      if (leavePlay || !play->Going()) {
        play.reset();
        leavePlay = false;
      }
      return;
    }
    window->RunAskedProof(frame);
    if (window->PlayRequested()) {
      window->PlayDone();
      const app::EditDocument& doc = *session.doc;
      play = app::TestPlay::Start(engine, doc.PlayName(), doc.Text());
    }
  };
  if (ink::RunWindow(engine, options) != 0) return Refuse("the editor's window cannot be opened");
  return 0;
}

app::CommandRun DefineEdit(CLI::App& command) {
  auto o = std::make_shared<EditOptions>();
  command.add_option("FILE", o->file, "the level template to edit, or to save a new level to")->type_name("");
  app::AddLevelOption(command, o->level, "start from a copy of campaign level N (0-based)");
  app::AddDataDirOption(command, o->dataDir);
  command.add_option("--screenshot", o->screenshot, "draw the editor headless into FILE.png instead of a window")
      ->type_name("FILE.png");
  command.add_option("--select", o->select, "with --screenshot: the objects selected")->type_name("NAME");
  command.add_flag("--prove", o->prove, "with --screenshot: prove the level first and show the proof");
  return [o] { return RunEdit(*o); };
}

}  // namespace

INK_APP_COMMAND("edit", "the level editor: build, prove, test-play and save levels in the campaign's format", DefineEdit)
