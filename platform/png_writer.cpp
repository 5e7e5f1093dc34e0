/*
 * Writes PNG files through libpng one RGB row at a time. WriteRgb opens the file, sets up libpng
 * and asks a callback for each row in turn; the public functions supply callbacks that convert
 * palette indices, or 0x00RRGGBB pixels, to RGB bytes. Each returns false when the file cannot be
 * opened or libpng fails.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "lib/file_handle.h"
#include "lib/narrow.h"
#include "platform/backend.h"

namespace {

// Writes width x height RGB rows produced by rowOf(y, row).
template <typename RowOf>
bool WriteRgb(const std::string& path, RowOf rowOf, int width = PL_Width, int height = PL_Height) {
  LB_FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  // libpng jumps back here on any error after this point; its structures are then destroyed and
  // the write reports failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are produced and written top to bottom, reusing one buffer.
  for (int y = 0; y < height; ++y) {
    rowOf(y, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool PL_WritePng(const std::string& path, const std::uint8_t* pixels,
                 const std::uint8_t palette[17]) {
  std::uint8_t rgb[16][3];
  for (int i = 0; i < 16; ++i) PL_EgaToRgb(palette[i], rgb[i]);
  return WriteRgb(path, [&](int y, std::uint8_t* row) {
    for (int x = 0; x < PL_Width; ++x) {
      // Masking with 15 keeps the index inside the 16-colour table, so the border colour is never
      // used.
      const std::uint8_t* c = rgb[pixels[y * PL_Width + x] & 15];
      row[x * 3] = c[0];
      row[x * 3 + 1] = c[1];
      row[x * 3 + 2] = c[2];
    }
  });
}

bool PL_WriteArgbPng(const std::string& path, const std::uint32_t* pixels) {
  return PL_WriteArgbPngSized(path, pixels, PL_Width, PL_Height);
}

bool PL_WriteArgbPngSized(const std::string& path, const std::uint32_t* pixels, int width,
                          int height) {
  // A zero or negative size is refused before any file is created.
  if (width <= 0 || height <= 0) return false;
  return WriteRgb(
      path,
      [&](int y, std::uint8_t* row) {
        const std::uint32_t* in = pixels + LB_Index(y) * LB_Index(width);
        for (int x = 0; x < width; ++x) {
          // The top byte of each pixel is ignored; only red, green and blue are written.
          row[x * 3] = static_cast<std::uint8_t>(in[x] >> 16);
          row[x * 3 + 1] = static_cast<std::uint8_t>(in[x] >> 8);
          row[x * 3 + 2] = static_cast<std::uint8_t>(in[x]);
        }
      },
      width, height);
}
