/*
 * Checks how headless scripts name keys and how script text is parsed. HL_KeyFromName turns a key
 * name with modifiers into the scan code, character and shift state the BIOS would queue.
 * PL_BiosTranslate applies Num Lock, Caps Lock and Shift to a scan code. HLL_ParseScript turns
 * text into steps, or into an error naming the line. It expands "type" into one key step per
 * character and "click" into a press and a release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"

namespace {

TEST(ScriptKeys, NamesGiveWhatTheBiosWouldQueue) {
  HL_Reset();
  // Modifiers can change the scan code itself as well as the character. Ctrl+Right, Shift+F1,
  // Alt+F4 and Alt+1 all have their own scan codes. Cursor keys carry character 0xE0, function
  // keys and Alt combinations carry 0, and "+" implies Left Shift.
  const struct {
    const char* name;
    std::uint8_t scan, ascii, shift;
  } cases[] = {
      {"A", 0x1E, 'a', 0},
      {"Shift+A", 0x1E, 'A', PL_SH_LSHIFT},
      {"Ctrl+A", 0x1E, 0x01, PL_SH_CTRL},
      {"Alt+S", 0x1F, 0x00, PL_SH_ALT},
      {"7", 0x08, '7', 0},
      {"Shift+7", 0x08, '&', PL_SH_LSHIFT},
      {"+", 0x0D, '+', PL_SH_LSHIFT},
      {"Enter", 0x1C, 0x0D, 0},
      {"Ctrl+Enter", 0x1C, 0x0A, PL_SH_CTRL},
      {"Esc", 0x01, 0x1B, 0},
      {"Ctrl+Esc", 0x01, 0x1B, PL_SH_CTRL},
      {"Alt+Esc", 0x01, 0x00, PL_SH_ALT},
      {"Tab", 0x0F, 0x09, 0},
      {"Shift+Tab", 0x0F, 0x00, PL_SH_LSHIFT},
      {"Space", 0x39, ' ', 0},
      {"BkSp", 0x0E, 0x08, 0},
      {"Del", 0x53, 0xE0, 0},
      {"Home", 0x47, 0xE0, 0},
      {"End", 0x4F, 0xE0, 0},
      {"PgUp", 0x49, 0xE0, 0},
      {"PgDn", 0x51, 0xE0, 0},
      {"Up", 0x48, 0xE0, 0},
      {"Down", 0x50, 0xE0, 0},
      {"Left", 0x4B, 0xE0, 0},
      {"Right", 0x4D, 0xE0, 0},
      {"Ctrl+Right", 0x74, 0xE0, PL_SH_CTRL},
      {"F1", 0x3B, 0, 0},
      {"F10", 0x44, 0, 0},
      {"Shift+F1", 0x54, 0, PL_SH_LSHIFT},
      {"Alt+F4", 0x6B, 0, PL_SH_ALT},
      {"F11", 0x57, 0, 0},
      {"F12", 0x58, 0, 0},
      {"Pad7", 0x47, 0, 0},
      {"PadEnter", 0xE0, 0x0D, 0},
      {"Pad-", 0x4A, '-', 0},
      {"Alt+1", 0x78, 0, PL_SH_ALT},
  };
  for (const auto& c : cases) {
    std::uint8_t scan = 0, ascii = 0, shift = 0;
    ASSERT_TRUE(HL_KeyFromName(c.name, &scan, &ascii, &shift)) << c.name;
    EXPECT_EQ(scan, c.scan) << c.name;
    EXPECT_EQ(ascii, c.ascii) << c.name;
    EXPECT_EQ(shift, c.shift) << c.name;
  }
  std::uint8_t s, a, sh;
  // An unknown modifier and a function key past F12 are both refused.
  EXPECT_FALSE(HL_KeyFromName("Hyper+A", &s, &a, &sh));
  EXPECT_FALSE(HL_KeyFromName("F13", &s, &a, &sh));
}

TEST(ScriptKeys, KeypadFollowsNumLockAndShift) {
  const struct {
    std::uint8_t shift, scan, ascii;
  } cases[] = {{0, 0x47, 0},
               {PL_SH_NUMLOCK, 0x47, '7'},
               {PL_SH_NUMLOCK | PL_SH_LSHIFT, 0x47, 0},
               {PL_SH_LSHIFT, 0x47, '7'}};
  for (const auto& c : cases) {
    std::uint8_t scan = 0, ascii = 0;
    ASSERT_TRUE(PL_BiosTranslate(0x47, c.shift, &scan, &ascii));
    EXPECT_EQ(scan, c.scan);
    EXPECT_EQ(ascii, c.ascii) << int(c.shift);
  }
  std::uint8_t scan = 0, ascii = 0;
  // Caps Lock makes a letter upper case, and Shift with Caps Lock makes it lower case again.
  EXPECT_TRUE(PL_BiosTranslate(0x1E, PL_SH_CAPSLOCK, &scan, &ascii));
  EXPECT_EQ(ascii, 'A');
  EXPECT_TRUE(PL_BiosTranslate(0x1E, PL_SH_CAPSLOCK | PL_SH_RSHIFT, &scan, &ascii));
  EXPECT_EQ(ascii, 'a');
  // A combination with no BIOS character makes PL_BiosTranslate return false.
  EXPECT_FALSE(PL_BiosTranslate(0x02, PL_SH_CTRL, &scan, &ascii));  // Ctrl+1 gives nothing
}

TEST(ScriptParser, StepsCommentsAndExpansion) {
  HLL_Script steps;
  std::string error;
  ASSERT_TRUE(
      HLL_ParseScript("# start\n\n  key Ctrl+Esc   # quit\ntype Hi #1\nclick 10 20 right\n"
                      "wait 5\nsnap out.png\nmove 3 4\nkey NumLk\n",
                      &steps, &error))
      << error;
  // 12 steps in all. Steps 1 to 5 are the five characters of "Hi #1", steps 6 and 7 are the
  // click's press and release, and "move" gives step 10 with button 0. Blank lines, leading spaces
  // and comments after '#' yield no steps, except inside "type".
  ASSERT_EQ(steps.size(), 1u + 5u + 2u + 1u + 1u + 1u + 1u);
  EXPECT_EQ(steps[0].kind, HLL_Step::KEY);
  EXPECT_EQ(steps[0].modifiers, PL_SH_CTRL);
  // "type" takes the rest of the line literally, '#' included.
  EXPECT_EQ(steps[1].modifiers, PL_SH_LSHIFT);  // H
  EXPECT_EQ(steps[3].key, 0x39);                // space
  EXPECT_EQ(steps[4].key, 0x04);                // '#' is Shift+3
  EXPECT_EQ(steps[6].kind, HLL_Step::MOUSE);
  EXPECT_TRUE(steps[6].down);
  // The "right" word selects button 2.
  EXPECT_EQ(steps[6].button, 2);
  EXPECT_FALSE(steps[7].down);
  EXPECT_EQ(steps[8].kind, HLL_Step::WAIT);
  EXPECT_EQ(steps[8].ticks, 5u);
  EXPECT_EQ(steps[9].file, "out.png");
  EXPECT_EQ(steps[10].button, 0);
  EXPECT_EQ(steps[11].kind, HLL_Step::TOGGLE);
}

TEST(ScriptParser, ErrorsNameTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {{"key Enter\nkey Bogus\n", "line 2: unknown key \"Bogus\""},
               {"wait soon\n", "line 1: wait takes a number of ticks"},
               {"click 1\n", "line 1: click takes X Y [right]"},
               {"jump 1 2\n", "line 1: unknown command \"jump\""},
               {"type caf\xc3\xa9\n", "line 1: cannot type U+00E9 (\xc3\xa9): no key gives it"},
               {"\ntype \xf0\x9f\x98\x80!\n",
                "line 2: cannot type U+1F600 (\xf0\x9f\x98\x80): no key gives it"},
               {"type a\x01\n", "line 1: cannot type U+0001: no key gives it"},
               {"type \xe9t\xe9\n", "line 1: cannot type byte 0xE9 (not UTF-8): no key gives it"},
               {"type \xc3\n", "line 1: cannot type byte 0xC3 (not UTF-8): no key gives it"},
               {"ty\x7fpe\n", "line 1: unknown command \"ty<U+007F>pe\""},
               {"key \xc3\xa9\n", "line 1: unknown key \"<U+00E9 (\xc3\xa9)>\""}};
  for (const auto& c : cases) {
    HLL_Script steps;
    std::string error;
    EXPECT_FALSE(HLL_ParseScript(c.text, &steps, &error));
    // The whole message must match, line number included.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
