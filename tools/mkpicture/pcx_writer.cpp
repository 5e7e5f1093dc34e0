/*
 * Turns painted palette indices into a PCX file: a 128-byte header carrying the palette, then each
 * row split into four bit planes and run-length coded. WritePpm writes the same indices as plain
 * RGB for previewing. Both hold the FILE in a unique_ptr with fclose, so every return path closes
 * it.
 */
#include "tools/mkpicture/pcx_writer.h"

#include <cstdio>
#include <memory>

#include "lib/narrow.h"

// Entry i is the colour for palette index i. MakeHeader copies all 16 into the header.
const std::array<Rgb, 16> EgaDefaultPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Stores value as a little-endian 16-bit word.
void PutWord(std::vector<std::uint8_t>& out, std::size_t offset, int value) {
  out[offset] = static_cast<std::uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::vector<std::uint8_t> MakeHeader(const std::array<Rgb, 16>& palette) {
  std::vector<std::uint8_t> header(128, 0);
  header[0] = 10;  // manufacturer
  header[1] = 5;   // version: the header palette is used
  header[2] = 1;   // run-length coding
  header[3] = 1;   // bits per pixel and plane
  PutWord(header, 4, 0);
  PutWord(header, 6, 0);
  // The picture window is inclusive, so its far corner is 639, 349.
  PutWord(header, 8, PictureWidth - 1);
  PutWord(header, 10, PictureHeight - 1);
  PutWord(header, 12, PictureWidth);
  PutWord(header, 14, PictureHeight);
  // The palette fills bytes 16..63 as 16 RGB triples.
  for (std::size_t i = 0; i < 16; ++i) {
    header[16 + 3 * i] = palette[i].r;
    header[17 + 3 * i] = palette[i].g;
    header[18 + 3 * i] = palette[i].b;
  }
  // Four planes of one bit each give the 4-bit index, so 16 colours.
  header[65] = 4;  // planes
  // Each plane line is 80 bytes for 640 one-bit pixels.
  PutWord(header, 66, PictureWidth / 8);
  PutWord(header, 68, 1);  // palette type: colour
  return header;
}

}  // namespace

std::vector<std::uint8_t> EncodePcxLine(const std::uint8_t* line, int length) {
  std::vector<std::uint8_t> out;
  int i = 0;
  while (i < length) {
    // A run is capped at 63 because the count lives in the low six bits of the C0h marker byte.
    int run = 1;
    while (i + run < length && run < 63 && line[i + run] == line[i]) ++run;
    // A lone byte below C0h stands for itself; anything else needs a count.
    if (run > 1 || line[i] >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
    out.push_back(line[i]);
    i += run;
  }
  return out;
}

bool WritePcx(const std::string& path, const std::vector<std::uint8_t>& pixels,
              const std::array<Rgb, 16>& palette) {
  File file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  const std::vector<std::uint8_t> header = MakeHeader(palette);
  if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size()) return false;

  constexpr int planeBytes = PictureWidth / 8;
  std::array<std::uint8_t, 4 * planeBytes> line{};
  for (int y = 0; y < PictureHeight; ++y) {
    // Bits are only ORed in below, so the line must be cleared for every row.
    line.fill(0);
    for (int x = 0; x < PictureWidth; ++x) {
      const int colour = pixels[LB_Index(y * PictureWidth + x)] & 15;
      for (int plane = 0; plane < 4; ++plane) {
        // Bit p of the index goes to plane p, so index 10 (binary 1010) sets planes 1 and 3. Pixel
        // x sits in byte x/8, with the leftmost pixel in the high bit.
        if (colour & (1 << plane)) line[LB_Index(plane * planeBytes + x / 8)] |= 0x80 >> (x % 8);
      }
    }
    const std::vector<std::uint8_t> coded =
        EncodePcxLine(line.data(), static_cast<int>(line.size()));
    if (std::fwrite(coded.data(), 1, coded.size(), file.get()) != coded.size()) return false;
  }
  return true;
}

bool WritePpm(const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
              int height, const std::array<Rgb, 16>& palette) {
  File file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  // P6 header with maxval 255. Each index then becomes one 3-byte RGB triple.
  std::fprintf(file.get(), "P6\n%d %d\n255\n", width, height);
  for (std::uint8_t index : pixels) {
    const Rgb& c = palette[index & 15];
    const std::uint8_t rgb[3] = {c.r, c.g, c.b};
    std::fwrite(rgb, 1, 3, file.get());
  }
  return true;
}
