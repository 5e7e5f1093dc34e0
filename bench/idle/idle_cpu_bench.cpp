// How much CPU and memory the program takes while it waits for the user,
// with the SDL backend on a virtual X display, for both ways of drawing the
// window side by side: the window surface scaled by the program itself
// (the default) and SDL's OpenGL renderer (`renderer=opengl`). States: the
// main screen, a dialog (New Game, whose edit field blinks its cursor), a
// timed question (whose clock counts down) and the pause screen (falling
// sand). Each state settles, then the process's user plus system time
// (/proc/PID/stat) is divided by the wall time over three samples, of which
// the median is shown; resident memory is read at the end of each state.
// Targets: under 1% of one core (3% for the pause), under 30 MB resident.
// The load average is printed, since other programs share the machine.
//
//   idle_cpu_bench [BL_EXECUTABLE [DATA_DIR]] [--seconds N] [--shots DIR]
//
// --shots writes a screenshot of each state into DIR (needs ImageMagick's
// import), to check that the keys led where they should.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdl_game/x_session.h"

namespace {

using namespace std::chrono_literals;

struct State {
  const char* name;
  double targetPercent;
};
constexpr std::array<State, 4> States = {{{"main screen", 1.0},
                                          {"New Game dialog", 1.0},
                                          {"timed question", 1.0},
                                          {"pause (sand)", 3.0}}};
constexpr long TargetKb = 30 * 1024;

struct Figure {
  double percent = -1;
  long residentKb = 0;
};

// CPU use of the game over `seconds` of wall time, in percent of one core.
double MeasureOnce(const xsession::Game& game, double seconds) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuBefore = game.CpuSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu = game.CpuSeconds() - cpuBefore;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return 100.0 * cpu / wall;
}

Figure Measure(const xsession::Game& game, double seconds) {
  std::this_thread::sleep_for(2s);  // let the state settle
  std::vector<double> samples;
  for (int i = 0; i < 3; ++i) samples.push_back(MeasureOnce(game, seconds));
  std::sort(samples.begin(), samples.end());
  return {samples[1], game.ResidentKb()};
}

void Shoot(const std::string& display, const std::string& dir, const std::string& name) {
  if (dir.empty()) return;
  const std::string command = "DISPLAY=" + display + " import -window root '" + dir + "/" + name +
                              ".png' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "idle_cpu_bench: no screenshot\n");
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Plays through the four states with one renderer; empty on failure.
std::vector<Figure> RunStates(const std::string& program, const std::string& data,
                              const std::string& renderer, double seconds, const std::string& shots) {
  xsession::VirtualDisplay display;
  if (!display.Start()) {
    std::fprintf(stderr, "idle_cpu_bench: Xvfb did not start\n");
    return {};
  }
  xsession::Game game(program, data, "/tmp/bl_idle_cpu_bench." + std::to_string(getpid()));
  game.SetPrefs("renderer=" + renderer + "\n");
  if (!game.Start(display.Name(), 1) || !game.FocusWindow(20s)) {
    std::fprintf(stderr, "idle_cpu_bench: the program's window did not appear\n%s",
                 game.Output().c_str());
    return {};
  }
  const auto keys = [&](const std::string& k, std::chrono::milliseconds settle = 700ms) {
    xsession::Xdotool(display.Name(), "key --delay 120 " + k, settle);
  };
  std::vector<Figure> figures;
  const auto measure = [&](const char* shot) {
    figures.push_back(Measure(game, seconds));
    Shoot(display.Name(), shots, renderer + "_" + shot);
  };

  keys("Return", 1500ms);  // past the information screen
  measure("main_screen");
  keys("alt+n", 1000ms);
  measure("dialog");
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
  measure("timed_question");
  keys("alt+p", 1000ms);
  measure("pause");
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = BL_EXECUTABLE, data = BL_DATA_DIR;
  std::string shots;
  double seconds = 4;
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
  std::printf("load average before: %s\n", LoadAverage().c_str());
  std::fflush(stdout);
  const std::vector<Figure> surface = RunStates(program, data, "surface", seconds, shots);
  const std::vector<Figure> opengl = RunStates(program, data, "opengl", seconds, shots);
  if (surface.size() != States.size() || opengl.size() != States.size()) return 1;

  std::printf("\n%-18s %22s %22s\n", "640x480 window", "window surface", "OpenGL renderer");
  bool met = true;
  for (std::size_t i = 0; i < States.size(); ++i) {
    std::printf("%-18s", States[i].name);
    for (const Figure& f : {surface[i], opengl[i]}) {
      std::printf("  %5.2f%% CPU %5.1f MB", f.percent, f.residentKb / 1024.0);
    }
    const bool ok = surface[i].percent < States[i].targetPercent && surface[i].residentKb < TargetKb;
    met = met && ok;
    std::printf("%s\n", ok ? "" : "   (window surface over its target)");
  }
  std::printf("load average after:  %s\n", LoadAverage().c_str());
  std::printf("targets (window surface): under 1%% of one core, 3%% in the pause, under 30 MB: %s\n",
              met ? "met" : "NOT met");
  return 0;
}
