#include "characters/DogSkins.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "vocabulary/Data.h"

namespace {

bool HasColour(const ink::Sprite& s, ink::Color c) {
  return std::any_of(s.mesh.vertices.begin(), s.mesh.vertices.end(), [c](const ink::Vertex& v) {
    return std::abs(v.color.r - c.r) < 0.01f && std::abs(v.color.g - c.g) < 0.01f && std::abs(v.color.b - c.b) < 0.01f &&
           v.color.a > 0.99f;
  });
}

}  // namespace

// The shop's and the popup's pictures are the whole dog the level shows: every part of
// the skin's template, the face (its pink nose) among them, and each skin's marks.
TEST(DogSkins, EveryPortraitHasTheFaceAndTheSkinsMarks) {
  ink::Engine engine;
  constexpr ink::Color kNose{1.0f, 0.498f, 0.604f};  // #ff7f9a, only the face has it
  for (int k = 0; k < DogSkins::kCount; ++k) {
    SCOPED_TRACE(k);
    const auto portrait = DogSkins::Portrait(k);
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(HasColour(*portrait, kNose));
    EXPECT_EQ(portrait->assetPath, DogSkins::Template(k));
    const ink::GameObject* dog = ink::Instantiate(ink::Resources::Load(DogSkins::Template(k)));
    size_t triangles = 0;
    for (const ink::SpriteRenderer* part : dog->GetComponentsInChildren<ink::SpriteRenderer>())
      triangles += part->sprite->mesh.indices.size();
    EXPECT_EQ(portrait->mesh.indices.size(), triangles);
  }
  // The bobble sits on top of the head.
  EXPECT_GT(DogSkins::Portrait(4)->bounds.max.y, DogSkins::Portrait(0)->bounds.max.y + 0.05f);
}

TEST(DogSkins, TheWornSkinIsTheStoredOneWhenItIsASkin) {
  ink::Prefs::UseMemory();
  const struct {
    int stored;  // -1: no entry
    int worn;
  } cases[] = {{-1, 0}, {3, 3}, {4, 4}, {5, 0}, {-2, 0}, {0, 0}};
  for (const auto& c : cases) {
    if (c.stored != -1) ink::Prefs::SetInt(Data::GAME_SKIN, c.stored);
    EXPECT_EQ(DogSkins::Worn(), c.worn) << c.stored;
  }
}
