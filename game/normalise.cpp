// The typed-answer judge's normal form of a text: what is left of it once
// case, punctuation, spacing, spelling slips and filler words are set aside.
#include <array>
#include <cstdint>
#include <cstring>

#include "db/db.h"
#include "game/answer.h"
#include "game/answer_reading.h"
#include "game/elimination.h"
#include "game/text_class.h"

namespace {

constexpr std::size_t TextMax = AnswerTextSize - 1;

struct NumberWord {
  const char* word;
  std::size_t length;
  const char* replacement;
  std::size_t replacementLength;
};

#define BL_NUMBER(word, digits) \
  { word, sizeof(word) - 1, digits, sizeof(digits) - 1 }
// Matched in this order, so "EIGHTEEN" is taken before "EIGHT" can be.
// ELEVEN is a word like the others: "eleven" agrees with "11", and a lone
// digit 1 stays 1.
constexpr NumberWord NumberWords[] = {
    BL_NUMBER("ELEVEN", "11 "),
    BL_NUMBER("TWELVE", "12 "),
    BL_NUMBER("THIRTEEN", "13 "),
    BL_NUMBER("FOURTEEN", "14 "),
    BL_NUMBER("FIFTEEN", "15 "),
    BL_NUMBER("SIXTEEN", "16 "),
    BL_NUMBER("SEVENTEEN", "17 "),
    BL_NUMBER("EIGHTEEN", "18 "),
    BL_NUMBER("NINETEEN", "19 "),
    BL_NUMBER("TWENTY", "20 "),
    BL_NUMBER("THIRTY", "30 "),
    BL_NUMBER("FORTY", "40 "),
    BL_NUMBER("FIFTY", "50 "),
    BL_NUMBER("SIXTY", "60 "),
    BL_NUMBER("SEVENTY", "70 "),
    BL_NUMBER("EIGHTY", "80 "),
    BL_NUMBER("NINETY", "90 "),
    BL_NUMBER("ONE", "1 "),
    BL_NUMBER("TWO", "2 "),
    BL_NUMBER("THREE", "3 "),
    BL_NUMBER("FOUR", "4 "),
    BL_NUMBER("FIVE", "5 "),
    BL_NUMBER("SIX", "6 "),
    BL_NUMBER("SEVEN", "7 "),
    BL_NUMBER("EIGHT", "8 "),
    BL_NUMBER("NINE", "9 "),
    BL_NUMBER("TEN", "10 "),
    BL_NUMBER("HUNDRED", "00 "),
    BL_NUMBER("THOUSAND", "000 "),
    BL_NUMBER("MILLION", "000000 "),
    BL_NUMBER("BILLION", "000000000 "),
};
#undef BL_NUMBER

// The rows of each starting letter, in table order: rows that start with
// different letters can never both match at one position. Which second
// letters follow each first one turns most positions away at a glance.
struct RowsByLetter {
  unsigned char count[26] = {};
  unsigned char rows[26][12] = {};
  std::uint32_t seconds[26] = {};  // bit k: some row starts with this letter and 'A' + k
  constexpr RowsByLetter() {
    for (unsigned char r = 0; r < sizeof NumberWords / sizeof NumberWords[0]; ++r) {
      const int letter = NumberWords[r].word[0] - 'A';
      rows[letter][count[letter]++] = r;
      seconds[letter] |= std::uint32_t{1} << (NumberWords[r].word[1] - 'A');
    }
  }
};
constexpr RowsByLetter NumberRows;

bool StartsWith(const char* text, const NumberWord& row) {
  for (std::size_t i = 0; i < row.length; ++i) {
    if (text[i] != row.word[i]) return false;  // also stops at the terminator
  }
  return true;
}

const NumberWord* MatchNumberWord(const char* text) {
  const unsigned char c = static_cast<unsigned char>(*text);
  const unsigned char next = static_cast<unsigned char>(text[1]);
  if (!IsAnswerUpper(c) || !IsAnswerUpper(next)) return nullptr;
  const int letter = c - 'A';
  if (!(NumberRows.seconds[letter] >> (next - 'A') & 1)) return nullptr;
  for (int i = 0; i < NumberRows.count[letter]; ++i) {
    const NumberWord& row = NumberWords[NumberRows.rows[letter][i]];
    if (StartsWith(text, row)) return &row;
  }
  return nullptr;
}

// Sound-code digit of each letter A..Z; '!' for none.
constexpr char SoundDigits[] = "!123!12!!22455!12623!1!2!2";

char SoundDigit(unsigned char letter) { return SoundDigits[AnswerUpper(letter) - 'A']; }

void UpperCase(char* text) {
  for (char* c = text; *c; ++c) *c = static_cast<char>(AnswerUpper(static_cast<unsigned char>(*c)));
}

// Number words become digits and a space; the output is cut at TextMax.
void ExpandNumberWords(char* text) {
  char out[AnswerTextSize];
  std::size_t o = 0;
  const char* in = text;
  while (*in && o < TextMax) {
    const NumberWord* match = MatchNumberWord(in);
    if (match == nullptr) {
      out[o++] = *in++;
      continue;
    }
    const std::size_t room = TextMax - o;
    const std::size_t take = match->replacementLength < room ? match->replacementLength : room;
    std::memcpy(out + o, match->replacement, take);
    o += take;
    in += match->length;
  }
  out[o] = '\0';
  std::memcpy(text, out, o + 1);
}

bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsAlnum(char c) {
  const auto u = static_cast<unsigned char>(c);
  return IsAnswerLetter(u) || IsAnswerDigit(u);
}

// The marks that make a different answer (KeptPunctuation) are told from
// the text as written, before number words turn into digits and spaces,
// and stand in as bytes of no character class until punctuation is gone.
constexpr char KeptMarks[] = "-.+";
constexpr char FirstMarkByte = 1;

void HoldKeptMarks(char* text) {
  char original[AnswerTextSize];
  std::strcpy(original, text);
  for (std::size_t at = 0; original[at]; ++at) {
    if (!KeptPunctuation(original, at)) continue;
    text[at] =
        static_cast<char>(FirstMarkByte + (std::strchr(KeptMarks, original[at]) - KeptMarks));
  }
}

void RemovePunctuation(char* text) {
  char* out = text;
  for (const char* in = text; *in; ++in) {
    const char c = *in;
    if (c >= FirstMarkByte && c < FirstMarkByte + 3) {
      *out++ = KeptMarks[c - FirstMarkByte];
    } else if (!IsAnswerPunct(static_cast<unsigned char>(c))) {
      *out++ = c;
    }
  }
  *out = '\0';
}

// Runs of letters become their sound codes; a token that starts with
// anything else is kept as it is up to the next whitespace. Never grows.
void CodeWords(char* text) {
  char* out = text;
  int at = 0;
  while (text[at]) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (IsAnswerSpace(c)) {
      *out++ = text[at++];
    } else if (IsAnswerLetter(c)) {
      char code[SoundCodeMax + 1];
      at = SoundCode(text, at, code);
      for (const char* k = code; *k; ++k) *out++ = *k;
    } else {
      while (text[at] && !IsAnswerSpace(static_cast<unsigned char>(text[at]))) *out++ = text[at++];
    }
  }
  *out = '\0';
}

// Which byte values occur in a text, as 256 bits.
struct ByteSet {
  std::uint64_t bits[4] = {};
  void Add(unsigned char c) { bits[c >> 6] |= std::uint64_t{1} << (c & 63); }
  bool Covers(const std::array<std::uint64_t, 4>& other) const {
    for (std::size_t i = 0; i < 4; ++i) {
      if (other[i] & ~bits[i]) return false;
    }
    return true;
  }
};

ByteSet BytesOf(const char* text) {
  ByteSet set;
  for (; *text; ++text) set.Add(static_cast<unsigned char>(*text));
  return set;
}

// Blanks every whitespace-separated word of TEXT that is KEY.
void BlankWord(char* text, const char* key, std::size_t keyLength) {
  for (char* at = text; *at;) {
    if (IsAnswerSpace(static_cast<unsigned char>(*at))) {
      ++at;
      continue;
    }
    char* end = at;
    while (*end && !IsAnswerSpace(static_cast<unsigned char>(*end))) ++end;
    if (static_cast<std::size_t>(end - at) == keyLength && std::memcmp(at, key, keyLength) == 0)
      std::memset(at, ' ', keyLength);
    at = end;
  }
}

// Blanks every stretch of TEXT that is the raw entry.
void BlankStretch(char* text, const EliminationEntry& entry) {
  char* from = text;
  while (char* hit = std::strstr(from, entry.text)) {
    std::memset(hit, ' ', entry.length);
    // A blanked stretch can complete an earlier match only if the entry
    // has whitespace in it; look again from where such a match could start.
    from = hit - text >= static_cast<std::ptrdiff_t>(entry.length) ? hit - entry.length + 1 : text;
  }
}

// The filler words go: a word's entry takes whole words that read as it
// (by sound code, or as spelled when the words are spelled out), so
// "Twain" keeps its N though THE codes as T; a raw line takes any stretch
// of the coded text.
void Eliminate(char* text, bool soundCodes) {
  const EliminationEntry* list = EliminationEntries();
  const int count = EliminationCount();
  if (count == 0) return;
  // Blanking only takes characters away and puts spaces in, so an entry
  // with a character the text never had, other than a space, cannot occur
  // in it: most entries are skipped at once.
  ByteSet present = BytesOf(text);
  present.Add(' ');
  for (int e = 0; e < count; ++e) {
    const EliminationEntry& entry = list[e];
    if (entry.wordLength == 0) {
      if (soundCodes && entry.length != 0 && present.Covers(entry.bytes)) BlankStretch(text, entry);
    } else if (soundCodes) {
      if (present.Covers(entry.bytes)) BlankWord(text, entry.text, entry.length);
    } else {
      BlankWord(text, entry.word, entry.wordLength);
    }
  }
}

void RemoveWhitespace(char* text) {
  char* out = text;
  for (const char* in = text; *in; ++in) {
    if (!IsAnswerSpace(static_cast<unsigned char>(*in))) *out++ = *in;
  }
  *out = '\0';
}

}  // namespace

bool KeptPunctuation(const char* text, std::size_t at) {
  const char c = text[at];
  if (c == '.')
    return at > 0 && IsAnswerDigit(static_cast<unsigned char>(text[at - 1])) &&
           IsAnswerDigit(static_cast<unsigned char>(text[at + 1]));
  if (!IsSign(c)) return false;
  std::size_t first = at, end = at + 1;
  while (first > 0 && IsSign(text[first - 1])) --first;
  while (IsSign(text[end])) ++end;
  const char before = first > 0 ? text[first - 1] : '\0';
  const char after = text[end];
  // "AB+", "Rh-", "C++": the signs end a word.
  if (IsAlnum(before) && !IsAlnum(after)) return true;
  // "-273": a lone minus starts a number.
  return c == '-' && end - first == 1 && !IsAlnum(before) && before != '.' &&
         IsAnswerDigit(static_cast<unsigned char>(after));
}

int SoundCode(const char* text, int position, char code[SoundCodeMax + 1]) {
  int at = position;
  while (IsAnswerSpace(static_cast<unsigned char>(text[at]))) ++at;
  if (!IsAnswerLetter(static_cast<unsigned char>(text[at]))) {
    code[0] = '\0';
    return position;
  }
  int length = 0;
  code[length++] = static_cast<char>(AnswerUpper(static_cast<unsigned char>(text[at])));
  char last = SoundDigit(static_cast<unsigned char>(text[at]));
  ++at;
  for (; IsAnswerLetter(static_cast<unsigned char>(text[at])); ++at) {
    if (length == SoundCodeMax) continue;  // four digits taken: swallow the rest
    const char digit = SoundDigit(static_cast<unsigned char>(text[at]));
    if (digit == '!' || digit == last) continue;
    code[length++] = digit;
    last = digit;
  }
  code[length] = '\0';
  return at;
}

void NormaliseReading(char text[AnswerTextSize], const AnswerReading& reading) {
  text[TextMax] = '\0';
  UpperCase(text);
  HoldKeptMarks(text);
  ReadAnswerWords(text, reading.hyphens);
  ExpandNumberWords(text);
  RemovePunctuation(text);
  if (reading.soundCodes) CodeWords(text);
  if (reading.dropFillers) Eliminate(text, reading.soundCodes);
  RemoveWhitespace(text);
}

void NormaliseAnswer(char text[AnswerTextSize]) { NormaliseReading(text, AnswerReading{}); }

void NormaliseCopy(const char* source, char text[AnswerTextSize]) {
  std::size_t length = 0;
  if (source != nullptr) {
    while (length < TextMax && source[length]) ++length;
    std::memcpy(text, source, length);
  }
  text[length] = '\0';
  NormaliseAnswer(text);
}
