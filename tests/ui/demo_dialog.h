// A demonstration dialog with every control kind, for the toolkit's tests and
// benchmark only (the game's menus never open it).
#pragma once

#include "ui/edit.h"
#include "ui/group.h"
#include "ui/list.h"

struct Control;
struct Window;

// Control ids of the demonstration dialog.
enum : unsigned char {
  DEMO_OK = 1,
  DEMO_CANCEL = 2,
  DEMO_HELP = 3,   // disabled
  DEMO_SOUND = 4,  // check box, ticked
  DEMO_TIMER = 5,  // check box, disabled and ticked
  DEMO_LEVEL = 6,  // radio group
  DEMO_NAME = 7,   // edit field, OK depends on it
  DEMO_WORDS = 8,  // list
  DEMO_TIME = 9,   // boxed label
};

inline constexpr int DemoWordCount = 40;

// The records the dialog's group, list and edit field live in.
struct DemoRecords {
  ControlGroup level{};
  ControlList words{};
  ControlEdit name{};
  char nameText[13] = "Ada";
};

// Builds the dialog (hidden, controls not yet prepared) around the records.
Window* DemoDialogBuild(DemoRecords& records);
// Builds, opens (status text, menus disabled, shown), runs until OK or
// Cancel; leaves the window open for the caller to inspect and close with
// WN_CloseDialog. Returns the id that ended it.
unsigned char DemoDialogRun(DemoRecords& records, Window** window);
Control* DemoControl(Window* window, unsigned char id);
