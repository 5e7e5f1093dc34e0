// The menu bar: one row of commands along the top of the screen.
#include "ui/menu.h"

#include <cstring>
#include <memory>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "ui/draw_rect.h"
#include "ui/font.h"
#include "ui/status.h"
#include "ui/title.h"

namespace {

// The root record, which has id 0. Its child chain holds the bar's items. It is null before
// MN_Init and after MN_Shutdown, and most functions do nothing then.
Menu* Bar = nullptr;
// The last item chosen, which stays highlighted. It is reset whenever that record is freed or
// unlinked, or when the bar is shut down.
Menu* OpenItem = nullptr;
short BarFont = 0;
// Nesting counts, not flags: each raise needs a matching lower. They saturate at 255.
unsigned char DisableCount = 0;
unsigned char HideCount = 0;

void Raise(unsigned char& count) {
  if (count < 255) ++count;
}
// Unbalanced lowering stops at zero instead of wrapping to "disabled for good".
void Lower(unsigned char& count) {
  if (count > 0) --count;
}

// Searches depth-first in preorder, siblings after each one's subtree, and returns the first id
// match. Id 0 finds the bar itself, since its record is zero-filled.
Menu* FindIn(Menu* menu, unsigned char id) {
  for (; menu; menu = menu->next) {
    if (menu->id == id) return menu;
    if (Menu* found = FindIn(menu->child, id)) return found;
  }
  return nullptr;
}

// Frees a whole sibling chain, together with each record's subtree and title.
void FreeTree(Menu* menu) {
  while (menu) {
    Menu* next = menu->next;
    FreeTree(menu->child);
    LB_FreeTitle(menu->title);
    LB_Free(menu);
    menu = next;
  }
}

// Nothing is drawn while the bar is hidden. Highlighting swaps the fill and text colours. Grey
// text is used for MF_GREY items and for all items while the bar is disabled. The title is drawn
// with its baseline at the item's bottom edge.
void DrawItem(const Menu* item) {
  if (HideCount > 0 || !Bar) return;
  const bool highlighted = (item->flags & MF_HIGHLIGHTED) != 0;
  CTL_Rect(highlighted ? 0 : 15, item->x, item->y + 1, item->x + item->width,
           item->y + item->height - 1);
  unsigned char colour = 0;
  if ((item->flags & MF_GREY) || DisableCount > 0)
    colour = 7;
  else if (highlighted)
    colour = 15;
  LB_DrawTitle(item->title, 0, colour, item->x, static_cast<short>(item->y + item->height));
}

void SetHighlight(Menu* item, bool on) {
  if (!item) return;
  if (on)
    item->flags |= MF_HIGHLIGHTED;
  else
    item->flags &= static_cast<unsigned char>(~MF_HIGHLIGHTED);
  DrawItem(item);
}

// The rectangles are half-open, so the x at an item's right edge belongs to the next item.
Menu* ItemAt(int x, int y) {
  if (!Bar) return nullptr;
  for (Menu* item = Bar->child; item; item = item->next)
    if (item->x <= x && x < item->x + item->width && item->y <= y && y < item->y + item->height)
      return item;
  return nullptr;
}

bool InBar(int x, int y) {
  return Bar && Bar->x <= x && x < Bar->x + Bar->width && Bar->y <= y && y < Bar->y + Bar->height;
}

// While the button is held, the item under the pointer is highlighted and its message shown in a
// pushed status line. On release, that item becomes the open item and its id is returned. A
// release outside every item returns 0.
unsigned char TrackMouse() {
  MN_PushStatus();
  Menu* current = nullptr;
  do {
    // Lets the platform deliver input (and time) while the button is held;
    // the mask takes no event, so the release stays queued.
    IN_GetEvent(0);
    IN_UpdateMouse();
    Menu* item = ItemAt(IN_MouseX, IN_MouseY);
    if (item != current) {
      SetHighlight(current, false);
      SetHighlight(item, true);
      MN_SetStatus(item && item->title ? item->title->message : "");
      DR_UpdateScreen();
      current = item;
    }
  } while (IN_MouseButtons != 0);
  MN_PopStatus();
  if (current) OpenItem = current;
  DR_UpdateScreen();
  return current ? current->id : 0;
}

// The first bar item whose title matches the key wins. A previously open item that differs from it
// loses its highlight.
unsigned char MatchHotkey(const IN_Event* event) {
  if (!Bar) return 0;
  for (Menu* item = Bar->child; item; item = item->next) {
    if (LB_MatchHotkey(item->title, event)) {
      if (OpenItem && OpenItem != item) SetHighlight(OpenItem, false);
      OpenItem = item;
      SetHighlight(item, true);
      DR_UpdateScreen();
      return item->id;
    }
  }
  return 0;
}

}  // namespace

// The record is zero-filled, so it starts with id 0, no flags and null links. Memory failure
// exits, so the result is never null.
Menu* MNL_AllocMenu() {
  auto* menu = static_cast<Menu*>(LB_Calloc(sizeof(Menu)));
  if (!menu) LB_Exit("MNL_AllocMenu: Not enough memory for menu");
  return menu;
}

// Pads the text with two spaces on each side. Example: "File" becomes "  File  ", 8 characters
// plus NUL, which is length+5 bytes. The title is made with the bar font current. The buffer is
// freed when the function returns. A null text gives an empty name.
Menu* MN_NewMenu(const char* text, const char* message, unsigned char shortcut, unsigned char id,
                 unsigned char flags) {
  if (!text) text = "";
  Menu* menu = MNL_AllocMenu();
  std::size_t length = std::strlen(text);
  std::unique_ptr<char, void (*)(void*)> buffer(static_cast<char*>(LB_Alloc(length + 5)), LB_Free);
  if (!buffer) {
    LB_Free(menu);
    LB_Exit("MN_NewMenu: Not enough memory");
  }
  std::memcpy(buffer.get(), "  ", 2);
  std::memcpy(buffer.get() + 2, text, length);
  std::memcpy(buffer.get() + 2 + length, "  ", 3);
  DR_SetFont(BarFont);
  menu->title = LB_MakeTitle(shortcut, buffer.get(), message);
  menu->id = id;
  menu->flags = flags;
  return menu;
}

// Clears the open item if it is this record. The record's next link is not followed, so only this
// record and its children are freed.
void MN_FreeMenu(Menu* menu) {
  if (!menu) return;
  if (menu == OpenItem) OpenItem = nullptr;
  FreeTree(menu->child);
  LB_FreeTitle(menu->title);
  LB_Free(menu);
}

// Only the bar, id 0, is accepted as parent. Items are appended at the end of the chain, so the
// bar shows them in the order they were added.
void MN_AddMenu(unsigned char parentId, Menu* menu) {
  if (parentId != 0) LB_Exit("MN_AddMenu: No real menus yet!");
  Menu* parent = MN_FindMenu(parentId);
  if (!parent) LB_Exit("MN_AddMenu: Tried to add to a non-existent parent");
  menu->next = nullptr;
  Menu** link = &parent->child;
  while (*link) link = &(*link)->next;
  *link = menu;
}

// Both ids are looked up anywhere in the tree, but only a direct child of the parent is unlinked.
// Anything else exits.
void MN_RemoveMenu(unsigned char parentId, unsigned char childId) {
  Menu* parent = MN_FindMenu(parentId);
  Menu* child = MN_FindMenu(childId);
  if (!parent || !child) LB_Exit("MN_RemoveMenu: Unfound parent or child");
  if (child == OpenItem) OpenItem = nullptr;
  for (Menu** link = &parent->child; *link; link = &(*link)->next) {
    if (*link == child) {
      *link = child->next;
      child->next = nullptr;
      return;
    }
  }
  LB_Exit("MN_RemoveMenu: Unfound child");
}

Menu* MN_FindMenu(unsigned char id) { return FindIn(Bar, id); }

// The bar spans the screen width and is one bar-font line high. Items are placed left to right,
// each as wide as its padded title. Example: titles 64 and 48 pixels wide land at x 0 and x 64.
void MN_LayoutMenus() {
  if (!Bar) return;
  DR_SetFont(BarFont);
  const short h = CT_FontHeight();
  Bar->x = 0;
  Bar->y = 0;
  Bar->width = DR_ScreenWidth;
  Bar->height = h;
  short x = 0;
  for (Menu* item = Bar->child; item; item = item->next) {
    item->x = x;
    item->y = 0;
    item->width = CT_TextWidth(item->title->text);
    item->height = h;
    x = static_cast<short>(x + item->width);
  }
}

// Draws a one-pixel outline and then fills the inside, before drawing the items over it.
void MN_DrawMenuBar() {
  if (HideCount > 0 || !Bar) return;
  CTL_Rect(0, Bar->x, Bar->y, Bar->x + Bar->width, Bar->y + Bar->height);
  CTL_Rect(15, Bar->x + 1, Bar->y + 1, Bar->x + Bar->width - 1, Bar->y + Bar->height - 1);
  for (Menu* item = Bar->child; item; item = item->next) DrawItem(item);
}

// A scan code of 0 never matches, even against items with no hot key.
bool MN_TakesHotkey(unsigned char scan) {
  if (!Bar || DisableCount > 0 || scan == 0) return false;
  for (const Menu* item = Bar->child; item; item = item->next)
    if (item->title && item->title->hotkey == scan) return true;
  return false;
}

// A press reaches the bar only when it falls inside it. Both presses and keys are ignored while
// the bar is disabled.
unsigned char MN_HandleEvent(const IN_Event* event) {
  switch (event->type) {
    case EV_MOUSEDOWN:
      if (DisableCount > 0 || !InBar(event->x, event->y)) return 0;
      return TrackMouse();
    case EV_KEY:
      if (DisableCount > 0) return 0;
      return MatchHotkey(event);
    default:
      return 0;
  }
}

void MN_ClearSelection() {
  if (!OpenItem) return;
  SetHighlight(OpenItem, false);
  OpenItem = nullptr;
}

Menu* MN_OpenItem() { return OpenItem; }

void MN_DisableMenus(unsigned char on) {
  if (on)
    Raise(DisableCount);
  else
    Lower(DisableCount);
}

// Hiding also disables, so a hidden bar takes no input. Unhiding lowers both counts.
void MN_HideMenus(unsigned char on) {
  if (on) {
    Raise(HideCount);
    Raise(DisableCount);
  } else {
    Lower(HideCount);
    Lower(DisableCount);
  }
}

unsigned char MN_MenusDisabled() { return DisableCount > 0 ? 1 : 0; }
unsigned char MN_MenusHidden() { return HideCount > 0 ? 1 : 0; }

void MN_SetMenuFont(short font) {
  BarFont = font;
  MN_LayoutMenus();
}

// Writes at most max entries, in bar order.
int MN_TouchTargets(IN_TouchTarget* out, int max) {
  if (!Bar || HideCount > 0 || DisableCount > 0) return 0;
  int count = 0;
  for (const Menu* item = Bar->child; item && count < max; item = item->next) {
    out[count++] = IN_TouchTarget{item->x,
                                  item->y,
                                  static_cast<std::int16_t>(item->x + item->width),
                                  static_cast<std::int16_t>(item->y + item->height),
                                  -1,
                                  -1,
                                  true,
                                  item->title ? item->title->text : ""};
  }
  return count;
}

// Does nothing if the bar already exists. Otherwise it creates an empty bar with font 0, resets
// the status line, and installs the idle clock as the input idle routine.
void MN_Init() {
  if (Bar) return;
  Bar = MNL_AllocMenu();
  BarFont = 0;
  MN_SetStatusFont(0);
  MN_LayoutMenus();
  MNL_ResetStatus();
  IN_SetIdleRoutine(MN_IdleClock);
}

// Uninstalls the idle routine and frees every item with the bar. It zeroes both counts, so a later
// MN_Init starts enabled and shown.
void MN_Shutdown() {
  if (!Bar) return;
  IN_SetIdleRoutine(nullptr);
  FreeTree(Bar);
  Bar = nullptr;
  OpenItem = nullptr;
  DisableCount = 0;
  HideCount = 0;
}
