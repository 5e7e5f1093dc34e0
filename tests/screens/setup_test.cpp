// The Setup dialog: what it shows for a record, which switches depend on
// which, the seconds field, and OK against Cancel.
#include <cstring>
#include <string>

#include "game/records.h"
#include "gfx/input.h"
#include "pictures/pictures.h"
#include "screens/setup.h"
#include "tests/screens/screens_fixture.h"
#include "ui/control.h"
#include "ui/edit.h"
#include "ui/group.h"
#include "ui/window.h"

namespace {

// Control ids. SelectPoints through IconBonusPenalty run consecutively from 25 to 35, so Capture
// can read all eleven switches as SelectPoints + e; Seconds is the time-limit field's id and
// stands apart.
enum {
  SelectPoints = 25,
  TimedPlay,
  Sound,
  Randomize,
  DisplayAnswer,
  HumorMode,
  AllowHints,
  HintPenalty,
  RepeatWrong,
  IconBonus,
  IconBonusPenalty,
  Seconds = 4
};

// The dialog as it first showed.
struct SetupSeen {
  // Set by the first matching call, so later redraws cannot overwrite what the dialog showed when
  // it opened.
  bool captured = false;
  int level = -1;
  // Indexed by offset from SelectPoints: [0] is Select points, [1] Timed play, [10] Icon bonus
  // penalty.
  bool ticked[11] = {};
  bool secondsGrey = false, penaltyGrey = false, iconGrey = false, iconPenaltyGrey = false;
  std::string seconds;
  int leftX = 0, rightX = 0;
};
// File-scope state, because Capture is installed as a plain function in Watch and has nowhere else
// to write; SetUp resets it before each test.
SetupSeen First;

// Ignores null windows, untitled windows and any window not titled "Default Setup", and records
// only once per reset.
void Capture(Window* top) {
  if (First.captured || !top || !top->title || std::strcmp(top->title, "Default Setup") != 0)
    return;
  First.captured = true;
  First.level = LevelGroup.selected;
  for (int e = 0; e < 11; ++e) First.ticked[e] = ScreensTest::Ticked(top, SelectPoints + e);
  First.secondsGrey = ScreensTest::Disabled(top, Seconds);
  First.penaltyGrey = ScreensTest::Disabled(top, HintPenalty);
  First.iconGrey = ScreensTest::Disabled(top, IconBonus);
  First.iconPenaltyGrey = ScreensTest::Disabled(top, IconBonusPenalty);
  First.seconds = TimeLimitEdit.text;
  // The x of the first switch in each column: Select points on the left, Allow hints on the right.
  First.leftX = ScreensTest::Find(top, SelectPoints)->x1;
  First.rightX = ScreensTest::Find(top, AllowHints)->x1;
}

}  // namespace

class SetupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Without this reset, the first test to run would be the only one whose capture is recorded.
    First = SetupSeen{};
    Watch = Capture;
  }
  void TearDown() override {
    // Restores the no-icons state after the test that sets IconCount to 1.
    IconCount = 0;
    ScreensTest::TearDown();
  }
};

TEST_F(SetupTest, DefaultsShowAndCancelLeavesTheRecord) {
  GameOptions options = BuiltInOptions;
  // Alt+N and Alt+A toggle two switches, then Esc cancels, so the record must come back equal to
  // BuiltInOptions.
  Script("wait 2\nkey Alt+N\nwait 2\nkey Alt+A\nwait 2\nkey Esc\nwait 2\n");
  SetupDialog(&options, "Default Setup");
  ASSERT_TRUE(First.captured);
  EXPECT_EQ(First.level, LEVEL_INTERMEDIATE);
  // In enum order: Timed play ([1]) is unticked, which is why the seconds field below is grey.
  const bool expected[11] = {false, false, true, true, false, true, true, true, false, true, true};
  for (int e = 0; e < 11; ++e) EXPECT_EQ(First.ticked[e], expected[e]) << "option " << e;
  EXPECT_EQ(First.seconds, "30");
  EXPECT_TRUE(First.secondsGrey);
  EXPECT_FALSE(First.penaltyGrey);
  EXPECT_EQ(First.leftX, 4);
  EXPECT_EQ(First.rightX, 220);
  EXPECT_TRUE(SameOptions(options, BuiltInOptions));
}

TEST_F(SetupTest, OkStoresTheLevelAndTheSwitches) {
  GameOptions options = BuiltInOptions;
  // Alt+L moves the level on (Intermediate -> Advanced); Alt+N ticks Select
  // points, Alt+S unticks Sound.
  Script("wait 2\nkey Alt+L\nwait 2\nkey Alt+N\nwait 2\nkey Alt+S\nwait 2\nkey Enter\nwait 2\n");
  SetupDialog(&options, "Default Setup");
  EXPECT_EQ(options.level, LEVEL_ADVANCED);
  EXPECT_EQ(options.selectPoints, 1);
  EXPECT_EQ(options.sound, 0);
  EXPECT_EQ(options.randomize, 1);
  EXPECT_EQ(options.timeLimit, 30);
}

TEST_F(SetupTest, TimeLimitNeedsTimedPlayAndAtLeastFiveSeconds) {
  struct Case {
    const char* typed;
    int stored;
  } cases[] = {{"4", 30}, {"5", 5}, {"", 30}, {"1a2x", 12}, {"9999", 999}};
  for (const Case& c : cases) {
    GameOptions options = BuiltInOptions;
    First = SetupSeen{};
    // Alt+T ticks Timed play, and the two backspaces clear the "30" already in the field.
    std::string script = "wait 2\nkey Alt+T\nwait 2\nkey BkSp\nkey BkSp\nwait 1\n";
    if (*c.typed) script += std::string("type ") + c.typed + "\n";
    Script(script + "wait 2\nkey Enter\nwait 2\n");
    SetupDialog(&options, "Default Setup");
    EXPECT_EQ(options.timedPlay, 1) << c.typed;
    EXPECT_EQ(options.timeLimit, c.stored) << c.typed;
  }
}

TEST_F(SetupTest, GreyedSwitchesKeepTheirTicks) {
  // Without icons both icon options are grey; unticking Allow hints greys
  // Hint penalty. Their stored values survive OK.
  GameOptions options = BuiltInOptions;
  // Alt+H unticks Allow hints; the keys for the three greyed switches come after that and must not
  // change their stored ticks.
  Script("wait 2\nkey Alt+H\nwait 2\nkey Alt+P\nkey Alt+U\nkey Alt+B\nwait 2\nkey Enter\nwait 2\n");
  SetupDialog(&options, "Default Setup");
  EXPECT_TRUE(First.iconGrey);
  EXPECT_TRUE(First.iconPenaltyGrey);
  EXPECT_EQ(options.allowHints, 0);
  EXPECT_EQ(options.hintPenalty, 1);
  EXPECT_EQ(options.iconBonus, 1);
  EXPECT_EQ(options.iconBonusPenalty, 1);
}

TEST_F(SetupTest, IconOptionsFollowEachOtherWhenIconsAreLoaded) {
  IconCount = 1;  // the dialog only asks whether icons are loaded
  GameOptions options = BuiltInOptions;
  Script("wait 2\nkey Alt+U\nwait 2\nkey Alt+B\nwait 2\nkey Enter\nwait 2\n");
  SetupDialog(&options, "Default Setup");
  EXPECT_FALSE(First.iconGrey);
  EXPECT_FALSE(First.iconPenaltyGrey);
  EXPECT_EQ(options.iconBonus, 0);
  EXPECT_EQ(options.iconBonusPenalty, 1);  // grey once Icon bonus was unticked
}

TEST_F(SetupTest, DamagedRecordOpensSafely) {
  GameOptions options = BuiltInOptions;
  // Out-of-range values: the dialog shows Advanced and an empty seconds field, and Esc leaves both
  // bad values in the record.
  options.level = 200;
  options.timeLimit = -7;
  Script("wait 2\nkey Esc\nwait 2\n");
  SetupDialog(&options, "Default Setup");
  EXPECT_EQ(First.level, LEVEL_ADVANCED);
  EXPECT_EQ(First.seconds, "");
  EXPECT_EQ(options.level, 200);
  EXPECT_EQ(options.timeLimit, -7);
}

TEST(DigitFilter, NumberFieldsTakeDigitsAndNonCharacters) {
  IN_Event event{};
  // A zero-initialised event is not a key event, and such events pass.
  EXPECT_TRUE(CT_DigitFilter(&event));  // not a key
  event.type = EV_KEY;
  for (int ch = 1; ch < 128; ++ch) {
    event.ascii = static_cast<std::uint8_t>(ch);
    EXPECT_EQ(CT_DigitFilter(&event) != 0, ch >= '0' && ch <= '9') << ch;
  }
  // A key event with no character, ascii 0, passes as well.
  event.ascii = 0;
  EXPECT_TRUE(CT_DigitFilter(&event));
}
