// The Browse command: a list of the database's browse words; the chosen
// word's questions are shown one by one in the question window.
#pragma once

struct ControlList;

// Where the list stood when the dialog last closed (kept for the whole run).
extern short BrowseSelected;
extern short BrowseTop;

// Runs the dialog until Cancel.
void BrowseDialog();

// The list's row routine: draws `count` rows from item `first`, the first
// row's top-left corner at (x, y).
void BrowseRowRoutine(ControlList* list, short x, short y, short first, short count);

// Shows the questions of browse word `index` in the question window.
void BrowseWordQuestions(int index);
