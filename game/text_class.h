// Character classes of answer texts: the library's 7-bit ASCII classes
// (lib/ascii.h) under the names the judge reads by.
#pragma once

#include "lib/ascii.h"

inline constexpr auto* IsAnswerSpace = &LB_IsAsciiSpace;
inline constexpr auto* IsAnswerUpper = &LB_IsAsciiUpper;
inline constexpr auto* IsAnswerLetter = &LB_IsAsciiLetter;
inline constexpr auto* IsAnswerDigit = &LB_IsAsciiDigit;
inline constexpr auto* IsAnswerPunct = &LB_IsAsciiPunct;
inline constexpr auto* AnswerUpper = &LB_AsciiUpper;
