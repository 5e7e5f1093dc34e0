// Character classes of the game's 7-bit texts, the same in every locale: the
// library's (lib/ascii.h), under the names bldc reads by.
#pragma once

#include "lib/ascii.h"

inline constexpr auto* IsAsciiDigit = &LB_IsAsciiDigit;
inline constexpr auto* IsAsciiUpper = &LB_IsAsciiUpper;
inline constexpr auto* IsAsciiAlnum = &LB_IsAsciiAlnum;
