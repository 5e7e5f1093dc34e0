// The hand-written source: one directive per line, a question's fields on
// the lines after its "Q:". See docs/bldc.md for the format.
#include <cctype>
#include <string>

#include "tools/bldc/read/readers.h"

namespace {

// Strips spaces and tabs from both ends and a carriage return from the end, so a file with CRLF
// line ends reads like one with LF ends.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Compares whole strings with ASCII case ignored, so "Q", "q" and "Question" all start a question.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

class BlqReader {
 public:
  BlqReader(const std::string& file, Corpus& corpus, Diagnostics& diags)
      : file_(file), corpus_(corpus), diags_(diags) {}

  void Line(std::string_view raw, int number) {
    line_ = number;
    // A line that starts with a space or tab and has other text continues the field above; an
    // indented blank line falls through and is skipped.
    if (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t') && !Trim(raw).empty()) {
      Continue(Trim(raw));
      return;
    }
    // Any other line closes a pending continuation and clears last_, so an indented line after a
    // comment, a blank line or "subject:" reports that it continues nothing.
    EndContinuation();
    std::string_view text = Trim(raw);
    last_ = Last::None;
    if (text.empty() || text.front() == '#') return;

    if (text.front() == '+' || text.front() == '-') {
      Answer(text.front() == '+', Trim(text.substr(1)));
      return;
    }
    // The first colon splits key from value: "Q: What is 2:3?" has the key "Q" and the value "What
    // is 2:3?".
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
      Error(
          "cannot read this line: expected \"Q:\", \"H:\", \"R:\", \"+\", \"-\", "
          "\"subject:\", \"resource TAG:\" or \"humor:\"");
      return;
    }
    std::string_view key = Trim(text.substr(0, colon));
    std::string_view value = Trim(text.substr(colon + 1));
    if (EqualNoCase(key, "q") || EqualNoCase(key, "question")) {
      NewQuestion(value);
    } else if (EqualNoCase(key, "h") || EqualNoCase(key, "hint")) {
      Field(&SourceQuestion::hint, "hint", value);
    } else if (EqualNoCase(key, "r") || EqualNoCase(key, "ref") || EqualNoCase(key, "reference")) {
      Field(&SourceQuestion::reference, "reference", value);
    } else if (EqualNoCase(key, "right")) {
      Answer(true, value);
    } else if (EqualNoCase(key, "wrong")) {
      Answer(false, value);
    } else if (EqualNoCase(key, "also")) {
      Also(value);
    } else if (EqualNoCase(key, "lint-ok")) {
      LintOk(value);
    } else if (EqualNoCase(key, "subject")) {
      // A subject holds for every later question until the next subject; like humor and resource
      // lines, it closes the open question, so a hint or answer after it is reported.
      subject_ = {value, line_};
      if (value.empty()) Error("empty subject name");
      question_ = -1;
    } else if (EqualNoCase(key, "humor")) {
      corpus_.humor.push_back({file_, {value, line_}});
      last_ = Last::Humor;
      question_ = -1;
    } else if (key.size() > 9 && EqualNoCase(key.substr(0, 9), "resource ")) {
      std::string tag(Trim(key.substr(9)));
      corpus_.resources.push_back({file_, tag, {value, line_}});
      last_ = Last::Resource;
      question_ = -1;
    } else {
      Error("unknown directive \"" + std::string(key) + ":\"");
    }
  }

  void Error(const std::string& message) { diags_.Error(file_, line_, message); }

  // The question being read; there is one (question_ is not negative).
  SourceQuestion& OpenQuestion() { return corpus_.questions[static_cast<std::size_t>(question_)]; }

  // Reports WHAT as misplaced and returns null when no question is open; callers then drop the
  // line.
  SourceQuestion* Current(const char* what) {
    if (question_ < 0) {
      Error(std::string(what) + " outside a question (start one with \"Q:\")");
      return nullptr;
    }
    return &OpenQuestion();
  }

  void NewQuestion(std::string_view text) {
    SourceQuestion q;
    q.file = file_;
    q.line = line_;
    q.subject = subject_;
    q.question = {text, line_};
    corpus_.questions.push_back(std::move(q));
    // An index, unlike a pointer, stays valid when a later push_back moves the vector's elements.
    question_ = static_cast<long>(corpus_.questions.size()) - 1;
    last_ = Last::Field;
    lastField_ = &SourceQuestion::question;
  }

  void Field(SourceText SourceQuestion::*field, const char* name, std::string_view text) {
    SourceQuestion* q = Current(name);
    if (!q) return;
    SourceText& slot = q->*field;
    // A second hint or reference is reported, and the first one is kept.
    if (slot.present()) {
      Error(std::string("second ") + name + " for the question of line " + std::to_string(q->line));
      return;
    }
    slot = {text, line_};
    last_ = Last::Field;
    lastField_ = field;
  }

  void Answer(bool right, std::string_view text) {
    SourceQuestion* q = Current("answer");
    if (!q) return;
    auto& list = right ? q->right : q->wrong;
    list.push_back({text, line_});
    last_ = right ? Last::Right : Last::Wrong;
  }

  void Also(std::string_view text) {
    SourceQuestion* q = Current("also");
    if (!q) return;
    q->also.push_back({text, line_});
    last_ = Last::Also;
  }

  void LintOk(std::string_view text) {
    SourceQuestion* q = Current("lint-ok");
    if (!q) return;
    // The rule runs up to the first space, and the reason is the trimmed rest: "long-answer needs
    // it" gives "long-answer" and "needs it"; with no space, the reason is empty.
    std::size_t space = text.find(' ');
    std::string_view rule = text.substr(0, space);
    std::string_view reason =
        space == std::string_view::npos ? std::string_view() : Trim(text.substr(space));
    q->lintOk.push_back({std::string(rule), std::string(reason), line_});
    last_ = Last::LintOk;
  }

  // The field being continued gets its joined text once its last indented
  // line is read: kept line by line, a long run of them would copy the text
  // again for every line.
  void EndContinuation() {
    if (!joining_) return;
    joining_ = false;
    // The joined text is stored through corpus_.texts.Keep and becomes the field's text; joined_
    // is reused by the next run.
    if (SourceText* target = LastText()) target->text = corpus_.texts.Keep(joined_);
  }

 private:
  // An indented line continues the field above it, joined by a space.
  void Continue(std::string_view text) {
    const auto join = [&](std::string& joined) {
      if (!joined.empty()) joined.push_back(' ');
      joined.append(text);
    };
    // A lint-ok reason is a string of its own, so lines are appended to it in place rather than
    // through joined_.
    if (last_ == Last::LintOk) {
      join(OpenQuestion().lintOk.back().reason);
    } else if (SourceText* target = LastText()) {
      // The first indented line of a run copies the field's text, and later ones only append: "Q:
      // What is" and then "  the capital?" make the question "What is the capital?".
      if (!joining_) joined_.assign(target->text);
      joining_ = true;
      join(joined_);
    } else {
      Error("indented line continues nothing");
    }
  }

  SourceText* LastText() {
    switch (last_) {
      case Last::None:
        return nullptr;
      case Last::Field:
        return &(OpenQuestion().*lastField_);
      case Last::Right:
        return &OpenQuestion().right.back();
      case Last::Wrong:
        return &OpenQuestion().wrong.back();
      case Last::Also:
        return &OpenQuestion().also.back();
      case Last::Humor:
        return &corpus_.humor.back().text;
      case Last::Resource:
        return &corpus_.resources.back().text;
      case Last::LintOk:
        return nullptr;  // its own text (see Continue)
    }
    return nullptr;
  }

  const std::string& file_;
  Corpus& corpus_;
  Diagnostics& diags_;
  int line_ = 0;
  SourceText subject_;
  // Index of the open question in corpus_.questions, or -1 when none is open.
  long question_ = -1;
  // The field an indented line continues.
  enum class Last { None, Field, Right, Wrong, Also, Humor, Resource, LintOk } last_ = Last::None;
  // The member of the open question that an indented line continues while last_ is Field.
  SourceText SourceQuestion::*lastField_ = nullptr;
  std::string joined_;  // the continued field's text so far
  bool joining_ = false;
};

}  // namespace

void ReadBlq(const std::string& file, std::string_view content, Corpus& corpus,
             Diagnostics& diags) {
  content = corpus.texts.Keep(content);  // the texts are views of it
  BlqReader reader(file, corpus, diags);
  int number = 0;
  std::size_t start = 0;
  // Skipping the mark lets the first line's directive be read from its first character.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") start = 3;  // byte-order mark
  // Lines are split on '\n' and numbered from 1; a last line without a newline is still read, and
  // a final newline adds no empty line.
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    reader.Line(content.substr(start, end - start), ++number);
    start = end + 1;
  }
  // A continuation that runs to the end of the file is stored only here.
  reader.EndContinuation();
}
