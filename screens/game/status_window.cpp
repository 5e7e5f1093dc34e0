// The player status window: name, question, right and missed answers, hints,
// bonuses and score of every player in play.
#include "screens/game/status_window.h"

#include <cstdio>
#include <cstring>

#include "game/records.h"
#include "screens/game/question_internal.h"
#include "gfx/draw.h"
#include "ui/font.h"
#include "ui/window.h"

Window* StatusWindow = nullptr;

namespace {

constexpr int StatusLeft = 20;
constexpr int StatusRight = 620;
constexpr int StatusBottom = 318;
// A name never runs into the "Question" column.
constexpr int NameWidth = 150;

struct Column {
  int centre;
  std::int16_t PlayerStats::*field;
};
constexpr Column Columns[] = {
    {243, &PlayerStats::correct}, {317, &PlayerStats::missed}, {400, &PlayerStats::hints},
    {480, &PlayerStats::bonuses}, {550, &PlayerStats::score},
};

}  // namespace

void OpenStatusWindow(int playerCount) {
  DR_SetFont(0);
  const int top = StatusBottom - CTL_FontHeight() * playerCount;
  StatusWindow = WN_NewWindow(StatusContents, StatusLeft, static_cast<short>(top), StatusRight,
                              StatusBottom, WF_TITLE);
  StatusWindow->title = StatusHeader;
  WN_ShowWindow(StatusWindow, 1);
}

void CloseStatusWindow() {
  if (StatusWindow) WN_CloseWindow(StatusWindow);
  StatusWindow = nullptr;
}

void RedrawStatusWindow() {
  if (StatusWindow) WN_RedrawWindow(StatusWindow);
}

void StatusNumber(int number, int centreX, int penY) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  DR_PenX = static_cast<std::uint16_t>(centreX - CTL_TextWidth(text) / 2 - 4);
  DR_PenY = static_cast<std::int16_t>(penY);
  DR_DrawString(text);
}

void StatusContents(Window* window) {
  DR_SetFont(0);
  DR_SetTextColor(0);
  const int h = CTL_FontHeight();
  const int x = window->x1;
  int y = window->y1 + h;
  for (int p = 0; p < GameState.playerCount && p < MaxPlayers; ++p, y += h) {
    const Player& player = Players[p];
    DR_Rect(p == GameState.currentPlayer ? 15 : 7, static_cast<std::uint16_t>(x),
            static_cast<std::uint16_t>(y - h), static_cast<std::uint16_t>(window->x2),
            static_cast<std::uint16_t>(y));
    DR_SetTextColor(0);
    char name[PlayerNameSize];
    std::snprintf(name, sizeof name, "%s", player.name);
    CT_FitText(name, NameWidth);
    DR_PenX = static_cast<std::uint16_t>(x + 5);
    DR_PenY = static_cast<std::int16_t>(y);
    DR_DrawString(name);
    StatusNumber(player.stats.questionNumber + 1, x + 165, y);
    for (const Column& column : Columns) StatusNumber(player.stats.*column.field, x + column.centre, y);
  }
}
