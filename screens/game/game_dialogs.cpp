// The in-game Stop and Quit confirmations and the pause screen.
#include "screens/game/game_dialogs.h"

#include <algorithm>

#include "game/records.h"
#include "game/savegame.h"
#include "gfx/clock.h"
#include "gfx/cursor.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "screens/game/pause_sand.h"
#include "screens/game/question_window.h"
#include "screens/menus/menus.h"
#include "ui/control.h"
#include "ui/window.h"

namespace {

enum { ID_OK = 1, ID_CANCEL = 2, ID_SAVE = 3 };

struct StopTexts {
  const char* status;
  const char* title;
  const char* okMessage;
};

constexpr StopTexts StopTexts_{"Click on Ok to stop the current game", "Stop this game?",
                               "Stop this game"};
constexpr StopTexts QuitTexts{
    "Click on the OK button to quit, or click on Cancel to return to game", "Quit Brainlark?",
    "Quit Brainlark"};

// Both dialogs: Save, OK, Cancel; true when the game is to end.
bool AskToEnd(const StopTexts& texts) {
  Window* window = WN_NewDialog(WF_TITLE, 26, 3, 1);
  window->title = texts.title;
  CT_AddControl(&window->controls, CT_NewControl(CT_BUTTON, ID_SAVE, 10, 15, 0, 0, "&Save",
                                                 "Save this game to disk and stop", 0));
  CT_AddControl(&window->controls,
                CT_NewControl(CT_BUTTON, ID_OK, 75, 15, 0, 0, "&OK", texts.okMessage, 0));
  CT_AddControl(&window->controls, CT_NewControl(CT_DEFAULT, ID_CANCEL, 135, 15, 0, 0, "&Cancel",
                                                 "Return to the game in progress", SC_ESC));
  WN_OpenDialog(window, texts.status);
  bool stop = false;
  for (bool open = true; open;) {
    switch (WN_DialogEvent(window, nullptr)) {
      case ID_OK:
        stop = true;
        open = false;
        break;
      case ID_CANCEL:
        open = false;
        break;
      case ID_SAVE:
        stop = SaveGame();
        open = false;
        break;
      default:
        break;
    }
  }
  WN_CloseDialog(window);
  return stop;
}

SandState Sand;
std::uint32_t SandTick = 0;
bool SandStarted = false;

// The sand moves by the timer, not by the poll rate, at the same pace on
// any machine: twelve steps every other tick (about 110 steps a second), so
// a grain falls through the question window in under two seconds, moving a
// few rows between two pictures, and the program sleeps in between.
constexpr std::uint32_t TicksPerMove = 2;
constexpr std::uint32_t StepsPerMove = 12;
constexpr std::uint32_t MaxCatchUpMoves = 2;

void SandIdle() {
  const std::uint32_t now = SD_TickCount;
  if (!SandStarted) {
    SandStarted = true;
    SandTick = now;
    SandStep(Sand);
  }
  const std::uint32_t moves = (now - SandTick) / TicksPerMove;
  if (moves > 0) {
    SandTick += moves * TicksPerMove;
    for (std::uint32_t i = 0; i < std::min(moves, MaxCatchUpMoves) * StepsPerMove; ++i)
      SandStep(Sand);
  }
  IN_WakeBy(SandTick + TicksPerMove);
}

}  // namespace

bool StopGameDialog() {
  const bool stop = AskToEnd(StopTexts_);
  if (stop) GameStopped = 1;
  return stop;
}

bool QuitGameDialog() {
  const bool quit = AskToEnd(QuitTexts);
  if (quit) {
    QuitChosen = 1;
    GameStopped = 1;
  }
  return quit;
}

void PauseGame() {
  const std::int64_t t0 = SD_CalendarSeconds();
  Window* covered = WN_TopWindow();
  Window* pause = WN_NewMessage(" ", 0, 0);
  pause->interiorColor = 0;
  pause->bevelColor = 8;
  pause->flags |= WF_TITLE;
  pause->title = "Paused";
  if (covered) {
    pause->x1 = covered->x1;
    pause->y1 = covered->y1;
    pause->x2 = covered->x2;
    pause->y2 = covered->y2;
  }
  SandSetup(Sand, pause->x1, pause->y1, pause->x2, pause->y2);
  SandStarted = false;

  ++DR_CursorHide;
  DR_RemoveCursor();
  WN_Acknowledge(pause, SandIdle);
  --DR_CursorHide;
  // Without a mouse the cursor stays hidden for good.
  if (DR_CursorHide == 0) DR_RestoreCursor();

  DelayQuestionDeadline(static_cast<long>(SD_CalendarSeconds() - t0));
}
