// Whole words of a typed answer, read as a player means them: numbers said
// in words, regnal and sequence numbers, abbreviated names, hyphens.
#include "game/answer_words.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "game/text_class.h"

namespace {

constexpr std::size_t TextMax = AnswerTextSize - 1;

bool IsLetter(char c) { return IsAnswerUpper(static_cast<unsigned char>(c)); }
bool IsDigit(char c) { return IsAnswerDigit(static_cast<unsigned char>(c)); }
bool IsSpace(char c) { return IsAnswerSpace(static_cast<unsigned char>(c)); }
bool IsAlnum(char c) { return IsLetter(c) || IsDigit(c); }

struct NumberName {
  std::string_view word;
  unsigned long long value;
};

constexpr NumberName Cardinals[] = {
    {"ONE", 1},
    {"TWO", 2},
    {"THREE", 3},
    {"FOUR", 4},
    {"FIVE", 5},
    {"SIX", 6},
    {"SEVEN", 7},
    {"EIGHT", 8},
    {"NINE", 9},
    {"TEN", 10},
    {"ELEVEN", 11},
    {"TWELVE", 12},
    {"THIRTEEN", 13},
    {"FOURTEEN", 14},
    {"FIFTEEN", 15},
    {"SIXTEEN", 16},
    {"SEVENTEEN", 17},
    {"EIGHTEEN", 18},
    {"NINETEEN", 19},
    {"TWENTY", 20},
    {"THIRTY", 30},
    {"FORTY", 40},
    {"FIFTY", 50},
    {"SIXTY", 60},
    {"SEVENTY", 70},
    {"EIGHTY", 80},
    {"NINETY", 90},
    {"HUNDRED", 100},
    {"THOUSAND", 1000},
    {"MILLION", 1000000},
    {"BILLION", 1000000000},
};

constexpr NumberName Ordinals[] = {
    {"FIRST", 1},        {"SECOND", 2},      {"THIRD", 3},       {"FOURTH", 4},
    {"FIFTH", 5},        {"SIXTH", 6},       {"SEVENTH", 7},     {"EIGHTH", 8},
    {"NINTH", 9},        {"TENTH", 10},      {"ELEVENTH", 11},   {"TWELFTH", 12},
    {"THIRTEENTH", 13},  {"FOURTEENTH", 14}, {"FIFTEENTH", 15},  {"SIXTEENTH", 16},
    {"SEVENTEENTH", 17}, {"EIGHTEENTH", 18}, {"NINETEENTH", 19}, {"TWENTIETH", 20},
    {"THIRTIETH", 30},   {"FORTIETH", 40},   {"FIFTIETH", 50},   {"SIXTIETH", 60},
    {"SEVENTIETH", 70},  {"EIGHTIETH", 80},  {"NINETIETH", 90},
};

template <std::size_t N>
unsigned long long ValueIn(const NumberName (&table)[N], std::string_view word) {
  for (const NumberName& n : table)
    if (n.word == word) return n.value;
  return 0;
}

unsigned long long CardinalValue(std::string_view word) { return ValueIn(Cardinals, word); }
unsigned long long OrdinalValue(std::string_view word) { return ValueIn(Ordinals, word); }
bool IsNumberWord(std::string_view word) { return CardinalValue(word) || OrdinalValue(word); }

// The run of letters that ends just before END, or starts at START.
std::string_view WordEndingAt(const char* text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && IsLetter(text[start - 1])) --start;
  return {text + start, end - start};
}
std::string_view WordStartingAt(const char* text, std::size_t start) {
  std::size_t end = start;
  while (IsLetter(text[end])) ++end;
  return {text + start, end - start};
}

// A hyphen that joins two words, no number word among them.
bool JoinsWords(const char* text, std::size_t at) {
  if (at == 0 || !IsLetter(text[at - 1]) || !IsLetter(text[at + 1])) return false;
  return !IsNumberWord(WordEndingAt(text, at)) && !IsNumberWord(WordStartingAt(text, at + 1));
}

// Hyphens between letters or digits become spaces, or go (Joined).
void ReadHyphens(char* text, HyphenReading hyphens) {
  char source[AnswerTextSize];
  std::strcpy(source, text);
  char* out = text;
  for (std::size_t at = 0; source[at]; ++at) {
    const char c = source[at];
    if (c != '-' || at == 0 || !IsAlnum(source[at - 1]) || !IsAlnum(source[at + 1])) {
      *out++ = c;
    } else if (hyphens == HyphenReading::Spaced || !JoinsWords(source, at)) {
      *out++ = ' ';
    }
  }
  *out = '\0';
}

// The text as runs of letters and runs of digits; what lies between two
// runs is their separator.
struct Token {
  std::uint16_t start, end;
  bool letters;
};

class Tokens {
 public:
  explicit Tokens(const char* text) : text_(text) {
    for (std::size_t at = 0; text[at] && count_ < Max;) {
      if (!IsAlnum(text[at])) {
        ++at;
        continue;
      }
      const bool letters = IsLetter(text[at]);
      const std::size_t start = at;
      while (text[at] && IsAlnum(text[at]) && IsLetter(text[at]) == letters) ++at;
      tokens_[count_++] = {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(at),
                           letters};
    }
  }
  int Count() const { return count_; }
  const Token& operator[](int i) const { return tokens_[i]; }
  std::string_view Text(int i) const {
    return {text_ + tokens_[i].start, static_cast<std::size_t>(tokens_[i].end - tokens_[i].start)};
  }
  bool Word(int i, std::string_view word) const {
    return i < count_ && tokens_[i].letters && Text(i) == word;
  }
  // The separator before token I (I may be Count(): the text's tail).
  std::string_view Before(int i) const {
    const std::size_t from = i == 0 ? 0 : tokens_[i - 1].end;
    const std::size_t to = i < count_ ? tokens_[i].start : std::strlen(text_);
    return {text_ + from, to - from};
  }
  // Token I follows the one before it after whitespace alone.
  bool SpacedFromPrevious(int i) const {
    if (i <= 0 || i >= count_) return false;
    const std::string_view gap = Before(i);
    if (gap.empty()) return false;
    for (char c : gap)
      if (!IsSpace(c)) return false;
    return true;
  }

 private:
  static constexpr int Max = static_cast<int>(AnswerTextSize);
  const char* text_;
  Token tokens_[Max];
  int count_ = 0;
};

// The value of a Roman numeral written the usual way (at most 3999), or 0.
// A lone L, C, D or M is more often a letter than a number, so a numeral
// must hold an I, V or X.
unsigned long long RomanValue(std::string_view word) {
  if (word.empty() || word.size() > 15 || word.find_first_of("IVX") == std::string_view::npos)
    return 0;
  static constexpr struct {
    const char* digits;
    unsigned value;
  } Steps[] = {{"M", 1000}, {"CM", 900}, {"D", 500}, {"CD", 400}, {"C", 100}, {"XC", 90}, {"L", 50},
               {"XL", 40},  {"X", 10},   {"IX", 9},  {"V", 5},    {"IV", 4},  {"I", 1}};
  // Read greedily, then written back the usual way: only a numeral that
  // comes back as it was is taken (so IIII, IC and VX are words).
  unsigned value = 0;
  std::size_t at = 0;
  for (const auto& step : Steps) {
    const std::size_t length = std::strlen(step.digits);
    while (word.substr(at, length) == step.digits) {
      value += step.value;
      at += length;
    }
  }
  if (at != word.size() || value == 0 || value > 3999) return 0;
  char written[32];
  std::size_t length = 0;
  unsigned rest = value;
  for (const auto& step : Steps)
    for (; rest >= step.value; rest -= step.value)
      for (const char* d = step.digits; *d; ++d) written[length++] = *d;
  return std::string_view(written, length) == word ? value : 0;
}

// A whole number in digits, alone between spaces (not 7 of 7.5), of at most
// nine digits so that it can be multiplied by a billion.
bool PlainDigits(const char* text, const Token& token, unsigned long long& value) {
  if (token.letters || token.end - token.start > 9) return false;
  if (token.start > 0 && !IsSpace(text[token.start - 1])) return false;
  value = 0;
  for (std::size_t at = token.start; at < token.end; ++at)
    value = value * 10 + static_cast<unsigned>(text[at] - '0');
  return true;
}

// A phrase of number words from token FIRST: its value and the token after
// it. False when no number word starts there.
bool ReadNumberPhrase(const char* text, const Tokens& tokens, int first, unsigned long long& value,
                      int& next) {
  unsigned long long total = 0, current = 0, lastScale = ~0ull;
  int words = 0;
  bool found = false;
  const auto scaleAt = [&](int i) {
    if (i >= tokens.Count() || !tokens[i].letters || !tokens.SpacedFromPrevious(i)) return 0ull;
    const unsigned long long v = CardinalValue(tokens.Text(i));
    return v >= 100 ? v : 0ull;
  };
  const auto smallAt = [&](int i) {
    if (i >= tokens.Count() || !tokens[i].letters || !tokens.SpacedFromPrevious(i)) return 0ull;
    const unsigned long long v = CardinalValue(tokens.Text(i));
    return v < 100 ? v : 0ull;
  };
  for (int i = first; i < tokens.Count(); ++i) {
    if (i > first && !tokens.SpacedFromPrevious(i)) break;
    if (i == first && !tokens[i].letters) {
      // "3 million", "15 hundred": digits count only before a scale word.
      unsigned long long digits = 0;
      if (!PlainDigits(text, tokens[i], digits) || !scaleAt(i + 1)) return false;
      current = digits;
      continue;
    }
    if (!tokens[i].letters) break;
    const std::string_view word = tokens.Text(i);
    if (i == first && word == "A" && scaleAt(i + 1)) {
      current = 1;  // "a hundred", "a thousand"
      continue;
    }
    if (word == "AND" && words > 0 && current % 100 == 0 && smallAt(i + 1)) continue;
    const unsigned long long n = CardinalValue(word);
    if (n == 0) break;
    if (n < 100) {
      const unsigned long long inGroup = current % 100;
      if (current == 0 || inGroup == 0) {
        current += n;  // "twenty", "hundred and eighty"
      } else if (inGroup >= 20 && inGroup % 10 == 0 && n < 10) {
        current += n;  // "twenty seven"
      } else {
        break;  // "nineteen eighty": two numbers
      }
    } else if (n == 100) {
      if (current >= 100 || (current == 0 && total > 0)) break;
      current = (current == 0 ? 1 : current) * 100;
    } else {
      if (n >= lastScale || (current == 0 && total > 0)) break;
      total += (current == 0 ? 1 : current) * n;
      current = 0;
      lastScale = n;
    }
    ++words;
    found = true;
    value = total + current;
    next = i + 1;
  }
  return found;
}

// After THE: an ordinal (EIGHTH, TWENTY THIRD, 8TH), its value and the
// token after it.
bool ReadOrdinal(const Tokens& tokens, int first, unsigned long long& value, int& next) {
  if (first >= tokens.Count()) return false;
  const std::string_view word = tokens.Text(first);
  if (!tokens[first].letters) {
    const int suffix = first + 1;
    if (suffix >= tokens.Count() || tokens[suffix].start != tokens[first].end ||
        tokens[first].end - tokens[first].start > 9)
      return false;
    const std::string_view ending = tokens.Text(suffix);
    if (ending != "ST" && ending != "ND" && ending != "RD" && ending != "TH") return false;
    value = 0;
    for (char c : word) value = value * 10 + static_cast<unsigned>(c - '0');
    next = suffix + 1;
    return true;
  }
  if (const unsigned long long v = OrdinalValue(word)) {
    value = v;
    next = first + 1;
    return true;
  }
  const unsigned long long tens = CardinalValue(word);
  if (tens >= 20 && tens < 100 && tens % 10 == 0 && first + 1 < tokens.Count() &&
      tokens[first + 1].letters && tokens.SpacedFromPrevious(first + 1)) {
    const unsigned long long unit = OrdinalValue(tokens.Text(first + 1));
    if (unit > 0 && unit < 10) {
      value = tens + unit;
      next = first + 2;
      return true;
    }
  }
  return false;
}

// Appends to a working text, cutting at TextMax.
class Output {
 public:
  explicit Output(char* out) : out_(out) {}
  void Add(std::string_view s) {
    for (char c : s)
      if (length_ < TextMax) out_[length_++] = c;
  }
  void AddNumber(unsigned long long value) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value);
    while (n > 0) Add(std::string_view(&digits[--n], 1));
    Add(" ");
  }
  std::size_t Finish() {
    out_[length_] = '\0';
    return length_;
  }

 private:
  char* out_;
  std::size_t length_ = 0;
};

// A word after which a Roman numeral is a regnal or sequence number: not
// an article or a little word ("the X", "of I").
bool NamesSomething(std::string_view word) {
  static constexpr std::string_view Little[] = {"THE", "A",  "AN", "AND", "OR", "OF",
                                                "IN",  "ON", "AT", "TO",  "IS"};
  for (std::string_view little : Little)
    if (word == little) return false;
  return true;
}

// "ST" or "MT" with a stop, spaces or both between it and the word after.
bool AbbreviatesName(const Tokens& tokens, int i) {
  if (!tokens.Word(i, "ST") && !tokens.Word(i, "MT")) return false;
  if (i + 1 >= tokens.Count() || !tokens[i + 1].letters) return false;
  const std::string_view gap = tokens.Before(i + 1);
  if (gap.empty()) return false;
  for (char c : gap)
    if (c != '.' && !IsSpace(c)) return false;
  return true;
}

// THE and an ordinal or a Roman numeral: "the Eighth", "the 8th", "the VIII".
bool NumberAfterThe(const Tokens& tokens, int i, unsigned long long& value, int& next) {
  if (!tokens.Word(i, "THE") || !tokens.SpacedFromPrevious(i + 1)) return false;
  if (ReadOrdinal(tokens, i + 1, value, next)) return true;
  if (!tokens[i + 1].letters || (value = RomanValue(tokens.Text(i + 1))) == 0) return false;
  next = i + 2;
  return true;
}

}  // namespace

bool HasJoiningHyphen(const char* text) {
  for (std::size_t at = 0; text[at]; ++at)
    if (text[at] == '-' && JoinsWords(text, at)) return true;
  return false;
}

void ReadAnswerWords(char text[AnswerTextSize], HyphenReading hyphens) {
  ReadHyphens(text, hyphens);
  char source[AnswerTextSize];
  std::strcpy(source, text);
  const Tokens tokens(source);
  Output out(text);
  bool afterWord = false;  // the token before was a word, kept as one
  for (int i = 0; i < tokens.Count();) {
    out.Add(tokens.Before(i));
    const bool spaced = tokens.SpacedFromPrevious(i);
    unsigned long long value = 0;
    int next = i + 1;
    if (AbbreviatesName(tokens, i)) {
      out.Add(tokens.Text(i) == "ST" ? "SAINT" : "MOUNT");
      afterWord = true;
    } else if (afterWord && spaced && NumberAfterThe(tokens, i, value, next)) {
      out.AddNumber(value);  // "Henry the Eighth"
      afterWord = false;
    } else if (afterWord && spaced && tokens[i].letters &&
               (value = RomanValue(tokens.Text(i))) != 0) {
      out.AddNumber(value);  // "Henry VIII", "Apollo XI"
      afterWord = false;
    } else if (ReadNumberPhrase(source, tokens, i, value, next)) {
      out.AddNumber(value);
      afterWord = false;
    } else {
      out.Add(tokens.Text(i));
      afterWord = tokens[i].letters && NamesSomething(tokens.Text(i));
    }
    i = next;
  }
  out.Add(tokens.Before(tokens.Count()));
  out.Finish();
}
