// A campaign level played as `sim` plays it, up to the frame its stored winning stroke
// becomes a body; from there the outcome is held (as while a replay is asked for), so
// neither a bee at the dog nor the countdown's end changes what follows. Shared by the
// benchmarks that time the frames after it.
#pragma once

#include <string>

#include "app/level_run.h"
#include "app/script/scripted_stroke.h"
#include "engine/core/resources.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "vocabulary/LevelResource.h"

// Plays level `index` (loaded in `level`); `beesPerHive` 0 keeps the level's own number.
// The reason when it cannot, else "".
inline std::string PlayStoredWin(app::HeadlessLevel& level, int index, int beesPerHive) {
  if (!level.error().empty()) return level.error();
  app::Stroke stroke;
  const std::string path =
      ink::Resources::FilePath("Levels/Strokes/Level-" + std::to_string(LevelResourceNumber(index)), ".win.json");
  if (auto why = app::LoadStroke(path, stroke)) return *why;
  if (beesPerHive > 0) level.controller().countOfBeePerBeehive = beesPerHive;
  GameManager& gm = level.gameManager();
  app::StrokePlayer player(stroke);
  const double frameTime = level.engine().config().frameTime;
  for (int frame = 0; !gm.IsDrawnCompleted(); ++frame) {
    if (frame > 60 * 60) return "the stored stroke never became a body";
    player.BeforeFrame(frame * frameTime);
    level.engine().Frame(frameTime);
  }
  gm.replayUnderWay = true;
  return "";
}
