#include "screens/browse.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "db/db.h"
#include "game/records.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "screens/game/question_window.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/list.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

short BrowseSelected;
short BrowseTop;

namespace {

constexpr short VisibleRows = 13;
constexpr short ListX = 6;
constexpr short ListY = 14;
constexpr short HeadsY = -2;
constexpr const char* Initials = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
enum : unsigned char { IdBrowse = 1, IdCancel = 2 };

ControlList BrowseList;

// The initial a typed key stands for, upper-cased, or 0 when it is no
// letter or digit.
char TypedInitial(const IN_Event& event) {
  if (event.type != EV_KEY) return 0;
  const char ch = static_cast<char>(event.ascii);
  if (ch >= '0' && ch <= '9') return ch;
  if (ch >= 'A' && ch <= 'Z') return ch;
  if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
  return 0;
}

// Jumps to the first word with the typed initial, scrolling only when that
// word is out of view. Returns whether the selection moved.
bool JumpToInitial(char initial) {
  const char* found = std::strchr(Initials, initial);
  if (!initial || !found) return false;
  const short start = BrowseLetterStart[found - Initials];
  if (start == -1) return false;
  BrowseList.selected = start;
  if (start < BrowseList.top || start >= BrowseList.top + VisibleRows) BrowseList.top = start;
  return true;
}

void FillBrowseList() {
  DR_SetFont(0);
  BrowseList.count = static_cast<short>(BrowseWordCount);
  BrowseList.rows = VisibleRows;
  BrowseList.rowHeight = static_cast<short>(DR_CurrentFont->height);
  BrowseList.width = static_cast<short>(DR_MeasureString(" WWWWWWWWWWWWWW  000 "));
  BrowseList.rowRoutine = BrowseRowRoutine;
  BrowseList.itemData = BrowseWords;
  BrowseList.defaultControl = nullptr;
  BrowseList.selected = BrowseSelected;
  BrowseList.top = BrowseTop;
}

// The "#" head ends where the counts end: the list draws its rows 2 pixels
// inside its box and right-aligns each count one space from the row's end;
// a label pads its text with a space on each side.
short CountHeadX() {
  DR_SetFont(0);
  const int space = DR_MeasureString(" ");
  const int countsRight = ListX + 2 + BrowseList.width - space;
  return static_cast<short>(countsRight - DR_MeasureString("#") - space);
}

}  // namespace

void BrowseRowRoutine(ControlList* list, short x, short y, short first, short count) {
  DR_SetTextColor(0);
  const auto* words = static_cast<const BrowseEntry*>(list->itemData);
  const int space = DR_MeasureString(" ");
  for (int i = first; i < first + count; ++i) {
    if (i == list->selected) {
      DR_Rect(15, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
              static_cast<std::uint16_t>(x + list->width),
              static_cast<std::uint16_t>(y + list->rowHeight));
    }
    y = static_cast<short>(y + list->rowHeight);
    DR_PenX = static_cast<std::uint16_t>(x + space);
    DR_PenY = y;
    DR_DrawString(words[i].word);
    char number[8];
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(words[i].questionCount));
    DR_PenX = static_cast<std::uint16_t>(x + list->width - DR_MeasureString(number) - space);
    DR_DrawString(number);
  }
}

void BrowseWordQuestions(int index) {
  BrowseWordIndex = index;
  BrowsePosition = 0;
  DoQuestion(0, true, nullptr, &DefaultOptions);
}

void BrowseDialog() {
  FillBrowseList();
  MN_DisableMenus(1);
  MN_PushStatusText("Select a word to browse on");
  Window* window = WN_NewDialog(WF_TITLE, 31, 16, 0);
  window->title = "Browse";

  Control* browse = CT_NewControl(CT_DEFAULT, IdBrowse, 39, 220, 0, 0, "&Browse",
                                  "Browse through the questions that contain this word", SC_ENTER);
  CT_AddControl(&window->controls, browse);
  CT_AddControl(&window->controls, CT_NewControl(CT_BUTTON, IdCancel, 145, 220, 0, 0, "&Cancel",
                                                 "Cancel this dialog", SC_ESC));
  // "Word" over the words, which the list draws 2 pixels inside its box.
  CT_AddControl(&window->controls,
                CT_NewControl(CT_LABEL, 0, ListX + 2, HeadsY, 0, 0, "Word", nullptr, 0));
  CT_AddControl(&window->controls,
                CT_NewControl(CT_LABEL, 0, CountHeadX(), HeadsY, 0, 0, "#", nullptr, 0));
  BrowseList.defaultControl = browse;  // a double click on a row browses
  // The list's top edge stays below the heads' text, whatever the font.
  const short listY = std::max<short>(ListY, static_cast<short>(HeadsY + 2 + CT_FontHeight() + 1));
  Control* list = CT_NewControl(CT_LIST, 0, ListX, listY, 0, 0, "&Words", "", 0);
  CT_SetControlList(list, &BrowseList);
  CT_AddControl(&window->controls, list);
  CT_PrepareControls(window->controls);

  while (true) {
    WN_ShowWindow(window, 1);
    unsigned char id = 0;
    while (id != IdBrowse && id != IdCancel) {
      IN_Event event;
      id = WN_DialogEvent(window, &event);
      if (id == 0 && JumpToInitial(TypedInitial(event))) WN_RedrawWindow(window);
    }
    if (id == IdCancel) break;
    WN_ShowWindow(window, 0);
    BrowseWordQuestions(BrowseList.selected);
  }
  MN_DisableMenus(0);
  MN_PopStatus();
  WN_CloseWindow(window);
  BrowseTop = BrowseList.top;
  BrowseSelected = BrowseList.selected;
}
