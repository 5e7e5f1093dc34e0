#include "tools/bldc/browse.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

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

struct Candidate {
  std::string key;  // lower case
  std::unordered_map<std::string, int> forms;  // spelling -> times seen
  std::string firstForm;
  std::vector<std::uint16_t> questions;
};

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

}  // namespace

bool IsFillerWord(std::string_view lower) {
  return std::binary_search(kFiller.begin(), kFiller.end(), lower);
}

std::vector<BrowseWord> ChooseBrowseWords(const CheckedDatabase& db, std::size_t budget) {
  std::unordered_map<std::string, std::size_t> index;
  std::vector<Candidate> candidates;
  for (std::size_t q = 0; q < db.questions.size(); ++q) {
    const CheckedQuestion& question = db.questions[q];
    auto scan = [&](const std::string& text) {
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
        std::string word = text.substr(start, i - start);
        if (word.size() > kBrowseWordMax || word.size() < 2) continue;
        if (!digits && word.size() < 3) continue;
        std::string key = word;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (IsFillerWord(key)) continue;
        auto [it, added] = index.emplace(key, candidates.size());
        if (added) candidates.push_back({key, {}, word, {}});
        Candidate& c = candidates[it->second];
        ++c.forms[word];
        if (c.questions.empty() || c.questions.back() != q) c.questions.push_back(static_cast<std::uint16_t>(q));
      }
    };
    scan(question.question);
    scan(question.answers.back());
  }

  // A word found in too many questions is no help to a player. When not
  // every word can be kept, specific words (found in a few questions) come
  // first, and words found in a single question last.
  std::vector<Candidate*> ranked;
  for (Candidate& c : candidates)
    if (c.questions.size() <= kBrowseQuestionsMax) ranked.push_back(&c);
  std::stable_sort(ranked.begin(), ranked.end(), [](const Candidate* a, const Candidate* b) {
    std::size_t ra = a->questions.size() == 1 ? kBrowseQuestionsMax + 1 : a->questions.size();
    std::size_t rb = b->questions.size() == 1 ? kBrowseQuestionsMax + 1 : b->questions.size();
    return ra < rb;
  });

  std::vector<BrowseWord> words;
  std::size_t used = 0;
  std::size_t postings = 0;
  const std::size_t maxPostings =
      std::max(kBrowsePostingsMin, db.questions.size() * kBrowsePostingsPerQuestion);
  for (Candidate* c : ranked) {
    // Shown as most often written ("Paris", "DNA"); ties go to the first seen.
    std::string form = c->firstForm;
    int best = c->forms[form];
    for (const auto& [spelling, times] : c->forms)
      if (times > best || (times == best && form != c->firstForm && spelling < form)) {
        form = spelling;
        best = times;
      }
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
