// The ready-made windows: dialogs sized in character cells, one-line
// message windows, and the show-wait-close acknowledgement.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/exit.h"
#include "lib/font_file.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

namespace {

// What a message window keeps in its contents data.
struct MessageData {
  short font;
  short colour;
  const char* text;
};
static_assert(sizeof(MessageData) <= sizeof(Window::contentsData));

// Messages cut to fit the screen; a window keeps a pointer to its text, so
// each stays for the run (they are few: one per long file name).
std::set<std::string> ElidedTexts;

MessageData ReadMessage(const Window* window) {
  MessageData data;
  std::memcpy(&data, window->contentsData, sizeof data);
  return data;
}

void DrawMessage(Window* window) {
  MessageData data = ReadMessage(window);
  DR_SetFont(data.font);
  DR_SetTextColor(static_cast<std::uint8_t>(data.colour));
  const int h = CT_FontHeight();
  unsigned width = DR_MeasureString(data.text);
  DR_PenX = static_cast<std::uint16_t>(static_cast<unsigned>(WN_Area.x1) +
                                       (static_cast<unsigned>(WN_Area.width) - width) / 2u);
  DR_PenY = static_cast<std::int16_t>(WN_Area.y1 + h / 2 + h);
  DR_DrawString(data.text);
  DR_MarkStringDirty();
}

}  // namespace

void WNL_DrawMessage(Window* window) { DrawMessage(window); }

Window* WN_NewDialog(unsigned char flags, short columns, short rows, unsigned char upper) {
  // The font check keeps dialogs up to these sizes on the screen.
  if (columns > LB_DialogMaxColumns || rows > (upper ? LB_DialogMaxUpperRows : LB_DialogMaxRows))
    LB_Exit("WN_NewDialog: %d by %d cells is beyond the dialogs the font is checked for", columns,
            rows);
  DR_SetFont(0);
  const int w = columns * CT_TextWidth("X");
  const int h = rows * CT_FontHeight();
  const int x1 = (DR_ScreenWidth - w) / 2;
  int y1 = upper ? (DR_ScreenHeight - h) / 3 : (DR_ScreenHeight - h) / 2;
  // The frame's rows above and below the interior, outline included, and
  // the free rows between the menu bar and the status line.
  const int line = CT_FontHeight();
  const int above = 11 + ((flags & WF_TITLE) ? line : 0), below = 11;
  const int freeTop = line, freeBottom = DR_ScreenHeight - 2 - line;
  if (y1 - above < freeTop || y1 + h + below > freeBottom)
    y1 = freeTop + (freeBottom - freeTop - (above + h + below)) / 2 + above;
  return WN_NewWindow(nullptr, static_cast<short>(x1), static_cast<short>(y1),
                      static_cast<short>(x1 + w), static_cast<short>(y1 + h),
                      static_cast<unsigned char>(flags | WF_DIALOG));
}

Window* WN_NewMessage(const char* text, short font, short colour) {
  if (!text) text = "";
  DR_SetFont(font);
  const int h = CT_FontHeight();
  // A message wider than the screen (a long path in it, say) is cut in its
  // middle, so that its window keeps its frame on the screen.
  const int room = DR_ScreenWidth - 2 * 11 - CT_TextWidth("  ");
  if (CT_TextWidth(text) > room) {
    text = ElidedTexts.insert(LB_ElideToWidth(CT_FontMetrics(), text, room, true)).first->c_str();
  }
  const int w = CT_TextWidth(text) + CT_TextWidth("  ");
  const int x1 = (DR_ScreenWidth - w) / 2;
  const int y1 = (DR_ScreenHeight - 2 * h) / 3;
  Window* window = WN_NewWindow(WNL_DrawMessage, static_cast<short>(x1), static_cast<short>(y1),
                                static_cast<short>(x1 + w), static_cast<short>(y1 + 2 * h), 0);
  MessageData data{font, colour, text};
  std::memcpy(window->contentsData, &data, sizeof data);
  return window;
}

void WN_Acknowledge(Window* window, WN_IdleRoutine idle) {
  MN_DisableMenus(1);
  MN_PushStatusText("Click anywhere or press a key to acknowledge this dialog");
  WN_ShowWindow(window, 1);
  IN_WaitKeyOrClick(idle);
  MN_DisableMenus(0);
  MN_PopStatus();
  WN_CloseWindow(window);
}

void WN_Message(const char* text, short font, short colour) {
  WN_Acknowledge(WN_NewMessage(text, font, colour), nullptr);
}

void WN_Printf(const char* format, ...) {
  char buffer[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  WN_Message(buffer, 0, 0);
}
