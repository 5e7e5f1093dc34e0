/*
 * LB_Exit releases the memory reserve and lets an installed handler act first, so a handler that
 * throws leaves the modules running. A message means a fatal end: exit code 1, with the message
 * written to standard error. A null format means shutdown, then the exit screen unless
 * NoExitScreen is set, then exit code 0.
 */
#include "lib/exit.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "lib/exit_screen.h"
#include "lib/library.h"
#include "lib/reserve.h"

unsigned char NoExitScreen = 0;
unsigned char Exiting = 0;

namespace {
LB_ExitHandler ExitHandler = nullptr;
LB_FatalNotice FatalNotice = nullptr;
}  // namespace

void LB_SetExitHandler(LB_ExitHandler handler) { ExitHandler = handler; }
LB_ExitHandler LB_GetExitHandler() { return ExitHandler; }
void LB_SetFatalNotice(LB_FatalNotice notice) { FatalNotice = notice; }

void LB_ThrowOnExit(const std::string& message, int exitCode) {
  throw LB_FatalError{message, exitCode};
}

void LB_Exit(const char* format, ...) {
  LBL_ReleaseReserve();

  if (format) {
    char message[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (ExitHandler) ExitHandler(message, 1);

    if (!Exiting) {
      // Set before shutdown, so an LB_Exit reached from a stop routine does not stop the modules a
      // second time.
      Exiting = 1;
      LB_Shutdown();
    }
    std::fprintf(stderr, "\n%s\n", message);
    std::fflush(stderr);
    // Whoever started the game from a desktop has no terminal to read.
    if (FatalNotice && message[0]) FatalNotice(message);
    std::exit(1);
  }

  if (ExitHandler) ExitHandler(std::string(), 0);
  if (Exiting) std::exit(1);
  LB_Shutdown();
  if (!NoExitScreen) LB_ShowExitScreen();
  std::fflush(stdout);
  std::exit(0);
}
