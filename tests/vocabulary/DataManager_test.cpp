/*
 * Checks how the coin and skin values live in the preference store and which component becomes the
 * shared instance. The first one created claims the instance and is kept across loads; a later one
 * does neither, yet still creates a missing coin key and stays alive.
 */
#include "vocabulary/DataManager.h"

#include <gtest/gtest.h>

#include "vocabulary/Data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"

namespace {

class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ink::Prefs::UseMemory(); }
  ink::Engine engine;
};

TEST_F(DataManagerTest, FirstClaimsAndEveryOneCreatesTheCoinKey) {
  auto* first = engine.CreateObject("A")->AddComponent<DataManager>();
  EXPECT_EQ(DataManager::Instance.get(), first);
  EXPECT_TRUE(first->gameObject()->keepAcrossLoads());
  EXPECT_TRUE(ink::Prefs::HasKey(Data::GAME_COIN));

  // Clears the key the first component made, so finding it below proves that the second one wrote
  // it.
  ink::Prefs::DeleteAll();
  auto* second = engine.CreateObject("B")->AddComponent<DataManager>();
  EXPECT_EQ(DataManager::Instance.get(), first);
  EXPECT_FALSE(second->gameObject()->keepAcrossLoads());
  EXPECT_TRUE(ink::Prefs::HasKey(Data::GAME_COIN));  // created again by the second one
  engine.Frame();
  EXPECT_NE(engine.Find("B"), nullptr);  // stays alive
}

TEST_F(DataManagerTest, CoinsSkinAndKeyTest) {
  // Set before the component exists, because its creation writes the coin key when that is
  // missing.
  ink::Prefs::SetInt(Data::GAME_COIN, 7);
  auto* dm = engine.CreateObject("A")->AddComponent<DataManager>();
  EXPECT_EQ(dm->GetCoin(), 7);  // an existing balance is kept
  dm->UpdateCoin(5);
  dm->UpdateCoin(-3);
  // 7 + 5 - 3 = 9: updates add to the balance, and a negative amount spends.
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_COIN), 9);

  EXPECT_EQ(dm->GetSkin(), 0);
  dm->SetSkin(3);
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_SKIN), 3);

  ink::LogCapture log;
  EXPECT_TRUE(dm->DidHaveKey(Data::GAME_SKIN));
  EXPECT_FALSE(dm->DidHaveKey("shop_item_4"));
  EXPECT_TRUE(log.Has("game_skin"));
  EXPECT_TRUE(log.Has("shop_item_4"));
}

}  // namespace
