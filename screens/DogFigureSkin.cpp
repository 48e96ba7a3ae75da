/*
 * Finds the skin each child part is drawn from by matching its sprite's path, then loads the part
 * of the same name from the worn skin's folder.
 */
#include "screens/DogFigureSkin.h"

#include <string>

#include "characters/DogSkins.h"
#include "engine/core/reflect.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

INK_REGISTER(DogFigureSkin)
void DogFigureSkin::Reflect(ink::TypeBuilder<DogFigureSkin>&) {}

void DogFigureSkin::OnEnable() {
  const int worn = DogSkins::Worn();
  for (ink::SpriteRenderer* part : gameObject()->GetComponentsInChildren<ink::SpriteRenderer>(true)) {
    const std::string path = part->sprite ? part->sprite->assetPath : "";
    // A part of skin k ("<folder of k>/<Part>") takes the same part of the worn skin.
    for (int k = 0; k < DogSkins::kCount; ++k) {
      // The closing slash keeps a folder ending in "Skin1" from matching a path under "Skin10".
      const std::string folder = DogSkins::PartFolder(k) + "/";
      if (path.rfind(folder, 0) != 0) continue;
      // When the worn skin has no such part, the old sprite stays.
      if (k != worn)
        if (auto sprite = ink::LoadAsset<ink::Sprite>(DogSkins::PartFolder(worn) + "/" + path.substr(folder.size())))
          part->sprite = sprite;
      break;
    }
  }
}
