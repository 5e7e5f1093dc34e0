// The one way the program ends: LB_Exit.
#pragma once

#include <string>

// A null format is the normal end (exit code 0, exit screen); any other
// format is a fatal error written to standard error (exit code 1).
[[noreturn]] void LB_Exit(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Set by the main loop from the database's "NOES" resource.
extern unsigned char NoExitScreen;
// Set by LB_Exit before it stops the modules after a fatal error.
extern unsigned char Exiting;

// Tests and fuzzers catch fatal errors instead of ending the process: with a
// handler installed, LB_Exit calls it with the formatted message (empty for
// a normal end) and the exit code. A handler used this way throws, normally
// LB_FatalError; if it returns, LB_Exit goes on as usual.
using LB_ExitHandler = void (*)(const std::string& message, int exitCode);
void LB_SetExitHandler(LB_ExitHandler handler);
LB_ExitHandler LB_GetExitHandler();  // the handler installed, or null

struct LB_FatalError {
  std::string message;
  int exitCode;
};
// A ready-made handler that throws LB_FatalError.
void LB_ThrowOnExit(const std::string& message, int exitCode);

// Called with a fatal message after the modules stopped, so a backend with a
// window can show it in a message box as well.
using LB_FatalNotice = void (*)(const char* message);
void LB_SetFatalNotice(LB_FatalNotice notice);
