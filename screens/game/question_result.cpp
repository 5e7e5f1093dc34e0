// The result of a question: a message window that flashes in the result's
// colours, with a sound, the right answer and a comment when asked for.
#include <cstdio>

#include "db/db.h"
#include "game/question_layout.h"
#include "game/records.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "screens/game/question_internal.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

// A pair of palette indices that each flash step writes into the window's interiorColor and
// bevelColor.
struct Colours {
  unsigned char interior, bevel;
};
constexpr Colours RightColours{10, 2};
constexpr Colours WrongColours{12, 4};
constexpr Colours OffColours{7, 8};
// Steps 1 to 9 alternate: odd steps use the result's colours and even steps use OffColours, so
// step 9 leaves the window in the result's colours; at 2 ticks a step the flashing takes 18 ticks
// before the wait for acknowledgement.
constexpr int FlashCount = 9;
constexpr int FlashTicks = 2;

// Adds one line for the comment under the message and widens the window when the comment needs it.
void AddComment(Window* window, const char* comment) {
  DR_SetFont(0);
  const int h = CT_FontHeight();
  char fitted[128];
  // snprintf cuts a comment longer than 127 characters before CT_FitText trims it to the comment
  // width.
  std::snprintf(fitted, sizeof fitted, "%s", comment);
  CT_FitText(fitted, QL_CommentWidth(CT_FontMetrics()));
  comment = fitted;
  // The comment's width plus four spaces, capped at the result window width; the window is only
  // ever widened, and then re-centred on the screen.
  int wanted = CT_TextWidth(comment) + CT_TextWidth("    ");
  if (wanted > QL_ResultWindowWidth) wanted = QL_ResultWindowWidth;
  if (window->x2 - window->x1 < wanted) {
    window->x1 = static_cast<short>((DR_ScreenWidth - wanted) / 2);
    window->x2 = static_cast<short>(window->x1 + wanted);
  }
  window->y2 = static_cast<short>(window->y2 + h);
  // The window's edges have just changed, so WN_SetArea runs before the interior height is read
  // for the label's place, 21 pixels above the interior's bottom.
  WN_SetArea(window);
  const int interiorHeight = window->y2 - window->y1;
  Control* label = CT_NewControl(CT_LABEL, 0, 0, static_cast<short>(interiorHeight - 21), 0, 0,
                                 LB_LiteralTitle(comment).c_str(), nullptr, 0);
  CT_AddControl(&window->controls, label);
  CT_CenterControl(label, window->x1, window->y1, window->x2, window->y2, 1, 0, 0, 0, 0, 0);
  // After centring, the label moves right by the width of one space.
  CT_MoveControl(label, static_cast<short>(label->x1 + CT_TextWidth(" ")), label->y1);
}

}  // namespace

void ShowQuestionResult(const QuestionRecord* question, bool right, bool timedOut,
                        const GameOptions* given, const char* comment) {
  const Colours colours = right ? RightColours : WrongColours;
  if (given->sound) SD_PlaySound(right ? SD_RightSound : SD_WrongSound);

  char text[160];
  // Right is tested before timedOut, so "Out of time" shows only for an answer that was not right.
  const char* verdict = right ? "Right" : timedOut ? "Out of time" : "Wrong";
  // The answers follow the first eight texts: with correctAnswer 2 the right answer is text[10];
  // it is added only when displayAnswer is set and the text exists.
  const char* answer = question->text[8 + question->correctAnswer];
  if (given->displayAnswer && answer)
    std::snprintf(text, sizeof text, "%s - %s", verdict, answer);
  else
    std::snprintf(text, sizeof text, "%s", verdict);
  // The text is fitted before the message window is made, so the window is sized to the fitted
  // text.
  CT_FitText(text, QL_ResultTextWidth(CT_FontMetrics()));

  Window* window = WN_NewMessage(text, 0, 0);
  // A null or empty comment adds no line.
  if (comment && comment[0]) AddComment(window, comment);
  WN_ShowWindow(window, 1);
  for (int i = 1; i <= FlashCount; ++i) {
    SD_WaitTicks(FlashTicks);
    const Colours now = (i % 2 == 1) ? colours : OffColours;
    window->interiorColor = now.interior;
    window->bevelColor = now.bevel;
    WN_RedrawWindow(window);
  }
  WN_Acknowledge(window, nullptr);
}
