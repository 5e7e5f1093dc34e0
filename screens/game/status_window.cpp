// The player status window: name, question, right and missed answers, hints,
// bonuses and score of every player in play.
#include "screens/game/status_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "game/records.h"
#include "gfx/draw.h"
#include "screens/game/question_internal.h"
#include "ui/font.h"
#include "ui/window.h"

Window* StatusWindow = nullptr;

namespace {

constexpr int StatusLeft = 20;
constexpr int StatusRight = 620;
constexpr int StatusBottom = 318;
// The widest question number a game can reach, kept clear of the name.
constexpr const char* WidestQuestionNumber = "999";

// The numbers of a player's line, in the order of the header's headings
// after "Name".
constexpr std::int16_t PlayerStats::*Fields[] = {
    &PlayerStats::correct, &PlayerStats::missed, &PlayerStats::hints,
    &PlayerStats::bonuses, &PlayerStats::score,
};

// Where the header's headings stand: the title routine centres the header
// on the title strip, and each heading is a stretch of the header set apart
// by two or more spaces. Names start under "Name"; every number stands
// centred under its heading.
struct Headings {
  int nameLeft = 0;
  int centres[6] = {};  // Question, Correct, Missed, Hints Used, Bonuses, Score
};

Headings MeasureHeadings(const Window* window) {
  DR_SetFont(0);
  const std::string header = StatusHeader;
  const int left = window->x1 - 10, right = window->x2 + 10;  // the title strip's edges
  const int start = left + (right - left - CT_TextWidth(header.c_str())) / 2;
  Headings h;
  int found = 0;
  for (std::size_t at = 0; at < header.size() && found < 7;) {
    const std::size_t end = std::min(header.find("  ", at), header.size());
    const int x = start + CT_TextWidth(header.substr(0, at).c_str());
    const int width = CT_TextWidth(header.substr(at, end - at).c_str());
    if (found == 0)
      h.nameLeft = x;
    else
      h.centres[found - 1] = x + width / 2;
    ++found;
    at = header.find_first_not_of(' ', end);
    if (at == std::string::npos) break;
  }
  return h;
}

}  // namespace

void OpenStatusWindow(int playerCount) {
  DR_SetFont(0);
  const int top = StatusBottom - CT_FontHeight() * playerCount;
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
  DR_PenX = static_cast<std::uint16_t>(centreX - CT_TextWidth(text) / 2);
  DR_PenY = static_cast<std::int16_t>(penY);
  DR_DrawString(text);
}

void StatusContents(Window* window) {
  DR_SetFont(0);
  DR_SetTextColor(0);
  const Headings headings = MeasureHeadings(window);
  // A name never runs into the question number.
  const int nameWidth = headings.centres[0] - CT_TextWidth(WidestQuestionNumber) / 2 -
                        CT_TextWidth("  ") - headings.nameLeft;
  const int h = CT_FontHeight();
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
    CT_FitText(name, nameWidth);
    DR_PenX = static_cast<std::uint16_t>(headings.nameLeft);
    DR_PenY = static_cast<std::int16_t>(y);
    DR_DrawString(name);
    StatusNumber(player.stats.questionNumber + 1, headings.centres[0], y);
    for (std::size_t i = 0; i < std::size(Fields); ++i)
      StatusNumber(player.stats.*Fields[i], headings.centres[i + 1], y);
  }
}
