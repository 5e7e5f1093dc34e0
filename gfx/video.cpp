// The two pages, the palette and the graphics mode. Pages are plain arrays of
// one byte per pixel; the platform shows the visible one.
#include "gfx/video.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "gfx/cursor.h"
#include "gfx/input.h"
#include "gfx/page_ops.h"
#include "lib/exit.h"
#include "lib/library.h"
#include "lib/narrow.h"
#include "platform/platform.h"

const std::uint8_t DR_DefaultPalette[17] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                            0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

namespace {

std::array<std::uint8_t, DR_ScreenWidth * DR_ScreenHeight> DrawingPage{};
std::array<std::uint8_t, DR_ScreenWidth * DR_ScreenHeight> VisiblePage{};
std::uint8_t Palette[17];
bool Started = false;
bool VisibleChanged = true;

}  // namespace

std::uint8_t* DR_DrawingPage() { return DrawingPage.data(); }
std::uint8_t* DR_VisiblePage() { return VisiblePage.data(); }
const std::uint8_t* DR_Palette() { return Palette; }

void DR_VisibleChanged() { VisibleChanged = true; }

void DR_PresentVisible() {
  if (!VisibleChanged || !PL_IsOpen()) return;
  VisibleChanged = false;
  PL_Present(VisiblePage.data(), Palette);
}

void DR_SetPalette(const std::uint8_t table[17]) {
  for (int i = 0; i < 17; ++i) Palette[i] = table[i] & 0x3F;
  VisibleChanged = true;
}

void DR_PaletteToRgb(std::uint8_t value, std::uint8_t rgb[3]) { PL_EgaToRgb(value, rgb); }

void DR_PlotVisiblePixel(int x, int y, std::uint8_t colour) {
  if (x < 0 || x >= DR_ScreenWidth || y < 0 || y >= DR_ScreenHeight) return;
  ++DR_ScreenLock;
  VisiblePage[LB_Index(y * DR_ScreenWidth + x)] = colour & 15;
  VisibleChanged = true;
  --DR_ScreenLock;
}

int DRL_IdentifyAdapter() { return DR_ADAPTER_VGA; }

void DRL_SetMode(int mode) {
  if (mode == DR_MODE_TEXT) {
    // Left raised on purpose: the cursor never touches the text screen.
    ++DR_ScreenLock;
    DRL_ForgetCursor();
    PL_Close();
    return;
  }
  PL_Open();
  DrawingPage.fill(0);
  VisiblePage.fill(0);
  DRL_ForgetCursor();
  DR_SetPalette(DR_DefaultPalette);
  DRL_BuildPixelMasks();
  DR_DirtyList.count = 0;
  --DR_ScreenLock;
  DR_PresentVisible();
}

void DR_Startup() {
  if (Started) return;
  DR_ScreenLock = 1;
  if (!SwitchFlags[SW_GRAPHICS]) {
    const int adapter = DRL_IdentifyAdapter();
    if (adapter != DR_ADAPTER_VGA && adapter != DR_ADAPTER_EGA) {
      LB_Exit("Sorry, this program requires an EGA or VGA card.");
    }
  }
  DRL_LoadFonts();
  DRL_SetMode(DR_MODE_GRAPHICS);
  DR_SetCursorShape(0);
  if (!IN_MousePresent) {
    // Hidden until the input layer finds a mouse; a fresh start after a
    // shutdown begins from the same state as the first.
    DR_CursorHide = 1;
    DRL_EraseCursor();
  }
  Started = true;
  DR_ScreenLock = 0;
}

void DR_Shutdown() {
  if (!Started) return;
  DRL_SetMode(DR_MODE_TEXT);
  Started = false;
}
