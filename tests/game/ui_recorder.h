// Stand-ins for the few toolkit routines the engine calls, so the engine is
// tested without a screen: messages are recorded, dialogs answer as told.
#pragma once

#include <string>
#include <vector>

namespace ui_recorder {

// Every message shown, in order: WN_Printf texts, and "window:" + text for
// message windows that do not wait (Saving, Loading).
std::vector<std::string>& Messages();
// The id the next dialogs return (1 OK, 2 Cancel), and how many ran.
void SetDialogAnswer(unsigned char id);
int DialogsRun();
// Titles of the dialogs that ran.
std::vector<std::string>& DialogTitles();
// Windows open right now (must be 0 after every engine routine).
int OpenWindows();
void Reset();

}  // namespace ui_recorder
