// The headless backend: a virtual clock, scripted input, snapshots and a tone
// log. Its state lives here so tests can drive it before and after the
// program opens and closes the platform.
#include "platform/headless/headless.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "lib/exit.h"
#include "platform/backend.h"
#include "platform/bios_keys.h"
#include "platform/calendar.h"
#include "platform/headless/script.h"
#include "platform/headless/wav_writer.h"
#include "platform/png_writer.h"
#include "platform/system_memory.h"
#include "platform/tone_player.h"

namespace {

// Ticks the program may run on after the script's last step before exit code 3.
constexpr std::uint32_t TicksAllowedAfterScript = 1000;

// All of the headless backend's mutable state except Page and Wav; HL_Reset replaces it wholesale
// with a fresh State.
struct State {
  std::uint32_t ticks = 0;
  std::int64_t startSeconds = 0;    // BL_TIME as seconds since 1970
  // Computed as an unsigned difference, so a deadline already passed shows as a large value.
  std::uint32_t lastWaitAhead = 0;  // how far ahead the last wait's deadline lay
  bool recordWaits = false;
  // Filled only while recordWaits is set.
  std::vector<HL_Wait, PL_SystemAllocator<HL_Wait>> waits;

  bool haveScript = false;
  std::string scriptName;
  HLL_Script steps;
  std::size_t nextStep = 0;
  // Ticks of the current wait step still to pass, one per Wait call.
  std::uint32_t waitLeft = 0;
  std::uint32_t ticksSinceEnd = 0;
  bool quit = false;

  std::deque<PL_Input, PL_SystemAllocator<PL_Input>> inputs;
  // ORed into the shift state of every scripted key and of HL_KeyFromName.
  std::uint8_t locks = 0;  // Num, Caps, Scroll Lock and Insert bits
  std::uint8_t buttons = 0;
  int mouseX = 0, mouseY = 0;

  // The palette a snapshot uses until the first Present replaces it.
  std::uint8_t palette[17] = {0,    1,    2,    3,    4,    5,    0x14, 7, 0x38,
                              0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0};
  int presents = 0;

  PL_TonePlayer player;
  HL_ToneLogList toneLog;
  std::FILE* toneFile = nullptr;
};

// The last presented page, outside the game's heap.
std::array<std::uint8_t, PL_Width * PL_Height> Page{};
HLL_WavWriter Wav;

// Declared ahead because the initializer in S calls it.
std::int64_t StartSecondsFromEnv();

// Built on first use, which is when BL_TIME is read; tests can therefore use the state before the
// platform is opened.
State& S() {
  static State state = [] {
    State fresh;
    fresh.startSeconds = StartSecondsFromEnv();
    return fresh;
  }();
  return state;
}

// An empty BL_TIME falls back silently to 2000-01-01 12:00:00; an unparsable one is reported
// first.
std::int64_t StartSecondsFromEnv() {
  std::int64_t seconds = 0;
  const char* text = std::getenv("BL_TIME");
  if (text && *text && PL_ParseDateTime(text, &seconds)) return seconds;
  if (text && *text)
    std::fprintf(stderr, "headless: BL_TIME \"%s\" ignored (want YYYY-MM-DD HH:MM:SS)\n", text);
  PL_ParseDateTime("2000-01-01 12:00:00", &seconds);
  return seconds;
}

// Records the player's current frequency at the current tick. The flush keeps the file complete
// even if the program ends through std::exit.
void LogTone() {
  State& s = S();
  HL_ToneChange change{s.ticks, PL_TonePlayer::FrequencyOf(s.player.Divisor())};
  s.toneLog.push_back(change);
  if (s.toneFile) {
    std::fprintf(s.toneFile, "%u %d\n", change.tick, change.frequency);
    std::fflush(s.toneFile);
  }
}

// The WAV gets a sample for every tick; the tone log gets an entry only when the player reports a
// change.
void AdvanceOneTick() {
  State& s = S();
  ++s.ticks;
  if (s.player.Tick()) LogTone();
  Wav.AddTick(PL_TonePlayer::FrequencyOf(s.player.Divisor()));
}

void PostKeyStep(const HLL_Step& step) {
  State& s = S();
  std::uint8_t shift = static_cast<std::uint8_t>(step.modifiers | s.locks);
  std::uint8_t scan = 0, ascii = 0;
  // Insert (make code 0x52, extended or not) toggles the lock bit unless Ctrl or Alt is held.
  // shift was taken before the toggle, so the queued key carries the previous Insert bit.
  if ((step.key & 0xFF) == 0x52 && !(step.modifiers & (PL_SH_CTRL | PL_SH_ALT))) {
    // Insert flips its state as the BIOS does, then the key is queued.
    s.locks ^= PL_SH_INSERT;
  }
  // Keys for which the BIOS queues nothing are dropped, but the Insert toggle above still stands.
  if (PL_BiosTranslate(step.key, shift, &scan, &ascii)) HL_PostKey(scan, ascii, shift);
}

void PostMouseStep(const HLL_Step& step) {
  State& s = S();
  // A step with no button only moves the pointer and keeps the held buttons.
  if (step.button) {
    if (step.down)
      s.buttons |= step.button;
    else
      s.buttons &= static_cast<std::uint8_t>(~step.button);
  }
  HL_PostMouse(s.buttons, step.x, step.y);
}

// Finishes the WAV before std::exit(3) so the recorded file is closed off.
void EndAfterScript() {
  State& s = S();
  std::fprintf(stderr, "\nheadless: the program still runs %u ticks after script %s ended\n",
               TicksAllowedAfterScript, s.scriptName.c_str());
  Wav.Finish();
  std::exit(3);
}

// Runs the script until the program has something to do or a tick passed.
void RunScript() {
  State& s = S();
  // Pending input is handed out first, one item per Wait, before any further step runs.
  if (!s.haveScript || !s.inputs.empty()) return;
  for (;;) {
    if (s.waitLeft > 0) {
      --s.waitLeft;
      AdvanceOneTick();
      return;
    }
    if (s.nextStep >= s.steps.size()) {
      // Like a closed window; time goes on so the program can wind up.
      s.quit = true;
      AdvanceOneTick();
      if (++s.ticksSinceEnd >= TicksAllowedAfterScript) EndAfterScript();
      return;
    }
    const HLL_Step& step = s.steps[s.nextStep++];
    // KEY and MOUSE return after posting one input. TOGGLE, WAIT and SNAP fall through to the next
    // step in the same call, so a "wait 3" spends one tick now and one in each of the next two
    // calls.
    switch (step.kind) {
      case HLL_Step::KEY:
        PostKeyStep(step);
        return;
      case HLL_Step::TOGGLE:
        s.locks ^= step.lockBit;
        break;
      case HLL_Step::MOUSE:
        PostMouseStep(step);
        return;
      case HLL_Step::WAIT:
        s.waitLeft = step.ticks;
        break;
      case HLL_Step::SNAP:
        // A failed snapshot is reported and the script goes on.
        if (!HL_Snapshot(step.file)) {
          std::fprintf(stderr, "headless: %s line %d: cannot write %s\n", s.scriptName.c_str(),
                       step.line, step.file.c_str());
        }
        break;
    }
  }
}

class HeadlessBackend : public PL_Backend {
 public:
  void Close() override {
    State& s = S();
    Wav.Finish();
    if (s.toneFile) {
      std::fclose(s.toneFile);
      s.toneFile = nullptr;
    }
  }
  void Present(const std::uint8_t* pixels, const std::uint8_t palette[17]) override {
    State& s = S();
    std::copy(pixels, pixels + PL_Width * PL_Height, Page.begin());
    std::copy(palette, palette + 17, s.palette);
    ++s.presents;
  }
  bool PollInput(PL_Input& input) override {
    State& s = S();
    if (s.inputs.empty()) return false;
    input = s.inputs.front();
    s.inputs.pop_front();
    return true;
  }
  bool HasMouse() override { return true; }
  std::uint32_t Ticks() override { return S().ticks; }
  // For example, 45 ticks at about 18.2 ticks a second give 2 whole seconds added to BL_TIME, and
  // the fraction becomes milliseconds.
  PL_DateTime Now() override {
    State& s = S();
    const double elapsed = s.ticks / PL_TicksPerSecond;
    const auto whole = static_cast<std::int64_t>(elapsed);
    PL_DateTime t = PL_DateTimeOf(s.startSeconds + whole);
    t.millisecond = static_cast<int>((elapsed - static_cast<double>(whole)) * 1000);
    return t;
  }
  void Wait(std::uint32_t untilTick) override {
    State& s = S();
    // Recorded before the early returns below, so every wait is logged even when no time passes.
    s.lastWaitAhead = untilTick - s.ticks;
    if (s.recordWaits) s.waits.push_back({s.ticks, s.lastWaitAhead});
    // No time passes while input is pending or once the deadline is reached; the signed cast keeps
    // the check right across tick wraparound.
    if (!s.inputs.empty() || static_cast<std::int32_t>(untilTick - s.ticks) <= 0) return;
    if (!s.haveScript) {
      // No script: the caller owns the clock. A wait lets one tick pass,
      // as a real one may end early: whatever waits for a later tick
      // comes round again.
      AdvanceOneTick();
      return;
    }
    // With a script, the clock moves only when a wait step or the end of the script makes it.
    RunScript();
  }
  void PlayTones(const PL_TonePair* pairs) override { S().player.Start(pairs); }
  void StopTones() override {
    State& s = S();
    // Logs only when a tone was sounding, so repeated stops add no entries.
    bool sounding = s.player.Divisor() != 0;
    s.player.Stop();
    if (sounding) LogTone();
  }
  bool QuitRequested() override { return S().quit; }
};

}  // namespace

// Reads BL_SCRIPT, BL_TONELOG and BL_WAV each time the backend is opened; any file that cannot be
// loaded or created ends the program. A tone log already open is kept.
std::unique_ptr<PL_Backend> PLL_OpenHeadless() {
  State& s = S();
  if (const char* script = std::getenv("BL_SCRIPT"); script && *script) {
    std::string error;
    if (!HL_LoadScriptFile(script, &error)) LB_Exit("headless: %s", error.c_str());
  }
  if (const char* log = std::getenv("BL_TONELOG"); log && *log && !s.toneFile) {
    s.toneFile = std::fopen(log, "w");
    if (!s.toneFile) LB_Exit("headless: Couldn't create tone log %s", log);
  }
  if (const char* wav = std::getenv("BL_WAV"); wav && *wav) {
    if (!Wav.Start(wav)) LB_Exit("headless: Couldn't create %s", wav);
  }
  return std::make_unique<HeadlessBackend>();
}

// Closes the tone log and finishes the WAV before the state is replaced, then reads BL_TIME again
// as the fresh clock start.
void HL_Reset() {
  State& s = S();
  if (s.toneFile) std::fclose(s.toneFile);
  Wav.Finish();
  Page.fill(0);
  s = State{};
  s.startSeconds = StartSecondsFromEnv();
}

// Parses into a local script first, so a failed parse leaves the loaded script as it was. Success
// restarts the steps and clears the quit request, but keeps ticks, queued input, locks and
// buttons.
bool HL_LoadScriptText(const std::string& text, const std::string& name, std::string* error) {
  HLL_Script steps;
  std::string why;
  if (!HLL_ParseScript(text, &steps, &why)) {
    if (error) *error = name + ", " + why;
    return false;
  }
  State& s = S();
  s.steps = std::move(steps);
  s.scriptName = name;
  s.haveScript = true;
  s.nextStep = 0;
  s.waitLeft = 0;
  s.ticksSinceEnd = 0;
  s.quit = false;
  return true;
}

// Reads the whole file in binary mode and names the script after its path in messages.
bool HL_LoadScriptFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "Couldn't open script " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return HL_LoadScriptText(text.str(), path, error);
}

// True only with a script whose steps are all taken and whose last wait has fully elapsed.
bool HL_ScriptFinished() {
  State& s = S();
  return s.haveScript && s.nextStep >= s.steps.size() && s.waitLeft == 0;
}

void HL_PostKey(std::uint8_t scan, std::uint8_t ascii, std::uint8_t shift) {
  PL_Input input{};
  input.kind = PL_Input::KEY;
  input.scan = scan;
  input.ascii = ascii;
  input.shift = shift;
  S().inputs.push_back(input);
}

// Also updates the held buttons, so later scripted mouse steps build on this state.
void HL_PostMouse(std::uint8_t buttons, int x, int y) {
  State& s = S();
  s.buttons = buttons;
  s.mouseX = x;
  s.mouseY = y;
  PL_Input input{};
  input.kind = PL_Input::MOUSE;
  input.buttons = buttons;
  input.x = static_cast<std::int16_t>(x);
  input.y = static_cast<std::int16_t>(y);
  s.inputs.push_back(input);
}

// Uses the current lock bits; a name that parses as another kind of step, such as a toggle, gives
// false.
bool HL_KeyFromName(const std::string& name, std::uint8_t* scan, std::uint8_t* ascii,
                    std::uint8_t* shift) {
  HLL_Step step;
  if (!HLL_ParseKeyName(name, &step) || step.kind != HLL_Step::KEY) return false;
  *shift = static_cast<std::uint8_t>(step.modifiers | S().locks);
  return PL_BiosTranslate(step.key, *shift, scan, ascii);
}

// Moves the clock and the tone player only; script steps do not run here.
void HL_AdvanceTicks(std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) AdvanceOneTick();
}

std::uint32_t HL_Ticks() { return S().ticks; }
std::uint32_t HL_LastWaitAhead() { return S().lastWaitAhead; }
void HL_RecordWaits() { S().recordWaits = true; }
const std::vector<HL_Wait, PL_SystemAllocator<HL_Wait>>& HL_Waits() { return S().waits; }
const std::uint8_t* HL_VisiblePage() { return Page.data(); }
const std::uint8_t* HL_Palette() { return S().palette; }
int HL_PresentCount() { return S().presents; }

// Writes the page and palette from the last Present, or the zero page and initial palette if
// nothing has been presented since the reset.
bool HL_Snapshot(const std::string& path) { return PL_WritePng(path, Page.data(), S().palette); }

const HL_ToneLogList& HL_ToneLog() { return S().toneLog; }
