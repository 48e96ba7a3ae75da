// First encounters: the first level with something new opens its tip card once per
// player, and drawing waits until it is dismissed.
#include <gtest/gtest.h>

#include <string>

#include "flow/GameManager.h"
#include "support/ScriptFlow.h"

namespace {

// Every level before `index` won, so PLAY opens `index`.
void ReachLevel(int index) {
  // Won levels get three stars, the one to open gets 0, and pass_level points at it. For an index
  // of 15, entries 0 to 14 are won. The caller must restart the flow afterwards so the game starts
  // on them.
  for (int n = 0; n < index; ++n) ink::Prefs::SetInt("level_" + std::to_string(n), 3);
  ink::Prefs::SetInt("level_" + std::to_string(index), 0);
  ink::Prefs::SetInt("pass_level", index);
}

// Returns bare steps without the enclosing brackets or a closing comma, so a caller can go on with
// its own. Waiting for the level number also proves that PLAY picked the prepared level.
std::string PlayFromHome(int index) {
  return R"(
      {"wait": 1},
      {"tap": "PlayClick"},
      {"wait_until": {"level": )" + std::to_string(index) + R"(}, "timeout": 3},
      {"wait": 0.5})";
}

TEST(TipCardFlows, EachNewThingIsExplainedOnceWhereItFirstShows) {
  struct Case {
    int level;  // 0-based: the campaign's first level with it
    const char* line;
  };
  for (const Case& c : {Case{15, "bomb falls"}, Case{17, "spider drops"}, Case{18, "Ice breaks"},
                        Case{19, "fan blows"}, Case{21, "black hole pulls"}, Case{22, "portal"},
                        Case{23, "red zone"}, Case{24, "start to move"}, Case{110, "fades away"}}) {
    // Names the card in a failure, since all the cases share the same assertion.
    SCOPED_TRACE(c.line);
    // Each case has a flow of its own and sets up its progress anew.
    ScriptFlow flow;
    ReachLevel(c.level);
    flow.Restart();
    EXPECT_EQ(flow.Play("[" + PlayFromHome(c.level) + R"(,
        {"expect": {"screen": "tip", "text": ")" + c.line + R"("}}
      ])"), 0) << flow.log;
  }
}

TEST(TipCardFlows, TheCardHoldsTheStrokeUntilDismissedAndNeverShowsAgain) {
  ScriptFlow flow;
  ReachLevel(15);
  flow.Restart();
  // Played twice with the same points: the first time the card takes it, the second time it draws.
  // The difference thus comes from the card and not from the line.
  const std::string stroke = R"({"stroke": {"points": [[-1.2, -1.5], [0, -0.8], [1.2, -1.5]]}}, {"wait": 0.5})";
  // The tip is already stored as seen while the card is still open, before the stroke dismisses
  // it.
  ASSERT_EQ(flow.Play("[" + PlayFromHome(15) + R"(,
      {"expect": {"screen": "tip", "store": {"tips_seen": 1}}},
      )" + stroke + R"(,
      {"expect": {"screen": "game", "stage": "playing"}}
    ])"), 0) << flow.log;
  EXPECT_FALSE(GameManager::Instance->IsDrawnCompleted()) << "a stroke over the card only dismisses it";
  ASSERT_EQ(flow.Play("[" + stroke + "]"), 0) << flow.log;
  EXPECT_TRUE(GameManager::Instance->IsDrawnCompleted()) << "the next one draws";
  EXPECT_EQ(flow.Play(R"([
      {"tap": "ReplayInGameClick"},
      {"wait_until": {"stage": "playing"}, "timeout": 3},
      {"wait": 1},
      {"expect": {"screen": "game"}}
    ])"), 0) << "a replay shows no card\n" << flow.log;
  // The restart stands for a new session on the same store, where tips_seen is still 1 and keeps
  // the card from opening again.
  flow.Restart();
  EXPECT_EQ(flow.Play("[" + PlayFromHome(15) + R"(,
      {"expect": {"screen": "game", "store": {"tips_seen": 1}}}
    ])"), 0) << "nor does the next session\n" << flow.log;
}

}  // namespace
