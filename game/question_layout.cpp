#include "game/question_layout.h"

#include <string>

#include "game/answer.h"
#include "game/records.h"

namespace {

// Rows of the answer area, in text lines from the interior's top: the
// question paragraph starts 4 pixels down and the answers 5 lines down.
constexpr int QuestionTop = 4;
constexpr int AnswerRow = 5;
constexpr int LabelRaise = 3;  // "&Answer:" sits 3 pixels above its text
constexpr int BeginnerLabelX = 240;
constexpr int TrueX = 245;
constexpr int FalseX = 305;
constexpr int TrueFalseGap = 10;  // between the shown answer and the buttons
constexpr int ColumnsLeft = 30;   // answer columns start here
constexpr int ChoiceTextX = 25;   // an answer's text right of its letter
constexpr int ChoiceTextY = 3;
constexpr int ChoiceTextMargin = 30;  // a column's text is this much narrower
constexpr int ChoiceGap = 5;          // between two answers of a column
constexpr int LetterPadding = 10;
constexpr int OkX = 10;
constexpr int MaxChoices = 8;

// Formats TEXT as a paragraph created at (x, y) with the given width; a
// width of -1 runs to a space short of the interior's right edge, and an x
// of 0 starts a space in.
QL_Paragraph Paragraph(const LB_FontMetrics& font, std::string_view text, int x, int y, int width,
                       int areaWidth) {
  const int sw = font.Measure(" ");
  QL_Paragraph p;
  p.wrapRight = width < 0 ? areaWidth - sw : x + width;
  p.wrapLeft = x == 0 ? sw : x;
  p.text = LB_MeasureWrappedText(text, p.Available(), font);
  p.box = {p.wrapLeft, y, p.wrapRight, y + p.text.lines * font.height};
  if (p.text.placed && p.text.lines > 0) p.box.x2 = p.box.x1 + p.text.lastLineWidth + sw + 2;
  return p;
}

void MoveTo(QL_Rect& r, int x, int y) { r = {x, y, x + (r.x2 - r.x1), y + (r.y2 - r.y1)}; }

QL_Rect Control(const LB_FontMetrics& font, int x, int y, std::string_view shown, bool button) {
  const int width = LB_ControlWidth(font, " " + std::string(shown) + " ", button);
  return {x, y, x + width, y + QL_ControlHeight(font)};
}

void LayoutBeginner(const LB_FontMetrics& font, QuestionLayout& l, std::string_view shown,
                    int areaWidth) {
  const int h = font.height;
  l.answerLabel = Control(font, BeginnerLabelX, AnswerRow * h - LabelRaise, "Answer:", false);
  l.answersTop = l.answerLabel.y1;
  l.shownAnswer = Paragraph(font, shown, l.answerLabel.x2, AnswerRow * h, -1, areaWidth);
  // Centred on the window as a block, by its widest line (a wrapped answer
  // by its last line would stand off to one side), the label just left of it.
  QL_Rect& box = l.shownAnswer.box;
  const LB_TextShape& text = l.shownAnswer.text;
  const int blockWidth = (box.x2 - box.x1) +
                         (text.placed && text.lines > 0 ? text.widestLine - text.lastLineWidth : 0);
  MoveTo(box, (areaWidth - blockWidth) / 2, box.y1);
  MoveTo(l.answerLabel, box.x1 - (l.answerLabel.x2 - l.answerLabel.x1), l.answerLabel.y1);
  const int y3 = box.y2 + TrueFalseGap;
  l.trueButton = Control(font, TrueX, y3, "True", true);
  l.falseButton = Control(font, FalseX, y3, "False", true);
}

// A true/false question asks itself: True and False where the answers
// begin at the other levels.
void LayoutTrueFalse(const LB_FontMetrics& font, QuestionLayout& l) {
  l.trueFalse = true;
  l.answersTop = AnswerRow * font.height;
  l.trueButton = Control(font, TrueX, l.answersTop, "True", true);
  l.falseButton = Control(font, FalseX, l.answersTop, "False", true);
}

void LayoutIntermediate(const LB_FontMetrics& font, QuestionLayout& l,
                        std::span<const std::string_view> answers, int areaWidth) {
  const int h = font.height;
  const int n = answers.size() > MaxChoices ? MaxChoices : static_cast<int>(answers.size());
  if (n == 0) return;
  l.answersTop = AnswerRow * h;
  l.columnWidth = (areaWidth - ColumnsLeft) / ((n + 1) / 2);
  int y = AnswerRow * h;
  l.choices.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int x = (i / 2) * l.columnWidth + ColumnsLeft;
    if (i % 2 == 0) y = AnswerRow * h;
    const char letter[2] = {static_cast<char>('A' + i), '\0'};
    QL_Choice choice;
    choice.button = {x, y, x + font.Measure(letter) + LetterPadding, y + QL_ControlHeight(font)};
    choice.answer = Paragraph(font, answers[static_cast<std::size_t>(i)], x + ChoiceTextX,
                              y + ChoiceTextY, l.columnWidth - ChoiceTextMargin, areaWidth);
    y = choice.answer.box.y2 + ChoiceGap;
    l.choices.push_back(std::move(choice));
  }
}

}  // namespace

int QL_ControlHeight(const LB_FontMetrics& font) { return font.height + 3; }

QL_Paragraph QL_LayoutQuestionText(const LB_FontMetrics& font, std::string_view question,
                                   int areaWidth) {
  return Paragraph(font, question, 0, QuestionTop, -1, areaWidth);
}

QuestionLayout LayoutQuestion(const LB_FontMetrics& font, std::string_view question, int level,
                              std::span<const std::string_view> answers, int shown, int areaWidth,
                              int areaHeight) {
  QuestionLayout l;
  l.lineHeight = font.height;
  l.buttonRowTop = areaHeight - QL_ButtonRowOffset;
  l.question = QL_LayoutQuestionText(font, question, areaWidth);
  switch (level) {
    case LEVEL_BEGINNER: {
      if (answers.size() == 2 && IsTrueFalsePair(answers[0], answers[1])) {
        LayoutTrueFalse(font, l);
        break;
      }
      const bool valid = shown >= 0 && shown < static_cast<int>(answers.size());
      LayoutBeginner(font, l, valid ? answers[static_cast<std::size_t>(shown)] : std::string_view(),
                     areaWidth);
      break;
    }
    case LEVEL_INTERMEDIATE:
      LayoutIntermediate(font, l, answers, areaWidth);
      break;
    default:
      l.okButton = Control(font, OkX, AnswerRow * font.height, "OK", true);
      l.answersTop = l.okButton.y1;
      break;
  }
  return l;
}

int QL_ResultTextWidth(const LB_FontMetrics& font) {
  return QL_ResultWindowWidth - font.Measure("  ");
}

int QL_CommentWidth(const LB_FontMetrics& font) {
  return QL_ResultWindowWidth - font.Measure("    ");
}

bool QL_FitsMessageLine(const LB_FontMetrics& font, std::string_view text) {
  return text.size() <= QL_MessageLineLength &&
         font.Measure(text) + font.Measure("  ") <= QL_MessageLineWidth;
}

QL_Paragraph QL_WrapMessage(const LB_FontMetrics& font, std::string_view text) {
  return Paragraph(font, text, 0, font.height / 2, -1, QL_WrappedMessageWidth);
}

int QL_MessageMaxLines(const LB_FontMetrics& font) {
  return font.height > 0 ? (QL_WrappedMessageMaxHeight - font.height) / font.height : 0;
}
