/*
 * Google Test cases for the control toolkit, run on the UiTest fixture: default sizes, fatal
 * programming errors, centring and chains, hotkeys and shortcuts, focus and tab order, mouse press
 * and release, and idle dispatch. Most tests queue a text script of key, press, move, release,
 * click and wait commands with Script, then run it with Drive and compare the ids Drive returns. A
 * probe custom control records when it is pressed, fired and idled. An event hook records the
 * status text and one control's pressed look at every poll. Tests that use these globals reset
 * them before use.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/sound.h"
#include "lib/exit.h"
#include "tests/ui/demo_dialog.h"
#include "tests/ui/ui_fixture.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/title.h"
#include "ui/window.h"

using ControlTest = UiTest;

namespace {

// A button that notes when it is pressed and fired, and how often it idles.
struct Probe {
  // Ticks read from SD_TickCount at the last press and the last fire; tests reset the whole probe
  // with Probe{} first.
  std::uint32_t pressTick = 0, fireTick = 0;
  int idles = 0, fires = 0;
};
Probe probe;

// Records the action, then hands it to CTL_ButtonCustom and returns its result, so the probe
// otherwise acts as a push button.
unsigned char ProbeCustom(Control* control, unsigned char action) {
  if (action == CA_PRESS) probe.pressTick = SD_TickCount;
  if (action == CA_FIRE) {
    probe.fireTick = SD_TickCount;
    ++probe.fires;
  }
  if (action == CA_IDLE) ++probe.idles;
  return CTL_ButtonCustom(control, action);
}

// What the status line and a control's look were at every poll.
std::vector<std::string> statuses;
const Control* watched = nullptr;
bool watchedPressed = false;
// Installed with IN_SetEventHook; watchedPressed latches true once the pressed flag is seen and
// stays so until a test clears it.
void Watch(IN_Event*) {
  const char* text = MN_StatusText();
  statuses.push_back(text ? text : "");
  if (watched && (watched->flags & CF_PRESSED)) watchedPressed = true;
}

}  // namespace

// With zero width and height a control is sized from its title: a button is the text with a space
// on each side plus 8, and a check box adds the width of "WW". The short title "&I" gets the width
// of "XXXXX" instead. A label starts disabled and a CT_DEFAULT button starts focused.
TEST_F(ControlTest, DefaultSizesFollowTheText) {
  DR_SetFont(0);
  Control* wide = CT_NewControl(CT_BUTTON, 1, 0, 0, 0, 0, "Continue", nullptr, 0);
  EXPECT_EQ(wide->x2 - wide->x1, CT_TextWidth(" Continue ") + 8);
  EXPECT_EQ(wide->y2 - wide->y1, CT_FontHeight() + 3);
  Control* narrow = CT_NewControl(CT_BUTTON, 1, 0, 0, 0, 0, "&I", nullptr, 0);
  EXPECT_EQ(narrow->x2 - narrow->x1, CT_TextWidth("XXXXX"));
  Control* check = CT_NewControl(CT_CHECK, 1, 5, 7, 0, 0, "Sound", nullptr, 0);
  EXPECT_EQ(check->x2 - check->x1, CT_TextWidth(" Sound ") + 8 + CT_TextWidth("WW"));
  EXPECT_EQ(check->x1, 5);
  Control* label = CT_NewControl(CT_LABEL, 0, 0, 0, 50, 20, "x", nullptr, 0);
  EXPECT_TRUE(label->flags & CF_DISABLED);
  Control* def = CT_NewControl(CT_DEFAULT, 1, 0, 0, 0, 0, "OK", nullptr, 0);
  EXPECT_TRUE(def->flags & CF_FOCUSED);
  // CT_FreeControls takes a pointer to a chain head; here each head is a loop copy, so each single
  // control is freed on its own.
  for (Control* c : {wide, narrow, check, label, def}) CT_FreeControls(&c);
}

// FatalOf yields the message the code under test would abort with; type 10 is not a known control
// type.
TEST_F(ControlTest, ProgrammingErrorsAreFatal) {
  EXPECT_EQ(FatalOf([] { CT_NewControl(10, 1, 0, 0, 0, 0, "x", nullptr, 0); }),
            "CT_NewControl: Unrecognized control type");
  Control* custom = Kept(CT_NewControl(CT_CUSTOM, 1, 0, 0, 10, 10, "x", nullptr, 0));
  EXPECT_EQ(custom->custom, InvalidCustom);  // until its creator installs one
  // A CT_CUSTOM control starts with InvalidCustom until its creator sets one; here it is replaced
  // after the check.
  custom->custom = CTL_ButtonCustom;
  EXPECT_EQ(FatalOf([] { InvalidCustom(nullptr, CA_DRAW); }),
            "InvalidCustom: Invalid custom routine called");
  EXPECT_EQ(FatalOf([] {
              Control* c = Kept(CT_NewControl(CT_BUTTON, 1, 0, 0, 0, 0, "x", nullptr, 0));
              CT_StandardCustom(c, 16);
            }),
            "CT_StandardCustom: Unknown action requested");
  // CT_StandardCustom rejects CA_DRAW as well as the unknown action 16.
  EXPECT_EQ(FatalOf([] {
              Control* c = Kept(CT_NewControl(CT_BUTTON, 1, 0, 0, 0, 0, "x", nullptr, 0));
              CT_StandardCustom(c, CA_DRAW);
            }),
            "CT_StandardCustom: Unknown action requested");
  EXPECT_EQ(FatalOf([] {
              Control* chain = nullptr;
              Control* c = Kept(CT_NewControl(CT_BUTTON, 1, 0, 0, 0, 0, "x", nullptr, 0));
              CTL_DetachControl(&chain, c);
            }),
            "CTL_DetachControl: Control not in chain");
  EXPECT_EQ(FatalOf([] {
              Control* c = Kept(CT_NewControl(CT_BUTTON, 1, 0, 0, 100, 10, "x", nullptr, 0));
              // The window spans x 0 to 99, narrower than the 100-wide control, so centring across
              // it is fatal; the next case does the same for a 60-high control in a 50-high
              // window.
              CT_CenterControl(c, 0, 0, 99, 50, 1, 0, 0, 0, 0, 0);
            }),
            "CT_CenterControl: Control wider than window");
  EXPECT_EQ(FatalOf([] {
              Control* c = Kept(CT_NewControl(CT_BUTTON, 1, 0, 0, 10, 60, "x", nullptr, 0));
              CT_CenterControl(c, 0, 0, 99, 50, 0, 1, 0, 0, 0, 0);
            }),
            "CT_CenterControl: Control taller than window");
}

// CT_AddControl appends, so A heads the chain and B comes before C; CT_FindControl returns the
// first match for id 2.
TEST_F(ControlTest, CenteringAndChains) {
  Control* chain = nullptr;
  Control* a = CT_NewControl(CT_BUTTON, 1, 3, 4, 40, 10, "a", nullptr, 0);
  Control* b = CT_NewControl(CT_BUTTON, 2, 0, 0, 20, 10, "b", nullptr, 0);
  Control* c = CT_NewControl(CT_BUTTON, 2, 0, 0, 20, 10, "c", nullptr, 0);
  CT_AddControl(&chain, a);
  CT_AddControl(&chain, b);
  CT_AddControl(&chain, c);
  EXPECT_EQ(CT_FindControl(chain, 2), b);  // the first with the id
  // Window 100 to 300 is 200 wide, so x1 = 5 + (200 - 40)/2 = 85, and y1 = 7 + (80 - 10)/2 = 42;
  // the width stays 40.
  CT_CenterControl(a, 100, 0, 300, 80, 1, 1, 5, 7, 0, 0);
  EXPECT_EQ(a->x1, 5 + (200 - 40) / 2);
  EXPECT_EQ(a->y1, 7 + (80 - 10) / 2);
  EXPECT_EQ(a->x2 - a->x1, 40);
  // A 60-wide column centred in 200 starts at (200 - 60)/2 = 70, and B takes the column's left
  // edge; with vertical centring off y1 stays 0.
  CT_CenterControl(b, 0, 0, 200, 80, 1, 0, 0, 0, 60, 0);  // as part of a 60-wide column
  EXPECT_EQ(b->x1, 70);
  EXPECT_EQ(b->y1, 0);
  // Detaching the head makes B the head and clears A's next link, so A can be freed alone.
  CTL_DetachControl(&chain, a);
  EXPECT_EQ(chain, b);
  EXPECT_EQ(a->next, nullptr);
  CT_FreeControls(&a);
  CT_FreeControls(&chain);
  EXPECT_EQ(chain, nullptr);
}

TEST_F(ControlTest, HotKeysShortcutsAndDisabledControls) {
  DemoRecords records;
  Window* w = DemoDialogBuild(records);
  WN_OpenDialog(w, "demo");
  // Alt+S toggles Sound, Alt+L moves the level on, Alt+H and Alt+T name
  // disabled controls, Enter passes the sole edit field and reaches OK.
  Script(
      "key Alt+S\nwait 6\nkey Alt+L\nwait 6\nkey Alt+H\nwait 6\nkey Alt+T\nwait 6\n"
      "key Enter\nwait 6\n");
  // Alt+H and Alt+T fire nothing because those controls are disabled; one Alt+L leaves the level
  // at 2, and the focus ends on OK after Enter.
  EXPECT_EQ(Drive(w), (std::vector<int>{DEMO_SOUND, DEMO_LEVEL, DEMO_OK}));
  EXPECT_FALSE(DemoControl(w, DEMO_SOUND)->flags & CF_TICKED);
  EXPECT_TRUE(DemoControl(w, DEMO_TIMER)->flags & CF_TICKED);
  EXPECT_EQ(records.level.selected, 2);
  EXPECT_TRUE(DemoControl(w, DEMO_OK)->flags & CF_FOCUSED);
  EXPECT_FALSE(DemoControl(w, DEMO_LEVEL)->flags & CF_FOCUSED);
  WN_CloseDialog(w);
  // Closing the dialog restores status index 0 and enables the menus again.
  EXPECT_EQ(MN_StatusIndex(), 0);
  EXPECT_FALSE(MN_MenusDisabled());
}

TEST_F(ControlTest, SpaceActivatesOnlyTheFocusedControl) {
  Window* w = TestDialog();
  Control* first = AddTo(w, CT_NewControl(CT_BUTTON, 5, 10, 10, 0, 0, "First", nullptr, 0));
  Control* check = AddTo(w, CT_NewControl(CT_CHECK, 6, 10, 40, 0, 0, "Check", nullptr, 0));
  OpenTestDialog(w);
  Script("key Space\nwait 6\n");
  // Space goes only to the focused control, and none is focused before CT_SetFocus.
  EXPECT_TRUE(Drive(w).empty());  // nothing focused yet
  CT_SetFocus(w->controls, check);
  Script("key Space\nwait 6\nkey Space\nwait 6\n");
  EXPECT_EQ(Drive(w), (std::vector<int>{6, 6}));
  EXPECT_FALSE(check->flags & CF_TICKED);  // toggled twice
  // CT_SetFocus returns the control that had the focus, which loses its focused flag.
  EXPECT_EQ(CT_SetFocus(w->controls, first), check);
  EXPECT_FALSE(check->flags & CF_FOCUSED);
}

TEST_F(ControlTest, KeyboardActivationHoldsThePressedLookAndTakesTheFocus) {
  Window* w = TestDialog();
  AddTo(w, CT_NewControl(CT_DEFAULT, 1, 10, 10, 0, 0, "OK", nullptr, SC_ENTER));
  Control* custom = AddTo(w, CT_NewControl(CT_CUSTOM, 7, 80, 10, 60, 18, "&Probe", nullptr, 0));
  CT_SetCustom(custom, ProbeCustom);
  OpenTestDialog(w);
  probe = Probe{};
  // The wait of 8 ticks covers the held pressed look; the fire lands more than 4 ticks after the
  // press. Afterwards the probe holds the focus and no longer looks pressed, and OK has lost the
  // focus.
  Script("key Alt+P\nwait 8\n");
  EXPECT_EQ(Drive(w), std::vector<int>{7});
  EXPECT_EQ(probe.fires, 1);
  EXPECT_GT(probe.fireTick - probe.pressTick, 4u);
  EXPECT_TRUE(custom->flags & CF_FOCUSED);
  EXPECT_FALSE(custom->flags & CF_PRESSED);
  EXPECT_FALSE(CT_FindControl(w->controls, 1)->flags & CF_FOCUSED);
}

TEST_F(ControlTest, EarlierControlWinsASharedShortcut) {
  Window* w = TestDialog();
  AddTo(w, CT_NewControl(CT_BUTTON, 3, 10, 10, 0, 0, "One", nullptr, SC_X));
  AddTo(w, CT_NewControl(CT_BUTTON, 4, 10, 40, 0, 0, "Two", nullptr, SC_X));
  OpenTestDialog(w);
  // Both buttons answer SC_X; only the one added first, id 3, fires.
  Script("key X\nwait 6\n");
  EXPECT_EQ(Drive(w), std::vector<int>{3});
}

TEST_F(ControlTest, TabAndShiftTabWrapOverEnabledControls) {
  Window* w = TestDialog();
  AddTo(w, CT_NewControl(CT_LABEL, 0, 10, 2, 0, 0, "Label", nullptr, 0));
  Control* a = AddTo(w, CT_NewControl(CT_BUTTON, 3, 10, 20, 0, 0, "A", nullptr, 0));
  Control* off = AddTo(w, CT_NewControl(CT_BUTTON, 4, 60, 20, 0, 0, "Off", nullptr, 0));
  off->flags |= CF_DISABLED;
  Control* b = AddTo(w, CT_NewControl(CT_CHECK, 5, 10, 50, 0, 0, "B", nullptr, 0));
  Control* c = AddTo(w, CT_NewControl(CT_BUTTON, 6, 10, 80, 0, 0, "C", nullptr, 0));
  OpenTestDialog(w);

  struct Step {
    std::uint8_t shift;
    Control* focused;
  };
  // Forward Tab from no focus lands on A, skipping the label and disabled Off, and wraps from C to
  // A; either Shift key goes backwards and wraps from A to C. The 9 passed to Key below is the Tab
  // character.
  const Step steps[] = {
      {0, a},         {0, b},         {0, c},         {0, a},  // wraps past label and Off
      {SH_LSHIFT, c}, {SH_RSHIFT, b}, {SH_LSHIFT, a}, {SH_LSHIFT, c}};
  for (const Step& step : steps) {
    Key(SC_TAB, 9, step.shift);
    DispatchQueued();
    // Every control is checked, so exactly one may be focused after each step.
    for (Control* control = w->controls; control; control = control->next)
      EXPECT_EQ((control->flags & CF_FOCUSED) != 0, control == step.focused)
          << "shift " << int(step.shift);
  }
  EXPECT_EQ(CT_FocusMoved, 1);
}

TEST_F(ControlTest, PressReleasedOutsideFiresNothingAndMovingBackFires) {
  Window* w = TestDialog();
  Control* button = AddTo(w, CT_NewControl(CT_BUTTON, 9, 20, 20, 0, 0, "Press", nullptr, 0));
  OpenTestDialog(w);
  const std::string on = At(CenterX(button), CenterY(button));
  const std::string off = At(WN_Area.x1 + 2, WN_Area.y1 + 2);

  // Press on the button, drag off and release off: nothing fires and the pressed look is dropped.
  // The next script drags back before releasing, and id 9 fires.
  Script("press " + on + "\nwait 1\nmove " + off + "\nwait 1\nrelease " + off + "\nwait 2\n");
  EXPECT_TRUE(Drive(w).empty());
  EXPECT_FALSE(button->flags & CF_PRESSED);

  Script("press " + on + "\nwait 1\nmove " + off + "\nwait 1\nmove " + on + "\nwait 1\nrelease " +
         on + "\nwait 2\n");
  EXPECT_EQ(Drive(w), std::vector<int>{9});

  // A release queued together with its press still counts where it happened.
  INL_MouseState(1, static_cast<short>(CenterX(button)), static_cast<short>(CenterY(button)));
  INL_MouseState(0, static_cast<short>(WN_Area.x1 + 2), static_cast<short>(WN_Area.y1 + 2));
  EXPECT_TRUE(DispatchQueued().empty());
  EXPECT_FALSE(button->flags & CF_PRESSED);
}

TEST_F(ControlTest, PressOnDisabledButtonOnlyExplains) {
  DemoRecords records;
  Window* w = DemoDialogBuild(records);
  WN_OpenDialog(w, "demo");
  Control* help = DemoControl(w, DEMO_HELP);
  const std::string on = At(CenterX(help), CenterY(help));
  statuses.clear();
  watched = help;
  watchedPressed = false;
  // The hook records every poll so the transient "This item is disabled" text can be seen; it is
  // removed before the checks so later tests are unaffected.
  IN_SetEventHook(Watch);
  Script("press " + on + "\nwait 2\nrelease " + on + "\nwait 2\n");
  EXPECT_TRUE(Drive(w).empty());
  IN_SetEventHook(nullptr);
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "This item is disabled"), statuses.end());
  EXPECT_FALSE(watchedPressed);
  // After the release the status line shows the dialog's own title again.
  EXPECT_STREQ(MN_StatusText(), "demo");
  watched = nullptr;
}

TEST_F(ControlTest, IdleTicksGoToEveryControlUnlessOneWasActivated) {
  Window* w = TestDialog();
  Control* custom = AddTo(w, CT_NewControl(CT_CUSTOM, 7, 20, 20, 60, 18, "&Probe", nullptr, 0));
  CT_SetCustom(custom, ProbeCustom);
  OpenTestDialog(w);
  const std::string on = At(CenterX(custom), CenterY(custom));
  const std::string beside = At(WN_Area.x1 + 200, WN_Area.y1 + 60);
  struct Case {
    std::string script;
    bool idles;
  };
  // A plain key and a click beside the probe still idle it; Alt+P and a click on it activate it
  // and so suppress the idle.
  const Case cases[] = {
      {"key Q\nwait 1\n", true},
      {"click " + beside + "\nwait 1\n", true},
      {"key Alt+P\nwait 6\n", false},
      {"click " + on + "\nwait 1\n", false},
  };
  for (const Case& c : cases) {
    Script(c.script);
    // Only the dispatch of the scripted event itself is looked at.
    IN_Event event{};
    // WN_DialogEvent is called until it yields an event other than none or mouse-up, so the probe
    // reflects only the dispatch of the key or press. The probe is reset each round, so idles from
    // empty polls don't count.
    do {
      probe = Probe{};
      WN_DialogEvent(w, &event);
    } while (event.type == EV_NONE || event.type == EV_MOUSEUP);
    EXPECT_EQ(probe.idles > 0, c.idles) << c.script;
    // Drains the rest of the script before the next case.
    Drive(w);
  }
}
