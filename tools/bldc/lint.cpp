#include "tools/bldc/lint.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_map>
#include <vector>

#include "game/answer.h"
#include "lib/data_files.h"
#include "lib/memory.h"
#include "tools/bldc/browse.h"
#include "tools/bldc/game_text.h"

namespace {

constexpr const char* kRuleNames[kLintRuleCount] = {"hard-to-type", "gives-away", "same-as-right",
                                                    "answered-elsewhere", "number-unit"};

// A word that appears in more questions than this share of the database
// (and at least kTopicMin) says nothing about what a question is about.
constexpr std::size_t kTopicShare = 50;
constexpr std::size_t kTopicMin = 25;
// Two questions are about the same thing when they share this many such
// words (one is too often chance: "Earth", "first").
constexpr std::size_t kTopicShared = 2;

std::string Judged(const std::string& text) {
  char form[AnswerTextSize];
  NormaliseCopy(text.c_str(), form);
  return form;
}

bool IsDigits(std::string_view word) {
  bool digit = false;
  for (unsigned char c : word) {
    if (std::isdigit(c)) digit = true;
    else if (c != ',' && c != '.') return false;
  }
  return digit;
}

std::string Lower(std::string_view s) {
  std::string l(s);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l;
}

bool IsNumberWord(std::string_view word) {
  static const char* const kWords[] = {
      "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
      "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
      "eighteen", "nineteen", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
      "eighty", "ninety", "hundred", "thousand", "million", "billion", "dozen"};
  std::string lower = Lower(word);
  while (!lower.empty() && std::ispunct(static_cast<unsigned char>(lower.back()))) lower.pop_back();
  return std::find(std::begin(kWords), std::end(kWords), lower) != std::end(kWords);
}

bool IsNumber(std::string_view word) {
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.remove_suffix(1);
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front()))) word.remove_prefix(1);
  return IsDigits(word) || IsNumberWord(word);
}

std::vector<std::string> SplitSpaces(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// A number of one or two digits, or written in words: "7", "Seven", "Twenty-one".
bool IsSmallNumber(const std::string& text) {
  std::string digits;
  std::size_t words = 0;
  for (const std::string& w : SplitSpaces(text)) {
    std::string part;
    for (char c : w) part.push_back(c == '-' ? ' ' : c);
    for (const std::string& p : SplitSpaces(part)) {
      if (IsNumberWord(p)) ++words;
      else if (IsDigits(p)) digits += p;
      else if (!Judged(p).empty()) return false;
    }
  }
  return words > 0 ? digits.empty() : !digits.empty() && digits.size() <= 2;
}

// "42km", "3kg": digits with letters stuck to them that are not an
// ordinal's ending ("21st").
bool HasUnitAttached(std::string_view word) {
  std::size_t i = 0;
  while (i < word.size() && (std::isdigit(static_cast<unsigned char>(word[i])) || word[i] == ',' || word[i] == '.')) ++i;
  if (i == 0 || i == word.size() || !std::isdigit(static_cast<unsigned char>(word[0]))) return false;
  std::string rest = Lower(word.substr(i));
  if (rest == "st" || rest == "nd" || rest == "rd" || rest == "th" || rest == "s") return false;
  return std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isalpha(c); });
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The words of every text, each known by a number. Words are compared as
// a reader would: case and punctuation aside, a plural "s" dropped. Words
// the judge ignores (the elimination list: "the", "of" ...) are left out.
class Vocabulary {
 public:
  std::vector<int> Words(const std::string& text) {
    std::vector<int> ids;
    std::size_t i = 0;
    while (i < text.size()) {
      if (!std::isalnum(static_cast<unsigned char>(text[i]))) { ++i; continue; }
      std::size_t start = i;
      while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
      // "Hook's", "don't": the letter after an apostrophe is no word.
      if (i - start == 1 && std::isalpha(static_cast<unsigned char>(text[start]))) continue;
      std::string key = text.substr(start, i - start);
      for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (key.size() > 3 && key.back() == 'S' && key[key.size() - 2] != 'S') key.pop_back();
      int id = Intern(key);
      if (!words_[id].ignored) ids.push_back(id);
    }
    return ids;
  }

  // A word that tells what a question is about: not filler, not found in
  // too many questions.
  bool Topical(int id, std::size_t topicMax) const {
    const Word& w = words_[id];
    return w.content && w.questions <= topicMax;
  }
  void CountQuestion(int id) { ++words_[id].questions; }

 private:
  struct Word {
    bool ignored = false;  // the judge drops it
    bool content = false;  // long enough and not filler
    std::size_t questions = 0;
  };

  int Intern(const std::string& key) {
    auto [it, added] = ids_.emplace(key, static_cast<int>(words_.size()));
    if (added) {
      Word w;
      w.ignored = Judged(key).empty();
      w.content = !w.ignored && (key.size() >= 4 || IsDigits(key)) && !IsFillerWord(Lower(key));
      words_.push_back(w);
    }
    return it->second;
  }

  std::unordered_map<std::string, int> ids_;
  std::vector<Word> words_;
};

// Where NEEDLE occurs as a run of whole words in HAYSTACK.
bool ContainsRun(const std::vector<int>& haystack, const std::vector<int>& needle) {
  if (needle.empty() || needle.size() > haystack.size()) return false;
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

struct Prepared {
  const SourceQuestion* source = nullptr;
  std::string question, hint, reference, right;
  std::vector<std::string> wrong;
  std::vector<int> questionWords, hintWords, referenceWords, answerWords;
  std::vector<int> topic;  // sorted, unique
};

class Linter {
 public:
  explicit Linter(Diagnostics& diags) : diags_(diags) {}

  LintCounts Run(const Corpus& corpus) {
    Prepare(corpus);
    for (Prepared& p : questions_) {
      NoteWaivers(*p.source);
      Typing(p);
      SameAsRight(p);
      GivesAway(p);
      AnsweredElsewhere(p);
      UnusedWaivers(*p.source);
    }
    return counts_;
  }

 private:
  static std::string Text(const SourceText& t) { return t.present() ? ToGameText(t.text).text : std::string(); }

  void Prepare(const Corpus& corpus) {
    // Rows left out under --skip-invalid are not in the database: nothing
    // to warn of, nothing another question could answer.
    std::set<std::pair<std::string, int>> skipped;
    for (const Diagnostic& d : diags_.Skipped()) skipped.emplace(d.file, d.line);
    std::vector<const SourceQuestion*> kept;
    for (const SourceQuestion& s : corpus.questions)
      if (skipped.empty() || !skipped.count({s.file, s.line})) kept.push_back(&s);
    questions_.resize(kept.size());
    for (std::size_t n = 0; n < kept.size(); ++n) {
      const SourceQuestion& s = *kept[n];
      Prepared& p = questions_[n];
      p.source = &s;
      p.question = Text(s.question);
      p.hint = Text(s.hint);
      p.reference = Text(s.reference);
      if (!s.right.empty()) p.right = Text(s.right.front());
      for (const SourceText& w : s.wrong) p.wrong.push_back(Text(w));
      p.questionWords = vocabulary_.Words(p.question);
      p.hintWords = vocabulary_.Words(p.hint);
      p.referenceWords = vocabulary_.Words(p.reference);
      p.answerWords = vocabulary_.Words(p.right);
      std::vector<int> seen = p.questionWords;
      seen.insert(seen.end(), p.hintWords.begin(), p.hintWords.end());
      std::sort(seen.begin(), seen.end());
      seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
      for (int id : seen) {
        vocabulary_.CountQuestion(id);
        if (postings_.size() <= static_cast<std::size_t>(id)) postings_.resize(id + 1);
        postings_[id].push_back(static_cast<int>(n));
      }
      p.topic = std::move(seen);
    }
    topicMax_ = std::max(kTopicMin, questions_.size() / kTopicShare);
    const std::size_t topicMax = topicMax_;
    for (Prepared& p : questions_) {
      std::erase_if(p.topic, [&](int id) {
        return !vocabulary_.Topical(id, topicMax) ||
               std::find(p.answerWords.begin(), p.answerWords.end(), id) != p.answerWords.end();
      });
    }
  }

  void NoteWaivers(const SourceQuestion& q) {
    waived_.assign(kLintRuleCount, false);
    used_.assign(kLintRuleCount, false);
    for (const LintWaiver& w : q.lintOk) {
      LintRule rule;
      if (!LintRuleByName(w.rule, rule)) {
        std::string names;
        for (const char* n : kRuleNames) names += std::string(names.empty() ? "" : ", ") + n;
        diags_.Warning(q.file, w.line, "lint-ok names no rule \"" + w.rule + "\"; the rules are " + names);
      } else if (w.reason.empty()) {
        diags_.Warning(q.file, w.line, "lint-ok: " + w.rule + " needs a reason after the rule's name");
      } else {
        waived_[static_cast<std::size_t>(rule)] = true;
      }
    }
  }

  void UnusedWaivers(const SourceQuestion& q) {
    for (const LintWaiver& w : q.lintOk) {
      LintRule rule;
      if (LintRuleByName(w.rule, rule) && !w.reason.empty() && !used_[static_cast<std::size_t>(rule)])
        diags_.Warning(q.file, w.line, "lint-ok: " + w.rule + " keeps no warning here any more; remove the line");
    }
  }

  void Warn(const Prepared& p, int line, LintRule rule, const std::string& message) {
    const auto r = static_cast<std::size_t>(rule);
    if (waived_[r]) {
      used_[r] = true;
      ++counts_.kept[r];
      return;
    }
    ++counts_.shown[r];
    diags_.Warning(p.source->file, line ? line : p.source->line,
                   "[" + std::string(kRuleNames[r]) + "] " + message + " (or keep it: \"lint-ok: " +
                       kRuleNames[r] + " REASON\")");
  }

  int RightLine(const Prepared& p) const { return p.source->right.empty() ? 0 : p.source->right.front().line; }

  // The judge needs every word it does not ignore, in order: a player who
  // types the surname or the key word alone is told he is wrong.
  void Typing(const Prepared& p) {
    std::vector<std::string> important;
    for (const std::string& w : SplitSpaces(p.right))
      if (!Judged(w).empty()) important.push_back(w);
    if (important.empty()) return;
    const std::string whole = Judged(p.right);

    if (IsNumber(important.front()) || HasUnitAttached(important.front())) {
      bool unit = HasUnitAttached(important.front());
      for (std::size_t i = 1; i < important.size() && !unit; ++i) unit = !IsNumber(important[i]);
      if (unit) {
        Warn(p, RightLine(p), LintRule::NumberUnit,
             "the number answer " + Quoted(p.right) + " carries its unit, so a player who types the "
             "number alone is told it is wrong; store the number and name the unit in the question");
        return;
      }
    }
    // "One hundred" and "100" read the same to the judge: a number in
    // words is typed either way.
    if (std::all_of(important.begin(), important.end(), [](const std::string& w) { return IsNumber(w); })) return;
    if (important.size() < 2 || Judged(important.back()) == whole) return;
    std::string count = important.size() > 3 ? " (" + std::to_string(important.size()) + " words, in this order)" : "";
    Warn(p, RightLine(p), LintRule::HardToType,
         "the right answer " + Quoted(p.right) + " is accepted only when typed in full" + count +
             ": a player who types " + Quoted(important.back()) +
             " is told it is wrong; store the short form players type (the surname, the key word)");
  }

  void SameAsRight(const Prepared& p) {
    const std::string right = Judged(p.right);
    if (right.empty()) return;
    for (std::size_t i = 0; i < p.wrong.size(); ++i) {
      if (Judged(p.wrong[i]) != right) continue;
      Warn(p, p.source->wrong[i].line, LintRule::SameAsRight,
           "the wrong answer " + Quoted(p.wrong[i]) + " reads the same to the judge as the right answer " +
               Quoted(p.right) + "; a player who picks it, or types it, has it both ways: make it "
               "clearly different");
    }
  }

  void GivesAway(const Prepared& p) {
    if (ContainsRun(p.hintWords, p.answerWords))
      Warn(p, p.source->hint.line, LintRule::GivesAway,
           "the hint contains the right answer " + Quoted(p.right) + "; reword it to lead towards the "
           "answer without naming it");
    if (ContainsRun(p.referenceWords, p.answerWords))
      Warn(p, p.source->reference.line, LintRule::GivesAway,
           "the reference contains the right answer " + Quoted(p.right) + "; a player can open it "
           "before answering: name a wider topic");
  }

  // Another question that names this one's answer in its text or hint, and
  // is about the same thing (they share words that few questions use):
  // whoever meets that one first has been told this answer.
  const std::vector<int>& Postings(int id) const {
    static const std::vector<int> none;
    return static_cast<std::size_t>(id) < postings_.size() ? postings_[id] : none;
  }

  void AnsweredElsewhere(const Prepared& p) {
    if (p.answerWords.empty()) return;
    std::size_t letters = 0;
    for (char c : p.right) letters += std::isalnum(static_cast<unsigned char>(c)) != 0;
    // Small numbers and words the database names everywhere ("Earth" in a
    // space quiz) give nothing away by being named once more.
    if (letters < 3 || IsSmallNumber(p.right)) return;
    int rarest = p.answerWords.front();
    for (int id : p.answerWords)
      if (Postings(id).size() < Postings(rarest).size()) rarest = id;
    if (Postings(rarest).size() > topicMax_) return;
    const int self = static_cast<int>(&p - questions_.data());
    for (int other : Postings(rarest)) {
      if (other == self) continue;
      const Prepared& o = questions_[other];
      // The index already says a one-word answer is there.
      if (p.answerWords.size() > 1 && !ContainsRun(o.questionWords, p.answerWords) &&
          !ContainsRun(o.hintWords, p.answerWords))
        continue;
      std::size_t shared = 0;
      for (auto a = p.topic.begin(), b = o.topic.begin(); a != p.topic.end() && b != o.topic.end();) {
        if (*a < *b) ++a;
        else if (*b < *a) ++b;
        else ++shared, ++a, ++b;
      }
      if (shared < kTopicShared) continue;
      Warn(p, p.source->line, LintRule::AnsweredElsewhere,
           "the right answer " + Quoted(p.right) + " is named by the question at " + o.source->file + ":" +
               std::to_string(o.source->line) + " (" +
               Quoted(o.question.size() > 50 ? o.question.substr(0, 47) + "..." : o.question) +
               "), which a player may meet first; reword one of them");
      return;
    }
  }

  Diagnostics& diags_;
  Vocabulary vocabulary_;
  std::vector<Prepared> questions_;
  std::vector<std::vector<int>> postings_;  // by word: the questions whose text or hint has it
  std::vector<bool> waived_, used_;
  LintCounts counts_;
  std::size_t topicMax_ = kTopicMin;
};

}  // namespace

const char* LintRuleName(LintRule rule) { return kRuleNames[static_cast<std::size_t>(rule)]; }

bool LintRuleByName(std::string_view name, LintRule& rule) {
  for (std::size_t r = 0; r < kLintRuleCount; ++r)
    if (name == kRuleNames[r]) {
      rule = static_cast<LintRule>(r);
      return true;
    }
  return false;
}

std::size_t LintCounts::Shown() const {
  std::size_t n = 0;
  for (std::size_t c : shown) n += c;
  return n;
}

std::size_t LintCounts::Kept() const {
  std::size_t n = 0;
  for (std::size_t c : kept) n += c;
  return n;
}

std::string LintCounts::Summary() const {
  std::string text = std::to_string(Shown()) + " lint warning" + (Shown() == 1 ? "" : "s");
  std::string parts;
  for (std::size_t r = 0; r < kLintRuleCount; ++r)
    if (shown[r]) parts += std::string(parts.empty() ? "" : ", ") + kRuleNames[r] + " " + std::to_string(shown[r]);
  if (!parts.empty()) text += " (" + parts + ")";
  if (Kept()) text += "; " + std::to_string(Kept()) + " kept with a reason";
  return text;
}

LintCounts LintCorpus(const Corpus& corpus, const std::string& eliminationFile, Diagnostics& diags) {
  // The game's heap budget counts what the compiler holds as well; the
  // list only needs its own few bytes of it.
  const long budget = LB_HeapBudget();
  LB_SetHeapBudget(LB_HeapInUse() + budget);
  ReadEliminationFile(eliminationFile.c_str());
  LB_SetHeapBudget(budget);
  LintCounts counts = Linter(diags).Run(corpus);
  ClearElimination();
  return counts;
}

std::string LintEliminationFile(const std::string& output) {
  std::size_t slash = output.find_last_of('/');
  std::string beside = (slash == std::string::npos ? std::string() : output.substr(0, slash + 1)) + "ADVELIM.TXT";
  if (access(beside.c_str(), R_OK) == 0) return beside;
  // Then where the game looks: here, $BL_DATA, the user's and the installed
  // data folders; last the list of the source tree bldc was built from.
  std::string found = LB_FindDataFile("ADVELIM.TXT");
  if (access(found.c_str(), R_OK) == 0) return found;
#ifdef BL_SOURCE_DATA_DIR
  return std::string(BL_SOURCE_DATA_DIR) + "/ADVELIM.TXT";
#else
  return found;
#endif
}
