/*
 * Checks the sound module's tone sequences and tick clock against the headless platform's tone log
 * and virtual clock. Tests play a sequence with SD_PlaySound, let time pass with HL_AdvanceTicks,
 * and compare the logged frequency changes after Since rebases them to ticks after the call.
 */
#include <vector>

#include "gfx/clock.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using SoundTest = GfxTest;

// Copies the tone log with each tick made relative to start: a change at tick 7 with start 5
// becomes tick 2.
std::vector<HL_ToneChange> Since(std::uint32_t start) {
  std::vector<HL_ToneChange> out;
  for (const HL_ToneChange& c : HL_ToneLog()) out.push_back({c.tick - start, c.frequency});
  return out;
}

// Every timeline starts its first tone one tick after the call and ends with frequency 0 for
// silence. SD_RightSound's three tones, for example, each last two ticks and stop at tick 7.
TEST_F(SoundTest, SequencesPlayWholeTicksThenFallSilent) {
  const struct {
    const SD_TonePair* sound;
    std::vector<HL_ToneChange> timeline;  // ticks after the call
  } cases[] = {
      {SD_WrongSound, {{1, 99}, {24, 0}}},
      {SD_RightSound, {{1, 170}, {3, 341}, {5, 682}, {7, 0}}},
      {SD_TimeWarningSound, {{1, 1193}, {3, 0}}},
      {SD_BonusSound, {{1, 341}, {3, 170}, {5, 341}, {7, 682}, {9, 1364}, {11, 0}}},
  };
  for (const auto& c : cases) {
    // Resetting before each case clears the tone log and clock, so earlier cases leave no entries
    // behind.
    HL_Reset();
    const std::uint32_t start = HL_Ticks();
    SD_PlaySound(c.sound);
    HL_AdvanceTicks(40);
    EXPECT_EQ(Since(start), c.timeline);
  }
}

// The wrong sound starts at tick 1 and is replaced after tick 5; the second logged change must be
// 170, SD_RightSound's first tone, at tick 6.
TEST_F(SoundTest, NewSoundReplacesThePlayingOneAtTheNextTick) {
  SD_PlaySound(SD_WrongSound);
  HL_AdvanceTicks(5);
  SD_PlaySound(SD_RightSound);
  HL_AdvanceTicks(1);
  ASSERT_GE(HL_ToneLog().size(), 2u);
  EXPECT_EQ(HL_ToneLog()[1].tick, 6u);
  EXPECT_EQ(HL_ToneLog()[1].frequency, 170);
}

// A sequence whose first pair starts with 0 logs no tone at all, including the 500 in that pair.
TEST_F(SoundTest, EmptyFirstPairEndsWithoutASound) {
  static const SD_TonePair nothing[] = {{0, 500}};
  SD_PlaySound(nothing);
  HL_AdvanceTicks(3);
  EXPECT_TRUE(HL_ToneLog().empty());
}

// SD_TickCount stays at 7 while the module is shut down and starts again from 0 at SD_Startup.
TEST_F(SoundTest, TickCountFollowsThePlatformClockFromStartup) {
  HL_AdvanceTicks(7);
  EXPECT_EQ(SD_TickCount, 7u);
  SD_Shutdown();
  HL_AdvanceTicks(3);
  EXPECT_EQ(SD_TickCount, 7u);
  SD_Startup();
  EXPECT_EQ(SD_TickCount, 0u);
}

// HL_Reset reads BL_TIME, so the variable can be unset right after. Starting two seconds before
// midnight at the end of February, 37 ticks must roll into the first of March at 00:00:00, and
// SD_CalendarSeconds then falls exactly on a day boundary.
TEST_F(SoundTest, CalendarTimeRunsFromTheVirtualStart) {
  setenv("BL_TIME", "2026-02-28 23:59:58", 1);
  HL_Reset();
  unsetenv("BL_TIME");
  HL_AdvanceTicks(37);  // a little over two seconds
  const SD_DateTime t = SD_CalendarTime();
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(SD_CalendarSeconds() % 86400, 0);
}

}  // namespace

namespace {

// SD_WaitTicks(4) advances the clock exactly four ticks while the script types A, and the key is
// still queued afterwards with ascii 'a'.
TEST_F(SoundTest, WaitTicksLetsTimePassAndKeepsTypedKeys) {
  HL_LoadScriptText("key A\nwait 10\n", "typing");
  const std::uint32_t start = SD_TickCount;
  SD_WaitTicks(4);
  EXPECT_EQ(SD_TickCount - start, 4u);
  EXPECT_EQ(IN_GetEvent(EV_KEY)->ascii, 'a');
}

}  // namespace
