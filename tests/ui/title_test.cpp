/*
 * Checks how LB_MakeTitle turns an ampersand marker into a hot-key scan code, shown text and
 * underline span, how LB_MatchHotkey pairs key events with a title, and that LB_FreeTitle accepts
 * null. Each case builds a title, checks it and frees it before the next one.
 */
#include <cstring>

#include "gfx/draw.h"
#include "lib/exit.h"
#include "tests/ui/ui_fixture.h"
#include "ui/title.h"

using TitleTest = UiTest;

TEST_F(TitleTest, MarkersBecomeHotKeysAndUnderlines) {
  struct Case {
    const char* given;
    const char* shown;
    std::uint8_t hotkey;
    // For "Set&up" this is "Set"; a null pointer means the title has no hot key and therefore no
    // underline.
    const char* before;  // text left of the hot-key letter ("" when none)
  };
  const Case cases[] = {
      {"Set&up", "Setup", SC_U, "Set"},
      {"&New Game", "New Game", SC_N, ""},
      {"Salt && Pepper", "Salt & Pepper", 0, nullptr},
      {"Plain", "Plain", 0, nullptr},
      {"&a&b", "ab", SC_B, "a"},  // the last marker counts
      {"Level &1", "Level 1", SC_1, "Level "},
  };
  // Underline positions are pixel widths from DR_MeasureString, so the font is fixed before any
  // title is measured.
  DR_SetFont(0);
  for (const Case& c : cases) {
    Title* title = LB_MakeTitle(0, c.given, "message");
    EXPECT_STREQ(title->text, c.shown) << c.given;
    EXPECT_EQ(title->hotkey, c.hotkey) << c.given;
    EXPECT_STREQ(title->message, "message");
    if (c.before) {
      // For "Set&up", before is "Set" and shown[3] is 'u', so upTo is "Setu" and the underline
      // runs from the width of "Set" to the width of "Setu".
      std::string upTo = std::string(c.before) + c.shown[std::strlen(c.before)];
      EXPECT_EQ(title->underlineStart, DR_MeasureString(c.before)) << c.given;
      EXPECT_EQ(title->underlineEnd, DR_MeasureString(upTo.c_str())) << c.given;
    } else {
      // With no hot key, both underline ends are -1.
      EXPECT_EQ(title->underlineStart, -1) << c.given;
      EXPECT_EQ(title->underlineEnd, -1) << c.given;
    }
    LB_FreeTitle(title);
  }
}

// A marker at the very end, or one before a control character, has no scan code; the fixture's
// exit handler turns the fatal exit into an LB_FatalError.
TEST_F(TitleTest, UnmappableHotKeysAreFatal) {
  for (const char* text : {"Trailing&", "Odd &\x01"}) {
    try {
      LB_MakeTitle(0, text, nullptr);
      // Reached only when LB_MakeTitle returned instead of throwing.
      ADD_FAILURE() << text;
    } catch (const LB_FatalError& e) {
      EXPECT_EQ(e.message, "LB_NewTitle: Unmappable hotkey") << text;
    }
  }
}

TEST_F(TitleTest, MatchingNeedsAltForHotKeysAndNoModifierForShortcuts) {
  Title* title = LB_MakeTitle(SC_ENTER, "Set&up", nullptr);
  struct Case {
    std::uint8_t scan, shift;
    bool match;
  };
  // With Alt, only the hot-key letter matches. The shortcut matches with no modifier or with left
  // Shift, but not with Ctrl or Alt.
  const Case cases[] = {
      {SC_U, SH_ALT, true},        {SC_U, 0, false},           {SC_ENTER, 0, true},
      {SC_ENTER, SH_LSHIFT, true}, {SC_ENTER, SH_CTRL, false}, {SC_ENTER, SH_ALT, false},
      {SC_S, SH_ALT, false},       {0, SH_ALT, false},
  };
  for (const Case& c : cases) {
    IN_Event key{};
    key.type = EV_KEY;
    key.scan = c.scan;
    key.shift = c.shift;
    EXPECT_EQ(LB_MatchHotkey(title, &key) != 0, c.match)
        << int(c.scan) << " shift " << int(c.shift);
  }
  IN_Event click{};
  click.type = EV_MOUSEDOWN;
  click.scan = SC_U;
  click.shift = SH_ALT;
  // Only EV_KEY events can match; a mouse event with the hot-key scan and Alt still returns 0.
  EXPECT_EQ(LB_MatchHotkey(title, &click), 0);
  LB_FreeTitle(title);

  // A shortcut that is also the hot key still matches with Alt.
  Title* both = LB_MakeTitle(SC_T, "&True", nullptr);
  IN_Event altT{};
  altT.type = EV_KEY;
  altT.scan = SC_T;
  altT.shift = SH_ALT;
  EXPECT_NE(LB_MatchHotkey(both, &altT), 0);
  LB_FreeTitle(both);
}

TEST_F(TitleTest, FreeingNullIsHarmless) { LB_FreeTitle(nullptr); }
