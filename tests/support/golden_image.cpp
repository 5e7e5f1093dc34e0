/*
 * Compares a PNG the program drew with a committed golden PNG pixel by pixel, or, when
 * BL_UPDATE_GOLDEN begins with '1', copies the drawn file over the golden one instead. Both files
 * are decoded through libpng's simplified API into packed 8-bit RGB buffers, and their sizes are
 * checked before any pixel. A bottom-right rectangle can be left out of the comparison. The
 * visible-page variant snapshots the headless screen into a temporary PNG, runs the same
 * comparison and deletes that file. Every result is a string: empty on a match or a successful
 * update, otherwise a message.
 */
#include "tests/support/golden_image.h"

#include <png.h>

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/headless/headless.h"

namespace bl_test {

namespace {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

// Fills IMAGE with 3 bytes per pixel and no row padding (stride 0), so pixel (x, y) starts at
// 3*(y*width + x). The format is set before the buffer is sized because PNG_IMAGE_SIZE depends on
// it. Returns false when the file can't be opened or decoded.
bool ReadRgbPng(const std::string& path, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

// Only ignoreLeft is tested for being negative, so with ignoreLeft set and ignoreTop negative
// every row passes the y test and the whole strip from ignoreLeft rightwards is skipped.
bool Ignored(const GoldenOptions& options, int x, int y) {
  return options.ignoreLeft >= 0 && x >= options.ignoreLeft && y >= options.ignoreTop;
}

}  // namespace

// Only a value whose first character is '1' counts; unset, empty or "0" leave comparison on.
bool UpdatingGolden() {
  const char* update = std::getenv("BL_UPDATE_GOLDEN");
  return update && *update == '1';
}

std::string CompareWithGolden(const std::string& actual, const std::string& golden,
                              const GoldenOptions& options) {
  namespace fs = std::filesystem;
  std::error_code error;
  // In update mode nothing is decoded: the golden file is replaced even when the sizes differ, and
  // a failed copy is the only error reported.
  if (UpdatingGolden()) {
    fs::copy_file(actual, golden, fs::copy_options::overwrite_existing, error);
    return error ? "couldn't copy " + actual + " to " + golden + ": " + error.message() : "";
  }
  RgbImage drawn, expected;
  if (!ReadRgbPng(actual, drawn)) return "no image " + actual;
  if (!ReadRgbPng(golden, expected))
    return "no golden image " + golden + " (run with BL_UPDATE_GOLDEN=1 to record it)";
  // Sizes are checked first because the index below addresses both buffers with the drawn image's
  // width.
  if (drawn.width != expected.width || drawn.height != expected.height)
    return "the image is " + std::to_string(drawn.width) + "x" + std::to_string(drawn.height) +
           ", the golden image " + golden + " " + std::to_string(expected.width) + "x" +
           std::to_string(expected.height);
  // Counts pixels, not channels; the first is in row-major order, so differences at (5, 2) and (1,
  // 3) report (5, 2).
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < drawn.height; ++y)
    for (int x = 0; x < drawn.width; ++x) {
      if (Ignored(options, x, y)) continue;
      const std::size_t at =
          3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.width) +
               static_cast<std::size_t>(x));
      if (drawn.rgb[at] == expected.rgb[at] && drawn.rgb[at + 1] == expected.rgb[at + 1] &&
          drawn.rgb[at + 2] == expected.rgb[at + 2])
        continue;
      if (differing++ == 0) firstX = x, firstY = y;
    }
  // On a match any stale kept copy is removed; on a difference the drawn file is copied there
  // unless it already is that path. Errors from either step are not reported.
  if (!options.keepAs.empty()) {
    if (differing == 0)
      fs::remove(options.keepAs, error);
    else if (actual != options.keepAs)
      fs::copy_file(actual, options.keepAs, fs::copy_options::overwrite_existing, error);
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ from " + golden + ", the first at (" +
         std::to_string(firstX) + ", " + std::to_string(firstY) + ")" +
         (options.keepAs.empty() ? "" : "; see " + options.keepAs);
}

// The process id and a per-process atomic counter keep names apart between parallel test processes
// and between calls within one.
std::string CompareVisiblePageWithGolden(const std::string& golden, const GoldenOptions& options) {
  static std::atomic<int> serial{0};
  const std::string drawn =
      (std::filesystem::temp_directory_path() /
       ("bl_golden_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + ".png"))
          .string();
  if (!HL_Snapshot(drawn)) return "couldn't write the visible page to " + drawn;
  std::string result = CompareWithGolden(drawn, golden, options);
  std::error_code error;
  // The snapshot is removed whether or not it matched; keepAs is the way to keep a copy.
  std::filesystem::remove(drawn, error);
  return result;
}

}  // namespace bl_test
