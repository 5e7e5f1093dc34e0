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
#include <string>

#include "lib/exit.h"
#include "platform/backend.h"
#include "platform/letterbox.h"
#include "platform/png_writer.h"
#include "platform/prefs.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/system_memory.h"

namespace {

constexpr Uint32 FrameMs = 16;  // show at most ~60 frames a second

// The page in window colours, and the colour indices it was made from,
// kept outside the game's heap.
std::array<Uint32, PL_Width * PL_Height> Frame;
std::array<std::uint8_t, PL_Width * PL_Height> FramePage;

// A half-open area of the page; empty when x1 <= x0.
struct ChangedArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0; }
  void Add(int ax0, int ay0, int ax1, int ay1) {
    if (Empty()) {
      *this = {ax0, ay0, ax1, ay1};
      return;
    }
    x0 = std::min(x0, ax0);
    y0 = std::min(y0, ay0);
    x1 = std::max(x1, ax1);
    y1 = std::max(y1, ay1);
  }
  SDL_Rect Rect(int scaleX = 1, int scaleY = 1) const {
    return {x0 * scaleX, y0 * scaleY, (x1 - x0) * scaleX, (y1 - y0) * scaleY};
  }
};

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
    if (target_) SDL_DestroyTexture(target_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    target_ = texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
  }

  // Only what differs from the last page is converted and later sent to
  // the screen: a blinking cursor costs a few pixels, not a whole frame.
  void Present(const std::uint8_t* pixels, const std::uint8_t palette[17]) override {
    std::array<Uint32, 17> colours;
    for (int i = 0; i < 17; ++i) {
      std::uint8_t rgb[3];
      PL_EgaToRgb(palette[i], rgb);
      colours[i] = 0xFF000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    }
    if (colours[16] != border_) redraw_ = true;
    border_ = colours[16];
    const bool all =
        !framePageKnown_ || !std::equal(colours.begin(), colours.begin() + 16, colours_.begin());
    std::copy(colours.begin(), colours.begin() + 16, colours_.begin());
    framePageKnown_ = true;
    for (int y = 0; y < PL_Height; ++y) {
      const std::uint8_t* in = pixels + y * PL_Width;
      std::uint8_t* last = FramePage.data() + y * PL_Width;
      int x0 = 0, x1 = PL_Width;
      if (!all) {
        if (std::memcmp(in, last, PL_Width) == 0) continue;
        while (in[x0] == last[x0]) ++x0;
        while (in[x1 - 1] == last[x1 - 1]) --x1;
      }
      Uint32* out = Frame.data() + y * PL_Width;
      for (int x = x0; x < x1; ++x) {
        last[x] = in[x];
        out[x] = colours_[in[x] & 15];
      }
      changed_.Add(x0, y, x1, y + 1);
    }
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
      if (Pending()) ms = std::min<int>(ms, FrameMs);
      bool woken = false;
      {
        PL_DriverMemoryScope driver;
        woken = SDL_WaitEventTimeout(nullptr, std::max(ms, 1));
      }
      if (woken) return;
      RenderIfDue();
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
      int scale = std::max(1, std::min((usable.w - 40) / 640, (usable.h - 80) / 480));
      w = 640 * scale;
      h = 480 * scale;
    }
    const int x = prefs_.windowX >= 0 ? prefs_.windowX : SDL_WINDOWPOS_CENTERED;
    const int y = prefs_.windowY >= 0 ? prefs_.windowY : SDL_WINDOWPOS_CENTERED;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    window_ = SDL_CreateWindow("Brainlark", x, y, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) LB_Exit("PL_Open: Couldn't open the window: %s", SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) LB_Exit("PL_Open: Couldn't draw in the window: %s", SDL_GetError());
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 PL_Width, PL_Height);
    if (!texture_) LB_Exit("PL_Open: Couldn't make the screen texture: %s", SDL_GetError());
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    if (prefs_.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(SDL_DISABLE);  // the program draws its own arrow
    Frame.fill(0xFF000000u);
    framePageKnown_ = false;
    changed_.Add(0, 0, PL_Width, PL_Height);  // the new texture holds nothing yet
    redraw_ = true;
  }

  void SavePrefs() {
    if (!window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    prefs_.fullscreen = flags & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!prefs_.fullscreen && !(flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
      SDL_GetWindowPosition(window_, &prefs_.windowX, &prefs_.windowY);
      SDL_GetWindowSize(window_, &prefs_.windowWidth, &prefs_.windowHeight);
    }
    PL_SavePrefs(prefsPath_, prefs_);
  }

  // The image at a whole multiple of the page with square pixels, ready
  // to be scaled smoothly to the window: sharp, yet free of uneven pixels.
  // It keeps its contents between frames, so only the area that changed
  // is enlarged again.
  SDL_Texture* Upscaled(const PL_Rect& out, const ChangedArea& changed) {
    const int sx = std::max(1, (out.w + PL_Width - 1) / PL_Width);
    const int sy = std::max(1, (out.h + PL_Height - 1) / PL_Height);
    if (!target_ || targetScaleX_ != sx || targetScaleY_ != sy) {
      if (target_) SDL_DestroyTexture(target_);
      target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  PL_Width * sx, PL_Height * sy);
      if (!target_) return nullptr;
      SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
      targetScaleX_ = sx;
      targetScaleY_ = sy;
      targetStale_ = true;
    }
    if (!targetStale_ && changed.Empty()) return target_;
    if (SDL_SetRenderTarget(renderer_, target_) != 0) return nullptr;
    if (targetStale_) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    } else {
      // Whole multiples with the nearest pixel: the area maps exactly.
      const SDL_Rect from = changed.Rect();
      const SDL_Rect to = changed.Rect(sx, sy);
      SDL_RenderCopy(renderer_, texture_, &from, &to);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    targetStale_ = false;
    return target_;
  }

  bool Pending() const { return redraw_ || !changed_.Empty(); }

  void Render() {
    if (!renderer_ || !Pending()) return;
    PL_DriverMemoryScope driver;
    if (!changed_.Empty()) {
      const SDL_Rect area = changed_.Rect();
      SDL_UpdateTexture(texture_, &area, Frame.data() + changed_.y0 * PL_Width + changed_.x0,
                        PL_Width * sizeof(Uint32));
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const PL_Rect r = PL_FitPage(ow, oh);
    SDL_SetRenderDrawColor(renderer_, (border_ >> 16) & 0xFF, (border_ >> 8) & 0xFF, border_ & 0xFF, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_Texture* source = nullptr;
    const bool exact = r.w % PL_Width == 0 && r.h % PL_Height == 0;
    if (!prefs_.sharp && !exact) source = Upscaled(r, changed_);
    // Left behind while unused: enlarge it whole when it is next needed.
    if (!source && !changed_.Empty()) targetStale_ = true;
    // The window's back buffer is undefined after a present: always whole.
    SDL_RenderCopy(renderer_, source ? source : texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    lastRender_ = SDL_GetTicks();
    changed_ = {};
    redraw_ = false;
  }

  void RenderIfDue() {
    if (Pending() && SDL_GetTicks() - lastRender_ >= FrameMs) Render();
  }

  // PrtSc: the visible page as a PNG beside the preferences file.
  void Screenshot() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "brainlark-%Y%m%d-%H%M%S.png", &local);
    const std::string::size_type slash = prefsPath_.find_last_of('/');
    const std::string path =
        (slash == std::string::npos ? std::string() : prefsPath_.substr(0, slash + 1)) + name;
    if (PL_WriteArgbPng(path, Frame.data())) std::printf("Screenshot saved as %s\n", path.c_str());
  }

  void ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
          targetStale_ = true;
          redraw_ = true;
          break;
        case SDL_KEYDOWN: {
          const SDL_Keysym& k = e.key.keysym;
          if (k.scancode == SDL_SCANCODE_RETURN && (k.mod & KMOD_ALT) && !(k.mod & KMOD_CTRL)) {
            if (!e.key.repeat) ToggleFullscreen();
            break;
          }
          if (k.scancode == SDL_SCANCODE_PRINTSCREEN) {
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
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* target_ = nullptr;
  int targetScaleX_ = 0, targetScaleY_ = 0;
  bool targetStale_ = true;  // target_ does not show texture_ yet
  Uint32 border_ = 0xFF000000u;
  std::array<Uint32, 16> colours_{};  // the palette FramePage was converted with
  bool framePageKnown_ = false;       // false: convert the next page whole
  ChangedArea changed_;               // Frame pixels not yet in texture_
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
