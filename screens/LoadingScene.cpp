/*
 * Raises the bar's fill from 1/500 to 1, one wait after each step, and only then asks the engine
 * for the game scene.
 */
#include "screens/LoadingScene.h"

#include "engine/core/reflect.h"
#include "vocabulary/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"

INK_REGISTER(LoadingScene)
void LoadingScene::Reflect(ink::TypeBuilder<LoadingScene>& t) { t.Field("loadingImg", &LoadingScene::loadingImg); }

namespace {
constexpr int kSteps = 500;
}

void LoadingScene::Start() { StartCoroutine(IE_Load()); }

ink::Routine LoadingScene::IE_Load() {
  // Counted in whole steps so that the last one lands on exactly 1.
  for (int step = 1; step <= kSteps; ++step) {
    if (auto* bar = loadingImg.get()) bar->SetFillAmount(static_cast<float>(step) / kSteps);
    // 500 waits of 0.01 s put the scene change at least five seconds after Start.
    co_await ink::WaitForSeconds(0.01);
  }
  ink::Engine::Current().LoadScene(kGameSceneIndex);
}
