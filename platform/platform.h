// The little the program needs from the machine: show a 640x350 page of
// palette indices, deliver key and mouse reports, tell the time, sound the
// speaker, and sleep until something is due. On the desktop two backends
// implement it, chosen by BL_PLATFORM when the platform opens: "sdl"
// (default, a window) and "headless" (virtual clock, scripted input; see
// headless/headless.h). The browser build has the web backend alone
// (web/web_backend.cpp). Only platform/ includes SDL.
#pragma once

#include <cstdint>

inline constexpr int PL_Width = 640;
inline constexpr int PL_Height = 350;
// The PC's timer: 1,193,182 Hz divided by 65,536.
inline constexpr double PL_TicksPerSecond = 1193182.0 / 65536.0;
inline constexpr double PL_SpeakerClock = 1193182.0;

// Opens the backend named by BL_PLATFORM (window, audio, tick source).
// Idempotent; a backend that cannot start ends the program via LB_Exit.
void PL_Open();
void PL_Close();
bool PL_IsOpen();

// Shows the page: 640 * 350 bytes of colour indices 0..15, row by row, and
// 17 EGA palette values (16 colours and the border).
void PL_Present(const std::uint8_t* pixels, const std::uint8_t palette[17]);

// EGA palette value -> 8-bit red, green, blue: each channel is
// 55h x (2 x its 2/3 bit + its 1/3 bit).
void PL_EgaToRgb(std::uint8_t value, std::uint8_t rgb[3]);

// One report from the keyboard or the mouse, in BIOS terms.
struct PL_Input {
  enum Kind : std::uint8_t { KEY, MOUSE } kind;
  std::uint8_t scan;     // KEY: BIOS scan code
  std::uint8_t ascii;    // KEY: character code
  std::uint8_t shift;    // KEY: BIOS shift-state byte
  std::uint8_t buttons;  // MOUSE: bit 0 left, bit 1 right
  std::int16_t x, y;     // MOUSE: screen pixels (may lie outside 0..639/349)
  bool touch;            // MOUSE: a finger on a touch screen, not a mouse
};
// Takes the next report; false when none is waiting. Never blocks.
bool PL_PollInput(PL_Input& input);
bool PL_HasMouse();
// Whether the pointer's place is known before it first moves. A browser page
// learns it only from the first mouse event; until then the arrow is hidden.
bool PL_PointerKnown();

// Timer ticks since PL_Open, counted from the clock when asked: nothing
// wakes to keep them.
std::uint32_t PL_Ticks();

struct PL_DateTime {
  int year, month, day, hour, minute, second;
  int millisecond;  // 0..999: how far into the second
};
PL_DateTime PL_Now();

// Sleeps until input is waiting, the window wants attention, or PL_Ticks()
// reaches the tick given (returns at once if it already has); it may end
// early, never late. A deadline PL_NoDeadline ticks ahead is no deadline:
// only input ends the wait. Headless: the virtual clock moves one tick
// toward the deadline, or the script runs a step (see headless.h).
void PL_Wait(std::uint32_t untilTick);
inline constexpr std::uint32_t PL_NoDeadline = 0x7FFFFFFF;
// True when a wait for `untilTick`, asked at tick `now`, has no deadline.
inline bool PL_IsNoDeadline(std::uint32_t untilTick, std::uint32_t now) {
  return static_cast<std::int32_t>(untilTick - now) > static_cast<std::int32_t>(PL_NoDeadline / 2);
}

// The speaker. A copy of the pairs is taken, up to the pair with duration 0.
struct PL_TonePair {
  std::uint16_t duration;  // the note lasts duration + 1 ticks
  std::uint16_t divisor;   // 0 rest, else 1,193,182 / divisor Hz
};
void PL_PlayTones(const PL_TonePair* pairs);
void PL_StopTones();

// The window was closed (or the headless script ran out).
bool PL_QuitRequested();

// Whether quitting now would end a game in progress; a browser page asks
// before it replaces the game with another quiz.
void PL_SetGameInProgress(bool inProgress);

// What a touch screen and an on-screen keyboard need to know of the screen.
// The toolkit answers when a backend asks, between events (never while it
// draws); backends without a touch screen never ask. Texts are valid only
// during the call.
struct PL_TouchTarget {
  std::int16_t x0, y0, x1, y1;  // screen pixels, half-open
  std::int16_t landX, landY;    // where a touch on it lands; -1, -1: where it was touched
  bool menuItem;                // an item of the menu bar
  const char* label;            // its text as shown
};
struct PL_TextField {
  const char* text;             // what the field holds
  int cursor;                   // 0 .. length
  std::int16_t x0, y0, x1, y1;  // the text box, screen pixels
  bool digitsOnly;
};
struct PL_ScreenQueries {
  // The controls a finger may mean, at most max of them; returns the count.
  int (*touchTargets)(PL_TouchTarget* out, int max);
  // The edit field that takes typing now; false when none does.
  bool (*textField)(PL_TextField* out);
};
void PL_SetScreenQueries(const PL_ScreenQueries& queries);
const PL_ScreenQueries& PL_GetScreenQueries();
