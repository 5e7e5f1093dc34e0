// The hooks through which the rules reach the screen.
#include "game/screen_hooks.h"

#include <cstdarg>
#include <cstdio>

namespace {
GameScreenHooks Hooks{};
}  // namespace

void SetGameScreenHooks(const GameScreenHooks& hooks) { Hooks = hooks; }

void GameMessage(const char* format, ...) {
  if (Hooks.message == nullptr) return;
  // A message window holds one line of text; 1,024 bytes covers any of ours.
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Hooks.message(text);
}

bool GameAskOverwrite() { return Hooks.askOverwrite != nullptr && Hooks.askOverwrite(); }

GameBusy::GameBusy(const char* text) : open_(Hooks.busyBegin != nullptr) {
  if (open_) Hooks.busyBegin(text);
}

GameBusy::~GameBusy() { Close(); }

void GameBusy::Close() {
  if (open_ && Hooks.busyEnd != nullptr) Hooks.busyEnd();
  open_ = false;
}
