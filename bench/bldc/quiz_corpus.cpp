/*
 * Generates a synthetic quiz corpus as CSV and lists its vocabulary by role. A seeded Corpus
 * builds made-up nouns, adjectives, verbs and names, mixes them with fixed real word lists for
 * each subject, and wraps each list in ZipfWords so a few words recur often and most rarely.
 * WriteQuizCorpusCsv picks a subject, maybe a big topic, and a frame, fills the frame's slots
 * through Fill, then draws four distinct answers of the frame's kind plus an optional hint and
 * reference. WriteQuizCorpusVocabulary rebuilds the same Corpus from the same seed, so its word
 * lists are those the CSV draws from. CorpusKey and CsvField are the normalizing and quoting
 * helpers both writers use.
 */
#include "bench/bldc/quiz_corpus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Words drawn from a fixed list with a Zipf distribution (rank r has weight 1 / r^s).
class ZipfWords {
 public:
  // Both lists start empty; Corpus needs this constructor because its ZipfWords members exist
  // before the constructor body assigns them.
  ZipfWords() = default;
  // Stores the running sum of 1 / rank^s, then divides every entry by the total so the last one is
  // 1. With three words and s = 1 the weights are 1, 0.5 and 0.333, with a total of 1.833, giving
  // 0.545, 0.818 and 1.0. List order is rank order, so earlier words are drawn more often.
  ZipfWords(std::vector<std::string> words, double s) : words_(std::move(words)) {
    double total = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      total += 1.0 / std::pow(static_cast<double>(i + 1), s);
      cumulative_.push_back(total);
    }
    for (double& c : cumulative_) c /= total;
  }
  // Draws x in [0, 1) and takes the first cumulative entry not below it: with the table above, x =
  // 0.6 returns the second word. std::min keeps the index in range if lower_bound finds no entry
  // as large as x.
  const std::string& Pick(std::mt19937& rng) const {
    double x = std::uniform_real_distribution<double>(0, 1)(rng);
    std::size_t i = static_cast<std::size_t>(
        std::lower_bound(cumulative_.begin(), cumulative_.end(), x) - cumulative_.begin());
    return words_[std::min(i, words_.size() - 1)];
  }
  bool empty() const { return words_.empty(); }

 private:
  std::vector<std::string> words_;
  std::vector<double> cumulative_;
};

// Pronounceable made-up words from English-like syllables, all distinct.
std::vector<std::string> MakeWords(std::mt19937& rng, std::size_t count, int maxSyllables,
                                   std::set<std::string>& used) {
  // A syllable is onset, vowel and coda. The empty onset allows syllables that start with a vowel,
  // and the three empty codas make three coda draws in sixteen leave the syllable open.
  static const char* const onsets[] = {"b",  "c",  "d",  "f",  "g",  "h",  "j",  "k",  "l",  "m",
                                       "n",  "p",  "r",  "s",  "t",  "v",  "w",  "y",  "z",  "br",
                                       "cr", "dr", "fl", "gr", "pl", "pr", "sh", "st", "th", "tr",
                                       "ch", "wh", "sc", "sp", "qu", "bl", ""};
  static const char* const vowels[] = {"a",  "e",  "i",  "o",  "u",  "ai", "ea",
                                       "ee", "ou", "io", "ie", "oa", "y"};
  static const char* const codas[] = {"",  "",   "",   "n",  "r",  "s",  "t", "l",
                                      "m", "nd", "st", "ng", "ck", "rt", "x", "ss"};
  std::vector<std::string> words;
  // Draws until COUNT words pass the filter: 3 to 13 characters, no final s, and not already in
  // USED. USED is shared across calls, so the lists drawn with one set are disjoint from each
  // other and from the words seeded into it.
  while (words.size() < count) {
    std::string w;
    // Each word has 1 to maxSyllables syllables, drawn with equal chance.
    int syllables = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxSyllables));
    for (int k = 0; k < syllables; ++k) {
      w += onsets[rng() % std::size(onsets)];
      w += vowels[rng() % std::size(vowels)];
      w += codas[rng() % std::size(codas)];
    }
    // No made-up word may end in "s": it would read as the plural of another.
    if (w.size() < 3 || w.size() > 13 || w.back() == 's' || !used.insert(w).second) continue;
    words.push_back(w);
  }
  return words;
}

// Copies a literal list into owned strings for ZipfWords and for the vocabulary writer.
std::vector<std::string> Real(std::initializer_list<const char*> words) {
  return {words.begin(), words.end()};
}

// Uppercases only the first character and leaves the rest as given.
std::string Capitalized(std::string w) {
  w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
  return w;
}

// What a question's answers are: four of one kind, as a real multiple-choice
// question has.
enum class Kind { Name, Year, Number, Thing, Person, Title, Measure, Sentence };

// A question frame: the text with slots ($ and a letter), and the kind of its answers.
//   N noun, A adjective, V verb (past), P name of the subject, Y year,
//   K a key term of the subject, F a famous name of the subject, W a person
//   (first name and surname), M a month, T a title of a work, D a filler
//   adverb, C a contraction, @ the subject's big topic when it has one
struct Frame {
  const char* text;
  // Selects the branch of Corpus::Answer that draws all four answers of the row.
  Kind answer;
};

// A slot is $ followed by one letter. Any character after the letter is copied as written, so
// "$Ks" yields a key term followed by a plain s. Frames that contain "$@" are used only for rows
// given a big topic, and all other frames only for rows without one.
constexpr Frame kFrames[] = {
    {"What is the capital of $P?", Kind::Name},
    {"What is the $N of $P?", Kind::Thing},
    {"Which $N $V the $A $N in $Y?", Kind::Name},
    {"Who $V the $N \"$P\"?", Kind::Person},
    {"In which year did $P $V the $N?", Kind::Year},
    {"In which year was the $K of $P $V?", Kind::Year},
    {"What is the name of the $A $K in $P?", Kind::Name},
    {"Which of these is not a $K?", Kind::Thing},
    {"Which of these $K was $V by $F?", Kind::Name},
    {"How many $Ks are there in a $N?", Kind::Number},
    {"How many $Ks did $F $V?", Kind::Number},
    {"Which $K is known as the \"$A $N\"?", Kind::Name},
    {"Where is the $K of $P?", Kind::Name},
    {"The $K $P is found in which $N?", Kind::Name},
    {"Who was the first $K to $V the $N of $P?", Kind::Person},
    {"What was $F's $A $K called?", Kind::Thing},
    {"Which $A $K $V $P in $Y?", Kind::Name},
    {"What kind of $K is a $P?", Kind::Thing},
    {"In the $K \"$T\", who $V the $A $N?", Kind::Person},
    {"Which $K did $F $V in $Y?", Kind::Thing},
    {"What does the $K of a $P $V?", Kind::Thing},
    {"Which $P $K $V the $N of $P?", Kind::Name},
    {"What is the $A $K in the $N of $P?", Kind::Thing},
    {"Who $V $W and the $K of $P?", Kind::Person},
    {"When did the $A $K of $P $V?", Kind::Year},
    {"Which $K is the $A $N of $P?", Kind::Name},
    {"$P is the $K of which $N?", Kind::Name},
    {"What was the $N of the first $P $K?", Kind::Thing},
    {"Which $K did $W $V in $M $Y?", Kind::Thing},
    {"In which month of $Y did $F $V the $K?", Kind::Name},
    {"On 14 $M $Y, which $K $V the $N of $P?", Kind::Name},
    {"Which of the following statements about $F is correct?", Kind::Sentence},
    {"Which of these statements about the $K of $P is incorrect?", Kind::Sentence},
    {"What happened to $W at the end of \"$T\"?", Kind::Sentence},
    {"$F $D $V the $K. Which $N was it?", Kind::Thing},
    {"Which $K was $D $V by $W?", Kind::Name},
    {"It's $D said that $F $V the $K. Which $K?", Kind::Thing},
    {"Which $K $C $V by $F?", Kind::Name},
    {"Who $V the $K \"$T\" in $Y?", Kind::Person},
    {"How long is the $K of $P?", Kind::Measure},
    {"How far did $F $V the $K?", Kind::Measure},
    {"Which $K did $W $D $V?", Kind::Title},
    {"Which $A $K did $F $V before \"$T\"?", Kind::Title},
    {"What is the $A $K in $@ called?", Kind::Thing},
    {"In $@, who $V the $A $K?", Kind::Person},
    {"Which $K $V in $@?", Kind::Name},
};

// Hints are filled with no topic, and none of them uses "$@"; a hint with no slot is written as it
// stands.
constexpr const char* kHints[] = {
    "It was $V by $P.",
    "Think of $F.",
    "The $K is $A.",
    "It is a $A $K.",
    "Unlike the $K of $P.",
    "$P $V it in $Y.",
    "Its $N is $A and $A.",
    "It begins with the letter L.",
    "Think of the $A $K of $P.",
    "It is near $P.",
    "$W $D $V it.",
    "It wasn't the $K.",
    "Think of $M $Y.",
};

// Reference templates, filled the same way as hints.
constexpr const char* kReferences[] = {"See: $P",           "$P ($Y)", "The $K of $P",
                                       "$P, $K of $P ($Y)", "See: $K", "$F ($Y)"};

// Index order matters. RealSubjectWords returns one entry per subject in this order, and
// BigTopic::subjects holds indices into this list, so 6 is Literature, 8 Sport, 10 Film and 11
// Television.
constexpr const char* kSubjects[] = {
    "Geography", "History",    "Science",  "Nature",    "Space",
    "Art",       "Literature", "Music",    "Sport",     "Food and Drink",
    "Film",      "Television", "Language", "Mythology", "Technology"};

// Each subject's own vocabulary: the key terms its questions are about, in
// lower case, and the famous names it asks about most.
struct SubjectWords {
  // The constructor appends 60 made-up terms after these real ones, so the real terms take the top
  // Zipf ranks.
  std::vector<std::string> terms;
  // Drawn with s = 0.8, for $F slots and for one Name answer in four.
  std::vector<std::string> famous;
};

// Must hold at least one entry for each kSubjects element, because the Corpus constructor indexes
// it by subject number.
std::vector<SubjectWords> RealSubjectWords() {
  return {
      {Real({"river", "mountain", "island", "lake", "desert", "volcano", "border", "coast",
             "peninsula", "strait", "canal", "glacier", "plateau", "province", "county",
             "waterfall", "delta", "archipelago"}),
       Real({"Amazon", "Nile", "Sahara", "Everest", "Himalayas", "Andes", "Danube", "Alps",
             "Mississippi", "Baikal", "Kilimanjaro", "Gobi", "Tasmania", "Patagonia", "Siberia",
             "Caspian"})},
      {Real({"war", "battle", "empire", "treaty", "revolution", "dynasty", "emperor", "king",
             "queen", "castle", "siege", "army", "crusade", "colony", "rebellion", "parliament",
             "pharaoh", "knight"}),
       Real({"Napoleon", "Hitler", "Churchill", "Caesar", "Lincoln", "Cleopatra", "Stalin",
             "Washington", "Tudor", "Romanov", "Bismarck", "Mandela", "Gandhi", "Wellington",
             "Nelson", "Attila"})},
      {Real({"element", "atom", "molecule", "acid", "gas", "metal", "cell", "gene", "protein",
             "electron", "enzyme", "isotope", "vaccine", "bacteria", "theory", "experiment",
             "compound", "particle"}),
       Real({"Einstein", "Newton", "Darwin", "Curie", "Pasteur", "Faraday", "Tesla", "Mendel",
             "Bohr", "Galvani", "Lavoisier", "Fleming", "Rutherford", "Planck", "Kelvin",
             "Edison"})},
      {Real({"bird", "mammal", "insect", "species", "tree", "flower", "reptile", "fish", "snake",
             "spider", "predator", "habitat", "beetle", "butterfly", "shark", "whale", "fungus",
             "orchid"}),
       Real({"Attenborough", "Audubon", "Linnaeus", "Goodall", "Fossey", "Galapagos", "Serengeti",
             "Borneo", "Madagascar", "Kruger", "Yellowstone"})},
      {Real({"planet", "moon", "orbit", "galaxy", "comet", "asteroid", "telescope", "astronaut",
             "rocket", "satellite", "nebula", "crater", "eclipse", "spacecraft", "constellation",
             "meteor", "probe"}),
       Real({"Apollo", "Gagarin", "Armstrong", "Galileo", "Hubble", "Copernicus", "Kepler",
             "Jupiter", "Saturn", "Mars", "Venus", "Neptune", "Voyager", "Sputnik", "Hawking",
             "NASA"})},
      {Real({"painting", "sculpture", "portrait", "canvas", "fresco", "gallery", "painter",
             "sculptor", "exhibition", "mural", "watercolour", "landscape", "etching", "mosaic",
             "easel"}),
       Real({"Picasso", "Rembrandt", "Monet", "Vermeer", "Michelangelo", "Raphael", "Dali",
             "Warhol", "Turner", "Constable", "Goya", "Klimt", "Matisse", "Renoir", "Botticelli",
             "Louvre"})},
      {Real({"novel", "poem", "author", "poet", "play", "character", "chapter", "playwright",
             "sonnet", "heroine", "narrator", "trilogy", "novelist", "verse", "fairy",
             "detective"}),
       Real({"Dickens", "Austen", "Tolkien", "Orwell", "Hemingway", "Tolstoy", "Homer", "Chaucer",
             "Twain", "Bronte", "Kafka", "Poirot", "Holmes", "Wodehouse", "Dostoevsky"})},
      {Real({"album", "band", "song", "singer", "symphony", "opera", "guitar", "piano", "concerto",
             "composer", "orchestra", "drummer", "chorus", "single", "lyrics", "violin", "musical",
             "jazz"}),
       Real({"Beethoven", "Mozart", "Bach", "Elvis", "Beatles", "Madonna", "Verdi", "Wagner",
             "Chopin", "Bowie", "Queen", "Abba", "Vivaldi", "Handel", "Sinatra", "Dylan"})},
      {Real({"team", "match", "goal", "champion", "tournament", "medal", "league", "race",
             "stadium", "cricket", "tennis", "football", "boxing", "golf", "rugby", "cyclist",
             "striker", "wicket"}),
       Real({"Wimbledon", "Federer", "Ali", "Pele", "Bolt", "Jordan", "Senna", "Maradona", "Nadal",
             "Tyson", "Ferrari", "Arsenal", "Liverpool", "Yankees", "Lakers"})},
      {Real({"cheese", "wine", "dish", "sauce", "fruit", "vegetable", "bread", "pasta", "spice",
             "dessert", "soup", "beer", "chocolate", "herb", "cocktail", "recipe"}),
       Real({"Parmesan", "Cheddar", "Champagne", "Bordeaux", "Roquefort", "Tabasco", "Heinz",
             "Cadbury", "Guinness", "Bollinger", "Stilton"})},
      {Real({"film", "actor", "actress", "director", "sequel", "movie", "role", "oscar", "scene",
             "villain", "cartoon", "studio", "trailer", "screenplay"}),
       Real({"Hitchcock", "Spielberg", "Bond", "Disney", "Kubrick", "Chaplin", "Hollywood",
             "Brando", "Monroe", "Tarantino", "Pixar", "Batman", "Jedi", "Godfather"})},
      {Real({"sitcom", "series", "episode", "presenter", "channel", "soap", "quiz", "drama", "host",
             "season", "broadcast", "spin-off"}),
       Real({"Simpsons", "Seinfeld", "Sopranos", "Doctor", "Dallas", "Muppets", "Oprah",
             "Blackadder", "Frasier", "Neighbours", "Sesame"})},
      {Real({"language", "letter", "alphabet", "dialect", "noun", "verb", "spelling", "vowel",
             "slang", "idiom", "grammar", "phrase", "dictionary", "translation"}),
       Real({"Latin", "Greek", "Sanskrit", "Esperanto", "Welsh", "Swahili", "Mandarin", "Gaelic",
             "Hebrew", "Cockney"})},
      {Real({"god", "goddess", "hero", "myth", "legend", "monster", "giant", "nymph", "oracle",
             "titan", "underworld", "dragon"}),
       Real({"Zeus", "Thor", "Odin", "Hercules", "Achilles", "Athena", "Apollo", "Medusa",
             "Poseidon", "Odysseus", "Loki", "Osiris", "Perseus"})},
      {Real({"computer", "software", "internet", "robot", "engine", "invention", "battery", "laser",
             "website", "program", "processor", "network"}),
       Real({"Microsoft", "Apple", "Google", "IBM", "Babbage", "Turing", "Jobs", "Gates", "Intel",
             "Nokia"})},
  };
}

// Topics that fill many questions of their subjects, as the biggest topics
// of a real set do, in the ways quiz writers name them: with a first name
// that always goes with them, possessive, plural, or misspelt.
struct BigTopic {
  // Indices into kSubjects whose rows may get this topic.
  std::vector<std::size_t> subjects;
  double share;  // of those subjects' questions
  // The texts that replace $@, each chosen with equal chance.
  std::vector<const char*> phrases;
  std::vector<const char*> keys;  // the words of the phrases that name the topic
};

// Order counts: TopicFor tries the topics from top to bottom and stops at the first hit. For
// Sport, the Olympics take 7% of rows and the World Cup only 0.93 × 3%, about 2.8%. For
// Literature, Harry Potter takes 7% and Shakespeare about 5.6%.
const BigTopic kBigTopics[] = {
    {{6, 10},
     0.07,
     {"the Harry Potter books", "Harry Potter and the Goblet of Fire",
      "the first Harry Potter film", "Harry Potter's school", "the Harry Potter series"},
     {"Potter", "Goblet"}},
    {{6},
     0.06,
     {"Shakespeare's \"Hamlet\"", "Shakespeare's \"Macbeth\"", "a play by Shakespeare",
      "Shakespeares \"Othello\"", "Shakespeare's \"The Tempest\"", "Shakespeare's sonnets"},
     {"Shakespeare", "Shakespeares", "Hamlet", "Macbeth", "Othello", "Tempest", "sonnets"}},
    {{8},
     0.07,
     {"the Olympic Games", "the 1996 Olympics", "the Winter Olympics", "the Olympic marathon",
      "an Olympic final"},
     {"Olympic", "Olympics", "marathon"}},
    {{11},
     0.20,
     {"the sitcom \"Friends\"", "the TV series Friends", "\"Friends\"", "Friends"},
     {"Friends"}},
    {{8}, 0.03, {"the World Cup", "the 1966 World Cup", "a World Cup final"}, {"Cup"}},
};

// Words of the sentence around a question that are no topic: they come in
// every subject alike.
const std::vector<std::string> kFirstNames =
    Real({"John",      "George",    "William", "James",  "Charles", "Henry",  "Mary",   "Elizabeth",
          "Anne",      "Paul",      "Peter",   "David",  "Michael", "Robert", "Thomas", "Richard",
          "Edward",    "Margaret",  "Frank",   "Jack",   "Harry",   "Sarah",  "Louis",  "Victoria",
          "Alexander", "Catherine", "Jane",    "Joseph", "Arthur",  "Emily"});
// With s = 0.2 the months are nearly even: the last weighs 1 / 12^0.2, about 0.61 of the first.
const std::vector<std::string> kMonths =
    Real({"January", "February", "March", "April", "May", "June", "July", "August", "September",
          "October", "November", "December"});
const std::vector<std::string> kAdverbs =
    Real({"actually", "almost", "always", "also", "usually", "originally", "really", "later",
          "eventually", "generally", "mostly", "never", "famously", "reportedly", "apparently",
          "finally"});
// "wasn't" and "was" each appear twice, so each holds two ranks and is drawn more often than its
// neighbours.
const std::vector<std::string> kContractions =
    Real({"wasn't", "isn't", "didn't", "wasn't", "hasn't", "was", "didnt", "wasnt", "was"});
// Capitalized words of titles, found in works of every kind.
const std::vector<std::string> kTitleWords =
    Real({"Love", "Night", "Man",   "World", "Life",  "Time", "Heart", "Dream", "Blue",   "Little",
          "Dark", "Lost",  "House", "Girl",  "Story", "King", "City",  "Star",  "Secret", "Last"});

// Holds one seeded generator and every word list. All random draws go through rng_, so for a given
// seed the sequence of calls made by the writers fixes the output.
class Corpus {
 public:
  // USED starts with the function words of the frames, so no made-up word can equal one of them.
  explicit Corpus(unsigned seed) : rng_(seed) {
    std::set<std::string> used = {"the",   "of",   "in",  "is",  "was",
                                  "which", "what", "who", "not", "and"};
    // The lists are drawn in this order from the one generator; reordering them changes every word
    // for the same seed.
    std::vector<std::string> nouns = MakeWords(rng_, 8000, 2, used);
    std::vector<std::string> adjectives = MakeWords(rng_, 3000, 2, used);
    std::vector<std::string> verbs = AddEd(MakeWords(rng_, 2000, 2, used));
    // spread_ copies the plain words before they are moved into ZipfWords; WriteVocabulary later
    // reports them as filler.
    spread_ = nouns;
    spread_.insert(spread_.end(), adjectives.begin(), adjectives.end());
    spread_.insert(spread_.end(), verbs.begin(), verbs.end());
    nouns_ = ZipfWords(std::move(nouns), 1.0);
    adjectives_ = ZipfWords(std::move(adjectives), 1.0);
    verbs_ = ZipfWords(std::move(verbs), 1.0);
    // Every subject has its own names, some shared with others, and its
    // own key terms: some real, some made up.
    std::vector<std::string> shared = Names(MakeWords(rng_, 2000, 2, used));
    topics_ = shared;
    std::vector<SubjectWords> real = RealSubjectWords();
    for (std::size_t s = 0; s < std::size(kSubjects); ++s) {
      std::vector<std::string> names = Names(MakeWords(rng_, 2000, 2, used));
      topics_.insert(topics_.end(), names.begin(), names.end());
      // Inserts 500 draws from the shared names at random positions among the subject's own 2000,
      // so each shared name gets a random rank there. A shared name may be drawn more than once.
      for (std::size_t i = 0; i < 500; ++i)
        names.insert(names.begin() + static_cast<long>(rng_() % names.size()),
                     shared[rng_() % shared.size()]);
      names_.push_back(ZipfWords(std::move(names), 1.0));
      // Real terms first, then 60 made-up ones, drawn with s = 0.9.
      std::vector<std::string> terms = real[s].terms;
      for (const std::string& w : MakeWords(rng_, 60, 2, used)) terms.push_back(w);
      // topics_ gathers every subject's names, terms and famous names for the vocabulary file; the
      // shared names were added once, before the loop.
      topics_.insert(topics_.end(), terms.begin(), terms.end());
      topics_.insert(topics_.end(), real[s].famous.begin(), real[s].famous.end());
      terms_.push_back(ZipfWords(std::move(terms), 0.9));
      famous_.push_back(ZipfWords(real[s].famous, 0.8));
    }
    firstNames_ = ZipfWords(kFirstNames, 0.7);
    months_ = ZipfWords(kMonths, 0.2);
    adverbs_ = ZipfWords(kAdverbs, 0.6);
    contractions_ = ZipfWords(kContractions, 0.3);
    titleWords_ = ZipfWords(kTitleWords, 0.6);
  }

  // The big topic of SUBJECT that this question is about, or nullptr.
  const BigTopic* TopicFor(std::size_t subject) {
    // Draws one number for each topic that lists SUBJECT, in kBigTopics order, and returns the
    // first topic whose share exceeds its draw. A subject that no topic lists always gets nullptr
    // and uses no draw.
    for (const BigTopic& t : kBigTopics)
      if (std::find(t.subjects.begin(), t.subjects.end(), subject) != t.subjects.end() &&
          std::uniform_real_distribution<double>(0, 1)(rng_) < t.share)
        return &t;
    return nullptr;
  }

  // Copies FRAME and replaces each $ and the letter after it with a draw from the matching list. A
  // $ at the very end is copied as is, and an unknown letter is copied without its $. For "What is
  // the capital of $P?" the result is the frame text with $P replaced by Name(subject).
  std::string Fill(const char* frame, std::size_t subject, const BigTopic* topic) {
    std::string out;
    for (const char* p = frame; *p; ++p) {
      if (*p != '$' || !p[1]) {
        out += *p;
        continue;
      }
      switch (*++p) {
        case 'N':
          out += nouns_.Pick(rng_);
          break;
        case 'A':
          out += adjectives_.Pick(rng_);
          break;
        case 'V':
          out += verbs_.Pick(rng_);
          break;
        case 'P':
          out += Name(subject);
          break;
        case 'Y':
          out += std::to_string(Year());
          break;
        case 'K':
          out += terms_[subject].Pick(rng_);
          break;
        case 'F':
          out += famous_[subject].Pick(rng_);
          break;
        case 'W':
          out += Person(subject);
          break;
        case 'M':
          out += months_.Pick(rng_);
          break;
        case 'T':
          out += Title();
          break;
        case 'D':
          out += adverbs_.Pick(rng_);
          break;
        case 'C':
          out += contractions_.Pick(rng_);
          break;
        case '@':
          // Without a topic, $@ becomes a subject name.
          out += topic ? topic->phrases[rng_() % topic->phrases.size()] : Name(subject);
          break;
        default:
          out += *p;
      }
    }
    return out;
  }

  std::string Name(std::size_t subject) {
    std::string name = names_[subject].Pick(rng_);
    // One call in three adds a second name from the same subject list.
    if (rng_() % 3 == 0) name += ' ' + names_[subject].Pick(rng_);  // two-word names
    return name;
  }
  // A first name common to every subject and a surname of this one.
  std::string Person(std::size_t subject) {
    return firstNames_.Pick(rng_) + ' ' + names_[subject].Pick(rng_);
  }
  std::string Title() {
    // Half of the titles add " of " and a capitalized noun after the title word.
    std::string title = "The " + titleWords_.Pick(rng_);
    if (rng_() % 2) title += " of " + Capitalized(nouns_.Pick(rng_));
    return title;
  }
  int Year() {
    // Raising u in [0, 1) to the power 0.25 pushes years late: the result runs from 1000 to 2019,
    // u = 0.5 gives 1857, and a year before 1510 needs u below 0.0625.
    return 1000 + static_cast<int>(
                      std::pow(std::uniform_real_distribution<double>(0, 1)(rng_), 0.25) * 1020);
  }

  // The caller draws BASE once per row, so the four Year answers lie within 30 years of one
  // another and all four Measure answers share a unit.
  std::string Answer(Kind kind, std::size_t subject, int base) {
    switch (kind) {
      case Kind::Name:
        // Three answers in four come from the subject's names, one in four from its famous list.
        return rng_() % 4 ? Name(subject) : famous_[subject].Pick(rng_);
      case Kind::Person:
        return rng_() % 2 ? Person(subject) : Name(subject);
      case Kind::Year:
        // Yields a year from base - 30 to base + 30.
        return std::to_string(base + static_cast<int>(rng_() % 61) - 30);
      case Kind::Number:
        // One number in four ranges from 1 to 1000, the rest from 1 to 30.
        return std::to_string(1 + rng_() % (rng_() % 4 == 0 ? 1000 : 30));
      case Kind::Title:
        return Title();
      case Kind::Measure: {
        static const char* const units[] = {" km", " miles", " metres", " days", " years", "kg"};
        // base % 6 picks the unit, which is the same for every answer of the row.
        return std::to_string(2 + rng_() % 400) + units[base % std::size(units)];
      }
      case Kind::Sentence: {
        static const char* const openings[] = {"He $V the ", "She $V her ", "They $V the ",
                                               "It was $V by the ", "One of them $V the "};
        // The opening's $V is filled with no topic; a key term, " of " and a subject name follow.
        return Fill(openings[rng_() % std::size(openings)], subject, nullptr) +
               terms_[subject].Pick(rng_) + " of " + Name(subject);
      }
      // Thing uses the fallback below: half the time an adjective and a key term, otherwise a
      // capitalized noun.
      case Kind::Thing:
        break;
    }
    return rng_() % 2 ? adjectives_.Pick(rng_) + ' ' + terms_[subject].Pick(rng_)
                      : Capitalized(nouns_.Pick(rng_));
  }

  unsigned Next() { return rng_(); }

  // The words of the corpus by what they are to a reader looking for a
  // topic: "topic" (names, places, works and key terms of a subject),
  // "weak" (first names, months, title words) and "filler" (words every
  // subject uses alike).
  void WriteVocabulary(std::ostream& out) const {
    // Writes one word and its role per line, separated by a tab. A word that appears in several
    // lists, or twice in one list, is written once for each appearance.
    for (const std::string& w : topics_) out << w << "\ttopic\n";
    for (const BigTopic& t : kBigTopics)
      for (const char* key : t.keys) out << key << "\ttopic\n";
    for (const auto* list : {&kFirstNames, &kMonths, &kTitleWords})
      for (const std::string& w : *list) out << w << "\tweak\n";
    for (const std::string& w : kAdverbs) out << w << "\tfiller\n";
    for (const std::string& w : kContractions) out << w << "\tfiller\n";
    for (const std::string& w : spread_) out << w << "\tfiller\n";
  }

 private:
  std::mt19937 rng_;
  std::vector<std::string> topics_, spread_;
  ZipfWords nouns_, adjectives_, verbs_, firstNames_, months_, adverbs_, contractions_, titleWords_;
  std::vector<ZipfWords> names_, terms_, famous_;

  static std::vector<std::string> AddEd(std::vector<std::string> words) {
    // Adds d after a final e and ed otherwise, so "bake" becomes "baked" and "trum" becomes
    // "trumed".
    for (std::string& w : words) w += w.back() == 'e' ? "d" : "ed";
    return words;
  }
  static std::vector<std::string> Names(std::vector<std::string> words) {
    for (std::string& w : words) w = Capitalized(w);
    return words;
  }
};

// The frames that name a big topic ("@"), and the others.
bool NamesTopic(const Frame& frame) {
  // True when the frame contains the $@ slot.
  return std::string(frame.text).find("$@") != std::string::npos;
}

}  // namespace

// Keeps only letters and digits, lowercased, so "Who's there?" and "whos there" share a key. The
// writers use it to reject repeats that differ only in case, spacing or punctuation.
std::string CorpusKey(const std::string& s) {
  std::string k;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c)))
      k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

// Quotes only cells that hold a comma, a double quote or a newline, doubling each quote inside, so
// He said "hi" becomes "He said ""hi""". All other cells are written as they stand.
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + '"';
}

void WriteQuizCorpusVocabulary(const std::string& path, unsigned seed) {
  std::ofstream out(path);
  // A fresh Corpus with the same seed draws the same word lists as WriteQuizCorpusCsv, so the file
  // describes the words of that CSV.
  Corpus(seed).WriteVocabulary(out);
}

void WriteQuizCorpusCsv(const std::string& path, int rows, unsigned seed) {
  Corpus corpus(seed);
  std::ofstream out(path);
  out << "subject,question,answer,wrong1,wrong2,wrong3,hint,reference\n";
  std::set<std::string> seen;
  for (int i = 0; i < rows; ++i) {
    // Subjects are not equally large: the first ones hold the most questions.
    std::size_t subject = std::min<std::size_t>(corpus.Next() % std::size(kSubjects),
                                                corpus.Next() % std::size(kSubjects));
    // The topic is fixed before the frame, and the loop below accepts only frames whose use of $@
    // agrees with it.
    const BigTopic* topic = corpus.TopicFor(subject);
    const Frame* frame;
    std::string question;
    do {
      question.clear();
      frame = &kFrames[corpus.Next() % std::size(kFrames)];
      // A mismatch leaves the question empty. In a do-while, continue jumps to the condition,
      // which then retries.
      if (NamesTopic(*frame) != (topic != nullptr)) continue;
      question = corpus.Fill(frame->text, subject, topic);
    } while (question.empty() || question.size() > 250 || !seen.insert(CorpusKey(question)).second);
    out << kSubjects[subject] << ',' << CsvField(question);
    std::set<std::string> answers;
    // Drawn once per row and passed to each answer, so Year and Measure answers stay consistent
    // within the row.
    const int base = corpus.Year();
    // Draws until there are four answers with distinct keys; the first one written fills the
    // answer column and the next three the wrong ones. Answers over 80 characters are dropped and
    // drawn again.
    while (answers.size() < 4) {
      std::string answer = corpus.Answer(frame->answer, subject, base);
      if (answer.size() <= 80 && answers.insert(CorpusKey(answer)).second)
        out << ',' << CsvField(answer);
    }
    // The hint is filled before the decision to keep it, so its draws happen on every row.
    std::string hint = corpus.Fill(kHints[corpus.Next() % std::size(kHints)], subject, nullptr);
    // The hint is kept two times in three when it fits in 90 characters; otherwise the cell stays
    // empty, so the row still has eight cells.
    out << ',' << (corpus.Next() % 3 && hint.size() <= 90 ? CsvField(hint) : "");
    std::string reference =
        corpus.Fill(kReferences[corpus.Next() % std::size(kReferences)], subject, nullptr);
    // The reference is kept half the time, under the same 90-character limit.
    out << ',' << (corpus.Next() % 2 && reference.size() <= 90 ? CsvField(reference) : "") << '\n';
  }
}
