// The "New Game" command: number of players and questions, then each player's
// name, subjects and own options, then the game.
#pragma once

struct Window;
struct ControlGroup;
struct ControlEdit;

// The player-count radio group; its selection survives from one New Game to
// the next (starts at two players).
extern ControlGroup PlayerCountGroup;
// The name field shared by every player of the player dialog.
extern ControlEdit PlayerNameEdit;

// Runs both dialogs and, when the user accepts them, the game.
void NewGameDialog();

// Asks for the settings of players 0 .. playerCount-1; true when every player
// was accepted, false on Cancel.
bool PlayerSetupDialog(int playerCount);

// Cuts a name (from a saved game, say) to what the name field can hold, so
// that it shows wherever a player's name is drawn.
void FitNameToField(char* name);
// The same for every player's name.
void FitPlayerNames();

// Shows player `player`'s settings in the player dialog's controls.
void LoadPlayerIntoDialog(Window* window, int player);
// Stores the player dialog's controls into player `player`.
void StorePlayerFromDialog(Window* window, int player);
