#include "tools/bldc/browse.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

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

struct Form {
  std::string text;
  int times = 0;
};

struct Candidate {
  std::vector<Form> forms;  // the spellings seen, first seen first
  std::vector<std::uint16_t> questions;
  // How the word is written inside questions (not as their first word):
  // mostly capitalized means a name, a place or a title.
  int inside = 0;
  int insideCapitalized = 0;
  int capitalized = 0;
  int total = 0;
  bool number = false;
  bool filler = false;  // never a browse word

  bool Name() const { return inside > 0 ? insideCapitalized * 2 > inside : capitalized * 2 > total; }

  // Shown as most often written ("Paris", "DNA"); ties go to the first seen.
  const std::string& Shown() const {
    const Form* best = &forms.front();
    for (const Form& f : forms) if (f.times > best->times) best = &f;
    return best->text;
  }
};

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// How much a player gains from a word: the questions it leads to, names
// and titles counted double and numbers (mostly answers to "how many")
// half; a word of one question comes after all others.
std::size_t Score(const Candidate& c) {
  if (c.questions.size() < 2) return 0;
  if (c.number) return c.questions.size();
  return c.questions.size() * (c.Name() ? 4 : 2);
}

}  // namespace

bool IsFillerWord(std::string_view lower) {
  return std::binary_search(kFiller.begin(), kFiller.end(), lower);
}

std::vector<BrowseWord> ChooseBrowseWords(const CheckedDatabase& db, std::size_t budget) {
  TextMap<std::size_t> index;
  index.reserve(db.questions.size());
  std::vector<Candidate> candidates;
  std::string key;
  for (std::size_t q = 0; q < db.questions.size(); ++q) {
    const CheckedQuestion& question = db.questions[q];
    auto scan = [&](std::string_view text, bool isQuestion) {
      std::size_t i = 0;
      while (i < text.size()) {
        if (!std::isalnum(static_cast<unsigned char>(text[i]))) { ++i; continue; }
        std::size_t start = i;
        bool digits = true;
        while (i < text.size()) {
          unsigned char c = static_cast<unsigned char>(text[i]);
          // A number keeps its separators: "300,000", "3.14".
          bool separator = digits && (c == ',' || c == '.') && i + 1 < text.size() &&
                           std::isdigit(static_cast<unsigned char>(text[i + 1]));
          if (!std::isalnum(c) && !separator) break;
          digits = digits && (std::isdigit(c) || separator);
          ++i;
        }
        std::string_view word = text.substr(start, i - start);
        if (word.size() > kBrowseWordMax || word.size() < 2) continue;
        if (!digits && word.size() < 3) continue;
        key.assign(word);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto [it, added] = index.try_emplace(key, candidates.size());
        if (added) {
          Candidate& fresh = candidates.emplace_back();
          fresh.number = digits;
          fresh.filler = IsFillerWord(key) || IsQuizFrameWord(key);
        }
        Candidate& c = candidates[it->second];
        if (c.filler) continue;
        auto form = std::find_if(c.forms.begin(), c.forms.end(), [&](const Form& f) { return f.text == word; });
        if (form == c.forms.end()) c.forms.push_back({std::string(word), 1});
        else ++form->times;
        const bool upper = std::isupper(static_cast<unsigned char>(word[0])) != 0;
        ++c.total;
        c.capitalized += upper;
        if (isQuestion && start > 0) {
          ++c.inside;
          c.insideCapitalized += upper;
        }
        if (c.questions.empty() || c.questions.back() != q) c.questions.push_back(static_cast<std::uint16_t>(q));
      }
    };
    scan(question.question, true);
    scan(question.answers.back(), false);
  }

  // A word found in too many questions is no help to a player. The words
  // that lead to the most questions come first, names and titles ahead of
  // common words, and words found in a single question last.
  std::vector<Candidate*> ranked;
  for (Candidate& c : candidates)
    if (!c.filler && c.questions.size() <= kBrowseQuestionsMax) ranked.push_back(&c);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Candidate* a, const Candidate* b) { return Score(*a) > Score(*b); });

  std::vector<BrowseWord> words;
  std::size_t used = 0;
  std::size_t postings = 0;
  const std::size_t maxPostings =
      std::max(kBrowsePostingsMin, db.questions.size() * kBrowsePostingsPerQuestion);
  for (Candidate* c : ranked) {
    const std::string& form = c->Shown();
    if (used + form.size() + 1 > budget || postings + c->questions.size() > maxPostings) continue;
    used += form.size() + 1;
    postings += c->questions.size();
    words.push_back({form, std::move(c->questions)});
  }
  std::sort(words.begin(), words.end(), [](const BrowseWord& a, const BrowseWord& b) {
    std::string ua = Upper(a.word), ub = Upper(b.word);
    if (ua != ub) return ua < ub;
    return a.word < b.word;
  });
  return words;
}
