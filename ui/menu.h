// The menu bar along the top of the screen: one row of commands chosen with
// the mouse, Alt+hot key or a shortcut key. Only one level is in use: every
// command is an item of the bar itself (id 0).
#pragma once

struct IN_Event;
struct Title;

// Menu flags.
enum : unsigned char {
  MF_HIGHLIGHTED = 0x01,  // drawn inverted
  MF_GREY = 0x02,         // drawn grey; can still be chosen
};

struct Menu {
  Title* title;      // "  " + text + "  ", owned
  unsigned char id;  // command code; 0 is the bar itself
  unsigned char flags;
  short x, y, width, height;  // screen rectangle, set by MN_LayoutMenus
  Menu* child;                // first child
  Menu* next;                 // next sibling
};

Menu* MN_NewMenu(const char* text, const char* message, unsigned char shortcut, unsigned char id,
                 unsigned char flags);
// The parent must be the bar (id 0). Lay the bar out afterwards.
void MN_AddMenu(unsigned char parentId, Menu* menu);
// Unlinks the child; the record survives and may be added again.
void MN_RemoveMenu(unsigned char parentId, unsigned char childId);
Menu* MNL_AllocMenu();
// Frees a menu that is not in the bar (items swapped out by the caller), with
// its children and title.
void MN_FreeMenu(Menu* menu);
Menu* MN_FindMenu(unsigned char id);
void MN_LayoutMenus();
void MN_DrawMenuBar();
// Returns the chosen item's id, or 0.
unsigned char MN_HandleEvent(const IN_Event* event);
// Un-highlights and redraws the open item; none is open afterwards.
void MN_ClearSelection();
// The open item (the last chosen, still highlighted), or null.
Menu* MN_OpenItem();
// Nonzero raises the count, 0 lowers it; the bar is greyed and deaf while
// the disable count is nonzero.
void MN_DisableMenus(unsigned char on);
// Raises or lowers the bar's hide count, and the disable count with it.
void MN_HideMenus(unsigned char on);
unsigned char MN_MenusDisabled();
// Whether Alt and the key with this scan code reach the bar now: one of its
// items has that hot key and the bar is not disabled.
bool MN_TakesHotkey(unsigned char scan);
unsigned char MN_MenusHidden();
void MN_SetMenuFont(short font);
// The bar's items as touch targets (rectangle and text); none while the bar
// is hidden or disabled. Returns how many were written, at most max.
struct IN_TouchTarget;
int MN_TouchTargets(IN_TouchTarget* out, int max);

void MN_Init();
void MN_Shutdown();
