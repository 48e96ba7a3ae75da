/*
 * Walks two layers of children, levels and then their parts, to fill in each level controller's
 * hint.
 */
#include "flow/TestAnimPlayer.h"

#include "engine/core/reflect.h"
#include "flow/LevelController.h"

INK_REGISTER(TestAnimPlayer)
void TestAnimPlayer::Reflect(ink::TypeBuilder<TestAnimPlayer>& t) { t.Method("Test", &TestAnimPlayer::Test); }

void TestAnimPlayer::Test() {
  ink::Transform& root = transform();
  for (int i = 0; i < root.childCount(); ++i) {
    ink::Transform* level = root.GetChild(i);
    auto* lc = level->gameObject()->GetComponent<LevelController>();
    for (int k = 0; k < level->childCount(); ++k) {
      ink::GameObject* child = level->GetChild(k)->gameObject();
      // With several children named "Hint" the last one wins; levels without a controller are left
      // alone.
      if (child->name == "Hint" && lc) lc->hint = child;
    }
  }
}
