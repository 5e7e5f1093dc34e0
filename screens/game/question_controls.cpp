// The question window's controls for each level and its title strip.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "db/db.h"
#include "game/answer.h"
#include "game/question_layout.h"
#include "game/records.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/font_file.h"
#include "pictures/pictures.h"
#include "screens/game/question_internal.h"
#include "screens/game/question_window.h"
#include "ui/control.h"
#include "ui/edit.h"
#include "ui/font.h"
#include "ui/paragraph.h"
#include "ui/window.h"

// The icon drawn at the right of the title strip. QuestionTitle draws it only when the index lies
// within 0 to IconCount - 1 and that slot holds an image, so -1 means none.
int QWL_CurrentIcon = -1;
// A negative value disables the Icon Bonus button in BuildQuestionControls.
int QWL_IconBonusIcon = -1;

namespace {

constexpr int AnswerMaxLength = 128;
constexpr int AnswerMaxWidth = 470;
constexpr int PointsMaxLength = LB_NumberFieldDigits;
constexpr int PointsMaxWidth = LB_NumberFieldWidth;
constexpr unsigned char QuestionTextColor = 14;

// One byte more than each field's length, for the terminator. The edit controls write into these
// buffers, which outlive the window, so the typed answer and stake can still be read after the
// question closes.
char AnswerText[AnswerMaxLength + 1];
char PointsText[PointsMaxLength + 1];
ControlEdit AnswerEdit{AnswerMaxLength, AnswerMaxWidth, nullptr, nullptr, AnswerText};
ControlEdit PointsEdit{PointsMaxLength, PointsMaxWidth, CT_DigitFilter, nullptr, PointsText};

// Scan codes of the letter keys A..H, the shortcut keys of the answer buttons.
constexpr unsigned char LetterKeys[8] = {30, 48, 46, 32, 18, 33, 34, 35};
// KeyF is the same scan code as LetterKeys[5], the F button's shortcut; the true/false buttons and
// the letter buttons are never built for the same level, so the two never meet.
constexpr unsigned char KeyT = 20;
constexpr unsigned char KeyF = 33;

// Adds each control to the window's list as it is made, so the controls keep the order they were
// built in. Para gives question texts their colour and turns a null text into an empty one.
struct Builder {
  Window* window;
  Control* Add(unsigned char type, unsigned char id, int x, int y, int width, const char* text,
               const char* message, unsigned char shortcut) {
    Control* c = CT_NewControl(type, id, static_cast<short>(x), static_cast<short>(y),
                               static_cast<short>(width), 0, text, message, shortcut);
    CT_AddControl(&window->controls, c);
    return c;
  }
  Control* Para(int x, int y, int width, const char* text) {
    Control* c = Add(CT_PARA, 0, x, y, width, "", nullptr, 0);
    c->textColor = QuestionTextColor;
    CT_SetControlPara(c, text ? text : "");
    return c;
  }
};

void BuildBeginner(Builder& b, const QuestionLayout& l, const QuestionRecord* q) {
  if (l.trueFalse) {
    // A true/false question is judged as it stands: no answer is shown.
    bool yesNo = false;
    IsTrueFalseQuestion(q, &yesNo);
    b.Add(CT_BUTTON, QC_TRUE, l.trueButton.x1, l.trueButton.y1, 0, "&True",
          yesNo ? "Answer yes" : "Assert that the statement is true", KeyT);
    b.Add(CT_BUTTON, QC_FALSE, l.falseButton.x1, l.falseButton.y1, 0, "&False",
          yesNo ? "Answer no" : "Assert that the statement is false", KeyF);
    return;
  }
  // A question with a single answer has no wrong one to show: the statement
  // then shows that answer (see DoQuestion).
  b.Add(CT_LABEL, 0, l.answerLabel.x1, l.answerLabel.y1, 0, "&Answer:", nullptr, 0);
  const QL_Paragraph& shown = l.shownAnswer;
  Control* answer =
      b.Para(shown.wrapLeft, shown.box.y1, shown.Available(), q->text[8 + q->shownAnswer]);
  CT_MoveControl(answer, static_cast<short>(shown.box.x1), answer->y1);
  b.Add(CT_BUTTON, QC_TRUE, l.trueButton.x1, l.trueButton.y1, 0, "&True",
        "Assert that the answer shown is correct", KeyT);
  b.Add(CT_BUTTON, QC_FALSE, l.falseButton.x1, l.falseButton.y1, 0, "&False",
        "Assert that the answer shown is incorrect", KeyF);
}

void BuildIntermediate(Builder& b, const QuestionLayout& l, const QuestionRecord* q) {
  for (std::size_t i = 0; i < l.choices.size(); ++i) {
    const QL_Choice& choice = l.choices[i];
    // For i = 2 this is "&C". LetterKeys has eight entries, the same cap BuildQuestionControls
    // puts on the answers it lays out.
    const char letter[3] = {'&', static_cast<char>('A' + i), '\0'};
    Control* button = b.Add(CT_BUTTON, static_cast<unsigned char>(QC_FIRSTLETTER + i),
                            choice.button.x1, choice.button.y1, choice.button.x2 - choice.button.x1,
                            letter, "Assert that this answer is the correct one", LetterKeys[i]);
    // On a touch screen a finger on the answer's text means its letter.
    b.Para(choice.answer.wrapLeft, choice.answer.box.y1, choice.answer.Available(), q->text[8 + i])
        ->touchPartner = button;
  }
}

void BuildAdvanced(Builder& b, const QuestionLayout& l) {
  Control* ok = b.Add(CT_BUTTON, QC_OK, l.okButton.x1, l.okButton.y1, 0, "&OK",
                      "Use this text as your answer", SC_ENTER);
  // Cleared on each build, so an answer typed for one question never shows up in the next.
  AnswerText[0] = '\0';
  AnswerEdit.dependent = ok;
  Control* field =
      b.Add(CT_EDIT, QC_ANSWER, ok->x2 + 10, ok->y1, 0, "Answer", "Type your answer here", 0);
  CT_SetControlEdit(field, &AnswerEdit);
}

}  // namespace

const char* QWL_AnswerText() { return AnswerText; }
const char* QWL_PointsText() { return PointsText; }

void BuildQuestionControls(Window* window, const char* title, bool browse, bool bonus,
                           const QuestionRecord* question, const GameOptions* level) {
  window->title = title;
  // The same window is rebuilt for each question, so the previous question's controls are freed
  // first.
  CT_FreeControls(&window->controls);
  WN_SetArea(window);
  DR_SetFont(0);
  const int n = question->answerCount > 8 ? 8 : question->answerCount;
  std::vector<std::string_view> answers;
  for (int i = 0; i < n; ++i)
    answers.emplace_back(question->text[8 + i] ? question->text[8 + i] : "");
  const QuestionLayout l = LayoutQuestion(
      CT_FontMetrics(), question->text[0] ? question->text[0] : "", level->level, answers,
      question->shownAnswer, window->x2 - window->x1, window->y2 - window->y1);
  const int bottomRow = l.buttonRowTop;

  Builder b{window};
  b.Para(l.question.box.x1, l.question.box.y1, -1, question->text[0]);
  switch (level->level) {
    case LEVEL_BEGINNER:
      BuildBeginner(b, l, question);
      break;
    case LEVEL_INTERMEDIATE:
      BuildIntermediate(b, l, question);
      break;
    default:
      BuildAdvanced(b, l);
      break;
  }

  Control* hint =
      b.Add(CT_BUTTON, QC_HINT, 10, bottomRow, 0, "&Hint", "Get a hint on this question", 0);
  // A hint is offered only for a question that is not a bonus, at a level that allows hints, and
  // whose contents has bit value 2 set; the reference needs bit value 4.
  if (bonus || !level->allowHints || !(question->contents & 2)) CT_SetDisabled(hint, 1);
  Control* reference = b.Add(CT_BUTTON, QC_REFERENCE, 70, bottomRow, 0, "&Reference",
                             "See the reference for this question", 0);
  if (!(question->contents & 4)) CT_SetDisabled(reference, 1);
  Control* iconBonus = b.Add(CT_BUTTON, QC_ICONBONUS, 170, bottomRow, 0, "Icon Bon&us",
                             "Answer the last question that used this icon", 0);
  if (QWL_IconBonusIcon < 0 || !level->iconBonus || bonus || browse) CT_SetDisabled(iconBonus, 1);

  if (browse) {
    b.Add(CT_BUTTON, QC_NEXT, 310, bottomRow, 0, "&Next", "Go to the next question in browse list",
          0);
    b.Add(CT_BUTTON, QC_PREVIOUS, 370, bottomRow, 0, "&Previous",
          "Go to the previous question in browse list", 0);
    b.Add(CT_BUTTON, QC_CANCEL, 450, bottomRow, 0, "&Cancel", "Go back to the Browse window",
          SC_ESC);
  }
  if (level->selectPoints) {
    Control* points =
        b.Add(CT_EDIT, QC_POINTS, 310, bottomRow, 0, "Poi&nts", "Number of points to gamble", 0);
    // A stake from a damaged settings file is shown cut to the field's size.
    char stake[16];
    std::snprintf(stake, sizeof stake, "%d", level->gamblePoints);
    // The stake is formatted in full, then at most three characters are kept: 12345 becomes "123"
    // and -45 stays "-45".
    std::snprintf(PointsText, sizeof PointsText, "%.3s", stake);
    CT_SetControlEdit(points, &PointsEdit);
    if (level->level == LEVEL_ADVANCED) {
      Control* answer = CT_FindControl(window->controls, QC_ANSWER);
      // At the advanced level the answer field is given the focus, so typing begins there and not
      // in the points field.
      if (answer) answer->custom(answer, CA_FOCUS);
    }
  }
  if (level->timedPlay)
    b.Add(CT_BOX, QC_TIMEBOX, 420, bottomRow, 0, "Time left - 00:00", nullptr, 0);

  CT_PrepareControls(window->controls);
  WN_SetTitleRoutine(window, QuestionTitle);
  IN_SetEventHook(QuestionTimerHook);
}

// The title holds up to three parts separated by line breaks: the first is drawn at the left, the
// second centred and the third right-aligned. A missing part stays empty because the array starts
// zeroed.
void QuestionTitle(Window* window, short left, short top, short right, short /*bottom*/) {
  if (!window->title) return;
  DR_SetFont(0);
  DR_SetTextColor(0);
  const int h = CT_FontHeight();
  // The three parts: left, centre, right, separated by line breaks.
  char parts[3][256] = {};
  const char* s = window->title;
  for (int part = 0; part < 3 && s; ++part) {
    const char* end = std::strchr(s, '\n');
    const std::size_t n = end ? static_cast<std::size_t>(end - s) : std::strlen(s);
    // At most 255 bytes of a part are copied, so the zeroed last byte always ends the string.
    const std::size_t kept = n < sizeof parts[part] - 1 ? n : sizeof parts[part] - 1;
    std::memcpy(parts[part], s, kept);
    s = end ? end + 1 : nullptr;
  }
  // The right part ends 8 pixels from the strip's edge, or 26 when the icon is drawn at right -
  // 20.
  int rightEdge = right - 8;
  const bool icon = QWL_CurrentIcon >= 0 && QWL_CurrentIcon < IconCount && Icons[QWL_CurrentIcon];
  if (icon) rightEdge = right - 26;
  // Each part keeps to its own stretch of the strip, so that a long name or
  // subject (a damaged saved game, a database's long subject) is cut
  // rather than drawn over the others or past the screen's edge.
  const int strip = right - left;
  // On a 600-pixel strip with an icon, the right part may take 300 - 26 = 274 pixels and the
  // centre 200, and the centre starts at left + (600 - its width) / 2.
  CT_FitText(parts[2], strip / 2 - (right - rightEdge));
  CT_FitText(parts[1], strip / 3);
  const int centreLeft = left + (strip - CT_TextWidth(parts[1])) / 2;
  // The left part ends where the centre begins, or where the right part begins when there is no
  // centre. It also keeps clear of the 6-pixel left margin and a two-space gap.
  const int partZeroEnd = parts[1][0] ? centreLeft : rightEdge - CT_TextWidth(parts[2]);
  CT_FitText(parts[0], partZeroEnd - (left + 6) - CT_TextWidth("  "));

  DR_PenY = static_cast<std::int16_t>(top + h + 3);
  DR_PenX = static_cast<std::uint16_t>(left + 6);
  DR_DrawString(parts[0]);
  if (parts[1][0]) {
    DR_PenX = static_cast<std::uint16_t>(centreLeft);
    DR_DrawString(parts[1]);
  }
  if (icon)
    DR_DrawImage(Icons[QWL_CurrentIcon], static_cast<std::int16_t>(right - 20),
                 static_cast<std::int16_t>(top + 2));
  DR_PenX = static_cast<std::uint16_t>(rightEdge - CT_TextWidth(parts[2]));
  DR_DrawString(parts[2]);
}
