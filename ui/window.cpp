// The window table: ten windows in stacking order, the current area, the
// background, and the full-screen recompose.
#include "ui/window.h"

#include <array>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "lib/narrow.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/status.h"

WN_AreaRecord WN_Area;

namespace {

// Open windows occupy slots 0 to Count - 1 in stacking order. Slots at and above Count hold zeroed
// records.
std::array<Window, WN_MaxWindows> Windows;
int Count = 0;
// The window in SLOT (0 at the bottom of the stack).
Window& Slot(int slot) { return Windows[LB_Index(slot)]; }
DR_Image* Background = nullptr;
WN_BackgroundRoutine BackgroundRoutine = WNL_DrawBackground;

void SetArea(const Window& window) {
  WN_Area.x1 = window.x1;
  WN_Area.y1 = window.y1;
  WN_Area.x2 = window.x2;
  WN_Area.y2 = window.y2;
  // The half-open bounds give the size directly: x1 100 and x2 300 give width 200.
  WN_Area.width = static_cast<short>(window.x2 - window.x1);
  WN_Area.height = static_cast<short>(window.y2 - window.y1);
}

bool Contains(const Window& window, short x, short y) {
  return window.x1 <= x && x < window.x2 && window.y1 <= y && y < window.y2;
}

}  // namespace

void WN_SetArea(const Window* window) { SetArea(*window); }

Window* WN_NewWindow(WN_ContentsRoutine contents, short x1, short y1, short x2, short y2,
                     unsigned char flags) {
  // Windows live in the fixed table, so the returned pointer addresses a slot. Opening an eleventh
  // window is fatal.
  if (Count >= WN_MaxWindows) LB_Exit("WN_NewWindow: Too many windows");
  Window& window = Slot(Count++);
  // Clearing the record leaves title, controls and contentsData zeroed before the fields below are
  // set.
  window = Window{};
  window.contents = contents;
  window.flags = flags;
  window.x1 = x1;
  window.y1 = y1;
  window.x2 = x2;
  window.y2 = y2;
  window.titleRoutine = WNL_DrawTitle;
  window.shown = 0;
  window.interiorColor = 7;
  window.bevelColor = 8;
  // Making the new window the current area lets controls built right after creation be placed
  // relative to its interior.
  SetArea(window);
  return &window;
}

int WNL_FindWindowIndex(const Window* window) {
  if (!window) LB_Exit("WNL_FindWindowIndex: nil window");
  for (int slot = 0; slot < Count; ++slot)
    if (&Slot(slot) == window) return slot;
  LB_Exit("WNL_FindWindowIndex: Nonexistent window");
}

void WN_ShowWindow(Window* window, unsigned char shown) {
  if (!window) LB_Exit("WN_ShowWindow: nil window");
  window->shown = shown ? 1 : 0;
  // Button rows are centred before the recompose, so the first drawing already shows them in
  // place. Hiding needs a full redraw too, since whatever lay beneath must reappear.
  if (shown) WNL_CenterButtonRows(window);
  WN_RedrawAll();
}

void WN_CloseWindow(Window* window) {
  int slot = WNL_FindWindowIndex(window);
  CT_FreeControls(&window->controls);
  // Windows above the closed one move down a slot and keep their stacking order; the vacated top
  // slot is then cleared.
  for (int i = slot; i + 1 < Count; ++i) Slot(i) = Slot(i + 1);
  --Count;
  Slot(Count) = Window{};
  // Called for its side effect: WN_Area becomes the new top window's interior.
  WN_TopWindow();
  WN_RedrawAll();
}

void WN_RedrawAll() {
  // Drawing bottom to top lets each window paint over those below it. Hidden windows are skipped
  // inside WNL_DrawWindow.
  if (BackgroundRoutine) BackgroundRoutine();
  MN_DrawMenuBar();
  MN_DrawStatus();
  for (int slot = 0; slot < Count; ++slot) WNL_DrawWindow(&Slot(slot));
  DR_UpdateWholeScreen();
}

void WN_RedrawWindow(Window* window) {
  WNL_CenterButtonRows(window);
  // Nothing covers the top window, so it can be redrawn alone. A lower window may be partly
  // covered and needs the full recompose.
  if (window == WN_TopWindow())
    WNL_DrawWindow(window);
  else
    WN_RedrawAll();
  DR_UpdateScreen();
}

Window* WN_TopWindow() {
  if (Count == 0) return nullptr;
  SetArea(Slot(Count - 1));
  return &Slot(Count - 1);
}

Window* WN_EventWindow(const IN_Event* event) {
  switch (event->type) {
    case EV_NONE:
    case EV_KEY:
      return WN_TopWindow();
    case EV_MOUSEDOWN:
    case EV_MOUSEUP:
      // Hidden windows are not skipped: a hidden window still holds its slot.
      for (int slot = Count - 1; slot >= 0; --slot)
        if (Contains(Slot(slot), event->x, event->y)) return &Slot(slot);
      return nullptr;
    default:
      return nullptr;
  }
}

void WN_SetTitleRoutine(Window* window, WN_TitleRoutine routine) { window->titleRoutine = routine; }

void WN_MoveWindow(Window* window, short x, short y) {
  WNL_FindWindowIndex(window);
  short width = static_cast<short>(window->x2 - window->x1);
  // The size is kept: a window at 100,50 to 300,150 moved to 20,30 ends at 220,130.
  short height = static_cast<short>(window->y2 - window->y1);
  window->x1 = x;
  window->y1 = y;
  window->x2 = static_cast<short>(x + width);
  window->y2 = static_cast<short>(y + height);
  WN_RedrawAll();
}

int WN_WindowCount() { return Count; }

Window* WN_WindowAt(int slot) {
  if (slot < 0 || slot >= Count) return nullptr;
  return &Slot(slot);
}

void WN_SetBackgroundPicture(DR_Image* image) {
  WN_FreeBackground();
  Background = image;
}

DR_Image* WN_BackgroundPicture() { return Background; }

void WN_FreeBackground() {
  if (!Background) return;
  // The planes are either part of the record's block or a block of their own.
  auto* planes = const_cast<std::uint8_t*>(Background->planes);
  // A plane block that starts right after the record is part of the record's own block and is
  // released with it.
  if (planes && planes != reinterpret_cast<std::uint8_t*>(Background + 1)) LB_Free(planes);
  LB_Free(Background);
  Background = nullptr;
}

void WN_SetBackgroundRoutine(WN_BackgroundRoutine routine) {
  BackgroundRoutine = routine ? routine : WNL_DrawBackground;
}

void WNL_DrawBackground() {
  if (Background)
    DR_DrawImage(Background, 0, 0);
  else
    DR_Rect(1, 0, 0, DR_ScreenWidth, DR_ScreenHeight);
}

void WN_Init() { BackgroundRoutine = WNL_DrawBackground; }

void WN_Shutdown() { WN_FreeBackground(); }

namespace {

bool IsButton(const Control* control) {
  return control->type == CT_BUTTON || control->type == CT_DEFAULT;
}

// Whether two controls share rows of the interior.
bool SideBySide(const Control* a, const Control* b) { return a->y1 < b->y2 && b->y1 < a->y2; }

}  // namespace

void WNL_CenterButtonRows(Window* window) {
  if (!window || !(window->flags & WF_DIALOG)) return;
  const int width = window->x2 - window->x1;
  for (Control* first = window->controls; first; first = first->next) {
    if (!IsButton(first)) continue;
    // Each row once, from its first button in the chain.
    bool seen = false;
    // A row is the set of buttons sharing y1. This scan skips first when an earlier button in the
    // chain already stands for its row.
    for (const Control* c = window->controls; c != first; c = c->next)
      if (IsButton(c) && c->y1 == first->y1) seen = true;
    if (seen) continue;
    int left = first->x1, right = first->x2;
    bool alone = true;
    for (const Control* c = window->controls; c; c = c->next) {
      if (c == first) continue;
      if (IsButton(c) && c->y1 == first->y1) {
        left = c->x1 < left ? c->x1 : left;
        right = c->x2 > right ? c->x2 : right;
      } else if (SideBySide(c, first)) {
        alone = false;  // a row of buttons and something else: left as placed
      }
    }
    // Example: an interior 300 wide with buttons spanning 20 to 180 gives shift (300 - 160) / 2 -
    // 20 = 50, leaving 70 pixels on either side.
    const int shift = (width - (right - left)) / 2 - left;
    if (!alone || shift == 0) continue;
    for (Control* c = window->controls; c; c = c->next)
      if (IsButton(c) && c->y1 == first->y1)
        CT_MoveControl(c, static_cast<short>(c->x1 + shift), c->y1);
  }
}
