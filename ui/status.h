// The status line along the bottom of the screen: the top text of a small
// stack on the left, free memory and the time of day on the right.
#pragma once

inline constexpr int MN_StatusDepth = 8;  // the base entry and seven more

// Pushes an empty entry (no redraw). An eighth push is fatal.
void MN_PushStatus();
// Pops the top entry and redraws. Popping the base entry is fatal.
void MN_PopStatus();
// Replaces the top entry's text (not copied; it must stay valid) and redraws.
void MN_SetStatus(const char* text);
void MN_PushStatusText(const char* text);
// The top entry's text (null or empty shows nothing), and the stack index.
const char* MN_StatusText();
int MN_StatusIndex();
void MN_HideStatus(unsigned char on);
unsigned char MN_StatusHidden();
void MN_SetStatusFont(short font);
void MN_DrawStatus();
// Refreshes the clock text; when it changed, redraws the status line and
// updates the screen. Called whenever the input queue is empty.
void MN_IdleClock();

// "%dK Free. " + "%2d:%02d %s"
inline constexpr int MN_ClockTextSize = 40;
extern char MN_ClockText[MN_ClockTextSize];
// Formats the clock text for a free-memory figure and a time of day into out.
void MNL_FormatClockText(char* out, long freeBytes, int hour, int minute);
// Refreshes MN_ClockText from the calendar and the heap; nonzero when changed.
unsigned char MNL_FormatClock();
// Resets the stack to the base entry (module start-up).
void MNL_ResetStatus();
