/*
 * Checks that a dog figure puts on the stored skin each time it is shown and that its face is left
 * as it was. One figure is shown and hidden through a table of stored values.
 */
#include "screens/DogFigureSkin.h"

#include <gtest/gtest.h>

#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"

namespace {

TEST(DogFigureSkin, EachShowingWearsTheStoredSkinAndLeavesTheFaceAlone) {
  ink::Prefs::UseMemory();
  ink::Engine engine;
  ink::GameObject* dog = engine.CreateObject("Dog");
  // Hidden before the component is added, so the first showing happens in the loop, once the parts
  // are in place.
  dog->SetActive(false);
  auto part = [&](const char* name, const char* sprite) {
    ink::GameObject* g = engine.CreateObject(name);
    g->transform.SetParent(&dog->transform);
    auto* r = g->AddComponent<ink::SpriteRenderer>();
    r->sprite = ink::LoadAsset<ink::Sprite>(sprite);
    return r;
  };
  ink::SpriteRenderer* body = part("Body", "Art/Ui/Dog/Skin0/Body");
  ink::SpriteRenderer* face = part("Face", "Art/Ui/Dog/FaceHappy");
  dog->AddComponent<DogFigureSkin>();
  const struct {
    int stored;  // -1: no entry
    const char* body;
  } cases[] = {{-1, "Art/Ui/Dog/Skin0/Body"}, {3, "Art/Ui/Dog/Skin3/Body"}, {4, "Art/Ui/Dog/Skin4/Body"},
               {9, "Art/Ui/Dog/Skin0/Body"}, {0, "Art/Ui/Dog/Skin0/Body"}};
  // Order matters: the case without an entry must come first, as later ones write the key. The
  // unknown skin 9 follows 4, so falling back to skin 0 has to change the body.
  for (const auto& c : cases) {
    if (c.stored >= 0) ink::Prefs::SetInt(Data::GAME_SKIN, c.stored);
    dog->SetActive(true);
    ASSERT_NE(body->sprite, nullptr);
    EXPECT_EQ(body->sprite->assetPath, c.body) << c.stored;
    EXPECT_EQ(face->sprite->assetPath, "Art/Ui/Dog/FaceHappy");
    dog->SetActive(false);
  }
}

}  // namespace
