// The adapter layer: two 640x350 pages of 4-bit pixels (drawing and visible),
// the palette, graphics/text mode, and the module's start and stop.
#pragma once

#include <cstdint>

#include "gfx/draw.h"

// Adapter codes DRL_IdentifyAdapter can return; this port always finds VGA.
enum {
  DR_ADAPTER_NONE = 0,
  DR_ADAPTER_MDA = 1,
  DR_ADAPTER_CGA = 2,
  DR_ADAPTER_EGA = 3,
  DR_ADAPTER_MCGA = 4,
  DR_ADAPTER_VGA = 5,
};

enum { DR_MODE_TEXT = 3, DR_MODE_GRAPHICS = 0x10 };

// Opens the platform (window or headless display), loads the font, sets the
// graphics mode with cleared pages and the default palette, and sets the
// mouse cursor's shape (hidden until the input layer finds a mouse).
// Idempotent.
void DR_Startup();
// Back to "text mode": closes the platform's display; the cursor is not
// drawn again until DR_Startup. Idempotent.
void DR_Shutdown();

// 16 EGA palette values for colour indices 0..15 and the border colour.
// Bits 0-2 are blue, green, red at 2/3, bits 3-5 the same at 1/3.
void DR_SetPalette(const std::uint8_t table[17]);
// The current palette as 17 EGA values (tests, screenshots).
const std::uint8_t* DR_Palette();
// The mode's default palette: 0 1 2 3 4 5 14h 7 38h..3Fh, border 0.
extern const std::uint8_t DR_DefaultPalette[17];
// EGA palette value -> 8-bit red, green, blue.
void DR_PaletteToRgb(std::uint8_t value, std::uint8_t rgb[3]);

void DRL_SetMode(int mode);
int DRL_IdentifyAdapter();

// Direct page access: 640 * 350 bytes, one pixel (0..15) per byte, row by
// row. The visible page is written only by the screen updates, the cursor
// and DR_PlotVisiblePixel.
std::uint8_t* DR_DrawingPage();
std::uint8_t* DR_VisiblePage();

// One pixel straight onto the visible page (the pause animation, with the
// cursor hidden). Off-screen positions are ignored.
void DR_PlotVisiblePixel(int x, int y, std::uint8_t colour);

// Hands the visible page to the platform if it changed since the last time.
// Screen updates and IN_GetEvent call it; long work that wants its progress
// seen may call it too.
void DR_PresentVisible();
// Marks the visible page changed (for code that writes it directly).
void DR_VisibleChanged();
