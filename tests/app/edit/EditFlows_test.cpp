// The level editor driven through the script runner, headless: a level built from a
// blank page, proven, saved, reopened and won from the "My levels" page; undo and redo;
// a campaign level saved unchanged; a broken file refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "support/ScriptFlow.h"

namespace {

using Json = nlohmann::json;

std::string ReadText(const std::string& path) {
  std::string text;
  ink::Resources::ReadFile(path, text);
  return text;
}

TEST(EditFlows, ALevelBuiltFromNothingIsProvenSavedReopenedAndWonFromMyLevels) {
  ScriptFlow flow;
  ASSERT_EQ(flow.Play(R"([
      {"edit_open": {}},
      {"edit_place": {"object": "Dog", "at": [1.6, -4.65]}},
      {"edit_place": {"object": "Bomb", "at": [-2.6, -4.8]}},
      {"edit_set": {"object": "Hive", "field": "MoveX.endValue", "value": 1.2}},
      {"edit_set": {"level": "LineLenghLimit", "value": 12}},
      {"expect": {"editor": {"objects": ["Dog", "Hive", "Ground", "Dog2", "Bomb"], "selected": ["Bomb"]}}},
      {"edit_prove": {"apply": true}},
      {"expect": {"editor": {"winnable": true, "losable": true}}},
      {"edit_save": "MyLevels/Meadow.json"},
      {"expect": {"editor": {"modified": false}}},
      {"edit_open": {"file": "MyLevels/Meadow.json"}},
      {"expect": {"editor": {"modified": false, "text_of": "MyLevels/Meadow.json",
                             "objects": ["Dog", "Hive", "Ground", "Dog2", "Bomb"]}}},
      {"edit_prove": {}}
    ])"), 0) << flow.log;
  const Json proof = flow.Line(6)["proof"];
  EXPECT_TRUE(proof["winnable"].get<bool>()) << proof;
  // The bot's own report, as `inkshield verify` gives it.
  for (const char* figure : {"losable", "easyShare", "robustness", "simple_wins", "simple_3star", "careless_wins", "tries"})
    EXPECT_TRUE(proof.contains(figure)) << figure;
  EXPECT_TRUE(proof["win"].contains("stars") && proof["win"].contains("stroke")) << proof;
  // Proven again once saved, the level replays the strokes saved beside it, the win
  // shifted along both axes as well.
  const Json again = flow.Line(12)["proof"];
  EXPECT_EQ(again["shifts"]["tried"], 8) << again;
  EXPECT_FALSE(again.contains("warnings")) << again;

  // The stroke files sit beside the template, as the campaign keeps them.
  const std::string folder = flow.dataDir() + "/MyLevels";
  const Json win = Json::parse(ReadText(folder + "/strokes/Meadow.win.json"));
  ASSERT_TRUE(std::filesystem::exists(folder + "/strokes/Meadow.lose.json"));
  // The proven stroke became the hint.
  const Json level = Json::parse(ReadText(folder + "/Meadow.json"));
  EXPECT_FALSE(level["children"].back()["components"][0]["positions"].empty());

  // After a restart the level is on its page and the proven stroke wins it, once the tip
  // cards of the bomb and the moving hive, new to this player, are dismissed.
  flow.Restart();
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},
      {"tap": "SelectLevelClick"},
      {"wait_until": {"screen": "levels"}, "timeout": 3},
      {"wait": 0.5},
      {"tap": "MyLevelsClick"},
      {"expect": {"text": "Meadow"}},
      {"tap": "SelectedLevel"},
      {"wait_until": {"screen": "tip", "stage": "playing"}, "timeout": 3},
      {"wait": 0.5},
      {"expect": {"text": "bomb"}},
      {"tap_at": [0, 3]},
      {"expect": {"screen": "tip", "text": "start to move"}},
      {"tap_at": [0, 3]},
      {"expect": {"screen": "game"}},
      )" + Json{{"stroke", {{"points", win["points"]}}}}.dump() + R"(,
      {"wait_until": {"screen": "win"}, "timeout": 20},
      {"expect": {"store": {"level_1": null}}}
    ])"), 0) << flow.log;
}

// Each line's editor digest is the level's text: twenty edits of every kind, undone one
// by one, pass back through every earlier state, and redone, forward again.
TEST(EditFlows, UndoAndRedoAcrossTwentyMixedEditsReturnToEveryEarlierState) {
  ScriptFlow flow;
  const std::string edits = R"([
      {"edit_open": {}},
      {"edit_place": {"object": "Dog", "at": [1.5, -4.65]}},
      {"edit_move": [0.5, 0]},
      {"edit_place": {"object": "Teleport", "at": [-2, 1]}},
      {"edit_rotate": 30},
      {"edit_scale": 1.5},
      {"edit_duplicate": {}},
      {"edit_select": ["Teleport2/Exit"]},
      {"edit_move": [0, -1]},
      {"edit_place": {"object": "BlackHole", "at": [0, 0]}},
      {"edit_place": {"object": "Chaser", "at": [-3, 2]}},
      {"edit_set": {"object": "Chaser", "field": "position", "value": [-2.5, 2]}},
      {"edit_set": {"level": "inkBudget", "value": 5}},
      {"edit_set": {"level": "camera", "value": "follow"}},
      {"edit_set": {"level": "isPlayerFreezeAfterDraw", "value": false}},
      {"edit_place": {"object": "Plank", "at": [1, 0]}},
      {"edit_set": {"object": "Plank", "field": "Rigidbody2D.mass", "value": 4}},
      {"edit_select": {"box": [[-4, -7], [4, -3]]}},
      {"edit_move": [0.2, 0.1]},
      {"edit_select": ["Plank"]},
      {"edit_delete": {}},
      {"edit_set": {"object": "Hive", "field": "MoveY.time", "value": 2}},
      {"edit_set": {"level": "overlapHandling", "value": "Cut_After_Collision"}},
      {"edit_place": {"object": "Water", "at": [2, -5.5]}}
    ])";
  ASSERT_EQ(flow.Play(edits), 0) << flow.log;
  std::vector<std::string> states;  // after each change
  for (size_t i = 0;; ++i) {
    const Json line = flow.Line(i);
    if (!line.contains("editor")) break;
    if (states.empty() || states.back() != line["editor"]["digest"]) states.push_back(line["editor"]["digest"]);
  }
  ASSERT_EQ(states.size(), 21u);  // the blank level and twenty changes
  std::string back = "[";
  for (size_t i = 0; i < 20; ++i) back += std::string(i ? ", " : "") + R"({"edit_undo": {}})";
  for (size_t i = 0; i < 20; ++i) back += R"(, {"edit_redo": {}})";
  ASSERT_EQ(flow.Play(back + "]"), 0) << flow.log;
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(flow.Line(i)["editor"]["digest"], states[19 - i]) << "undo " << i + 1;
    EXPECT_EQ(flow.Line(20 + i)["editor"]["digest"], states[i + 1]) << "redo " << i + 1;
  }
  EXPECT_EQ(flow.Play(R"([{"edit_redo": {}}])"), 1);
  EXPECT_EQ(flow.last["why"], "nothing left to redo");
}

TEST(EditFlows, ACampaignLevelSavedUnchangedIsByteIdentical) {
  ScriptFlow flow;
  for (int index : {0, 30, 149}) {
    const std::string campaign = std::string(INK_ASSETS_DIR) + "/levels/Level-" + std::to_string(index + 1) + ".json";
    EXPECT_EQ(flow.Play(R"([
        {"edit_open": {"level": )" + std::to_string(index) + R"(}},
        {"expect": {"editor": {"modified": false}}},
        {"edit_save": "Copy.json"}
      ])"), 0) << flow.log;
    EXPECT_EQ(ReadText(flow.dataDir() + "/Copy.json"), ReadText(campaign)) << campaign;
  }
}

TEST(EditFlows, ABrokenFileIsRefusedWithTheLoadersMessageAndNothingIsTouched) {
  ScriptFlow flow;
  std::filesystem::create_directories(flow.dataDir() + "/MyLevels");
  std::ofstream(flow.dataDir() + "/MyLevels/Broken.json")
      << R"({"name": "Broken", "components": [{"type": "LevelController", "LineLenghLimit": "lots"}]})";
  EXPECT_EQ(flow.Play(R"([
      {"edit_open": {"level": 0}},
      {"edit_save": "MyLevels/Good.json"},
      {"edit_open": {"file": "MyLevels/Broken.json"}}
    ])"), 1) << flow.log;
  const std::string why = flow.last["why"];
  EXPECT_NE(why.find("Broken.json"), std::string::npos) << why;
  EXPECT_NE(why.find("LineLenghLimit"), std::string::npos) << why;
  // The level that was open stays open, and the saved one is as it was.
  EXPECT_EQ(flow.Play(R"([{"expect": {"editor": {"modified": false, "text_of": "MyLevels/Good.json"}}}])"), 0)
      << flow.log;
  // A change the loader refuses is not saved either.
  EXPECT_EQ(flow.Play(R"([{"edit_set": {"level": "LineLenghLimit", "value": 0}}])"), 1);
  EXPECT_NE(flow.last["why"].get<std::string>().find("from 1 to 40"), std::string::npos) << flow.last;
}

// A ground shape's outline is drawn and solid alike: the renderer and the collider get
// the same points.
TEST(EditFlows, AGroundShapeIsDrawnAndSolidPointByPoint) {
  ScriptFlow flow;
  EXPECT_EQ(flow.Play(R"([
      {"edit_open": {}},
      {"edit_place": {"object": "GroundShape", "at": [-1, -2]}},
      {"edit_set": {"object": "GroundShape", "field": "points", "value": [[-1.5, -0.5], [1.5, -0.5], [0, 1.2]]}},
      {"edit_save": "Shape.json"}
    ])"), 0) << flow.log;
  const Json level = Json::parse(ReadText(flow.dataDir() + "/Shape.json"));
  Json shape;
  for (const Json& c : level["children"])
    if (c["name"] == "GroundShape") shape = c;
  ASSERT_EQ(shape["components"].size(), 2u) << shape;
  EXPECT_EQ(shape["components"][0]["points"], shape["components"][1]["points"]);
  EXPECT_EQ(shape["components"][0]["points"].size(), 3u);
  EXPECT_EQ(flow.Play(R"([{"edit_set": {"object": "GroundShape", "field": "points", "value": [[0, 0], [1, 1]]}}])"), 1);
  EXPECT_NE(flow.last["why"].get<std::string>().find("3 to 64 points"), std::string::npos) << flow.last;
}

}  // namespace
