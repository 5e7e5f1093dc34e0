// The screens' side of the game's screen hooks (game/screen_hooks.h): the
// rules' notes in a message box, the busy window, the overwrite question.
#pragma once

// Installs them; start-up calls it once, as do the fixtures that run the
// game's screens without start-up.
void InstallGameScreenHooks();

// The "Overwrite old saved game?" dialog: true to replace the old game.
bool AskOverwrite();
