// The readable ASCII forms of symbols that real question files carry and
// that the general transliteration leaves alone (degree signs, currency,
// superscripts, maths and trade marks).
#pragma once

#include <string_view>

// The ASCII form of code point C, or nullptr when the table has none.
// AFTERDIGIT tells whether C follows a digit ("45º" is 45 degrees, "1º" in
// a word is an ordinal o).
const char* SymbolAscii(char32_t c, bool afterDigit);

// Superscript digits and signs ("km²", "10⁻³"): the character written
// after the "^" that starts a run of them, or 0.
char SuperscriptAscii(char32_t c);
