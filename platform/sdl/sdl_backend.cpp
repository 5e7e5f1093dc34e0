// The SDL backend: a resizable window showing the visible page at the 4:3
// shape of the original monitor, keyboard and mouse in BIOS terms, the
// speaker through SDL audio and the timer tick from an SDL timer.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>

#include "lib/exit.h"
#include "platform/backend.h"
#include "platform/letterbox.h"
#include "platform/page_diff.h"
#include "platform/png_writer.h"
#include "platform/prefs.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/window_manager.h"
#include "platform/system_memory.h"

namespace {

constexpr Uint32 FrameMs = 16;  // show at most ~60 frames a second

// The page in window colours, and the colour indices it was made from,
// kept outside the game's heap.
std::array<Uint32, PL_Width * PL_Height> Frame;
PL_PageDiff Page;

void ShowFatalNotice(const char* message) {
  // Shown after the window has gone, so the user sees why the game ended.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Brainlark", message, nullptr);
}

class SdlBackend : public PL_Backend {
 public:
  SdlBackend() {
    PL_DriverMemoryScope driver;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
      LB_Exit("PL_Open: Couldn't start SDL: %s", SDL_GetError());
    }
    prefsPath_ = PL_PrefsPath();
    prefs_ = PL_LoadPrefs(prefsPath_);
    OpenWindow();
    start_ = SDL_GetPerformanceCounter();
    frequency_ = SDL_GetPerformanceFrequency();
    timer_ = SDL_AddTimer(1, &SdlBackend::TimerCallback, this);
    speaker_.Open(prefs_.volume);
    SDL_StartTextInput();
    LB_SetFatalNotice(ShowFatalNotice);
  }

  void Close() override {
    PL_DriverMemoryScope driver;
    if (timer_) SDL_RemoveTimer(timer_);
    timer_ = 0;
    speaker_.Close();
    SavePrefs();
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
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
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
    return static_cast<std::uint32_t>(seconds * PL_TicksPerSecond);
  }

  PL_DateTime Now() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
  }

  void Wait(std::uint32_t untilTick) override {
    if (!inputs_.empty() || quit_) return;
    RenderIfDue();
    speaker_.Idle();
    for (;;) {
      const std::uint32_t now = Ticks();
      if (static_cast<std::int32_t>(untilTick - now) <= 0) return;
      const double seconds = (untilTick / PL_TicksPerSecond) -
                             static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
      int ms = static_cast<int>(seconds * 1000) + 1;
      // A deferred frame is due FrameMs after the last one, not after now.
      if (Pending()) {
        const Uint32 since = std::min(FrameMs, SDL_GetTicks() - lastRender_);
        ms = std::min<int>(ms, static_cast<int>(FrameMs - since));
      }
      bool woken = false;
      {
        PL_DriverMemoryScope driver;
        woken = SDL_WaitEventTimeout(nullptr, std::max(ms, 1));
      }
      if (woken) return;
      RenderIfDue();
      speaker_.Idle();
    }
  }

  void PlayTones(const PL_TonePair* pairs) override { speaker_.Play(pairs); }
  void StopTones() override { speaker_.Stop(); }
  bool QuitRequested() override { return quit_; }

 private:
  static Uint32 TimerCallback(Uint32, void* param) {
    auto* self = static_cast<SdlBackend*>(param);
    const std::uint32_t now = self->Ticks();
    while (static_cast<std::int32_t>(now - self->fired_) > 0) {
      ++self->fired_;
      PLL_FireTick();
    }
    // Wake again just after the next tick is due.
    const double next = (now + 1) / PL_TicksPerSecond -
                        static_cast<double>(SDL_GetPerformanceCounter() - self->start_) / self->frequency_;
    return static_cast<Uint32>(std::max(1.0, next * 1000 + 1));
  }

  void OpenWindow() {
    int w = prefs_.windowWidth, h = prefs_.windowHeight;
    if (w <= 0 || h <= 0) {
      // The largest whole multiple of 640x480 that fits the desktop.
      SDL_Rect usable{0, 0, 1280, 960};
      SDL_GetDisplayUsableBounds(0, &usable);
      const int scale = std::max(1, std::min(usable.w / 640, usable.h / 480));
      w = 640 * scale;
      h = 480 * scale;
    }
    // The saved place is the frame's: a window manager puts the frame there.
    const int x = prefs_.windowX >= 0 ? prefs_.windowX : SDL_WINDOWPOS_CENTERED;
    const int y = prefs_.windowY >= 0 ? prefs_.windowY : SDL_WINDOWPOS_CENTERED;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    window_ = SDL_CreateWindow("Brainlark", x, y, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) LB_Exit("PL_Open: Couldn't open the window: %s", SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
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

  bool Fullscreen() const {
    return ownFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // The window's place and size while it is a window: the place of its
  // frame (SDL reports the inside's), so it reopens exactly there.
  void RememberWindow() {
    if (Fullscreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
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

  // PrtSc or F12: the visible page as a PNG beside the preferences file
  // (the folder is made if this is the first thing written there).
  void Screenshot() {
    namespace fs = std::filesystem;
    const fs::path folder = prefsPath_.empty() ? fs::path(".") : fs::path(prefsPath_).parent_path();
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
    if (PL_WriteArgbPng(path.string(), Frame.data())) {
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
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
          else redraw_ = true;  // resized, exposed, moved: show it again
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
            if (!e.key.repeat) Screenshot();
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
          if (e.type == SDL_MOUSEBUTTONDOWN) buttons_ |= bit;
          else buttons_ &= static_cast<std::uint8_t>(~bit);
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
  bool ownFullscreen_ = false;        // full screen made by moving the window
  PLL_ChangedArea changed_;           // Frame pixels not yet shown
  bool redraw_ = false;               // the window needs the frame again
  Uint32 lastRender_ = 0;

  Uint64 start_ = 0, frequency_ = 1;
  SDL_TimerID timer_ = 0;
  std::uint32_t fired_ = 0;  // ticks handed to the tick handler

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
