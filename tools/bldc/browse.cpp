#include "tools/bldc/browse.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "tools/bldc/ascii.h"
#include "tools/bldc/text_hash.h"

namespace {

constexpr auto kFiller = std::to_array<std::string_view>({
    "about", "above", "after", "again", "against", "all", "also", "among", "and", "another",
    "any", "are", "around", "because", "been", "before", "being", "below", "between", "both",
    "but", "called", "can", "could", "did", "does", "doing", "done", "down", "during", "each",
    "either", "else", "ever", "every", "few", "for", "from", "further", "had", "has", "have",
    "having", "her", "here", "hers", "herself", "him", "himself", "his", "how", "into", "its",
    "itself", "just", "known", "like", "made", "make", "many", "more", "most", "much", "must",
    "name", "named", "neither", "nor", "not", "now", "off", "often", "once", "one", "only",
    "onto", "other", "our", "ours", "out", "over", "own", "same", "she", "should", "since",
    "some", "such", "than", "that", "the", "their", "theirs", "them", "then", "there", "these",
    "they", "this", "those", "through", "too", "under", "until", "upon", "used", "very", "was",
    "way", "were", "what", "when", "where", "whether", "which", "while", "who", "whom", "whose",
    "why", "will", "with", "within", "without", "would", "yet", "you", "your", "yours",
});

// Words that quiz questions are framed with rather than about: a list of
// them would only be long, never helpful.
constexpr auto kQuizFrame = std::to_array<std::string_view>({
    "best", "biggest", "came", "century", "common", "commonly", "country", "famous", "first", "following",
    "four", "give", "given", "highest", "kind", "known", "largest", "last", "least", "longest", "main",
    "nickname", "number", "often", "part", "people", "person", "place", "popular", "second", "smallest",
    "still", "term", "these", "three", "title", "two", "type", "usually", "word", "words",
    "year", "years",
});

static_assert(std::is_sorted(kFiller.begin(), kFiller.end()) && std::is_sorted(kQuizFrame.begin(), kQuizFrame.end()));

bool IsQuizFrameWord(std::string_view lower) {
  return std::binary_search(kQuizFrame.begin(), kQuizFrame.end(), lower);
}

constexpr std::uint32_t kNone = TextIndex::kNone;

// One way a word is written. All spellings of a word differ only in case,
// so a spelling is the word in lower case and which of its letters are
// capitals; the spellings of a word are linked in the order first seen.
struct Form {
  std::uint16_t capitals = 0;  // bit i: character i is a capital
  std::uint32_t times = 0;
  std::uint32_t next = kNone;  // the word's next spelling, or kNone
};

struct Candidate {
  Form first;  // the first spelling seen, kept here as most words have no other
  std::uint32_t questions = 0;  // how many questions it is found in
  std::uint32_t lastQuestion = 0;
  // How the word is written inside questions (not as their first word):
  // mostly capitalized means a name, a place or a title.
  int inside = 0;
  int insideCapitalized = 0;
  bool number = false;
  bool filler = false;  // never a browse word
};

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// How much a player gains from a word found in QUESTIONS questions, a
// NAME or not: names and titles counted double and numbers (mostly
// answers to "how many") half; a word of one question comes after all
// others.
std::size_t Score(std::size_t questions, bool number, bool name) {
  if (questions < 2) return 0;
  if (number) return questions;
  return questions * (name ? 4 : 2);
}

// Every word of the questions and their right answers that could be a
// browse word, counted; the questions each is found in are kept as one
// list of (question, word) pairs in question order.
class WordCount {
 public:
  void Scan(std::string_view text, std::size_t question, bool isQuestion);

  std::size_t size() const { return candidates_.size(); }
  Candidate& operator[](std::uint32_t word) { return candidates_[word]; }

  // Shown as most often written ("Paris", "DNA"); ties go to the first seen.
  std::string Shown(std::uint32_t word) const;
  // Mostly capitalized inside questions, or anywhere when never inside one.
  bool Name(std::uint32_t word) const;

  // The questions of each word of CHOSEN (word numbers), ascending.
  std::vector<std::vector<std::uint16_t>> Questions(const std::vector<std::uint32_t>& chosen) const;

 private:
  TextIndex index_;  // the words in lower case
  std::vector<Candidate> candidates_;
  std::vector<Form> forms_;
  std::vector<std::uint32_t> postingWord_;
  std::vector<std::uint32_t> postingQuestion_;
};

void WordCount::Scan(std::string_view text, std::size_t question, bool isQuestion) {
  char lower[kBrowseWordMax];
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsAsciiAlnum(static_cast<unsigned char>(text[i]))) { ++i; continue; }
    std::size_t start = i;
    bool digits = true;
    while (i < text.size()) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      // A number keeps its separators: "300,000", "3.14".
      bool separator = digits && (c == ',' || c == '.') && i + 1 < text.size() &&
                       IsAsciiDigit(static_cast<unsigned char>(text[i + 1]));
      if (!IsAsciiAlnum(c) && !separator) break;
      digits = digits && (IsAsciiDigit(c) || separator);
      ++i;
    }
    std::string_view word = text.substr(start, i - start);
    if (word.size() > kBrowseWordMax || word.size() < 2) continue;
    if (!digits && word.size() < 3) continue;
    std::uint16_t capitals = 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
      const bool capital = IsAsciiUpper(static_cast<unsigned char>(word[k]));
      capitals = static_cast<std::uint16_t>(capitals | (capital << k));
      lower[k] = capital ? static_cast<char>(word[k] - 'A' + 'a') : word[k];
    }
    const std::string_view key(lower, word.size());
    auto [id, added] = index_.Insert(key);
    if (added) {
      Candidate& fresh = candidates_.emplace_back();
      fresh.number = digits;
      fresh.filler = IsFillerWord(key) || IsQuizFrameWord(key);
    }
    Candidate& c = candidates_[id];
    if (c.filler) continue;
    Form* form = &c.first;
    if (form->times > 0) {
      while (form->capitals != capitals && form->next != kNone) form = &forms_[form->next];
      if (form->capitals != capitals) {
        form->next = static_cast<std::uint32_t>(forms_.size());
        form = &forms_.emplace_back();
        form->capitals = capitals;
      }
    } else {
      form->capitals = capitals;
    }
    ++form->times;
    if (isQuestion && start > 0) {
      ++c.inside;
      c.insideCapitalized += capitals & 1;
    }
    if (c.questions == 0 || c.lastQuestion != question) {
      ++c.questions;
      c.lastQuestion = static_cast<std::uint32_t>(question);
      postingWord_.push_back(id);
      postingQuestion_.push_back(static_cast<std::uint32_t>(question));
    }
  }
}

std::string WordCount::Shown(std::uint32_t word) const {
  const Form* best = &candidates_[word].first;
  for (std::uint32_t f = best->next; f != kNone; f = forms_[f].next)
    if (forms_[f].times > best->times) best = &forms_[f];
  std::string shown(index_.Text(word));
  for (std::size_t k = 0; k < shown.size(); ++k)
    if (best->capitals >> k & 1) shown[k] = static_cast<char>(shown[k] - 'a' + 'A');
  return shown;
}

bool WordCount::Name(std::uint32_t word) const {
  const Candidate& c = candidates_[word];
  if (c.inside > 0) return c.insideCapitalized * 2 > c.inside;
  std::uint64_t capitalized = 0, total = 0;
  for (const Form* f = &c.first;; f = &forms_[f->next]) {
    total += f->times;
    if (f->capitals & 1) capitalized += f->times;
    if (f->next == kNone) break;
  }
  return capitalized * 2 > total;
}

std::vector<std::vector<std::uint16_t>> WordCount::Questions(const std::vector<std::uint32_t>& chosen) const {
  std::vector<std::uint32_t> slot(candidates_.size(), kNone);
  std::vector<std::vector<std::uint16_t>> lists(chosen.size());
  for (std::uint32_t k = 0; k < chosen.size(); ++k) {
    slot[chosen[k]] = k;
    lists[k].reserve(candidates_[chosen[k]].questions);
  }
  for (std::size_t p = 0; p < postingWord_.size(); ++p)
    if (slot[postingWord_[p]] != kNone) lists[slot[postingWord_[p]]].push_back(static_cast<std::uint16_t>(postingQuestion_[p]));
  return lists;
}

}  // namespace

bool IsFillerWord(std::string_view lower) {
  return std::binary_search(kFiller.begin(), kFiller.end(), lower);
}

std::vector<BrowseWord> ChooseBrowseWords(const CheckedDatabase& db, std::size_t budget) {
  WordCount count;
  for (std::size_t q = 0; q < db.questions.size(); ++q) {
    count.Scan(db.questions[q].question, q, true);
    count.Scan(db.questions[q].answers.back(), q, false);
  }

  // A word found in too many questions is no help to a player. The words
  // that lead to the most questions come first, names and titles ahead of
  // common words, and words found in a single question last.
  std::vector<std::uint32_t> ranked;
  std::vector<std::size_t> score(count.size(), 0);
  for (std::uint32_t w = 0; w < count.size(); ++w) {
    if (count[w].filler || count[w].questions > kBrowseQuestionsMax) continue;
    ranked.push_back(w);
    score[w] = Score(count[w].questions, count[w].number, count.Name(w));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [&](std::uint32_t a, std::uint32_t b) { return score[a] > score[b]; });

  std::vector<BrowseWord> words;
  std::vector<std::uint32_t> chosen;
  std::size_t used = 0;
  std::size_t postings = 0;
  const std::size_t maxPostings =
      std::max(kBrowsePostingsMin, db.questions.size() * kBrowsePostingsPerQuestion);
  for (std::uint32_t w : ranked) {
    std::string form = count.Shown(w);
    if (used + form.size() + 1 > budget || postings + count[w].questions > maxPostings) continue;
    used += form.size() + 1;
    postings += count[w].questions;
    words.push_back({std::move(form), {}});
    chosen.push_back(w);
  }
  std::vector<std::vector<std::uint16_t>> questions = count.Questions(chosen);
  for (std::size_t k = 0; k < words.size(); ++k) words[k].questions = std::move(questions[k]);
  std::sort(words.begin(), words.end(), [](const BrowseWord& a, const BrowseWord& b) {
    std::string ua = Upper(a.word), ub = Upper(b.word);
    if (ua != ub) return ua < ub;
    return a.word < b.word;
  });
  return words;
}
