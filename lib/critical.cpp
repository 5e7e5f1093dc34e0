/*
 * Handles a device failure. The handler first retries quietly while a counter lasts, then asks
 * Retry or Abort through the registered routine. On Abort it shuts the library down and prints the
 * reason. CriticalErrorActive is set while one failure is handled and cleared when it ends in a
 * retry.
 */
#include "lib/critical.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "lib/library.h"

unsigned char CriticalErrorActive = 0;
short CriticalErrorRetries = 20;

namespace {

constexpr short QuietRetries = 20;
LB_CriticalDialogRoutine DialogRoutine = nullptr;

std::string LBL_DeviceMessage(const LB_CriticalErrorInfo& info) {
  // Bit 15 gives a generic message. Otherwise '~' becomes the drive letter from ax's low byte, so
  // 2 gives 'C'.
  if (info.ax & 0x8000) return "Device Error";
  std::string message = info.errorCode == 0 ? "Drive ~ is Write Protected" : "Error on Drive ~";
  const char drive = static_cast<char>('A' + (info.ax & 0xFF));
  for (char& ch : message) {
    if (ch == '~') ch = drive;
  }
  return message;
}

// Abort: leave the screen to the text console and say why.
int LBL_Abort(const std::string& text) {
  LB_Shutdown();
  std::fputs(text.c_str(), stdout);
  std::fputs("\r\n", stdout);
  std::fflush(stdout);
  return LB_ABORT;
}

int LBL_AskUser(const LB_CriticalErrorInfo& info) {
  std::string message = LBL_DeviceMessage(info);
  CriticalErrorRetries = QuietRetries;
  bool abort = true;
  // Without bit 12 abort stays true and no question is asked.
  if (info.ax & 0x1000) abort = LB_CriticalErrorDialog(message.c_str());
  if (abort) return LBL_Abort(message);
  CriticalErrorActive = 0;
  return LB_RETRY;
}

}  // namespace

void LB_SetCriticalErrorDialog(LB_CriticalDialogRoutine routine) { DialogRoutine = routine; }

void LBL_InstallCriticalErrorHandler() { CriticalErrorRetries = QuietRetries; }

bool LB_CriticalErrorDialog(const char* message) {
  if (!LibraryStarted || !DialogRoutine) return true;
  return DialogRoutine(message);
}

int LB_CriticalErrorHandler(const LB_CriticalErrorInfo& info) {
  CriticalErrorActive = 1;

  switch (info.suggestedAction) {
    case 2:  // delay, then retry: at least one timer tick
      std::this_thread::sleep_for(std::chrono::milliseconds(55));
      [[fallthrough]];
    case 1:  // retry
      // Post-decrement: from 20, twenty calls retry quietly and the twenty-first asks the user.
      // Asking refills the counter.
      if (CriticalErrorRetries-- != 0) {
        CriticalErrorActive = 0;
        return LB_RETRY;
      }
      return LBL_AskUser(info);
    case 4:
    case 5:
      return LBL_Abort("MS-DOS critical error required termination");
    default:
      return LBL_AskUser(info);
  }
}
