/*
 * Tests the radio group and the list control. Group layout sizes and setup errors are checked on
 * bare controls. Hot keys, clicks, keyboard paging, the scroll bar, drags and held presses are
 * checked on the demo dialog, by reading the DemoRecords fields the controls update. Control
 * coordinates are relative to the dialog area, so every scripted mouse position adds WN_Area's
 * origin before At.
 */
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "lib/exit.h"
#include "tests/ui/demo_dialog.h"
#include "tests/ui/ui_fixture.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/group.h"
#include "ui/list.h"
#include "ui/window.h"

using GroupTest = UiTest;
using ListTest = UiTest;

namespace {

// A row routine that draws nothing, for lists whose rows are never inspected.
void NoRows(ControlList*, short, short, short, short) {}

// Screen position of a group item's centre.
std::string ItemAt(const Control* group, const ControlGroup& records, int item) {
  const ControlGroupItem& it = records.items[item];
  return At(WN_Area.x1 + group->x1 + (it.x1 + it.x2) / 2,
            WN_Area.y1 + group->y1 + (it.y1 + it.y2) / 2);
}

}  // namespace

TEST_F(GroupTest, LayoutSizesTheControl) {
  DR_SetFont(0);
  const int h = CT_FontHeight();
  ControlGroup players{};
  players.count = 4;
  players.items[0] = {"1 Player", "Challenge yourself!", 0, 0, 0, 0, 0};
  players.items[1] = {"2 Players", "Play with a friend!", 0, 0, 0, 0, 0};
  players.items[2] = {"3 Players", "Play with 2 friends!", 0, 0, 0, 0, 0};
  players.items[3] = {"4 Players", "Play with 3 friends!", 0, 0, 0, 0, 0};
  players.selected = 2;
  Control* group = CT_NewControl(CT_GROUP, 5, 10, 20, 0, 0, "Players", nullptr, 0);
  CT_SetControlGroup(group, &players);
  // The height is half a font height for the title, one font height per item, and 4 more. With h
  // 12 that is 6 + 48 + 4 = 58.
  EXPECT_EQ(group->y2 - group->y1, h / 2 + 4 * h + 4);
  // The width is at least the wider of the spaced title plus 12 and the longest label plus two W
  // widths, with 8 more beyond that.
  const int widest =
      std::max(CT_TextWidth(" Players ") + 12, CT_TextWidth("4 Players") + CT_TextWidth("WW"));
  EXPECT_GE(group->x2 - group->x1, widest + 8);
  // Item 1 starts below the title half-height, 2 pixels of gap and one full row.
  EXPECT_EQ(players.items[1].y1, h / 2 + 2 + h);
  // After setup no press is pending, and only the selected item carries CF_TICKED.
  EXPECT_EQ(players.pending, -1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((players.items[i].flags & CF_TICKED) != 0, i == 2);

  ControlGroup row{};
  row.count = 2;
  row.horizontal = 1;
  row.items[0] = {"Yes", nullptr, 0, 0, 0, 0, 0};
  row.items[1] = {"No", nullptr, 0, 0, 0, 0, 0};
  Control* across = CT_NewControl(CT_GROUP, 6, 0, 0, 0, 0, "", nullptr, 0);
  CT_SetControlGroup(across, &row);
  // In a horizontal group, item 1 starts one W width after item 0 ends, on the same line. The
  // group is then one row tall plus the title and 4 pixels.
  EXPECT_EQ(row.items[1].x1, row.items[0].x2 + CT_TextWidth("W"));
  EXPECT_EQ(row.items[1].y1, row.items[0].y1);
  EXPECT_EQ(across->y2 - across->y1, h / 2 + 2 + h + 2);
  // These controls were never added to a window, so the test frees them itself.
  CT_FreeControls(&group);
  CT_FreeControls(&across);

  EXPECT_EQ(FatalOf([] {
              static ControlGroup empty{};
              Control* c = Kept(CT_NewControl(CT_GROUP, 1, 0, 0, 0, 0, "x", nullptr, 0));
              CT_SetControlGroup(c, &empty);
            }),
            "CT_SetControlGroup: Zero group count");
}

// Each Alt+L moves the choice on by one. From the initial 1 it goes to 2, then wraps to 0.
TEST_F(GroupTest, HotKeyCyclesAndClicksSelectOnRelease) {
  DemoRecords records;
  Window* w = DemoDialogBuild(records);
  WN_OpenDialog(w, "demo");
  Control* level = DemoControl(w, DEMO_LEVEL);

  Script("key Alt+L\nwait 6\n");
  Drive(w);
  EXPECT_EQ(records.level.selected, 2);
  Script("key Alt+L\nwait 6\n");
  Drive(w);
  EXPECT_EQ(records.level.selected, 0);  // wraps

  // Press and release on the same item: selects it, returns the group's id.
  Script("click " + ItemAt(level, records.level, 1) + "\nwait 2\n");
  EXPECT_EQ(Drive(w), std::vector<int>{DEMO_LEVEL});
  EXPECT_EQ(records.level.selected, 1);

  // Released on another item: nothing.
  Script("press " + ItemAt(level, records.level, 2) + "\nwait 1\nmove " +
         ItemAt(level, records.level, 0) + "\nwait 1\nrelease " + ItemAt(level, records.level, 0) +
         "\nwait 2\n");
  EXPECT_TRUE(Drive(w).empty());
  EXPECT_EQ(records.level.selected, 1);

  // On the panel beside every item: the group fires but keeps its choice.
  const std::string panel = At(WN_Area.x1 + level->x2 - 3, WN_Area.y1 + level->y2 - 2);
  Script("click " + panel + "\nwait 2\n");
  EXPECT_EQ(Drive(w), std::vector<int>{DEMO_LEVEL});
  EXPECT_EQ(records.level.selected, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ((records.level.items[i].flags & CF_TICKED) != 0, i == 1);
}

// Each step's selection and top follow from its key. End gives 39, with top 33 = 40 - 7. PgUp
// first jumps to the view's top row, 33, and PgDn to its bottom row, 6. Only a second PgDn moves a
// page, to 12 with top 6. Up past 0 stays at 0. No key ends the dialog.
TEST_F(ListTest, KeysMoveTheSelectionAndKeepItInView) {
  DemoRecords records;
  Window* w = DemoDialogBuild(records);
  WN_OpenDialog(w, "demo");
  struct Step {
    std::uint8_t scan;
    short selected, top;
  };
  // 40 items, 7 rows; the list is the dialog's only one, so it needs no focus.
  const Step steps[] = {
      {SC_DOWN, 1, 0}, {SC_END, 39, 33}, {SC_PGUP, 33, 33}, {SC_UP, 32, 32}, {SC_HOME, 0, 0},
      {SC_UP, 0, 0},   {SC_PGDN, 6, 0},  {SC_PGDN, 12, 6},  {SC_PGUP, 6, 6}, {SC_PGUP, 0, 0},
  };
  for (const Step& step : steps) {
    Key(step.scan);
    EXPECT_TRUE(DispatchQueued().empty());
    EXPECT_EQ(records.words.selected, step.selected) << int(step.scan);
    EXPECT_EQ(records.words.top, step.top) << int(step.scan);
  }
}

TEST_F(ListTest, ClicksSelectRowsPageTheViewAndDoubleClicksAccept) {
  DemoRecords records;
  Window* w = DemoDialogBuild(records);
  WN_OpenDialog(w, "demo");
  Control* list = DemoControl(w, DEMO_WORDS);
  const int h = CT_FontHeight();
  const int left = WN_Area.x1 + list->x1, top = WN_Area.y1 + list->y1;
  // Row 3's centre is the list top, plus a 2-pixel inset, plus three rows, plus half a row.
  const std::string row3 = At(left + 20, top + 2 + 3 * h + h / 2);

  // The 8-tick wait keeps the next click from pairing with this one.
  Script("click " + row3 + "\nwait 8\n");
  EXPECT_TRUE(Drive(w).empty());
  EXPECT_EQ(records.words.selected, 3);

  Script("click " + row3 + "\nwait 2\nclick " + row3 + "\nwait 2\n");
  // Two clicks 2 ticks apart make a double click, which fires the default control, OK.
  EXPECT_EQ(Drive(w), std::vector<int>{DEMO_OK});

  // The leading wait separates this pair from the double click before it. Clicks 7 ticks apart
  // count as two single clicks.
  Script("wait 10\nclick " + row3 + "\nwait 7\nclick " + row3 + "\nwait 2\n");
  EXPECT_TRUE(Drive(w).empty());  // too slow for a double click

  // Page clicks below and above the thumb move the view only.
  const int barX = WN_Area.x1 + list->x2 - 4;
  // A click below the thumb pages the view down by the 7 visible rows, from 0 to 7, and leaves the
  // selection on 3.
  Script("click " + At(barX, WN_Area.y1 + list->y2 - 2) + "\nwait 8\n");
  EXPECT_TRUE(Drive(w).empty());
  EXPECT_EQ(records.words.top, 7);
  EXPECT_EQ(records.words.selected, 3);
  Script("click " + At(barX, top + 1) + "\nwait 8\n");
  Drive(w);
  EXPECT_EQ(records.words.top, 0);

  // Dragging the thumb to the bottom and back.
  const int thumbY = (list->state[1] + list->state[2]) / 2;
  Script("press " + At(barX, thumbY) + "\nwait 1\nmove " + At(barX, 340) + "\nwait 1\nrelease " +
         At(barX, 340) + "\nwait 8\n");
  Drive(w);
  EXPECT_EQ(records.words.top, DemoWordCount - 1);
  const int thumbNow = (list->state[1] + list->state[2]) / 2;
  Script("press " + At(barX, thumbNow) + "\nwait 1\nmove " + At(barX, 20) + "\nwait 1\nrelease " +
         At(barX, 20) + "\nwait 8\n");
  Drive(w);
  EXPECT_EQ(records.words.top, 0);
  EXPECT_EQ(records.words.selected, 3);
}

// The view starts at top 10 with selection 12. A press on the first row, dragged 5 pixels above
// the rows and held for 4 ticks, must scroll up at least 3 rows, with the selection following the
// top row.
TEST_F(ListTest, HoldingAboveTheRowsScrollsUp) {
  DemoRecords records;
  records.words.top = 10;
  records.words.selected = 12;
  Window* w = DemoDialogBuild(records);
  WN_OpenDialog(w, "demo");
  Control* list = DemoControl(w, DEMO_WORDS);
  const std::string row = At(WN_Area.x1 + list->x1 + 20, WN_Area.y1 + list->y1 + 4);
  const std::string above = At(WN_Area.x1 + list->x1 + 20, WN_Area.y1 + list->y1 - 5);
  Script("press " + row + "\nwait 1\nmove " + above + "\nwait 4\nrelease " + above + "\nwait 8\n");
  Drive(w);
  EXPECT_LE(records.words.top, 7);
  EXPECT_EQ(records.words.selected, records.words.top);
}

TEST_F(ListTest, ThumbSizeAndShortLists) {
  Window* w = TestDialog(60, 16);
  static ControlList big{};
  big = ControlList{};
  big.count = 100;
  big.rows = 13;
  big.rowHeight = 15;
  big.width = 100;
  big.rowRoutine = NoRows;
  Control* tall = AddTo(w, CT_NewControl(CT_LIST, 0, 4, 2, 0, 0, "", nullptr, 0));
  CT_SetControlList(tall, &big);
  // The height is forced to 200 pixels after setup. The thumb then measures 26, which equals 200 ×
  // 13 visible rows / 100 items.
  tall->y2 = static_cast<short>(tall->y1 + 200);

  static ControlList few{};
  few = ControlList{};
  few.count = 3;
  few.rows = 7;
  few.rowHeight = 12;
  few.width = 80;
  few.rowRoutine = NoRows;
  Control* shortList = AddTo(w, CT_NewControl(CT_LIST, 0, 200, 2, 0, 0, "", nullptr, 0));
  CT_SetControlList(shortList, &few);

  static ControlList none{};
  none = ControlList{};
  none.rows = 5;
  none.rowHeight = 12;
  none.width = 80;
  none.rowRoutine = NoRows;
  Control* emptyList = AddTo(w, CT_NewControl(CT_LIST, 0, 350, 2, 0, 0, "", nullptr, 0));
  CT_SetControlList(emptyList, &none);
  OpenTestDialog(w);
  EXPECT_EQ(tall->state[2] - tall->state[1], 26);
  // A short list's thumb fills its trough instead of spilling over it.
  EXPECT_EQ(shortList->state[1], WN_Area.y1 + shortList->y1);
  EXPECT_EQ(shortList->state[2], WN_Area.y1 + shortList->y2);

  // A row below the last item selects the last one; an empty list ignores all.
  Script("click " +
         At(WN_Area.x1 + shortList->x1 + 10, WN_Area.y1 + shortList->y1 + 2 + 5 * 12 + 3) +
         "\nwait 8\nclick " + At(WN_Area.x1 + emptyList->x1 + 10, WN_Area.y1 + emptyList->y1 + 8) +
         "\nwait 8\nclick " + At(WN_Area.x1 + shortList->x2 - 3, WN_Area.y1 + shortList->y1 + 20) +
         "\nwait 8\n");
  EXPECT_TRUE(Drive(w).empty());
  // The click on row 5 of a three-item list selects the last item, 2.
  EXPECT_EQ(few.selected, 2);
  EXPECT_EQ(none.selected, 0);
  // End and Down on a focused empty list leave its selection at 0.
  CT_SetFocus(w->controls, emptyList);
  Key(SC_END);
  Key(SC_DOWN);
  DispatchQueued();
  EXPECT_EQ(none.selected, 0);

  // An all-zero ControlList is rejected with a fatal error.
  EXPECT_EQ(FatalOf([] {
              static ControlList bad{};
              Control* c = Kept(CT_NewControl(CT_LIST, 1, 0, 0, 0, 0, "x", nullptr, 0));
              CT_SetControlList(c, &bad);
            }),
            "CT_SetControlList: Invalid list parameter");
}
