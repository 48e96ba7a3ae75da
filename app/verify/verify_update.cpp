#include "app/verify/verify_update.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "flow/LevelController.h"
#include "engine/core/file_access.h"
#include "engine/core/resources.h"
#include "engine/render/line_renderer.h"
#include "engine/store/prefs.h"

namespace app {

namespace {

using Ordered = nlohmann::ordered_json;

// The level templates are written with one space of indent a level, keys in their order.
constexpr int kTemplateIndent = 1;

// Writes beside the file and renames over it, so a failed write never leaves half a file.
bool WriteFileWhole(const std::string& path, const std::string& text) {
  std::string why;
  return ink::FileAccess::Replace(path, text, why);
}

std::string ReadWhole(const std::string& path) {
  std::string text;
  ink::Resources::ReadFile(path, text);
  return text;
}

// Writes `text` to `path` when it differs; the line that says what happened.
std::string UpdateFile(const std::string& path, const std::string& text) {
  if (ReadWhole(path) == text) return "";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return WriteFileWhole(path, text) ? "wrote " + path : "cannot write " + path;
}

// A stroke file already holding `stroke`, however it is written, is left as it is.
std::string UpdateStrokeFile(const std::string& path, const Stroke& stroke) {
  Stroke held;
  if (!LoadStroke(path, held) && held.points == stroke.points && held.start == stroke.start) return "";
  return UpdateFile(path, StrokeFileText(stroke));
}

// The child of `node` at the path "a/b" of names.
Ordered* FindChild(Ordered& node, const std::string& path) {
  Ordered* at = &node;
  size_t from = 0;
  while (from <= path.size()) {
    const size_t slash = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, slash - from);
    from = slash + 1;
    if (name.empty() || name == ".") continue;
    Ordered* next = nullptr;
    if (at->contains("children") && (*at)["children"].is_array())
      for (Ordered& child : (*at)["children"])
        if (child.is_object() && child.value("name", "") == name) next = &child;
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

Ordered* LineRendererOf(Ordered& node) {
  if (!node.contains("components") || !node["components"].is_array()) return nullptr;
  for (Ordered& c : node["components"])
    if (c.is_object() && c.value("type", "") == "LineRenderer") return &c;
  return nullptr;
}

// A point of the hint line, in the hint's own space, to three decimals.
struct HintPoint {
  double x, y;
};

// The hint's points: the winning stroke without its held points, in the space the hint
// line draws in (its own unless it is set to world space).
std::optional<std::vector<HintPoint>> HintPoints(int number, const Stroke& win, std::string& hintPath) {
  ink::Prefs::UseMemory();
  HeadlessLevel level(number - 1);
  if (!level.error().empty()) return std::nullopt;
  ink::GameObject* hint = level.controller().hint.get();
  if (!hint) return std::nullopt;
  hintPath = hint->name;
  for (const ink::Transform* t = hint->transform.parent(); t && t->gameObject() != level.controller().gameObject();
       t = t->parent())
    hintPath = t->gameObject()->name + "/" + hintPath;
  const auto* line = hint->GetComponent<ink::LineRenderer>();
  const bool worldSpace = line && line->useWorldSpace;
  std::vector<HintPoint> local;
  for (ink::Vec2 p : win.points) {
    const ink::Vec3 q = worldSpace ? ink::Vec3(p) : hint->transform.InverseTransformPoint(ink::Vec3(p));
    const HintPoint rounded{std::round(q.x * 1000.0) / 1000.0, std::round(q.y * 1000.0) / 1000.0};
    if (local.empty() || local.back().x != rounded.x || local.back().y != rounded.y) local.push_back(rounded);
  }
  return local;
}

std::string UpdateHint(int number, const Stroke& win) {
  const std::string file = ink::Resources::FilePath("Levels/Level-" + std::to_string(number));
  const std::string text = ReadWhole(file);
  Ordered doc = Ordered::parse(text, nullptr, false);
  if (doc.is_discarded()) return "hint of Level-" + std::to_string(number) + " left alone: the template does not parse";
  // Only a file in the house format is rewritten, so the rewrite changes the hint alone.
  const std::string ending = !text.empty() && text.back() == '\n' ? "\n" : "";
  if (doc.dump(kTemplateIndent) + ending != text)
    return "hint of Level-" + std::to_string(number) + " left alone: " + file +
           " is not written with one space of indent a level";
  std::string hintPath;
  const auto points = HintPoints(number, win, hintPath);
  Ordered* hint = points ? FindChild(doc, hintPath) : nullptr;
  Ordered* line = hint ? LineRendererOf(*hint) : nullptr;
  if (!line) return "hint of Level-" + std::to_string(number) + " left alone: the level has no hint line";
  Ordered positions = Ordered::array();
  for (const HintPoint& p : *points) positions.push_back(Ordered::array({p.x, p.y, 0}));
  (*line)["positions"] = positions;
  return UpdateFile(file, doc.dump(kTemplateIndent) + ending);
}

}  // namespace

std::vector<std::string> WriteSolutions(const std::vector<LevelReport>& reports) {
  std::vector<std::string> lines;
  auto note = [&](const std::string& line) {
    if (!line.empty()) lines.push_back(line);
  };
  for (const LevelReport& r : reports) {
    const std::string stem = "Levels/Strokes/Level-" + std::to_string(r.number);
    if (r.winnable) {
      note(UpdateStrokeFile(ink::Resources::FilePath(stem, ".win.json"), r.win));
      note(UpdateHint(r.number, r.win));
    }
    if (r.losable) note(UpdateStrokeFile(ink::Resources::FilePath(stem, ".lose.json"), r.lose));
  }
  return lines;
}

std::vector<std::string> WriteSloppyStrokes(const std::vector<LevelReport>& reports) {
  std::vector<std::string> lines;
  for (const LevelReport& r : reports) {
    if (!r.sloppyDrafted) continue;
    const std::string path = ink::Resources::FilePath("Levels/Strokes/Level-" + std::to_string(r.number), ".sloppy.json");
    if (std::string line = UpdateStrokeFile(path, r.sloppy); !line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace app
