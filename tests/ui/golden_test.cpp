// Pixel-exact snapshots of the toolkit's looks, compared against committed
// PNG files (tests/ui/golden). Set BL_UPDATE_GOLDEN=1 to rewrite them; on a
// difference the actual image is kept next to the test binary.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/video.h"
#include "lib/memory.h"
#include "platform/headless/headless.h"
#include "tests/support/golden_image.h"
#include "tests/ui/demo_dialog.h"
#include "tests/ui/ui_fixture.h"
#include "ui/control.h"
#include "ui/group.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

using GoldenTest = UiTest;

namespace {

void ExpectMatchesGolden(const std::string& name) {
  bl_test::GoldenOptions options;
  options.keepAs = std::string(BL_UI_ACTUAL_DIR) + "/" + name + ".actual.png";
  EXPECT_EQ(bl_test::CompareVisiblePageWithGolden(
                std::string(BL_UI_GOLDEN_DIR) + "/" + name + ".png", options),
            "")
      << name;
}

// The free-memory figure depends on the process; pin it for each picture.
struct PinnedFreeMemory {
  long saved = LB_HeapBudget();
  PinnedFreeMemory() { Pin(); }
  ~PinnedFreeMemory() { LB_SetHeapBudget(saved); }
  static void Pin() { LB_SetHeapBudget(LB_HeapInUse() + 206 * 1024 + 512); }
};

// The mouse pointer rests on the background, away from what is compared.
void ParkMouse() { INL_MouseState(0, 600, 200); }

void BuildBar() {
  MN_AddMenu(0, MN_NewMenu("&Info", "About this database", 0, 10, 0));
  MN_AddMenu(0, MN_NewMenu("&Browse", "Look through the questions", 0, 11, 0));
  MN_AddMenu(0, MN_NewMenu("Set&up", "Change the options", 0, 12, 0));
  MN_AddMenu(0, MN_NewMenu("&New Game", "Start a game", 0, 13, 0));
  MN_AddMenu(0, MN_NewMenu("&Quit", "Leave the game", SC_ESC, 14, 0));
  MN_LayoutMenus();
}

}  // namespace

TEST_F(GoldenTest, DialogWithEveryControlKind) {
  BuildBar();
  ParkMouse();
  DemoRecords records;
  Window* w = DemoDialogBuild(records);
  PinnedFreeMemory pin;
  WN_OpenDialog(w, "Try every control; Enter accepts, Esc cancels");
  ExpectMatchesGolden("dialog_normal");

  // Pressed looks: a button, a check box, a radio item; and a focused list
  // row choice further down.
  DemoControl(w, DEMO_CANCEL)->flags |= CF_PRESSED;
  DemoControl(w, DEMO_SOUND)->flags |= CF_PRESSED;
  Control* level = DemoControl(w, DEMO_LEVEL);
  records.level.pending = 2;
  level->flags |= CF_PRESSED;
  CT_SetFocus(w->controls, DemoControl(w, DEMO_NAME));
  records.words.selected = 9;
  records.words.top = 5;
  PinnedFreeMemory::Pin();
  WN_RedrawAll();
  ExpectMatchesGolden("dialog_pressed");
}

TEST_F(GoldenTest, MessageWindow) {
  ParkMouse();
  PinnedFreeMemory pin;
  Window* message = WN_NewMessage("Reading background picture \"BRAINLRK.PCX\"", 0, 0);
  MN_PushStatusText("Click anywhere or press a key to acknowledge this dialog");
  WN_ShowWindow(message, 1);
  ExpectMatchesGolden("message");
}

TEST_F(GoldenTest, MenuBarWithHighlightAndStatusClock) {
  ParkMouse();
  BuildBar();
  PinnedFreeMemory pin;
  MN_SetStatus("Press F1 for help");
  Script("key Alt+U\nwait 1\n");
  while (!(HL_ScriptFinished() && IN_QueuedCount() == 0)) MN_HandleEvent(IN_GetEvent(EV_ALL));
  PinnedFreeMemory::Pin();
  WN_RedrawAll();
  ExpectMatchesGolden("menu_status");
}
