// The lint's reading of the whole database, made once and shared by its
// rules: each question's words by number, which questions use each word,
// what each question is about, the judge's readings of the texts, and the
// words of the answer a player types. Each rule (lint/rules.h) reads these
// and reports through a LintReport.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/answer.h"
#include "tools/bldc/check/answer_forms.h"
#include "tools/bldc/check/checks.h"
#include "tools/bldc/check/judged_texts.h"
#include "tools/bldc/read/source.h"
#include "tools/bldc/text/ascii.h"
#include "tools/bldc/text/text_hash.h"
#include "tools/bldc/text/word_lists.h"

namespace bldc_lint {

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
inline bool IgnoredByJudge(const std::string& word) {
  char form[AnswerTextSize];
  NormaliseCopy(word.c_str(), form);
  return form[0] == '\0';
}

inline bool IsDigits(std::string_view word) {
  bool digit = false;
  for (const char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isdigit(c))
      digit = true;
    else if (c != ',' && c != '.')
      return false;
  }
  return digit;
}

inline std::string Lower(std::string_view s) {
  std::string l(s);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l;
}

// A number in words: "Four", "twenty", "Hundred," ("twenty-one" is two).
inline bool IsNumberInWords(std::string_view word) {
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())))
    word.remove_suffix(1);
  return word.size() >= 3 && IsNumberWord(Lower(word));
}

inline bool IsRomanNumeral(std::string_view word) {
  return !word.empty() && word.find_first_not_of("IVXLCDM") == std::string_view::npos;
}

inline bool IsNumber(std::string_view word) {
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())))
    word.remove_suffix(1);
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front())))
    word.remove_prefix(1);
  return IsDigits(word) || IsNumberInWords(word);
}

// Calls F with each run of TEXT between the characters of SEPARATORS, in
// order, for as long as F returns true; false when F stopped it.
template <typename F>
inline bool ForEachPart(std::string_view text, std::string_view separators, F&& f) {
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
inline bool IsSmallNumber(std::string_view text, JudgedTexts& judged) {
  std::string digits;
  std::size_t words = 0;
  const bool numbers = ForEachPart(text, " -", [&](std::string_view part) {
    if (IsNumberInWords(part))
      ++words;
    else if (IsDigits(part))
      digits += part;
    else if (!judged.Of(part).empty())
      return false;
    return true;
  });
  if (!numbers) return false;
  return words > 0 ? digits.empty() : !digits.empty() && digits.size() <= 2;
}

// How a word of an answer reads in a measure: a unit of measure ("km",
// "miles", "km/h"), what joins units ("per", "square"), or neither.
enum class MeasureWord { Unit, Joining, Other };

inline MeasureWord ReadInMeasure(std::string_view word) {
  MeasureWord read = MeasureWord::Joining;
  const bool known = ForEachPart(Lower(word), "/.,;:()", [&](std::string_view part) {
    static constexpr std::string_view kJoining[] = {"per",      "square", "cubic", "light",
                                                    "nautical", "an",     "a"};
    if (IsUnitWord(part))
      read = MeasureWord::Unit;
    else if (std::find(std::begin(kJoining), std::end(kJoining), part) == std::end(kJoining))
      return false;
    return true;
  });
  return known ? read : MeasureWord::Other;
}

// "42km", "3kg": digits with a unit stuck to them (not an ordinal's
// ending, "21st", or a decade's, "1960s").
inline bool HasUnitAttached(std::string_view word) {
  std::size_t i = 0;
  while (i < word.size() &&
         (std::isdigit(static_cast<unsigned char>(word[i])) || word[i] == ',' || word[i] == '.'))
    ++i;
  if (i == 0 || i == word.size() || !std::isdigit(static_cast<unsigned char>(word[0])))
    return false;
  return ReadInMeasure(word.substr(i)) == MeasureWord::Unit;
}

// An answer that is a measure: a number followed by its unit of measure,
// and nothing but more numbers, units and the words that join them ("42
// km", "3kg", "5 feet 11 inches", "70 miles per hour"). Not a title or a
// sentence that starts with a number ("Four Brothers", "Seven Years in
// Tibet", "One of them ..."). WORDS are the answer's words the judge reads.
inline bool IsMeasure(std::span<const std::string_view> words) {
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

inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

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
inline bool ContainsUpper(std::string_view text, std::string_view key) {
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
      if (!kWordBytes[text[i]]) {
        ++i;
        continue;
      }
      std::size_t start = i;
      while (i < text.size() && kWordBytes[text[i]]) ++i;
      // "Hook's", "don't": the letter after an apostrophe is no word.
      if (i - start == 1 && !IsAsciiDigit(static_cast<unsigned char>(text[start]))) continue;
      key_.resize(i - start);
      for (std::size_t k = 0; k < key_.size(); ++k) key_[k] = kWordBytes[text[start + k]];
      if (key_.size() > 3 && key_.back() == 'S' && key_[key_.size() - 2] != 'S') key_.pop_back();
      const int id = Intern(key_);
      if (!words_[static_cast<std::size_t>(id)].ignored) ids.push_back(id);
    }
  }

  std::size_t Size() const { return words_.size(); }
  std::string_view Key(int id) const { return index_.Text(static_cast<std::uint32_t>(id)); }

  // A word that tells what a question is about: long enough, not an everyday word.
  bool Content(int id) const { return words_[static_cast<std::size_t>(id)].content; }
  // A word of everyday English, or the answer of a true-or-false question:
  // naming it tells nothing.
  bool Everyday(int id) const { return words_[static_cast<std::size_t>(id)].everyday; }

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
    w.everyday = lower == "true" || lower == "false" || lower == "yes" || lower == "no" ||
                 (kinds & kEverydayWord);
    words_.push_back(w);
    return static_cast<int>(index_.Insert(key).first);
  }

  TextIndex index_;  // the words in capitals
  std::vector<Word> words_;
  std::string key_;  // the word being looked up, reused
};

// Where NEEDLE occurs as a run of whole words in HAYSTACK.
inline bool ContainsRun(std::span<const int> haystack, std::span<const int> needle) {
  if (needle.empty() || needle.size() > haystack.size()) return false;
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
         haystack.end();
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
      for (int id : ids) ++start_[static_cast<std::size_t>(id) + 1];
    for (std::size_t w = 0; w < words; ++w) start_[w + 1] += start_[w];
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    questions_.resize(start_.back());
    for (std::size_t q = 0; q < seen.size(); ++q)
      for (int id : seen[q]) questions_[fill[static_cast<std::size_t>(id)]++] = static_cast<int>(q);
  }
  std::span<const int> Of(int id) const {
    const auto w = static_cast<std::size_t>(id);
    return {questions_.data() + start_[w], start_[w + 1] - start_[w]};
  }

 private:
  std::vector<std::uint32_t> start_;
  std::vector<int> questions_;
};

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

// The facts of one database, and the scratch the rules share.
struct LintFacts {
  explicit LintFacts(JudgedTexts& readings) : judged(readings) {}

  // Reads every question of DB (checked from CORPUS).
  void Prepare(const Corpus& corpus, const CheckedDatabase& db);
  std::span<const int> Ids(IdRange r) const { return {ids.data() + r.begin, r.end - r.begin}; }
  // Reads the answer of P as a player types it into the typed* fields;
  // false when nobody types it (the game shows its answers at every level)
  // or the judge reads nothing in it.
  bool ReadTyped(const Prepared& p);
  // Whether the game takes TYPED for the right answer: the answer itself
  // or one of its accepted forms.
  bool Accepted(const Prepared& p, std::string_view typed);
  // Where the source says more forms to accept, in its own format.
  static std::string AlsoAdvice(const Prepared& p, const std::string& forms);
  static int RightLine(const Prepared& p) {
    return p.source->right.empty() ? 0 : p.source->right.front().line;
  }

  Vocabulary vocabulary;
  std::vector<Prepared> questions;
  std::vector<int> ids;  // every question's word ids, by IdRange
  Postings postings;
  std::vector<TopicBits> topicBits;  // by question
  JudgedTexts& judged;
  CommonWords common;  // words the database writes in lower case
  std::size_t topicMax = kTopicMin;
  std::size_t specificMax = kSpecificMin;
  // The current question's answer as typed (ReadTyped): the words the
  // judge reads, whether they are all capitalized, whether they are a
  // measure; typedRead is false when the typing rules have nothing to read.
  std::vector<std::string_view> typedWords;
  bool typedName = true;
  bool typedMeasure = false;
  bool typedRead = false;
  std::vector<int> marks;  // by word: the last question whose topic has it

 private:
  IdRange AddWords(std::string_view text);
  std::vector<int> seen_;  // scratch for one question's words
};

}  // namespace bldc_lint
