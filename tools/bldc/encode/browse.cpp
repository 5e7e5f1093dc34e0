#include "tools/bldc/encode/browse.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "lib/narrow.h"
#include "tools/bldc/text/ascii.h"
#include "tools/bldc/text/text_hash.h"

namespace {

constexpr std::uint32_t kNone = TextIndex::kNone;

// How far a word's questions must gather in some subjects, in bits of
// information beyond what chance gives (see Concentration): a name or a
// title needs less than a word written in lower case, which is a key term
// only when its subjects show it.
constexpr double kTopicBitsName = 0.4;
constexpr double kTopicBitsWord = 1.0;
// Below this many questions, or with fewer subjects, where a word's
// questions lie says nothing yet.
constexpr std::uint32_t kSpreadQuestionsMin = 8;
constexpr std::size_t kSpreadSubjectsMin = 3;

// A lower-case word whose ending makes it an adverb ("mostly"), a verb's
// past form ("defeated") or a superlative ("fastest"), which lead to no
// topic. The nouns with these endings are kept.
bool VerbOrAdverbByEnding(std::string_view lower) {
  auto ends = [&](std::string_view tail) {
    return lower.size() >= tail.size() && lower.substr(lower.size() - tail.size()) == tail;
  };
  static constexpr std::string_view kNounsInLy[] = {"anomaly",   "assembly",   "butterfly",
                                                    "dragonfly", "family",     "firefly",
                                                    "homily",    "melancholy", "monopoly"};
  static constexpr std::string_view kNounsInEd[] = {"hatred", "hundred", "kindred", "sacred"};
  static constexpr std::string_view kNounsInEst[] = {"bequest", "conquest", "contest",  "harvest",
                                                     "inquest", "interest", "manifest", "protest",
                                                     "request", "tempest"};
  auto none = [&](const auto& nouns) {
    return std::find(std::begin(nouns), std::end(nouns), lower) == std::end(nouns);
  };
  if (lower.size() >= 6 && ends("ly")) return none(kNounsInLy);
  if (lower.size() >= 6 && ends("ed") && !ends("eed") && !ends("bed")) return none(kNounsInEd);
  // Superlatives: "fastest", "driest".
  if ((lower.size() >= 6 && ends("iest")) || (lower.size() >= 7 && ends("est")))
    return none(kNounsInEst);
  return false;
}

// Whether the word at START begins a sentence: nothing but spaces, quotes
// and brackets since the start of the text or a full stop, question mark,
// exclamation mark or colon.
bool AtSentenceStart(std::string_view text, std::size_t start) {
  while (start > 0) {
    const char c = text[start - 1];
    if (c == ' ' || c == '"' || c == '\'' || c == '(' || c == '[') {
      --start;
      continue;
    }
    return c == '.' || c == '?' || c == '!' || c == ':';
  }
  return true;
}

// Whether the apostrophe at I begins a contraction's ending: "n't", "'ve",
// "'ll", "'re", "'d", "'m" ("didn't", "I've"). A possessive "'s" is not one.
bool ContractionAt(std::string_view text, std::size_t i) {
  if (i >= text.size() || text[i] != '\'') return false;
  std::size_t end = i + 1;
  while (end < text.size() && IsAsciiAlnum(static_cast<unsigned char>(text[end]))) ++end;
  std::string_view tail = text.substr(i + 1, end - i - 1);
  static constexpr std::string_view kTails[] = {"t", "T", "ve", "ll", "re", "d", "m"};
  return std::find(std::begin(kTails), std::end(kTails), tail) != std::end(kTails);
}

// One way a word is written. All spellings of a word differ only in case,
// so a spelling is the word in lower case and which of its letters are
// capitals; the spellings of a word are linked in the order first seen.
struct Form {
  std::uint16_t capitals = 0;  // bit i: character i is a capital
  std::uint32_t times = 0;
  std::uint32_t next = kNone;  // the word's next spelling, or kNone
};

// The word that most often stands next to another, by a running majority
// vote: a word that comes next in more than half of the cases is the one
// left here, with votes to spare.
struct Neighbour {
  std::uint32_t times = 0;  // how often the other word had a capitalized neighbour there
  std::uint32_t word = kNone;
  std::uint32_t votes = 0;
  void Vote(std::uint32_t id) {
    ++times;
    if (word == id) {
      ++votes;
    } else if (votes == 0) {
      word = id;
      votes = 1;
    } else {
      --votes;
    }
  }
  // Whether one word stands there at least three times in four.
  bool Dominant() const { return times > 0 && votes * 2 >= times; }
};

struct Candidate {
  Form first;                   // the first spelling seen, kept here as most words have no other
  std::uint32_t questions = 0;  // how many questions it is found in
  std::uint32_t lastQuestion = 0;
  // How the word is written inside sentences (not as a sentence's or an
  // answer's first word): mostly capitalized means a name, a place or a title.
  std::uint32_t inside = 0;
  std::uint32_t insideCapitalized = 0;
  // Capitalized words right after it and right before it, when it is
  // capitalized too: "Harry Potter", "John Lennon", "Lake Baikal".
  Neighbour next, previous;
  std::uint32_t contracted = 0;  // written before "n't", "'ve" ...
  bool number = false;
  bool listed = false;  // general English: never a browse word
};

// A word and its other forms (plural, possessive "s") taken together.
struct Group {
  std::uint32_t questions = 0;
  std::uint32_t lastQuestion = 0;
  std::uint32_t times = 0;
  std::uint32_t inside = 0, insideCapitalized = 0;
  std::uint32_t contracted = 0;
  Neighbour next, previous;      // those of its most joined form (word ids, not groups)
  std::uint32_t spread = kNone;  // where its questions' counts by subject start, when counted
  std::uint32_t joined = kNone;  // the group of the word it is always followed by, as one name
  bool number = false;
  bool listed = false;
};

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Every word of the questions and their right answers that could be a
// browse word, counted; the questions each is found in are kept as one
// list of (question, word) pairs in question order.
class WordCount {
 public:
  // Counts the words of TEXT, a question or its right answer, as found in
  // question number QUESTION.
  void Scan(std::string_view text, std::size_t question);

  std::size_t size() const { return candidates_.size(); }
  const Candidate& operator[](std::uint32_t word) const { return candidates_[word]; }
  std::string_view Lower(std::uint32_t word) const { return index_.Text(word); }
  std::uint32_t Find(std::string_view lower) const { return index_.Find(lower); }
  std::uint32_t Times(std::uint32_t word) const;
  // As most often written ("Paris", "DNA"); ties go to the first seen.
  std::string Shown(std::uint32_t word) const;

  std::size_t Postings() const { return postingWord_.size(); }
  std::uint32_t PostingWord(std::size_t p) const { return postingWord_[p]; }
  std::uint32_t PostingQuestion(std::size_t p) const { return postingQuestion_[p]; }

 private:
  TextIndex index_;  // the words in lower case
  std::vector<Candidate> candidates_;
  std::vector<Form> forms_;
  std::vector<std::uint32_t> postingWord_;
  std::vector<std::uint32_t> postingQuestion_;
};

void WordCount::Scan(std::string_view text, std::size_t question) {
  char lower[kBrowseWordMax];
  // The word before, while it stands right before this one: a capitalized
  // word followed by another is part of a longer name.
  std::uint32_t previous = kNone;
  std::size_t previousEnd = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsAsciiAlnum(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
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
    const bool capital = IsAsciiUpper(static_cast<unsigned char>(word[0]));
    const bool nextToPrevious =
        previous != kNone && start == previousEnd + 1 && text[previousEnd] == ' ';
    const std::uint32_t before = nextToPrevious ? previous : kNone;
    previous = kNone;
    // Words of one or two letters, and numbers of one or two digits (how
    // many ...?), lead to nothing in particular.
    if (word.size() > kBrowseWordMax || word.size() < 3) continue;
    std::uint16_t capitals = 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
      const bool upper = IsAsciiUpper(static_cast<unsigned char>(word[k]));
      capitals = static_cast<std::uint16_t>(capitals | (upper << k));
      lower[k] = upper ? static_cast<char>(word[k] - 'A' + 'a') : word[k];
    }
    const std::string_view key(lower, word.size());
    auto [id, added] = index_.Insert(key);
    if (added) {
      Candidate& fresh = candidates_.emplace_back();
      fresh.number = digits;
      fresh.listed = (WordKinds(key) & kEverydayWord) != 0;
    }
    if (before != kNone && capital && !digits) {
      candidates_[before].next.Vote(id);
      candidates_[id].previous.Vote(before);
    }
    Candidate& c = candidates_[id];
    if (c.listed) continue;
    if (capital && !digits) {
      previous = id;
      previousEnd = i;
    }
    if (ContractionAt(text, i)) ++c.contracted;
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
    if (!AtSentenceStart(text, start)) {
      ++c.inside;
      c.insideCapitalized += capital;
    }
    if (c.questions == 0 || c.lastQuestion != question) {
      ++c.questions;
      c.lastQuestion = static_cast<std::uint32_t>(question);
      postingWord_.push_back(id);
      postingQuestion_.push_back(static_cast<std::uint32_t>(question));
    }
  }
}

std::uint32_t WordCount::Times(std::uint32_t word) const {
  std::uint32_t times = 0;
  for (const Form* f = &candidates_[word].first;; f = &forms_[f->next]) {
    times += f->times;
    if (f->next == kNone) return times;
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

// The word LOWER is a form of, when the set has that word: "olympics" of
// "olympic", "churches" of "church", "cities" of "city"; kNone otherwise.
std::uint32_t SingularOf(const WordCount& count, std::string_view lower) {
  if (lower.size() < 4 || lower.back() != 's' || lower[lower.size() - 2] == 's') return kNone;
  std::string stem(lower.substr(0, lower.size() - 1));
  if (std::uint32_t w = count.Find(stem); w != kNone) return w;
  if (stem.back() == 'e') {
    std::string_view bare(stem.data(), stem.size() - 1);
    const bool sibilant = bare.ends_with("s") || bare.ends_with("x") || bare.ends_with("z") ||
                          bare.ends_with("ch") || bare.ends_with("sh") || bare.ends_with("o");
    if (sibilant && bare.size() >= 3)
      if (std::uint32_t w = count.Find(bare); w != kNone) return w;
    if (bare.ends_with("i") && bare.size() >= 3)
      if (std::uint32_t w = count.Find(std::string(bare.substr(0, bare.size() - 1)) + "y");
          w != kNone)
        return w;
  }
  return kNone;
}

// How much more a word's questions gather in some subjects than the
// database's questions do, in bits: the divergence of the word's subjects
// from the subjects' sizes, less what chance alone gives a word found in
// so few questions. About 0 for a word spread over all subjects alike;
// log2(S) for a word of one subject among S equal ones.
double Concentration(const std::uint32_t* bySubject, std::uint32_t questions,
                     const std::vector<double>& share) {
  double bits = 0;
  const double q = questions;
  for (std::size_t s = 0; s < share.size(); ++s)
    if (bySubject[s] > 0) bits += bySubject[s] / q * std::log2(bySubject[s] / q / share[s]);
  return bits - static_cast<double>(share.size() - 1) / (2 * q * std::log(2.0));
}

}  // namespace

std::vector<BrowseWord> ChooseBrowseWords(const CheckedDatabase& db, std::size_t budget) {
  WordCount count;
  for (std::size_t q = 0; q < db.questions.size(); ++q) {
    count.Scan(db.questions[q].question, q);
    count.Scan(db.questions[q].answers.back(), q);
  }
  const std::uint32_t words = static_cast<std::uint32_t>(count.size());

  // The forms of a word are one group, under the word without its "s".
  std::vector<std::uint32_t> groupOf(words);
  for (std::uint32_t w = 0; w < words; ++w) {
    groupOf[w] = w;
    if (count[w].listed || count[w].number) continue;
    const std::uint32_t singular = SingularOf(count, count.Lower(w));
    if (singular != kNone && !count[singular].listed) groupOf[w] = singular;
  }
  std::vector<Group> groups(words);
  std::vector<std::uint32_t> shownBy(words, kNone);  // by group: its most written form
  for (std::uint32_t w = 0; w < words; ++w) {
    const Candidate& c = count[w];
    Group& g = groups[groupOf[w]];
    const std::uint32_t times = count.Times(w);
    g.times += times;
    g.inside += c.inside;
    g.insideCapitalized += c.insideCapitalized;
    g.contracted += c.contracted;
    if (c.next.times > g.next.times) g.next = c.next;
    if (c.previous.times > g.previous.times) g.previous = c.previous;
    if (groupOf[w] == w) {
      g.number = c.number;
      g.listed = c.listed;
    }
    std::uint32_t& best = shownBy[groupOf[w]];
    if (best == kNone || times > count.Times(best)) best = w;
  }
  auto shown = [&](std::uint32_t group) { return count.Shown(shownBy[group]); };
  // Mostly right before another capitalized word, or right after one.
  auto leads = [](const Group& g) { return g.next.times * 10 >= g.times * 6; };
  auto trails = [](const Group& g) { return g.previous.times * 10 >= g.times * 6; };

  // Two capitalized words that nearly always stand together are one name,
  // browsed as one ("Harry Potter", "Buenos Aires") when it fits the column.
  std::unordered_map<std::uint32_t, std::string> names;  // by the group of its first word
  for (std::uint32_t w = 0; w < words; ++w) {
    Group& g = groups[w];
    if (groupOf[w] != w || g.listed || g.number || g.joined != kNone || !leads(g) ||
        !g.next.Dominant())
      continue;
    const std::uint32_t f = groupOf[g.next.word];
    Group& second = groups[f];
    if (f == w || second.listed || second.joined != kNone || !trails(second) ||
        !second.previous.Dominant() || groupOf[second.previous.word] != w)
      continue;
    std::string name = shown(w) + ' ' + shown(f);
    if (name.size() > kBrowseWordMax) continue;
    g.joined = f;
    second.joined = w;
    names.emplace(w, std::move(name));
  }
  for (std::uint32_t w = 0; w < words; ++w) {
    const Group& g = groups[groupOf[w]];
    if (g.joined != kNone && !names.count(groupOf[w])) groupOf[w] = g.joined;
  }

  for (std::size_t p = 0; p < count.Postings(); ++p) {
    Group& g = groups[groupOf[count.PostingWord(p)]];
    const std::uint32_t question = count.PostingQuestion(p);
    if (g.questions == 0 || g.lastQuestion != question) {
      ++g.questions;
      g.lastQuestion = question;
    }
  }

  const std::size_t total = db.questions.size();
  const std::size_t questionsMax = std::clamp<std::size_t>(total / 8, 25, kBrowseQuestionsMax);
  // A large set has more words than a player could step through: those of
  // a few questions are left out (of 50,000 questions, those under 10).
  const std::size_t questionsMin = std::clamp<std::size_t>(total / 5000, 1, 10);
  auto candidate = [&](std::uint32_t w) {
    const Group& g = groups[w];
    return groupOf[w] == w && !g.listed && g.questions >= questionsMin &&
           g.questions <= questionsMax;
  };

  // Where the questions of each word lie, by subject, when that can tell.
  const std::size_t subjects = db.subjects.size();
  std::vector<double> share(subjects, 0);
  for (const CheckedQuestion& q : db.questions)
    share[LB_Index(q.subject)] += 1.0 / static_cast<double>(total);
  const bool spreadTells = std::count_if(share.begin(), share.end(), [](double s) {
                             return s > 0;
                           }) >= static_cast<std::ptrdiff_t>(kSpreadSubjectsMin);
  std::vector<std::uint32_t> bySubject;
  if (spreadTells) {
    std::uint32_t counted = 0;
    for (std::uint32_t w = 0; w < words; ++w)
      if (candidate(w) && groups[w].questions >= kSpreadQuestionsMin)
        groups[w].spread = counted++ * static_cast<std::uint32_t>(subjects);
    bySubject.assign(static_cast<std::size_t>(counted) * subjects, 0);
    for (Group& g : groups) g.lastQuestion = kNone;
    for (std::size_t p = 0; p < count.Postings(); ++p) {
      Group& g = groups[groupOf[count.PostingWord(p)]];
      const std::uint32_t question = count.PostingQuestion(p);
      if (g.spread == kNone || g.lastQuestion == question) continue;
      g.lastQuestion = question;
      ++bySubject[g.spread + static_cast<std::uint32_t>(db.questions[question].subject)];
    }
    // A subject with no question left (all skipped) weighs nothing.
    for (double& s : share) s = std::max(s, 1e-9);
  }

  // Each word that leads to a topic, with how strongly it does.
  struct Choice {
    std::uint32_t group;
    double weight;
  };
  std::vector<Choice> ranked;
  for (std::uint32_t w = 0; w < words; ++w) {
    if (!candidate(w)) continue;
    const Group& g = groups[w];
    const std::string_view lower = count.Lower(w);
    if (g.contracted * 2 > g.times) continue;  // "didn't", "I've"
    // Where it is only ever a sentence's or an answer's first word, its
    // capital says nothing.
    const bool name = g.insideCapitalized * 2 > g.inside;
    if (!name && !g.number && VerbOrAdverbByEnding(lower)) continue;
    // Mostly right before another capitalized word: a first name ("John
    // Lennon", "John Adams") or a title ("Lake", "King") when the words
    // after it are many. When they are one, the last word stands for the
    // name ("Albert Einstein") when it is a name itself or leads to about
    // the same questions; not when it is a common word found in many more
    // ("Pacific" in "Pacific Ocean").
    if (g.joined == kNone && leads(g)) {
      if (!g.next.Dominant()) continue;
      const Group& next = groups[groupOf[g.next.word]];
      const bool nextIsName = next.insideCapitalized * 2 > next.inside;
      if (!next.listed && (nextIsName || next.questions * 2 <= g.questions * 3)) continue;
    }
    // Where its subjects cannot tell, a name is the likelier topic.
    double weight = name ? 2 : 1;
    if (g.spread != kNone) {
      const double bits = Concentration(&bySubject[g.spread], g.questions, share);
      const double needed = name && !g.number ? kTopicBitsName : kTopicBitsWord;
      if (bits < needed) continue;
      weight = std::min(2.0, bits / needed);
    }
    ranked.push_back({w, weight});
  }
  // The words that lead to the most questions come first, the stronger
  // topics ahead of weaker ones; words of a single question come last.
  auto value = [&](const Choice& c) {
    const std::uint32_t q = groups[c.group].questions;
    return q < 2 ? 0.0 : q * c.weight;
  };
  std::stable_sort(ranked.begin(), ranked.end(),
                   [&](const Choice& a, const Choice& b) { return value(a) > value(b); });

  std::vector<BrowseWord> chosen;
  std::vector<std::uint32_t> slot(words, kNone);  // by group: its place in CHOSEN
  std::size_t used = 0;
  std::size_t postings = 0;
  const std::size_t maxPostings = std::max(kBrowsePostingsMin, total * kBrowsePostingsPerQuestion);
  for (const Choice& c : ranked) {
    if (chosen.size() == kBrowseWordsMax) break;
    const auto name = names.find(c.group);
    std::string form = name != names.end() ? name->second : shown(c.group);
    const std::uint32_t questions = groups[c.group].questions;
    if (used + form.size() + 1 > budget || postings + questions > maxPostings) continue;
    used += form.size() + 1;
    postings += questions;
    slot[c.group] = static_cast<std::uint32_t>(chosen.size());
    chosen.push_back({std::move(form), {}});
    chosen.back().questions.reserve(questions);
  }
  for (std::size_t p = 0; p < count.Postings(); ++p) {
    const std::uint32_t k = slot[groupOf[count.PostingWord(p)]];
    if (k == kNone) continue;
    std::vector<std::uint16_t>& list = chosen[k].questions;
    const auto question = static_cast<std::uint16_t>(count.PostingQuestion(p));
    if (list.empty() || list.back() != question) list.push_back(question);
  }
  std::sort(chosen.begin(), chosen.end(), [](const BrowseWord& a, const BrowseWord& b) {
    std::string ua = Upper(a.word), ub = Upper(b.word);
    if (ua != ub) return ua < ub;
    return a.word < b.word;
  });
  return chosen;
}
