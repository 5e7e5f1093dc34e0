#include "tests/screens/golden.h"

#include "tests/support/golden_image.h"

namespace {

// The status line's free-memory figure and clock depend on what ran before.
bl_test::GoldenOptions ScreenOptions(const std::string& name) {
  bl_test::GoldenOptions options;
  options.ignoreLeft = 480;
  options.ignoreTop = 330;
  options.keepAs = name + ".actual.png";
  return options;
}

std::string GoldenPath(const std::string& name) {
  return std::string(BL_GOLDEN_DIR) + "/" + name + ".png";
}

}  // namespace

std::string CompareWithGolden(const std::string& name) {
  return bl_test::CompareVisiblePageWithGolden(GoldenPath(name), ScreenOptions(name));
}

std::string CompareFileWithGolden(const std::string& file, const std::string& name) {
  return bl_test::CompareWithGolden(file, GoldenPath(name), ScreenOptions(name));
}
