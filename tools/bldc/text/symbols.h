// The readable ASCII forms of symbols that real question files carry and
// that the general transliteration leaves alone (degree signs, currency,
// superscripts, maths and trade marks).
#pragma once

#include <string_view>

// The ASCII form of code point C ("" for a sign English leaves out, as the
// Spanish opening "¿"), or nullptr when the table has none. DEGREELIKE
// tells whether C stands where a degree sign would: after a number ("45º",
// "37 ºC") or before the C or F of a temperature ("ºC"); elsewhere "º" is
// the ordinal it is ("Nº 5" is "No 5").
const char* SymbolAscii(char32_t c, bool degreeLike);

// Superscript digits and signs ("km²", "10⁻³"): the character written
// after the "^" that starts a run of them, or 0.
char SuperscriptAscii(char32_t c);
