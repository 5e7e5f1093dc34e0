// The game's screen hooks recorded, so the engine is tested without a
// screen: notes are recorded, the overwrite question answers as told. The
// recorder installs itself when the test program starts.
#pragma once

#include <string>
#include <vector>

namespace ui_recorder {

// Every note shown, in order, and "window:" + text for the busy windows
// (Saving, Loading).
std::vector<std::string>& Messages();
// The answer the next overwrite questions get (1 OK, 2 Cancel), and how
// many were asked.
void SetDialogAnswer(unsigned char id);
int DialogsRun();
// Titles of the dialogs that ran.
std::vector<std::string>& DialogTitles();
// Busy windows open right now (must be 0 after every engine routine).
int OpenWindows();
// Forgets what was recorded and installs the recorder again.
void Reset();

}  // namespace ui_recorder
