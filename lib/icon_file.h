// The icon file (NAME.BLI): a 16-bit icon count, 1 to 95, then each icon's
// four planes of 16 rows of 2 bytes. The game reads it at start-up and
// bldc checks a file given to it by the same rule, so that what bldc puts
// beside a database is what the game will take.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int LB_IconSide = 16;
inline constexpr int LB_IconBytes = 4 * LB_IconSide * (LB_IconSide / 8);  // 128
inline constexpr int LB_IconMaxCount = 95;
inline constexpr int LB_IconHeaderBytes = 2;

// The icon count stored in the first two bytes.
inline int LB_IconCount(const unsigned char* header) { return header[0] | (header[1] << 8); }

// Whether the game takes a file with this count (it refuses the rest with
// "Error reading NAME.BLI").
inline bool LB_IconCountAccepted(int count) { return count >= 1 && count <= LB_IconMaxCount; }

// What is wrong with BYTES as an icon file, or "" for a sound one: a count
// the game refuses, or a length that does not match the count (the game
// would show blank icons for missing bytes and ignore extra ones).
std::string LB_IconFileProblem(std::string_view bytes);
