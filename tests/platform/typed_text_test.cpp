// Accented letters typed in the browser come out as the desktop game types
// them: both backends read the one table, and this holds them to it for
// every character it knows, whichever way the text arrives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/utf8.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/typed_text.h"
#include "platform/web/web_keys.h"
#include "tests/platform/key_pairs.h"

namespace {

std::string Utf8(char32_t c) {
  std::string out;
  LB_AppendUtf8(out, c);
  return out;
}

// The desktop: the text an input method or a layout hands SDL.
std::string Desktop(const std::string& text) {
  PLL_KeyTranslator keys;
  PLL_InputQueue out;
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
  keys.Feed(event, out);
  keys.Flush(out);
  return KeyPairs(out);
}

// The browser: a key of the layout that types the character ...
std::string BrowserKey(const std::string& text) {
  PLL_WebKeyTranslator keys;
  PLL_WebInputQueue out;
  keys.KeyDown({"Digit2", text}, out);
  return KeyPairs(out);
}

// ... and the page's text input (a phone's keyboard).
std::string BrowserInput(const std::string& text) {
  PLL_WebInputQueue out;
  PLL_WebTypeText(text, out);
  return KeyPairs(out);
}

TEST(TypedText, BrowserTypesEveryCharacterAsTheDesktopDoes) {
  std::u32string characters;
  for (char32_t c = 0xA0; c < 0x180; ++c) characters += c;
  characters += U"\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u20AC";
  int typed = 0;
  for (const char32_t c : characters) {
    const std::string text = Utf8(c);
    const std::string desktop = Desktop(text);
    SCOPED_TRACE(text);
    EXPECT_EQ(BrowserKey(text), desktop);
    EXPECT_EQ(BrowserInput(text), desktop);
    typed += !desktop.empty();
  }
  EXPECT_GT(typed, 150) << "most of these characters have a plain form";
}

TEST(TypedText, WordsComeOutAsTheirPlainLetters) {
  EXPECT_EQ(PL_TypedToAscii("Pel\xC3\xA9"), "Pele");
  EXPECT_EQ(PL_TypedToAscii("Stra\xC3\x9F"
                            "e"),
            "Strasse");
  EXPECT_EQ(PL_TypedToAscii("\xC3\x86r\xC3\xB8"), "AEro");
  EXPECT_EQ(PL_TypedToAscii("\xE2\x80\x9Cna\xC3\xAFve\xE2\x80\x9D"), "\"naive\"");
  EXPECT_EQ(BrowserInput("Pel\xC3\xA9"), "19:P 12:e 26:l 12:e ");
}

}  // namespace
