// Key to screen: how long after a key reaches the X server the program's
// window shows the change. XTest sends the key, XDamage reports the first
// drawing into the window. The floor is a minimal X client that fills a
// rectangle on each key press; the program is measured with both ways of
// drawing its window (window surface, OpenGL renderer), typing into the New
// Game dialog's edit field: keys into a still window (drawn at once) and
// keys 4 ms after the frame of the key before (the frame waits for its
// turn: at most until 16 ms after the last one, so about 12 ms). Median and 90th percentile of
// N keys each. Target: the window surface within 2 ms of the floor.
//
//   key_latency_bench [BL_EXECUTABLE [DATA_DIR]] [--keys N]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdl_game/x_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The floor: a window that fills a rectangle at every key press.
[[noreturn]] void FloorClient(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) _exit(1);
  const int screen = DefaultScreen(d);
  const Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 200, 200, 0,
                                       BlackPixel(d, screen), WhitePixel(d, screen));
  XStoreName(d, w, "latency floor");
  XSelectInput(d, w, KeyPressMask);
  XMapWindow(d, w);
  GC gc = XCreateGC(d, w, 0, nullptr);
  bool on = false;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != KeyPress) continue;
    on = !on;
    XSetForeground(d, gc, on ? BlackPixel(d, screen) : WhitePixel(d, screen));
    XFillRectangle(d, w, gc, 10, 10, 40, 40);
    XFlush(d);
  }
}

Window FindWindow(const std::string& display, const std::string& name) {
  const std::string command = "DISPLAY=" + display + " timeout 20 xdotool search --sync --name '^" +
                              name + "$' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  unsigned long id = 0;
  if (std::fscanf(pipe, "%lu", &id) != 1) id = 0;
  pclose(pipe);
  if (id) {
    const std::string focus =
        "DISPLAY=" + display + " xdotool windowfocus --sync " + std::to_string(id);
    if (std::system(focus.c_str()) != 0) return 0;
  }
  return id;
}

class DamageWatch {
 public:
  DamageWatch(Display* d, Window w) : d_(d) {
    int error = 0;
    if (!XDamageQueryExtension(d, &eventBase_, &error)) return;
    damage_ = XDamageCreate(d, w, XDamageReportNonEmpty);
  }
  bool Ok() const { return damage_ != 0; }

  // Waits until the window has had no drawing for `quiet`; the time of the
  // last drawing (a key may bring more than one frame).
  Clock::time_point Settle(std::chrono::milliseconds quiet) {
    Clock::time_point last = Clock::now();
    for (;;) {
      XDamageSubtract(d_, damage_, None, None);
      XFlush(d_);
      if (!NextDamage(Clock::now() + quiet)) return last;
      last = Clock::now();
    }
  }

  // Milliseconds from sending `key` to the first damage; -1 after 1 s.
  double KeyToScreen(KeySym key) {
    XDamageSubtract(d_, damage_, None, None);
    XSync(d_, False);
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
    }
    const KeyCode code = XKeysymToKeycode(d_, key);
    const auto start = Clock::now();
    XTestFakeKeyEvent(d_, code, True, CurrentTime);
    XTestFakeKeyEvent(d_, code, False, CurrentTime);
    XFlush(d_);
    if (!NextDamage(start + 1s)) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

 private:
  bool NextDamage(Clock::time_point limit) {
    for (;;) {
      while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type == eventBase_ + XDamageNotify) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
      if (left.count() <= 0) return false;
      pollfd ready{ConnectionNumber(d_), POLLIN, 0};
      poll(&ready, 1, static_cast<int>(left.count()) + 1);
    }
  }

  Display* d_;
  int eventBase_ = 0;
  Damage damage_ = 0;
};

struct Series {
  double median = -1, p90 = -1;
  int lost = 0;
};

// `count` keys alternating between `a` and `b`. With `gap` 0 each comes
// when the window has been still for 150 ms; otherwise it comes `gap` after
// the frame of a key sent just before it.
Series Measure(DamageWatch& watch, int count, KeySym a, KeySym b, std::chrono::milliseconds gap) {
  std::vector<double> times;
  Series s;
  for (int i = 0; i < count; ++i) {
    watch.Settle(150ms);
    if (gap.count() > 0) {
      if (watch.KeyToScreen(i % 2 ? a : b) < 0) continue;
      std::this_thread::sleep_for(gap);
    }
    const double ms = watch.KeyToScreen(i % 2 ? b : a);
    if (ms < 0)
      ++s.lost;
    else
      times.push_back(ms);
  }
  if (times.empty()) return s;
  std::sort(times.begin(), times.end());
  s.median = times[times.size() / 2];
  s.p90 = times[times.size() * 9 / 10];
  return s;
}

void Print(const char* what, const Series& s) {
  std::printf("%-44s median %6.2f ms   90%% %6.2f ms", what, s.median, s.p90);
  if (s.lost) std::printf("   (%d keys drew nothing)", s.lost);
  std::printf("\n");
  std::fflush(stdout);
}

Series MeasureFloor(const std::string& display, Display* d, int count) {
  std::fflush(stdout);
  const pid_t client = fork();
  if (client == 0) FloorClient(display);
  Series s;
  if (const Window w = FindWindow(display, "latency floor")) {
    DamageWatch watch(d, w);
    if (watch.Ok()) s = Measure(watch, count, XK_a, XK_b, 0ms);
  }
  kill(client, SIGTERM);
  waitpid(client, nullptr, 0);
  return s;
}

// The program with one renderer: spaced keys, then keys right after a frame.
bool MeasureGame(const std::string& program, const std::string& data, const std::string& renderer,
                 int count) {
  xsession::VirtualDisplay virtualDisplay;
  if (!virtualDisplay.Start()) return false;
  const std::string display = virtualDisplay.Name();
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  struct Closer {
    Display* d;
    ~Closer() { XCloseDisplay(d); }
  } closer{d};
  xsession::Game game(program, data, "/tmp/bl_key_latency_bench." + std::to_string(getpid()));
  game.SetPrefs("renderer=" + renderer + "\n");
  if (!game.Start(display, 1)) return false;
  const Window w = FindWindow(display, "Brainlark");
  if (!w) return false;
  std::this_thread::sleep_for(3s);                               // OpenGL takes its time to start
  xsession::Xdotool(display, "key --delay 120 Return", 1500ms);  // the information screen
  xsession::Xdotool(display, "key --delay 120 alt+n BackSpace BackSpace", 1000ms);
  DamageWatch watch(d, w);
  if (!watch.Ok()) return false;
  Print((renderer + ", keys into a still window").c_str(),
        Measure(watch, count, XK_1, XK_BackSpace, 0ms));
  Print((renderer + ", keys 4 ms after the last frame").c_str(),
        Measure(watch, count, XK_1, XK_BackSpace, 4ms));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = BL_EXECUTABLE, data = BL_DATA_DIR;
  int count = 100;
  for (int i = 1, positional = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--keys" && i + 1 < argc)
      count = std::max(2, std::atoi(argv[++i]));
    else if (positional++ == 0)
      program = arg;
    else
      data = arg;
  }
  if (!xsession::ToolsPresent()) {
    std::printf("key_latency_bench: skipped, Xvfb or xdotool is not installed\n");
    return 0;
  }
  xsession::VirtualDisplay display;
  if (!display.Start()) {
    std::fprintf(stderr, "key_latency_bench: Xvfb did not start\n");
    return 1;
  }
  Display* d = XOpenDisplay(display.Name().c_str());
  int event = 0, error = 0, major = 0, minor = 0;
  if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "key_latency_bench: no XTest on the virtual display\n");
    return 1;
  }
  Print("X floor (a minimal X client)", MeasureFloor(display.Name(), d, count));
  XCloseDisplay(d);
  for (const char* renderer : {"surface", "opengl"}) {
    if (!MeasureGame(program, data, renderer, count)) {
      std::fprintf(stderr, "key_latency_bench: the program's window did not appear (%s)\n",
                   renderer);
      return 1;
    }
  }
  return 0;
}
