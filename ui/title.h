// Title records: the text of anything the user can act on, with its hot key
// (the letter marked with "&", used with Alt), its shortcut key (used alone),
// its status-line message and where the hot-key letter is underlined.
#pragma once

#include <string>

struct IN_Event;

struct Title {
  unsigned char shortcut;  // scan code selecting the owner without Ctrl/Alt; 0 none
  unsigned char hotkey;    // scan code of the "&" letter, used with Alt; 0 none
  char* text;              // displayed text, marker removed; owned
  char* message;           // status-line message, owned; null for none
  short underlineStart;    // pixel offsets of the hot-key letter from the text's
  short underlineEnd;      // left edge; both -1 without a hot key
};

// Builds a title; "&&" stands for a literal "&". Fatal on exhausted memory
// and on a hot-key letter that no key bears.
Title* LB_MakeTitle(unsigned char shortcut, const char* text, const char* message);
// Nonzero when the key event selects the title.
unsigned char LB_MatchHotkey(const Title* title, const IN_Event* event);
// Draws the text at the pen (x, y) with the hot-key underline; marks it dirty.
void LB_DrawTitle(const Title* title, short font, unsigned char colour, short x, short y);
// TEXT (null for none) shown as written: every "&" doubled so that none
// marks a hot key. For names and texts from a database or a player.
std::string LB_LiteralTitle(const char* text);
// Frees the text, the message and the record; null does nothing.
void LB_FreeTitle(Title* title);
