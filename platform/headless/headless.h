// The headless backend (BL_PLATFORM=headless): no display, a virtual clock,
// input from a script, snapshots as PNG, tones to a log.
//
// Time stands still until the program waits (PL_Wait, reached through
// IN_GetEvent) and the script's next step says `wait N`; the clock then moves
// one tick per wait, however far ahead the wait's deadline lies. Input steps
// are delivered one per wait. When the script has ended the platform reports
// a quit request; a program still running 1,000 ticks later is ended with
// exit code 3. Without any script the clock belongs to the caller: a wait
// lets one tick pass (unless its deadline has come), and input comes only
// from HL_Post* calls.
//
// Environment: BL_SCRIPT (script file), BL_TIME ("YYYY-MM-DD HH:MM:SS", the
// clock's start), BL_TONELOG (tone log file), BL_WAV (tones as a WAV file).
// The script language is described in docs/script.md.
//
// In-process use by tests: HL_Reset, then HL_LoadScriptText or the HL_Post*
// calls, run the code under test, inspect HL_VisiblePage / HL_ToneLog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_memory.h"

// Back to a fresh state: clock at tick 0 and BL_TIME (or 2000-01-01
// 12:00:00), no script, empty input, empty tone log, no quit request.
void HL_Reset();

// Loads a script; name is used in messages. Returns false and sets *error
// (line number and reason) when a line cannot be parsed; nothing is loaded
// then.
bool HL_LoadScriptText(const std::string& text, const std::string& name,
                       std::string* error = nullptr);
bool HL_LoadScriptFile(const std::string& path, std::string* error = nullptr);
bool HL_ScriptFinished();

// Direct input, delivered at the next PL_PollInput.
void HL_PostKey(std::uint8_t scan, std::uint8_t ascii, std::uint8_t shift);
void HL_PostMouse(std::uint8_t buttons, int x, int y);
// Parses a key name such as "Ctrl+Alt+Del" or "Shift+Tab" into the BIOS
// triple; false for an unknown name.
bool HL_KeyFromName(const std::string& name, std::uint8_t* scan, std::uint8_t* ascii,
                    std::uint8_t* shift);

// Moves the virtual clock n ticks, running tick handlers and tones.
void HL_AdvanceTicks(std::uint32_t n);
std::uint32_t HL_Ticks();
// How many ticks ahead the deadline of the last PL_Wait lay (PL_NoDeadline:
// none, only input would have ended a real wait).
std::uint32_t HL_LastWaitAhead();
// Every wait from now until HL_Reset: the tick it began at and its deadline
// (PL_NoDeadline ahead when it had none).
struct HL_Wait {
  std::uint32_t tick, ahead;
};
void HL_RecordWaits();
const std::vector<HL_Wait, PL_SystemAllocator<HL_Wait>>& HL_Waits();

// The last page presented (640 * 350 colour indices) and its palette.
const std::uint8_t* HL_VisiblePage();
const std::uint8_t* HL_Palette();
int HL_PresentCount();
// Writes the last presented page as a 640x350 RGB PNG; false on error.
bool HL_Snapshot(const std::string& path);

struct HL_ToneChange {
  std::uint32_t tick;
  int frequency;  // Hz, 0 = silent
  bool operator==(const HL_ToneChange&) const = default;
};
// Kept outside the game's heap budget, like every platform buffer, so a long
// run does not eat the game's memory.
using HL_ToneLogList = std::vector<HL_ToneChange, PL_SystemAllocator<HL_ToneChange>>;
const HL_ToneLogList& HL_ToneLog();
