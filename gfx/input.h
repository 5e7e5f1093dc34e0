// Keyboard and mouse events, the 32-entry event queue and the program's own
// mouse cursor on the visible page.
//
// Waiting: when IN_GetEvent finds nothing for the caller twice within one
// timer tick, it lets the platform sleep until input arrives or the
// earliest tick asked for with IN_WakeBy (at least one tick on): a still
// screen costs no wake-ups at all, while input reaches the loop at once.
// Whatever changes the screen as time passes (the status line's clock, a
// blinking cursor, a countdown, an animation, a pause) asks for its next
// change with IN_WakeBy each time round its loop. Loops that wait for time
// to pass must keep calling IN_GetEvent (or SD_WaitTicks): under the
// headless backend time only moves while the program waits there.
#pragma once

#include <cstdint>

#include "platform/bios_keys.h"

enum : std::uint8_t {
  EV_NONE = 0,
  EV_MOUSEDOWN = 1,
  EV_MOUSEUP = 2,
  EV_KEY = 4,
  EV_ALL = 15,
};

// Shift-state bits as the BIOS keeps them (the platform's own).
enum : std::uint8_t {
  SH_RSHIFT = PL_SH_RSHIFT,
  SH_LSHIFT = PL_SH_LSHIFT,
  SH_CTRL = PL_SH_CTRL,
  SH_ALT = PL_SH_ALT,
  SH_SCROLL = PL_SH_SCROLL,
  SH_NUMLOCK = PL_SH_NUMLOCK,
  SH_CAPSLOCK = PL_SH_CAPSLOCK,
  SH_INSERT = PL_SH_INSERT,
};

// A few scan codes the screens test for.
enum : std::uint8_t {
  SC_ESC = 0x01,
  SC_BACKSPACE = 0x0E,
  SC_TAB = 0x0F,
  SC_ENTER = 0x1C,
  SC_SPACE = 0x39,
  SC_F1 = 0x3B,
  SC_F10 = 0x44,
  SC_HOME = 0x47,
  SC_UP = 0x48,
  SC_PGUP = 0x49,
  SC_LEFT = 0x4B,
  SC_RIGHT = 0x4D,
  SC_END = 0x4F,
  SC_DOWN = 0x50,
  SC_PGDN = 0x51,
  SC_INS = 0x52,
  SC_DEL = 0x53,
  SC_F11 = 0x57,
  SC_F12 = 0x58,
};

struct IN_Event {
  std::uint8_t type;    // EV_*
  std::uint8_t scan;    // key: BIOS scan code
  std::uint8_t ascii;   // key: character code, 0 for Alt+letter and keys without one
  std::uint8_t shift;   // key: BIOS shift-state byte (SH_*)
  std::int16_t button;  // mouse: 0 left, 1 right
  std::int16_t x, y;    // mouse: position in screen pixels
  std::uint32_t ticks;  // SD_TickCount when queued (EV_NONE: when asked)
};

inline constexpr int IN_QueueSize = 32;

extern std::uint8_t IN_MousePresent;
extern std::int16_t IN_MouseX, IN_MouseY;  // consistent copy, see IN_UpdateMouse
extern std::uint8_t IN_MouseButtons;       // bit 0 left, bit 1 right

// Key names by scan code ("Esc", "A", "F1", ...); "?" for unnamed codes.
extern const char* const IN_KeyNames[128];

void IN_Startup();
void IN_Shutdown();

// The oldest queued event whose type is in the mask, or an EV_NONE record.
// The returned record is overwritten by the next call.
IN_Event* IN_GetEvent(std::uint8_t mask);
void IN_FlushEvents(std::uint8_t mask);
// Waits for a key press or a button release; presses are swallowed.
IN_Event* IN_WaitKeyOrClick(void (*idle)());

using IN_EventHook = void (*)(IN_Event* event);
void IN_SetEventHook(IN_EventHook hook);

// Asks the next idle wait of IN_GetEvent to end by this SD_TickCount at the
// latest. Requests add up (the earliest wins) until that wait ends.
void IN_WakeBy(std::uint32_t tick);

// The status line's clock refresh, called by IN_GetEvent whenever it returns
// EV_NONE. The menu module installs it (MN_IdleClock) in MN_Init; the input
// layer cannot name it directly because the toolkit sits above it.
void IN_SetIdleRoutine(void (*routine)());

// Closing the window (or the end of a headless script) asks the program to
// end. The next IN_GetEvent calls the quit routine once; main installs one
// that writes the settings and ends through LB_Exit(nullptr). Without one,
// IN_GetEvent calls LB_Exit(nullptr) itself.
void IN_SetQuitRoutine(void (*routine)());
bool IN_QuitRequested();

// Whether quitting now would end a game in progress (a browser page asks
// before it replaces the game).
void IN_SetGameInProgress(bool inProgress);

// What a touch screen and an on-screen keyboard are told of the screen. The
// toolkit installs the two routines; the platform calls them between events.
// Texts need live only until the routine's caller returns.
struct IN_TouchTarget {
  std::int16_t x0, y0, x1, y1;  // screen pixels, half-open
  std::int16_t landX, landY;    // where a touch lands on it; -1, -1: where it touched
  bool menuItem;
  const char* label;  // the control's or command's text as shown
};
struct IN_TextField {
  const char* text;
  int cursor;
  std::int16_t x0, y0, x1, y1;  // the text box
  bool digitsOnly;
};
using IN_TouchTargetsRoutine = int (*)(IN_TouchTarget* out, int max);
using IN_TextFieldRoutine = bool (*)(IN_TextField* out);
void IN_SetScreenQueries(IN_TouchTargetsRoutine targets, IN_TextFieldRoutine field);

void IN_UpdateMouse();
// Scan code of the key whose name is exactly this character (upper-cased);
// 0 if none. 's' -> 0x1F, '7' -> 8.
std::uint8_t IN_ScanCodeOf(char ch);

// Internal entry points, public for the platform glue and tests.
void INL_PostEvent(const IN_Event& event);
void INL_MouseState(std::uint8_t buttons, std::int16_t x, std::int16_t y);
int IN_QueuedCount();
