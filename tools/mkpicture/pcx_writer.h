// Writes a 640x350, 16-colour, four-plane PCX picture: the form the game's
// picture loader accepts (a header palette, version 5, run-length coded
// scan lines of four 80-byte planes each).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int PictureWidth = 640;
inline constexpr int PictureHeight = 350;

struct Rgb {
  std::uint8_t r, g, b;
};

// The sixteen colours of the EGA's default palette.
extern const std::array<Rgb, 16> EgaDefaultPalette;

// pixels: PictureWidth * PictureHeight palette indices (0-15), row by row.
// Returns false when the file cannot be written.
bool WritePcx(const std::string& path, const std::vector<std::uint8_t>& pixels,
              const std::array<Rgb, 16>& palette);

// The coded form of one scan line of 320 bytes (planes 0-3, 80 bytes each).
std::vector<std::uint8_t> EncodePcxLine(const std::uint8_t* line, int length);

// A binary PPM of the picture in the given palette, to look at it.
bool WritePpm(const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
              int height, const std::array<Rgb, 16>& palette);
