/*
 * Paints the sample landscape as palette indices, one byte per pixel, row by row. PaintLandscape
 * fills the sky over every pixel, blends the sun and clouds into it, lets the hills overwrite the
 * lower rows, and then draws the tree and larks on top. Later painters cover earlier ones, so
 * their call order sets the layering. Every soft edge or gradient comes from Mix, an ordered
 * dither with the 4x4 Bayer matrix, so the result uses only the 16 palette indices.
 */
#include "tools/mkpicture/landscape.h"

#include <algorithm>
#include <cmath>

#include "lib/narrow.h"
#include "tools/mkpicture/pcx_writer.h"

namespace {

// The picture's pixel at (X, Y).
std::uint8_t& At(std::vector<std::uint8_t>& px, int x, int y) {
  // No clipping happens here, so callers keep x in 0..PictureWidth-1 and y in 0..PictureHeight-1.
  return px[LB_Index(y * PictureWidth + x)];
}

enum Colour : std::uint8_t {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGrey = 7,
  DarkGrey = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15
};

// Holds each value 0..15 once, so the 16 thresholds built from it in Mix are spread evenly over
// 0..1.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Ordered dither between two colours: t = 0 gives a, t = 1 gives b.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t, int x, int y) {
  // The threshold lies strictly between 0 and 1. At t = 0.5, only cells holding 0..7 have
  // thresholds below 0.5, so 8 of every 16 pixels take b.
  const double threshold = (Bayer[y & 3][x & 3] + 0.5) / 16.0;
  return t > threshold ? b : a;
}

// A gradient through a list of colours; t runs from 0 to 1 over the list.
std::uint8_t Ramp(const std::uint8_t* stops, int count, double t, int x, int y) {
  // count must be at least 2. With 4 stops and t = 0.5, t becomes 1.5, i is 1, and stops[1] and
  // stops[2] are dithered half and half.
  t = std::clamp(t, 0.0, 1.0) * (count - 1);
  // The clamp to count - 2 handles t = 1. With 4 stops, i is 2 and the fraction is 1, which gives
  // stops[3] and keeps stops[i + 1] in range.
  const int i = std::min(static_cast<int>(t), count - 2);
  return Mix(stops[i], stops[i + 1], t - i, x, y);
}

// Ridge heights of the three hill bands, as rows of the screen.
double FarRidge(int x) {
  // Larger values are lower on screen, so subtracting the sines raises the ridge. This band spans
  // about rows 143 to 249 and overlaps the mid band, which PaintHills resolves by testing nearer
  // bands first.
  return 196 - 34 * std::sin(x * 0.011 + 0.7) - 14 * std::sin(x * 0.031 + 2.0) -
         5 * std::sin(x * 0.09);
}
double MidRidge(int x) {
  return 238 - 22 * std::sin(x * 0.0075 + 3.1) - 9 * std::sin(x * 0.027 + 0.4);
}
double NearRidge(int x) { return 282 - 16 * std::sin(x * 0.0052 + 5.0) - 6 * std::sin(x * 0.021); }

// Cheap deterministic noise for flowers and texture.
unsigned Hash(int x, int y) {
  // The arithmetic is unsigned, so overflow wraps, and the same (x, y) always yields the same
  // value.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

void PaintSky(std::vector<std::uint8_t>& px) {
  static const std::uint8_t stops[] = {Blue, LightBlue, LightCyan, White};
  // The exponent keeps more rows near the dark top. At y = 107, t is about 0.41, giving mostly
  // LightBlue with some LightCyan. Rows from 215 down clamp to White.
  for (int y = 0; y < PictureHeight; ++y)
    for (int x = 0; x < PictureWidth; ++x)
      At(px, x, y) = Ramp(stops, 4, std::pow(y / 215.0, 1.3), x, y);
}

void PaintSun(std::vector<std::uint8_t>& px) {
  const double cx = 500, cy = 112, r = 26;
  for (int y = 40; y < 190; ++y)
    for (int x = 380; x < 620; ++x) {
      const double d = std::hypot(x - cx, (y - cy) * 1.35);  // pixels are taller than wide
      std::uint8_t& p = At(px, x, y);
      // Inside radius 18 the sun is solid white. From 18 to 26 it dithers from white to yellow.
      // Out to 44 a halo dithers up to 55% yellow over the sky already there.
      if (d < r - 8)
        p = White;
      else if (d < r)
        p = Mix(Yellow, White, (r - d) / 8.0, x, y);
      else if (d < r + 18)
        p = Mix(p, Yellow, 0.55 * (1 - (d - r) / 18.0), x, y);
    }
}

void PaintCloud(std::vector<std::uint8_t>& px, double cx, double cy, double w) {
  // Only the part above y = 0 and the left and right edges are skipped. The shown calls keep the
  // lower rows inside the picture.
  for (int y = static_cast<int>(cy - w / 3); y < cy + w / 6; ++y)
    for (int x = static_cast<int>(cx - w); x < cx + w; ++x) {
      if (x < 0 || x >= PictureWidth || y < 0) continue;
      const double dx = (x - cx) / w, dy = (y - cy) / (w / 4);
      const double bump = 0.25 * std::sin(x * 0.15) + 0.2 * std::sin(x * 0.07 + 1);
      // Builds an ellipse w wide and w/4 tall. Above the centre, dividing by 1.4 plus the lumpy
      // bump makes the top taller and uneven. Below it, the factor of 3 flattens the base. At the
      // centre v is 1.
      const double v = 1 - dx * dx - (dy < 0 ? dy * dy / (1.4 + bump) : dy * dy * 3);
      // Where v is over 0.25 the cloud is solid. Between 0 and 0.25 it thins out by dithering into
      // the pixel beneath.
      if (v > 0.25)
        At(px, x, y) = White;
      else if (v > 0)
        At(px, x, y) = Mix(At(px, x, y), White, v * 4, x, y);
    }
}

void PaintHills(std::vector<std::uint8_t>& px) {
  for (int x = 0; x < PictureWidth; ++x) {
    const double far = FarRidge(x), mid = MidRidge(x), near = NearRidge(x);
    for (int y = 0; y < PictureHeight; ++y) {
      std::uint8_t& p = At(px, x, y);
      // The near band is tested first so it wins where ridges overlap. Rows above the far ridge
      // keep the sky.
      if (y >= near) {
        // Foreground meadow: dark at the bottom, with scattered flowers.
        static const std::uint8_t stops[] = {LightGreen, Green, Green, Black};
        // The extra 10 keeps the bottom row short of full Black. With the ridge at row 282, row
        // 349 gets t = 67/77, about 0.87.
        p = Ramp(stops, 4, (y - near) / (PictureHeight - near + 10.0), x, y);
        // Halving the coordinates makes each flower a 2x2 block. About 1 block in 97 gets one, and
        // its colour comes from the quotient mod 3.
        const unsigned h = Hash(x / 2, y / 2);
        if (h % 97 == 0) p = (h / 97) % 3 == 0 ? Yellow : ((h / 97) % 3 == 1 ? LightRed : White);
      } else if (y >= mid) {
        static const std::uint8_t stops[] = {LightGreen, Green, Cyan};
        p = Ramp(stops, 3, (y - mid) / 60.0, x, y);
      } else if (y >= far) {
        // Distant hills fade into the haze.
        static const std::uint8_t stops[] = {LightBlue, Cyan, Green};
        p = Ramp(stops, 3, (y - far) / 70.0, x, y);
      }
    }
  }
}

// A tree with a brown trunk and a round crown, standing on the near ridge.
void PaintTree(std::vector<std::uint8_t>& px, int cx) {
  const int ground = static_cast<int>(NearRidge(cx));
  for (int y = ground - 34; y < ground + 4; ++y)
    for (int x = cx - 4; x < cx + 4; ++x) At(px, x, y) = x < cx ? Brown : Black;
  const double ccx = cx, ccy = ground - 46, r = 26;
  for (int y = static_cast<int>(ccy - r); y < ccy + r; ++y)
    for (int x = static_cast<int>(ccx - r * 1.3); x < ccx + r * 1.3; ++x) {
      // The crown is 1.3 times wider than tall, and the sine term roughens its edge by up to 2
      // pixels.
      const double d = std::hypot((x - ccx) / 1.3, y - ccy) + 2 * std::sin(x * 0.8 + y * 0.5);
      if (d < r) {
        const double light = ((x - ccx) + (y - ccy)) / (2 * r) + 0.5;  // lit from the upper left
        // light runs from about -0.65 at the upper left to about 1.65 at the lower right. Values
        // under 0.8 dither LightGreen toward Green, and higher ones shade Green toward Black.
        At(px, x, y) = light < 0.8 ? Mix(LightGreen, Green, light / 0.8, x, y)
                                   : Mix(Green, Black, (light - 0.8) * 1.5, x, y);
      }
    }
}

// A lark in flight: a dark "M" of two curved wings.
void PaintLark(std::vector<std::uint8_t>& px, int cx, int cy, int span) {
  for (int dx = -span; dx <= span; ++dx) {
    const double t = std::abs(dx) / static_cast<double>(span);
    // Negative dy is up. For span 14, dy is 0 at the body, -5 halfway out at t = 0.5, and +3 at
    // the drooping tips (t = 1).
    const int dy =
        static_cast<int>(std::round(-span * 0.45 * std::sin(t * 3.14159) + span * 0.2 * t));
    for (int thick = 0; thick < (span > 8 ? 2 : 1); ++thick) {
      const int x = cx + dx, y = cy + dy + thick;
      if (x >= 0 && x < PictureWidth && y >= 0 && y < PictureHeight) At(px, x, y) = DarkGrey;
    }
  }
  // These two body pixels are written without a bounds check, so cx and cy must lie inside the
  // picture.
  At(px, cx, cy) = Black;
  At(px, cx, cy + 1) = Black;
}

}  // namespace

std::vector<std::uint8_t> PaintLandscape() {
  // The initial Blue is covered entirely by PaintSky.
  std::vector<std::uint8_t> px(PictureWidth * PictureHeight, Blue);
  PaintSky(px);
  PaintSun(px);
  PaintCloud(px, 120, 70, 70);
  PaintCloud(px, 300, 110, 48);
  PaintCloud(px, 590, 180, 40);
  PaintHills(px);
  PaintTree(px, 90);
  PaintLark(px, 250, 60, 14);
  PaintLark(px, 290, 44, 9);
  PaintLark(px, 380, 80, 7);
  return px;
}
