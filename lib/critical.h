// The critical-error net: failures of disk and device operations that a user
// can mend (a removed medium, a write-protected location) ask Retry or Abort.
#pragma once

extern unsigned char CriticalErrorActive;
extern short CriticalErrorRetries;

void LBL_InstallCriticalErrorHandler();

// The information a failed device operation hands the handler.
struct LB_CriticalErrorInfo {
  unsigned short errorCode;  // 0 = write-protected
  unsigned short ax;         // bit 15: not a disk; bit 12: retry allowed; low byte: drive
  int suggestedAction;       // 1 retry, 2 delay then retry, 3 ask the user, 4/5 abort
};

enum { LB_RETRY = 1, LB_ABORT = 2 };

int LB_CriticalErrorHandler(const LB_CriticalErrorInfo& info);
bool LB_CriticalErrorDialog(const char* message);

// The dialog itself is drawn by the window toolkit, which sits above this
// library; the program hands its routine in at start-up. Without one every
// question is answered Abort.
using LB_CriticalDialogRoutine = bool (*)(const char* message);
void LB_SetCriticalErrorDialog(LB_CriticalDialogRoutine routine);
