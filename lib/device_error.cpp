#include "lib/device_error.h"

#include <cerrno>
#include <cstdlib>

#include "lib/critical.h"

namespace {
// There are no drive letters here; the program's own files live on the
// drive a DOS user would call C:.
constexpr unsigned short ProgramDrive = 2;
constexpr unsigned short RetryAllowed = 0x1000;
constexpr int AskTheUser = 3;
}  // namespace

bool LB_IsDeviceError(int errnoValue) {
  switch (errnoValue) {
    case EROFS:
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return true;
    default:
      return false;
  }
}

bool LB_RetryDeviceError(int errnoValue) {
  if (!LB_IsDeviceError(errnoValue)) return false;
  LB_CriticalErrorInfo info{};
  info.errorCode = errnoValue == EROFS ? 0 : 2;  // 0: write-protected; 2: drive not ready
  info.ax = RetryAllowed | ProgramDrive;
  info.suggestedAction = AskTheUser;
  if (LB_CriticalErrorHandler(info) == LB_RETRY) return true;
  std::exit(1);
}
