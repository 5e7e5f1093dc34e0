// How much CPU the program takes while it waits for the user, with the SDL
// backend on a virtual X display: on the main screen, in a dialog (New Game,
// whose edit field blinks its cursor) and during a timed question (whose
// clock counts down). Each state is held for about five seconds and the
// process's user plus system time (/proc/PID/stat) is divided by the wall
// time. The target is below 2% of one core in each state.
//
//   idle_cpu_bench [BL_EXECUTABLE [DATA_DIR]] [--seconds N] [--shots DIR]
//
// --shots writes a screenshot of each state into DIR (needs ImageMagick's
// import), to check that the keys led where they should.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/sdl_game/x_session.h"

namespace {

using namespace std::chrono_literals;
constexpr double TargetPercent = 2.0;

// CPU use of the game over `seconds` of wall time, in percent of one core.
double MeasureIdle(const xsession::Game& game, double seconds) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuBefore = game.CpuSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu = game.CpuSeconds() - cpuBefore;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return 100.0 * cpu / wall;
}

void Shoot(const std::string& display, const std::string& dir, const char* name) {
  if (dir.empty()) return;
  const std::string command = "DISPLAY=" + display + " import -window root '" + dir + "/" + name +
                              ".png' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "idle_cpu_bench: no screenshot\n");
}

void Report(const char* state, double percent) {
  std::printf("%-18s %5.2f%% of one core%s\n", state, percent,
              percent < TargetPercent ? "" : "   (over the 2% target)");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = BL_EXECUTABLE, data = BL_DATA_DIR;
  std::string shots;
  double seconds = 5;
  for (int i = 1, positional = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--shots" && i + 1 < argc) {
      shots = argv[++i];
    } else if (positional++ == 0) {
      program = arg;
    } else {
      data = arg;
    }
  }
  if (!xsession::ToolsPresent()) {
    std::printf("idle_cpu_bench: skipped, Xvfb or xdotool is not installed\n");
    return 0;
  }
  xsession::VirtualDisplay display;
  if (!display.Start()) {
    std::fprintf(stderr, "idle_cpu_bench: Xvfb did not start\n");
    return 1;
  }
  xsession::Game game(program, data, "/tmp/bl_idle_cpu_bench." + std::to_string(getpid()));
  if (!game.Start(display.Name(), 1) || !game.FocusWindow(20s)) {
    std::fprintf(stderr, "idle_cpu_bench: the program's window did not appear\n%s",
                 game.Output().c_str());
    return 1;
  }
  const auto keys = [&](const std::string& k, std::chrono::milliseconds settle = 700ms) {
    xsession::Xdotool(display.Name(), "key --delay 120 " + k, settle);
  };

  keys("Return", 1500ms);  // past the information screen
  Report("main screen", MeasureIdle(game, seconds));
  Shoot(display.Name(), shots, "main_screen");

  keys("alt+n", 1000ms);
  Report("New Game dialog", MeasureIdle(game, seconds));
  Shoot(display.Name(), shots, "dialog");
  keys("Escape");

  // Timed play on, then a one-player game; the question allows 30 seconds.
  keys("alt+u");
  keys("alt+t");
  keys("Return");
  keys("alt+n");
  for (int i = 0; i < 3; ++i) keys("alt+p");
  keys("Return", 1000ms);
  xsession::Xdotool(display.Name(), "type --delay 120 Idle", 300ms);
  keys("Return", 1500ms);
  Report("timed question", MeasureIdle(game, seconds));
  Shoot(display.Name(), shots, "timed_question");
  return 0;
}
