#include "screens/LevelPreviews.h"

#include <filesystem>
#include <vector>

#include "characters/DogSkins.h"
#include "engine/core/reflect.h"
#include "engine/core/text_digest.h"
#include "flow/LevelController.h"
#include "flow/LevelTemplate.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_path.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/png_reader.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace {

constexpr const char* kFolder = "LevelPreviews";
constexpr float kScale = 0.8f;  // the level as the game shows it
// Part of every picture's name: how it is drawn (the game's scale, the cues of what will
// move, the soil under the floor) and the skin its dogs wear, so a picture drawn some
// other way or of another skin is drawn afresh.
std::string Drawing() { return "scale 0.8, cues, soil\nskin " + std::to_string(DogSkins::Worn()) + "\n"; }

// "Level-7" for the campaign's, "my-<name>" for a file's: a player's level named
// "Level-7" keeps a picture of its own.
std::string BaseName(const LevelSource& level) {
  if (level.IsFile()) return "my-" + std::filesystem::path(level.file).stem().string();
  return std::filesystem::path(level.Name()).filename().string();
}

// Draws the template (camera, sky, the level before it moves, no hint) in an engine of
// its own, so the running game is left untouched.
bool Draw(const ink::GameObject& level, int w, int h, float scale, std::vector<std::uint8_t>& rgba, int& width,
          int& height) {
  ink::Engine engine;
  // A sound started by the level (a bee's buzz) must not open a second audio device,
  // whose closing would silence the game.
  const bool wasSilent = ink::AudioService::SilentChosen();
  ink::AudioService::SetSilent(true);
  engine.Service<ink::AudioService>();
  ink::AudioService::SetSilent(wasSilent);
  auto backend = ink::OffscreenBackend::Create(w, h);
  if (!backend) return false;
  auto& render = engine.Service<ink::RenderService>();
  render.SetBackend(std::move(backend));

  ink::GameObject* cameraObj = engine.CreateObject("Main Camera");
  cameraObj->tag = "MainCamera";
  cameraObj->transform.SetPosition({0, 0, -10});
  auto* camera = cameraObj->AddComponent<ink::Camera>();
  camera->backgroundColor = ink::Color{0.749f, 0.914f, 1.0f, 1};
  ink::GameObject* sky = engine.CreateObject("Sky");
  sky->transform.SetParent(&cameraObj->transform);
  sky->transform.SetLocalPosition({0, 0, 10});
  auto* skyArt = sky->AddComponent<ink::SpriteRenderer>();
  skyArt->sprite = ink::LoadAsset<ink::Sprite>("Art/Ui/Sky");
  skyArt->sortingLayerName = "Background";

  ink::GameObject* copy = engine.Instantiate(&level);
  if (!copy) return false;
  copy->transform.SetLocalScale({scale, scale, scale});
  if (auto* lc = copy->GetComponent<LevelController>())
    if (auto* hint = lc->hint.get()) hint->SetActive(false);  // the answer is not for the grid
  engine.Frame(0);  // every Start runs (the dogs put on their skins); nothing moves yet
  return render.Capture(rgba, width, height);
}

bool Draw(const LevelSource& source, std::vector<std::uint8_t>& rgba, int& width, int& height) {
  std::string error;
  const ink::GameObject* level = LoadLevelTemplate(source, error);
  return level && Draw(*level, LevelPreviews::kWidth, LevelPreviews::kHeight, kScale, rgba, width, height);
}

}  // namespace

std::shared_ptr<ink::Texture> LevelPreviews::Picture(const ink::GameObject& level, int width, int height, float scale) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  if (!Draw(level, width, height, scale, rgba, w, h)) return nullptr;
  return ink::Texture::FromPixels(w, h, std::move(rgba));
}

// The single store behind Ready, Make and Clear, created on first use.
std::map<std::string, LevelPreviews::Entry>& LevelPreviews::Held() {
  static std::map<std::string, Entry> held;
  return held;
}

void LevelPreviews::Clear() { Held().clear(); }

std::string LevelPreviews::CacheFile(const LevelSource& level, const std::string& templateText) {
  return ink::Platform::DataFile(std::string(kFolder) + "/" + BaseName(level) + "-" + ink::TextDigest(Drawing() + templateText) +
                                 ".png");
}

std::shared_ptr<ink::Texture> LevelPreviews::Ready(const LevelSource& level) {
  auto it = Held().find(level.Name());
  return it == Held().end() ? nullptr : it->second.texture;
}

std::shared_ptr<ink::Texture> LevelPreviews::Make(const LevelSource& level) {
  std::string text, unread;
  if (!ReadLevelText(level, text, unread)) return nullptr;
  const std::string file = CacheFile(level, text);
  if (auto it = Held().find(level.Name()); it != Held().end() && it->second.file == file) return it->second.texture;

  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::string error;
  if (!ink::ReadPng(file, width, height, rgba, error)) {
    if (!Draw(level, rgba, width, height)) {
      ink::Log::Warning("level preview: " + level.Name() + " cannot be drawn");
      return nullptr;
    }
    // Pictures of earlier versions of this template are of no more use.
    std::error_code ec;
    const std::string prefix = BaseName(level) + "-";
    for (auto& f : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path(), ec)) {
      const std::string name = f.path().filename().string();
      if (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 20) std::filesystem::remove(f.path(), ec);
    }
    if (!ink::WritePng(file, width, height, rgba, error)) ink::Log::Warning("level preview: " + error);
  }
  auto texture = ink::Texture::FromPixels(width, height, std::move(rgba));
  Held()[level.Name()] = Entry{file, texture};
  return texture;
}
