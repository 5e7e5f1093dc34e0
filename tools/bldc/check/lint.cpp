#include "tools/bldc/check/lint.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "db/extras_format.h"
#include "game/answer.h"
#include "lib/data_files.h"
#include "lib/memory.h"
#include "tools/bldc/check/answer_forms.h"
#include "tools/bldc/text/ascii.h"
#include "tools/bldc/check/judged_texts.h"
#include "tools/bldc/text/text_hash.h"
#include "tools/bldc/text/text_store.h"
#include "tools/bldc/text/word_lists.h"

namespace {

constexpr const char* kRuleNames[kLintRuleCount] = {"hard-to-type", "gives-away", "same-as-right",
                                                    "answered-elsewhere", "number-unit"};

// A word that appears in more questions than this share of the database
// (and at least kTopicMin) says nothing about what a question is about.
constexpr std::size_t kTopicShare = 50;
constexpr std::size_t kTopicMin = 25;
// Two questions are about the same thing when they share this many such
// words (one is too often chance: "Earth", "first")...
constexpr std::size_t kTopicShared = 2;
// ... and one of them is found in this share of the questions at most (and
// at most kSpecificMin): a name, a title, a term of few questions.
constexpr std::size_t kSpecificShare = 500;
constexpr std::size_t kSpecificMin = 10;

// Whether the judge drops WORD altogether (a filler word: "the", "of").
bool IgnoredByJudge(const std::string& word) {
  char form[AnswerTextSize];
  NormaliseCopy(word.c_str(), form);
  return form[0] == '\0';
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

// A number in words: "Four", "twenty", "Hundred," ("twenty-one" is two).
bool IsNumberInWords(std::string_view word) {
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.remove_suffix(1);
  return word.size() >= 3 && IsNumberWord(Lower(word));
}

bool IsRomanNumeral(std::string_view word) {
  return !word.empty() && word.find_first_not_of("IVXLCDM") == std::string_view::npos;
}


bool IsNumber(std::string_view word) {
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.remove_suffix(1);
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front()))) word.remove_prefix(1);
  return IsDigits(word) || IsNumberInWords(word);
}

// Calls F with each run of TEXT between the characters of SEPARATORS, in
// order, for as long as F returns true; false when F stopped it.
template <typename F>
bool ForEachPart(std::string_view text, std::string_view separators, F&& f) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separators.find(text[i]) != std::string_view::npos) ++i;
    const std::size_t start = i;
    while (i < text.size() && separators.find(text[i]) == std::string_view::npos) ++i;
    if (i > start && !f(text.substr(start, i - start))) return false;
  }
  return true;
}

// A number of one or two digits, or written in words: "7", "Seven", "Twenty-one".
bool IsSmallNumber(std::string_view text, JudgedTexts& judged) {
  std::string digits;
  std::size_t words = 0;
  const bool numbers = ForEachPart(text, " -", [&](std::string_view part) {
    if (IsNumberInWords(part)) ++words;
    else if (IsDigits(part)) digits += part;
    else if (!judged.Of(part).empty()) return false;
    return true;
  });
  if (!numbers) return false;
  return words > 0 ? digits.empty() : !digits.empty() && digits.size() <= 2;
}

// How a word of an answer reads in a measure: a unit of measure ("km",
// "miles", "km/h"), what joins units ("per", "square"), or neither.
enum class MeasureWord { Unit, Joining, Other };

MeasureWord ReadInMeasure(std::string_view word) {
  MeasureWord read = MeasureWord::Joining;
  const bool known = ForEachPart(Lower(word), "/.,;:()", [&](std::string_view part) {
    static constexpr std::string_view kJoining[] = {"per", "square", "cubic", "light", "nautical", "an", "a"};
    if (IsUnitWord(part)) read = MeasureWord::Unit;
    else if (std::find(std::begin(kJoining), std::end(kJoining), part) == std::end(kJoining)) return false;
    return true;
  });
  return known ? read : MeasureWord::Other;
}

// "42km", "3kg": digits with a unit stuck to them (not an ordinal's
// ending, "21st", or a decade's, "1960s").
bool HasUnitAttached(std::string_view word) {
  std::size_t i = 0;
  while (i < word.size() && (std::isdigit(static_cast<unsigned char>(word[i])) || word[i] == ',' || word[i] == '.')) ++i;
  if (i == 0 || i == word.size() || !std::isdigit(static_cast<unsigned char>(word[0]))) return false;
  return ReadInMeasure(word.substr(i)) == MeasureWord::Unit;
}

// An answer that is a measure: a number followed by its unit of measure,
// and nothing but more numbers, units and the words that join them ("42
// km", "3kg", "5 feet 11 inches", "70 miles per hour"). Not a title or a
// sentence that starts with a number ("Four Brothers", "Seven Years in
// Tibet", "One of them ..."). WORDS are the answer's words the judge reads.
bool IsMeasure(std::span<const std::string_view> words) {
  if (words.empty() || !(IsNumber(words.front()) || HasUnitAttached(words.front()))) return false;
  bool unit = HasUnitAttached(words.front());
  for (std::string_view w : words.subspan(1)) {
    if (IsNumber(w)) continue;
    if (HasUnitAttached(w)) {
      unit = true;
      continue;
    }
    const MeasureWord read = ReadInMeasure(w);
    if (read == MeasureWord::Other) return false;
    unit = unit || read == MeasureWord::Unit;
  }
  return unit;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// What each byte is to a reader of words: 0 for none of a word, else the
// byte in capitals. The game's texts are 7-bit.
struct WordBytes {
  char upper[256] = {};
  constexpr WordBytes() {
    for (int c = '0'; c <= '9'; ++c) upper[c] = static_cast<char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) upper[c] = upper[c - 'A' + 'a'] = static_cast<char>(c);
  }
  char operator[](char c) const { return upper[static_cast<unsigned char>(c)]; }
};
constexpr WordBytes kWordBytes;

// Whether TEXT holds KEY (in capitals) with its case aside.
bool ContainsUpper(std::string_view text, std::string_view key) {
  if (key.empty()) return true;
  for (std::size_t i = 0; i + key.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < key.size() && kWordBytes[text[i + k]] == key[k]) ++k;
    if (k == key.size()) return true;
  }
  return false;
}

// The words of every text, each known by a number. Words are compared as
// a reader would: case and punctuation aside, a plural "s" dropped. Words
// the judge ignores (the elimination list: "the", "of" ...) are left out.
class Vocabulary {
 public:
  // Appends the ids of TEXT's words to IDS.
  void Words(std::string_view text, std::vector<int>& ids) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (!kWordBytes[text[i]]) { ++i; continue; }
      std::size_t start = i;
      while (i < text.size() && kWordBytes[text[i]]) ++i;
      // "Hook's", "don't": the letter after an apostrophe is no word.
      if (i - start == 1 && !IsAsciiDigit(text[start])) continue;
      key_.resize(i - start);
      for (std::size_t k = 0; k < key_.size(); ++k) key_[k] = kWordBytes[text[start + k]];
      if (key_.size() > 3 && key_.back() == 'S' && key_[key_.size() - 2] != 'S') key_.pop_back();
      const int id = Intern(key_);
      if (!words_[id].ignored) ids.push_back(id);
    }
  }

  std::size_t Size() const { return words_.size(); }
  std::string_view Key(int id) const { return index_.Text(static_cast<std::uint32_t>(id)); }

  // A word that tells what a question is about: long enough, not an everyday word.
  bool Content(int id) const { return words_[id].content; }
  // A word of everyday English, or the answer of a true-or-false question:
  // naming it tells nothing.
  bool Everyday(int id) const { return words_[id].everyday; }

 private:
  struct Word {
    bool ignored = false;   // the judge drops it
    bool content = false;   // long enough and not filler
    bool everyday = false;  // see Everyday
  };

  int Intern(const std::string& key) {
    if (std::uint32_t id = index_.Find(key); id != TextIndex::kNone) return static_cast<int>(id);
    Word w;
    w.ignored = IgnoredByJudge(key);
    const std::string lower = Lower(key);
    const unsigned kinds = WordKinds(lower);
    w.content = !w.ignored && (key.size() >= 4 || IsDigits(key)) && !(kinds & kEverydayWord);
    w.everyday = lower == "true" || lower == "false" || lower == "yes" || lower == "no" || (kinds & kEverydayWord);
    words_.push_back(w);
    return static_cast<int>(index_.Insert(key).first);
  }

  TextIndex index_;  // the words in capitals
  std::vector<Word> words_;
  std::string key_;  // the word being looked up, reused
};

// Where NEEDLE occurs as a run of whole words in HAYSTACK.
bool ContainsRun(std::span<const int> haystack, std::span<const int> needle) {
  if (needle.empty() || needle.size() > haystack.size()) return false;
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Where a question's words lie in the linter's one list of word ids: fifty
// thousand questions would otherwise hold a quarter of a million vectors.
struct IdRange {
  std::uint32_t begin = 0, end = 0;
};

// A question of the database beside the source it came from. Its texts
// are the database's, as the game will show them.
struct Prepared {
  const SourceQuestion* source = nullptr;
  const CheckedQuestion* checked = nullptr;
  IdRange questionWords, hintWords, referenceWords, answerWords;
  IdRange topic;  // sorted, unique

  const std::string& Right() const { return checked->answers.back(); }
};

// Which questions' text or hint has each word, in database order: one list
// cut into a run per word.
class Postings {
 public:
  // SEEN gives each question's words, each once.
  void Build(std::size_t words, const std::vector<std::span<const int>>& seen) {
    start_.assign(words + 1, 0);
    for (const auto& ids : seen)
      for (int id : ids) ++start_[id + 1];
    for (std::size_t w = 0; w < words; ++w) start_[w + 1] += start_[w];
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    questions_.resize(start_.back());
    for (std::size_t q = 0; q < seen.size(); ++q)
      for (int id : seen[q]) questions_[fill[id]++] = static_cast<int>(q);
  }
  std::span<const int> Of(int id) const {
    return {questions_.data() + start_[id], start_[id + 1] - start_[id]};
  }

 private:
  std::vector<std::uint32_t> start_;
  std::vector<int> questions_;
};

class Linter {
 public:
  Linter(Diagnostics& diags, const LintRuleSet& rules, JudgedTexts& judged)
      : diags_(diags), rules_(rules), judged_(judged) {}

  LintCounts Run(const Corpus& corpus, const CheckedDatabase& db) {
    Prepare(corpus, db);
    marks_.assign(vocabulary_.Size(), -1);
    for (Prepared& p : questions_) {
      NoteWaivers(*p.source);
      const std::string_view right = judged_.Of(p.Right());
      if (rules_[LintRule::HardToType] || rules_[LintRule::NumberUnit]) Typing(p);
      if (rules_[LintRule::SameAsRight]) SameAsRight(p, right);
      if (rules_[LintRule::GivesAway]) GivesAway(p);
      if (rules_[LintRule::AnsweredElsewhere]) AnsweredElsewhere(p);
      UnusedWaivers(*p.source);
    }
    return counts_;
  }

 private:
  std::span<const int> Ids(IdRange r) const { return {ids_.data() + r.begin, r.end - r.begin}; }

  // One of 128 bits for a word: two questions whose topics' bits are apart
  // share no topic word, which most pairs show at a glance.
  struct TopicBits {
    std::uint64_t half[2] = {};
    void Add(int id) {
      const std::uint32_t bit = (static_cast<std::uint32_t>(id) * 0x9E3779B9u) >> 25;
      half[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
    bool Meets(const TopicBits& other) const {
      return ((half[0] & other.half[0]) | (half[1] & other.half[1])) != 0;
    }
  };

  IdRange AddWords(std::string_view text) {
    IdRange r;
    r.begin = static_cast<std::uint32_t>(ids_.size());
    vocabulary_.Words(text, ids_);
    r.end = static_cast<std::uint32_t>(ids_.size());
    return r;
  }

  void Prepare(const Corpus& corpus, const CheckedDatabase& db) {
    questions_.resize(db.questions.size());
    ids_.reserve(db.questions.size() * 32);  // about what a quiz question's texts give
    for (std::size_t n = 0; n < db.questions.size(); ++n) {
      Prepared& p = questions_[n];
      p.source = &corpus.questions[db.questions[n].source];
      p.checked = &db.questions[n];
      p.questionWords = AddWords(p.checked->question);
      p.hintWords = AddWords(p.checked->hint);  // right after the question's
      p.answerWords = AddWords(p.Right());
      // A reference counts only for whether it names the answer: one that
      // does not hold the answer's first word is not worth reading.
      const std::span<const int> answer = Ids(p.answerWords);
      if (!answer.empty() && ContainsUpper(p.checked->reference, vocabulary_.Key(answer.front())))
        p.referenceWords = AddWords(p.checked->reference);
      // The words of the question and the hint, each once.
      seen_.assign(ids_.begin() + p.questionWords.begin, ids_.begin() + p.hintWords.end);
      std::sort(seen_.begin(), seen_.end());
      seen_.erase(std::unique(seen_.begin(), seen_.end()), seen_.end());
      p.topic.begin = static_cast<std::uint32_t>(ids_.size());
      ids_.insert(ids_.end(), seen_.begin(), seen_.end());
      p.topic.end = static_cast<std::uint32_t>(ids_.size());
    }
    std::vector<std::span<const int>> seen;
    seen.reserve(questions_.size());
    for (const Prepared& p : questions_) seen.push_back(Ids(p.topic));
    postings_.Build(vocabulary_.Size(), seen);

    // The last word of each answer, as the hard-to-type rule asks whether
    // the database writes it in lower case.
    for (const Prepared& p : questions_) {
      const std::string& right = p.Right();
      std::size_t end = right.size();
      while (end > 0 && !std::isalpha(static_cast<unsigned char>(right[end - 1]))) --end;
      std::size_t start = end;
      while (start > 0 && std::isalpha(static_cast<unsigned char>(right[start - 1]))) --start;
      if (end > start) common_.Want(Lower(right.substr(start, end - start)));
    }
    for (const Prepared& p : questions_) {
      common_.Scan(p.checked->question);
      common_.Scan(p.checked->hint);
    }

    topicMax_ = std::max(kTopicMin, questions_.size() / kTopicShare);
    specificMax_ = std::max(kSpecificMin, questions_.size() / kSpecificShare);
    for (Prepared& p : questions_) {
      const std::span<const int> answer = Ids(p.answerWords);
      auto topic = ids_.begin() + p.topic.begin;
      auto kept = std::remove_if(topic, ids_.begin() + p.topic.end, [&](int id) {
        return !vocabulary_.Content(id) || postings_.Of(id).size() > topicMax_ ||
               std::find(answer.begin(), answer.end(), id) != answer.end();
      });
      p.topic.end = static_cast<std::uint32_t>(kept - ids_.begin());
    }
    topicBits_.resize(questions_.size());
    for (std::size_t n = 0; n < questions_.size(); ++n)
      for (int id : Ids(questions_[n].topic)) topicBits_[n].Add(id);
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
      if (LintRuleByName(w.rule, rule) && rules_[rule] && !w.reason.empty() && !used_[static_cast<std::size_t>(rule)])
        diags_.Warning(q.file, w.line, "lint-ok: " + w.rule + " keeps no warning here any more; remove the line");
    }
  }

  void Warn(const Prepared& p, int line, LintRule rule, const std::string& message) {
    const auto r = static_cast<std::size_t>(rule);
    if (!rules_[rule]) return;
    if (waived_[r]) {
      used_[r] = true;
      ++counts_.kept[r];
      return;
    }
    ++counts_.shown[r];
    diags_.LintWarning(p.source->file, line ? line : p.source->line, kRuleNames[r], message);
  }

  int RightLine(const Prepared& p) const { return p.source->right.empty() ? 0 : p.source->right.front().line; }

  // Whether the game takes TYPED for the right answer: the answer itself
  // or one of its accepted forms.
  bool Accepted(const Prepared& p, std::string_view typed) {
    if (judged_.Matches(p.Right(), typed)) return true;
    for (const std::string& form : p.checked->forms)
      if (judged_.Matches(form, typed)) return true;
    return false;
  }

  // Where the source says more forms to accept, in its own format.
  static std::string AlsoAdvice(const Prepared& p, const std::string& forms) {
    const std::string& file = p.source->file;
    const std::string ext = Lower(file.substr(file.find_last_of('.') + 1));
    if (ext == "csv" || ext == "tsv") return "an \"also accept\" column holding " + Quoted(forms);
    if (ext == "json") return "an \"also_accept\" member holding " + Quoted(forms);
    return "\"also: " + forms + "\" under the answer";
  }

  // A person's name of two to four words that count, all capitalized
  // ("Charles Darwin", "John Lennon"), is typed by its last word. The judge
  // needs every word, so unless the answer's accepted forms take the last
  // one, a player who knows the answer is told he is wrong. Only where the
  // question asks for a person: the names of places, teams and works
  // ("Buenos Aires", "Pink Floyd", "Star Wars") are typed whole. Not for a
  // title or a sentence (a word in lower case: "A Tale of Two Cities"), a
  // name whose last word is an everyday word ("The Milky Way"), a number,
  // or a last word that a wrong answer shares ("Flax" beside "Kate Flax").
  // Nor for a question the game plays with its answers shown at every
  // level: nobody types its answer.
  void Typing(const Prepared& p) {
    if (p.checked->playMark != DB_PlayAsLevel) return;
    const std::string& right = p.Right();
    std::vector<std::string_view>& important = important_;
    important.clear();
    bool name = true;
    ForEachPart(right, " ", [&](std::string_view w) {
      name = name && (!std::islower(static_cast<unsigned char>(w.front())) || IsNameParticle(w));
      if (!judged_.Of(w).empty()) important.push_back(w);
      return true;
    });
    if (important.empty()) return;

    if (IsMeasure(important)) {
      Warn(p, RightLine(p), LintRule::NumberUnit,
           "the answer " + Quoted(right) + " is a number with its unit of measure, so a player who types "
           "the number alone is told it is wrong; store the number and name the unit in the question");
      return;
    }
    if (!name || important.size() < 2 || important.size() > 4 || !AsksForPerson(*p.checked)) return;
    if (std::ispunct(static_cast<unsigned char>(right.back())) && right.back() != '.') return;
    std::string_view last = important.back();
    while (!last.empty() && std::ispunct(static_cast<unsigned char>(last.back()))) last.remove_suffix(1);
    if (last.empty() || IsNumber(last) || IsRomanNumeral(last) || judged_.Of(last).empty()) return;
    if (common_.Has(Lower(last)) || Accepted(p, last) || SharedWithWrong(*p.checked, last, judged_)) return;
    Warn(p, RightLine(p), LintRule::HardToType,
         "the right answer " + Quoted(right) + " is accepted only when typed in full: a player who types " +
             Quoted(last) + " is told it is wrong; if players say it that way, accept it with " +
             AlsoAdvice(p, std::string(last)));
  }

  // RIGHT: the right answer as the judge reads it.
  void SameAsRight(const Prepared& p, std::string_view right) {
    if (right.empty()) return;
    const std::vector<std::string>& answers = p.checked->answers;
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
      if (judged_.Of(answers[i]) != right) continue;
      Warn(p, p.source->wrong[SourceAnswerIndex(*p.checked, i)].line, LintRule::SameAsRight,
           "the wrong answer " + Quoted(answers[i]) + " reads the same to the judge as the right answer " +
               Quoted(p.Right()) + "; a player who picks it, or types it, has it both ways: make it "
               "clearly different");
    }
  }

  void GivesAway(const Prepared& p) {
    if (ContainsRun(Ids(p.hintWords), Ids(p.answerWords)))
      Warn(p, p.source->hint.line, LintRule::GivesAway,
           "the hint contains the right answer " + Quoted(p.Right()) + "; reword it to lead towards the "
           "answer without naming it");
    if (ContainsRun(Ids(p.referenceWords), Ids(p.answerWords)))
      Warn(p, p.source->reference.line, LintRule::GivesAway,
           "the reference contains the right answer " + Quoted(p.Right()) + "; a player can open it "
           "before answering: name a wider topic");
  }

  // Another question that names this one's answer in its text or hint, and
  // is about the same thing: it shares two words that few questions use,
  // one of them a word of few questions indeed (a name, a title), or the
  // two questions name each other's answers. Whoever meets that one first
  // has been told this answer.
  void AnsweredElsewhere(const Prepared& p) {
    const std::span<const int> answer = Ids(p.answerWords);
    if (answer.empty()) return;
    const std::string& right = p.Right();
    std::size_t letters = 0;
    for (char c : right) letters += std::isalnum(static_cast<unsigned char>(c)) != 0;
    // Small numbers and words the database names everywhere ("Earth" in a
    // space quiz) give nothing away by being named once more.
    if (letters < 3) return;
    int rarest = answer.front();
    for (int id : answer)
      if (postings_.Of(id).size() < postings_.Of(rarest).size()) rarest = id;
    const std::span<const int> named = postings_.Of(rarest);
    const std::span<const int> topic = Ids(p.topic);
    if (named.size() > topicMax_ || topic.empty() || IsSmallNumber(right, judged_)) return;
    // Nor do the answers of true-or-false questions, or an everyday word.
    if (answer.size() == 1 && (vocabulary_.Everyday(answer.front()) || named.size() > specificMax_)) return;
    const int self = static_cast<int>(&p - questions_.data());
    // This question's topic words, marked for the others to be counted against.
    for (int id : topic) marks_[id] = self;
    for (int other : named) {
      if (other == self || !topicBits_[self].Meets(topicBits_[other])) continue;
      const Prepared& o = questions_[other];
      // The index already says a one-word answer is there.
      if (answer.size() > 1 && !ContainsRun(Ids(o.questionWords), answer) && !ContainsRun(Ids(o.hintWords), answer))
        continue;
      std::size_t shared = 0, specific = 0;
      for (int id : Ids(o.topic))
        if (marks_[id] == self) {
          ++shared;
          specific += postings_.Of(id).size() <= specificMax_;
        }
      if (shared == 0) continue;
      const std::span<const int> otherAnswer = Ids(o.answerWords);
      // They name each other's answers, one of them in its question itself
      // (two hints that name each other's answers are often just hints).
      const bool inQuestion = ContainsRun(Ids(p.questionWords), otherAnswer);
      const bool eachOther = !otherAnswer.empty() && !vocabulary_.Everyday(otherAnswer.front()) &&
                             (inQuestion || ContainsRun(Ids(p.hintWords), otherAnswer)) &&
                             (inQuestion || ContainsRun(Ids(o.questionWords), answer));
      if (!eachOther && (shared < kTopicShared || specific == 0)) continue;
      const std::string& question = o.checked->question;
      Warn(p, p.source->line, LintRule::AnsweredElsewhere,
           "the right answer " + Quoted(right) + " is named by the question at " + o.source->file + ":" +
               std::to_string(o.source->line) + " (" +
               Quoted(question.size() > 50 ? question.substr(0, 47) + "..." : question) + ")" +
               (eachOther ? ", whose answer this question names" : "") +
               "; a player who meets that one first has been told this answer: reword one of them");
      return;
    }
  }

  Diagnostics& diags_;
  const LintRuleSet& rules_;
  Vocabulary vocabulary_;
  std::vector<Prepared> questions_;
  std::vector<int> ids_;   // every question's word ids, by IdRange
  std::vector<int> seen_;  // scratch for one question's words
  Postings postings_;
  std::vector<int> marks_;  // by word: the last question whose topic has it
  std::vector<TopicBits> topicBits_;  // by question
  std::vector<std::string_view> important_;  // scratch for Typing
  JudgedTexts& judged_;
  CommonWords common_;  // words the database writes in lower case
  std::vector<bool> waived_, used_;
  LintCounts counts_;
  std::size_t topicMax_ = kTopicMin;
  std::size_t specificMax_ = kSpecificMin;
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

bool LintRuleSet::Any() const { return std::find(on.begin(), on.end(), true) != on.end(); }

bool ApplyLintSpec(std::string_view spec, LintRuleSet& rules, std::string& error) {
  bool ok = true;
  ForEachPart(spec, ",", [&](std::string_view item) {
    bool on = true;
    if (item.front() == '-' || item.front() == '+') {
      on = item.front() == '+';
      item.remove_prefix(1);
    }
    LintRule rule;
    if (item == "all" || (item == "none" && !on)) {
      rules.on.fill(on);
    } else if (item == "none") {
      rules.on.fill(false);
    } else if (LintRuleByName(item, rule)) {
      rules.on[static_cast<std::size_t>(rule)] = on;
    } else {
      std::string names;
      for (const char* n : kRuleNames) names += std::string(names.empty() ? "" : ", ") + n;
      error = "no lint rule \"" + std::string(item) + "\"; the rules are " + names + " (and all, none)";
      ok = false;
      return false;
    }
    return true;
  });
  return ok;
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
  const std::string choices = ChoicesShownSummary();
  return Warnings() + (choices.empty() ? "" : "; " + choices);
}

std::string LintCounts::Warnings() const {
  std::string text = std::to_string(Shown()) + " lint warning" + (Shown() == 1 ? "" : "s");
  std::string parts;
  for (std::size_t r = 0; r < kLintRuleCount; ++r)
    if (shown[r]) parts += std::string(parts.empty() ? "" : ", ") + kRuleNames[r] + " " + std::to_string(shown[r]);
  if (!parts.empty()) text += " (" + parts + ")";
  if (Kept()) text += "; " + std::to_string(Kept()) + " kept with a reason";
  return text;
}

std::string LintCounts::ChoicesShownSummary() const {
  std::string text;
  std::size_t shown = 0;
  for (std::size_t n : choicesShown) shown += n;
  if (shown) {
    text += std::to_string(shown) + " question" + (shown == 1 ? "" : "s") + " played with " +
            (shown == 1 ? "its" : "their") + " answers shown (";
    const std::size_t byOthers = choicesShown[DB_PlayChoicesAllOfThem] + choicesShown[DB_PlayChoicesNoneOfThem];
    const std::pair<std::size_t, const char*> reasons[] = {
        {choicesShown[DB_PlayChoicesReferredTo], "refer to their choices"},
        {byOthers, "answer for the others"},
        {choicesShown[DB_PlayChoicesTooLong], "too long to type"}};
    bool first = true;
    for (const auto& [count, reason] : reasons) {
      if (!count) continue;
      text += std::string(first ? "" : ", ") + std::to_string(count) + " " + reason;
      first = false;
    }
    text += ")";
  }
  return text;
}

LintCounts LintCorpus(const Corpus& corpus, const CheckedDatabase& db, const std::string& eliminationFile,
                      Diagnostics& diags, const LintRuleSet& rules, JudgedTexts* judged) {
  // The game's heap budget counts what the compiler holds as well; the
  // list only needs its own few bytes of it.
  const long budget = LB_HeapBudget();
  LB_SetHeapBudget(LB_HeapInUse() + budget);
  ReadEliminationFile(eliminationFile.c_str());
  LB_SetHeapBudget(budget);
  JudgedTexts own;
  LintCounts counts = Linter(diags, rules, judged ? *judged : own).Run(corpus, db);
  for (const CheckedQuestion& q : db.questions)
    if (q.playMark < counts.choicesShown.size()) ++counts.choicesShown[q.playMark];
  counts.choicesShown[DB_PlayAsLevel] = 0;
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
