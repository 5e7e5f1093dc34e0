// Where the question window puts a question's texts at each level, worked
// out from the font's measures alone. The window builds its controls from
// it, and bldc uses it to accept exactly the texts that fit.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "lib/text_layout.h"

struct QL_Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // half-open, relative to the interior
};

// The question window's interior on the screen.
inline constexpr int QL_WindowLeft = 20;
inline constexpr int QL_WindowTop = 44;
inline constexpr int QL_WindowRight = 620;
inline constexpr int QL_WindowBottom = 214;
inline constexpr int QL_AreaWidth = QL_WindowRight - QL_WindowLeft;
inline constexpr int QL_AreaHeight = QL_WindowBottom - QL_WindowTop;
// The Hint / Reference / Icon Bonus row stands this far above the bottom.
inline constexpr int QL_ButtonRowOffset = 20;

// A paragraph as the toolkit formats it: wrapped between wrapLeft and
// wrapRight, then placed at box (box.x2 is the toolkit's right edge: the
// last line's width plus a space and 2). Only its measures are kept: the
// controls wrap the text again as they draw it.
struct QL_Paragraph {
  int wrapLeft = 0, wrapRight = 0;
  QL_Rect box;
  LB_TextShape text;
  int Available() const { return wrapRight - wrapLeft; }
};

struct QL_Choice {  // one answer at the Intermediate level
  QL_Rect button;   // "&A", "&B", ...
  QL_Paragraph answer;
};

struct QuestionLayout {
  int lineHeight = 0;
  int buttonRowTop = 0;  // top of the Hint row
  int answersTop = 0;    // the first control under the question
  QL_Paragraph question;
  // Beginner
  bool trueFalse = false;  // a true/false question: asked as it stands, no answer shown
  QL_Rect answerLabel;     // "&Answer:", ending where the answer starts
  QL_Paragraph shownAnswer;
  QL_Rect trueButton, falseButton;
  // Intermediate
  int columnWidth = 0;
  std::vector<QL_Choice> choices;
  // Advanced
  QL_Rect okButton;
};

// Lays out QUESTION at LEVEL with ANSWERS in the order shown (at most 8 are
// used); SHOWN is the answer judged at the Beginner level, where a
// true/false question (IsTrueFalsePair) shows no answer: True and False
// stand under the question.
QuestionLayout LayoutQuestion(const LB_FontMetrics& font, std::string_view question, int level,
                              std::span<const std::string_view> answers, int shown,
                              int areaWidth = QL_AreaWidth, int areaHeight = QL_AreaHeight);

// The question's paragraph, the same at every level.
QL_Paragraph QL_LayoutQuestionText(const LB_FontMetrics& font, std::string_view question,
                                   int areaWidth = QL_AreaWidth);

// The toolkit's automatic height of a control: one text line plus 3.
int QL_ControlHeight(const LB_FontMetrics& font);

// The result message ("Right", "Wrong", "Out of time", with " - " and the
// right answer when asked for) is one line of at most this width, borders
// included, and a comment fits with four spaces' margin.
inline constexpr int QL_ResultWindowWidth = 600;
inline constexpr const char* QL_LongestVerdict = "Out of time - ";
int QL_ResultTextWidth(const LB_FontMetrics& font);  // room for the verdict and answer
int QL_CommentWidth(const LB_FontMetrics& font);     // room for a comment

// Hints and references: one message line when they fit (127 characters and
// the line width), otherwise a paragraph in a wider window as tall as the
// screen allows.
inline constexpr int QL_MessageLineWidth = 600;
inline constexpr std::size_t QL_MessageLineLength = 127;
inline constexpr int QL_WrappedMessageWidth = 560;
inline constexpr int QL_WrappedMessageMaxHeight = 350 - 80;
bool QL_FitsMessageLine(const LB_FontMetrics& font, std::string_view text);
// The wrapped form: lines and their paragraph; its window is the paragraph
// plus one line tall.
QL_Paragraph QL_WrapMessage(const LB_FontMetrics& font, std::string_view text);
int QL_MessageMaxLines(const LB_FontMetrics& font);
