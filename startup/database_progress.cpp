/*
 * Connects the please-wait window to the database reader's three progress hooks: begin pushes a
 * status and shows a message, status updates the line and redraws, and end undoes both.
 */
#include "startup/database_progress.h"

#include <string>

#include "db/db.h"
#include "gfx/draw.h"
#include "ui/status.h"
#include "ui/window.h"

namespace {

Window* ProgressWindow = nullptr;
std::string ProgressText;  // the message window keeps a pointer to it

void ProgressBegin(const char* message) {
  MN_PushStatusText("Please wait...");
  ProgressText = message;
  ProgressWindow = WN_NewMessage(ProgressText.c_str(), 0, 0);
  WN_ShowWindow(ProgressWindow, 1);
}

void ProgressStatus(const char* text) {
  MN_SetStatus(text);
  DR_UpdateScreen();
}

void ProgressEnd() {
  MN_PopStatus();
  // End also works when no window is open, and the pointer is reset for the next begin.
  if (ProgressWindow) WN_CloseWindow(ProgressWindow);
  ProgressWindow = nullptr;
}

}  // namespace

void InstallDatabaseProgress() {
  DB_SetProgressHooks({ProgressBegin, ProgressStatus, ProgressEnd});
}
