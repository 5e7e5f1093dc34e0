// Text typed on a keyboard layout with letters the game's font lacks:
// accented Latin letters become their plain letters (as bldc turns authors'
// text into the game's), so "Pelé" typed matches a stored "Pele".
#pragma once

#include <string>
#include <string_view>

// The printable ASCII for UTF-8 text; characters without a plain form are
// left out (never replaced by some other character).
std::string PL_TypedToAscii(std::string_view utf8);
