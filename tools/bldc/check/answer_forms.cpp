#include "tools/bldc/check/answer_forms.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "db/extras_format.h"
#include "game/answer.h"
#include "lib/narrow.h"

namespace {

using Words = std::vector<std::string>;

Words Split(std::string_view text) {
  Words words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::string Join(const Words& words, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += (text.empty() ? "" : " ") + words[i];
  return text;
}

std::string Lower(std::string_view s) {
  std::string l(s);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool IsCapitalized(std::string_view w) { return !w.empty() && w[0] >= 'A' && w[0] <= 'Z'; }

bool AllLetters(std::string_view w) {
  return !w.empty() &&
         std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isalpha(c); });
}

template <std::size_t N>
bool In(const std::string_view (&list)[N], std::string_view word) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// The answer's words with a leading article set aside.
Words Core(const std::string& answer) {
  Words words = Split(answer);
  static constexpr std::string_view Articles[] = {"the", "a", "an"};
  if (words.size() > 1 && In(Articles, Lower(words[0]))) words.erase(words.begin());
  return words;
}

// ---------------------------------------------------------------- people

constexpr std::string_view PersonWords[] = {
    "who",       "whom",          "whose",      "scientist",    "physicist",   "chemist",
    "biologist", "mathematician", "astronomer", "inventor",     "explorer",    "composer",
    "painter",   "artist",        "sculptor",   "architect",    "writer",      "author",
    "novelist",  "poet",          "playwright", "dramatist",    "philosopher", "king",
    "queen",     "emperor",       "empress",    "pharaoh",      "president",   "minister",
    "pope",      "general",       "admiral",    "leader",       "ruler",       "monarch",
    "singer",    "musician",      "guitarist",  "pianist",      "actor",       "actress",
    "director",  "footballer",    "athlete",    "boxer",        "astronaut",   "cosmonaut",
    "aviator",   "naturalist",    "economist",  "psychologist", "historian",   "person",
    "man",       "woman",         "he",         "she",          "his",         "her",
    "nurse",     "doctor",        "surgeon",    "engineer",     "designer",    "photographer",
    "dancer",    "comedian",      "detective",  "saint",        "prophet"};

// Titles a name may open with, which players leave out.
constexpr std::string_view Titles[] = {
    "Sir",       "Dame",    "King",    "Queen",    "Saint",   "St",      "St.",     "Pope",
    "President", "Emperor", "Empress", "Tsar",     "Czar",    "Lord",    "Lady",    "Dr",
    "Dr.",       "Doctor",  "Prince",  "Princess", "General", "Admiral", "Captain", "Pharaoh"};
constexpr std::string_view Particles[] = {"van", "von", "de",  "da",  "di",  "du",  "la",
                                          "le",  "del", "der", "den", "bin", "ibn", "al"};
constexpr std::string_view Suffixes[] = {"Jr", "Jr.", "Sr", "Sr.", "II", "III", "IV"};

// Each byte's letter in lower case, or 0 for a byte that is no letter: the
// texts are read by the million, and these are plain ASCII letters.
struct Letters {
  char lower[256] = {};
  constexpr Letters() {
    for (int c = 'a'; c <= 'z'; ++c) lower[c] = lower[c - 'a' + 'A'] = static_cast<char>(c);
  }
};
constexpr Letters kLetters;

}  // namespace

// One of PersonWords in the question ("explorer's" included).
bool AsksForPerson(const CheckedQuestion& q) {
  static const TextIndex words = [] {
    TextIndex index;
    for (std::string_view w : PersonWords) index.Insert(w);
    return index;
  }();
  const std::string& text = q.question;
  char lower[16];
  for (std::size_t i = 0; i < text.size();) {
    if (!kLetters.lower[static_cast<unsigned char>(text[i])]) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    for (char l; i < text.size() && (l = kLetters.lower[static_cast<unsigned char>(text[i])]) != 0;
         ++i)
      if (n < sizeof lower) lower[n++] = l;
    if (n < sizeof lower && words.Find(std::string_view(lower, n)) != TextIndex::kNone) return true;
  }
  return false;
}

namespace {

// A word of a person's name: capitalized letters (O'Brien, Lloyd-Webber),
// an initial (J., J.R.R.) or a particle (van, da).
bool Particle(std::string_view w) { return IsNameParticle(Lower(w)); }

bool NameWord(std::string_view w) {
  if (Particle(w)) return true;
  if (!IsCapitalized(w)) return false;
  return std::all_of(w.begin(), w.end(), [](unsigned char c) {
    return std::isalpha(c) || c == '\'' || c == '-' || c == '.';
  });
}

// A surname a player may type alone: capitalized letters, not an initial
// or a regnal number.
bool Surname(std::string_view w) {
  if (!IsCapitalized(w) || w.size() < 2 || In(Suffixes, w)) return false;
  if (std::all_of(w.begin(), w.end(), [](char c) { return std::strchr("IVXLCDM", c) != nullptr; }))
    return false;
  return std::all_of(w.begin(), w.end(),
                     [](unsigned char c) { return std::isalpha(c) || c == '\'' || c == '-'; });
}

// "Charles Darwin": Darwin; "Queen Victoria": Victoria; "Vincent van
// Gogh": van Gogh and Gogh.
void PersonForms(const CheckedQuestion& q, const Words& name, JudgedTexts& judged, Words& forms) {
  Words words = name;
  std::size_t first = 0;
  while (first < words.size() && In(Titles, words[first])) ++first;
  if (first == words.size()) return;
  if (first > 0) forms.push_back(Join(words, first, words.size()));
  std::size_t end = words.size();
  while (end > first + 1 && (In(Suffixes, words[end - 1]) || words[end - 1] == ",")) --end;
  if (end - first < 2 || end - first > 4) return;
  for (std::size_t i = first; i < end; ++i)
    if (!NameWord(words[i])) return;
  const std::string& last = words[end - 1];
  if (!Surname(last)) return;
  if (SharedWithWrong(q, last, judged)) return;
  // "Vincent van Gogh": van Gogh and Gogh; "Van Gogh" alone stays.
  const bool particle = Particle(words[end - 2]);
  if (particle && end - first == 2) return;
  if (particle) forms.push_back(words[end - 2] + " " + last);
  forms.push_back(last);
}

// A surname stored alone, named in full by the question or the hint:
// "Darwin" where the hint speaks of Charles Darwin.
void FullNameForms(const CheckedQuestion& q, const std::string& surname, Words& forms) {
  static constexpr std::string_view NotNames[] = {
      "The",   "A",     "An",   "In",  "On",    "At",    "Of",    "By",   "For", "From",  "To",
      "With",  "Which", "What", "Who", "Whose", "When",  "Where", "Why",  "How", "This",  "That",
      "These", "Those", "His",  "Her", "Its",   "Their", "He",    "She",  "It",  "They",  "And",
      "But",   "Or",    "As",   "Is",  "Was",   "Did",   "Does",  "Name", "See", "Young", "Old"};
  for (const std::string* text : {&q.question, &q.hint}) {
    const Words words = Split(*text);
    for (std::size_t i = 1; i < words.size(); ++i) {
      std::string word = words[i];
      if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0)
        word.resize(word.size() - 2);
      while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())))
        word.pop_back();
      if (word != surname) continue;
      std::size_t start = i;
      while (start > 0 && i - start < 3 && NameWord(words[start - 1]) &&
             !In(NotNames, words[start - 1]) &&
             !std::ispunct(static_cast<unsigned char>(words[start - 1].back())))
        --start;
      while (start < i && In(Titles, words[start])) ++start;
      if (start == i) continue;
      forms.push_back(Join(words, start, i) + " " + surname);
      if (i - start > 1) forms.push_back(words[start] + " " + surname);
      return;
    }
  }
}

// ---------------------------------------------------------------- generic words

struct Generic {
  std::string_view word;  // as written in a name
  bool before;            // "Lake Baikal" (before) or "Pacific Ocean"
  std::string_view cue;   // the word a question asks for it with; "": never added
};

constexpr Generic Generics[] = {
    {"Ocean", false, "ocean"},
    {"Sea", false, "sea"},
    {"River", false, "river"},
    {"River", true, "river"},
    {"Desert", false, "desert"},
    {"Mountains", false, "mountains"},
    {"Mountains", false, "range"},
    {"Canal", false, "canal"},
    {"Falls", false, "waterfall"},
    {"Falls", false, "falls"},
    {"Peninsula", false, "peninsula"},
    {"Revolution", false, "revolution"},
    {"War", false, "war"},
    {"Empire", false, "empire"},
    {"Dynasty", false, "dynasty"},
    {"Galaxy", false, "galaxy"},
    {"Glacier", false, "glacier"},
    {"Reef", false, "reef"},
    {"Channel", false, "channel"},
    {"Strait", false, ""},
    {"Gulf", false, ""},
    {"Lake", true, "lake"},
    {"Mount", true, "mountain"},
    {"Mount", true, "volcano"},
    {"Mt", true, ""},
    {"Cape", true, "cape"},
    {"Loch", true, "loch"},
    {"Vitamin", true, "vitamin"},
    {"Battle of", true, "battle"},
    {"Treaty of", true, "treaty"},
    {"Siege of", true, "siege"},
    {"Strait of", true, "strait"},
    {"Gulf of", true, "gulf"},
    {"Bay of", true, "bay"},
    {"Isle of", true, "isle"},
};

// G's words ("Battle of": Battle, of), split once.
const Words& GenericWords(const Generic& g) {
  static const std::vector<Words> split = [] {
    std::vector<Words> all;
    for (const Generic& each : Generics) all.push_back(Split(each.word));
    return all;
  }();
  return split[LB_Index(&g - Generics)];
}

// Words that name nothing alone: "Cold" of Cold War, "Great" of Great Wall.
constexpr std::string_view NotKeys[] = {
    "Great",   "Little",   "Big",      "Old",     "New",     "North",      "South",    "East",
    "West",    "Northern", "Southern", "Eastern", "Western", "Central",    "Upper",    "Lower",
    "Middle",  "High",     "Low",      "Cold",    "Civil",   "Holy",       "Grand",    "Royal",
    "Black",   "Red",      "White",    "Yellow",  "Blue",    "Green",      "Dead",     "Golden",
    "First",   "Second",   "Third",    "World",   "Long",    "Industrial", "Glorious", "Cultural",
    "Hundred", "Seven",    "Thirty",   "Six",     "Sacred",  "Lost",       "Silent",   "Mont",
    "Monte",   "Mount",    "Mt",       "Lake",    "Loch",    "Lac",        "Rio",      "Cape"};

// A name the generic word goes with: one or two capitalized words, or a
// letter and digits ("D", "B12"); ALONE, when it must also say the name
// without the generic word ("Cold" of "Cold War" does not).
bool KeyWords(const Words& words, std::size_t from, std::size_t to, bool alone = true) {
  if (to <= from || to - from > 2) return false;
  for (std::size_t i = from; i < to; ++i) {
    const std::string& w = words[i];
    if (!IsCapitalized(w) || (alone && In(NotKeys, w))) return false;
    if (!std::all_of(w.begin(), w.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '\'' || c == '-'; }))
      return false;
  }
  return true;
}

// "Pacific Ocean": Pacific; "Lake Baikal": Baikal.
void WithoutGeneric(const Words& words, Words& forms) {
  for (const Generic& g : Generics) {
    const Words& generic = GenericWords(g);
    if (words.size() <= generic.size()) continue;
    const std::size_t at = g.before ? 0 : words.size() - generic.size();
    if (!std::equal(generic.begin(), generic.end(), words.begin() + static_cast<long>(at)))
      continue;
    const std::size_t from = g.before ? generic.size() : 0;
    const std::size_t to = g.before ? words.size() : at;
    if (KeyWords(words, from, to)) forms.push_back(Join(words, from, to));
    return;
  }
}

bool IsCue(std::string_view word) {
  for (const Generic& g : Generics)
    if (!g.cue.empty() && g.cue == word) return true;
  return false;
}

// The generic word a question asks for: "Which ocean ...", "Which is the
// largest ocean ...", "Which mountain range ..." (the last of a run of
// them), or "" when it asks for none.
std::string AskedGeneric(const std::string& question) {
  Words words;
  for (const std::string& raw : Split(question)) {
    std::string word = Lower(raw);
    while (!word.empty() && !std::isalpha(static_cast<unsigned char>(word.back()))) word.pop_back();
    words.push_back(word);
  }
  static constexpr std::string_view Skipped[] = {"is",    "was",   "are",    "were", "the",
                                                 "a",     "an",    "main",   "only", "famous",
                                                 "great", "first", "second", "third"};
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] != "which" && words[i] != "what") continue;
    std::size_t at = i + 1;
    while (at < words.size() && at - i <= 4 &&
           (In(Skipped, words[at]) || EndsWith(words[at], "est")))
      ++at;
    std::string cue;
    while (at < words.size() && IsCue(words[at])) cue = words[at++];
    if (!cue.empty()) return cue;
  }
  return "";
}

// "Pacific" where the question asks which ocean: Pacific Ocean.
void WithGeneric(const CheckedQuestion& q, const Words& words, Words& forms) {
  if (!KeyWords(words, 0, words.size(), false)) return;
  // "Mont Blanc", "Rio Grande": the name has its generic word already.
  static constexpr std::string_view Named[] = {"Mont", "Monte", "Mount", "Mt",   "Lake",
                                               "Loch", "Lac",   "Rio",   "Cape", "Sierra"};
  if (In(Named, words.front())) return;
  for (const Generic& g : Generics)
    if (std::find(words.begin(), words.end(), GenericWords(g).back()) != words.end()) return;
  const std::string cue = AskedGeneric(q.question);
  if (cue.empty()) return;
  const std::string key = Join(words, 0, words.size());
  for (const Generic& g : Generics)
    if (g.cue == cue)
      forms.push_back(g.before ? std::string(g.word) + " " + key : key + " " + std::string(g.word));
}

// ---------------------------------------------------------------- number

struct Irregular {
  std::string_view one, many;
};
constexpr Irregular Irregulars[] = {
    {"man", "men"},       {"woman", "women"},     {"mouse", "mice"},     {"goose", "geese"},
    {"foot", "feet"},     {"tooth", "teeth"},     {"child", "children"}, {"person", "people"},
    {"ox", "oxen"},       {"cactus", "cacti"},    {"fungus", "fungi"},   {"leaf", "leaves"},
    {"wolf", "wolves"},   {"knife", "knives"},    {"life", "lives"},     {"half", "halves"},
    {"calf", "calves"},   {"elf", "elves"},       {"loaf", "loaves"},    {"thief", "thieves"},
    {"wife", "wives"},    {"shelf", "shelves"},   {"hoof", "hooves"},    {"louse", "lice"},
    {"sheep", "sheep"},   {"fish", "fish"},       {"deer", "deer"},      {"moose", "moose"},
    {"series", "series"}, {"species", "species"}, {"bison", "bison"},    {"salmon", "salmon"}};

bool IsVowel(char c) { return std::strchr("aeiou", c) != nullptr; }

bool CardinalWord(std::string_view word) {
  static constexpr std::string_view Numbers[] = {
      "one",       "two",      "three",    "four",    "five",     "six",      "seven",   "eight",
      "nine",      "ten",      "eleven",   "twelve",  "thirteen", "fourteen", "fifteen", "sixteen",
      "seventeen", "eighteen", "nineteen", "twenty",  "thirty",   "forty",    "fifty",   "sixty",
      "seventy",   "eighty",   "ninety",   "hundred", "thousand", "million"};
  return In(Numbers, word);
}

// The other number of a lower-case noun: apples for apple, bat for bats.
std::string OtherNumber(const std::string& word) {
  for (const Irregular& i : Irregulars) {
    if (word == i.one) return i.one == i.many ? "" : std::string(i.many);
    if (word == i.many) return std::string(i.one);
  }
  const std::size_t n = word.size();
  if (n < 3) return "";
  if (EndsWith(word, "s")) {
    for (std::string_view end : {"ss", "us", "is", "os", "ics"})
      if (EndsWith(word, end)) return "";
    // Words in -as that are one of a kind, unlike peas and ideas.
    for (std::string_view one :
         {"pancreas", "atlas", "gas", "canvas", "alias", "bias", "christmas"})
      if (word == one) return "";
    if (EndsWith(word, "ies") && n > 4) return word.substr(0, n - 3) + "y";
    if (EndsWith(word, "ches") || EndsWith(word, "shes") || EndsWith(word, "xes") ||
        EndsWith(word, "sses") || EndsWith(word, "zes"))
      return word.substr(0, n - 2);
    return word.substr(0, n - 1);
  }
  if (EndsWith(word, "ch") || EndsWith(word, "sh") || EndsWith(word, "x") || EndsWith(word, "z"))
    return word + "es";
  if (word.back() == 'y' && !IsVowel(word[n - 2])) return word.substr(0, n - 1) + "ies";
  return word + "s";
}

// The word whose number may be changed, in lower case, and its other
// number; false when there is none.
bool NumberWords(const Words& core, std::string& lower, std::string& other) {
  if (core.empty() || core.size() > 3) return false;
  const std::string& last = core.back();
  if (!AllLetters(last) || last.size() < 3) return false;
  lower = Lower(last);
  if (CardinalWord(lower)) return false;
  other = OtherNumber(lower);
  return !other.empty();
}

// A common noun's other number: "apple" and "apples", "The bat" and "bats".
void OtherNumberForms(const Words& core, const CommonWords& common, Words& forms) {
  std::string lower, other;
  if (!NumberWords(core, lower, other)) return;
  const std::string& last = core.back();
  // A capital is a name, or a word that opens the answer: then only a
  // word the database also writes in lower case is taken for a common
  // noun ("Chickpeas" beside "ground chickpeas"), and a singular only
  // has a plural the database writes ("Apple" beside "apples": not
  // "Oxygen" or "Love").
  if (IsCapitalized(last)) {
    const bool plural = other.size() < lower.size();
    if (core.size() != 1 || !(common.Has(other) || (plural && common.Has(lower)))) return;
  }
  std::string written = other;
  if (IsCapitalized(last))
    written[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(written[0])));
  Words words = core;
  words.back() = written;
  forms.push_back(Join(words, 0, words.size()));
}

}  // namespace

void CommonWords::Want(std::string_view lowerWord) {
  if (wanted_.Insert(lowerWord).second) found_.push_back(false);
}

void CommonWords::Scan(std::string_view text) {
  if (found_.empty()) return;
  for (std::size_t i = 0; i < text.size();) {
    if (!kLetters.lower[static_cast<unsigned char>(text[i])]) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && kLetters.lower[static_cast<unsigned char>(text[i])]) ++i;
    // A word in lower case; one that opens with a capital is a name or
    // opens a sentence.
    if (kLetters.lower[static_cast<unsigned char>(text[start])] == text[start]) {
      const std::uint32_t id = wanted_.Find(text.substr(start, i - start));
      if (id != TextIndex::kNone) found_[id] = true;
    }
  }
}

bool CommonWords::Has(std::string_view lowerWord) const {
  const std::uint32_t id = wanted_.Find(lowerWord);
  return id != TextIndex::kNone && found_[id];
}

bool SharedWithWrong(const CheckedQuestion& q, std::string_view word, JudgedTexts& judged) {
  for (std::size_t a = 0; a + 1 < q.answers.size(); ++a)
    for (const std::string& w : Split(q.answers[a]))
      if (judged.Matches(word, w)) return true;
  return false;
}

bool IsNameParticle(std::string_view word) { return In(Particles, word); }

void WantedWords(const CheckedQuestion& q, CommonWords& common) {
  if (q.answers.empty()) return;
  std::string lower, other;
  if (!NumberWords(Core(q.answers.back()), lower, other)) return;
  common.Want(lower);
  common.Want(other);
}

std::vector<std::string> DeriveForms(const CheckedQuestion& q, const CommonWords& common,
                                     JudgedTexts& judged) {
  Words forms;
  if (q.answers.empty()) return forms;
  const std::string& right = q.answers.back();
  const Words core = Core(right);
  if (core.empty()) return forms;
  // "Peking (Beijing)", "Geelur (also known by a longer name)": the name
  // before the brackets, and a short one inside them.
  if (const std::size_t open = right.find(" (");
      open != std::string::npos && open > 0 && right.back() == ')') {
    forms.push_back(right.substr(0, open));
    const std::string inside = right.substr(open + 2, right.size() - open - 3);
    if (!inside.empty() && Split(inside).size() <= 3) forms.push_back(inside);
  }
  const bool person = AsksForPerson(q);
  if (person) {
    PersonForms(q, core, judged, forms);
    if (core.size() == 1 && Surname(core[0])) FullNameForms(q, core[0], forms);
  } else {
    WithoutGeneric(core, forms);
    WithGeneric(q, core, forms);
    OtherNumberForms(core, common, forms);
  }
  // Each once, and none that a typed "the" or "a" would answer.
  const auto filler = [&](const std::string& f) {
    return judged.Matches(f, "the") || judged.Matches(f, "a") || judged.Matches(f, "an");
  };
  Words unique;
  for (std::string& f : forms)
    if (!f.empty() && f.size() <= DB_FormMaxLength && !filler(f) &&
        std::find(unique.begin(), unique.end(), f) == unique.end())
      unique.push_back(std::move(f));
  return unique;
}

FormCounts SettleForms(CheckedDatabase& db, const Corpus& corpus, bool derive, Diagnostics& diags,
                       JudgedTexts& judged) {
  CommonWords common;
  if (derive) {
    for (const CheckedQuestion& q : db.questions) WantedWords(q, common);
    for (const CheckedQuestion& q : db.questions) {
      common.Scan(q.question);
      common.Scan(q.hint);
    }
  }
  FormCounts counts;
  for (CheckedQuestion& q : db.questions) {
    if (q.answers.empty()) continue;
    const std::string& right = q.answers.back();
    std::vector<std::string> kept;
    // A form adds nothing when the right answer or a form kept before
    // already takes it, and it takes them.
    const auto redundant = [&](const std::string& form) {
      const auto same = [&](const std::string& other) {
        return judged.Matches(other, form) && judged.Matches(form, other);
      };
      return same(right) || std::any_of(kept.begin(), kept.end(), same);
    };
    // The wrong answer FORM would accept, or null.
    const auto acceptsWrong = [&](const std::string& form) -> const std::string* {
      for (std::size_t a = 0; a + 1 < q.answers.size(); ++a)
        if (judged.Matches(form, q.answers[a])) return &q.answers[a];
      return nullptr;
    };
    const std::string& file = corpus.questions[q.source].file;
    for (std::size_t f = 0; f < q.forms.size(); ++f) {
      const std::string& form = q.forms[f];
      if (const std::string* wrong = acceptsWrong(form)) {
        diags.Warning(file, q.formLines[f],
                      "the accepted form \"" + form + "\" would also accept the wrong answer \"" +
                          *wrong + "\"; it is left out");
        ++counts.authorDropped;
      } else if (!redundant(form)) {
        kept.push_back(form);
        ++counts.authors;
      }
    }
    if (derive) {
      for (std::string& form : DeriveForms(q, common, judged)) {
        if (kept.size() >= 255 || acceptsWrong(form) || redundant(form)) continue;
        kept.push_back(std::move(form));
        ++counts.derived;
      }
    }
    q.forms = std::move(kept);
    q.formLines.clear();
    counts.questions += !q.forms.empty();
  }
  return counts;
}
