#include "platform/letterbox.h"

#include "platform/platform.h"

PL_Rect PL_FitPage(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0};
  // 4:3 as wide as fits.
  int w = windowWidth;
  int h = w * 3 / 4;
  if (h > windowHeight) {
    h = windowHeight;
    w = h * 4 / 3;
  }
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

void PL_WindowToPage(const PL_Rect& page, int wx, int wy, int* px, int* py) {
  if (page.w <= 0 || page.h <= 0) {
    *px = *py = 0;
    return;
  }
  // Floor division so positions left of or above the image stay negative.
  auto floorDiv = [](long a, long b) {
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
  };
  *px = floorDiv(static_cast<long>(wx - page.x) * PL_Width, page.w);
  *py = floorDiv(static_cast<long>(wy - page.y) * PL_Height, page.h);
}
