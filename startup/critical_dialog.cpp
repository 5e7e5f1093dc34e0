/*
 * Asks Retry or Abort after a failed device operation: pushes a status line, shows a two-button
 * dialog, blocks until one is chosen, then puts back the cursor, status and window and returns
 * true for Abort.
 */
#include "startup/critical_dialog.h"

#include "gfx/cursor.h"
#include "gfx/input.h"
#include "ui/control.h"
#include "ui/status.h"
#include "ui/window.h"

namespace {
constexpr unsigned char RetryId = 1;
constexpr unsigned char AbortId = 2;
constexpr unsigned char EnterScanCode = 28;
}  // namespace

bool CriticalErrorDialogWindow(const char* message) {
  MN_PushStatusText("An MS-DOS Critical Error has occurred - please select Retry or Abort");
  Window* window = WN_NewDialog(WF_TITLE, 28, 3, 1);
  window->title = message;
  window->interiorColor = 12;
  window->bevelColor = 4;
  CT_AddControl(&window->controls, CT_NewControl(CT_DEFAULT, RetryId, 20, 15, 0, 0, "&Retry",
                                                 "Retry the operation", EnterScanCode));
  CT_AddControl(&window->controls,
                CT_NewControl(CT_BUTTON, AbortId, 150, 15, 0, 0, "&Abort", "Abort Brainlark", 0));
  CT_PrepareControls(window->controls);
  WN_ShowWindow(window, 1);

  // The user must be able to click even where the cursor is hidden.
  const bool showedCursor = DR_CursorHide > 0;
  // A positive DR_CursorHide is lowered by one while the dialog waits and raised again afterwards,
  // so the caller's count comes back unchanged.
  if (showedCursor) {
    --DR_CursorHide;
    DR_RestoreCursor();
  }
  // Id 0 is neither button, so the loop keeps waiting on any event result other than Retry or
  // Abort.
  unsigned char id = 0;
  while (id != RetryId && id != AbortId) id = WN_DialogEvent(window, nullptr);
  if (showedCursor) {
    ++DR_CursorHide;
    DR_RemoveCursor();
  }
  MN_PopStatus();
  WN_CloseWindow(window);
  return id == AbortId;
}
