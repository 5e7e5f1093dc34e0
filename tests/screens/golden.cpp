#include "tests/screens/golden.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gfx/video.h"
#include "platform/headless/headless.h"

namespace {

constexpr int ClockLeft = 480;
constexpr int ClockTop = 330;

// Reads an 8-bit RGB (or RGBA, grey, palette) PNG as RGB bytes.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

std::vector<unsigned char> VisibleRgb() {
  const std::uint8_t* page = HL_VisiblePage();
  const std::uint8_t* palette = HL_Palette();
  std::vector<unsigned char> rgb(640 * 350 * 3);
  for (int i = 0; i < 640 * 350; ++i) DR_PaletteToRgb(palette[page[i] & 15], &rgb[i * 3]);
  return rgb;
}

}  // namespace

namespace {

// ACTUAL (640 x 350 RGB) against golden/NAME.png.
std::string CompareRgb(const std::vector<unsigned char>& actual, const std::string& name) {
  const std::string golden = std::string(BL_GOLDEN_DIR) + "/" + name + ".png";
  int width = 0, height = 0;
  std::vector<unsigned char> expected;
  if (!ReadPng(golden, width, height, expected))
    return "no golden image " + golden + " (run with BL_UPDATE_GOLDEN=1 to record it)";
  if (width != 640 || height != 350 || actual.size() != expected.size()) return "golden image has the wrong size";
  int differing = 0, firstX = -1, firstY = -1;
  for (int i = 0; i < 640 * 350; ++i) {
    // The status line's free-memory figure and clock depend on what ran
    // before; that corner is not compared.
    if (i % 640 >= ClockLeft && i / 640 >= ClockTop) continue;
    if (actual[i * 3] != expected[i * 3] || actual[i * 3 + 1] != expected[i * 3 + 1] ||
        actual[i * 3 + 2] != expected[i * 3 + 2]) {
      if (differing++ == 0) firstX = i % 640, firstY = i / 640;
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ from " + golden + ", the first at (" +
         std::to_string(firstX) + ", " + std::to_string(firstY) + "); see " + name + ".actual.png";
}

bool Updating() {
  const char* update = std::getenv("BL_UPDATE_GOLDEN");
  return update && *update == '1';
}

}  // namespace

std::string CompareWithGolden(const std::string& name) {
  const std::string golden = std::string(BL_GOLDEN_DIR) + "/" + name + ".png";
  if (Updating()) return HL_Snapshot(golden) ? "" : "couldn't write " + golden;
  HL_Snapshot(name + ".actual.png");
  return CompareRgb(VisibleRgb(), name);
}

std::string CompareFileWithGolden(const std::string& file, const std::string& name) {
  const std::string golden = std::string(BL_GOLDEN_DIR) + "/" + name + ".png";
  if (Updating()) {
    std::ifstream in(file, std::ios::binary);
    std::ofstream out(golden, std::ios::binary);
    out << in.rdbuf();
    return in && out ? "" : "couldn't copy " + file + " to " + golden;
  }
  int width = 0, height = 0;
  std::vector<unsigned char> actual;
  if (!ReadPng(file, width, height, actual)) return "no snapshot " + file;
  std::ifstream in(file, std::ios::binary);
  std::ofstream kept(name + ".actual.png", std::ios::binary);
  kept << in.rdbuf();
  return CompareRgb(actual, name);
}
