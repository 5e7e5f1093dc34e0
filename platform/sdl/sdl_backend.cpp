// The SDL backend: a resizable window showing the visible page at the 4:3
// shape of the original monitor, keyboard and mouse in BIOS terms, and the
// speaker through SDL audio. The timer ticks are counted from the clock:
// nothing runs while the game waits but the one wait for input or the next
// thing due.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/exit.h"
#include "lib/narrow.h"
#include "platform/backend.h"
#include "platform/calendar.h"
#include "platform/letterbox.h"
#include "platform/page_diff.h"
#include "platform/page_scaler.h"
#include "platform/png_writer.h"
#include "platform/prefs.h"
#include "platform/sdl/app_icon.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/window_manager.h"
#include "platform/system_memory.h"
#include "platform/user_folders.h"
#include "platform/window_place.h"

namespace {

// The position that centres a window on DISPLAY.
int CentredOn(int display) {
  return static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(static_cast<unsigned>(display)));
}

constexpr Uint32 FrameMs = 16;        // show at most ~60 frames a second
constexpr Uint64 FrameWaitMs = 2000;  // how long a window manager's frame is awaited
// The name desktops know the program by: the desktop entry's file name and
// StartupWMClass, and the icon's name in the icon theme.
constexpr const char* AppId = "brainlark";

// The page in window colours, and the colour indices it was made from,
// kept outside the game's heap.
std::array<Uint32, PL_Width * PL_Height> Frame;
PL_PageDiff Page;

void ShowFatalNotice(const char* message) {
  // Shown after the window has gone, so the user sees why the game ended.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Brainlark", message, nullptr);
}

bool EnvSet(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value;
}

// Without a display SDL would run on its off-screen driver, where nobody
// sees the game.
bool InvisibleDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

class SdlBackend : public PL_Backend {
 public:
  SdlBackend() {
    PL_DriverMemoryScope driver;
    const bool chosen = EnvSet("SDL_VIDEODRIVER");
#if defined(__unix__) && !defined(__APPLE__)
    // Over ssh, say; SDL would also try its Wayland library, which complains
    // on the console. A Linux console's own screen is still there to be
    // asked for (SDL_VIDEODRIVER=kmsdrm).
    if (!chosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
      LB_Exit(
          "PL_Open: No display to show the game on (DISPLAY is not set); "
          "BL_PLATFORM=headless runs it without one");
    }
#endif
    // Ctrl+C in the terminal and SIGTERM end the game as closing its window
    // does; SDL's own handlers would not wake a wait that has no deadline.
    // Before SDL starts any thread, so that none of them takes the signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    PLL_CatchQuitSignals();
    // A game waiting at its menu should not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Docks and task bars match the window with the desktop entry by this.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", AppId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", AppId, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LB_Exit("PL_Open: Couldn't start SDL: %s", SDL_GetError());
    }
    if (InvisibleDriver(SDL_GetCurrentVideoDriver()) && !chosen) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      const char* display = SDL_getenv("DISPLAY");
      LB_Exit(
          "PL_Open: Couldn't reach the display \"%s\" to show the game on; "
          "BL_PLATFORM=headless runs it without one",
          display ? display : "");
    }
    prefsPath_ = PL_PrefsPath();
    prefs_ = PL_LoadPrefs(prefsPath_);
    OpenWindow();
    start_ = SDL_GetPerformanceCounter();
    frequency_ = SDL_GetPerformanceFrequency();
    speaker_.Open(prefs_.volume);
    SDL_StartTextInput();
    LB_SetFatalNotice(ShowFatalNotice);
  }

  void Close() override {
    PL_DriverMemoryScope driver;
    speaker_.Close();
    SavePrefs();
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Only what differs from the last page is converted and later sent to
  // the screen: a blinking cursor costs a few pixels, not a whole frame.
  void Present(const std::uint8_t* pixels, const std::uint8_t palette[17]) override {
    if (Page.Take(pixels, palette, [&](int y, int x0, int x1) {
          const std::uint8_t* in = pixels + y * PL_Width;
          Uint32* out = Frame.data() + y * PL_Width;
          for (int x = x0; x < x1; ++x) out[x] = Page.Colour(in[x]);
          changed_.Add(x0, y, x1, y + 1);
        }))
      redraw_ = true;
    if (Pending() && SDL_GetTicks() - lastRender_ >= FrameMs) Render();
  }

  bool PollInput(PL_Input& input) override {
    if (inputs_.empty()) PumpEvents();
    RenderIfDue();
    if (inputs_.empty()) return false;
    input = inputs_.front();
    inputs_.pop_front();
    return true;
  }

  bool HasMouse() override { return true; }

  std::uint32_t Ticks() override {
    const double seconds =
        static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(frequency_);
    return static_cast<std::uint32_t>(seconds * PL_TicksPerSecond);
  }

  PL_DateTime Now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return PL_LocalDateTime(now.tv_sec, static_cast<int>(now.tv_nsec / 1000000));
  }

  // One blocking wait for input, the deadline, the next frame or the
  // speaker, whichever comes first; a still screen sleeps through.
  void Wait(std::uint32_t untilTick) override {
    if (!inputs_.empty() || quit_) return;
    RenderIfDue();
    speaker_.Idle();
    for (;;) {
      const std::uint32_t now = Ticks();
      const bool deadline = !PL_IsNoDeadline(untilTick, now);
      if (deadline && static_cast<std::int32_t>(untilTick - now) <= 0) return;
      int ms = -1;  // no timeout
      const auto sooner = [&](int other) { ms = ms < 0 ? other : std::min(ms, other); };
      if (deadline) {
        const double seconds = (untilTick / PL_TicksPerSecond) -
                               static_cast<double>(SDL_GetPerformanceCounter() - start_) /
                                   static_cast<double>(frequency_);
        sooner(static_cast<int>(std::min(seconds * 1000, 86400000.0)) + 1);
      }
      // A deferred frame is due FrameMs after the last one, not after now.
      if (Pending()) {
        const Uint32 since = std::min(FrameMs, SDL_GetTicks() - lastRender_);
        sooner(static_cast<int>(FrameMs - since));
      }
      if (const int speaker = speaker_.MsUntilIdle(); speaker >= 0) sooner(speaker);
      bool woken = false;
      {
        PL_DriverMemoryScope driver;
        woken = SDL_WaitEventTimeout(nullptr, ms < 0 ? -1 : std::max(ms, 1));
      }
      if (woken) return;
      RenderIfDue();
      speaker_.Idle();
    }
  }

  void PlayTones(const PL_TonePair* pairs) override { speaker_.Play(pairs); }
  void StopTones() override { speaker_.Stop(); }
  bool QuitRequested() override { return quit_; }

  static std::vector<PL_Rect> UsableAreas() {
    std::vector<PL_Rect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r{0, 0, 0, 0};
      if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
        areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
  }

 private:
  void OpenWindow() {
    // The saved place is the frame's: a window manager puts the frame there.
    // A place from a monitor that is gone, or a size from a larger one, is
    // brought onto the desktop as it is now.
    const PL_Rect saved{prefs_.windowX, prefs_.windowY, prefs_.windowWidth, prefs_.windowHeight};
    const PL_WindowPlace place = PL_PlaceWindow(saved, UsableAreas());
    const int x = place.centred ? CentredOn(place.display) : place.x;
    const int y = place.centred ? CentredOn(place.display) : place.y;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    window_ = SDL_CreateWindow("Brainlark", x, y, place.w, place.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) LB_Exit("PL_Open: Couldn't open the window: %s", SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
    PLL_SetAppIcon(window_);
    saved_ = saved;
    placed_ = place;
    openedAt_ = SDL_GetTicks64();
    presenter_ = prefs_.opengl ? PLL_RendererPresenter(window_, prefs_.sharp)
                               : PLL_SurfacePresenter(window_, prefs_.sharp);
    // A system without window surfaces (or without OpenGL) gets the other way.
    if (!presenter_) {
      presenter_ = prefs_.opengl ? PLL_SurfacePresenter(window_, prefs_.sharp)
                                 : PLL_RendererPresenter(window_, prefs_.sharp);
    }
    if (!presenter_) LB_Exit("PL_Open: Couldn't draw in the window: %s", SDL_GetError());
    if (prefs_.fullscreen) ToggleFullscreen();
    SDL_ShowCursor(SDL_DISABLE);  // the program draws its own arrow
    Frame.fill(0xFF000000u);
    Page.Forget();
    changed_.Add(0, 0, PL_Width, PL_Height);  // the window shows nothing yet
    redraw_ = true;
  }

  // A window manager's frame is known only some time after the window is
  // up: then window and frame together must fit where the window was
  // placed. Looked at as the first window events come in.
  void FitFrame() {
    if (openedAt_ == 0) return;
    if (Fullscreen() || SDL_GetTicks64() - openedAt_ > FrameWaitMs) {
      openedAt_ = 0;  // no frame came: a bare X server, or the game went full screen
      return;
    }
    PL_Borders b;
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return;
    if (b.top == 0 && b.left == 0 && b.bottom == 0 && b.right == 0) return;
    openedAt_ = 0;
    const PL_WindowPlace& place = placed_;
    const PL_WindowPlace framed = PL_PlaceWindow(saved_, UsableAreas(), b);
    const bool resized = framed.w != place.w || framed.h != place.h;
    if (resized) SDL_SetWindowSize(window_, framed.w, framed.h);
    // After a resize the window manager may have moved it to make it fit:
    // its place is given again.
    if (!framed.centred && (resized || framed.x != place.x || framed.y != place.y)) {
      SDL_SetWindowPosition(window_, framed.x, framed.y);
    } else if (framed.centred && resized) {
      SDL_SetWindowPosition(window_, CentredOn(framed.display), CentredOn(framed.display));
    }
  }

  bool Fullscreen() const {
    return ownFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // The window's place and size while it is a window: the place of its
  // frame (SDL reports the inside's), so it reopens exactly there.
  void RememberWindow() {
    if (Fullscreen() ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
      return;
    }
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    prefs_.windowX = std::max(0, x - left);
    prefs_.windowY = std::max(0, y - top);
    SDL_GetWindowSize(window_, &prefs_.windowWidth, &prefs_.windowHeight);
  }

  void SavePrefs() {
    if (!window_) return;
    RememberWindow();
    prefs_.fullscreen = Fullscreen();
    PL_SavePrefs(prefsPath_, prefs_);
  }

  bool Pending() const { return redraw_ || !changed_.Empty(); }

  void Render() {
    if (!presenter_ || !Pending()) return;
    PL_DriverMemoryScope driver;
    presenter_->Show(Frame.data(), changed_, redraw_, Page.Border());
    lastRender_ = SDL_GetTicks();
    changed_ = {};
    redraw_ = false;
  }

  void RenderIfDue() {
    if (Pending() && SDL_GetTicks() - lastRender_ >= FrameMs) Render();
  }

  // PrtSc or F12: the picture as the window shows it, at its 4:3 size there
  // (the page scaled as on the screen, without the bars); with Shift the
  // 640x350 page as the game drew it. Saved in the pictures folder.
  void Screenshot(bool page) {
    namespace fs = std::filesystem;
    const fs::path folder = PL_PicturesFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path path = folder / ("brainlark-" + std::string(stamp) + ".png");
    for (int n = 2; fs::exists(path, ec); ++n) {  // several in one second
      path = folder / ("brainlark-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    bool saved = false;
    if (page) {
      saved = PL_WriteArgbPng(path.string(), Frame.data());
    } else {
      int ww = 0, wh = 0;
      SDL_GetWindowSizeInPixels(window_, &ww, &wh);
      const PL_Rect shown = PL_FitPage(ww, wh);
      PL_PageScaler scaler;
      scaler.Configure(std::max(shown.w, 1), std::max(shown.h, 1), prefs_.sharp);
      std::vector<std::uint32_t, PL_SystemAllocator<std::uint32_t>> picture(
          LB_Index(scaler.Width()) * LB_Index(scaler.Height()));
      scaler.Scale(Frame.data(), {0, 0, scaler.Width(), scaler.Height()}, picture.data(),
                   scaler.Width());
      saved = PL_WriteArgbPngSized(path.string(), picture.data(), scaler.Width(), scaler.Height());
    }
    if (saved) {
      std::printf("Screenshot saved as %s\n", path.c_str());
    } else {
      std::printf("Couldn't save the screenshot as %s\n", path.c_str());
    }
    std::fflush(stdout);
  }

  // With a window manager SDL asks it for full screen. Without one that
  // request changes nothing on the screen, so the window itself is moved
  // over the whole display, and put back after.
  void ToggleFullscreen() {
    const bool full = Fullscreen();
    if (!full) RememberWindow();
    if (ownFullscreen_) {
      ownFullscreen_ = false;
      SDL_SetWindowSize(window_, prefs_.windowWidth, prefs_.windowHeight);
      SDL_SetWindowPosition(window_, prefs_.windowX, prefs_.windowY);
    } else if (!full && !PLL_HasWindowManager(window_)) {
      SDL_Rect bounds{0, 0, 0, 0};
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
        ownFullscreen_ = true;
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_RaiseWindow(window_);
      }
    } else {
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    redraw_ = true;
  }

  void Mouse(int wx, int wy) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    int px = 0, py = 0;
    PL_WindowToPage(PL_FitPage(ww, wh), wx, wy, &px, &py);
    PL_Input in{};
    in.kind = PL_Input::MOUSE;
    in.buttons = buttons_;
    in.x = static_cast<std::int16_t>(std::clamp(px, -1000, 2000));
    in.y = static_cast<std::int16_t>(std::clamp(py, -1000, 2000));
    inputs_.push_back(in);
  }

  void PumpEvents() {
    PL_DriverMemoryScope driver;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            quit_ = true;
          else
            redraw_ = true;  // resized, exposed, moved: show it again
          FitFrame();
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          // Some drivers drop what the textures held: send everything again.
          changed_.Add(0, 0, PL_Width, PL_Height);
          if (presenter_) presenter_->Lost();
          redraw_ = true;
          break;
        case SDL_KEYDOWN: {
          const SDL_Keysym& k = e.key.keysym;
          if (k.scancode == SDL_SCANCODE_RETURN && (k.mod & KMOD_ALT) && !(k.mod & KMOD_CTRL)) {
            if (!e.key.repeat) ToggleFullscreen();
            break;
          }
          // F12 too: desktops often keep PrtSc for themselves.
          if (k.scancode == SDL_SCANCODE_PRINTSCREEN || k.scancode == SDL_SCANCODE_F12) {
            if (!e.key.repeat) Screenshot((k.mod & KMOD_SHIFT) != 0);
            break;
          }
          keys_.Feed(e, inputs_);
          break;
        }
        case SDL_TEXTINPUT:
          keys_.Feed(e, inputs_);
          break;
        case SDL_MOUSEMOTION:
          Mouse(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          // Follow the events, not the live state: a quick click handled in
          // one batch must still give a press and a release.
          const std::uint8_t bit = e.button.button == SDL_BUTTON_LEFT    ? 1
                                   : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                                         : 0;
          if (bit == 0) break;
          if (e.type == SDL_MOUSEBUTTONDOWN)
            buttons_ |= bit;
          else
            buttons_ &= static_cast<std::uint8_t>(~bit);
          Mouse(e.button.x, e.button.y);
          break;
        }
        default:
          break;
      }
    }
    keys_.Flush(inputs_);
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<PLL_Presenter> presenter_;
  bool ownFullscreen_ = false;   // full screen made by moving the window
  PL_Rect saved_{-1, -1, 0, 0};  // the place and size the window had last time
  PL_WindowPlace placed_;        // where it was opened
  Uint64 openedAt_ = 0;          // while its frame is awaited: when it opened
  PLL_ChangedArea changed_;      // Frame pixels not yet shown
  bool redraw_ = false;          // the window needs the frame again
  Uint32 lastRender_ = 0;

  Uint64 start_ = 0, frequency_ = 1;

  std::deque<PL_Input, PL_SystemAllocator<PL_Input>> inputs_;
  std::uint8_t buttons_ = 0;  // bit 0 left, bit 1 right
  PLL_KeyTranslator keys_;
  PLL_Speaker speaker_;
  bool quit_ = false;
  std::string prefsPath_;
  PL_Prefs prefs_;
};

}  // namespace

std::unique_ptr<PL_Backend> PLL_OpenSdl() { return std::make_unique<SdlBackend>(); }
