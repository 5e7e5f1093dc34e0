// The menu bar and the main loop of the program.
#pragma once

struct Menu;

// Command ids of the ten menu items.
enum {
  MI_INFO = 1,
  MI_BROWSE = 2,
  MI_SETUP = 3,
  MI_NEWGAME = 4,
  MI_LOADGAME = 5,
  MI_SAVEGAME = 6,
  MI_STOPGAME = 7,
  MI_PAUSE = 8,
  MI_HIGHSCORES = 9,
  MI_QUIT = 10,
  MI_COUNT = 10,
};

// The items, indexed by command id (entry 0 unused).
extern Menu* MenuItems[MI_COUNT + 1];

extern unsigned char ShowStartupWindow;   // cleared by "NOIS"
extern unsigned char StartWithInfoScreen;  // cleared by "ISSS"

// Runs the main screen until the user quits (QuitRequested set).
void RunMainMenu();

// Makes the ten items (CreateMenus) and frees them again, taking those on
// the bar off it first (DestroyMenus): call it before the menu module stops.
void CreateMenus();
void DestroyMenus();
void ShowMainMenus();
void HideMainMenus();
void ShowGameMenus();
void HideGameMenus();
