#include "platform/sdl/sdl_signals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

namespace {

// A signal handler may not touch SDL's event queue; a thread of our own that
// takes the signals with sigwait may, and its SDL_QUIT event wakes the game's
// wait like any other event.
void WaitForSignals(sigset_t signals) {
  bool asked = false;
  for (;;) {
    int signal = 0;
    if (sigwait(&signals, &signal) != 0) continue;
    if (asked) _exit(128 + signal);  // the second time: now
    asked = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // namespace

void PLL_CatchQuitSignals() {
  static bool started = false;
  if (started) return;
  started = true;
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(WaitForSignals, signals).detach();
}
