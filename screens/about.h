// The about box and the information screen, built line by line from
// built-in texts and the database's named resources.
#pragma once

struct Window;
struct Control;

// Each add routine places its control at `cursor` (a y within the window's
// interior) and moves the cursor below it.
Control* AddStringToAbout(Window* window, const char* text, short& cursor);
Control* AddRStringToAbout(Window* window, const char* tag, short& cursor);
void AddParaToAbout(Window* window, const char* text, short& cursor);
void AddRParaToAbout(Window* window, const char* tag, short& cursor);

// "Brainlark v" and the version (LB_VersionTitle) followed by the database's "TITL" text.
const char* MakeAboutTitle();

void ShowAbout();
void ShowInfoScreen();
