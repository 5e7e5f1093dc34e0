// The help viewer: a topics screen and a page screen in one dialog window.
#pragma once

struct Window;

// One page of a topic: its title and its paragraph text ("\n" breaks a line).
struct HelpPage {
  const char* title;  // null ends a page table
  const char* text;
};

// One topic: its button label (with the "&" hot-key marker), the name used in
// the button's status message, and its pages.
struct HelpTopic {
  const char* label;  // null ends the topic table
  const char* name;
  const HelpPage* pages;
};

// The built-in topic table (help_pages.cpp), ended by a null label.
extern const HelpTopic HelpTopicTable[];

// Runs the whole help viewer modally; the scan code of the key that opened it
// changes nothing.
void ShowHelp(int scanCode = 0);

// Shows the topics screen; the chosen topic's index, or -1 on Cancel.
int HelpTopics(Window* window);

// Shows a topic's pages; 0 when the user asked for the topics again, 1 when
// the user left help.
int HelpPages(Window* window, int topic);

// The modal wait shared by the front-end screens: the first non-zero control
// id the top window's chain reports.
int WaitForControl();
