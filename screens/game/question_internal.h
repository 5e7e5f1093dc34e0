// What the question window's files share among themselves.
#pragma once

#include <cstdint>

struct Control;
struct GameOptions;
struct QuestionRecord;
struct Window;

// ---- question_controls.cpp ----

// The icon shown in the title strip and the icon whose earlier question the
// Icon Bonus button offers; -1 for none.
extern int QWL_CurrentIcon;
extern int QWL_IconBonusIcon;

// The typed answer and the stake as the user left them.
const char* QWL_AnswerText();
const char* QWL_PointsText();

// ---- question_timer.cpp ----

struct QWL_TimerState {
  bool running = false;
  std::int64_t deadline = 0;   // calendar seconds
  std::int32_t timeLimit = 0;  // copy of the limit, for the warning rule
  bool anyShown = false;       // a second has been shown since the start
  std::int64_t lastShown = 0;
};

void QWL_StartTimer(std::int32_t timeLimit);
void QWL_StopTimer();
QWL_TimerState QWL_SaveTimer();
void QWL_RestoreTimer(const QWL_TimerState& state);

// ---- question_result.cpp ----

// Flashes the result window, with the right answer and a comment as the
// options ask, and waits until the user acknowledges it.
void ShowQuestionResult(const QuestionRecord* question, bool right, bool timedOut,
                        const GameOptions* given, const char* comment);

// ---- long_message.cpp ----

// Shows a text the user acknowledges: one line when it fits the screen,
// otherwise a word-wrapped window.
void ShowLongMessage(const char* text);
