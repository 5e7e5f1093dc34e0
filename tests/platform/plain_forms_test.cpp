// A character typed on a keyboard layout the game's font cannot show must
// become what bldc stores for the same character in a question's answer, or
// the typed answer is judged wrong. The typed side reads lib/plain_forms;
// this holds bldc's conversion to the same table, character by character,
// both ways: the character itself and its typed form, each compiled in the
// middle of a word, give the same stored text.
#include <gtest/gtest.h>

#include <string>

#include "lib/utf8.h"
#include "platform/typed_text.h"
#include "tools/bldc/text/game_text.h"

namespace {

std::string Stored(const std::string& utf8) {
  const GameTextResult result = ToGameText("x" + utf8 + "x");
  return result.ok ? result.text : "(refused)";
}

TEST(PlainForms, TypedCharactersGiveWhatBldcStores) {
  for (char32_t c = 0xA0; c < 0x180; ++c) {
    std::string character;
    LB_AppendUtf8(character, c);
    const std::string typed = PL_TypedToAscii(character);
    std::string stored = Stored(character);
    // A character bldc refuses cannot be in a database: typing it gives
    // nothing rather than some other character.
    if (stored == "(refused)") {
      EXPECT_EQ(typed, "") << "U+" << std::hex << static_cast<unsigned>(c);
      continue;
    }
    EXPECT_EQ(Stored(typed), stored) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(PlainForms, QuotesAndDashes) {
  EXPECT_EQ(PL_TypedToAscii("\u201CHi\u201D \u2018o\u2019 \u2013 \u2014"), "\"Hi\" 'o' - -");
  EXPECT_EQ(Stored("\u201CHi\u201D"), Stored("\"Hi\""));
  EXPECT_EQ(Stored("a\u2013b"), Stored("a-b"));
}

}  // namespace
