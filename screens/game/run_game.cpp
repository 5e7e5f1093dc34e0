// RunGame: the game loop from set-up to the high-score screen.
#include "screens/game/run_game.h"

#include "game/records.h"
#include "game/score.h"
#include "game/select.h"
#include "gfx/clock.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "screens/game/question_window.h"
#include "screens/game/status_window.h"
#include "screens/menus/menus.h"
#include "screens/menus/shared_screens.h"
#include "ui/window.h"

namespace {

// One player's turn: the ordinary question and, after five right answers
// in a row, a bonus question. False when no question could be selected.
bool PlayTurn(int p, int questionNumber, int& skipped) {
  Player& player = Players[p];
  // Set before the status window redraws, so the current player's line is the one highlighted.
  GameState.currentPlayer = static_cast<std::int16_t>(p);
  player.stats.questionNumber = static_cast<std::int16_t>(questionNumber);
  RedrawStatusWindow();

  // DropEmptySubjects runs both before and after each question is selected.
  DropEmptySubjects(p);
  const int question = SelectQuestion(p);
  DropEmptySubjects(p);
  // False here makes RunGame count the turn as skipped.
  if (question == -1) return false;
  DoQuestion(question, false, &player, &player.options);

  if (EarnedScoreBonus(player)) {
    if (player.options.sound) SD_PlaySound(SD_BonusSound);
    WN_Message(BonusMessage, 0, 0);
    const int bonus = SelectQuestion(p);
    DropEmptySubjects(p);
    // A bonus question that cannot be selected also counts as a skip, even though the turn itself
    // returns true.
    if (bonus == -1) {
      ++skipped;
    } else {
      // DoQuestion reads bonusKind to score the bonus at 20 points.
      player.bonusKind = BONUS_SCORE;
      DoQuestion(bonus, false, &player, &player.options);
    }
  }
  return true;
}

}  // namespace

void RunGame(int playerCount, int questionsPerPlayer, bool resume) {
  if (!resume) InitGame(playerCount, questionsPerPlayer);
  HideMainMenus();
  ShowGameMenus();
  OpenStatusWindow(playerCount);
  OpenQuestionWindow();
  GameStopped = 0;
  IN_SetGameInProgress(true);

  // A resumed game starts at its saved question and player only on the first pass; later passes
  // start at player 0.
  bool firstPass = resume;
  for (int q = resume ? GameState.currentQuestion : 0; q < questionsPerPlayer && !GameStopped;
       ++q) {
    GameState.currentQuestion = static_cast<std::int16_t>(q);
    int skipped = 0;
    // A saved currentPlayer of 0 or less starts at player 0.
    int p = firstPass && GameState.currentPlayer > 0 ? GameState.currentPlayer : 0;
    firstPass = false;
    for (; p < playerCount && !GameStopped; ++p) {
      // An inactive player or a turn with no question adds one skip.
      if (!Players[p].active || !PlayTurn(p, q, skipped)) ++skipped;
    }
    // With 3 players and all 3 turns skipped, the game ends before the remaining questions.
    if (skipped == playerCount) break;
  }

  // -1 leaves no player highlighted in the status window.
  GameState.currentPlayer = -1;
  IN_SetGameInProgress(false);
  const SD_DateTime now = SD_CalendarTime();
  // The date goes in as year, day, month.
  const bool high =
      UpdateHighScores({static_cast<std::uint16_t>(now.year), static_cast<std::uint8_t>(now.day),
                        static_cast<std::uint8_t>(now.month)});
  // The configuration is stored only when a high score was set.
  if (high) StoreConfiguration();
  CloseQuestionWindow();
  if (high)
    WN_Message("Hey, someone got a high score!", 0, 0);
  else if (!QuitChosen)
    WN_Message("That's all folks...", 0, 0);
  HideGameMenus();
  ShowMainMenus();
  // The high-score screen shows after a high score, or when the user did not choose to quit.
  if (high || !QuitChosen) OpenHighScoreScreen();
  CloseStatusWindow();
  FreeUsedMarkers();
}
