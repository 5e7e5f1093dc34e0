#include "tools/bldc/game_text.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <memory>
#include <mutex>

#include "lib/utf8.h"

namespace {

bool Printable(unsigned char c) { return c >= 32 && c <= 126; }
bool Blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// ICU's transliterator is costly to build and most texts are plain ASCII
// already, so it is made once and only consulted for texts that need it.
icu::Transliterator* ToAscii() {
  static std::unique_ptr<icu::Transliterator> translit;
  static std::once_flag once;
  std::call_once(once, [] {
    UErrorCode status = U_ZERO_ERROR;
    translit.reset(icu::Transliterator::createInstance(
        "Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) translit.reset();
  });
  return translit.get();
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

}  // namespace

GameTextResult ToGameText(std::string_view utf8) {
  GameTextResult result;
  bool plain = true;
  for (unsigned char c : utf8) {
    if (!Printable(c) && !Blank(c)) { plain = false; break; }
  }
  if (plain) {
    result.text.reserve(utf8.size());
    for (unsigned char c : utf8) Put(result.text, c);
    Finish(result.text);
    return result;
  }

  icu::UnicodeString wide = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // fromUTF8 turns malformed sequences into U+FFFD, which has no ASCII form
  // and is reported below like any other unmappable character.
  if (icu::Transliterator* t = ToAscii()) t->transliterate(wide);
  std::string converted;
  wide.toUTF8String(converted);

  for (std::size_t i = 0; i < converted.size();) {
    unsigned char c = converted[i];
    if (Printable(c) || Blank(c)) {
      Put(result.text, c);
      ++i;
      continue;
    }
    // Name the whole UTF-8 character, not its first byte.
    std::size_t length = 1;
    std::string bad = LB_CharacterName(converted, i, &length);
    if (c < 0x80) bad = "control character " + bad;
    if (result.unmappable.find(bad) == std::string::npos) {
      if (!result.unmappable.empty()) result.unmappable += ", ";
      result.unmappable += bad;
    }
    result.ok = false;
    i += length;
  }
  Finish(result.text);
  return result;
}
