// The game draws only the printable 7-bit characters (space to "~"). Authors
// write UTF-8; this turns their text into what the game can show.
#pragma once

#include <string>
#include <string_view>

struct GameTextResult {
  std::string text;  // the 7-bit text (valid when ok)
  bool ok = true;
  std::string unmappable;  // when not ok: the characters that have no 7-bit form
};

// Transliterates UTF-8 to printable ASCII (e-acute to e, curly quotes to
// straight ones, dashes to "-", other scripts to Latin letters), turns tabs
// and line breaks into spaces, collapses runs of spaces and trims both ends.
// Invalid UTF-8 and characters with no printable form make the result not ok.
GameTextResult ToGameText(std::string_view utf8);

// The ASCII form of a Latin letter or a common sign (é, ß, a curly quote, a
// dash) from a table and the letters' decompositions, without the
// transliterator, which takes long to make; false for what they do not
// cover. It gives what TransliterateLatin gives, which tests check.
bool FoldLatinCharacter(char32_t c, std::string& fold);
// What the general Latin-to-ASCII transliteration makes of C.
std::string TransliterateLatin(char32_t c);
