/*
 * Exercises the input module on the headless platform. Events are queued directly with Key and
 * INL_MouseState, or through the platform with HL_PostMouse, HL_PostKey and scripts, and are read
 * back with IN_GetEvent under an event-type mask. Each test starts from the fixture's fresh
 * virtual clock, so tick expectations count from zero or from a value read at the start. The tests
 * cover queue order and overflow, key normalisation, mouse clamping, idle sleeping against wake-up
 * deadlines, the quit routine, and the no-mouse and polled-keyboard switches.
 */
#include <vector>

#include "gfx/cursor.h"
#include "platform/platform.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using InputTest = GfxTest;

// Builds a key event with only scan, ascii and shift set, leaving every other field
// value-initialised to zero, and queues it with INL_PostEvent.
void Key(std::uint8_t scan, std::uint8_t ascii, std::uint8_t shift = 0) {
  IN_Event e{};
  e.type = EV_KEY;
  e.scan = scan;
  e.ascii = ascii;
  e.shift = shift;
  INL_PostEvent(e);
}

// The queue holds key a, a press at (10,10), a release at (12,14) and key b. Asking for EV_MOUSEUP
// alone takes the third entry. The other three must then come out in posting order, followed by
// EV_NONE once the queue is empty.
TEST_F(InputTest, MaskTakesTheFirstMatchingEventAndKeepsTheRestInOrder) {
  Key(0x1E, 'a');
  INL_MouseState(1, 10, 10);
  INL_MouseState(0, 12, 14);
  Key(0x30, 'b');
  IN_Event* e = IN_GetEvent(EV_MOUSEUP);
  EXPECT_EQ(e->type, EV_MOUSEUP);
  EXPECT_EQ(e->x, 12);
  EXPECT_EQ(e->y, 14);
  EXPECT_EQ(IN_GetEvent(EV_ALL)->ascii, 'a');
  EXPECT_EQ(IN_GetEvent(EV_ALL)->type, EV_MOUSEDOWN);
  EXPECT_EQ(IN_GetEvent(EV_ALL)->ascii, 'b');
  EXPECT_EQ(IN_GetEvent(EV_ALL)->type, EV_NONE);
}

// With IN_QueueSize + 1 keys whose ascii is their index, the count stays at IN_QueueSize and the
// first key read is 1, so key 0 is the one dropped.
TEST_F(InputTest, FullQueueLosesItsOldestEvent) {
  for (int i = 0; i < IN_QueueSize + 1; ++i) Key(0x02, static_cast<std::uint8_t>(i));
  EXPECT_EQ(IN_QueuedCount(), IN_QueueSize);
  EXPECT_EQ(IN_GetEvent(EV_KEY)->ascii, 1);
}

// Per these rows, keypad Enter's 0xE0 scan becomes 0x1C. Keypad 7 and '.' under Num Lock lose
// their scan code, so they read as plain characters. Keypad minus, 5 and plus keep theirs. An
// ascii of 0xE0 marks the separate Home key, which passes through unchanged.
TEST_F(InputTest, KeysAreNormalisedForEnterAndTheNumLockKeypad) {
  const struct {
    std::uint8_t scan, ascii, shift, wantScan, wantAscii;
  } cases[] = {
      {0xE0, 13, 0, 0x1C, 13},                  // keypad Enter
      {0x47, '7', SH_NUMLOCK, 0, '7'},          // keypad 7, Num Lock on
      {0x47, 0, 0, 0x47, 0},                    // keypad 7, Num Lock off: Home
      {0x47, 0, SH_NUMLOCK | SH_LSHIFT, 0, 0},  // Shift+keypad 7 under Num Lock
      {0x47, 0xE0, SH_NUMLOCK, 0x47, 0xE0},     // the separate Home key
      {0x53, '.', SH_NUMLOCK, 0, '.'},
      {0x4A, '-', SH_NUMLOCK, 0x4A, '-'},  // keypad minus keeps its code
      {0x4C, '5', SH_NUMLOCK, 0x4C, '5'},
      {0x4E, '+', SH_NUMLOCK, 0x4E, '+'},
  };
  // Each key is read back at once, so no row's event lingers into the next; the hex scan and ascii
  // name a failing row.
  for (const auto& c : cases) {
    Key(c.scan, c.ascii, c.shift);
    IN_Event* e = IN_GetEvent(EV_KEY);
    EXPECT_EQ(e->scan, c.wantScan) << std::hex << int(c.scan) << " " << int(c.ascii);
    EXPECT_EQ(e->ascii, c.wantAscii) << std::hex << int(c.scan) << " " << int(c.ascii);
  }
}

// The first report with no button and the move to (200,210) while the button is held add no
// events, yet IN_MouseX still ends at the last position, 300.
TEST_F(InputTest, ButtonsMakeEventsMovementDoesNot) {
  HL_PostMouse(0, 100, 100);
  HL_PostMouse(1, 110, 120);
  HL_PostMouse(1, 200, 210);
  HL_PostMouse(0, 300, 310);
  std::vector<IN_Event> events;
  for (IN_Event* e; (e = IN_GetEvent(EV_ALL))->type != EV_NONE;) events.push_back(*e);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, EV_MOUSEDOWN);
  EXPECT_EQ(events[0].x, 110);
  EXPECT_EQ(events[0].y, 120);
  EXPECT_EQ(events[1].type, EV_MOUSEUP);
  EXPECT_EQ(events[1].x, 300);
  EXPECT_EQ(IN_MouseX, 300);
  EXPECT_EQ(IN_MouseButtons, 0);
}

// Button state 3 sets both bits in one report; button 0's event must come before button 1's, and
// IN_MouseButtons keeps both bits.
TEST_F(InputTest, BothButtonsAtOnceGiveLeftBeforeRight) {
  HL_PostMouse(3, 5, 5);
  EXPECT_EQ(IN_GetEvent(EV_ALL)->button, 0);
  EXPECT_EQ(IN_GetEvent(EV_ALL)->button, 1);
  EXPECT_EQ(IN_MouseButtons, 3);
}

// A point at (900,700) is held back to (623,333) rather than to the screen's last pixel, and
// negative coordinates are held at (0,0).
TEST_F(InputTest, MouseIsKeptWhereTheCursorFitsTheScreen) {
  HL_PostMouse(0, 900, 700);
  IN_GetEvent(EV_ALL);
  EXPECT_EQ(IN_MouseX, 623);
  EXPECT_EQ(IN_MouseY, 333);
  HL_PostMouse(0, -20, -5);
  IN_GetEvent(EV_ALL);
  EXPECT_EQ(IN_MouseX, 0);
  EXPECT_EQ(IN_MouseY, 0);
}

// The script presses at (40,50) and releases at (41,51) three ticks later; an x of 41 shows the
// returned event is the release.
TEST_F(InputTest, WaitKeyOrClickSwallowsThePressAndReturnsOnRelease) {
  HL_LoadScriptText("press 40 50\nwait 3\nrelease 41 51\n", "inline");
  IN_Event* e = IN_WaitKeyOrClick(nullptr);
  EXPECT_EQ(e->type, EV_MOUSEUP);
  EXPECT_EQ(e->x, 41);
}

// Both the key and the following empty poll carry tick 5. The hook runs for each of the two
// returned events, the empty one included, while the idle routine runs only for the empty poll.
TEST_F(InputTest, EventsCarryTheTickCountAndIdleWorkRunsOnEmptyPolls) {
  static int hookCalls, idleCalls;
  hookCalls = idleCalls = 0;
  IN_SetEventHook([](IN_Event*) { ++hookCalls; });
  IN_SetIdleRoutine([] { ++idleCalls; });
  HL_AdvanceTicks(5);
  Key(0x1C, 13);
  EXPECT_EQ(IN_GetEvent(EV_ALL)->ticks, 5u);
  IN_Event* none = IN_GetEvent(EV_ALL);
  EXPECT_EQ(none->type, EV_NONE);
  EXPECT_EQ(none->ticks, 5u);
  EXPECT_EQ(hookCalls, 2);
  EXPECT_EQ(idleCalls, 1);
}

// Twenty empty polls come in ten pairs, one pair per tick: the first poll of each pair answers at
// once, and the second sleeps one tick, giving 10.
TEST_F(InputTest, IdlePollingSleepsATickAtATime) {
  // Without a script, waiting lets the virtual clock run: two empty polls
  // in one tick make the second sleep to the next tick.
  const std::uint32_t start = SD_TickCount;
  for (int i = 0; i < 20; ++i) IN_GetEvent(EV_ALL);
  EXPECT_EQ(SD_TickCount - start, 10u);
}

// An idle wait ends at the earliest tick anyone asked for, at least one
// tick on; with nobody asking only input would end it.
TEST_F(InputTest, AnIdleWaitSleepsUntilTheEarliestTickAskedFor) {
  // {9,3,7} waits 3, the earliest tick asked for. {0} and {-4,8} wait 1, because their earliest
  // tick is now or already past.
  const struct {
    std::vector<int> asked;  // ticks from now
    std::uint32_t ahead;
  } cases[] = {{{}, PL_NoDeadline}, {{5}, 5}, {{9, 3, 7}, 3}, {{0}, 1}, {{-4, 8}, 1}};
  for (const auto& c : cases) {
    HL_AdvanceTicks(1);  // a new tick: the first empty answer comes at once
    IN_GetEvent(EV_ALL);
    const std::uint32_t now = SD_TickCount;
    // A negative offset such as -4 wraps through the unsigned cast to now - 4, a tick that has
    // already passed.
    for (int tick : c.asked) IN_WakeBy(now + static_cast<std::uint32_t>(tick));
    IN_GetEvent(EV_ALL);  // the second one sleeps
    EXPECT_EQ(HL_LastWaitAhead(), c.ahead) << c.asked.size() << " requests";
  }
}

// Upper and lower case share a scan code, and '7', '0', '-' and '+' give 8, 11, 12 and 13.
// Characters with no entry, such as '!' and '\0', give 0.
TEST_F(InputTest, ScanCodeOfUsesTheKeyNameTable) {
  const struct {
    char ch;
    std::uint8_t scan;
  } cases[] = {{'s', 0x1F}, {'S', 0x1F}, {'7', 8},    {'0', 11}, {'-', 12}, {'+', 13},
               {'q', 0x10}, {'m', 0x32}, {'/', 0x35}, {'!', 0},  {'\0', 0}};
  for (const auto& c : cases) EXPECT_EQ(IN_ScanCodeOf(c.ch), c.scan) << c.ch;
  EXPECT_STREQ(IN_KeyNames[0x3B], "F1");
  EXPECT_STREQ(IN_KeyNames[0x58], "F12");
  EXPECT_STREQ(IN_KeyNames[0x53], "Del");
}

// The script named "close" types Enter after an empty answer and a wait. Over the six polls after
// it ends, the quit routine must run exactly once and IN_QuitRequested must report true.
TEST_F(InputTest, WindowCloseCallsTheQuitRoutineOnce) {
  static int quits;
  quits = 0;
  IN_SetQuitRoutine([] { ++quits; });
  HL_LoadScriptText("key Enter\n", "close");
  EXPECT_EQ(IN_GetEvent(EV_ALL)->type, EV_NONE);
  EXPECT_EQ(IN_GetEvent(EV_ALL)->type, EV_NONE);  // waits: the script types Enter
  EXPECT_EQ(IN_GetEvent(EV_ALL)->scan, 0x1C);
  for (int i = 0; i < 6; ++i) IN_GetEvent(EV_ALL);  // the script has ended
  EXPECT_TRUE(IN_QuitRequested());
  EXPECT_EQ(quits, 1);
}

// With no quit routine set, the poll after the end of the script exits with code 0; the fixture's
// LB_ThrowOnExit turns that exit into an LB_FatalError.
TEST_F(InputTest, WithoutAQuitRoutineTheProgramEndsNormally) {
  HL_LoadScriptText("", "empty");
  IN_GetEvent(EV_ALL);
  IN_GetEvent(EV_ALL);  // reaches the end of the script
  try {
    IN_GetEvent(EV_ALL);
    FAIL() << "expected the normal end";
  } catch (const LB_FatalError& e) {
    EXPECT_EQ(e.exitCode, 0);
  }
}

// The input module is restarted so that it starts with SW_POLLKEYBOARD set. The Up key's 0xE0
// ascii becomes 0, and keypad slash's 0xE0 scan becomes 0x35. The flag is cleared at the end
// because the fixture zeroes flags only in SetUp.
TEST_F(InputTest, PolledKeyboardHidesTheEnhancedKeyMarks) {
  IN_Shutdown();
  SwitchFlags[SW_POLLKEYBOARD] = 1;
  IN_Startup();
  HL_PostKey(0x48, 0xE0, 0);  // the separate Up key
  HL_PostKey(0xE0, 0x2F, 0);  // keypad slash
  IN_Event* e = IN_GetEvent(EV_KEY);
  EXPECT_EQ(e->scan, 0x48);
  EXPECT_EQ(e->ascii, 0);
  e = IN_GetEvent(EV_KEY);
  EXPECT_EQ(e->scan, 0x35);
  EXPECT_EQ(e->ascii, '/');
  SwitchFlags[SW_POLLKEYBOARD] = 0;
}

// A plain TEST rather than the fixture, because SW_NOMOUSE must be set before DR_Startup and
// IN_Startup. It repeats those setup steps by hand, without the sound module, and shuts down
// itself. A button report then makes no event, the cursor stays hidden, and the whole visible page
// is still colour 0 after a full update.
TEST(InputNoMouse, NoMouseSwitchMeansNoCursorAndNoButtons) {
  LB_SetExitHandler(LB_ThrowOnExit);
  setenv("BL_PLATFORM", "headless", 1);
  HL_Reset();
  for (auto& flag : SwitchFlags) flag = 0;
  SwitchFlags[SW_NOMOUSE] = 1;
  DR_Startup();
  IN_Startup();
  DR_UpdateWholeScreen();
  HL_PostMouse(1, 0, 0);
  EXPECT_EQ(IN_GetEvent(EV_ALL)->type, EV_NONE);
  EXPECT_EQ(IN_MouseButtons, 0);
  EXPECT_EQ(IN_MousePresent, 0);
  EXPECT_GT(DR_CursorHide, 0);
  for (int i = 0; i < DR_ScreenWidth * DR_ScreenHeight; ++i) ASSERT_EQ(DR_VisiblePage()[i], 0);
  IN_Shutdown();
  DR_Shutdown();
  SwitchFlags[SW_NOMOUSE] = 0;
}

}  // namespace
