// The layout of the font file FONT1.EGA, shared by the loader and mkfont.
// Little-endian: height (signed 16), bytes per glyph row (16), descent (16),
// 96 advance widths (characters 32..127, one byte each), then the glyphs in
// character order, each height rows of bytes-per-row bytes, bit 7 leftmost.
#pragma once

inline constexpr int DR_FontFirstChar = 32;
inline constexpr int DR_FontChars = 96;
inline constexpr int DR_FontHeaderBytes = 6 + DR_FontChars;  // 102
inline constexpr int DR_FontMaxHeight = 31;
inline constexpr int DR_FontMaxBytesPerRow = 7;
// What the toolkit and the screens can lay out: glyph heights (the fixed
// dialog layouts fit about 15 rows) and the widest character.
inline constexpr int DR_FontMinHeight = 8;
inline constexpr int DR_FontMaxSoundHeight = 20;
inline constexpr int DR_FontMaxWidth = 16;
