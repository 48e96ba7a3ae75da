/*
 * Tests the level grid on a panel built by hand: which levels are unlocked, how many stars they
 * show, paging, starting a level, and the preview pictures. The fixture wires eight buttons while
 * the panel is hidden; a test stores its progress first and then calls Open, because the grid
 * reads the store when it is shown. Previews go to a temporary data folder and are also held in
 * memory by LevelPreviews, so tests that care about the files clear the memory first. Indexes in
 * the code start at 0, while labels and level files start at 1.
 */
#include "screens/LevelSelect.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "engine/platform/data_path.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "screens/LevelButton.h"
#include "screens/LevelPreviews.h"
#include "engine/render/png_reader.h"
#include "support/GameSceneHarness.h"
#include "support/TempFolder.h"

namespace {

// A grid of eight buttons, each with its label, face, preview and three star slots,
// on a panel that starts hidden as in the game scene.
class LevelSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ink::Platform::SetDataPath(data.string());
    // Pictures held in memory outlast a test, so those of an earlier one are dropped here. Clear
    // leaves the files in the folder alone.
    LevelPreviews::Clear();
    for (int n = 1; n <= 3; ++n) scene.WriteLevel(n);
    panel = Object("SelectLevel");
    // Hidden before LevelSelect is added, so the grid does not open until its buttons are wired.
    panel->SetActive(false);
    grid = panel->AddComponent<LevelSelect>();
    ink::GameObject* content = Object("Content", panel);
    grid->content = content;
    grid->nextButton = Object("Next", panel)->AddComponent<ink::Button>();
    grid->previousButton = Object("Prev", panel)->AddComponent<ink::Button>();
    for (int i = 0; i < 8; ++i) {
      ink::GameObject* b = Object("Level", content);
      b->AddComponent<ink::Button>()->onClick.bindings.push_back(ink::Binding{b, "SelectedLevel"});
      auto* lb = b->AddComponent<LevelButton>();
      lb->avatar = b->AddComponent<ink::Image>();
      // Two separate sprites, so that comparing pointers later tells the locked face from the
      // unlocked one.
      lb->lockLvImg = std::make_shared<ink::Sprite>();
      lb->unLockLvImg = std::make_shared<ink::Sprite>();
      lb->levelNumTxt = Object("Number", b)->AddComponent<ink::Text>();
      lb->previewImg = Object("Preview", b)->AddComponent<ink::RawImage>();
      for (int k = 0; k < 3; ++k) {
        ink::GameObject* slot = Object("Star", b);
        slot->AddComponent<ink::Image>();
        // This has to be the first child of the slot, since LitStars looks at child 0 to see
        // whether the star is lit.
        Object("Lit", slot);
        lb->stars.push_back(slot);
      }
      buttons.push_back(lb);
    }
  }
  ink::GameObject* Object(const std::string& name, ink::GameObject* parent = nullptr) {
    ink::GameObject* g = scene.engine.CreateObject(name);
    if (parent) g->transform.SetParent(&parent->transform);
    return g;
  }
  void Open() {
    panel->SetActive(true);
    // One frame is enough to draw a single preview, which the preview test counts on.
    scene.engine.Frame();
  }
  bool Unlocked(int i) const { return buttons[i]->GetComponent<ink::Button>()->interactable; }
  int LitStars(int i) const {
    int lit = 0;
    for (auto& slot : buttons[i]->stars) lit += slot->transform.GetChild(0)->gameObject()->activeSelf() ? 1 : 0;
    return lit;
  }

  GameSceneHarness scene{GameSceneHarness::kBuiltInCode};
  // Declared before the path below, which is initialised from it.
  TempFolder dataFolder{"ink_grid"};
  std::filesystem::path data = dataFolder.path();
  ink::GameObject* panel = nullptr;
  LevelSelect* grid = nullptr;
  std::vector<LevelButton*> buttons;
};

TEST_F(LevelSelectTest, FirstOpeningUnlocksLevelOneOnly) {
  Open();
  // Opening the grid writes the entry for the first level. A stored 0 means unlocked without
  // stars, while a missing entry means locked.
  EXPECT_EQ(ink::Prefs::GetInt(Data::LevelKey(0), -1), 0);
  EXPECT_TRUE(Unlocked(0));
  EXPECT_EQ(LitStars(0), 0);
  for (int i = 1; i < 8; ++i) EXPECT_FALSE(Unlocked(i)) << i;
  EXPECT_EQ(buttons[0]->levelNumTxt->text, "LV1");
  EXPECT_EQ(buttons[7]->levelNumTxt->text, "LV8");
  EXPECT_EQ(buttons[0]->avatar->sprite, buttons[0]->unLockLvImg);
  EXPECT_EQ(buttons[1]->avatar->sprite, buttons[1]->lockLvImg);
  EXPECT_FALSE(grid->previousButton->interactable);
  EXPECT_TRUE(grid->nextButton->interactable);
}

TEST_F(LevelSelectTest, StoredStarsLightTheirSlotsAndTestModeUnlocksTheRest) {
  const int stored[] = {3, 0, 2, 7};  // 7: more than three still lights three
  for (int i = 0; i < 4; ++i) ink::Prefs::SetInt(Data::LevelKey(i), stored[i]);
  // Levels 4 to 7 have no entry, so only test mode can unlock them; they still show no stars.
  scene.nav->isTestMode = true;
  Open();
  const int want[] = {3, 0, 2, 3, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(Unlocked(i)) << i;
    EXPECT_EQ(LitStars(i), want[i]) << i;
  }
}

TEST_F(LevelSelectTest, PagingStopsAtBothEndsAndTheGridReopensOnTheLastPage) {
  Open();
  grid->PreviousClick();
  EXPECT_EQ(grid->pageIndex, 0);
  // Goes past the end on purpose. There are 35 pages, so the index stops at 34, whose first button
  // is 34 x 8 + 1 = 273 and whose last is 280.
  for (int i = 0; i < 40; ++i) grid->NextClick();
  EXPECT_EQ(grid->pageIndex, 34);
  EXPECT_FALSE(grid->nextButton->interactable);
  EXPECT_TRUE(grid->previousButton->interactable);
  EXPECT_EQ(buttons[0]->levelNumTxt->text, "LV273");
  EXPECT_EQ(buttons[7]->levelNumTxt->text, "LV280");
  while (grid->pageIndex > 5) grid->PreviousClick();
  panel->SetActive(false);
  // Page 5 starts at index 5 x 8 = 40, which is the button labelled LV41. Reopening must read the
  // stars again and not show what it had before.
  ink::Prefs::SetInt(Data::LevelKey(40), 2);  // earned while away
  Open();
  EXPECT_EQ(buttons[0]->levelNumTxt->text, "LV41");
  EXPECT_TRUE(Unlocked(0));
  EXPECT_EQ(LitStars(0), 2);
}

TEST_F(LevelSelectTest, ATapPlaysTheButtonsLevel) {
  ink::Prefs::SetInt(Data::LevelKey(2), 1);
  scene.nav->homePanel = Object("Home");
  scene.nav->fadePanel = Object("Fade");
  scene.nav->selectLevelPanel = panel;
  Open();
  buttons[2]->GetComponent<ink::Button>()->Click();
  EXPECT_TRUE(scene.nav->multiTouch);
  // The level does not start at once; these frames let the change of screen finish.
  scene.engine.RunFrames(45);
  EXPECT_EQ(scene.gm->GetCurrentLevelIndex(), 2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(buttons[3]->GetComponent<ink::Button>()->Click());  // locked
}

TEST_F(LevelSelectTest, PreviewsAreDrawnAFrameAtATimeAndKeptByTemplateText) {
  // Unlocks the second level, so exactly two buttons have a preview to draw.
  ink::Prefs::SetInt(Data::LevelKey(1), 0);
  Open();  // the opening frame draws the first preview
  EXPECT_TRUE(buttons[0]->previewImg->gameObject()->activeSelf());
  EXPECT_FALSE(buttons[1]->previewImg->gameObject()->activeSelf());
  scene.engine.Frame();
  ASSERT_TRUE(buttons[1]->previewImg->gameObject()->activeSelf());
  ASSERT_NE(buttons[1]->previewImg->texture, nullptr);
  EXPECT_EQ(buttons[1]->previewImg->texture->width(), LevelPreviews::kWidth);
  EXPECT_FALSE(buttons[2]->previewImg->gameObject()->activeSelf());  // locked

  const auto folder = data / "LevelPreviews";
  // Directory order is unspecified, so the names are sorted; the file for level 1 then comes first
  // and the one for level 2 second.
  auto files = [&] {
    std::vector<std::string> names;
    for (auto& f : std::filesystem::directory_iterator(folder)) names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = files();
  ASSERT_EQ(before.size(), 2u);
  // An edited template gets a new picture in place of the old one; the other stays.
  scene.WriteLevel(2, R"({"name": "Level", "children": [{"name": "Edited"}]})");
  // Without this, Make could answer from memory and never notice the changed template. The file
  // name depends on the template's text, so the edit shows up as a new name with the same Level-2-
  // prefix.
  LevelPreviews::Clear();
  ASSERT_NE(LevelPreviews::Make(LevelSource::Campaign(1)), nullptr);
  const auto after = files();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(after[1].rfind("Level-2-", 0), 0u);
  EXPECT_EQ(LevelPreviews::Make(LevelSource::Campaign(98)), nullptr);  // no such template
}

// A picture in the cache that cannot be used (a header claiming 30000 x 30000 pixels,
// which would ask for gigabytes; a file cut short) is drawn again and replaced.
TEST_F(LevelSelectTest, ACachedPreviewThatCannotBeReadIsDrawnAgain) {
  // Finds the file by its prefix because the rest of the name varies with the template. An empty
  // path means there is none.
  const auto cached = [&] {
    for (auto& f : std::filesystem::directory_iterator(data / "LevelPreviews"))
      if (f.path().filename().string().rfind("Level-1-", 0) == 0) return f.path();
    return std::filesystem::path();
  };
  const std::function<void(std::string&)> damages[] = {
      [](std::string& png) {
        const unsigned char huge[8] = {0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30};  // 30000 x 30000
        // In a PNG the width and height are the eight bytes from offset 16, each stored high byte
        // first; 0x7530 is 30000.
        png.replace(16, 8, reinterpret_cast<const char*>(huge), 8);
        // The header's checksum covers 17 bytes from offset 12, the chunk type and its 13 data
        // bytes, and is stored at 29. It is recomputed so that the reader meets a valid header
        // with a huge size, not a mere checksum error.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
        for (int k = 0; k < 4; ++k) png[29 + k] = static_cast<char>((crc >> (24 - 8 * k)) & 0xff);
      },
      [](std::string& png) { png.resize(100); },
  };
  ASSERT_NE(LevelPreviews::Make(LevelSource::Campaign(0)), nullptr);
  for (const auto& damage : damages) {
    const std::filesystem::path file = cached();
    ASSERT_FALSE(file.empty());
    std::string png;
    {
      std::ifstream in(file, std::ios::binary);
      png.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage(png);
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before the preview is asked for.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << png;
    // Forces the next Make to go to the damaged file and not to the picture in memory.
    LevelPreviews::Clear();
    const auto texture = LevelPreviews::Make(LevelSource::Campaign(0));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), LevelPreviews::kWidth);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    // Reading the file itself proves that it was replaced, not just that a texture was drawn. The
    // next damage then starts from a good picture.
    EXPECT_TRUE(ink::ReadPng(cached().string(), w, h, rgba, error)) << error;
    EXPECT_EQ(w, LevelPreviews::kWidth);
  }
}

}  // namespace
