// The screens the game opens but the main screen owns: About (Info), Help
// (F1) and the high-score table. They live in screens/, above the game's
// screens, so the game reaches them through these hooks, which the main
// screen installs at start-up (InstallScreenHooks, screens/main_loop.h).
// Without them the game's screens simply do not open them.
#pragma once

struct SharedScreenHooks {
  void (*about)();
  void (*help)(int scanCode);
  void (*highScores)();
};
void SetSharedScreenHooks(const SharedScreenHooks& hooks);

void OpenAboutScreen();
void OpenHelpScreen(int scanCode);
void OpenHighScoreScreen();
