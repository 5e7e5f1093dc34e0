/*
 * Records the game's screen hooks for the tests. File-scope state holds the notes and busy-window
 * texts in one list, along with dialog titles, the answer to give, the dialog count and the count
 * of open busy windows. Install hands the four recording callbacks to SetGameScreenHooks. It runs
 * once at static initialization and again on every Reset. The overwrite question records its
 * title, counts itself and answers yes only when the set answer is 1.
 */
#include "tests/game/ui_recorder.h"

#include "game/screen_hooks.h"

namespace {
std::vector<std::string> messages;
std::vector<std::string> titles;
unsigned char answer = 1;
int dialogs = 0;
int openWindows = 0;

void RecordNote(const char* text) { messages.emplace_back(text); }

void RecordBusyBegin(const char* text) {
  // Busy windows are marked with a prefix so tests can tell them from notes in the same list.
  messages.push_back(std::string("window:") + text);
  ++openWindows;
}

void RecordBusyEnd() { --openWindows; }

bool RecordOverwriteQuestion() {
  titles.emplace_back("Overwrite old saved game?");
  ++dialogs;
  return answer == 1;
}

void Install() {
  SetGameScreenHooks({RecordNote, RecordBusyBegin, RecordBusyEnd, RecordOverwriteQuestion});
}

// The comma expression runs Install during static initialization; the flag itself is never read.
[[maybe_unused]] const bool installed = (Install(), true);
}  // namespace

namespace ui_recorder {
std::vector<std::string>& Messages() { return messages; }
void SetDialogAnswer(unsigned char id) { answer = id; }
int DialogsRun() { return dialogs; }
std::vector<std::string>& DialogTitles() { return titles; }
int OpenWindows() { return openWindows; }
// Reset leaves openWindows alone, so a window left open by one routine still shows up afterward.
void Reset() {
  messages.clear();
  titles.clear();
  answer = 1;
  dialogs = 0;
  Install();
}
}  // namespace ui_recorder
