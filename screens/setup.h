// The Setup dialog: level of play, the option switches and the time limit of
// one GameOptions record.
#pragma once

struct Control;
struct ControlGroup;
struct ControlEdit;
struct GameOptions;
struct IN_Event;

extern ControlGroup LevelGroup;
extern ControlEdit TimeLimitEdit;

// Edits `options` under the window title `title`; OK stores the changes,
// Cancel leaves the record untouched. The caller disables the menu bar.
void SetupDialog(GameOptions* options, const char* title);

// Greys the controls that cannot apply (disabled bits only, no drawing).
void UpdateSetupEnables(Control* chain);
