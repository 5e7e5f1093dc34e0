// What the platform is told of the screen for a touch screen and a phone's
// keyboard: the controls a finger may mean and the field that takes typing.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/ui/ui_fixture.h"
#include "ui/control.h"
#include "ui/edit.h"
#include "ui/group.h"
#include "ui/menu.h"
#include "ui/window.h"

using TouchMapTest = UiTest;

namespace {

// Asks for at most 64 targets, then shrinks the vector to the count that touchTargets reports.
std::vector<PL_TouchTarget> Targets() {
  std::vector<PL_TouchTarget> out(64);
  const PL_ScreenQueries& ask = PL_GetScreenQueries();
  out.resize(static_cast<std::size_t>(ask.touchTargets(out.data(), 64)));
  return out;
}

// Drops leading and trailing spaces so a padded label compares equal to its plain text. A null
// label becomes "".
std::string Trimmed(const char* label) {
  std::string text = label ? label : "";
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<std::string> Labels() {
  std::vector<std::string> labels;
  for (const PL_TouchTarget& t : Targets()) labels.push_back(Trimmed(t.label));
  return labels;
}

// The returned pointer points into TARGETS and is valid only while that vector lives; it is null
// when no label matches.
const PL_TouchTarget* Find(const std::vector<PL_TouchTarget>& targets, const std::string& label) {
  for (const PL_TouchTarget& t : targets)
    if (Trimmed(t.label) == label) return &t;
  return nullptr;
}

// Members are set up in declaration order. So window is already made by TestDialog before the
// constructor body adds the edit field and the OK button.
struct FieldDialog {
  char text[8];
  ControlEdit edit{};
  Window* window = TestDialog();
  Control* field;
  Control* ok;

  FieldDialog(const char* initial, CT_EditFilter filter) {
    // snprintf keeps at most seven characters and the terminator in text, so longer initial
    // strings are cut short.
    std::snprintf(text, sizeof text, "%s", initial);
    field = AddTo(window, CT_NewControl(CT_EDIT, 5, 10, 10, 0, 0, "&Name:", nullptr, 0));
    edit = ControlEdit{7, 0, filter, nullptr, text};
    CT_SetControlEdit(field, &edit);
    ok = AddTo(window, CT_NewControl(CT_DEFAULT, 1, 10, 60, 0, 0, "OK", nullptr, SC_ENTER));
    // Linking OK to the edit lets the field's contents decide whether OK can be pressed; the
    // targets test relies on this.
    edit.dependent = ok;
    OpenTestDialog(window);
  }
};

}  // namespace

TEST_F(TouchMapTest, TheFieldThatTakesTypingIsToldWithItsTextAndPlace) {
  FieldDialog d("10", CT_DigitFilter);
  PL_TextField field{};
  ASSERT_TRUE(PL_GetScreenQueries().textField(&field));
  EXPECT_EQ(std::string(field.text), "10");
  // The cursor starts after the last character: 2 for "10".
  EXPECT_EQ(field.cursor, 2);
  EXPECT_TRUE(field.digitsOnly);
  // The text box right of the label, on the screen.
  EXPECT_GT(field.x0, d.window->x1 + d.field->x1);
  EXPECT_EQ(field.x1, d.window->x1 + d.field->x2);
  EXPECT_EQ(field.y0, d.window->y1 + d.field->y1 - 1);

  // Backspace turns "10" into "1" with the cursor at 1, then Left moves it to 0.
  Script("key BkSp\nkey Left\nwait 2\n");
  Drive(d.window);
  ASSERT_TRUE(PL_GetScreenQueries().textField(&field));
  EXPECT_EQ(std::string(field.text), "1");
  EXPECT_EQ(field.cursor, 0);

  // Tab gives the field the focus (OK, the default, had it); the next Tab
  // takes it on, and the field takes no more typing.
  Script("key Tab\nwait 2\n");
  Drive(d.window);
  EXPECT_TRUE(PL_GetScreenQueries().textField(&field));
  Script("key Tab\nwait 2\n");
  Drive(d.window);
  EXPECT_FALSE(PL_GetScreenQueries().textField(&field));
}

TEST_F(TouchMapTest, AFieldForAnyTextIsNotDigitsOnly) {
  FieldDialog d("Ada", nullptr);
  PL_TextField field{};
  ASSERT_TRUE(PL_GetScreenQueries().textField(&field));
  EXPECT_FALSE(field.digitsOnly);
}

// The dialog keeps its empty name field, so OK must be missing from the first list of labels.
TEST_F(TouchMapTest, TargetsAreTheTopWindowsLiveControlsAndEachRadioItem) {
  FieldDialog d("", nullptr);
  ControlGroup level{};
  level.count = 3;
  level.items[0] = {"Beginner", nullptr, 0, 0, 0, 0, 0};
  level.items[1] = {"Intermediate", nullptr, 0, 0, 0, 0, 0};
  level.items[2] = {"Advanced", nullptr, 0, 0, 0, 0, 0};
  Control* group = CT_NewControl(CT_GROUP, 6, 120, 5, 0, 0, "Level", nullptr, 0);
  CT_SetControlGroup(group, &level);
  AddTo(d.window, group);
  AddTo(d.window, CT_NewControl(CT_LABEL, 0, 10, 40, 0, 0, "Just words", nullptr, 0));

  // The menu bar is off while a dialog is open; OK waits for a name; a label
  // is never pressed.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Name:", "Beginner", "Intermediate", "Advanced"}));
  const std::vector<PL_TouchTarget> targets = Targets();
  const PL_TouchTarget* advanced = Find(targets, "Advanced");
  ASSERT_NE(advanced, nullptr);
  // A radio item's target is placed by adding the window, group and item offsets.
  EXPECT_EQ(advanced->x0, d.window->x1 + group->x1 + level.items[2].x1);
  EXPECT_EQ(advanced->y1, d.window->y1 + group->y1 + level.items[2].y2);
  // A landX of -1 marks a target that is touched where it stands; compare the letter case below,
  // where the landing point is moved.
  EXPECT_EQ(advanced->landX, -1);

  // Typing one letter into the empty field is enough to make OK a target.
  Script("type A\nwait 2\n");
  Drive(d.window);
  EXPECT_NE(Find(Targets(), "OK"), nullptr) << "OK takes a touch once a name is there";
}

TEST_F(TouchMapTest, AnAnswersTextLandsOnItsLetterButton) {
  Window* window = TestDialog();
  Control* letter = AddTo(window, CT_NewControl(CT_BUTTON, 11, 10, 10, 0, 0, "&A", nullptr, 0));
  Control* text = AddTo(window, CT_NewControl(CT_LABEL, 0, 40, 10, 0, 0, "Rembrandt", nullptr, 0));
  text->touchPartner = letter;
  OpenTestDialog(window);
  const std::vector<PL_TouchTarget> targets = Targets();
  ASSERT_EQ(targets.size(), 2u);
  // The letter button comes first. The second target belongs to the answer text, but it carries
  // the letter's label and lands on the letter's centre.
  const PL_TouchTarget& stand_in = targets[1];
  EXPECT_EQ(Trimmed(stand_in.label), "A");
  EXPECT_EQ(stand_in.x0, window->x1 + text->x1);
  EXPECT_EQ(stand_in.landX, window->x1 + (letter->x1 + letter->x2) / 2);
  EXPECT_EQ(stand_in.landY, window->y1 + (letter->y1 + letter->y2) / 2);

  // Disabling the letter removes both its own target and its text's target.
  CT_SetDisabled(letter, 1);
  EXPECT_TRUE(Targets().empty()) << "a disabled letter takes no touch, nor does its text";
}

TEST_F(TouchMapTest, TheMenuBarsItemsWhileItIsEnabled) {
  MN_AddMenu(0, MN_NewMenu("&Info", "About", 0, 10, 0));
  MN_AddMenu(0, MN_NewMenu("&Quit", "Leave", SC_ESC, 13, 0));
  MN_LayoutMenus();
  const std::vector<PL_TouchTarget> targets = Targets();
  // One target for each added menu; the second is the "&Quit" menu, shown without its marker.
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_TRUE(targets[1].menuItem);
  EXPECT_EQ(Trimmed(targets[1].label), "Quit");
  const Menu* quit = MN_FindMenu(13);
  EXPECT_EQ(targets[1].x0, quit->x);
  EXPECT_EQ(targets[1].y1, quit->y + quit->height);
  // With the menus disabled, no menu items are reported; enabling them again keeps later tests
  // unaffected.
  MN_DisableMenus(1);
  EXPECT_TRUE(Targets().empty());
  MN_DisableMenus(0);
}
