// The question window: asks one question at the player's level, runs its
// timer, hints, references and icon bonus, judges, scores and shows the
// result. The same routine steps through a browse word's questions.
#pragma once

#include <cstdint>

struct QuestionRecord;
struct Window;
struct GameOptions;
struct Player;
struct IN_Event;

// The window while it exists, nullptr otherwise.
extern Window* QuestionWindow;

// Set by the browse dialog before it calls DoQuestion in browse mode:
// BrowseWordIndex is the chosen word's index in BrowseWords, BrowsePosition
// the index in that word's question list (0 to start with).
extern int BrowseWordIndex;
extern int BrowsePosition;

// Set while the pause screen covers the question, so its clock stands still.
extern bool QuestionPaused;

// Control ids of the question window.
enum {
  QC_OK = 1,
  QC_CANCEL = 2,  // also: the game was stopped or quit
  QC_ANSWER = 4,
  QC_POINTS = 5,
  QC_HINT = 6,
  QC_REFERENCE = 7,
  QC_ICONBONUS = 8,
  QC_TIMEBOX = 9,
  QC_PREVIOUS = 10,
  QC_NEXT = 11,
  QC_TRUE = 15,
  QC_FALSE = 16,
  QC_FIRSTLETTER = 17,  // "&A" .. "&H" are 17 .. 24
};

// Asks question `number` for `player` with `options` (the player's own).
// In browse mode the number is ignored, player is nullptr and options is
// DefaultOptions; it returns when the user leaves the browse list.
void DoQuestion(int number, bool browse, Player* player, GameOptions* options);

// Creates the window (interior 20,44 - 620,214, title strip, colours 9/1).
void OpenQuestionWindow();
// Removes the event hook and closes the window.
void CloseQuestionWindow();

// Sets the window's title text and replaces its controls with those of the
// level in LEVEL (the question's working copy of the options).
void BuildQuestionControls(Window* window, const char* title, bool browse, bool bonus,
                           const QuestionRecord* question, const GameOptions* level);

// The next control id of the question's input loop, or 0 on a poll with
// nothing fired, or 2 when the game was stopped or quit from the menu.
int WaitQuestionEvent();

// Updates the time box; true when it changed, with the warning flag and the
// seconds left.
bool UpdateTimer(Window* window, bool* warning, long* secondsLeft);

// Moves a running question's deadline later (the pause screen gives back
// the time it was up). Nothing happens when no deadline is set.
void DelayQuestionDeadline(long seconds);

// The window's title routine and the input layer's event hook.
void QuestionTitle(Window* window, short left, short top, short right, short bottom);
void QuestionTimerHook(IN_Event* event);
