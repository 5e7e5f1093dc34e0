// The main screen: the menu bar, the optional start-up window and the loop
// that runs the chosen commands until the user quits.
#include "screens/main_loop.h"

#include <cstdlib>

#include "db/db.h"
#include "game/records.h"
#include "game/savegame.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/exit.h"
#include "screens/about.h"
#include "screens/browse.h"
#include "screens/game/rules_hooks.h"
#include "screens/game/run_game.h"
#include "screens/help.h"
#include "screens/high_scores.h"
#include "screens/menus/menus.h"
#include "screens/menus/shared_screens.h"
#include "screens/new_game.h"
#include "screens/setup.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

unsigned char ShowStartupWindow = 1;
unsigned char StartWithInfoScreen = 1;

namespace {

// A resource holding a non-zero decimal number.
bool ResourceFlag(const char* tag) {
  ResourcePtr text(DB_ReadResource(tag));
  return text && std::atoi(text.get()) != 0;
}

void ReadBehaviourFlags() {
  if (ResourceFlag("ISSS")) StartWithInfoScreen = 0;
  if (ResourceFlag("NOES")) NoExitScreen = 1;
  if (ResourceFlag("NOIS")) ShowStartupWindow = 0;
}

// An event no menu item took: the top window's controls, then Ctrl+Esc,
// Alt+Esc and F1.
void HandlePlainEvent(const IN_Event& event) {
  DR_UpdateScreen();
  Window* window = WN_EventWindow(&event);
  if (window && window == WN_TopWindow()) CT_DispatchEvent(window->controls, &event);
  if (event.type != EV_KEY) return;
  if (event.scan == SC_ESC && (event.shift & (SH_CTRL | SH_ALT)))
    QuitChosen = 1;
  else if (event.scan == SC_F1)
    ShowHelp(event.scan);
}

void RunCommand(int id) {
  switch (id) {
    case MI_INFO:
      ShowAbout();
      break;
    case MI_BROWSE:
      BrowseDialog();
      break;
    case MI_SETUP:
      MN_DisableMenus(1);
      SetupDialog(&DefaultOptions, "Default Setup");
      StoreConfiguration();
      MN_DisableMenus(0);
      MN_ClearSelection();
      WN_RedrawAll();
      break;
    case MI_NEWGAME:
      NewGameDialog();
      break;
    case MI_LOADGAME:
      if (LoadGame()) {
        FitPlayerNames();  // a name from the file may be wider than a typed one
        RunGame(GameState.playerCount, GameState.questionsPerPlayer, true);
      }
      break;
    case MI_HIGHSCORES:
      HighScoreDialog();
      break;
    case MI_QUIT:
      QuitDialog();
      break;
    default:
      WN_Message("Sorry, not implemented yet", 0, 0);
      break;
  }
}

}  // namespace

void InstallScreenHooks() {
  InstallGameScreenHooks();
  SetSharedScreenHooks({ShowAbout, ShowHelp, HighScoreDialog});
}

void RunMainMenu() {
  ReadBehaviourFlags();
  CreateMenus();
  ShowMainMenus();
  WN_RedrawAll();
  if (ShowStartupWindow) {
    if (StartWithInfoScreen) {
      IN_FlushEvents(EV_ALL);
      ShowInfoScreen();
    } else {
      ShowAbout();
    }
  }
  MN_SetStatus("Press F1 for help");
  while (!QuitChosen) {
    const IN_Event event = *IN_GetEvent(EV_ALL);
    const int id = MN_HandleEvent(&event);
    if (id == 0) {
      HandlePlainEvent(event);
      continue;
    }
    RunCommand(id);
    if (!(id == MI_QUIT && QuitChosen)) MN_ClearSelection();
  }
}
