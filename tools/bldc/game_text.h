// The game draws only the printable 7-bit characters (space to "~"). Authors
// write UTF-8; this turns their text into what the game can show.
#pragma once

#include <string>
#include <string_view>

struct GameTextResult {
  std::string text;         // the 7-bit text (valid when ok)
  bool ok = true;
  std::string unmappable;   // when not ok: the characters that have no 7-bit form
};

// Transliterates UTF-8 to printable ASCII (e-acute to e, curly quotes to
// straight ones, dashes to "-", other scripts to Latin letters), turns tabs
// and line breaks into spaces, collapses runs of spaces and trims both ends.
// Invalid UTF-8 and characters with no printable form make the result not ok.
GameTextResult ToGameText(std::string_view utf8);
