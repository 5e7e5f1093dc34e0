// The sample database's background: a dithered morning landscape in the 16
// colours of the default palette.
#pragma once

#include <cstdint>
#include <vector>

// PictureWidth * PictureHeight palette indices, row by row.
std::vector<std::uint8_t> PaintLandscape();
