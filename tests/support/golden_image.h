// Golden images: a PNG the program drew compared pixel by pixel with one
// committed beside the tests. With BL_UPDATE_GOLDEN=1 set, the drawn image
// is copied over the golden one instead (look at it before committing).
#pragma once

#include <string>

namespace bl_test {

struct GoldenOptions {
  // Pixels at or right of this column and at or below this row are not
  // compared (the status line's free-memory figure and clock, which depend
  // on what ran before). Negative: everything is compared.
  int ignoreLeft = -1;
  int ignoreTop = -1;
  // Where a differing image is kept for a look; nothing is kept when empty.
  std::string keepAs;
};

bool UpdatingGolden();

// Compares the PNG file ACTUAL with GOLDEN (a PNG path). Empty when they
// match (or the golden image was rewritten), else what differs.
std::string CompareWithGolden(const std::string& actual, const std::string& golden,
                              const GoldenOptions& options = {});

// The same for the visible page of the headless screen.
std::string CompareVisiblePageWithGolden(const std::string& golden,
                                         const GoldenOptions& options = {});

}  // namespace bl_test
