// The hooks to the main screen's About, Help and high-score screens.
#include "screens/menus/shared_screens.h"

namespace {
SharedScreenHooks Hooks{};
}  // namespace

void SetSharedScreenHooks(const SharedScreenHooks& hooks) { Hooks = hooks; }

void OpenAboutScreen() {
  if (Hooks.about) Hooks.about();
}

void OpenHelpScreen(int scanCode) {
  if (Hooks.help) Hooks.help(scanCode);
}

void OpenHighScoreScreen() {
  if (Hooks.highScores) Hooks.highScores();
}
