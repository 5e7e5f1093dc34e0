// The Retry/Abort question for failed device operations.
#pragma once

// Returns true when the user chose Abort.
bool CriticalErrorDialogWindow(const char* message);
