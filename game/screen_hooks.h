// How the rules reach the screen. The game's rules never draw: a note for
// the players, the window shown while a saved game is read or written and
// the question before an old saved game is replaced go through these hooks,
// which the screens install at start-up (InstallGameScreenHooks). Without
// them the rules run silently and never replace a saved game, as the game's
// own tests and the tools need.
#pragma once

struct GameScreenHooks {
  // A note the players read and acknowledge; TEXT is complete.
  void (*message)(const char* text);
  // A window naming work under way ("Saving"), closed by busyEnd.
  void (*busyBegin)(const char* text);
  void (*busyEnd)();
  // "Overwrite old saved game?": true to replace it.
  bool (*askOverwrite)();
};
void SetGameScreenHooks(const GameScreenHooks& hooks);

// The rules' side of the hooks: printf-style notes, the busy window (open
// for the life of a GameBusy), the overwrite question.
void GameMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool GameAskOverwrite();

class GameBusy {
 public:
  explicit GameBusy(const char* text);
  ~GameBusy();
  GameBusy(const GameBusy&) = delete;
  GameBusy& operator=(const GameBusy&) = delete;
  // Closes the window early (before a message that follows it).
  void Close();

 private:
  bool open_;
};
