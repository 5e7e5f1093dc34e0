// What the rules show: notes, the busy window while a saved game is read or
// written, and the question before an old saved game is replaced.
#include "screens/game/rules_hooks.h"

#include "game/screen_hooks.h"
#include "gfx/input.h"
#include "ui/control.h"
#include "ui/window.h"

namespace {

// A message box holds 127 characters; WN_Printf cuts longer notes there.
void ShowNote(const char* text) { WN_Printf("%s", text); }

Window* BusyWindow = nullptr;

void OpenBusyWindow(const char* text) {
  if (BusyWindow != nullptr) WN_CloseWindow(BusyWindow);
  BusyWindow = WN_NewMessage(text, 0, 0);
  WN_ShowWindow(BusyWindow, 1);
}

void CloseBusyWindow() {
  if (BusyWindow != nullptr) WN_CloseWindow(BusyWindow);
  BusyWindow = nullptr;
}

}  // namespace

bool AskOverwrite() {
  Window* dialog = WN_NewDialog(WF_TITLE, 25, 3, 1);
  dialog->title = "Overwrite old saved game?";
  CT_AddControl(&dialog->controls, CT_NewControl(CT_DEFAULT, 1, 40, 15, 0, 0, "&OK",
                                                 "Overwrite the old game", SC_ENTER));
  CT_AddControl(&dialog->controls, CT_NewControl(CT_BUTTON, 2, 105, 15, 0, 0, "&Cancel",
                                                 "Don't overwrite - go back to the game", SC_ESC));
  WN_OpenDialog(dialog, "Choose whether or not you want to save over an old game");
  const unsigned char id = WN_RunDialog(dialog);
  WN_CloseDialog(dialog);
  return id == 1;
}

void InstallGameScreenHooks() {
  SetGameScreenHooks({ShowNote, OpenBusyWindow, CloseBusyWindow, AskOverwrite});
}
