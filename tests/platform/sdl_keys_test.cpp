// Keys on other layouts, fed as SDL reports them: accented letters arrive
// as plain ones, a dead key never types its US character, and an Alt hot
// key comes only from the key the layout marks with that letter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_keys.h"
#include "tests/platform/key_pairs.h"

namespace {

struct Report {
  SDL_Scancode scancode;  // SDL_SCANCODE_UNKNOWN: text with no key report
  SDL_Keycode sym;        // the layout's symbol for the key
  Uint16 mod;
  const char* text;  // nullptr: the key brings no text
};

// What the translator hands the program for a run of keys, as "scan:char"
// pairs (character 0 for hot keys).
std::string Translate(const std::vector<Report>& reports) {
  PLL_KeyTranslator keys;
  PLL_InputQueue out;
  for (const Report& r : reports) {
    if (r.scancode != SDL_SCANCODE_UNKNOWN) {
      SDL_Event down{};
      down.type = SDL_KEYDOWN;
      down.key.keysym.scancode = r.scancode;
      down.key.keysym.sym = r.sym;
      down.key.keysym.mod = r.mod;
      keys.Feed(down, out);
    }
    if (r.text) {
      SDL_Event text{};
      text.type = SDL_TEXTINPUT;
      std::strncpy(text.text.text, r.text, sizeof text.text.text - 1);
      keys.Feed(text, out);
    }
    keys.Flush(out);
  }
  return KeyPairs(out);
}

constexpr SDL_Keycode NoSymbol(SDL_Scancode code) { return SDL_SCANCODE_TO_KEYCODE(code); }

TEST(SdlKeys, LayoutsTypeWhatTheGameCanShow) {
  const struct {
    const char* what;
    std::vector<Report> reports;
    const char* expected;
  } cases[] = {
      {"US letter", {{SDL_SCANCODE_A, 'a', 0, "a"}}, "1E:a "},
      {"French e-acute key", {{SDL_SCANCODE_2, 0xE9, 0, "\xC3\xA9"}}, "12:e "},
      {"Pele typed with an accent",
       {{SDL_SCANCODE_P, 'p', KMOD_LSHIFT, "P"},
        {SDL_SCANCODE_E, 'e', 0, "e"},
        {SDL_SCANCODE_L, 'l', 0, "l"},
        {SDL_SCANCODE_2, 0xE9, 0, "\xC3\xA9"}},
       "19:P 12:e 26:l 12:e "},
      {"German sharp s", {{SDL_SCANCODE_MINUS, 0xDF, 0, "\xC3\x9F"}}, "1F:s 1F:s "},
      {"dead circumflex, then e composed",
       {{SDL_SCANCODE_GRAVE, NoSymbol(SDL_SCANCODE_GRAVE), 0, nullptr},
        {SDL_SCANCODE_E, 'e', 0, "\xC3\xAA"}},
       "12:e "},
      {"dead circumflex, no input method",
       {{SDL_SCANCODE_GRAVE, NoSymbol(SDL_SCANCODE_GRAVE), 0, nullptr},
        {SDL_SCANCODE_E, 'e', 0, "e"}},
       "12:e "},
      {"a letter without text is not its US character",
       {{SDL_SCANCODE_SEMICOLON, 0xF6, 0, nullptr}},
       ""},
      {"German Alt+Z on the US Y key", {{SDL_SCANCODE_Y, 'z', KMOD_LALT, nullptr}}, "2C:0 "},
      {"AZERTY Alt+M on the US semicolon key",
       {{SDL_SCANCODE_SEMICOLON, 'm', KMOD_LALT, nullptr}},
       "32:0 "},
      {"AZERTY Alt+comma on the US M key is not Alt+M",
       {{SDL_SCANCODE_M, ',', KMOD_LALT, nullptr}},
       "33:0 "},
      {"Alt+digit keeps its place", {{SDL_SCANCODE_1, '&', KMOD_LALT, nullptr}}, "78:0 "},
      {"Alt+O with the text X11 reports for it is a hot key alone",
       {{SDL_SCANCODE_O, 'o', KMOD_LALT, "o"}, {SDL_SCANCODE_K, 'k', 0, "k"}},
       "18:0 25:k "},
      {"the extra ISO key types its character",
       {{SDL_SCANCODE_NONUSBACKSLASH, '<', KMOD_LSHIFT, ">"}},
       "34:> "},
      {"a key without a PC place, mapped for e-acute",
       {{static_cast<SDL_Scancode>(250), 0xE9, 0, "\xC3\xA9"}},
       "12:e "},
      {"text from an input method, with no key",
       {{SDL_SCANCODE_UNKNOWN, 0, 0, "\xC3\xA9t\xC3\xA9"}},
       "12:e 14:t 12:e "},
      {"keypad digit: its text is not typed twice",
       {{SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM, "1"}},
       "4F:1 "},
      {"the space bar types a space", {{SDL_SCANCODE_SPACE, ' ', 0, " "}}, "39:  "},
      {"Alt+space goes as the BIOS gives it, with no text to wait for",
       {{SDL_SCANCODE_SPACE, ' ', KMOD_LALT, nullptr}},
       "39:  "},
  };
  for (const auto& c : cases) EXPECT_EQ(Translate(c.reports), c.expected) << c.what;
}

// A dead key and then the space bar give the dead key's own character, as
// the system composes it. The dead key itself reaches SDL as no key at all;
// the space bar arrives with the composed text.
TEST(SdlKeys, DeadKeyThenSpaceTypesTheDeadKeysCharacter) {
  const auto space = [](const char* composed) {
    return Report{SDL_SCANCODE_SPACE, ' ', 0, composed};
  };
  const struct {
    const char* layout;
    const char* dead;
    const char* composed;
    const char* expected;
  } cases[] = {
      {"de", "circumflex", "^", "07:^ "},
      {"de", "acute", "'", "28:' "},
      {"de", "grave", "`", "29:` "},
      {"fr", "circumflex", "^", "07:^ "},
      {"fr", "diaeresis", "\"", "28:\" "},
      {"us-intl", "acute", "'", "28:' "},
      {"us-intl", "diaeresis", "\"", "28:\" "},
      {"us-intl", "tilde", "~", "29:~ "},
      {"us-intl", "grave", "`", "29:` "},
      {"us-intl", "circumflex", "^", "07:^ "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Translate({space(c.composed)}), c.expected) << c.layout << " dead " << c.dead;
  }
}

}  // namespace
