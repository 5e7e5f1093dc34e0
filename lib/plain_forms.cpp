/*
 * Gives a printable ASCII form for a code point. U+00A0..U+017F are looked up directly in a table
 * indexed from U+00A0, a few typographic quotation marks and dashes are handled by a switch, and
 * every other code point gets the empty text that means no plain form. A form may be longer than
 * one character, so callers append the whole string.
 */
#include "lib/plain_forms.h"

namespace {

// U+00A0 to U+017F, sixteen to a line; "" where no plain form exists.
constexpr const char* Latin[] = {
    " ",         "",    "c",  "GBP ", "",     "JPY ", "|",     "section ",  // A0
    "",          "(C)", "a",  "\"",   "not ", "",     "(R)",   "",          // A8
    " degrees ", "+/-", "^2", "^3",   "",     "u",    "para ", ".",         // B0
    "",          "^1",  "o",  "\"",   " 1/4", " 1/2", " 3/4",  "",          // B8
    "A",         "A",   "A",  "A",    "A",    "A",    "AE",    "C",
    "E",         "E",   "E",  "E",    "I",    "I",    "I",     "I",  // C0
    "D",         "N",   "O",  "O",    "O",    "O",    "O",     "x",
    "O",         "U",   "U",  "U",    "U",    "Y",    "TH",    "ss",  // D0
    "a",         "a",   "a",  "a",    "a",    "a",    "ae",    "c",
    "e",         "e",   "e",  "e",    "i",    "i",    "i",     "i",  // E0
    "d",         "n",   "o",  "o",    "o",    "o",    "o",     "/",
    "o",         "u",   "u",  "u",    "u",    "y",    "th",    "y",  // F0
    "A",         "a",   "A",  "a",    "A",    "a",    "C",     "c",
    "C",         "c",   "C",  "c",    "C",    "c",    "D",     "d",  // 100
    "D",         "d",   "E",  "e",    "E",    "e",    "E",     "e",
    "E",         "e",   "E",  "e",    "G",    "g",    "G",     "g",  // 110
    "G",         "g",   "G",  "g",    "H",    "h",    "H",     "h",
    "I",         "i",   "I",  "i",    "I",    "i",    "I",     "i",  // 120
    "I",         "i",   "IJ", "ij",   "J",    "j",    "K",     "k",
    "q",         "L",   "l",  "L",    "l",    "L",    "l",     "L",  // 130
    "l",         "L",   "l",  "N",    "n",    "N",    "n",     "N",
    "n",         "'n",  "N",  "n",    "O",    "o",    "O",     "o",  // 140
    "O",         "o",   "OE", "oe",   "R",    "r",    "R",     "r",
    "R",         "r",   "S",  "s",    "S",    "s",    "S",     "s",  // 150
    "S",         "s",   "T",  "t",    "T",    "t",    "T",     "t",
    "U",         "u",   "U",  "u",    "U",    "u",    "U",     "u",  // 160
    "U",         "u",   "U",  "u",    "W",    "w",    "Y",     "y",
    "Y",         "Z",   "z",  "Z",    "z",    "Z",    "z",     "s",  // 170
};
// Pins the table at 0x180 - 0xA0 = 224 entries, fourteen rows of sixteen. A missing or extra entry
// then stops the build instead of shifting every later letter by one.
static_assert(sizeof Latin / sizeof Latin[0] == 0x180 - 0xA0);

}  // namespace

const char* LB_PlainForm(std::uint32_t c) {
  // The range test keeps the index inside the table: U+00A0 gives Latin[0] and U+017F gives
  // Latin[223]. Code points below U+00A0 fall through to the switch and get "".
  if (c >= 0xA0 && c < 0x180) return Latin[c - 0xA0];
  switch (c) {
    case 0x201C:
    case 0x201D:
    case 0x201E:
      return "\"";
    case 0x2018:
    case 0x2019:
    case 0x201A:
      return "'";
    case 0x2013:
    case 0x2014:
      return "-";
    default:
      return "";
  }
}
