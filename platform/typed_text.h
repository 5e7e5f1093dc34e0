// Text typed on a keyboard layout with letters the game's font lacks:
// accented Latin letters become their plain letters and signs their plain
// forms, from the table bldc's conversions are held to (lib/plain_forms.h),
// so "Pelé" typed matches a stored "Pele" and "½" a stored "1/2".
#pragma once

#include <string>
#include <string_view>

// The printable ASCII for UTF-8 text; characters without a plain form are
// left out (never replaced by some other character).
std::string PL_TypedToAscii(std::string_view utf8);
