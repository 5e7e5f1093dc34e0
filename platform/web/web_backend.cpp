// The web backend: the game in a browser page through Emscripten's HTML5
// interfaces. The page is drawn on a canvas at the 4:3 shape of the original
// monitor, keys and the mouse arrive in BIOS terms, the speaker is a Web
// Audio square wave, and waiting yields to the browser (Asyncify).
//
// Environment (set by the page from its address): BL_CLOCK=manual stops the
// clock except for the ticks the page lets pass (Module.blAdvance, for
// tests); BL_TIME starts the calendar at a fixed time as under headless;
// BL_SCALING=sharp scales with the nearest pixel only.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "lib/exit.h"
#include "platform/backend.h"
#include "platform/calendar.h"
#include "platform/letterbox.h"
#include "platform/page_diff.h"
#include "platform/system_memory.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"

namespace {

constexpr double FrameMs = 16;  // draw at most ~60 frames a second
const char* const Canvas = "#screen";

// The page as RGBA for the canvas, and the colour indices it was made from,
// outside the game's heap.
std::array<std::uint8_t, PL_Width * PL_Height * 4> Rgba;
PL_PageDiff Page;

bool EnvIs(const char* name, const char* value) {
  const char* text = std::getenv(name);
  return text && std::strcmp(text, value) == 0;
}

class WebBackend : public PL_Backend {
 public:
  WebBackend() {
    // Emscripten starts with a umask of 0777, so files the game creates
    // would get no permissions and could not be read after a reload.
    umask(022);
    manualClock_ = EnvIs("BL_CLOCK", "manual");
    sharp_ = EnvIs("BL_SCALING", "sharp");
    if (const char* time = std::getenv("BL_TIME"); time && *time) {
      fixedCalendar_ = PL_ParseDateTime(time, &startSeconds_);
    }
    start_ = emscripten_get_now();
    Fit();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebBackend::OnKey);
    emscripten_set_mousedown_callback(Canvas, this, 1, &WebBackend::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebBackend::OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebBackend::OnMouse);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebBackend::OnBlur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebBackend::OnResize);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, 1,
                                             &WebBackend::OnFullscreen);
    LB_SetFatalNotice(bl_show_fatal);
  }

  void Close() override {
    Render();  // the last screen stays on the page
    bl_stop_tones();
    emscripten_html5_remove_all_event_listeners();
  }

  void Present(const std::uint8_t* pixels, const std::uint8_t palette[17]) override {
    if (Page.Take(pixels, palette, [&](int y, int x0, int x1) {
          const std::uint8_t* in = pixels + y * PL_Width;
          std::uint8_t* out = Rgba.data() + (y * PL_Width + x0) * 4;
          for (int x = x0; x < x1; ++x, out += 4) {
            const std::uint32_t c = Page.Colour(in[x]);
            out[0] = static_cast<std::uint8_t>(c >> 16);
            out[1] = static_cast<std::uint8_t>(c >> 8);
            out[2] = static_cast<std::uint8_t>(c);
            out[3] = 0xFF;
          }
          AddChange(x0, y, x1, y + 1);
        }))
      whole_ = true;
    RenderIfDue();
  }

  bool PollInput(PL_Input& input) override {
    RenderIfDue();
    if (inputs_.empty()) return false;
    input = inputs_.front();
    inputs_.pop_front();
    return true;
  }

  bool HasMouse() override { return true; }

  std::uint32_t Ticks() override {
    if (manualClock_) return ticks_;
    return static_cast<std::uint32_t>((emscripten_get_now() - start_) / 1000.0 * PL_TicksPerSecond);
  }

  PL_DateTime Now() override {
    if (fixedCalendar_) {
      const double elapsed = Ticks() / PL_TicksPerSecond;
      const auto whole = static_cast<std::int64_t>(elapsed);
      PL_DateTime t = PL_DateTimeOf(startSeconds_ + whole);
      t.millisecond = static_cast<int>((elapsed - static_cast<double>(whole)) * 1000);
      return t;
    }
    const double ms = emscripten_date_now();
    const auto now = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(ms - static_cast<double>(now) * 1000)};
  }

  void Wait(std::uint32_t untilTick) override {
    if (!inputs_.empty() || QuitRequested()) return;
    Render();
    if (manualClock_) {
      WaitManual(untilTick);
      return;
    }
    for (;;) {
      // Without a deadline only input (or the page) ends the sleep.
      const bool none = PL_IsNoDeadline(untilTick, Ticks());
      const double ms = untilTick / PL_TicksPerSecond * 1000.0 - (emscripten_get_now() - start_);
      if (!none && (static_cast<std::int32_t>(untilTick - Ticks()) <= 0 || ms <= 0)) return;
      const bool woken = bl_sleep(none ? -1 : static_cast<int>(std::min(ms, 86400000.0)) + 1);
      if (woken || !inputs_.empty() || QuitRequested()) return;
    }
  }

  void PlayTones(const PL_TonePair* pairs) override {
    std::vector<std::int32_t, PL_SystemAllocator<std::int32_t>> flat;
    for (const PL_TonePair* p = pairs; p->duration != 0; ++p) {
      flat.push_back(p->duration + 1);
      flat.push_back(p->divisor ? static_cast<std::int32_t>(PL_SpeakerClock / p->divisor + 0.5) : 0);
    }
    bl_play_tones(flat.data(), static_cast<int>(flat.size() / 2), 1.0 / PL_TicksPerSecond);
  }
  void StopTones() override { bl_stop_tones(); }
  bool QuitRequested() override { return bl_quit_requested() != 0; }

 private:
  // Like the headless script's `wait`: the clock moves one tick per wait,
  // and only by the ticks the page let pass.
  void WaitManual(std::uint32_t untilTick) {
    for (;;) {
      if (static_cast<std::int32_t>(untilTick - ticks_) <= 0) return;
      if (bl_take_tick()) {
        ++ticks_;
        return;
      }
      bl_sleep(-1);
      if (!inputs_.empty() || QuitRequested()) return;
      Render();  // the page may have been resized meanwhile
    }
  }

  void AddChange(int x0, int y0, int x1, int y1) {
    if (changeX1_ <= changeX0_) {
      changeX0_ = x0, changeY0_ = y0, changeX1_ = x1, changeY1_ = y1;
      return;
    }
    changeX0_ = std::min(changeX0_, x0);
    changeY0_ = std::min(changeY0_, y0);
    changeX1_ = std::max(changeX1_, x1);
    changeY1_ = std::max(changeY1_, y1);
  }
  bool Pending() const { return whole_ || changeX1_ > changeX0_; }

  void Render() {
    if (!Pending()) return;
    const int w = changeX1_ - changeX0_, h = changeY1_ - changeY0_;
    if (w > 0) bl_page_update(Rgba.data(), changeX0_, changeY0_, w, h);
    const PL_Rect r = PL_FitPage(canvasWidth_, canvasHeight_);
    bl_render(r.x, r.y, r.w, r.h, Page.Border() & 0xFFFFFFu, sharp_, whole_, changeX0_, changeY0_, std::max(w, 0),
              std::max(h, 0));
    changeX0_ = changeY0_ = changeX1_ = changeY1_ = 0;
    whole_ = false;
    lastRender_ = emscripten_get_now();
  }
  void RenderIfDue() {
    if (Pending() && emscripten_get_now() - lastRender_ >= FrameMs) Render();
  }

  void Fit() {
    bl_fit_canvas(&canvasWidth_, &canvasHeight_);
    whole_ = true;
  }

  static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    auto* self = static_cast<WebBackend*>(data);
    if (std::strcmp(e->code, "Enter") == 0 && e->altKey && !e->ctrlKey) {
      // Alt+Enter switches full screen, as on the desktop.
      if (!e->repeat) bl_toggle_fullscreen();
      return EM_TRUE;
    }
    PLL_WebKey key{e->code, e->key, e->shiftKey != 0, e->ctrlKey != 0, e->altKey != 0, e->metaKey != 0};
    const bool mine = self->keys_.KeyDown(key, self->inputs_);
    if (!self->inputs_.empty()) bl_wake();
    return mine ? EM_TRUE : EM_FALSE;
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* self = static_cast<WebBackend*>(data);
    const std::uint8_t bit = e->button == 0 ? 1 : e->button == 2 ? 2 : 0;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && bit) self->buttons_ |= bit;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
      // Releases anywhere count, but only for buttons pressed on the game.
      if (!(self->buttons_ & bit)) return EM_FALSE;
      self->buttons_ &= static_cast<std::uint8_t>(~bit);
    }
    self->Mouse(e->clientX, e->clientY, type == EMSCRIPTEN_EVENT_MOUSEMOVE);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
  }

  void Mouse(long clientX, long clientY, bool move) {
    double left = 0, top = 0, width = 0, height = 0;
    bl_canvas_box(&left, &top, &width, &height);
    // Over the rest of the page the arrow stays where it was, unless a
    // button pressed on the game is held (a drag).
    const bool outside = clientX < left || clientY < top || clientX >= left + width || clientY >= top + height;
    if (move && outside && buttons_ == 0) return;
    // Work in hundredths of a CSS pixel so small canvases still map finely.
    const PL_Rect box = PL_FitPage(static_cast<int>(width * 100), static_cast<int>(height * 100));
    int px = 0, py = 0;
    PL_WindowToPage(box, static_cast<int>((clientX - left) * 100), static_cast<int>((clientY - top) * 100),
                    &px, &py);
    PL_Input in{};
    in.kind = PL_Input::MOUSE;
    in.buttons = buttons_;
    in.x = static_cast<std::int16_t>(std::clamp(px, -1000, 2000));
    in.y = static_cast<std::int16_t>(std::clamp(py, -1000, 2000));
    // A run of moves needs only the last one.
    if (!inputs_.empty() && inputs_.back().kind == PL_Input::MOUSE && inputs_.back().buttons == in.buttons) {
      inputs_.back() = in;
    } else {
      inputs_.push_back(in);
    }
    bl_wake();
  }

  static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* data) {
    // Buttons released outside the page would otherwise stay held.
    auto* self = static_cast<WebBackend*>(data);
    if (self->buttons_ == 0) return EM_FALSE;
    self->buttons_ = 0;
    PL_Input in{};
    in.kind = PL_Input::MOUSE;
    if (!self->inputs_.empty()) {
      in.x = self->inputs_.back().x;
      in.y = self->inputs_.back().y;
    }
    self->inputs_.push_back(in);
    bl_wake();
    return EM_FALSE;
  }

  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebBackend*>(data)->Fit();
    bl_wake();
    return EM_FALSE;
  }
  static EM_BOOL OnFullscreen(int, const EmscriptenFullscreenChangeEvent*, void* data) {
    return OnResize(0, nullptr, data);
  }

  bool manualClock_ = false;
  bool sharp_ = false;
  bool fixedCalendar_ = false;
  std::int64_t startSeconds_ = 0;
  double start_ = 0;
  std::uint32_t ticks_ = 0;  // the manual clock

  int canvasWidth_ = PL_Width, canvasHeight_ = PL_Height * 4 / 3;
  int changeX0_ = 0, changeY0_ = 0, changeX1_ = 0, changeY1_ = 0;  // not yet on the canvas
  bool whole_ = true;                        // the screen canvas needs drawing whole
  double lastRender_ = 0;

  PLL_WebInputQueue inputs_;
  std::uint8_t buttons_ = 0;
  PLL_WebKeyTranslator keys_;
};

}  // namespace

std::unique_ptr<PL_Backend> PLL_OpenWeb() { return std::make_unique<WebBackend>(); }
