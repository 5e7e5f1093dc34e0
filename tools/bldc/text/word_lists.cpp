/*
 * Six sorted lists of lowercase English words are merged, on first use, into one hash map from
 * each word to the OR of the kind values of every list it is on; WordKinds and the six Is...Word
 * predicates read only that map. Lookup is exact and case-sensitive, so callers pass words already
 * lowercased and stripped of punctuation, as the "lower" parameter says. A word may sit on several
 * lists and then answers to all of them: "may" is both a general word and a calendar word, "eight"
 * both a general and a number word. The lists are checked for order at compile time, so a word
 * added out of alphabetical place stops the build.
 */
#include "tools/bldc/text/word_lists.h"

#include <algorithm>
#include <array>

#include "tools/bldc/text/text_hash.h"

namespace {

// Short function words of English (articles, pronouns, prepositions, conjunctions, auxiliaries).
// Some also appear on other lists ("known", "often", "these" on kQuizFrame, "one" on
// kNumberWords), and the map then holds both kinds for them.
constexpr auto kFiller = std::to_array<std::string_view>({
    "about",   "above",   "after",   "again",   "against", "all",     "also",    "among", "and",
    "another", "any",     "are",     "around",  "because", "been",    "before",  "being", "below",
    "between", "both",    "but",     "called",  "can",     "could",   "did",     "does",  "doing",
    "done",    "down",    "during",  "each",    "either",  "else",    "ever",    "every", "few",
    "for",     "from",    "further", "had",     "has",     "have",    "having",  "her",   "here",
    "hers",    "herself", "him",     "himself", "his",     "how",     "into",    "its",   "itself",
    "just",    "known",   "like",    "made",    "make",    "many",    "more",    "most",  "much",
    "must",    "name",    "named",   "neither", "nor",     "not",     "now",     "off",   "often",
    "once",    "one",     "only",    "onto",    "other",   "our",     "ours",    "out",   "over",
    "own",     "same",    "she",     "should",  "since",   "some",    "such",    "than",  "that",
    "the",     "their",   "theirs",  "them",    "then",    "there",   "these",   "they",  "this",
    "those",   "through", "too",     "under",   "until",   "upon",    "used",    "very",  "was",
    "way",     "were",    "what",    "when",    "where",   "whether", "which",   "while", "who",
    "whom",    "whose",   "why",     "will",    "with",    "within",  "without", "would", "yet",
    "you",     "your",    "yours",
});

// Words that quiz questions are framed with rather than about: a list of
// them would only be long, never helpful.
constexpr auto kQuizFrame = std::to_array<std::string_view>({
    "best",    "biggest",   "came",   "century", "common",  "commonly", "country",  "famous",
    "first",   "following", "four",   "give",    "given",   "highest",  "kind",     "known",
    "largest", "last",      "least",  "longest", "main",    "nickname", "number",   "often",
    "part",    "people",    "person", "place",   "popular", "second",   "smallest", "still",
    "term",    "these",     "three",  "title",   "two",     "type",     "usually",  "word",
    "words",   "year",      "years",
});

// Words of every subject alike, that lead to no topic.
constexpr auto kGeneral = std::to_array<std::string_view>({
    "able",          "absolutely",  "abundant",    "accepted",   "according",   "across",
    "act",           "acted",       "acting",      "action",     "active",      "actual",
    "actually",      "add",         "added",       "adding",     "adds",        "afterwards",
    "ago",           "ahead",       "aim",         "alive",      "allow",       "allowed",
    "allows",        "almost",      "alone",       "along",      "already",     "although",
    "always",        "amid",        "amongst",     "amount",     "ancient",     "answer",
    "answered",      "answers",     "anybody",     "anyone",     "anything",    "anyway",
    "anywhere",      "apart",       "appear",      "appeared",   "appears",     "approximately",
    "area",          "areas",       "arent",       "arrive",     "arrived",     "ask",
    "asked",         "asks",        "ate",         "away",       "back",        "bad",
    "based",         "basic",       "beat",        "beaten",     "beats",       "became",
    "become",        "becomes",     "becoming",    "began",      "begin",       "beginning",
    "begins",        "begun",       "behind",      "believe",    "believed",    "believes",
    "belong",        "belongs",     "beneath",     "beside",     "besides",     "better",
    "beyond",        "big",         "bigger",      "bit",        "born",        "bottom",
    "bought",        "break",       "breaks",      "breathe",    "bring",       "brings",
    "broke",         "broken",      "brought",     "build",      "building",    "builds",
    "built",         "buy",         "call",        "calling",    "calls",       "cannot",
    "cant",          "care",        "carried",     "carries",    "carry",       "carrying",
    "case",          "cases",       "catch",       "catches",    "caught",      "cause",
    "caused",        "causes",      "certain",     "certainly",  "change",      "changed",
    "changes",       "changing",    "cheap",       "chose",      "chosen",      "claim",
    "claimed",       "claims",      "classic",     "clean",      "clear",       "clearly",
    "close",         "closed",      "closely",     "closer",     "closest",     "collect",
    "collects",      "come",        "comes",       "coming",     "compete",     "competes",
    "complete",      "completed",   "completely",  "consider",   "considered",  "contain",
    "contained",     "contains",    "continue",    "continued",  "correct",     "correctly",
    "couldn",        "couldnt",     "count",       "counts",     "course",      "cover",
    "covered",       "covers",      "create",      "created",    "creates",     "creating",
    "currently",     "cut",         "cuts",        "daily",      "deal",        "decide",
    "decided",       "describe",    "described",   "describes",  "despite",     "detect",
    "detects",       "didn",        "didnt",       "die",        "died",        "dies",
    "different",     "differently", "difficult",   "directly",   "doesn",       "doesnt",
    "don",           "dont",        "double",      "draw",       "drawn",       "draws",
    "drew",          "earlier",     "earliest",    "early",      "easily",      "easy",
    "eat",           "eaten",       "eating",      "eats",       "eight",       "eighth",
    "eighty",        "eleven",      "empty",       "end",        "ended",       "ending",
    "ends",          "enough",      "entire",      "entirely",   "equal",       "escape",
    "escaped",       "escapes",     "escaping",    "especially", "even",        "event",
    "events",        "eventually",  "everybody",   "everyone",   "everything",  "exactly",
    "example",       "except",      "exist",       "existed",    "exists",      "expected",
    "expensive",     "extra",       "fact",        "fail",       "failed",      "fairly",
    "fall",          "fallen",      "falls",       "false",      "far",         "fast",
    "feel",          "felt",        "fewer",       "fifth",      "fifty",       "fight",
    "fights",        "final",       "finally",     "find",       "finding",     "finds",
    "fine",          "five",        "flat",        "flew",       "flies",       "flown",
    "follow",        "followed",    "follows",     "form",       "formed",      "formerly",
    "forms",         "forty",       "fought",      "found",      "fourth",      "free",
    "frequently",    "front",       "full",        "fully",      "gave",        "general",
    "generally",     "get",         "gets",        "getting",    "gives",       "giving",
    "goes",          "going",       "gone",        "good",       "got",         "great",
    "greater",       "greatest",    "greatly",     "grew",       "group",       "grow",
    "growing",       "grown",       "grows",       "hadn",       "hadnt",       "half",
    "happen",        "happened",    "happens",     "hard",       "hardly",      "hasn",
    "hasnt",         "haven",       "havent",      "held",       "help",        "helped",
    "helps",         "hes",         "high",        "higher",     "hit",         "hits",
    "hold",          "holding",     "holds",       "hour",       "huge",        "hundred",
    "idea",          "important",   "include",     "included",   "includes",    "including",
    "incorrect",     "indeed",      "independent", "inside",     "instead",     "intact",
    "international", "involved",    "isn",         "isnt",       "ive",         "jump",
    "jumped",        "jumps",       "keep",        "keeping",    "keeps",       "kept",
    "kinds",         "knew",        "know",        "knows",      "laid",        "large",
    "largely",       "larger",      "late",        "later",      "latest",      "lay",
    "lays",          "lead",        "leading",     "leads",      "leave",       "leaves",
    "led",           "left",        "less",        "let",        "lets",        "lie",
    "lies",          "liked",       "likely",      "little",     "live",        "lived",
    "lives",         "living",      "long",        "longer",     "look",        "looked",
    "looks",         "lose",        "lost",        "lot",        "lots",        "loud",
    "low",           "lower",       "lowest",      "loyal",      "mainly",      "major",
    "makes",         "making",      "manage",      "maximum",    "may",         "maybe",
    "mean",          "meaning",     "means",       "meant",      "meet",        "member",
    "members",       "middle",      "might",       "million",    "mind",        "minimum",
    "minute",        "minutes",     "miss",        "modern",     "mostly",      "move",
    "moved",         "moves",       "moving",      "names",      "national",    "native",
    "natural",       "near",        "nearly",      "need",       "needed",      "needs",
    "never",         "new",         "next",        "nine",       "ninth",       "nobody",
    "none",          "normally",    "notable",     "noted",      "nothing",     "numbers",
    "occur",         "occurred",    "occurs",      "offer",      "offered",     "official",
    "old",           "older",       "oldest",      "ones",       "open",        "opened",
    "opens",         "opposite",    "order",       "originally", "others",      "otherwise",
    "outside",       "overall",     "particular",  "partly",     "parts",       "pass",
    "passed",        "past",        "per",         "perform",    "performed",   "performs",
    "perhaps",       "period",      "placed",      "places",     "played",      "point",
    "possible",      "possibly",    "precious",    "pretty",     "previous",    "previously",
    "private",       "probably",    "produce",     "produced",   "produces",    "public",
    "pull",          "pulled",      "pulls",       "put",        "quick",       "quite",
    "rare",          "rather",      "reach",       "reached",    "reaches",     "read",
    "real",          "really",      "reason",      "recently",   "refer",       "referred",
    "refers",        "regarded",    "regardless",  "related",    "remain",      "remained",
    "remains",       "reportedly",  "result",      "resulted",   "results",     "return",
    "returned",      "returns",     "right",       "rise",       "risen",       "rises",
    "rose",          "roughly",     "round",       "run",        "running",     "runs",
    "said",          "sang",        "sank",        "saw",        "say",         "says",
    "see",           "seem",        "seemed",      "seems",      "seen",        "seldom",
    "self",          "send",        "sent",        "separate",   "separated",   "separates",
    "serve",         "served",      "serves",      "set",        "sets",        "seven",
    "several",       "shall",       "share",       "shared",     "shares",      "shes",
    "short",         "shortly",     "shouldn",     "shouldnt",   "show",        "showed",
    "shown",         "shows",       "side",        "similar",    "simple",      "sing",
    "single",        "sings",       "sink",        "sinks",      "six",         "sixth",
    "sixty",         "sleep",       "sleeps",      "slept",      "slow",        "small",
    "smaller",       "somebody",    "someone",     "something",  "sometimes",   "somewhere",
    "soon",          "sort",        "sorts",       "special",    "spent",       "stand",
    "standard",      "standing",    "stands",      "start",      "started",     "starting",
    "starts",        "stated",      "statement",   "statements", "stay",        "stayed",
    "stood",         "stop",        "stopped",     "strict",     "strike",      "strikes",
    "struck",        "stuff",       "suggest",     "suggested",  "sung",        "sunk",
    "supposed",      "sure",        "sweep",       "swept",      "take",        "taken",
    "takes",         "taking",      "tell",        "ten",        "tend",        "terms",
    "thats",         "theyre",      "theyve",      "thin",       "thing",       "things",
    "think",         "third",       "thirty",      "though",     "thought",     "thousand",
    "threw",         "throughout",  "throw",       "thrown",     "throws",      "thus",
    "tiny",          "today",       "together",    "told",       "took",        "top",
    "total",         "totally",     "toward",      "towards",    "traditional", "tried",
    "tries",         "true",        "truly",       "try",        "trying",      "turn",
    "turned",        "turns",       "twelve",      "twenty",     "twice",       "types",
    "typical",       "typically",   "unable",      "universal",  "unknown",     "unless",
    "unlike",        "unlikely",    "use",         "uses",       "using",       "usual",
    "various",       "via",         "violent",     "walk",       "walked",      "walks",
    "wanted",        "wants",       "wasn",        "wasnt",      "ways",        "weeks",
    "well",          "went",        "weren",       "werent",     "weve",        "whatever",
    "whats",         "whenever",    "whereas",     "whole",      "wide",        "widely",
    "win",           "winning",     "wins",        "wish",       "won",         "wont",
    "wooden",        "work",        "worked",      "works",      "worst",       "worth",
    "wouldn",        "wouldnt",     "write",       "writes",     "written",     "wrong",
    "wrote",         "yes",         "young",       "youre",      "youve",
});

// Month and weekday names, lowercase. "may" is also on kGeneral, so WordKinds("may") carries both
// kCalendarWord and kGeneralWord, and a caller that tests only one predicate sees the word as that
// kind alone.
constexpr auto kCalendar = std::to_array<std::string_view>({
    "april",     "august", "december", "february", "friday",    "january", "july",
    "june",      "march",  "may",      "monday",   "november",  "october", "saturday",
    "september", "sunday", "thursday", "tuesday",  "wednesday",
});

// Cardinal number words plus "dozen", "hundred", "thousand", "million" and "billion"; ordinals
// such as "fifth" are not here but on kGeneral. Several entries ("eight", "ten", "twenty",
// "hundred") are also on kGeneral.
constexpr auto kNumberWords = std::to_array<std::string_view>({
    "billion", "dozen",    "eight",  "eighteen",  "eighty",  "eleven",  "fifteen", "fifty",
    "five",    "forty",    "four",   "fourteen",  "hundred", "million", "nine",    "nineteen",
    "ninety",  "one",      "seven",  "seventeen", "seventy", "six",     "sixteen", "sixty",
    "ten",     "thirteen", "thirty", "thousand",  "three",   "twelve",  "twenty",  "two",
});

// Units of measure as answers write them after a number, whole and
// abbreviated: "42 km", "27 days", "3 kg", "100 degrees".
constexpr auto kUnits = std::to_array<std::string_view>({
    "acre",         "acres",      "amp",         "ampere",     "amperes",     "amps",
    "atm",          "atmosphere", "atmospheres", "au",         "bar",         "bit",
    "bits",         "bpm",        "byte",        "bytes",      "cal",         "calorie",
    "calories",     "carat",      "carats",      "cc",         "celsius",     "centimeter",
    "centimeters",  "centimetre", "centimetres", "centuries",  "century",     "cl",
    "cm",           "day",        "days",        "db",         "decade",      "decades",
    "decibel",      "decibels",   "degree",      "degrees",    "dl",          "fahrenheit",
    "fathom",       "fathoms",    "feet",        "foot",       "ft",          "furlong",
    "furlongs",     "g",          "gallon",      "gallons",    "gb",          "ghz",
    "gram",         "grams",      "gw",          "ha",         "hectare",     "hectares",
    "hertz",        "hour",       "hours",       "hr",         "hrs",         "hz",
    "inch",         "inches",     "joule",       "joules",     "kb",          "kbps",
    "kcal",         "kelvin",     "kg",          "khz",        "kilogram",    "kilograms",
    "kilometer",    "kilometers", "kilometre",   "kilometres", "kj",          "km",
    "kmh",          "knot",       "knots",       "kpa",        "kph",         "kw",
    "kwh",          "lb",         "lbs",         "league",     "leagues",     "lightyear",
    "lightyears",   "liter",      "liters",      "litre",      "litres",      "m",
    "mb",           "mbps",       "meter",       "meters",     "metre",       "metres",
    "mg",           "mhz",        "mi",          "micron",     "microns",     "mile",
    "miles",        "millennia",  "millennium",  "milligram",  "milligrams",  "millilitre",
    "millilitres",  "millimeter", "millimeters", "millimetre", "millimetres", "millisecond",
    "milliseconds", "min",        "mins",        "minute",     "minutes",     "ml",
    "mm",           "month",      "months",      "mpg",        "mph",         "ms",
    "mw",           "newton",     "newtons",     "nm",         "ohm",         "ohms",
    "ounce",        "ounces",     "oz",          "parsec",     "parsecs",     "pascal",
    "pascals",      "percent",    "pint",        "pints",      "pixel",       "pixels",
    "pound",        "pounds",     "psi",         "quart",      "quarts",      "rpm",
    "sec",          "second",     "seconds",     "secs",       "sq",          "tb",
    "times",        "ton",        "tonne",       "tonnes",     "tons",        "volt",
    "volts",        "watt",       "watts",       "week",       "weeks",       "yard",
    "yards",        "yd",         "yds",         "year",       "years",       "yr",
    "yrs",
});

// Compile-time order check for any of the lists, whatever its length; N is deduced from the
// std::array built by std::to_array.
template <std::size_t N>
constexpr bool Sorted(const std::array<std::string_view, N>& list) {
  // std::is_sorted uses string_view's operator<, a byte-wise comparison, so "lightyear" must
  // follow "league" and any uppercase letter would sort before every lowercase one. The lookup
  // itself goes through the hash map built in Kinds, so the order is only checked, not searched.
  return std::is_sorted(list.begin(), list.end());
}
// One assertion covers all six lists, so adding a word out of alphabetical place to any of them
// fails the build here rather than at run time.
static_assert(Sorted(kFiller) && Sorted(kQuizFrame) && Sorted(kGeneral) && Sorted(kCalendar) &&
              Sorted(kNumberWords) && Sorted(kUnits));

// Every word of the lists with the lists it is on.
const TextViewMap<unsigned>& Kinds() {
  // A function-local static is built once, on the first call to Kinds, and C++ guarantees that
  // initialization runs only once even if several threads call at the same time; later calls
  // return the same map.
  static const TextViewMap<unsigned> kinds = [] {
    // The map's keys are views into the string literals of the lists, which have static storage,
    // so they outlive the map as TextViewMap requires and no word is copied.
    TextViewMap<unsigned> map;
    // Generic lambda so that arrays of different lengths can be passed to the same helper.
    auto add = [&](const auto& list, unsigned kind) {
      // operator[] inserts a new word with the value 0 before the OR, so the first list a word is
      // on sets its first kind and each later list adds to it. A word repeated within one list
      // just ORs the same value again.
      for (std::string_view w : list) map[w] |= kind;
    };
    // The order of these calls does not change the result, since each only ORs its kind into the
    // words' values.
    add(kFiller, kFillerWord);
    add(kQuizFrame, kQuizFrameWord);
    add(kGeneral, kGeneralWord);
    add(kCalendar, kCalendarWord);
    add(kNumberWords, kNumberWord);
    add(kUnits, kUnitWord);
    // The map holds one entry per distinct word across all lists; words shared by several lists,
    // like "hour" (kGeneral and kUnits), are counted once.
    return map;
  }();
  // Returned by reference, so the map is never copied; callers get a read-only view of it.
  return kinds;
}

}  // namespace

// The kinds of LOWER as a bitwise OR of the list constants, or 0 when it is on no list. The match
// is exact: "May", "may," or " may" all give 0, and only "may" gives kCalendarWord | kGeneralWord.
unsigned WordKinds(std::string_view lower) {
  // The first call pays for building the map; every call after that is one hash lookup.
  const auto& kinds = Kinds();
  const auto it = kinds.find(lower);
  // Unknown words, and the empty string since no list holds it, fall into the 0 branch rather than
  // inserting anything, because find is used and not operator[].
  return it == kinds.end() ? 0 : it->second;
}

// Each predicate masks WordKinds with one list's value and converts the result to bool, so it is
// true whenever the word is on that list, whatever other lists it is also on.
bool IsFillerWord(std::string_view lower) { return WordKinds(lower) & kFillerWord; }
// "known", "often" and "these" make both this and IsFillerWord true, being on kFiller as well as
// kQuizFrame.
bool IsQuizFrameWord(std::string_view lower) { return WordKinds(lower) & kQuizFrameWord; }
// The contractions appear on kGeneral both with the apostrophe dropped ("dont", "isnt") and cut
// off before it ("don", "isn"), so either way of splitting a word like "don't" matches.
bool IsGeneralWord(std::string_view lower) { return WordKinds(lower) & kGeneralWord; }
// Only the twelve months and seven weekdays match, not abbreviations like "jan" or "mon", which
// are on no list.
bool IsCalendarWord(std::string_view lower) { return WordKinds(lower) & kCalendarWord; }
// Only number words match; digits such as "42" are on no list and give false.
bool IsNumberWord(std::string_view lower) { return WordKinds(lower) & kNumberWord; }
// Units match alone, as the bare word; "42 km" must be split so that "km" is passed by itself.
// Single-letter units "g" and "m" are on kUnits, so any lone "g" or "m" counts as a unit here.
bool IsUnitWord(std::string_view lower) { return WordKinds(lower) & kUnitWord; }
