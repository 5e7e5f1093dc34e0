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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "lib/exit.h"
#include "lib/utf8.h"
#include "platform/backend.h"
#include "platform/bios_keys.h"
#include "platform/calendar.h"
#include "platform/frame_pacer.h"
#include "platform/letterbox.h"
#include "platform/page_diff.h"
#include "platform/system_memory.h"
#include "platform/touch_landing.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"

namespace {

const char* const Canvas = "#screen";

// The page as RGBA for the canvas, and the colour indices it was made from,
// outside the game's heap.
std::array<std::uint8_t, PL_Width * PL_Height * 4> Rgba;
PL_PageDiff Page;

// How far from a control (in CSS pixels) a finger's touch may land and
// still mean it: about half a fingertip.
constexpr double FingerReach = 22;

class WebBackend;
WebBackend* Instance = nullptr;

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
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1,
                                      &WebBackend::OnMouse);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebBackend::OnBlur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebBackend::OnResize);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, 1,
                                             &WebBackend::OnFullscreen);
    LB_SetFatalNotice(bl_show_fatal);
    // The page says goodbye itself: no text screen in the console.
    NoExitScreen = 1;
    Instance = this;
  }

  void Close() override {
    Render();  // the last screen stays on the page
    bl_stop_tones();
    bl_text_field(0, "", 0, 0, 0, 0, 0, 0);
    emscripten_html5_remove_all_event_listeners();
    Instance = nullptr;
  }

  // The page is converted when it is drawn: an animation's steps between
  // two frames cost nothing here.
  void Present(const std::uint8_t* pixels, const std::uint8_t palette[17]) override {
    presented_ = pixels;
    std::memcpy(palette_, palette, sizeof palette_);
    pacer_.Changed(Ticks());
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
  // The pointer's place is known only once the mouse moves over the page.
  bool PointerKnown() override { return false; }
  void SetGameInProgress(bool inProgress) override { bl_game_in_progress(inProgress ? 1 : 0); }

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
    return PL_LocalDateTime(now, static_cast<int>(ms - static_cast<double>(now) * 1000));
  }

  void Wait(std::uint32_t untilTick) override {
    if (!inputs_.empty() || QuitRequested()) return;
    TellTextField();
    if (manualClock_) {
      Render();  // tests compare every screen they wait on
      WaitManual(untilTick);
      return;
    }
    RenderIfDue();
    // A frame held back by the pacing is drawn by the page on time, while
    // the game sleeps on.
    if (Pending()) bl_render_later(pacer_.DelayMs(emscripten_get_now(), Ticks()));
    for (;;) {
      // Without a deadline only input (or the page) ends the sleep.
      const bool none = PL_IsNoDeadline(untilTick, Ticks());
      const double ms = untilTick / PL_TicksPerSecond * 1000.0 - (emscripten_get_now() - start_);
      if (!none && (static_cast<std::int32_t>(untilTick - Ticks()) <= 0 || ms <= 0)) return;
      const bool woken = bl_sleep(none ? -1 : static_cast<int>(std::min(ms, 86400000.0)) + 1);
      if (woken || !inputs_.empty() || QuitRequested()) return;
    }
  }

  // The page's timer for a held-back frame.
  void RenderLater() {
    if (!Pending()) return;
    RenderIfDue();
    if (Pending()) bl_render_later(pacer_.DelayMs(emscripten_get_now(), Ticks()));
  }

  void PlayTones(const PL_TonePair* pairs) override {
    std::vector<std::int32_t, PL_SystemAllocator<std::int32_t>> flat;
    for (const PL_TonePair* p = pairs; p->duration != 0; ++p) {
      flat.push_back(p->duration + 1);
      flat.push_back(p->divisor ? static_cast<std::int32_t>(PL_SpeakerClock / p->divisor + 0.5)
                                : 0);
    }
    bl_play_tones(flat.data(), static_cast<int>(flat.size() / 2), 1.0 / PL_TicksPerSecond);
  }
  void StopTones() override { bl_stop_tones(); }
  bool QuitRequested() override { return bl_quit_requested() != 0; }

  // A touch at a point of the page (CSS pixels from the viewport's corner):
  // where it lands on the game's screen, and whether on a control.
  PL_TouchLanding LandTouch(double clientX, double clientY, bool snap) {
    const PL_Rect game = GameBox();
    int px = 0, py = 0;
    PL_WindowToPage(game, static_cast<int>((clientX - boxLeft_) * 100),
                    static_cast<int>((clientY - boxTop_) * 100), &px, &py);
    px = std::clamp(px, 0, PL_Width - 1);
    py = std::clamp(py, 0, PL_Height - 1);
    static PL_TouchTarget targets[64];
    const PL_ScreenQueries& ask = PL_GetScreenQueries();
    const int count = snap && ask.touchTargets ? ask.touchTargets(targets, 64) : 0;
    const int reachX = game.w > 0 ? static_cast<int>(FingerReach * 100 * PL_Width / game.w) : 0;
    const int reachY = game.h > 0 ? static_cast<int>(FingerReach * 100 * PL_Height / game.h) : 0;
    return PL_LandTouch(targets, count, px, py, reachX, reachY);
  }

  void Finger(int x, int y, bool down) {
    PL_Input in{};
    in.kind = PL_Input::MOUSE;
    in.buttons = down ? 1 : 0;
    in.x = static_cast<std::int16_t>(std::clamp(x, 0, PL_Width - 1));
    in.y = static_cast<std::int16_t>(std::clamp(y, 0, PL_Height - 1));
    in.touch = true;
    inputs_.push_back(in);
    bl_wake();
  }

  void PageKey(int pcKey) {
    PLL_WebPressKey(pcKey, inputs_);
    bl_wake();
  }

  void PageChar(std::uint32_t c) {
    std::string utf8;
    LB_AppendUtf8(utf8, c);
    PLL_WebTypeText(utf8, inputs_);
    bl_wake();
  }

  // The game's touch targets, one a line: menu item (0/1), x0 y0 x1 y1 (CSS
  // pixels in the canvas), landing point in screen pixels, and the label.
  const char* DescribeTargets() {
    static PL_TouchTarget targets[64];
    static char text[8192];
    const PL_ScreenQueries& ask = PL_GetScreenQueries();
    const int count = ask.touchTargets ? ask.touchTargets(targets, 64) : 0;
    const PL_Rect game = GameBox();
    std::size_t used = 0;
    text[0] = '\0';
    for (int i = 0; i < count && used < sizeof text - 256; ++i) {
      const PL_TouchTarget& t = targets[i];
      const int landX = t.landX >= 0 ? t.landX : (t.x0 + t.x1) / 2;
      const int landY = t.landY >= 0 ? t.landY : (t.y0 + t.y1) / 2;
      used += static_cast<std::size_t>(std::snprintf(
          text + used, sizeof text - used, "%d\t%.1f\t%.1f\t%.1f\t%.1f\t%d\t%d\t%.100s\n",
          t.menuItem ? 1 : 0, (game.x + t.x0 * game.w / double(PL_Width)) / 100,
          (game.y + t.y0 * game.h / double(PL_Height)) / 100,
          (game.x + t.x1 * game.w / double(PL_Width)) / 100,
          (game.y + t.y1 * game.h / double(PL_Height)) / 100, landX, landY,
          t.label ? t.label : ""));
    }
    return text;
  }

 private:
  // The game on the canvas, in hundredths of a CSS pixel from the canvas's
  // corner; remembers the canvas's place in the viewport.
  PL_Rect GameBox() {
    double width = 0, height = 0;
    bl_canvas_box(&boxLeft_, &boxTop_, &width, &height);
    return PL_FitPage(static_cast<int>(width * 100), static_cast<int>(height * 100));
  }

  // Tells the page which edit field takes typing (for a phone's keyboard),
  // when that changed; asked at every wait, so it asks nothing of the page
  // unless something changed.
  void TellTextField() {
    PL_TextField field{};
    const PL_ScreenQueries& ask = PL_GetScreenQueries();
    TextFieldState now;
    if (ask.textField && ask.textField(&field)) {
      now = {true,         field.text ? field.text : "",
             field.cursor, field.x0,
             field.y0,     field.x1,
             field.y1,     field.digitsOnly};
    }
    if (now == told_ && !fieldMoved_) return;
    told_ = now;
    fieldMoved_ = false;
    const PL_Rect game = GameBox();
    auto cssX = [&](int x) {
      return static_cast<int>((game.x + static_cast<long>(x) * game.w / PL_Width) / 100);
    };
    auto cssY = [&](int y) {
      return static_cast<int>((game.y + static_cast<long>(y) * game.h / PL_Height) / 100);
    };
    bl_text_field(now.active ? 1 : 0, now.text.c_str(), now.cursor, cssX(now.x0), cssY(now.y0),
                  cssX(now.x1), cssY(now.y1), now.digits ? 1 : 0);
  }

  struct TextFieldState {
    bool active = false;
    std::basic_string<char, std::char_traits<char>, PL_SystemAllocator<char>> text;
    int cursor = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels
    bool digits = false;
    bool operator==(const TextFieldState&) const = default;
  };
  bool fieldMoved_ = false;  // the canvas changed size: the field's place on the page too
  TextFieldState told_;
  double boxLeft_ = 0, boxTop_ = 0;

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
      TellTextField();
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
  bool Pending() const { return presented_ || whole_ || changeX1_ > changeX0_; }

  // What changed since the page was last drawn, into the RGBA copy.
  void TakePresented() {
    const std::uint8_t* pixels = presented_;
    presented_ = nullptr;
    if (!pixels) return;
    if (Page.Take(pixels, palette_, [&](int y, int x0, int x1) {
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
  }

  void Render() {
    TakePresented();
    if (!Pending()) return;
    const int w = changeX1_ - changeX0_, h = changeY1_ - changeY0_;
    if (w > 0) bl_page_update(Rgba.data(), changeX0_, changeY0_, w, h);
    const PL_Rect r = PL_FitPage(canvasWidth_, canvasHeight_);
    bl_render(r.x, r.y, r.w, r.h, Page.Border() & 0xFFFFFFu, sharp_, whole_, changeX0_, changeY0_,
              std::max(w, 0), std::max(h, 0));
    changeX0_ = changeY0_ = changeX1_ = changeY1_ = 0;
    whole_ = false;
    pacer_.Drawn(emscripten_get_now());
  }
  void RenderIfDue() {
    if (Pending() && (manualClock_ || pacer_.DelayMs(emscripten_get_now(), Ticks()) <= 0)) Render();
  }

  void Fit() {
    bl_fit_canvas(&canvasWidth_, &canvasHeight_);
    whole_ = true;
    fieldMoved_ = true;
  }

  static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    auto* self = static_cast<WebBackend*>(data);
    if (std::strcmp(e->code, "Enter") == 0 && e->altKey && !e->ctrlKey) {
      // Alt+Enter switches full screen, as on the desktop.
      if (!e->repeat) bl_toggle_fullscreen();
      return EM_TRUE;
    }
    PLL_WebKey key{e->code,         e->key,         e->shiftKey != 0,
                   e->ctrlKey != 0, e->altKey != 0, e->metaKey != 0};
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
    const bool outside =
        clientX < left || clientY < top || clientX >= left + width || clientY >= top + height;
    if (move && outside && buttons_ == 0) return;
    // Work in hundredths of a CSS pixel so small canvases still map finely.
    const PL_Rect box = GameBox();
    int px = 0, py = 0;
    PL_WindowToPage(box, static_cast<int>((clientX - left) * 100),
                    static_cast<int>((clientY - top) * 100), &px, &py);
    PL_Input in{};
    in.kind = PL_Input::MOUSE;
    in.buttons = buttons_;
    in.x = static_cast<std::int16_t>(std::clamp(px, -1000, 2000));
    in.y = static_cast<std::int16_t>(std::clamp(py, -1000, 2000));
    // A run of moves needs only the last one.
    if (!inputs_.empty() && inputs_.back().kind == PL_Input::MOUSE &&
        inputs_.back().buttons == in.buttons) {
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
  bool whole_ = true;  // the screen canvas needs drawing whole
  PL_FramePacer pacer_;
  const std::uint8_t* presented_ = nullptr;  // the game's page, not yet taken
  std::uint8_t palette_[17] = {};

  PLL_WebInputQueue inputs_;
  std::uint8_t buttons_ = 0;
  PLL_WebKeyTranslator keys_;
};

}  // namespace

std::unique_ptr<PL_Backend> PLL_OpenWeb() { return std::make_unique<WebBackend>(); }

// Called by the page (pre.js): touches, keys and text from the page itself.
extern "C" {

// Where a touch lands (on the control a finger means when snap is set): bit
// 0 set when on a control, then x (bits 1-12) and y (bits 13-24) in screen
// pixels.
EMSCRIPTEN_KEEPALIVE int bl_touch_land(double clientX, double clientY, int snap) {
  if (!Instance) return 0;
  const PL_TouchLanding landing = Instance->LandTouch(clientX, clientY, snap != 0);
  return (landing.onTarget ? 1 : 0) | landing.x << 1 | landing.y << 13;
}

// The finger at screen pixel (x, y), down or lifted.
EMSCRIPTEN_KEEPALIVE void bl_touch_finger(int x, int y, int down) {
  if (Instance) Instance->Finger(x, y, down != 0);
}

// A key pressed for the player: Esc, F1, Enter, Backspace, End, Left.
EMSCRIPTEN_KEEPALIVE void bl_page_key(int pcKey) {
  if (Instance) Instance->PageKey(pcKey);
}

// One character typed into the page's text input.
EMSCRIPTEN_KEEPALIVE void bl_page_char(int codePoint) {
  if (Instance && codePoint > 0) Instance->PageChar(static_cast<std::uint32_t>(codePoint));
}

EMSCRIPTEN_KEEPALIVE void bl_render_due() {
  if (Instance) Instance->RenderLater();
}

EMSCRIPTEN_KEEPALIVE const char* bl_touch_targets() {
  return Instance ? Instance->DescribeTargets() : "";
}
}
