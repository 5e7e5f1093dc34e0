// The screens as they look: each dialog over the main screen (the bundled
// background picture, the menu bar and the status line), compared with
// golden images that were checked by eye.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "gfx/video.h"
#include "pictures/pictures.h"
#include "screens/about.h"
#include "screens/browse.h"
#include "screens/help.h"
#include "screens/menus/menus.h"
#include "screens/new_game.h"
#include "screens/setup.h"
#include "tests/screens/golden.h"
#include "tests/screens/screens_fixture.h"
#include "ui/group.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

namespace {

std::string WantedTitle;
std::string Result;
bool Captured = false;

void CaptureWhenShown(Window* top) {
  if (Captured || !top || !top->title || WantedTitle != top->title) return;
  Captured = true;
  DR_PresentVisible();
  Result = CompareWithGolden(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

}  // namespace

class GoldenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Captured = false;
    Result.clear();
    PlayerCountGroup.selected = 1;
    bl_test::BldFixture db = SampleFixture();
    db.AddResource("DBNM", "The Test Quiz");
    OpenDatabase(db);
    // The bundled picture is the background.
    const std::string data = std::getenv("BL_DATA") ? std::getenv("BL_DATA") : "data";
    const std::string name = DatabaseName;
    std::snprintf(DatabaseName, sizeof DatabaseName, "%s/BRAINLRK", data.c_str());
    ReadPicture();
    std::snprintf(DatabaseName, sizeof DatabaseName, "%s", name.c_str());
    CreateMenus();
    ShowMainMenus();
    MN_SetStatus("Press F1 for help");
    WN_RedrawAll();
    Watch = CaptureWhenShown;
  }
  void TearDown() override {
    DestroyMenus();
    ScreensTest::TearDown();
  }
  void Expect(const std::string& title) { WantedTitle = title; }
  void Check() {
    EXPECT_TRUE(Captured) << "never saw \"" << WantedTitle << "\"";
    EXPECT_EQ(Result, "");
  }
};

TEST_F(GoldenTest, InformationScreen) {
  Expect("The Test Quiz");
  Script("wait 3\nkey Enter\nwait 2\n");
  ShowInfoScreen();
  Check();
}

TEST_F(GoldenTest, AboutBox) {
  Expect("Brainlark v1.1.6");
  Script("wait 3\nkey Enter\nwait 2\n");
  ShowAbout();
  Check();
}

TEST_F(GoldenTest, SetupDialog) {
  Expect("Default Setup");
  Script("wait 3\nkey Esc\nwait 2\n");
  MN_DisableMenus(1);
  SetupDialog(&DefaultOptions, "Default Setup");
  MN_DisableMenus(0);
  Check();
}

TEST_F(GoldenTest, NewGameDialog) {
  Expect("New Game");
  Script("wait 3\nkey Esc\nwait 2\n");
  NewGameDialog();
  Check();
}

TEST_F(GoldenTest, PlayerDialog) {
  Expect("Player 1");
  Script("wait 3\nkey Esc\nwait 2\n");
  MN_DisableMenus(1);
  PlayerSetupDialog(2);
  MN_DisableMenus(0);
  Check();
}

TEST_F(GoldenTest, BrowseDialog) {
  // "m" scrolls "mango" to the top, so "many" (120 questions) is in view.
  Expect("Browse");
  BrowseSelected = 16;
  BrowseTop = 16;
  Script("wait 3\nkey Esc\nwait 2\n");
  ::BrowseDialog();
  Check();
}

TEST_F(GoldenTest, HelpTopics) {
  Expect("Help Topics");
  Script("wait 3\nkey Esc\nwait 2\n");
  ShowHelp();
  Check();
}

TEST_F(GoldenTest, HelpPage) {
  Expect("Help on \"Getting around (with the keyboard)\"");
  Script("wait 3\nkey F1\nwait 2\nkey Alt+N\nwait 2\nkey Alt+N\nwait 3\nkey Esc\nwait 2\n");
  ShowHelp();
  Check();
}

// The bar's items left to right, outside a game and during one.
TEST_F(GoldenTest, MenuSetsInBarOrder) {
  auto barIds = [] {
    std::vector<int> ids;
    for (const Menu* item = MN_FindMenu(0)->child; item; item = item->next) ids.push_back(item->id);
    return ids;
  };
  EXPECT_EQ(barIds(), (std::vector<int>{MI_INFO, MI_BROWSE, MI_SETUP, MI_NEWGAME, MI_LOADGAME,
                                        MI_HIGHSCORES, MI_QUIT}));
  HideMainMenus();
  ShowGameMenus();
  EXPECT_EQ(barIds(), (std::vector<int>{MI_INFO, MI_PAUSE, MI_SAVEGAME, MI_STOPGAME, MI_QUIT}));
  HideGameMenus();
  ShowMainMenus();
}
