// What the reader shows while it works, through routines start-up hands it:
// the reader itself sits below the window toolkit.
#include "db/internal.h"

namespace {
DB_ProgressHooks Hooks{};
}  // namespace

void DB_SetProgressHooks(const DB_ProgressHooks& hooks) { Hooks = hooks; }

void DBL_ProgressBegin(const char* message) {
  if (Hooks.begin) Hooks.begin(message);
}

void DBL_ProgressStatus(const char* text) {
  if (Hooks.status) Hooks.status(text);
}

void DBL_ProgressEnd() {
  if (Hooks.end) Hooks.end();
}
