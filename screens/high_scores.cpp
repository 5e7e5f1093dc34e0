// The high-score table (three panels, one per level) and the quit dialog.
#include "screens/high_scores.h"

#include <algorithm>
#include <cstdio>

#include "game/records.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "screens/menus/menus.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/title.h"
#include "ui/window.h"

// HighScoreDialog fills these before the window opens, and DrawHighScorePanels reads them to place
// each panel's frame.
short HighScorePanelY[3] = {};
const char* const LevelNames[3] = {"Beginner", "Intermediate", "Advanced"};
// Index 0 is empty so that month numbers 1 to 12 index the array directly. AddEntry only reads it
// after checking that the month is in that range.
const char* const MonthNames[13] = {"",        "January",  "February", "March",  "April",
                                    "May",     "June",     "July",     "August", "September",
                                    "October", "November", "December"};

namespace {

// The panels are laid out from the highest level down. Level LevelCount - 1 starts at y 4, and
// each following level is 70 lower, so the next two are at 74 and 144. Rows sit 5, 20 and 35
// pixels into a panel.
constexpr int FirstPanelY = 4;
constexpr int PanelStep = 70;
constexpr int RowOffsets[HighScoreEntries] = {5, 20, 35};
constexpr int NameX = 30;
constexpr int ScoreRight = 205;
constexpr int DateX = 250;
// Names stop short of the score column.
constexpr int NameWidth = 130;
constexpr int FirstDatedYear = 1992;

Control* AddLabel(Window* window, int x, int y, const char* text, unsigned char colour) {
  Control* label = CT_NewControl(CT_LABEL, 0, static_cast<short>(x), static_cast<short>(y), 0, 0,
                                 LB_LiteralTitle(text).c_str(), nullptr, 0);
  label->textColor = colour;
  CT_AddControl(&window->controls, label);
  return label;
}

void AddEntry(Window* window, int level, int entry, int y) {
  const PlayerStats& stats = HighScoreStats[level][entry];
  // An entry whose isNew is 1 is drawn in colour 14. All other entries use 11.
  const unsigned char colour = stats.isNew == 1 ? 14 : 11;
  char score[16];
  std::snprintf(score, sizeof score, "%d", stats.score);
  DR_SetFont(0);
  // The score is right-aligned at x 205. For example, a score 30 pixels wide starts at x 175.
  const int scoreX = ScoreRight - CT_TextWidth(score);

  // A long name stops short of the score column and of a long score.
  char name[PlayerNameSize];
  std::snprintf(name, sizeof name, "%s", HighScoreNames[level][entry]);
  // The name is cut to the smaller of 130 pixels and the room left before the score minus the
  // width of three spaces.
  CT_FitText(name, std::min(NameWidth, scoreX - NameX - CT_TextWidth("   ")));
  AddLabel(window, NameX, y, name, colour);
  AddLabel(window, scoreX, y, score, colour);

  const ScoreDate& date = stats.date;
  // The date label is only added for a non-zero day, a month from 1 to 12 and a year of at least
  // 1992. Otherwise the row shows no date.
  if (date.day != 0 && date.month != 0 && date.month <= 12 && date.year >= FirstDatedYear) {
    char text[40];
    std::snprintf(text, sizeof text, "%s %d, %d", MonthNames[date.month], date.day, date.year);
    AddLabel(window, DateX, y, text, colour);
  }
}

}  // namespace

void DrawHighScorePanels(Window* window) {
  DR_SetFont(0);
  const int h = CT_FontHeight();
  const int half = h / 2;
  const int x1 = window->x1, y1 = window->y1, x2 = window->x2;
  for (int level = LevelCount - 1; level >= 0; --level) {
    const int y = y1 + HighScorePanelY[level];
    const int t = CT_TextWidth(LevelNames[level]);
    auto rect = [](int colour, int a, int b, int c, int d) {
      DR_Rect(static_cast<std::uint8_t>(colour), static_cast<std::uint16_t>(a),
              static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c),
              static_cast<std::uint16_t>(d));
    };
    // A colour-15 frame one pixel larger is drawn first and then filled with 9. The tab behind the
    // level name is drawn across the panel's top edge, half a font height above it.
    rect(15, x1 + 9, y - 1, x2 - 9, y + 56);
    rect(9, x1 + 10, y, x2 - 10, y + 55);
    rect(9, x1 + 14, y - half, x1 + t + 18, y + 1);
    DR_SetTextColor(15);
    DR_PenX = static_cast<std::uint16_t>(x1 + 16);
    DR_PenY = static_cast<std::int16_t>(y + h - half);
    DR_DrawString(LevelNames[level]);
  }
}

void HighScoreDialog() {
  Window* window = WN_NewDialog(WF_TITLE, 50, 15, 0);
  window->title = "High Scores";
  window->contents = DrawHighScorePanels;
  window->interiorColor = 9;
  window->bevelColor = 1;
  int y = FirstPanelY;
  for (int level = LevelCount - 1; level >= 0; --level, y += PanelStep) {
    HighScorePanelY[level] = static_cast<short>(y);
    for (int entry = 0; entry < HighScoreEntries; ++entry)
      AddEntry(window, level, entry, y + RowOffsets[entry]);
  }
  Control* ok =
      CT_NewControl(CT_DEFAULT, 1, 180, 205, 0, 0, "&OK", "Acknowledge this dialog", SC_ENTER);
  CT_CenterControl(ok, window->x1, window->y1, window->x2, window->y2, 1, 0, 0, 0, 0, 0);
  CT_AddControl(&window->controls, ok);
  WN_OpenDialog(window, "Click on the OK button or press Enter to acknowledge this dialog");
  // This waits until the dialog reports id 1, the OK control.
  while (WN_DialogEvent(window, nullptr) != 1) {
  }
  WN_CloseDialog(window);
}

bool QuitDialog() {
  Window* window = WN_NewDialog(WF_TITLE, 20, 3, 1);
  window->title = "Quit Brainlark?";
  CT_AddControl(&window->controls,
                CT_NewControl(CT_DEFAULT, 1, 10, 15, 0, 0, "&OK", "Quit Brainlark", SC_ENTER));
  CT_AddControl(&window->controls,
                CT_NewControl(CT_BUTTON, 2, 75, 15, 0, 0, "&Cancel",
                              "Cancel this dialog - return to Brainlark", SC_ESC));
  WN_OpenDialog(window, "Click on the OK button to quit, or click on Cancel to return to game");
  const unsigned char id = WN_RunDialog(window);
  WN_CloseDialog(window);
  // QuitChosen is set here as well as returned, because the main loop reads the global to stop.
  QuitChosen = id == 1 ? 1 : 0;
  return id == 1;
}
