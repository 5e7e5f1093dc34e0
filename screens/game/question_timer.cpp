// The question's countdown: calendar seconds against a deadline, shown in
// the time box, and kept running behind messages by the event hook.
#include <cstdio>
#include <cstring>

#include "gfx/clock.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "screens/game/question_internal.h"
#include "screens/game/question_window.h"
#include "ui/control.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

// The one countdown shared by start, stop, save and restore, UpdateTimer, DelayQuestionDeadline
// and the event hook.
QWL_TimerState Timer;

constexpr unsigned char WarningColor = 4;  // red
// A limit of 30 warns at 5, 4, ... 0 seconds left; a limit under 10, such as 8, never warns.
constexpr int WarningSeconds = 5;
constexpr int WarningMinimumLimit = 10;

// Writes "mm:ss" over the digits at the end of the box's text.
void WriteDigits(Control* box, long seconds) {
  // Needs a colon with at least two characters before it; the five characters from two before the
  // colon are overwritten.
  char* text = box->title->text;
  char* colon = std::strrchr(text, ':');
  if (!colon || colon - text < 2) return;
  char digits[8];
  // Minutes wrap at 100: 125 seconds gives "02:05", 6005 seconds gives "00:05".
  std::snprintf(digits, sizeof digits, "%02ld:%02ld", (seconds / 60) % 100, seconds % 60);
  // Only five bytes are copied, leaving out snprintf's terminator, so any text after the digits
  // stays.
  std::memcpy(colon - 2, digits, 5);
}

}  // namespace

void QWL_StartTimer(std::int32_t timeLimit) {
  // The reset clears anyShown, so the first UpdateTimer call after a start always draws.
  Timer = QWL_TimerState{};
  Timer.running = true;
  // At calendar second 1000 a 30-second limit gives a deadline of 1030.
  Timer.deadline = SD_CalendarSeconds() + timeLimit;
  Timer.timeLimit = timeLimit;
}

// running is false afterwards, so UpdateTimer, the hook and DelayQuestionDeadline do nothing.
void QWL_StopTimer() { Timer = QWL_TimerState{}; }

QWL_TimerState QWL_SaveTimer() { return Timer; }
void QWL_RestoreTimer(const QWL_TimerState& state) { Timer = state; }

void DelayQuestionDeadline(long seconds) {
  if (Timer.running) Timer.deadline += seconds;
}

bool UpdateTimer(Window* window, bool* warning, long* secondsLeft) {
  const std::int64_t now = SD_CalendarSeconds();
  if (!Timer.running) return false;
  // The box changes with the calendar's second: the loop comes round then.
  IN_WakeBy(SD_TickAtCalendarSecond(now + 1));
  // Later calls within a second already shown return false and draw nothing.
  if (Timer.anyShown && now == Timer.lastShown) return false;
  Timer.anyShown = true;
  Timer.lastShown = now;
  const std::int64_t remaining = Timer.deadline - now;
  *secondsLeft = remaining > 0 ? static_cast<long>(remaining) : 0;
  *warning = *secondsLeft <= WarningSeconds && Timer.timeLimit >= WarningMinimumLimit;

  Control* box = CT_FindControl(window->controls, QC_TIMEBOX);
  if (box) {
    box->textColor = *warning ? WarningColor : 0;
    const int left = window->x1 + box->x1, top = window->y1 + box->y1;
    // The cleared area reaches 10 pixels past the box's right edge; box coordinates are relative
    // to the window.
    const int right = window->x1 + box->x2 + 10, bottom = window->y1 + box->y2;
    DR_Rect(window->interiorColor, static_cast<std::uint16_t>(left),
            static_cast<std::uint16_t>(top), static_cast<std::uint16_t>(right),
            static_cast<std::uint16_t>(bottom));
    WriteDigits(box, *secondsLeft);
  }
  return true;
}

// Keeps the time box counting while another window lies over the question window; when the
// question window is on top, its own loop counts through TimerTick.
void QuestionTimerHook(IN_Event* event) {
  // Only idle events (EV_NONE) count, and nothing happens while paused, with no window, or with no
  // running timer.
  if (event->type != EV_NONE || !QuestionWindow || QuestionPaused || !Timer.running) return;
  const int count = WN_WindowCount();
  if (count == 0 || WN_WindowAt(count - 1) == QuestionWindow) return;
  bool warning = false;
  long left = 0;
  if (UpdateTimer(QuestionWindow, &warning, &left)) WN_RedrawWindow(QuestionWindow);
}
