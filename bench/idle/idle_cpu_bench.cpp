// How much CPU and memory the program takes while it waits for the user,
// and how often it wakes, with the SDL backend on a virtual X display, for
// both ways of drawing the window side by side: the window surface scaled by
// the program itself (the default) and SDL's OpenGL renderer
// (`renderer=opengl`). States: the main screen, a dialog with nothing that
// moves (Help), a dialog whose edit field blinks its cursor (New Game), a
// timed question (whose clock counts down) and the pause screen (falling
// sand). Each state settles, then over three samples the process's user
// plus system time (/proc/PID/stat) and its threads' voluntary context
// switches (each a sleep that something ended: a wake-up) are divided by
// the wall time; the median is shown. A picture sent to the X server costs
// one more switch (the wait for its reply) besides the wake-up that drew it.
// Resident memory is read at the end of each state.
// Targets: at most 1 wake-up a second on the main screen and in a still
// dialog, 2 in a timed question; under 1% of one core in every state, the
// pause included; under 30 MB resident. The load average is printed, since
// other programs share the machine.
//
//   idle_cpu_bench [BL_EXECUTABLE [DATA_DIR]] [--seconds N] [--screen WxH] [--shots DIR]
//
// --seconds is the length of one sample, at most 8: the timed question
// allows 30 seconds for the three samples and the settling before them.
// --screen sets the virtual display (default 1280x1024, where the window
// opens at 1280x960). --shots writes a screenshot of each state into DIR
// (needs scrot or ImageMagick's import), to check that the keys led where
// they should.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/sdl_game/x_session.h"

namespace {

using namespace std::chrono_literals;

struct State {
  const char* name;
  double targetPercent;
  double targetWakeUps;  // a second; 0: none (the blinking cursor sets its own)
};
constexpr std::array<State, 5> States = {{{"main screen", 1.0, 1.0},
                                          {"Help (still dialog)", 1.0, 1.0},
                                          {"New Game (cursor)", 1.0, 0},
                                          {"timed question", 1.0, 2.0},
                                          {"pause (sand)", 1.0, 0}}};
constexpr long TargetKb = 30 * 1024;

struct Figure {
  double percent = -1;
  double wakeUps = -1;  // voluntary context switches a second
  long residentKb = 0;
};

// CPU use of the game over `seconds` of wall time, in percent of one core,
// and its wake-ups a second.
std::pair<double, double> MeasureOnce(const xsession::Game& game, double seconds) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuBefore = game.CpuSeconds();
  const long wakeUpsBefore = game.WakeUps();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu = game.CpuSeconds() - cpuBefore;
  const long wakeUps = game.WakeUps() - wakeUpsBefore;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {100.0 * cpu / wall, static_cast<double>(wakeUps) / wall};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Figure Measure(const xsession::Game& game, double seconds) {
  std::this_thread::sleep_for(2s);  // let the state settle
  std::vector<double> cpu, wakeUps;
  for (int i = 0; i < 3; ++i) {
    const auto [percent, wakes] = MeasureOnce(game, seconds);
    cpu.push_back(percent);
    wakeUps.push_back(wakes);
  }
  return {Median(cpu), Median(wakeUps), game.ResidentKb()};
}

void Shoot(const std::string& display, const std::string& dir, const std::string& name) {
  if (dir.empty()) return;
  const std::string file = "'" + dir + "/" + name + ".png'";
  const std::string command = "DISPLAY=" + display + " scrot -o " + file +
                              " >/dev/null 2>&1 || DISPLAY=" + display + " import -window root " +
                              file + " >/dev/null 2>&1";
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
                              const std::string& screen, const std::string& renderer,
                              double seconds, const std::string& shots) {
  xsession::VirtualDisplay display(screen + "x24");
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
  keys("F1", 1000ms);
  measure("help");
  keys("Escape");
  keys("alt+n", 1000ms);
  measure("new_game");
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
  std::string shots, screen = "1280x1024";
  double seconds = 4;
  for (int i = 1, positional = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--screen" && i + 1 < argc) {
      screen = argv[++i];
    } else if (arg == "--shots" && i + 1 < argc) {
      shots = argv[++i];
    } else if (positional++ == 0) {
      program = arg;
    } else {
      data = arg;
    }
  }
  if (seconds <= 0 || 3 * seconds + 2 >= 30) {
    std::fprintf(stderr, "idle_cpu_bench: --seconds must be above 0 and at most 8\n");
    return 2;
  }
  if (!xsession::ToolsPresent()) {
    std::printf("idle_cpu_bench: skipped, Xvfb or xdotool is not installed\n");
    return 0;
  }
  std::printf("load average before: %s\n", LoadAverage().c_str());
  std::fflush(stdout);
  const std::vector<Figure> surface = RunStates(program, data, screen, "surface", seconds, shots);
  const std::vector<Figure> opengl = RunStates(program, data, screen, "opengl", seconds, shots);
  if (surface.size() != States.size() || opengl.size() != States.size()) return 1;

  std::printf("\nscreen %s%34s%34s\n", screen.c_str(), "window surface", "OpenGL renderer");
  bool met = true;
  for (std::size_t i = 0; i < States.size(); ++i) {
    std::printf("%-20s", States[i].name);
    for (const Figure& f : {surface[i], opengl[i]}) {
      std::printf("  %5.2f%% CPU %5.1f wake/s %5.1f MB", f.percent, f.wakeUps,
                  f.residentKb / 1024.0);
    }
    const Figure& f = surface[i];
    const bool ok = f.percent < States[i].targetPercent && f.residentKb < TargetKb &&
                    (States[i].targetWakeUps == 0 || f.wakeUps <= States[i].targetWakeUps);
    met = met && ok;
    std::printf("%s\n", ok ? "" : "   (window surface over its target)");
  }
  std::printf("load average after:  %s\n", LoadAverage().c_str());
  std::printf(
      "targets (window surface): under 1%% of one core, at most 1 wake-up a second on the main "
      "screen\n"
      "and in a still dialog, 2 in a timed question, under 30 MB: %s\n",
      met ? "met" : "NOT met");
  return 0;
}
