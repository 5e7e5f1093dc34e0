// The menu bar and the main loop of the program.
#pragma once

// The menu items and sets, with QuitChosen, are in screens/menus/menus.h.

extern unsigned char ShowStartupWindow;    // cleared by "NOIS"
extern unsigned char StartWithInfoScreen;  // cleared by "ISSS"

// Runs the main screen until the user quits (QuitChosen set).
void RunMainMenu();

// Installs the hooks through which the rules (game/) and the game's screens
// reach the screens above them. Start-up calls it before RunMainMenu, as do
// the fixtures that run the screens without start-up.
void InstallScreenHooks();
