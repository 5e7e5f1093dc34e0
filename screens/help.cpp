/*
 * Runs the modal help viewer in one dialog window that switches between a topics screen and a page
 * screen. ShowHelp disables the menus, saves the status line and then loops. HelpTopics rebuilds
 * the window's controls as one button per entry of HelpTopicTable and waits for a choice.
 * HelpPages rebuilds them for each page, with the paragraph and the navigation buttons, until the
 * user goes back to the topics or cancels. Both screens free and replace the same control chain,
 * so only one screen's controls exist at a time. WaitForControl is the shared wait, and it ignores
 * events for any window but the top one.
 */
#include "screens/help.h"

#include <cstdio>
#include <string>

#include "gfx/input.h"
#include "lib/font_file.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/paragraph.h"
#include "ui/status.h"
#include "ui/window.h"

namespace {

// Topic k gets id 25 + k. This keeps every topic id above the fixed ids 1, 2, 10 and 11, so
// HelpTopics can tell a topic from Cancel by checking id >= 25 alone.
constexpr unsigned char FirstTopicId = 25;
enum : unsigned char { IdTopics = 1, IdCancel = 2, IdPrevious = 10, IdNext = 11 };

// The page screen's title. It stays valid after HelpPages returns, so the
// window never points at freed text while it is being closed.
char PageTitle[160];

short InteriorHeight(const Window* window) { return static_cast<short>(window->y2 - window->y1); }
short ControlWidth(const Control* control) { return static_cast<short>(control->x2 - control->x1); }

Control* AddButton(Window* window, unsigned char id, short x, short y, short width,
                   const char* text, const char* message, unsigned char shortcut) {
  Control* button = CT_NewControl(CT_BUTTON, id, x, y, width, 0, text, message, shortcut);
  CT_AddControl(&window->controls, button);
  return button;
}

void CenterAcross(Window* window, Control* control) {
  CT_CenterControl(control, window->x1, window->y1, window->x2, window->y2, 1, 0, 0, 0, 0, 0);
}

// This relies on every page table ending with a null-title entry. Probing page + 1 is only in
// range while page itself is a real page.
bool PageExists(int topic, int page) { return HelpTopicTable[topic].pages[page].title != nullptr; }

// The old controls are freed before the new ones are added. The buttons are placed left to right
// from x 75: Next, Previous, Topics, Cancel. Each one starts after the width of the one before it,
// so if Next is 50 wide, Previous starts at 130.
void BuildPage(Window* window, int topic, int page) {
  const HelpPage& current = HelpTopicTable[topic].pages[page];
  std::snprintf(PageTitle, sizeof PageTitle, "Help on \"%s\"", current.title);
  window->title = PageTitle;
  CT_FreeControls(&window->controls);

  Control* text = CT_NewControl(CT_PARA, 0, 0, 4, -1, 0, "", "", 0);
  CT_SetControlPara(text, current.text);
  CT_AddControl(&window->controls, text);

  // The button row sits 20 pixels above the bottom of the interior.
  const short y = static_cast<short>(InteriorHeight(window) - 20);
  Control* next = AddButton(window, IdNext, 75, y, 0, "&Next", "Go to the next page", 0);
  CT_SetDisabled(next, !PageExists(topic, page + 1));
  const short previousX = static_cast<short>(ControlWidth(next) + 80);
  Control* previous =
      AddButton(window, IdPrevious, previousX, y, 0, "&Previous", "Go to the previous page", 0);
  CT_SetDisabled(previous, page == 0);
  const short topicsX = static_cast<short>(previousX + ControlWidth(previous) + 10);
  Control* topics =
      AddButton(window, IdTopics, topicsX, y, 0, "&Topics", "Go back to the topics", SC_ENTER);
  AddButton(window, IdCancel, static_cast<short>(topicsX + ControlWidth(topics) + 5), y, 0,
            "&Cancel", "Cancel help", SC_ESC);
  WN_RedrawWindow(window);
}

}  // namespace

// The loop only ends when dispatch reports a non-zero id. Events for any other window are dropped.
int WaitForControl() {
  while (true) {
    const IN_Event event = *IN_GetEvent(EV_ALL);
    Window* window = WN_EventWindow(&event);
    if (!window || window != WN_TopWindow()) continue;
    if (const unsigned char id = CT_DispatchEvent(window->controls, &event)) return id;
  }
}

void ShowHelp(int /*scanCode*/) {
  MN_DisableMenus(1);
  Window* window = WN_NewDialog(WF_TITLE, LB_HelpColumns, LB_DialogMaxRows, 0);
  window->title = "Help";
  MN_PushStatus();
  while (true) {
    const int topic = HelpTopics(window);
    // A return of -1 from HelpTopics ends help. HelpPages returns 0 to show the topics again and 1
    // to leave help.
    if (topic == -1 || HelpPages(window, topic) != 0) break;
  }
  MN_PopStatus();
  MN_DisableMenus(0);
  WN_CloseWindow(window);
}

int HelpTopics(Window* window) {
  CT_FreeControls(&window->controls);
  Control* cancel = AddButton(window, IdCancel, 0, static_cast<short>(InteriorHeight(window) - 20),
                              0, "&Cancel", "Cancel this dialog", SC_ESC);
  CenterAcross(window, cancel);
  // The loop stops at the terminator's null label. Each topic's button sits 25 pixels below the
  // one before, and only the first one gets F1 as its shortcut.
  for (int k = 0; HelpTopicTable[k].label; ++k) {
    const std::string message = std::string("Help on \"") + HelpTopicTable[k].name + "\"";
    Control* button = AddButton(window, static_cast<unsigned char>(FirstTopicId + k), 10,
                                static_cast<short>(18 + 25 * k), LB_HelpTopicWidth,
                                HelpTopicTable[k].label, message.c_str(), k == 0 ? SC_F1 : 0);
    CenterAcross(window, button);
  }
  MN_SetStatus("Select a topic for help, or press F1 for basic help");
  window->title = "Help Topics";
  // The first call shows the window. Later calls, after returning from a topic's pages, only
  // redraw it.
  if (window->shown)
    WN_RedrawWindow(window);
  else
    WN_ShowWindow(window, 1);

  while (true) {
    const int id = WaitForControl();
    if (id == IdCancel) return -1;
    // Any other id, such as none of these two cases, keeps waiting.
    if (id >= FirstTopicId) return id - FirstTopicId;
  }
}

int HelpPages(Window* window, int topic) {
  MN_SetStatus("Use Next/Previous to move through help");
  int page = 0;
  while (true) {
    BuildPage(window, topic, page);
    switch (WaitForControl()) {
      case IdTopics:
        return 0;
      case IdCancel:
        return 1;
      case IdPrevious:
        // Both moves are guarded again even though BuildPage disables the button. This keeps the
        // page index within the table if an id arrives anyway.
        if (page > 0) --page;
        break;
      case IdNext:
        if (PageExists(topic, page + 1)) ++page;
        break;
      default:
        break;  // anything else shows the same page again
    }
  }
}
