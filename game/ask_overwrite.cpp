// The question before an old saved game is replaced.
#include "game/savegame.h"
#include "gfx/input.h"
#include "ui/control.h"
#include "ui/window.h"

bool AskOverwrite() {
  Window* dialog = WN_NewDialog(WF_TITLE, 25, 3, 1);
  dialog->title = "Overwrite old saved game?";
  CT_AddControl(&dialog->controls,
                CT_NewControl(CT_DEFAULT, 1, 40, 15, 0, 0, "&OK", "Overwrite the old game",
                              SC_ENTER));
  CT_AddControl(&dialog->controls,
                CT_NewControl(CT_BUTTON, 2, 105, 15, 0, 0, "&Cancel",
                              "Don't overwrite - go back to the game", SC_ESC));
  WN_OpenDialog(dialog, "Choose whether or not you want to save over an old game");
  // The dialog ends with the id of the chosen control: 1 for OK, 2 for Cancel.
  const unsigned char id = WN_RunDialog(dialog);
  WN_CloseDialog(dialog);
  // Only OK (id 1) agrees to overwrite; Cancel or any other ending returns false and keeps the old
  // saved game.
  return id == 1;
}
