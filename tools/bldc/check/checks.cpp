#include "tools/bldc/check/checks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "db/extras_format.h"
#include "game/answer.h"
#include "game/humor.h"
#include "lib/font_file.h"
#include "lib/version.h"
#include "tools/bldc/check/fit_checks.h"
#include "tools/bldc/text/game_text.h"
#include "tools/bldc/text/text_hash.h"
#include "tools/bldc/text/text_store.h"

std::string HumorErrorForAuthor(const HumorError& error) {
  switch (error.fault) {
    case HumorFault::None:
      return "";
    case HumorFault::MalformedIndicator:
      return "a rule begins with the name of a comment or list: exactly 4 letters or digits";
    case HumorFault::UnknownVariable:
      return "unknown variable @" + error.variable.substr(0, error.variable.find_first_of(" \t"));
    case HumorFault::UnrecognizedCharacter:
      return "only numbers, @variables and the operators of docs/bldc.md may follow the name";
    case HumorFault::TooLong:
      return "more than 63 numbers, variables and operators";
    case HumorFault::Empty:
      return "the name is not followed by an expression";
    case HumorFault::StackEmpty:
      return "an operator has too few values before it";
    case HumorFault::StackOverflow:
      return "more than 64 values wait for their operators";
    case HumorFault::AssignToValue:
      return "\":\" must assign to a @variable";
    case HumorFault::UnknownOperator:
      return "an operator the game cannot work out";
    case HumorFault::ValuesLeft:
      return std::to_string(error.valuesLeft) +
             (error.valuesLeft == 1 ? " value is" : " values are") +
             " left over: an operator is missing";
  }
  return "";  // a fault without wording: the humor_faults test names it
}

namespace {

class Checker {
 public:
  Checker(const CheckOptions& options, Diagnostics& diags) : options_(options), diags_(diags) {}

  CheckedDatabase Run(const Corpus& corpus) {
    db_.questions.reserve(corpus.questions.size());
    questionKeys_.Reserve(corpus.questions.size());
    for (std::size_t n = 0; n < corpus.questions.size(); ++n) Question(corpus.questions[n], n);
    SubjectCount();
    QuestionCount();
    Resources(corpus);
    Humor(corpus);
    StartupTexts();
    return std::move(db_);
  }

 private:
  // The 7-bit form of TEXT, or a problem naming the characters that have
  // none; a text of a question is a problem of its row (PROBLEMS), any
  // other an error.
  std::string Convert(const std::string& file, const SourceText& text, const char* what,
                      std::size_t limit, std::vector<RowProblem>* problems = nullptr) {
    auto report = [&](const char* kind, const std::string& message) {
      if (problems)
        problems->push_back({text.line, kind, message});
      else
        diags_.Error(file, text.line, message);
    };
    GameTextResult r = ToGameText(text.text);
    if (!r.ok) {
      report(skip_kind::kUnshowable,
             std::string(what) + " holds characters the game cannot show: " + r.unmappable);
    } else if (limit && r.text.size() > limit) {
      report(skip_kind::kTooLong, std::string(what) + " is " + std::to_string(r.text.size()) +
                                      " characters long; the game shows at most " +
                                      std::to_string(limit));
    }
    return std::move(r.text);
  }

  // Notes where a text of a question does not fit on the screen (PROBLEM
  // empty: it fits), a problem of its row like any text too long, with how
  // many of its last words must go for it to fit: FITS tells whether a
  // shorter text would.
  template <typename FitsWhenCut>
  static void Fits(const SourceText& text, const std::string& problem,
                   std::vector<RowProblem>& problems, const std::string& checked,
                   FitsWhenCut fits) {
    if (problem.empty()) return;
    problems.push_back({text.line, skip_kind::kTooLong, problem, WordsToCut(checked, fits)});
  }

  // How many words must go from the end of TEXT for FITS to hold, or 0
  // when even its first word alone does not fit.
  template <typename FitsWhenCut>
  static int WordsToCut(const std::string& text, FitsWhenCut fits) {
    std::vector<std::size_t> ends;  // where each word ends
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] != ' ' && (i + 1 == text.size() || text[i + 1] == ' ')) ends.push_back(i + 1);
    // The most words kept that still fit, found by halving.
    std::size_t fitting = 0, over = ends.size();
    while (over - fitting > 1) {
      const std::size_t kept = (fitting + over) / 2;
      if (fits(text.substr(0, ends[kept - 1])))
        fitting = kept;
      else
        over = kept;
    }
    return fitting == 0 ? 0 : static_cast<int>(ends.size() - fitting);
  }

  std::string MapSubject(const std::string& name) const {
    for (const auto& [from, to] : options_.subjectMap) {
      if (!from.empty() && from.back() == '*') {
        if (name.compare(0, from.size() - 1, from, 0, from.size() - 1) == 0) return to;
      } else if (name == from) {
        return to;
      }
    }
    return name;
  }

  int SubjectIndex(const std::string& name) {
    if (auto known = subjectIndex_.find(name); known != subjectIndex_.end()) return known->second;
    subjectIndex_.emplace(name, static_cast<int>(db_.subjects.size()));
    db_.subjects.push_back(name);
    return static_cast<int>(db_.subjects.size()) - 1;
  }

  // Questions that read the same (case, spacing and punctuation aside) and
  // have the same right answer are duplicates: the player could not tell
  // them apart. A question's key is its letters and digits, in lower case,
  // and its right answer's key.
  static bool KeyCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  static char KeyForm(unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }

  // The question that claimed the key of TEXT and its right answer's key
  // RIGHTKEY before, or nullptr when SOURCE now claims it. Two questions of the same
  // text and different right answers are two questions ("Name the
  // composer.").
  const SourceQuestion* ClaimQuestion(const std::string& text, std::string_view rightKey,
                                      const SourceQuestion& source) {
    key_.clear();
    for (const char c : text)
      if (KeyCharacter(static_cast<unsigned char>(c)))
        key_.push_back(KeyForm(static_cast<unsigned char>(c)));
    key_.push_back('\n');
    key_.append(rightKey);
    // Kept before it is known to be new: one look-up instead of two, for
    // the few bytes of the rare duplicate.
    const auto [id, added] = questionKeys_.Insert(keyTexts_.Keep(key_));
    if (!added) return keyOwners_[id];
    keyOwners_.push_back(&source);
    return nullptr;
  }

  // What tells answers apart to a player: their letters and digits, case
  // aside, the signs the game's judge keeps — a minus sign or a decimal
  // point in a number ("-4" and "4", "12.3" and "1.23"), a + or - ending a
  // word ("AB+" and "AB-", "C++") — and # and % anywhere ("C#", "50%").
  // Spacing, stops and other punctuation do not count: "Paris" and "paris."
  // are one answer.
  static void AppendAnswerKey(const std::string& text, std::string& key) {
    // What each byte is to the key: 0 nothing, a letter or digit in lower
    // case, or 1 a sign.
    static constexpr struct Forms {
      char form[256] = {};
      constexpr Forms() {
        for (int c = '0'; c <= '9'; ++c) form[c] = static_cast<char>(c);
        for (int c = 'a'; c <= 'z'; ++c) form[c] = form[c - 'a' + 'A'] = static_cast<char>(c);
        for (const char sign : {'+', '#', '%', '-', '.'})
          form[static_cast<unsigned char>(sign)] = 1;
      }
    } kForms;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const char form = kForms.form[static_cast<unsigned char>(c)];
      if (form > 1)
        key.push_back(form);
      else if (form == 1 && (c == '#' || c == '%' || KeptPunctuation(text.c_str(), i)))
        key.push_back(c);
    }
  }

  // The forms given with "also:" (or an "also accept" cell), "|" between
  // forms; an empty one is no form.
  void AuthorForms(const SourceQuestion& src, CheckedQuestion& q,
                   std::vector<RowProblem>& problems) {
    for (const SourceText& also : src.also) {
      const std::string text = Convert(src.file, also, "the accepted form", 0, &problems);
      std::size_t start = 0;
      while (start <= text.size()) {
        std::size_t end = text.find('|', start);
        if (end == std::string::npos) end = text.size();
        std::string form = text.substr(start, end - start);
        while (!form.empty() && form.back() == ' ') form.pop_back();
        while (!form.empty() && form.front() == ' ') form.erase(form.begin());
        if (form.size() > DB_FormMaxLength) {
          problems.push_back(
              {also.line, skip_kind::kTooLong,
               "the accepted form \"" + form + "\" is " + std::to_string(form.size()) +
                   " characters long; the answer field takes " + std::to_string(DB_FormMaxLength)});
        } else if (!form.empty()) {
          q.forms.push_back(std::move(form));
          q.formLines.push_back(also.line);
        }
        start = end + 1;
      }
    }
  }

  // One question on its way through the checks: its checked form, the
  // subject it names and the problems of its row.
  struct QuestionRow {
    const SourceQuestion& src;
    CheckedQuestion q;
    std::string subject;
    std::vector<RowProblem> problems;

    void Problem(int line, const char* kind, std::string message) {
      problems.push_back({line, kind, std::move(message)});
    }
    // The source text of answer I: the wrong answers first, then the right.
    const SourceText& Origin(std::size_t i) const {
      return i < src.wrong.size() ? src.wrong[i] : src.right[i - src.wrong.size()];
    }
  };

  // Answer K's key, among the current question's.
  std::string_view AnswerKey(std::size_t k) const {
    return std::string_view(answerKeys_).substr(keyStarts_[k], keyStarts_[k + 1] - keyStarts_[k]);
  }

  void Question(const SourceQuestion& src, std::size_t index) {
    QuestionRow row{src, {}, {}, {}};
    row.q.source = index;
    row.q.line = src.line;
    CheckSubject(row);
    CheckTexts(row);
    CheckAnswers(row);
    AuthorForms(src, row.q, row.problems);
    CheckAnswerCounts(row);
    CheckAnswersFit(row);
    ClaimQuestionText(row);
    KeepQuestion(row);
  }

  // The subject, after the -m mapping: present and short enough.
  void CheckSubject(QuestionRow& row) {
    const SourceQuestion& src = row.src;
    row.subject = MapSubject(Convert(src.file, src.subject, "the subject name", 0, &row.problems));
    if (row.subject.empty()) {
      row.Problem(src.line, skip_kind::kMissingText, "the question has no subject");
    } else if (row.subject.size() > TextLimits::subject) {
      row.Problem(
          src.subject.line ? src.subject.line : src.line, skip_kind::kTooLong,
          "the subject name \"" + row.subject + "\" is " + std::to_string(row.subject.size()) +
              " characters long; the game shows at most " + std::to_string(TextLimits::subject));
    }
  }

  // The question (present), the hint and the reference, each fitting its
  // window.
  void CheckTexts(QuestionRow& row) {
    const SourceQuestion& src = row.src;
    CheckedQuestion& q = row.q;
    std::vector<RowProblem>& problems = row.problems;
    q.question = Convert(src.file, src.question, "the question", 0, &problems);
    if (q.question.empty())
      row.Problem(src.line, skip_kind::kMissingText, "the question has no text");
    Fits(src.question, QuestionFits(options_.font, q.question), problems, q.question,
         [&](const std::string& cut) { return QuestionFits(options_.font, cut).empty(); });
    if (src.hint.present()) {
      q.hint = Convert(src.file, src.hint, "the hint", 0, &problems);
      q.hasHint = !q.hint.empty();
      Fits(src.hint, MessageFits(options_.font, q.hint, "the hint"), problems, q.hint,
           [&](const std::string& cut) {
             return MessageFits(options_.font, cut, "the hint").empty();
           });
    }
    if (src.reference.present()) {
      q.reference = Convert(src.file, src.reference, "the reference", 0, &problems);
      q.hasReference = !q.reference.empty();
      Fits(src.reference, MessageFits(options_.font, q.reference, "the reference"), problems,
           q.reference, [&](const std::string& cut) {
             return MessageFits(options_.font, cut, "the reference").empty();
           });
    }
  }

  // The answers, the wrong ones first. A wrong answer given twice is left
  // out, and the question is kept; a right answer that is also given as a
  // wrong one makes the question unsound.
  void CheckAnswers(QuestionRow& row) {
    const SourceQuestion& src = row.src;
    CheckedQuestion& q = row.q;
    // Warnings (with their kinds), given when the question is kept.
    notes_.clear();
    from_.clear();  // each answer's place among the source's
    // Each answer's key, one after another: answer k's from keyStarts_[k].
    answerKeys_.clear();
    keyStarts_.clear();
    const std::size_t count = src.wrong.size() + src.right.size();
    q.answers.reserve(count);
    keyStarts_.push_back(0);
    for (std::size_t i = 0; i < count; ++i) {
      std::string text = Convert(src.file, row.Origin(i), "the answer", 0, &row.problems);
      AppendAnswerKey(text, answerKeys_);
      keyStarts_.push_back(static_cast<std::uint32_t>(answerKeys_.size()));
      const std::size_t k = q.answers.size();
      if (text.empty()) {
        row.Problem(row.Origin(i).line, skip_kind::kEmptyAnswer, "empty answer");
      } else {
        std::size_t same = 0;
        while (same < k && (q.answers[same].empty() || AnswerKey(same) != AnswerKey(k))) ++same;
        if (same < k) {
          const std::string& other = q.answers[same];
          const std::string shown = "\"" + text + "\"";
          const std::string both = other == text ? shown : "\"" + other + "\" and " + shown;
          if (i < src.wrong.size() && i < 16) {
            notes_.emplace_back(row.Origin(i).line,
                                (other == text ? "the wrong answer " + shown + " is given twice"
                                               : "the wrong answers " + both + " read the same") +
                                    "; the repeat is left out",
                                skip_kind::kRepeatedWrongAnswer);
            q.droppedAnswers = static_cast<std::uint16_t>(q.droppedAnswers | (1u << i));
            answerKeys_.resize(keyStarts_[k]);
            keyStarts_.pop_back();
            continue;
          }
          row.Problem(row.Origin(i).line, skip_kind::kRepeatedAnswer,
                      other == text
                          ? "the right answer " + shown + " is also given as a wrong answer"
                          : "the right answer " + shown + " is also given as the wrong answer \"" +
                                other + "\"");
        }
      }
      q.answers.push_back(std::move(text));
      from_.push_back(i);
    }
  }

  // Exactly one right answer, at most eight in all; one alone is allowed
  // with a warning.
  void CheckAnswerCounts(QuestionRow& row) {
    const SourceQuestion& src = row.src;
    if (src.right.empty()) {
      row.Problem(src.line, skip_kind::kNoRightAnswer, "the question has no right answer");
    } else if (src.right.size() > 1) {
      row.Problem(src.right[1].line, skip_kind::kNoRightAnswer,
                  "the question has " + std::to_string(src.right.size()) +
                      " right answers; mark exactly one");
    }
    if (row.q.answers.size() > static_cast<std::size_t>(kMaxAnswers)) {
      row.Problem(src.line, skip_kind::kTooManyAnswers,
                  "the question has " + std::to_string(row.q.answers.size()) +
                      " answers; at most 8 (the right one and 7 wrong ones)");
    } else if (row.q.answers.size() == 1) {
      notes_.emplace_back(
          src.line,
          "only one answer: the Beginner and Intermediate levels have nothing to choose from", "");
    }
  }

  // The answers fit the answer boxes, once their number is sound.
  void CheckAnswersFit(QuestionRow& row) {
    const CheckedQuestion& q = row.q;
    if (q.answers.size() > static_cast<std::size_t>(kMaxAnswers) || row.src.right.size() != 1)
      return;
    const std::vector<std::string> fits = AnswersFit(options_.font, q.answers);
    for (std::size_t i = 0; i < fits.size(); ++i) {
      Fits(row.Origin(from_[i]), fits[i], row.problems, q.answers[i], [&](const std::string& cut) {
        std::vector<std::string> answers = q.answers;
        answers[i] = cut;
        return AnswersFit(options_.font, answers)[i].empty();
      });
    }
  }

  // Only a question that is kept claims its text: under --skip-invalid a
  // later, sound copy of a skipped question is kept.
  void ClaimQuestionText(QuestionRow& row) {
    const SourceQuestion& src = row.src;
    const CheckedQuestion& q = row.q;
    if (q.question.empty() || (!row.problems.empty() && diags_.SkipInvalid())) return;
    if (const SourceQuestion* first = ClaimQuestion(
            q.question, q.answers.empty() ? std::string_view() : AnswerKey(q.answers.size() - 1),
            src))
      row.Problem(src.line, skip_kind::kDuplicateQuestion,
                  "duplicate question: the same question and right answer as at " + first->file +
                      ":" + std::to_string(first->line));
  }

  // A sound question (or one whose problems are only warnings) joins the
  // database with its notes; a skipped one still counts for the subject
  // limit unless --skip-invalid leaves it out altogether.
  void KeepQuestion(QuestionRow& row) {
    const SourceQuestion& src = row.src;
    if (row.problems.empty() && diags_.SkipInvalid() &&
        db_.questions.size() >= static_cast<std::size_t>(kMaxQuestions))
      row.Problem(src.line, skip_kind::kOverQuestionLimit,
                  "the database is full (65,535 questions)");
    if (diags_.RowProblems(src.file, src.line, row.problems)) {
      for (auto& [line, note, kind] : notes_) diags_.Warning(src.file, line, std::move(note), kind);
      row.q.subject = SubjectIndex(row.subject);
      db_.questions.push_back(std::move(row.q));
    } else if (!row.subject.empty() && !diags_.SkipInvalid()) {
      SubjectIndex(row.subject);
    }
  }

  // At least one question, at most 65535.
  void QuestionCount() {
    if (db_.questions.empty() && !diags_.HasErrors())
      diags_.Error("", 0, "no questions: a database needs at least one");
    if (db_.questions.size() > static_cast<std::size_t>(kMaxQuestions))
      diags_.Error("", 0,
                   std::to_string(db_.questions.size()) +
                       " questions; a database holds at most 65535 (the question count "
                       "is a 16-bit number): split the sources into several databases");
  }

  void SubjectCount() {
    if (db_.subjects.size() <= static_cast<std::size_t>(kMaxSubjects)) return;
    std::string names;
    for (const std::string& s : db_.subjects)
      names += (names.empty() ? "" : ", ") + ("\"" + s + "\"");
    diags_.Error("", 0,
                 std::to_string(db_.subjects.size()) +
                     " subjects; the game offers at most 31. Merge them with "
                     "-m 'Old name=New name' (a trailing * matches every name that "
                     "begins with the rest, as in -m 'Entertainment: *=Entertainment'). "
                     "Subjects: " +
                     names);
  }

  void AddResource(const std::string& file, int line, const std::string& tag, std::string text) {
    auto [it, added] = resourcePlace_.emplace(tag, file + ":" + std::to_string(line));
    if (!added) {
      diags_.Error(file, line,
                   "resource " + tag + " is defined twice (also at " + it->second + ")");
      return;
    }
    resourceText_[tag] = text;
    db_.resources.push_back({tag, std::move(text)});
  }

  static bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
  }

  // The most characters resource TAG may hold where the game shows it.
  static std::size_t ResourceLimit(const std::string& tag) {
    if (tag == "DBNM") return TextLimits::aboutLine;
    if (tag == "TITL") return TextLimits::aboutLine - (sizeof LB_VersionTitle - 1);
    if (tag == "DBAT") return TextLimits::aboutLine - LB_AboutLineOwnLength(LB_AboutAuthorLine);
    if (tag == "CVAR") return TextLimits::aboutLine - LB_AboutLineOwnLength(LB_AboutArtistLine);
    if (tag == "DBED") return TextLimits::aboutLine - LB_AboutLineOwnLength(LB_AboutEditorLine);
    if (tag == "SW01") return TextLimits::infoParagraph;
    if (tag.size() == 4 && tag.compare(0, 2, "SW") == 0) return TextLimits::infoLine;
    return 65535;
  }

  // The about box's and the information screen's lines are labels centred
  // in their dialogs: they must fit by the font, not only by their count of
  // characters.
  void ResourceFits(const SourceResource& r, const std::string& text) {
    const std::string& tag = r.tag;
    const auto fits = [&](const std::string& shown, int columns, const char* where) {
      if (std::string problem = DialogLineFits(options_.font, shown, columns, where);
          !problem.empty())
        diags_.Error(r.file, r.text.line, "resource " + tag + " does not fit: " + problem);
    };
    if (tag == "DBNM")
      fits(text, LB_AboutColumns, "the about box");
    else if (tag == "DBAT")
      fits("Database by " + text, LB_AboutColumns, "the about box");
    else if (tag == "CVAR")
      fits("Cover screen by " + text, LB_AboutColumns, "the about box");
    else if (tag == "DBED")
      fits("Database edited by " + text, LB_AboutColumns, "the about box");
    else if (tag.size() == 4 && tag.compare(0, 2, "SW") == 0 && tag != "SW01")
      fits(text, LB_InfoColumns, "the information screen");
  }

  void Resources(const Corpus& corpus) {
    for (const SourceResource& r : corpus.resources) {
      const std::string& tag = r.tag;
      bool tagOk = !tag.empty() && tag.size() <= 4;
      for (const char c : tag) tagOk = tagOk && std::isalnum(static_cast<unsigned char>(c));
      if (!tagOk) {
        diags_.Error(r.file, r.text.line,
                     "resource tag \"" + tag + "\" must be 1 to 4 letters or digits");
        continue;
      }
      if (tag.size() == 4 && tag.compare(0, 2, "HQ") == 0 &&
          std::isdigit(static_cast<unsigned char>(tag[2])) &&
          std::isdigit(static_cast<unsigned char>(tag[3]))) {
        diags_.Error(
            r.file, r.text.line,
            "resource " + tag + " is reserved for humor rules; write them as \"humor:\" lines");
        continue;
      }
      std::string text = Convert(r.file, r.text, ("resource " + tag).c_str(), ResourceLimit(tag));
      // A blank line of the information screen is a single space, as the
      // game writes its own blank lines.
      if (text.empty() && tag.size() == 4 && tag.compare(0, 2, "SW") == 0 && tag != "SW01")
        text = " ";
      ResourceFits(r, text);
      if ((tag == "ISSS" || tag == "NOIS" || tag == "NOES") && !IsNumber(text))
        diags_.Error(r.file, r.text.line, "resource " + tag + " must be a decimal number");
      AddResource(r.file, r.text.line, tag, std::move(text));
    }
  }

  // The comment a rule names must exist and fit the comment buffer; a "*"
  // comment is a list of further comments, one of which is picked.
  void CheckComment(const SourceHumor& h, const std::string& tag) {
    auto it = resourceText_.find(tag);
    if (it == resourceText_.end()) {
      diags_.Error(h.file, h.text.line,
                   "the humor rule names comment " + tag + ", which is not defined");
      return;
    }
    const std::string& text = it->second;
    if (text.empty() || text[0] != '*') {
      if (std::string problem = CommentFits(options_.font, text, tag); !problem.empty())
        diags_.Error(h.file, h.text.line, problem);
      return;
    }
    std::string list = text.substr(1);
    std::size_t start = 0;
    while (true) {
      std::size_t end = list.find(' ', start);
      std::string name =
          list.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (name.empty()) {
        diags_.Error(h.file, h.text.line,
                     "comment list " + tag +
                         " has an empty name (a doubled "
                         "or trailing space, or a space right after \"*\")");
      } else if (auto c = resourceText_.find(name); c == resourceText_.end()) {
        diags_.Error(h.file, h.text.line,
                     "comment list " + tag + " names " + name + ", which is not defined");
      } else if (std::string problem = CommentFits(options_.font, c->second, name);
                 !problem.empty()) {
        diags_.Error(h.file, h.text.line, problem);
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }

  void Humor(const Corpus& corpus) {
    int number = 0;
    for (const SourceHumor& h : corpus.humor) {
      std::string text = Convert(h.file, h.text, "the humor rule", 0);
      HumorExpr expr{};
      HumorError error;
      if (!HumorCompile(text.c_str(), expr, error) || !HumorCheck(expr, error)) {
        diags_.Error(h.file, h.text.line, "bad humor rule: " + HumorErrorForAuthor(error));
        continue;
      }
      if (number > 99) {
        diags_.Error(h.file, h.text.line, "more than 100 humor rules (HQ00 .. HQ99)");
        continue;
      }
      if (std::string(expr.indicator) != "VOID") CheckComment(h, expr.indicator);
      char tag[8];
      std::snprintf(tag, sizeof tag, "HQ%02d", number++);
      db_.resources.push_back({tag, text});
    }
  }

  // The start-up information screen needs all of SW01 .. SW11; a database
  // without them shows the about box at start-up instead.
  void StartupTexts() {
    auto has = [&](const std::string& tag) { return resourceText_.count(tag) != 0; };
    auto nonZero = [&](const std::string& tag) {
      auto it = resourceText_.find(tag);
      return it != resourceText_.end() && IsNumber(it->second) && std::stol(it->second) != 0;
    };
    int present = 0;
    std::string missing;
    for (int i = 1; i <= 11; ++i) {
      char tag[8];
      std::snprintf(tag, sizeof tag, "SW%02d", i);
      if (has(tag))
        ++present;
      else
        missing += std::string(missing.empty() ? "" : ", ") + tag;
    }
    if (present == 11 || nonZero("NOIS") || nonZero("ISSS")) return;
    if (present > 0) {
      diags_.Error("", 0, "the information screen needs all of SW01 to SW11; missing: " + missing);
      return;
    }
    db_.resources.push_back({"ISSS", "1"});
  }

  const CheckOptions& options_;
  Diagnostics& diags_;
  CheckedDatabase db_;
  TextMap<int> subjectIndex_;
  // The questions' keys so far, numbered, and the question that claimed
  // each (the corpus outlives the checks).
  TextIndex questionKeys_;
  TextStore keyTexts_;
  std::vector<const SourceQuestion*> keyOwners_;
  std::string key_;  // the key being looked up
  // Scratch for one question's answers, kept between questions.
  std::string answerKeys_;
  std::vector<std::uint32_t> keyStarts_;
  std::vector<std::tuple<int, std::string, const char*>> notes_;
  std::vector<std::size_t> from_;
  std::map<std::string, std::string> resourcePlace_;
  std::map<std::string, std::string> resourceText_;
};

}  // namespace

std::size_t SourceAnswerIndex(const CheckedQuestion& q, std::size_t i) {
  std::size_t source = 0;
  for (;; ++source) {
    if (q.droppedAnswers >> source & 1) continue;
    if (i-- == 0) return source;
  }
}

CheckedDatabase CheckCorpus(const Corpus& corpus, const CheckOptions& options, Diagnostics& diags) {
  return Checker(options, diags).Run(corpus);
}
