// Browser key events -> BIOS keys: layouts, modifiers, keys kept by the
// browser, and keys the font cannot show.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios_keys.h"
#include "platform/web/web_keys.h"

namespace {

struct KeyCase {
  const char* what;
  PLL_WebKey key;
  bool handled;                // the browser's own action is prevented
  int scan, ascii, shiftBits;  // scan -1: no report; shiftBits must be set
};

constexpr std::uint8_t Alt = PL_SH_ALT, Ctrl = PL_SH_CTRL, LShift = PL_SH_LSHIFT;

const KeyCase Cases[] = {
    {"plain letter", {"KeyA", "a"}, true, 0x1E, 'a', 0},
    {"German Z sits on the US Y key", {"KeyY", "z"}, true, 0x2C, 'z', 0},
    {"Alt+the key marked Z (German)", {"KeyY", "z", false, false, true}, true, 0x2C, 0, Alt},
    {"Alt+the key marked A (French)", {"KeyQ", "q", false, false, true}, true, 0x10, 0, Alt},
    {"Shift+1 types !", {"Digit1", "!", true}, true, 0x02, '!', LShift},
    {"French 1 key types &", {"Digit1", "&"}, true, 0x08, '&', 0},
    {"Ctrl+A", {"KeyA", "a", false, true}, true, 0x1E, 0x01, Ctrl},
    {"AltGr+Q types @ (German)", {"KeyQ", "@", false, true, true}, true, 0x03, '@', 0},
    {"F1", {"F1", "F1"}, true, 0x3B, 0, 0},
    {"Enter", {"Enter", "Enter"}, true, 0x1C, 0x0D, 0},
    {"Esc", {"Escape", "Escape"}, true, 0x01, 0x1B, 0},
    {"Up arrow", {"ArrowUp", "ArrowUp"}, true, 0x48, 0xE0, 0},
    {"keypad 1 with Num Lock", {"Numpad1", "1"}, true, 0x4F, '1', PL_SH_NUMLOCK},
    {"keypad 1 without Num Lock", {"Numpad1", "End"}, true, 0x4F, 0, 0},
    {"dead key", {"BracketLeft", "Dead"}, true, -1, 0, 0},
    {"o-umlaut types a plain o", {"Semicolon", "\xC3\xB6"}, true, 0x18, 'o', 0},
    {"AltGr+e types e-acute, a plain e",
     {"KeyE", "\xC3\xA9", false, true, true},
     true,
     0x12,
     'e',
     0},
    {"a character the font has no form of", {"Digit4", "\xE2\x82\xAC"}, true, -1, 0, 0},
    {"modifier alone", {"AltLeft", "Alt", false, false, true}, true, -1, 0, 0},
    {"F5 reloads the page", {"F5", "F5"}, false, -1, 0, 0},
    {"F12 opens the developer tools", {"F12", "F12"}, false, -1, 0, 0},
    {"Meta+R stays the browser's", {"KeyR", "r", false, false, false, true}, false, -1, 0, 0},
    {"synthetic key without a code", {"", "?"}, true, 0x35, '?', 0},
    {"a phone keyboard's Enter, without a code", {"", "Enter"}, true, 0x1C, 0x0D, 0},
    {"a phone keyboard's unnamed key goes to the page's input",
     {"", "Unidentified"},
     false,
     -1,
     0,
     0},
};

TEST(WebKeys, BrowserKeysBecomeBiosKeys) {
  for (const KeyCase& c : Cases) {
    SCOPED_TRACE(c.what);
    PLL_WebKeyTranslator keys;
    PLL_WebInputQueue out;
    EXPECT_EQ(keys.KeyDown(c.key, out), c.handled);
    if (c.scan < 0) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, PL_Input::KEY);
    EXPECT_EQ(out[0].scan, c.scan);
    EXPECT_EQ(out[0].ascii, c.ascii);
    EXPECT_EQ(out[0].shift & c.shiftBits, c.shiftBits);
    EXPECT_EQ(out[0].shift & (Alt | Ctrl) & ~c.shiftBits, 0);
  }
}

TEST(WebKeys, SharpSTypesTwoLetters) {
  PLL_WebKeyTranslator keys;
  PLL_WebInputQueue out;
  EXPECT_TRUE(keys.KeyDown({"Minus", "\xC3\x9F"}, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].ascii, 's');
  EXPECT_EQ(out[1].ascii, 's');
  EXPECT_EQ(out[1].scan, 0x1F);
}

TEST(WebKeys, LockStatesAreLearntFromWhatKeysType) {
  PLL_WebKeyTranslator keys;
  PLL_WebInputQueue out;
  keys.KeyDown({"KeyA", "A"}, out);  // capital without Shift: Caps Lock is on
  keys.KeyDown({"Insert", "Insert"}, out);
  keys.KeyDown({"KeyB", "B"}, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].ascii, 'A');
  EXPECT_TRUE(out[0].shift & PL_SH_CAPSLOCK);
  EXPECT_TRUE(out[2].shift & PL_SH_INSERT) << "Insert switches the insert state";
  keys.KeyDown({"KeyC", "c"}, out);
  EXPECT_FALSE(out.back().shift & PL_SH_CAPSLOCK);
}

}  // namespace
