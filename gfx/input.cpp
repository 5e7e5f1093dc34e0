// The event queue, keyboard and mouse reports from the platform, and the
// waiting policy of IN_GetEvent.
#include "gfx/input.h"

#include <algorithm>
#include <array>

#include "gfx/cursor.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "lib/exit.h"
#include "lib/heap_check.h"
#include "lib/library.h"
#include "lib/narrow.h"
#include "platform/platform.h"

std::uint8_t IN_MousePresent = 0;
std::int16_t IN_MouseX = 0, IN_MouseY = 0;
std::uint8_t IN_MouseButtons = 0;

namespace {

// The mouse is kept where the 16x16 cursor lies wholly on the screen.
constexpr int MouseMaxX = 623;
constexpr int MouseMaxY = 333;

std::array<IN_Event, IN_QueueSize> Queue;
int QueueCount = 0;
IN_Event Current{};

std::uint8_t Buttons = 0;  // as last reported
std::int16_t MouseX = 0, MouseY = 0;

IN_EventHook Hook = nullptr;
IN_TouchTargetsRoutine TouchTargets = nullptr;
IN_TextFieldRoutine TextField = nullptr;
// The arrow waits for the pointer's first report where the platform cannot
// tell where it is before then; it is never shown for a finger.
bool ArrowWaiting = false;
void (*IdleRoutine)() = nullptr;
void (*QuitRoutine)() = nullptr;
bool QuitHandled = false;
bool Started = false;
bool PollKeyboard = false;

// Two empty answers within one tick mean the caller is idling.
std::uint32_t EmptyTick = 0;
int EmptyCount = 0;

// The earliest tick (SD_TickCount) a caller asked to be woken by.
bool WakeAsked = false;
std::uint32_t WakeTick = 0;

// Sleeps until input arrives or the earliest tick asked for, at least one
// tick on so that a late request never spins.
void Sleep() {
  const std::uint32_t now = SD_TickCount;
  std::uint32_t ahead = PL_NoDeadline;
  if (WakeAsked) {
    const std::int32_t wanted = static_cast<std::int32_t>(WakeTick - now);
    ahead = wanted < 1 ? 1 : static_cast<std::uint32_t>(wanted);
  }
  WakeAsked = false;
  PL_Wait(PL_Ticks() + ahead);
}

bool IsKeypadDigitScan(std::uint8_t scan) {
  static constexpr std::uint8_t Scans[] = {0x47, 0x48, 0x49, 0x4B, 0x4D,
                                           0x4F, 0x50, 0x51, 0x52, 0x53};
  return std::find(std::begin(Scans), std::end(Scans), scan) != std::end(Scans);
}

void PostKey(const PL_Input& in) {
  IN_Event e{};
  e.type = EV_KEY;
  e.scan = in.scan;
  e.ascii = in.ascii;
  e.shift = in.shift;
  if (PollKeyboard) {
    // The BIOS keyboard service hides the enhanced keyboard's E0h marks.
    if (e.scan == 0xE0)
      e.scan = (e.ascii == 0x0D || e.ascii == 0x0A) ? 0x1C : 0x35;
    else if (e.ascii == 0xE0 && e.scan != 0)
      e.ascii = 0;
  }
  INL_PostEvent(e);
}

// Collects what the platform has for us, as the interrupt handlers would.
void Pump() {
  PL_Input in;
  while (PL_PollInput(in)) {
    if (!Started) continue;
    if (in.kind == PL_Input::KEY) {
      PostKey(in);
    } else if (IN_MousePresent) {
      if (ArrowWaiting && !in.touch) {
        ArrowWaiting = false;
        if (DR_CursorHide > 0) --DR_CursorHide;
      }
      INL_MouseState(in.buttons & 3, static_cast<std::int16_t>(std::clamp<int>(in.x, 0, MouseMaxX)),
                     static_cast<std::int16_t>(std::clamp<int>(in.y, 0, MouseMaxY)));
    }
  }
}

void Normalise(IN_Event& e) {
  if (e.ascii == 13 && e.scan != 0x1C) {
    e.scan = 0x1C;  // keypad Enter reads as Enter
  } else if ((e.shift & SH_NUMLOCK) && e.ascii < 0x80 && IsKeypadDigitScan(e.scan)) {
    e.scan = 0;  // a keypad digit under Num Lock is a plain character
  }
}

void HandleQuitRequest() {
  if (QuitHandled || !PL_QuitRequested()) return;
  QuitHandled = true;
  if (QuitRoutine)
    QuitRoutine();
  else
    LB_Exit(nullptr);
}

}  // namespace

void INL_PostEvent(const IN_Event& event) {
  if (QueueCount == IN_QueueSize) {
    std::move(Queue.begin() + 1, Queue.end(), Queue.begin());
    --QueueCount;
  }
  IN_Event& e = Queue[LB_Index(QueueCount++)];
  e = event;
  e.ticks = SD_TickCount;
}

void INL_MouseState(std::uint8_t buttons, std::int16_t x, std::int16_t y) {
  if (buttons != Buttons) {
    for (int button = 0; button < 2; ++button) {
      const std::uint8_t bit = static_cast<std::uint8_t>(1 << button);
      if ((buttons & bit) == (Buttons & bit)) continue;
      IN_Event e{};
      e.type = (buttons & bit) ? EV_MOUSEDOWN : EV_MOUSEUP;
      e.button = static_cast<std::int16_t>(button);
      e.x = x;
      e.y = y;
      INL_PostEvent(e);
    }
  }
  Buttons = buttons;
  MouseX = x;
  MouseY = y;
  DR_MoveCursor(x, y);
}

int IN_QueuedCount() { return QueueCount; }

void IN_UpdateMouse() {
  IN_MouseX = MouseX;
  IN_MouseY = MouseY;
  IN_MouseButtons = Buttons;
  DR_MoveCursor(IN_MouseX, IN_MouseY);
}

IN_Event* IN_GetEvent(std::uint8_t mask) {
  HandleQuitRequest();
  Pump();
  IN_UpdateMouse();

  Current = IN_Event{};
  Current.type = EV_NONE;
  Current.ticks = SD_TickCount;
  for (int i = 0; i < QueueCount; ++i) {
    if (Queue[LB_Index(i)].type & mask) {
      Current = Queue[LB_Index(i)];
      std::move(Queue.begin() + i + 1, Queue.begin() + QueueCount, Queue.begin() + i);
      --QueueCount;
      break;
    }
  }
  if (Current.type == EV_KEY) Normalise(Current);

  LB_HeapCheck();
  if (Hook) Hook(&Current);
  if (Current.type == EV_NONE) {
    if (IdleRoutine) IdleRoutine();
    DR_PresentVisible();
    const std::uint32_t now = PL_Ticks();
    if (now != EmptyTick) {
      EmptyTick = now;
      EmptyCount = 0;
    }
    // The first empty answer returns at once (flushes stay quick); from the
    // second on, sleep until input arrives or something is due.
    if (++EmptyCount >= 2) Sleep();
  } else {
    EmptyCount = 0;
  }
  return &Current;
}

void IN_FlushEvents(std::uint8_t mask) {
  while (IN_GetEvent(mask)->type != EV_NONE) {
  }
}

IN_Event* IN_WaitKeyOrClick(void (*idle)()) {
  IN_FlushEvents(EV_MOUSEDOWN | EV_MOUSEUP | EV_KEY);
  IN_Event* e;
  do {
    if (idle) idle();
    e = IN_GetEvent(EV_MOUSEDOWN | EV_MOUSEUP | EV_KEY);
    if (e->type == EV_MOUSEDOWN) e->type = EV_NONE;  // the press is consumed
  } while (e->type == EV_NONE);
  return e;
}

void IN_SetEventHook(IN_EventHook hook) { Hook = hook; }

void IN_WakeBy(std::uint32_t tick) {
  if (!WakeAsked || static_cast<std::int32_t>(tick - WakeTick) < 0) WakeTick = tick;
  WakeAsked = true;
}

void IN_SetGameInProgress(bool inProgress) { PL_SetGameInProgress(inProgress); }

namespace {

int AskTouchTargets(PL_TouchTarget* out, int max) {
  // Asked from outside the game's loop: nothing here takes the game's heap.
  static std::array<IN_TouchTarget, 64> targets;
  max = std::min(max, static_cast<int>(targets.size()));
  if (!TouchTargets || max <= 0) return 0;
  const int count = std::clamp(TouchTargets(targets.data(), max), 0, max);
  for (int i = 0; i < count; ++i) {
    const IN_TouchTarget& t = targets[static_cast<std::size_t>(i)];
    out[i] = PL_TouchTarget{t.x0, t.y0, t.x1, t.y1, t.landX, t.landY, t.menuItem, t.label};
  }
  return count;
}

bool AskTextField(PL_TextField* out) {
  IN_TextField field{};
  if (!TextField || !TextField(&field)) return false;
  *out = PL_TextField{field.text, field.cursor, field.x0,        field.y0,
                      field.x1,   field.y1,     field.digitsOnly};
  return true;
}

}  // namespace

void IN_SetScreenQueries(IN_TouchTargetsRoutine targets, IN_TextFieldRoutine field) {
  TouchTargets = targets;
  TextField = field;
  PL_SetScreenQueries(PL_ScreenQueries{AskTouchTargets, AskTextField});
}
void IN_SetIdleRoutine(void (*routine)()) { IdleRoutine = routine; }
void IN_SetQuitRoutine(void (*routine)()) { QuitRoutine = routine; }
bool IN_QuitRequested() { return PL_QuitRequested(); }

void IN_Startup() {
  if (Started) return;
  PL_Open();
  QueueCount = 0;
  QuitHandled = false;
  EmptyTick = PL_Ticks();
  EmptyCount = 0;
  WakeAsked = false;
  PollKeyboard = SwitchFlags[SW_POLLKEYBOARD] != 0;
  IN_MousePresent = 0;
  Buttons = 0;
  MouseX = MouseY = 0;
  IN_MouseX = IN_MouseY = 0;
  IN_MouseButtons = 0;
  Started = true;
  ArrowWaiting = false;
  if (!SwitchFlags[SW_NOMOUSE] && PL_HasMouse()) {
    IN_MousePresent = 1;
    if (PL_PointerKnown()) {
      if (DR_CursorHide > 0) --DR_CursorHide;
      DR_RestoreCursor();
    } else {
      ArrowWaiting = true;
    }
  }
}

void IN_Shutdown() {
  if (!Started) return;
  QueueCount = 0;
  IN_MousePresent = 0;
  Buttons = 0;
  Started = false;
}
