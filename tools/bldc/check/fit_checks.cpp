#include "tools/bldc/check/fit_checks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <span>
#include <string_view>

#include "game/question_layout.h"
#include "game/records.h"
#include "lib/data_files.h"
#include "lib/font_file.h"
#include "tools/bldc/diagnostics.h"

namespace {

const char* const LevelNames[] = {"Beginner", "Intermediate", "Advanced"};
const char* const ButtonRow = "the row of Hint and Icon Bonus buttons";
constexpr std::size_t MostShown = 8;  // answers the question window shows

std::string Plural(int n, const char* one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

std::string Quote(std::string_view text) { return QuoteForMessage(text); }

// Whether a word of the paragraph runs past its right edge.
bool Overflows(const QL_Paragraph& p) { return p.text.widestLine > p.Available(); }

// The widest word of a paragraph that runs past its right edge, if any.
std::string Overflow(const QL_Paragraph& p, const std::string& what, const std::string& where) {
  if (!Overflows(p)) return {};
  return what + " has a word " + std::to_string(p.text.widestLine) + " pixels wide; " + where +
         " is " + std::to_string(p.Available()) + " pixels wide";
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

int Lines(const QL_Paragraph& p) { return p.text.lines; }

// The most lines a paragraph starting at TOP may take and still end by LIMIT.
int LinesThatFit(int top, int limit, int lineHeight) {
  return lineHeight > 0 ? std::max(0, (limit - top) / lineHeight) : 0;
}

// The right answer (last of ANSWERS) is shown in the result message;
// PROBLEMS gets what does not fit there.
void ResultMessageFits(const LB_FontMetrics& font, const std::vector<std::string>& answers,
                       std::vector<std::string>& problems) {
  const std::size_t right = answers.size() - 1;
  const int width = font.Measure(QL_LongestVerdict) + font.Measure(answers[right]);
  if (width <= QL_ResultTextWidth(font)) return;
  problems[right] += std::string(problems[right].empty() ? "" : "; ") +
                     "the right answer is too wide for the result message \"" +
                     std::string(QL_LongestVerdict) + "...\": " + std::to_string(width) +
                     " pixels where " + std::to_string(QL_ResultTextWidth(font)) + " fit";
}

// "the answer \"...\"", as messages name an answer.
std::string AnswerName(std::string_view answer) { return "the answer " + Quote(answer); }

std::string BeginnerFits(const LB_FontMetrics& font, std::span<const std::string_view> answers,
                         int shown) {
  const QuestionLayout l = LayoutQuestion(font, "", LEVEL_BEGINNER, answers, shown);
  const QL_Paragraph& p = l.shownAnswer;
  const int pastWindow = p.box.x1 + p.text.widestLine - QL_AreaWidth;
  const int intoButtons = l.trueButton.y2 - l.buttonRowTop;
  if (!Overflows(p) && pastWindow <= 0 && intoButtons <= 0) return {};  // the usual case
  const std::string name = AnswerName(answers[static_cast<std::size_t>(shown)]);
  std::vector<std::string> problems;
  if (Overflows(p))
    problems.push_back(Overflow(p, name, "the Beginner level's answer line"));
  else if (pastWindow > 0)
    problems.push_back(name + " runs " + std::to_string(pastWindow) +
                       " pixels past the question window's right edge at the Beginner level");
  if (intoButtons > 0) {
    const int room = l.buttonRowTop - (l.trueButton.y2 - p.box.y2);
    problems.push_back(name + " takes " + Plural(Lines(p), "line") +
                       " at the Beginner level; the True and False buttons under it then run " +
                       Plural(intoButtons, "pixel") + " into " + ButtonRow + " (" +
                       Plural(LinesThatFit(p.box.y1, room, font.height), "line") + " fit)");
  }
  return Join(problems);
}

// What the layouts of a font say of every question alike, worked out once
// per font: where the answers start at each level, and how wide an answer
// may be to take one line wherever it is shown, at the Beginner level and
// in the Intermediate level's columns for each count of answers. When
// every answer of a question is that narrow, its layouts are those of as
// many one-letter answers, which fit or not once and for all.
class FontLayouts {
 public:
  static const FontLayouts& For(const LB_FontMetrics& font) {
    static FontLayouts cached;
    if (!cached.valid_ || !SameFont(cached.font_, font)) cached = FontLayouts(font);
    return cached;
  }

  int AnswersTop(int level) const { return answersTop_[level]; }
  // Whether N answers of these WIDTHS surely fit, as N one-letter answers do.
  bool OneLineAnswersFit(std::span<const int> widths) const {
    const std::size_t n = widths.size();
    if (n == 0 || n > MostShown || !oneLineFits_[n]) return false;
    return std::all_of(widths.begin(), widths.end(),
                       [&](int w) { return w < oneLineBeginner_ && w < oneLineIntermediate_[n]; });
  }

 private:
  FontLayouts() = default;
  explicit FontLayouts(const LB_FontMetrics& font) : font_(font), valid_(true) {
    static constexpr std::string_view someAnswers[] = {"A", "B"};
    for (int level : {LEVEL_BEGINNER, LEVEL_INTERMEDIATE, LEVEL_ADVANCED})
      answersTop_[level] = LayoutQuestion(font, "", level, someAnswers, 0).answersTop;
    // A text takes one line while it, a space and a little more stay
    // narrower than the room (the wrapping adds a space after each word).
    const int slack = 2 * font.Measure(" ") + 1;
    static constexpr std::string_view letters[MostShown] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    const QuestionLayout beginner =
        LayoutQuestion(font, "", LEVEL_BEGINNER, std::span(letters, 1), 0);
    const QL_Paragraph& shown = beginner.shownAnswer;
    const bool beginnerFits = shown.box.x1 + shown.Available() <= QL_AreaWidth &&
                              Lines(shown) == 1 && beginner.trueButton.y2 <= beginner.buttonRowTop;
    oneLineBeginner_ = beginnerFits ? shown.Available() - slack : 0;
    for (std::size_t n = 1; n <= MostShown; ++n) {
      const QuestionLayout l =
          LayoutQuestion(font, "", LEVEL_INTERMEDIATE, std::span(letters, n), 0);
      int narrowest = QL_AreaWidth;
      bool fits = true;
      for (std::size_t i = 0; i < n; ++i) {
        const QL_Paragraph& a = l.choices[i].answer;
        narrowest = std::min(narrowest, a.Available());
        fits = fits && Lines(a) == 1 && a.box.y2 <= l.buttonRowTop;
      }
      oneLineIntermediate_[n] = narrowest - slack;
      oneLineFits_[n] = fits;
    }
  }
  static bool SameFont(const LB_FontMetrics& a, const LB_FontMetrics& b) {
    return a.height == b.height && a.descent == b.descent &&
           std::equal(std::begin(a.widths), std::end(a.widths), b.widths);
  }

  LB_FontMetrics font_;
  bool valid_ = false;
  int answersTop_[3] = {};
  int oneLineBeginner_ = 0;
  std::array<int, MostShown + 1> oneLineIntermediate_{};
  std::array<bool, MostShown + 1> oneLineFits_{};
};

}  // namespace

bool FindGameFont(const std::string& file, const std::string& output, LB_FontMetrics& font,
                  std::string& where, std::string& error) {
  std::vector<std::string> places;
  if (!file.empty()) {
    places.push_back(file);
  } else {
    const std::size_t slash = output.find_last_of('/');
    places.push_back((slash == std::string::npos ? std::string() : output.substr(0, slash + 1)) +
                     "FONT1.EGA");
    if (const char* data = std::getenv("BL_DATA"); data && *data)
      places.push_back(std::string(data) + "/FONT1.EGA");
    if (std::string installed = LB_FindInstalledFile("FONT1.EGA"); !installed.empty())
      places.push_back(installed);
#ifdef BL_SOURCE_DATA_DIR
    places.push_back(std::string(BL_SOURCE_DATA_DIR) + "/FONT1.EGA");
#endif
  }
  std::string tried;
  for (const std::string& place : places) {
    std::string why;
    LB_FontFile found;
    const LB_FontFault fault = LB_ReadFontFile(place, found, why);
    if (fault == LB_FontFault::None) {
      font = found.Metrics();
      where = place;
      return true;
    }
    // A font that exists but is broken, or the one asked for, is reported
    // as such at once: the game would refuse it with the same reason.
    if (fault != LB_FontFault::Missing) {
      error = "the font " + place + " is not one the game can use: " + why;
      return false;
    }
    if (!file.empty()) {
      error = "cannot open the font " + place;
      return false;
    }
    tried += (tried.empty() ? "" : ", ") + place;
  }
  error = "cannot find the game's font FONT1.EGA (looked for " + tried +
          "); texts are fitted by it: give its place with --font FILE";
  return false;
}

std::string QuestionFits(const LB_FontMetrics& font, const std::string& question) {
  // The question is set alike at every level; what stands under it is not.
  const QL_Paragraph text = QL_LayoutQuestionText(font, question);
  const FontLayouts& layouts = FontLayouts::For(font);
  const std::string wide = Overflow(text, "the question", "the question window's text");
  std::vector<std::string> levels;
  int lines = 0, fitLines = 0, over = 0;
  for (int level : {LEVEL_BEGINNER, LEVEL_INTERMEDIATE, LEVEL_ADVANCED}) {
    const int answersTop = layouts.AnswersTop(level);
    if (text.box.y2 <= answersTop) continue;
    if (levels.empty()) {
      lines = Lines(text);
      fitLines = LinesThatFit(text.box.y1, answersTop, font.height);
      over = text.box.y2 - answersTop;
    }
    levels.push_back(LevelNames[level]);
  }
  if (wide.empty() && levels.empty()) return {};
  std::vector<std::string> problems;
  if (!wide.empty()) problems.push_back(wide);
  if (!levels.empty()) {
    std::string at;
    for (std::size_t i = 0; i < levels.size(); ++i)
      at += (i == 0 ? "" : i + 1 == levels.size() ? " and " : ", ") + levels[i];
    problems.push_back("the question takes " + Plural(lines, "line") +
                       " of the question window, where " + Plural(fitLines, "line") +
                       " fit above the answers: it runs " + Plural(over, "pixel") +
                       " into them at the " + at + " level" + (levels.size() > 1 ? "s" : ""));
  }
  return Join(problems);
}

std::vector<std::string> AnswersFit(const LB_FontMetrics& font,
                                    const std::vector<std::string>& answers) {
  // Most answers are a word or two: narrow enough for one line wherever
  // they are shown, they fit as surely as one-letter answers do.
  if (answers.size() <= MostShown) {
    std::array<int, MostShown> widths;
    for (std::size_t i = 0; i < answers.size(); ++i) widths[i] = font.Measure(answers[i]);
    if (FontLayouts::For(font).OneLineAnswersFit(std::span(widths.data(), answers.size()))) {
      std::vector<std::string> problems(answers.size());
      ResultMessageFits(font, answers, problems);
      return problems;
    }
  }
  return AnswersFitByLayout(font, answers);
}

std::vector<std::string> AnswersFitByLayout(const LB_FontMetrics& font,
                                            const std::vector<std::string>& answers) {
  const std::size_t n = std::min(answers.size(), MostShown);
  std::vector<std::string> problems(answers.size());
  if (n == 0) return problems;
  std::array<std::string_view, MostShown> shownAnswers;
  std::copy_n(answers.begin(), n, shownAnswers.begin());
  const std::span<const std::string_view> views(shownAnswers.data(), n);
  const auto name = [&](std::size_t i) { return AnswerName(answers[i]); };

  // Beginner: any answer may be the one shown.
  for (std::size_t i = 0; i < n; ++i) problems[i] = BeginnerFits(font, views, static_cast<int>(i));

  // Intermediate: the answers are shuffled, so any two may share a column;
  // the two tallest together are the worst case.
  std::array<std::size_t, MostShown> allOrder;
  const std::span<std::size_t> order(allOrder.data(), n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  const QuestionLayout asStored = LayoutQuestion(font, "", LEVEL_INTERMEDIATE, views, 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) {  // tallest first, else as stored
              const int linesA = Lines(asStored.choices[a].answer),
                        linesB = Lines(asStored.choices[b].answer);
              return linesA != linesB ? linesA > linesB : a < b;
            });
  // Below, only the answers' lines and heights are looked at: when the
  // answers all take as many lines, every order stacks them alike, and the
  // layout as stored stands for each.
  const bool sameHeights =
      Lines(asStored.choices[order.front()].answer) == Lines(asStored.choices[order.back()].answer);
  // The tallest first, SECOND (if any) under it; each order laid out once.
  std::vector<std::optional<QuestionLayout>> arranged(sameHeights ? 0 : n);
  const auto inOrder = [&](std::size_t second) -> const QuestionLayout& {
    if (sameHeights) return asStored;
    std::optional<QuestionLayout>& layout = arranged[second];
    if (!layout) {
      std::array<std::string_view, MostShown> shown;
      std::size_t count = 0;
      shown[count++] = views[order[0]];
      if (second > 0) shown[count++] = views[order[second]];
      for (std::size_t k = 1; k < n; ++k)
        if (k != second) shown[count++] = views[order[k]];
      layout = LayoutQuestion(font, "", LEVEL_INTERMEDIATE, std::span(shown.data(), count), 0);
    }
    return *layout;
  };
  const QuestionLayout& l = inOrder(n > 1 ? 1 : 0);
  const auto column = [&] {
    return "the Intermediate level's column (" + Plural(static_cast<int>(n), "answer") + ")";
  };
  const auto add = [&](std::size_t i, const std::string& text) {
    if (!text.empty()) problems[i] += (problems[i].empty() ? "" : "; ") + text;
  };
  for (std::size_t i = 0; i < n; ++i)
    if (Overflows(asStored.choices[i].answer))
      add(i, Overflow(asStored.choices[i].answer, name(i), column()));
  const QL_Paragraph& first = l.choices[0].answer;
  const QuestionLayout& shortest = inOrder(n - 1);
  if (first.box.y2 > l.buttonRowTop) {
    add(order[0], name(order[0]) + " takes " + Plural(Lines(first), "line") + " in " + column() +
                      " and runs " + Plural(first.box.y2 - l.buttonRowTop, "pixel") + " into " +
                      ButtonRow);
  } else if (n > 1 && shortest.choices[1].answer.box.y2 > shortest.buttonRowTop) {
    // Too tall for any answer to stand under it.
    const QL_Paragraph& under = shortest.choices[1].answer;
    add(order[0], name(order[0]) + " takes " + Plural(Lines(first), "line") + " in " + column() +
                      "; with even the shortest answer (" + Plural(Lines(under), "line") +
                      ") under it the column runs " +
                      Plural(under.box.y2 - shortest.buttonRowTop, "pixel") + " into " + ButtonRow);
  } else {
    // Every answer too tall to stand under the tallest one.
    for (std::size_t k = 1; k < n; ++k) {
      const QuestionLayout& pair = inOrder(k);
      const QL_Paragraph& second = pair.choices[1].answer;
      if (second.box.y2 <= pair.buttonRowTop) break;
      add(order[k], name(order[k]) + " and " + name(order[0]) + " take " +
                        std::to_string(Lines(second)) + " and " + Plural(Lines(first), "line") +
                        " in " + column() + "; shown in one column they run " +
                        Plural(second.box.y2 - pair.buttonRowTop, "pixel") + " into " + ButtonRow);
    }
  }

  ResultMessageFits(font, answers, problems);
  return problems;
}

std::string MessageFits(const LB_FontMetrics& font, const std::string& text, const char* what) {
  if (QL_FitsMessageLine(font, text)) return {};
  const QL_Paragraph p = QL_WrapMessage(font, text);
  std::vector<std::string> problems;
  if (std::string wide = Overflow(p, what, "its message window"); !wide.empty())
    problems.push_back(wide);
  const int most = QL_MessageMaxLines(font);
  if (Lines(p) > most)
    problems.push_back(std::string(what) + " takes " + Plural(Lines(p), "line") +
                       " in its message window, where " + Plural(most, "line") +
                       " fit on the screen");
  return Join(problems);
}

std::string DialogLineFits(const LB_FontMetrics& font, const std::string& shown, int columns,
                           const char* where) {
  const int width = LB_ControlWidth(font, " " + shown + " ", false);
  const int room = columns * font.Measure("X");
  if (font.height == 0 || width <= room) return "";
  return "it takes " + std::to_string(width) + " pixels on " + where + ", which has room for " +
         std::to_string(room);
}

std::string CommentFits(const LB_FontMetrics& font, const std::string& text,
                        const std::string& tag) {
  const int width = font.Measure(text);
  const int room = QL_CommentWidth(font);
  if (text.size() > QL_MessageLineLength)
    return "comment " + tag + " is " + std::to_string(text.size()) +
           " characters long; the comment line holds " + std::to_string(QL_MessageLineLength);
  if (width > room)
    return "comment " + tag + " is " + std::to_string(width) +
           " pixels wide; the line under the result holds " + std::to_string(room) + " (" +
           std::to_string(width - room) + " too many)";
  return {};
}
