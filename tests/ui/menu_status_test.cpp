/*
 * Tests the menu bar and the status line. It covers layout, drag selection, the message shown
 * while an item is held, hot keys while the bar is disabled, removing and re-adding items, clock
 * text formatting, the status stack's limits, and how idle sleeps line up with the clock's minute.
 * RunBar copies a main loop: it hands every queued event to MN_HandleEvent until the script and
 * the queue are both empty, and keeps each non-zero id returned. Watch, set as the event hook,
 * records the status text at each event, so a message shown only briefly can be found afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "platform/headless/headless.h"
#include "tests/ui/ui_fixture.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/title.h"
#include "ui/window.h"

using MenuTest = UiTest;
using StatusTest = UiTest;

namespace {

enum { MI_INFO = 10, MI_BROWSE = 11, MI_SETUP = 12, MI_QUIT = 13 };

// Only Quit has a shortcut, Esc. Layout must run before the items' positions are read.
void BuildBar() {
  MN_AddMenu(0, MN_NewMenu("&Info", "About this database", 0, MI_INFO, 0));
  MN_AddMenu(0, MN_NewMenu("&Browse", "Look through the questions", 0, MI_BROWSE, 0));
  MN_AddMenu(0, MN_NewMenu("Set&up", "Change the options", 0, MI_SETUP, 0));
  MN_AddMenu(0, MN_NewMenu("&Quit", "Leave the game", SC_ESC, MI_QUIT, 0));
  MN_LayoutMenus();
  WN_RedrawAll();
}

// The main loop's shape: every event goes to the bar first.
std::vector<int> RunBar() {
  std::vector<int> chosen;
  // The loop is capped at 100000 turns, so a script that never ends fails the test instead of
  // hanging it.
  for (int turn = 0; turn < 100000; ++turn) {
    if (HL_ScriptFinished() && IN_QueuedCount() == 0) return chosen;
    int id = MN_HandleEvent(IN_GetEvent(EV_ALL));
    if (id) chosen.push_back(id);
  }
  ADD_FAILURE() << "script never finished";
  return chosen;
}

std::string Middle(unsigned char id) {
  const Menu* item = MN_FindMenu(id);
  return At(item->x + item->width / 2, item->y + item->height / 2);
}

// The hook is a plain function with no context, so its findings go to this file-level vector.
// Tests clear it before use.
std::vector<std::string> statuses;
void Watch(IN_Event*) {
  const char* text = MN_StatusText();
  statuses.push_back(text ? text : "");
}

}  // namespace

TEST_F(MenuTest, LayoutPlacesItemsSideBySide) {
  BuildBar();
  DR_SetFont(0);
  const Menu* info = MN_FindMenu(MI_INFO);
  const Menu* browse = MN_FindMenu(MI_BROWSE);
  EXPECT_EQ(info->x, 0);
  // Each title is padded with two spaces on each side, and the & marker is dropped, as "  Setup  "
  // shows. The bar itself, id 0, is 640 wide.
  EXPECT_EQ(info->width, CT_TextWidth("  Info  "));
  EXPECT_EQ(browse->x, info->width);
  EXPECT_EQ(browse->height, CT_FontHeight());
  EXPECT_STREQ(MN_FindMenu(MI_SETUP)->title->text, "  Setup  ");
  EXPECT_EQ(MN_FindMenu(0)->width, 640);
}

TEST_F(MenuTest, DraggingChoosesTheItemUnderTheRelease) {
  BuildBar();
  Script("press " + Middle(MI_INFO) + "\nwait 1\nmove " + Middle(MI_SETUP) + "\nwait 1\nrelease " +
         Middle(MI_SETUP) + "\nwait 2\n");
  // Dragging from Info and releasing over Setup chooses Setup. Setup stays open and highlighted
  // until MN_ClearSelection.
  EXPECT_EQ(RunBar(), std::vector<int>{MI_SETUP});
  EXPECT_EQ(MN_OpenItem(), MN_FindMenu(MI_SETUP));
  EXPECT_TRUE(MN_FindMenu(MI_SETUP)->flags & MF_HIGHLIGHTED);
  EXPECT_FALSE(MN_FindMenu(MI_INFO)->flags & MF_HIGHLIGHTED);
  MN_ClearSelection();
  EXPECT_FALSE(MN_FindMenu(MI_SETUP)->flags & MF_HIGHLIGHTED);
  EXPECT_EQ(MN_OpenItem(), nullptr);

  // Released off the bar: nothing chosen, nothing left highlighted.
  Script("press " + Middle(MI_BROWSE) +
         "\nwait 1\nmove 300 200\nwait 1\nrelease 300 200\nwait 2\n");
  EXPECT_TRUE(RunBar().empty());
  for (unsigned char id : {MI_INFO, MI_BROWSE, MI_SETUP, MI_QUIT})
    EXPECT_FALSE(MN_FindMenu(id)->flags & MF_HIGHLIGHTED);
}

TEST_F(MenuTest, HeldItemShowsItsMessageUntilReleased) {
  BuildBar();
  MN_SetStatus("Press F1 for help");
  statuses.clear();
  IN_SetEventHook(Watch);
  // While Browse is held, its message shows on the status line. After the release, the earlier
  // status returns.
  Script("press " + Middle(MI_BROWSE) + "\nwait 3\nrelease " + Middle(MI_BROWSE) + "\nwait 2\n");
  RunBar();
  IN_SetEventHook(nullptr);
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Look through the questions"),
            statuses.end());
  EXPECT_STREQ(MN_StatusText(), "Press F1 for help");
}

TEST_F(MenuTest, HotKeysAndShortcutsWorkOnlyWhileEnabled) {
  BuildBar();
  Script("key Alt+U\nwait 1\nkey U\nwait 1\nkey Esc\nwait 1\n");
  // Alt+U picks Setup, a bare U picks nothing, and Esc picks Quit. Opening Quit clears Setup's
  // highlight.
  EXPECT_EQ(RunBar(), (std::vector<int>{MI_SETUP, MI_QUIT}));
  EXPECT_EQ(MN_OpenItem(), MN_FindMenu(MI_QUIT));
  EXPECT_FALSE(MN_FindMenu(MI_SETUP)->flags & MF_HIGHLIGHTED);  // one open item at a time
  MN_ClearSelection();

  MN_DisableMenus(1);
  WN_RedrawAll();
  const Menu* info = MN_FindMenu(MI_INFO);
  // The text of every item turns grey: look for grey ink on the white bar.
  bool grey = false;
  for (int x = info->x; x < info->x + info->width; ++x)
    for (int y = 1; y < info->height - 1; ++y) grey = grey || Pixel(x, y) == 7;
  EXPECT_TRUE(grey);
  // While the bar is disabled, the hot key, the Esc shortcut and a click all return nothing.
  Script("key Alt+U\nwait 1\nkey Esc\nwait 1\nclick " + Middle(MI_INFO) + "\nwait 2\n");
  EXPECT_TRUE(RunBar().empty());
  EXPECT_EQ(MN_OpenItem(), nullptr);
  MN_DisableMenus(0);
  // Hiding the menus also makes them report as disabled until they are shown again.
  MN_HideMenus(1);
  EXPECT_TRUE(MN_MenusDisabled());
  MN_HideMenus(0);
  EXPECT_FALSE(MN_MenusDisabled());
  MN_DisableMenus(0);  // unbalanced: stays enabled instead of wrapping
  EXPECT_FALSE(MN_MenusDisabled());
}

TEST_F(MenuTest, TreeErrorsAreFatalAndRemovedItemsCanReturn) {
  BuildBar();
  // Adding a child under a top-level item is fatal, and so is removing an unknown id, 99.
  EXPECT_EQ(FatalOf([] { MN_AddMenu(MI_INFO, KeptMenu(MN_NewMenu("Sub", nullptr, 0, 40, 0))); }),
            "MN_AddMenu: No real menus yet!");
  EXPECT_EQ(FatalOf([] { MN_RemoveMenu(0, 99); }), "MN_RemoveMenu: Unfound parent or child");
  Menu* browse = MN_FindMenu(MI_BROWSE);
  MN_RemoveMenu(0, MI_BROWSE);
  MN_LayoutMenus();
  EXPECT_EQ(MN_FindMenu(MI_BROWSE), nullptr);
  // Once Browse is removed and the bar laid out again, Setup moves up to sit right after Info.
  EXPECT_EQ(MN_FindMenu(MI_SETUP)->x, MN_FindMenu(MI_INFO)->width);
  MN_AddMenu(0, browse);
  MN_LayoutMenus();
  EXPECT_EQ(MN_FindMenu(MI_BROWSE), browse);
  // The returned Browse is appended after Quit, not put back in its old place.
  EXPECT_EQ(MN_FindMenu(MI_QUIT)->next, browse);
}

TEST_F(StatusTest, ClockTextFormatsTwelveHourTime) {
  struct Case {
    long freeBytes;
    int hour, minute;
    const char* text;
  };
  // Free memory is shown in whole K, rounded down: 211000 / 1024 gives 206, and 1023 gives 0. Hour
  // 0 reads 12 AM, 12 reads 12 PM and 13 reads 1 PM. Single-digit hours get a leading space.
  const Case cases[] = {
      {211000, 9, 5, "206K Free.  9:05 AM"},       {0, 0, 0, "0K Free. 12:00 AM"},
      {2048, 12, 30, "2K Free. 12:30 PM"},         {1023, 13, 7, "0K Free.  1:07 PM"},
      {600 * 1024, 23, 59, "600K Free. 11:59 PM"},
  };
  for (const Case& c : cases) {
    char text[MN_ClockTextSize];
    MNL_FormatClockText(text, c.freeBytes, c.hour, c.minute);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(StatusTest, StackHoldsEightEntries) {
  // Seven pushes on top of the base entry bring the index to 7. One more push is fatal. Seven pops
  // return to the empty base text, and popping the base is fatal.
  for (int i = 1; i < MN_StatusDepth; ++i) MN_PushStatusText("entry");
  EXPECT_EQ(MN_StatusIndex(), 7);
  EXPECT_EQ(FatalOf([] { MN_PushStatus(); }), "MN_PushStatus: Stack full");
  for (int i = 1; i < MN_StatusDepth; ++i) MN_PopStatus();
  EXPECT_STREQ(MN_StatusText(), "");
  EXPECT_EQ(FatalOf([] { MN_PopStatus(); }), "MN_PopStatus: Empty stack");
}

// On a still screen the program sleeps until the clock's minute turns, and
// then shows the new minute.
TEST_F(StatusTest, AnIdleWaitLastsUntilTheClocksNextMinute) {
  WN_RedrawAll();
  HL_AdvanceTicks(1);  // a new tick: the first empty answer comes at once
  IN_GetEvent(EV_ALL);
  const std::uint32_t asleep = HL_Ticks();
  IN_GetEvent(EV_ALL);  // the second sleeps
  // 09:05:00 at tick 0: 09:06:00 is 60 seconds on, tick 1093 (60 x 18.2 rounded up).
  EXPECT_EQ(asleep + HL_LastWaitAhead(), 1093u);
  // At tick 1092 the clock still reads 9:05. One more tick, the 1093rd, turns it to 9:06.
  HL_AdvanceTicks(1092 - HL_Ticks());
  IN_GetEvent(EV_ALL);
  EXPECT_NE(std::string(MN_ClockText).find(" 9:05 AM"), std::string::npos) << MN_ClockText;
  HL_AdvanceTicks(1);
  IN_GetEvent(EV_ALL);
  EXPECT_NE(std::string(MN_ClockText).find(" 9:06 AM"), std::string::npos) << MN_ClockText;
}

TEST_F(StatusTest, ClockFollowsTheVirtualTime) {
  WN_RedrawAll();
  IN_GetEvent(EV_ALL);
  const std::string before = MN_ClockText;
  EXPECT_NE(before.find(" 9:05 AM"), std::string::npos) << before;
  // 19 × 60 = 1140 ticks, about 62.6 seconds at 18.2 ticks per second, which carries the clock
  // past the minute.
  HL_AdvanceTicks(19 * 60);  // a little over a minute
  IN_GetEvent(EV_ALL);
  EXPECT_NE(std::string(MN_ClockText).find(" 9:06 AM"), std::string::npos) << MN_ClockText;
}
