#include "screens/setup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/option_limits.h"
#include "game/records.h"
#include "gfx/input.h"
#include "lib/font_file.h"
#include "pictures/pictures.h"
#include "ui/control.h"
#include "ui/edit.h"
#include "ui/font.h"
#include "ui/group.h"
#include "ui/status.h"
#include "ui/window.h"

ControlGroup LevelGroup = {3,
                           0,
                           -1,
                           {{"Beginner", "Answer true/false questions", 0, 0, 0, 0, 0},
                            {"Intermediate", "Answer multiple choice questions", 0, 0, 0, 0, 0},
                            {"Advanced", "Type in the answer", 0, 0, 0, 0, 0}},
                           0,
                           0};

namespace {

char TimeLimitText[4];

enum : unsigned char {
  IdOk = 1,
  IdCancel = 2,
  IdSeconds = 4,
  IdFirstOption = 25,
  IdTimedPlay = 26,
  IdAllowHints = 31,
  IdHintPenalty = 32,
  IdIconBonus = 34,
  IdIconBonusPenalty = 35,
};

// The option switches in GameOptions order (bytes 5 to 15); the check box of
// option e has id 25 + e and sits at its slot: 0-5 the left column, 6-10 the
// right one.
struct OptionBox {
  std::uint8_t GameOptions::*field;
  const char* text;
  const char* message;
  int slot;
};
constexpr OptionBox OptionBoxes[] = {
    {&GameOptions::selectPoints, "Select poi&nts",
     "Choose the number of points to gamble for each question", 0},
    {&GameOptions::timedPlay, "&Timed play", "Play against the clock", 5},
    {&GameOptions::sound, "&Sound", "Play sounds", 4},
    {&GameOptions::randomize, "&Randomize", "Randomly order the questions", 3},
    {&GameOptions::displayAnswer, "&Display answer", "Display the answer", 2},
    {&GameOptions::humorMode, "Humor &mode",
     "Allow Brainlark to make comments about your performance", 1},
    {&GameOptions::allowHints, "Allow &hints", "Let you look at the hints during the game", 6},
    {&GameOptions::hintPenalty, "Hint &penalty",
     "Take 5 points away from your score when you look at a hint", 7},
    {&GameOptions::repeatWrong, "Repeat &wrong", "Use incorrectly answered questions again", 8},
    {&GameOptions::iconBonus, "Icon bon&us", "Icon bonus - see the help", 9},
    {&GameOptions::iconBonusPenalty, "Icon &bonus penalty",
     "Take 20 points away if you miss an icon bonus question", 10},
};
constexpr int OptionCount = sizeof OptionBoxes / sizeof OptionBoxes[0];
constexpr int LeftSlots = 6;

bool Ticked(const Control* control) { return control && (control->flags & CF_TICKED); }

void Add(Window* window, Control* control) { CT_AddControl(&window->controls, control); }

// The seconds field and its "seconds." label, right after "Timed play".
void AddTimeLimit(Window* window, const Control* timedPlay, const GameOptions& options) {
  // A time limit that cannot be shown in three digits (a damaged settings
  // file) shows an empty field; OK then keeps it as it was.
  if (options.timeLimit >= 0 && options.timeLimit <= 999)
    std::snprintf(TimeLimitText, sizeof TimeLimitText, "%d", options.timeLimit);
  else
    TimeLimitText[0] = '\0';
  TimeLimitEdit = {LB_NumberFieldDigits, LB_NumberFieldWidth, CT_DigitFilter, nullptr,
                   TimeLimitText};
  Control* field =
      CT_NewControl(CT_EDIT, IdSeconds, static_cast<short>(timedPlay->x1 + 100), timedPlay->y1, 0,
                    0, "- ", "Enter the amount of time allowed for each question", 0);
  CT_SetControlEdit(field, &TimeLimitEdit);
  Add(window, field);
  // Just clear of the field's white right edge.
  Add(window, CT_NewControl(CT_LABEL, 0, static_cast<short>(field->x2 + 1),
                            static_cast<short>(timedPlay->y1 + 1), 0, 0, "seconds.", nullptr, 0));
}

// The check boxes stand in rows 18 apart from y 65, the left column at x 4
// and the right at x 220, with OK and Cancel at y 198. The level group is
// centred above them; the rows start below its frame when a tall font makes
// the group reach down to them, and the buttons and the window's bottom
// move down as far as the rows need.
constexpr short FirstRowY = 65;
constexpr short RowPitch = 18;
constexpr short ButtonsY = 198;
constexpr short ButtonsBelowRows = 12;
constexpr short InteriorBelowButtons = 9;

void BuildSetupControls(Window* window, const GameOptions& options) {
  // A level outside the three (a damaged settings file) opens on the nearest one.
  LevelGroup.selected = std::min<short>(options.level, LEVEL_ADVANCED);
  Control* level = CT_NewControl(CT_GROUP, 0, 140, 20, 0, 0, "&Level of play",
                                 "Choose how you'd like to answer questions", 0);
  CT_SetControlGroup(level, &LevelGroup);
  CT_CenterControl(level, window->x1, window->y1, window->x2, window->y2, 1, 0, 0, 0, 0, 0);

  const short checkHeight = static_cast<short>(CT_FontHeight() + 3);
  const short pitch = std::max(RowPitch, checkHeight);
  const short firstRow = std::max<short>(FirstRowY, static_cast<short>(level->y2 + 2));
  const short rowsBottom = static_cast<short>(firstRow + pitch * (LeftSlots - 1) + checkHeight);
  const short buttonsY =
      std::max<short>(ButtonsY, static_cast<short>(rowsBottom + ButtonsBelowRows));
  const short interior = static_cast<short>(buttonsY + checkHeight + InteriorBelowButtons);
  if (window->y2 - window->y1 < interior) window->y2 = static_cast<short>(window->y1 + interior);

  Add(window, CT_NewControl(CT_DEFAULT, IdOk, 144, buttonsY, 0, 0, "&OK", "Accept these settings",
                            SC_ENTER));
  Add(window, CT_NewControl(CT_BUTTON, IdCancel, 200, buttonsY, 0, 0, "&Cancel",
                            "Ignore any setting changes", SC_ESC));
  Add(window, level);

  for (int slot = 0; slot < OptionCount; ++slot) {
    for (int e = 0; e < OptionCount; ++e) {
      const OptionBox& box = OptionBoxes[e];
      if (box.slot != slot) continue;
      const bool left = slot < LeftSlots;
      const short x = left ? 4 : 220;
      const short y = static_cast<short>(firstRow + pitch * (left ? slot : slot - LeftSlots));
      Control* check = CT_NewControl(CT_CHECK, static_cast<unsigned char>(IdFirstOption + e), x, y,
                                     0, 0, box.text, box.message, 0);
      if (options.*box.field) check->flags |= CF_TICKED;
      Add(window, check);
      if (check->id == IdTimedPlay) AddTimeLimit(window, check, options);
    }
  }
}

void StoreSetup(const Control* chain, GameOptions& options) {
  options.level = static_cast<std::uint8_t>(LevelGroup.selected);
  for (int e = 0; e < OptionCount; ++e)
    options.*OptionBoxes[e].field =
        Ticked(CT_FindControl(const_cast<Control*>(chain),
                              static_cast<unsigned char>(IdFirstOption + e)))
            ? 1
            : 0;
  const int seconds = std::atoi(TimeLimitEdit.text);
  if (seconds >= MinTimeLimit) options.timeLimit = static_cast<std::int16_t>(seconds);
}

}  // namespace

ControlEdit TimeLimitEdit;

void UpdateSetupEnables(Control* chain) {
  Control* seconds = CT_FindControl(chain, IdSeconds);
  Control* penalty = CT_FindControl(chain, IdHintPenalty);
  Control* icon = CT_FindControl(chain, IdIconBonus);
  Control* iconPenalty = CT_FindControl(chain, IdIconBonusPenalty);
  CT_SetDisabled(seconds, !Ticked(CT_FindControl(chain, IdTimedPlay)));
  CT_SetDisabled(penalty, !Ticked(CT_FindControl(chain, IdAllowHints)));
  CT_SetDisabled(icon, IconCount == 0);
  CT_SetDisabled(iconPenalty, (icon->flags & CF_DISABLED) || !Ticked(icon));
}

void SetupDialog(GameOptions* options, const char* title) {
  MN_PushStatusText("Click on the OK button or press Enter to accept these settings");
  Window* window = WN_NewDialog(WF_TITLE, 50, 15, 0);
  window->title = title;
  BuildSetupControls(window, *options);
  UpdateSetupEnables(window->controls);
  CT_PrepareControls(window->controls);
  WN_ShowWindow(window, 1);

  while (true) {
    const unsigned char id = WN_DialogEvent(window, nullptr);
    if (id == IdOk) {
      StoreSetup(window->controls, *options);
      break;
    }
    if (id == IdCancel) break;
    if (id == IdTimedPlay || id == IdAllowHints || id == IdIconBonus) {
      UpdateSetupEnables(window->controls);
      WN_RedrawWindow(window);
    }
  }
  MN_PopStatus();
  WN_CloseWindow(window);
}
