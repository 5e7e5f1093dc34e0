/*
 * Precomputes, for each output column and row, which page pixel it samples and how much of the
 * next page pixel it blends in, then uses those tables to fill any rectangle of the output.
 * Configure must run before Affected or Scale, and again whenever the size or mode changes.
 * Affected maps a changed page rectangle to the output rectangle that Scale should recompute.
 */
#include "platform/page_scaler.h"

#include <algorithm>
#include <cmath>
#include "lib/narrow.h"

#include "platform/platform.h"

namespace {

// a + (b - a) * w / 256 on all three channels at once.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, unsigned w) {
  // Red and blue sit 16 bits apart and share one multiply, while green is weighted alone; the top
  // byte comes out as zero. For example, w 128 of 0x000000 and 0xFF00FF gives 0x7F007F.
  if (w == 0 || a == b) return a;
  const unsigned keep = 256 - w;
  const std::uint32_t rb = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * w) >> 8 & 0xFF00FFu;
  const std::uint32_t g = ((a & 0x00FF00u) * keep + (b & 0x00FF00u) * w) >> 8 & 0x00FF00u;
  return rb | g;
}

}  // namespace

std::vector<PL_PageScaler::Step> PL_PageScaler::Axis(int out, int page, bool sharp) {
  std::vector<Step> axis(static_cast<std::size_t>(std::max(out, 0)));
  if (out <= 0) return axis;
  // For example, out 1000 and page 640 give whole 2 and big 1280.
  const int whole = (out + page - 1) / page;  // the whole-pixel enlargement
  const int big = page * whole;
  for (int i = 0; i < out; ++i) {
    if (sharp) {
      // Picks the page pixel under the output pixel's centre, with no blending.
      axis[LB_Index(i)] = {static_cast<std::uint16_t>((2L * i + 1) * page / (2L * out)), 0};
      continue;
    }
    // Linear sampling of the enlarged image at this pixel's centre, as a
    // graphics card filters a texture.
    const double u = std::clamp((i + 0.5) * big / out - 0.5, 0.0, big - 1.0);
    const int a = static_cast<int>(u);
    const int b = std::min(a + 1, big - 1);
    const int share = static_cast<int>(std::lround((u - a) * 256));
    const int pa = a / whole, pb = b / whole;
    // Blending happens only where the sample falls between two enlarged pixels from different page
    // pixels.
    if (pa == pb || share == 0)
      axis[LB_Index(i)] = {static_cast<std::uint16_t>(pa), 0};
    else if (share >= 256)
      axis[LB_Index(i)] = {static_cast<std::uint16_t>(pb), 0};
    else
      axis[LB_Index(i)] = {static_cast<std::uint16_t>(pa), static_cast<std::uint8_t>(share)};
  }
  return axis;
}

void PL_PageScaler::Configure(int width, int height, bool sharp) {
  xs_ = Axis(width, PL_Width, sharp);
  ys_ = Axis(height, PL_Height, sharp);
}

void PL_PageScaler::AxisRange(const std::vector<Step>& axis, int p0, int p1, int* first,
                              int* last) {
  // Both ends rise along the axis: found by halving, not by walking.
  const auto reaches = std::partition_point(
      axis.begin(), axis.end(), [&](const Step& s) { return s.from + (s.next ? 1 : 0) < p0; });
  const auto beyond =
      std::partition_point(reaches, axis.end(), [&](const Step& s) { return s.from < p1; });
  *first = static_cast<int>(reaches - axis.begin());
  *last = static_cast<int>(beyond - axis.begin());
}

PL_Rect PL_PageScaler::Affected(int x0, int y0, int x1, int y1) const {
  int ax = 0, bx = 0, ay = 0, by = 0;
  AxisRange(xs_, x0, x1, &ax, &bx);
  AxisRange(ys_, y0, y1, &ay, &by);
  // An empty rectangle means no output pixel shows the changed area.
  if (bx <= ax || by <= ay) return {0, 0, 0, 0};
  return {ax, ay, bx - ax, by - ay};
}

void PL_PageScaler::Scale(const std::uint32_t* page, const PL_Rect& area, std::uint32_t* out,
                          int pitch) const {
  for (int y = area.y; y < area.y + area.h; ++y) {
    const Step sy = ys_[LB_Index(y)];
    const std::uint32_t* top = page + sy.from * PL_Width;
    // For an unblended row, bottom is the same row, so the vertical blend uses only the top row.
    const std::uint32_t* bottom = sy.next ? top + PL_Width : top;
    std::uint32_t* row = out + static_cast<long>(y) * pitch;
    if (sy.next == 0) {  // a row of the page as it is, only widened
      for (int x = area.x; x < area.x + area.w; ++x) {
        const Step sx = xs_[LB_Index(x)];
        row[x] = sx.next ? Blend(top[sx.from], top[sx.from + 1], sx.next) : top[sx.from];
      }
      continue;
    }
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Step sx = xs_[LB_Index(x)];
      const std::uint32_t* t = top + sx.from;
      if (sx.next == 0 && sy.next == 0) {
        row[x] = *t;
        continue;
      }
      const std::uint32_t* b = bottom + sx.from;
      const std::uint32_t upper = sx.next ? Blend(t[0], t[1], sx.next) : t[0];
      const std::uint32_t lower = sx.next ? Blend(b[0], b[1], sx.next) : b[0];
      row[x] = Blend(upper, lower, sy.next);
    }
  }
}
