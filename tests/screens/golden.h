// Golden screen images: the visible page compared with a PNG kept in
// tests/screens/golden/. With BL_UPDATE_GOLDEN=1 set, the page is written
// there instead (look at it before keeping it).
#pragma once

#include <string>

// Compares (or records) the visible page as golden/<name>.png. Returns an
// empty string when it matches, otherwise what differs; the page as it was
// is kept next to the test binary as <name>.actual.png.
std::string CompareWithGolden(const std::string& name);
// The same for a snapshot FILE (a PNG the headless backend wrote).
std::string CompareFileWithGolden(const std::string& file, const std::string& name);
