// The status line: a small stack of texts on the left, free memory and the
// time of day on the right.
#include "ui/status.h"

#include <string>

#include <array>
#include <cstdio>
#include <cstring>

#include "gfx/clock.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/critical.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "ui/draw_rect.h"
#include "ui/font.h"

char MN_ClockText[MN_ClockTextSize] = "";

namespace {

std::array<const char*, MN_StatusDepth> Stack{};
std::size_t Top = 0;  // the stack's top entry
short StatusFont = 0;
unsigned char HideCount = 0;
bool Ready = false;

void DrawText(const char* text, int x) {
  DR_PenX = static_cast<std::uint16_t>(x);
  DR_PenY = 349;
  DR_DrawString(text);
}

}  // namespace

void MNL_ResetStatus() {
  Stack.fill(nullptr);
  Stack[0] = "";
  Top = 0;
  HideCount = 0;
  Ready = true;
}

void MN_PushStatus() {
  if (Top + 1 >= MN_StatusDepth) LB_Exit("MN_PushStatus: Stack full");
  Stack[++Top] = "";
}

void MN_PopStatus() {
  if (Top == 0) LB_Exit("MN_PopStatus: Empty stack");
  Stack[Top--] = nullptr;
  MN_DrawStatus();
}

void MN_SetStatus(const char* text) {
  Stack[Top] = text;
  MN_DrawStatus();
}

void MN_PushStatusText(const char* text) {
  MN_PushStatus();
  MN_SetStatus(text);
}

const char* MN_StatusText() { return Stack[Top]; }
int MN_StatusIndex() { return static_cast<int>(Top); }

void MN_HideStatus(unsigned char on) {
  if (on) {
    if (HideCount < 255) ++HideCount;
  } else if (HideCount > 0) {
    --HideCount;
  }
}

unsigned char MN_StatusHidden() { return HideCount > 0 ? 1 : 0; }

void MN_SetStatusFont(short font) { StatusFont = font; }

void MN_DrawStatus() {
  if (!Ready || HideCount > 0) return;
  DR_SetFont(StatusFont);
  DR_SetTextColor(0);
  const int h = CT_FontHeight();
  CTL_Rect(0, 0, 348 - h, DR_ScreenWidth, DR_ScreenHeight);
  CTL_Rect(15, 1, 349 - h, DR_ScreenWidth - 1, 349);
  // The clock's left edge is fixed, so the line does not shift as digits
  // change; a text too long for the room before it is cut short.
  const int clockLeft = DR_ScreenWidth - CT_TextWidth("000K Free. WW:WW WW");
  if (Stack[Top]) {
    const int left = CT_TextWidth("  ");
    const std::string text =
        LB_ElideToWidth(CT_FontMetrics(), Stack[Top], clockLeft - left - CT_TextWidth(" "));
    DrawText(text.c_str(), left);
  }
  MNL_FormatClock();
  DrawText(MN_ClockText, clockLeft);
}

void MNL_FormatClockText(char* out, long freeBytes, int hour, int minute) {
  int h = hour % 12;
  if (h == 0) h = 12;
  const char* suffix = hour >= 12 ? "PM" : "AM";
  std::snprintf(out, MN_ClockTextSize, "%ldK Free. %2d:%02d %s", freeBytes >> 10, h, minute,
                suffix);
}

unsigned char MNL_FormatClock() {
  // The critical-error dialog must not have the system asked anything.
  if (CriticalErrorActive) return 0;
  SD_DateTime now = SD_CalendarTime();
  char text[MN_ClockTextSize];
  MNL_FormatClockText(text, LB_FreeMemory(), now.hour, now.minute);
  if (std::strcmp(text, MN_ClockText) == 0) return 0;
  std::memcpy(MN_ClockText, text, sizeof text);
  return 1;
}

void MN_IdleClock() {
  if (MNL_FormatClock()) {
    MN_DrawStatus();
    DR_UpdateScreen();
  }
  // The clock shows minutes: an idle wait may last until the next one.
  if (CriticalErrorActive) return;
  const std::int64_t now = SD_CalendarSeconds();
  IN_WakeBy(SD_TickAtCalendarSecond(now - now % 60 + 60));
}
