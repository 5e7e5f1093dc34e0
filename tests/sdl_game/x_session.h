// The real program with its SDL backend on a virtual X display, driven by
// xdotool as a user would drive it. Used by the SDL game test and the idle
// CPU benchmark.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace xsession {

// True when Xvfb and xdotool can be run.
bool ToolsPresent();

// An Xvfb server on a display number it picks itself (-displayfd), stopped
// when this object goes.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(std::string screen = "1024x768x24") : screen_(std::move(screen)) {}
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();
  bool Start();
  const std::string& Name() const { return name_; }  // ":N"

 private:
  std::string screen_;
  pid_t pid_ = -1;
  std::string name_;
};

// A small window manager (openbox) on the display, stopped when this
// object goes. Start() is false where none is installed.
class WindowManager {
 public:
  WindowManager() = default;
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  ~WindowManager();
  bool Start(const std::string& display);

 private:
  pid_t pid_ = -1;
};

// `bl BRAINLRK` in a scratch copy of the data folder, on the given display,
// with SDL audio off and its preferences inside the scratch folder.
class Game {
 public:
  Game(const std::string& program, const std::string& data, const std::string& folder);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();  // kills the program if it still runs

  // The window's preferences file (platform.ini) for the next Start.
  void SetPrefs(const std::string& text) { prefs_ = text; }
  // `fresh`: a new scratch folder; else the last run's files stay (its
  // preferences and settings), as for a user starting the game again. An
  // empty display: no DISPLAY at all, as over ssh.
  bool Start(const std::string& display, unsigned seed, bool fresh = true);
  // Sends the program a signal (SIGTERM, SIGINT); false when it is not running.
  bool Signal(int signal) const;
  // Waits for the program's window and gives it the keyboard focus.
  bool FocusWindow(std::chrono::seconds limit);
  // Waits up to `limit` for the program to end; its exit code, or -1 when it
  // still runs (it is then killed), 128 + signal when a signal ended it.
  int WaitForExit(std::chrono::seconds limit);
  // User plus system CPU time so far, in seconds (/proc/PID/stat).
  double CpuSeconds() const;
  // How often the program's threads have gone to sleep and been woken so
  // far: their voluntary context switches (/proc/PID/task/*/status).
  long WakeUps() const;
  // Resident memory now, in kilobytes (/proc/PID/status VmRSS).
  long ResidentKb() const;

  const std::string& Folder() const { return folder_; }
  std::string Output() const;  // standard output and error so far

 private:
  std::string program_, data_, folder_, display_;
  std::string prefs_;
  pid_t pid_ = -1;
};

// Runs `xdotool ARGS` on the display; true when it succeeded. Then lets the
// program react for `settle` (a flashing button drops keys typed meanwhile).
bool Xdotool(const std::string& display, const std::string& args, std::chrono::milliseconds settle);
// What `xdotool ARGS` prints on the display.
std::string XdotoolOutput(const std::string& display, const std::string& args);

}  // namespace xsession
