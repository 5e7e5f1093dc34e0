// The plain (printable 7-bit) form of a character the game's font lacks, as
// a text in the middle of a sentence gets it from bldc: "é" is "e", "½" is
// " 1/2", "£" is "GBP ". Text typed on a keyboard layout with such characters
// goes through the same table, so that what a player types matches what the
// database stores (tests/platform/plain_forms_test holds the two together).
// bldc reads the signs of U+00A1 to U+00BF and the multiplication and division
// signs from here; its letters come from the same transliteration, by context.
#pragma once

#include <cstdint>

// The plain form of code point C (U+00A0 and above); "" when it has none.
// Printable ASCII stands for itself and is not asked for.
const char* LB_PlainForm(std::uint32_t c);
