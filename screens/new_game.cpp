#include "screens/new_game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/db.h"
#include "game/records.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/text_layout.h"
#include "screens/game/run_game.h"
#include "screens/help.h"
#include "screens/setup.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/edit.h"
#include "ui/font.h"
#include "ui/group.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/title.h"
#include "ui/window.h"

ControlGroup PlayerCountGroup = {4,
                                 1,
                                 -1,
                                 {{"1 Player", "Challenge yourself!", 0, 0, 0, 0, 0},
                                  {"2 Players", "Play with a friend!", 0, 0, 0, 0, 0},
                                  {"3 Players", "Play with 2 friends!", 0, 0, 0, 0, 0},
                                  {"4 Players", "Play with 3 friends!", 0, 0, 0, 0, 0}},
                                 0,
                                 0};

ControlEdit PlayerNameEdit;

namespace {

enum : unsigned char {
  IdOk = 1,
  IdCancel = 2,
  IdName = 4,
  IdPreviousPlayer = 10,
  IdCustomize = 12,
  IdFirstSubject = 25,
};

constexpr int NameFieldLength = 128;
char PlayerNameText[NameFieldLength + 1];
// The name field's width in pixels; every name the game shows fits it.
constexpr short NameFieldWidth = 100;
char PlayerTitle[24];

void Add(Window* window, Control* control) { CT_AddControl(&window->controls, control); }

Control* SubjectBox(Window* window, int subject) {
  return CT_FindControl(window->controls, static_cast<unsigned char>(IdFirstSubject + subject));
}

// The number of questions typed into the first dialog, or 0 when it was
// cancelled (the menu bar is then enabled again).
int AskPlayersAndQuestions() {
  char countText[4] = "30";
  Window* window = WN_NewDialog(WF_TITLE, 30, 12, 1);
  window->title = "New Game";
  Control* ok = CT_NewControl(CT_DEFAULT, IdOk, 50, 150, 0, 0, "&OK",
                              "Accept these settings and go on", SC_ENTER);
  Add(window, ok);
  Add(window, CT_NewControl(CT_BUTTON, IdCancel, 130, 150, 0, 0, "&Cancel",
                            "Cancel this dialog and don't start a new game", SC_ESC));
  Control* players =
      CT_NewControl(CT_GROUP, 0, 45, 20, 0, 0, "Number of &Players",
                    "Select one of the buttons to indicate the number of players", 0);
  CT_SetControlGroup(players, &PlayerCountGroup);
  Add(window, players);
  ControlEdit count = {3, 0, CT_DigitFilter, ok, countText};
  Control* questions =
      CT_NewControl(CT_EDIT, 0, 25, 110, 0, 0, "Number of &Questions",
                    "Choose the number of questions that each player will be asked", 0);
  CT_SetControlEdit(questions, &count);
  Add(window, questions);
  CT_PrepareControls(window->controls);

  while (true) {
    WN_ShowWindow(window, 1);
    if (WN_RunDialog(window) == IdCancel) {
      MN_DisableMenus(0);
      MN_PopStatus();
      WN_CloseWindow(window);
      return 0;
    }
    const int number = std::atoi(countText);
    if (number != 0) {
      MN_PopStatus();
      WN_CloseWindow(window);
      return number;
    }
    WN_ShowWindow(window, 0);
    WN_Printf("You must enter a non-zero number for the number of questions");
  }
}

// The subject check boxes: one column up to four subjects, two from five,
// rows one text line apart from y 40, the buttons 30 below the last row and
// the interior's bottom 20 below that. Where that would not fit between the
// menu bar and the status line (many subjects), more columns are used and
// the window moves up, so the whole dialog always stays on the screen.
constexpr int SubjectTop = 40;
constexpr int ButtonsBelowLastRow = 30;
constexpr int InteriorBelowLastRow = 50;
constexpr int WideDialogWidth = 600;  // interior width when three or more columns

struct SubjectLayout {
  int columns;
  int rows;
  int pitch;
};

int SubjectPitch() { return std::max<int>(15, CT_FontHeight()); }

// Where the interior of a dialog with a title strip may lie so that the
// whole window stays between the menu bar and the status line (each one
// text line high); the outer frame with its outline is 11 pixels.
constexpr int WindowFrame = 11;
int FirstInteriorTop() { return CT_FontHeight() + WindowFrame + CT_FontHeight(); }
int LastInteriorBottom() { return 348 - CT_FontHeight() - WindowFrame; }

SubjectLayout PlanSubjects(int count) {
  SubjectLayout plan{count > 4 ? 2 : 1, 0, SubjectPitch()};
  while (true) {
    plan.rows = std::max(1, (count + plan.columns - 1) / plan.columns);
    const int height = SubjectTop + plan.pitch * (plan.rows - 1) + InteriorBelowLastRow;
    if (height <= LastInteriorBottom() - FirstInteriorTop() || plan.rows == 1) return plan;
    ++plan.columns;
  }
}

// The subject's name as a check-box title that fits its column: cut in the
// middle (names of a series often differ only at their end) to the width
// left after the indicator and the padding, and shown literally. The whole
// name shows in the status line while the box has the focus.
std::string SubjectTitle(const char* name, int columnWidth) {
  DR_SetFont(0);
  const int room = columnWidth - 6 - 8 - CT_TextWidth("WW") - CT_TextWidth("  ");
  return LB_LiteralTitle(LB_ElideMiddle(name, room, CT_FontMetrics()).c_str());
}

// A subject box: a check box that names its whole subject in the status
// line while it has the focus.
const char* StatusBeforeFocus = nullptr;

unsigned char SubjectBoxCustom(Control* control, unsigned char action) {
  const bool focused = (control->flags & CF_FOCUSED) != 0;
  const unsigned char result = CT_CheckCustom(control, action);
  const int subject = control->id - IdFirstSubject;
  if (action == CA_FOCUS && !focused && subject >= 0 && subject < SubjectCount) {
    StatusBeforeFocus = MN_StatusText();
    MN_SetStatus(Subjects[subject].name);
    DR_UpdateScreen();
  } else if (action == CA_UNFOCUS && focused) {
    MN_SetStatus(StatusBeforeFocus);
    DR_UpdateScreen();
  }
  return result;
}

// Adds the boxes, each column with one left edge; returns the largest row y.
short AddSubjectBoxes(Window* window) {
  const int count = SubjectCount;
  const SubjectLayout plan = PlanSubjects(count);
  if (plan.columns > 2) {
    window->x1 = static_cast<short>((DR_ScreenWidth - WideDialogWidth) / 2);
    window->x2 = static_cast<short>(window->x1 + WideDialogWidth);
  }
  const int width = window->x2 - window->x1;
  short widest = 0;
  short lowest = 0;
  for (int k = 0; k < count; ++k) {
    const int row = k % plan.rows;
    const short y = static_cast<short>(SubjectTop + plan.pitch * row);
    Control* box = CT_NewControl(CT_CHECK, static_cast<unsigned char>(IdFirstSubject + k), 20, y, 0,
                                 0, SubjectTitle(Subjects[k].name, width / plan.columns).c_str(),
                                 "Change whether or not this category is used for this player", 0);
    CT_SetCustom(box, SubjectBoxCustom);
    widest = std::max<short>(widest, static_cast<short>(box->x2 - box->x1));
    lowest = std::max(lowest, y);
    Add(window, box);
  }
  // Column j is centred on the j-th of equal slices of the interior: with
  // two columns a quarter of the width left and right of the middle.
  for (int k = 0; k < count; ++k) {
    const int column = k / plan.rows;
    const short offset =
        static_cast<short>((2 * column + 1 - plan.columns) * width / (2 * plan.columns));
    CT_CenterControl(SubjectBox(window, k), window->x1, window->y1, window->x2, window->y2, 1, 0,
                     offset, 0, widest, 0);
  }
  return lowest;
}

// The interior's bottom follows the last row; a window that would then
// reach the status line moves up, never under the menu bar.
void FitPlayerWindow(Window* window, short lowest) {
  const short height = static_cast<short>(lowest + InteriorBelowLastRow);
  if (window->y1 + height > LastInteriorBottom())
    window->y1 = static_cast<short>(std::max(LastInteriorBottom() - height, FirstInteriorTop()));
  window->y2 = static_cast<short>(window->y1 + height);
}

bool AnySubjectTicked(Window* window) {
  for (int k = 0; k < SubjectCount; ++k)
    if (SubjectBox(window, k)->flags & CF_TICKED) return true;
  return false;
}

// The name field takes the focus and shows it at once: white title and
// cursor with the dialog, not a blink later.
void FocusName(Window* window, Control* name) {
  CT_SetFocus(window->controls, name);
  DR_UpdateScreen();
}

void ResetPlayers(int playerCount) {
  for (int i = 0; i < playerCount; ++i) {
    std::uint8_t chosen[MaxSubjects];
    std::memcpy(chosen, Players[i].subjectChosen, sizeof chosen);
    std::memset(&Players[i], 0, sizeof Players[i]);
    std::memcpy(Players[i].subjectChosen, chosen, sizeof chosen);
    Players[i].name[0] = '\0';
    Players[i].options = DefaultOptions;
  }
}

void CustomizePlayer(Window* window, int player) {
  const std::string title = PlayerNameText[0]
                                ? std::string("Custom setup for ") + PlayerNameText
                                : "Custom setup for Player " + std::to_string(player + 1);
  WN_ShowWindow(window, 0);
  SetupDialog(&Players[player].options, title.c_str());
  WN_ShowWindow(window, 1);
}

}  // namespace

void NewGameDialog() {
  MN_DisableMenus(1);
  MN_PushStatusText("Click on the OK button or press Enter to go on");
  const int questions = AskPlayersAndQuestions();
  if (questions == 0) return;
  const int playerCount = PlayerCountGroup.selected + 1;
  const bool accepted = PlayerSetupDialog(playerCount);
  MN_DisableMenus(0);
  WN_RedrawAll();
  if (accepted) RunGame(playerCount, questions, false);
}

bool PlayerSetupDialog(int playerCount) {
  ResetPlayers(playerCount);
  MN_PushStatusText("Enter the information for this player and select OK to go on");
  Window* window = WN_NewDialog(WF_TITLE, 60, 12, 1);

  PlayerNameText[0] = '\0';
  PlayerNameEdit = {NameFieldLength, NameFieldWidth, nullptr, nullptr, PlayerNameText};
  Control* name = CT_NewControl(CT_EDIT, IdName, 30, 10, 0, 0, "Player Name",
                                "Enter this player's name here", 0);
  CT_SetControlEdit(name, &PlayerNameEdit);
  Add(window, name);
  Add(window, CT_NewControl(CT_BUTTON, IdCustomize, 250, 10, 0, 0, "Customize &Setup",
                            "Change the option settings for this player", 0));
  const short lowest = AddSubjectBoxes(window);
  FitPlayerWindow(window, lowest);
  const short buttonsY = static_cast<short>(lowest + ButtonsBelowLastRow);
  Add(window, CT_NewControl(CT_BUTTON, IdOk, 130, buttonsY, 0, 0, "&Ok",
                            "Accept this player's settings and go on", SC_ENTER));
  Add(window, CT_NewControl(CT_BUTTON, IdPreviousPlayer, 180, buttonsY, 0, 0, "&Previous Player",
                            "Go back to the previous player's settings", 0));
  Add(window, CT_NewControl(CT_BUTTON, IdCancel, 310, buttonsY, 0, 0, "&Cancel",
                            "Cancel this dialog and don't start a new game", SC_ESC));

  CT_PrepareControls(window->controls);
  LoadPlayerIntoDialog(window, 0);
  WN_ShowWindow(window, 1);
  FocusName(window, name);

  int player = 0;
  bool accepted = false;
  for (bool done = false; !done;) {
    const int id = WaitForControl();
    if (id == IdOk) {
      StorePlayerFromDialog(window, player);
      if (player + 1 < playerCount) {
        LoadPlayerIntoDialog(window, ++player);
      } else {
        done = accepted = true;
      }
    } else if (id == IdCancel) {
      done = true;
    } else if (id == IdPreviousPlayer) {
      StorePlayerFromDialog(window, player);
      if (player > 0) --player;
      LoadPlayerIntoDialog(window, player);
    } else if (id == IdCustomize) {
      CustomizePlayer(window, player);
    } else if (id >= IdFirstSubject) {
      Control* ok = CT_FindControl(window->controls, IdOk);
      const bool any = AnySubjectTicked(window);
      const bool disabled = ok->flags & CF_DISABLED;
      if (any && disabled) CT_SetDisabled(ok, 0);
      if (!any && !disabled) CT_SetDisabled(ok, 1);
      ok->custom(ok, CA_DRAW);
      DR_UpdateScreen();
    }
    if (!done && (id == IdOk || id == IdPreviousPlayer || id == IdCustomize))
      FocusName(window, name);
  }
  MN_PopStatus();
  WN_CloseWindow(window);
  return accepted;
}

void FitNameToField(char* name) {
  DR_SetFont(0);
  // What typing allows: the text and two pixels for the cursor inside it.
  std::size_t length = std::strlen(name);
  while (length > 0 && CT_TextWidth(name) + 2 >= NameFieldWidth) name[--length] = '\0';
}

void FitPlayerNames() {
  for (Player& player : Players) FitNameToField(player.name);
}

void LoadPlayerIntoDialog(Window* window, int player) {
  std::snprintf(PlayerTitle, sizeof PlayerTitle, "Player %d", player + 1);
  window->title = PlayerTitle;
  CT_SetDisabled(CT_FindControl(window->controls, IdPreviousPlayer), player == 0);
  std::snprintf(PlayerNameText, sizeof PlayerNameText, "%s", Players[player].name);
  FitNameToField(PlayerNameText);
  Control* name = CT_FindControl(window->controls, IdName);
  name->state[2] = static_cast<short>(std::strlen(PlayerNameText));  // the cursor, after the text
  for (int k = 0; k < SubjectCount; ++k) {
    Control* box = SubjectBox(window, k);
    if (Players[player].subjectChosen[k])
      box->flags |= CF_TICKED;
    else
      box->flags &= static_cast<unsigned char>(~CF_TICKED);
  }
  WN_RedrawWindow(window);
  Control* ok = CT_FindControl(window->controls, IdOk);
  ok->custom(ok, CA_UNFOCUS);
}

void StorePlayerFromDialog(Window* window, int player) {
  // The field takes 128 characters; a name keeps the first 127.
  char* name = Players[player].name;
  if (PlayerNameText[0]) {
    const std::size_t length =
        std::min(std::strlen(PlayerNameText), sizeof Players[player].name - 1);
    std::memcpy(name, PlayerNameText, length);
    name[length] = '\0';
  } else {
    std::snprintf(name, sizeof Players[player].name, "Player %d", player + 1);
  }
  for (int k = 0; k < SubjectCount; ++k)
    Players[player].subjectChosen[k] = (SubjectBox(window, k)->flags & CF_TICKED) ? 1 : 0;
}
