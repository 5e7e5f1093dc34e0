#include "tools/bldc/text/game_text.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>
#include <unicode/utypes.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "tools/bldc/text/symbols.h"

#include "lib/utf8.h"

namespace {

bool Printable(unsigned char c) { return c >= 32 && c <= 126; }
bool Blank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// ICU's transliterators are costly to build and most texts are plain ASCII
// already, so each is made once, when first needed. Text in Latin letters
// only needs its accents and punctuation folded; the one that writes every
// script in Latin letters is far larger and slower, and only made for text
// in another script.
icu::Transliterator* MakeTransliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Transliterator* t = icu::Transliterator::createInstance(id, UTRANS_FORWARD, status);
  if (U_FAILURE(status)) {
    delete t;
    return nullptr;
  }
  return t;
}

icu::Transliterator* LatinToAscii() {
  static std::unique_ptr<icu::Transliterator> translit(MakeTransliterator("Latin-ASCII"));
  return translit.get();
}

// Cyrillic is written as English readers know its names (Khrushchev,
// Zhukov), not in the scholars' letters with accents that lose their
// meaning in ASCII (Hrusev); every other script in its usual Latin form.
// Each letter of a word that mixes scripts ("KoЯn") is read in its own.
icu::Transliterator* AnyToAscii() {
  static std::unique_ptr<icu::Transliterator> translit(
      MakeTransliterator("Russian-Latin/BGN; Any-Latin; Latin-ASCII"));
  return translit.get();
}

bool OnlyLatinScript(const icu::UnicodeString& text) {
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    UChar32 c = text.char32At(i);
    if (c < 0x80) continue;
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(c, &status);
    if (U_FAILURE(status) ||
        (script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED))
      return false;
  }
  return true;
}

// Folds TEXT character by character when every character beyond ASCII is
// a Latin letter or a common sign whose ASCII form does not depend on its
// neighbours, remembering each fold: an accented name or a curly quote
// then costs a table look-up instead of a run of the transliterator.
// False when the whole text must go through the transliterator.
// The ASCII form of C, a Latin letter or common sign, each worked out once;
// false when the whole text must go through the transliterator.
bool CachedFold(UChar32 c, const std::string*& fold) {
  static std::unordered_map<UChar32, std::string> folds;
  auto it = folds.find(c);
  if (it == folds.end()) {
    std::string made;
    if (!FoldLatinCharacter(static_cast<char32_t>(c), made)) {
      UErrorCode status = U_ZERO_ERROR;
      UScriptCode script = uscript_getScript(c, &status);
      if (U_FAILURE(status) || (script != USCRIPT_LATIN && script != USCRIPT_COMMON)) return false;
      // Pictographs (emoji) have no Latin form: they stay, to be reported.
      if (c >= 0x1F000)
        icu::UnicodeString(c).toUTF8String(made);
      else
        made = TransliterateLatin(static_cast<char32_t>(c));
    }
    // A capital that folds to several letters takes its case from the
    // next letter (AE or Ae): that needs the whole text.
    if (made.size() > 1 && u_isupper(c)) return false;
    it = folds.emplace(c, std::move(made)).first;
  }
  fold = &it->second;
  return true;
}

bool FoldLatinByCharacter(const icu::UnicodeString& text, std::string& out) {
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    UChar32 c = text.char32At(i);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    const std::string* fold = nullptr;
    if (!CachedFold(c, fold)) return false;
    out += *fold;
  }
  return true;
}

// Appends C, folding whitespace into single spaces (trimmed at the start).
void Put(std::string& out, unsigned char c) {
  if (Blank(c)) {
    if (!out.empty() && out.back() != ' ') out.push_back(' ');
  } else {
    out.push_back(static_cast<char>(c));
  }
}

void Finish(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
}

bool IsGreekLetter(UChar32 c) {
  return (c >= 0x0391 && c <= 0x03A9) || (c >= 0x03B1 && c <= 0x03C9);
}
bool IsGreek(UChar32 c) { return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF); }

// Invisible characters that only steer layout: direction marks, zero-width
// spaces and joiners, soft hyphens, a byte-order mark inside a text,
// variation selectors.
bool Invisible(UChar32 c) { return u_charType(c) == U_FORMAT_CHAR || (c >= 0xFE00 && c <= 0xFE0F); }

std::string CharName(UChar32 c) {
  char name[128];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = u_charName(c, U_UNICODE_CHAR_NAME, name, sizeof name, &status);
  if (U_FAILURE(status) || length <= 0) {
    status = U_ZERO_ERROR;
    length = u_charName(c, U_EXTENDED_CHAR_NAME, name, sizeof name, &status);
  }
  return U_SUCCESS(status) && length > 0 ? std::string(name, static_cast<std::size_t>(length))
                                         : std::string();
}

// "U+03C0 GREEK SMALL LETTER PI": how a character is named in messages,
// since many of them are invisible or look like others.
std::string Describe(UChar32 c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string name = CharName(c);
  return name.empty() ? code : std::string(code) + ' ' + name;
}

// A Greek letter standing alone in Latin text is a symbol (pi, alpha-helix)
// and is written as its name, spelt as English spells it; Greek words are
// transliterated letter by letter.
std::string GreekLetterName(UChar32 c) {
  std::string name = CharName(c);
  std::string word = name.substr(name.rfind(' ') + 1);
  if (word == "LAMDA") word = "LAMBDA";  // the character's name keeps the Greek spelling
  for (std::size_t i = 0; i < word.size(); ++i)
    if (i > 0 || c >= 0x03B1) word[i] = static_cast<char>(word[i] - 'A' + 'a');
  return word;
}

// Replaces what the general transliteration would get wrong or leave: the
// symbol table, superscripts, lone Greek letters; drops invisible characters.
// Broken UTF-8 becomes U+FFFD, which is reported like any unshowable character.
icu::UnicodeString Prepare(std::string_view utf8) {
  icu::UnicodeString out;
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  UChar32 previous = 0, beforePrevious = 0;
  bool inSuperscript = false;
  auto isDigit = [](UChar32 c) { return c >= '0' && c <= '9'; };
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) c = 0xFFFD;
    if (c < 0x80) {  // ASCII stands for itself
      out.append(static_cast<UChar>(c));
      inSuperscript = false;
      beforePrevious = previous;
      previous = c;
      continue;
    }
    UChar32 next = 0, afterNext = 0;
    if (i < length) {
      int32_t j = i;
      U8_NEXT(s, j, length, next);
      if (j < length) U8_NEXT(s, j, length, afterNext);
    }
    if (char sup = SuperscriptAscii(static_cast<char32_t>(c))) {
      if (!inSuperscript) out.append(static_cast<UChar>('^'));
      out.append(static_cast<UChar>(sup));
      inSuperscript = true;
      beforePrevious = previous;
      previous = c;
      continue;
    }
    inSuperscript = false;
    // The soft and hard signs of Cyrillic have no letter in English
    // spellings of Russian names (Yeltsin, Igor).
    if (Invisible(c) || c == 0x042A || c == 0x044A || c == 0x042C || c == 0x044C) continue;
    const bool afterNumber = isDigit(previous) || (previous == ' ' && isDigit(beforePrevious));
    const bool temperature = (next == 'C' || next == 'F') && !u_isalpha(afterNext);
    if (const char* ascii = SymbolAscii(static_cast<char32_t>(c), afterNumber || temperature)) {
      out.append(icu::UnicodeString(ascii, -1, icu::UnicodeString::kInvariant));
      // A word put in for a symbol stands apart from the next one: "°F"
      // is " degrees F".
      std::size_t n = std::strlen(ascii);
      if (n > 1 && std::isalpha(static_cast<unsigned char>(ascii[n - 1])) && u_isalnum(next))
        out.append(static_cast<UChar>(' '));
    } else if (u_charType(c) == U_SPACE_SEPARATOR || c == 0x2028 || c == 0x2029) {
      out.append(static_cast<UChar>(' '));
    } else if (IsGreekLetter(c) && !IsGreek(previous) && !IsGreek(next)) {
      std::string name = GreekLetterName(c);
      out.append(icu::UnicodeString(name.c_str(), -1, icu::UnicodeString::kInvariant));
    } else {
      out.append(c);
    }
    beforePrevious = previous;
    previous = c;
  }
  return out;
}

// Folds UTF8 straight to ASCII when every character beyond ASCII folds
// alone (accented letters, curly quotes, dashes) — the usual case — with
// no symbol, superscript, Greek letter or invisible character, whose form
// depends on their neighbours. False otherwise, OUT then undefined.
bool FoldWithoutContext(std::string_view utf8, std::string& out) {
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  out.reserve(utf8.size());
  for (int32_t i = 0; i < length;) {
    if (s[i] < 0x80) {
      out.push_back(static_cast<char>(s[i++]));
      continue;
    }
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0 || SymbolAscii(static_cast<char32_t>(c), false) ||
        SuperscriptAscii(static_cast<char32_t>(c)) || Invisible(c) || IsGreek(c) ||
        u_charType(c) == U_SPACE_SEPARATOR || (c >= 0x2000 && c <= 0x200F) || c == 0x2028 ||
        c == 0x2029 || (c >= 0x0400 && c <= 0x04FF))
      return false;
    const std::string* fold = nullptr;
    if (!CachedFold(c, fold)) return false;
    out += *fold;
  }
  return true;
}

}  // namespace

bool FoldLatinCharacter(char32_t c, std::string& fold) {
  // The letters without a decomposition, and the common signs.
  struct Fold {
    char32_t c;
    const char* ascii;
  };
  static constexpr Fold kFolds[] = {
      {0x00C6, "AE"}, {0x00D0, "D"},    {0x00D8, "O"},    {0x00DE, "TH"},   {0x00DF, "ss"},
      {0x00E6, "ae"}, {0x00BC, " 1/4"}, {0x00BD, " 1/2"}, {0x00BE, " 3/4"}, {0x00F0, "d"},
      {0x00F8, "o"},  {0x00FE, "th"},   {0x0110, "D"},    {0x0111, "d"},    {0x0126, "H"},
      {0x0127, "h"},  {0x0131, "i"},    {0x0138, "q"},    {0x0141, "L"},    {0x0142, "l"},
      {0x014A, "N"},  {0x014B, "n"},    {0x0152, "OE"},   {0x0153, "oe"},   {0x2010, "-"},
      {0x2011, "-"},  {0x2012, "-"},    {0x2013, "-"},    {0x2014, "-"},    {0x2015, "-"},
      {0x2018, "'"},  {0x2019, "'"},    {0x201B, "'"},    {0x201C, "\""},   {0x201D, "\""},
      {0x201F, "\""}, {0x2026, "..."},  {0x2032, "'"},    {0x2033, "\""},
  };
  for (const Fold& f : kFolds)
    if (f.c == c) {
      fold = f.ascii;
      return true;
    }
  // A letter with accents: its letter, the accents left out.
  if (c < 0xC0 || c > 0x24F) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return false;
  icu::UnicodeString parts;
  if (!nfd->getDecomposition(static_cast<UChar32>(c), parts)) return false;
  fold.clear();
  for (int32_t i = 0; i < parts.length(); i = parts.moveIndex32(i, 1)) {
    const UChar32 part = parts.char32At(i);
    if (part < 0x80)
      fold.push_back(static_cast<char>(part));
    else if (part < 0x300 || part > 0x36F)
      return false;  // not a combining accent
  }
  return !fold.empty();
}

std::string TransliterateLatin(char32_t c) {
  icu::UnicodeString one(static_cast<UChar32>(c));
  if (icu::Transliterator* t = LatinToAscii()) t->transliterate(one);
  std::string fold;
  one.toUTF8String(fold);
  return fold;
}

GameTextResult ToGameText(std::string_view utf8) {
  GameTextResult result;
  // Most texts are printable ASCII, spaced singly already (tidy), and kept
  // as they are.
  bool plain = true, tidy = true;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == ' ') {
      tidy = tidy && i > 0 && i + 1 < utf8.size() && utf8[i - 1] != ' ';
    } else if (!Printable(c)) {
      if (!Blank(c)) {
        plain = false;
        break;
      }
      tidy = false;
    }
  }
  if (plain && tidy) {
    result.text = utf8;
    return result;
  }
  if (plain) {
    result.text.reserve(utf8.size());
    for (const char c : utf8) Put(result.text, static_cast<unsigned char>(c));
    Finish(result.text);
    return result;
  }

  std::string converted;
  if (!FoldWithoutContext(utf8, converted)) {
    converted.clear();
    icu::UnicodeString wide = Prepare(utf8);
    if (!FoldLatinByCharacter(wide, converted)) {
      if (icu::Transliterator* t = OnlyLatinScript(wide) ? LatinToAscii() : AnyToAscii())
        t->transliterate(wide);
      converted.clear();
      wide.toUTF8String(converted);
    }
  }

  const auto* s = reinterpret_cast<const uint8_t*>(converted.data());
  const auto length = static_cast<int32_t>(converted.size());
  for (int32_t i = 0; i < length;) {
    unsigned char byte = s[i];
    if (Printable(byte) || Blank(byte)) {
      Put(result.text, byte);
      ++i;
      continue;
    }
    UChar32 c;
    U8_NEXT(s, i, length, c);
    std::string bad = Describe(c < 0 ? 0xFFFD : c);
    if (result.unmappable.find(bad) == std::string::npos) {
      if (!result.unmappable.empty()) result.unmappable += ", ";
      result.unmappable += bad;
    }
    result.ok = false;
  }
  Finish(result.text);
  return result;
}
