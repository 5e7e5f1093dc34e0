#include "bench/bldc/quiz_corpus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Words drawn from a fixed list with a Zipf distribution (rank r has weight 1 / r^s).
class ZipfWords {
 public:
  ZipfWords() = default;
  ZipfWords(std::vector<std::string> words, double s) : words_(std::move(words)) {
    double total = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      total += 1.0 / std::pow(static_cast<double>(i + 1), s);
      cumulative_.push_back(total);
    }
    for (double& c : cumulative_) c /= total;
  }
  const std::string& Pick(std::mt19937& rng) const {
    double x = std::uniform_real_distribution<double>(0, 1)(rng);
    std::size_t i = static_cast<std::size_t>(std::lower_bound(cumulative_.begin(), cumulative_.end(), x) -
                                             cumulative_.begin());
    return words_[std::min(i, words_.size() - 1)];
  }

 private:
  std::vector<std::string> words_;
  std::vector<double> cumulative_;
};

// Pronounceable made-up words from English-like syllables, all distinct.
std::vector<std::string> MakeWords(std::mt19937& rng, std::size_t count, int maxSyllables, std::set<std::string>& used) {
  static const char* const onsets[] = {"b", "c", "d", "f", "g", "h", "j", "k", "l", "m", "n", "p", "r", "s",
                                       "t", "v", "w", "y", "z", "br", "cr", "dr", "fl", "gr", "pl", "pr",
                                       "sh", "st", "th", "tr", "ch", "wh", "sc", "sp", "qu", "bl", ""};
  static const char* const vowels[] = {"a", "e", "i", "o", "u", "ai", "ea", "ee", "ou", "io", "ie", "oa", "y"};
  static const char* const codas[] = {"", "", "", "n", "r", "s", "t", "l", "m", "nd", "st", "ng", "ck", "rt", "x", "ss"};
  std::vector<std::string> words;
  while (words.size() < count) {
    std::string w;
    int syllables = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxSyllables));
    for (int k = 0; k < syllables; ++k) {
      w += onsets[rng() % std::size(onsets)];
      w += vowels[rng() % std::size(vowels)];
      w += codas[rng() % std::size(codas)];
    }
    if (w.size() < 3 || w.size() > 13 || !used.insert(w).second) continue;
    words.push_back(w);
  }
  return words;
}

std::string Capitalized(std::string w) {
  w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
  return w;
}

enum class Kind { Name, Year, Number, Thing };

// A question frame: the text with slots, and the kind of its answers.
//   N noun, A adjective, V verb (past), P name of the subject, Y year
struct Frame {
  const char* text;
  Kind answer;
};

constexpr Frame kFrames[] = {
    {"What is the capital of P?", Kind::Name},
    {"What is the N of P?", Kind::Thing},
    {"Which N V the A N in Y?", Kind::Name},
    {"Who V the N \"P\"?", Kind::Name},
    {"In which year did P V the N?", Kind::Year},
    {"In which year was the N of P V?", Kind::Year},
    {"What is the name of the A N in P?", Kind::Name},
    {"Which of these is not a N?", Kind::Thing},
    {"Which of these N was V by P?", Kind::Name},
    {"How many Ns are there in a N?", Kind::Number},
    {"How many Ns did P V?", Kind::Number},
    {"Which N is known as the \"A N\"?", Kind::Name},
    {"Where is the N of P?", Kind::Name},
    {"The N P is found in which N?", Kind::Name},
    {"Who was the first N to V the N of P?", Kind::Name},
    {"What was P's A N called?", Kind::Thing},
    {"Which A N V P in Y?", Kind::Name},
    {"What kind of N is a P?", Kind::Thing},
    {"In the N \"P\", who V the A N?", Kind::Name},
    {"Which N did P V in Y?", Kind::Thing},
    {"What does the N of a P V?", Kind::Thing},
    {"Which P N V the N of P?", Kind::Name},
    {"What is the A N in the N of P?", Kind::Thing},
    {"Who V P and the N of P?", Kind::Name},
    {"When did the A N of P V?", Kind::Year},
    {"Which N is the A N of P?", Kind::Name},
    {"P is the N of which N?", Kind::Name},
    {"What was the N of the first P N?", Kind::Thing},
};

constexpr const char* kHints[] = {
    "It was V by P.", "Think of P.", "The N is A.", "It is a A N.", "Unlike the N of P.",
    "P V it in Y.", "Its N is A and A.", "It begins with the letter L.", "Think of the A N of P.",
    "It is near P.",
};

constexpr const char* kReferences[] = {"See: P", "P (Y)", "The N of P", "P, N of P (Y)", "See: N"};

constexpr const char* kSubjects[] = {"Geography", "History",   "Science", "Nature",  "Space",
                                     "Art",       "Literature", "Music",   "Sport",   "Food and Drink",
                                     "Film",      "Television", "Language", "Mythology", "Technology"};

class Corpus {
 public:
  explicit Corpus(unsigned seed) : rng_(seed) {
    std::set<std::string> used = {"the", "of", "in", "is", "was", "which", "what", "who", "not", "and"};
    nouns_ = ZipfWords(MakeWords(rng_, 8000, 2, used), 1.0);
    adjectives_ = ZipfWords(MakeWords(rng_, 3000, 2, used), 1.0);
    verbs_ = ZipfWords(AddEd(MakeWords(rng_, 2000, 2, used)), 1.0);
    // Every subject has its own names, some shared with others.
    std::vector<std::string> shared = Names(MakeWords(rng_, 2000, 2, used));
    for (std::size_t s = 0; s < std::size(kSubjects); ++s) {
      std::vector<std::string> names = Names(MakeWords(rng_, 2000, 2, used));
      for (std::size_t i = 0; i < 500; ++i) names.insert(names.begin() + static_cast<long>(rng_() % names.size()), shared[rng_() % shared.size()]);
      names_.push_back(ZipfWords(std::move(names), 1.0));
    }
  }

  std::string Fill(const char* frame, std::size_t subject) {
    std::string out;
    for (const char* p = frame; *p; ++p) {
      switch (*p) {
        case 'N': out += nouns_.Pick(rng_); break;
        case 'A': out += adjectives_.Pick(rng_); break;
        case 'V': out += verbs_.Pick(rng_); break;
        case 'P': out += Name(subject); break;
        case 'Y': out += std::to_string(Year()); break;
        default: out += *p;
      }
    }
    return out;
  }

  std::string Name(std::size_t subject) {
    std::string name = names_[subject].Pick(rng_);
    if (rng_() % 3 == 0) name += ' ' + names_[subject].Pick(rng_);  // two-word names
    return name;
  }
  int Year() { return 1000 + static_cast<int>(std::pow(std::uniform_real_distribution<double>(0, 1)(rng_), 0.25) * 1020); }

  std::string Answer(Kind kind, std::size_t subject, int base) {
    switch (kind) {
      case Kind::Name: return Name(subject);
      case Kind::Year: return std::to_string(base + static_cast<int>(rng_() % 61) - 30);
      case Kind::Number: return std::to_string(1 + rng_() % (rng_() % 4 == 0 ? 1000 : 30));
      case Kind::Thing: break;
    }
    return rng_() % 2 ? adjectives_.Pick(rng_) + ' ' + nouns_.Pick(rng_) : Capitalized(nouns_.Pick(rng_));
  }

  unsigned Next() { return rng_(); }

 private:
  std::mt19937 rng_;
  ZipfWords nouns_, adjectives_, verbs_;
  std::vector<ZipfWords> names_;

  static std::vector<std::string> AddEd(std::vector<std::string> words) {
    for (std::string& w : words) w += w.back() == 'e' ? "d" : "ed";
    return words;
  }
  static std::vector<std::string> Names(std::vector<std::string> words) {
    for (std::string& w : words) w = Capitalized(w);
    return words;
  }
};


}  // namespace

std::string CorpusKey(const std::string& s) {
  std::string k;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + '"';
}

void WriteQuizCorpusCsv(const std::string& path, int rows, unsigned seed) {
  Corpus corpus(seed);
  std::ofstream out(path);
  out << "subject,question,answer,wrong1,wrong2,wrong3,hint,reference\n";
  std::set<std::string> seen;
  for (int i = 0; i < rows; ++i) {
    // Subjects are not equally large: the first ones hold the most questions.
    std::size_t subject = std::min<std::size_t>(corpus.Next() % std::size(kSubjects), corpus.Next() % std::size(kSubjects));
    const Frame* frame;
    std::string question;
    do {
      frame = &kFrames[corpus.Next() % std::size(kFrames)];
      question = corpus.Fill(frame->text, subject);
    } while (question.size() > 250 || !seen.insert(CorpusKey(question)).second);
    out << kSubjects[subject] << ',' << CsvField(question);
    std::set<std::string> answers;
    const int base = corpus.Year();
    while (answers.size() < 4) {
      std::string answer = corpus.Answer(frame->answer, subject, base);
      if (answer.size() <= 80 && answers.insert(CorpusKey(answer)).second) out << ',' << CsvField(answer);
    }
    std::string hint = corpus.Fill(kHints[corpus.Next() % std::size(kHints)], subject);
    out << ',' << (corpus.Next() % 3 && hint.size() <= 90 ? CsvField(hint) : "");
    std::string reference = corpus.Fill(kReferences[corpus.Next() % std::size(kReferences)], subject);
    out << ',' << (corpus.Next() % 2 && reference.size() <= 90 ? CsvField(reference) : "") << '\n';
  }
}
