// What the window is sent after a page changes: every changed pixel, in
// small pieces when the changes lie scattered (the pause screen's grains),
// in one piece when they fill most of the area anyway.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/page_diff.h"
#include "platform/sdl/sdl_presenter.h"

namespace {

const std::uint8_t Palette[17] = {0,    1,    2,    3,    4,    5,    0x14, 7, 0x38,
                                  0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0};

struct Sent {
  std::vector<SDL_Rect> pieces;
  long area = 0;
  bool Covers(int x, int y) const {
    for (const SDL_Rect& r : pieces)
      if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
  }
};

// Shows `before`, then `after`, and returns the pieces the change is sent in.
Sent Change(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
  PL_PageDiff diff;
  diff.Take(before.data(), Palette, [](int, int, int) {});
  PLL_ChangedArea changed;
  diff.Take(after.data(), Palette, [&](int y, int x0, int x1) { changed.Add(x0, y, x1, y + 1); });
  Sent sent{changed.Pieces()};
  for (const SDL_Rect& r : sent.pieces) sent.area += static_cast<long>(r.w) * r.h;
  return sent;
}

TEST(ChangedArea, ScatteredDotsGoAsSmallPiecesAndABlockAsOne) {
  const std::vector<std::uint8_t> black(PL_Width * PL_Height, 0);

  // 300 white dots over the question window's area.
  std::mt19937 random(5);
  std::vector<std::uint8_t> dots = black;
  std::vector<std::pair<int, int>> where;
  for (int i = 0; i < 300; ++i) {
    const int x = 20 + static_cast<int>(random() % 600), y = 40 + static_cast<int>(random() % 170);
    dots[y * PL_Width + x] = 15;
    where.emplace_back(x, y);
  }
  const Sent scattered = Change(black, dots);
  for (const auto& [x, y] : where) EXPECT_TRUE(scattered.Covers(x, y)) << x << "," << y;
  EXPECT_GT(scattered.pieces.size(), 100u);
  EXPECT_LT(scattered.area, 300 * 4) << "not the whole area between the dots";

  // A window drawn over most of the screen: one piece, exactly its box.
  std::vector<std::uint8_t> block = black;
  for (int y = 30; y < 300; ++y)
    for (int x = 10; x < 600; ++x) block[y * PL_Width + x] = 9;
  const Sent drawn = Change(black, block);
  ASSERT_EQ(drawn.pieces.size(), 1u);
  EXPECT_EQ(drawn.pieces[0].x, 10);
  EXPECT_EQ(drawn.pieces[0].y, 30);
  EXPECT_EQ(drawn.pieces[0].w, 590);
  EXPECT_EQ(drawn.pieces[0].h, 270);

  EXPECT_TRUE(Change(block, block).pieces.empty());
}

}  // namespace
