#include "screens/DogFigureSkin.h"

#include <string>

#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"

INK_REGISTER(DogFigureSkin)
void DogFigureSkin::Reflect(ink::TypeBuilder<DogFigureSkin>&) {}

namespace {
constexpr const char* kSkinFolder = "Art/Ui/Dog/Skin";  // followed by the skin number
constexpr int kSkins = 5;
}  // namespace

void DogFigureSkin::OnEnable() {
  const int stored = ink::Prefs::GetInt(Data::GAME_SKIN, 0);
  const int skin = stored >= 0 && stored < kSkins ? stored : 0;  // as the dog in play
  const std::string folder = std::string(kSkinFolder);
  for (ink::SpriteRenderer* part : gameObject()->GetComponentsInChildren<ink::SpriteRenderer>(true)) {
    const std::string path = part->sprite ? part->sprite->assetPath : "";
    // "Art/Ui/Dog/Skin<k>/<Part>": only the skin number changes.
    if (path.rfind(folder, 0) != 0 || path.size() < folder.size() + 2 || path[folder.size() + 1] != '/') continue;
    if (path[folder.size()] == static_cast<char>('0' + skin)) continue;
    std::string wanted = path;
    wanted[folder.size()] = static_cast<char>('0' + skin);
    if (auto sprite = ink::LoadAsset<ink::Sprite>(wanted)) part->sprite = sprite;
  }
}
