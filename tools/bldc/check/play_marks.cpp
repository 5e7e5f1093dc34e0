#include "tools/bldc/check/play_marks.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// What each byte is in a plain text: a letter or digit in lower case, a
// space for anything else, and 0 for an apostrophe, which is left out
// ("don't" stays one word).
struct PlainBytes {
  char to[256] = {};
  constexpr PlainBytes() {
    for (int c = 0; c < 256; ++c) to[c] = ' ';
    for (int c = '0'; c <= '9'; ++c) to[c] = static_cast<char>(c);
    for (int c = 'a'; c <= 'z'; ++c) to[c] = to[c - 'a' + 'A'] = static_cast<char>(c);
    to[static_cast<int>('\'')] = '\0';
  }
};
constexpr PlainBytes kPlain;

// TEXT in lower case, its punctuation turned into spaces, the spaces
// single, with one space before and after: " which of these is ... ".
// Written into PLAIN, whose room is kept from one question to the next.
void Plain(std::string_view text, std::string& plain) {
  plain.resize(text.size() + 2);
  std::size_t n = 0;
  plain[n++] = ' ';
  for (const char c : text) {
    const char p = kPlain.to[static_cast<unsigned char>(c)];
    if (p == '\0' || (p == ' ' && plain[n - 1] == ' ')) continue;
    plain[n++] = p;
  }
  if (plain[n - 1] != ' ') plain[n++] = ' ';
  plain.resize(n);
}

bool Has(const std::string& plain, std::string_view phrase) {
  return plain.find(phrase) != std::string::npos;
}

// Whether PLAIN holds one of PHRASES, each a run of whole words (a space
// first): one pass over the text, trying at each word the phrases that
// begin with its letter.
template <std::size_t N>
bool HasAny(const std::string& plain, const std::string_view (&phrases)[N]) {
  const std::string_view text(plain);
  for (std::size_t at = text.find(' '); at != std::string_view::npos && at + 1 < text.size();
       at = text.find(' ', at + 1)) {
    const std::string_view rest = text.substr(at);
    for (std::string_view phrase : phrases)
      if (phrase[1] == rest[1] && rest.starts_with(phrase)) return true;
  }
  return false;
}

}  // namespace

bool RefersToChoices(std::string_view question) {
  thread_local std::string plain;
  Plain(question, plain);
  static constexpr std::string_view Phrases[] = {
      " of these ",         " of those ",
      " of the following ", " following is ",
      " following are ",    " following statement",
      " listed below ",     " listed above ",
      " given below ",      " shown below ",
      " of the above ",     " from the list ",
      " which statement ",  " which of the statements ",
      " which sentence ",   " odd one out ",
      " from these ",       " these options ",
      " these answers ",
  };
  if (HasAny(plain, Phrases)) return true;
  // "Which is true?", "Which one is false?": the question is about the
  // answers themselves.
  for (std::string_view ending : {" is true ", " is false ", " is correct ", " is incorrect ",
                                  " is not true ", " is not correct "})
    if (plain.size() >= ending.size() &&
        plain.compare(plain.size() - ending.size(), ending.size(), ending) == 0 &&
        (Has(plain, " which ") || Has(plain, " what ")))
      return true;
  // "All of them are mammals except": "except" ends the question, or is
  // written in capitals.
  if (plain.size() >= 8 && plain.compare(plain.size() - 8, 8, " except ") == 0) return true;
  return std::string_view(question).find("EXCEPT") != std::string_view::npos;
}

DB_PlayMark SpeaksOfOthers(std::string_view answer) {
  thread_local std::string plain;
  Plain(answer, plain);
  static constexpr std::string_view All[] = {
      " all of these ",
      " all of the above ",
      " all the above ",
      " all of them ",
      " all of the options ",
      " all of the answers ",
      " all are correct ",
      " all of the mentioned ",
      " both ",
      " both of these ",
      " both of them ",
      " both of the above ",
      " all three ",
      " all four ",
      " all three of them ",
      " all four of them ",
      " all of the above are correct ",
      " all these ",
  };
  static constexpr std::string_view None[] = {
      " none of these ",
      " none of the above ",
      " none of them ",
      " none of the options ",
      " none ",
      " neither ",
      " neither of these ",
      " neither of them ",
      " none are correct ",
      " none of the answers ",
      " none of the mentioned ",
      " none of the above are correct ",
      " none of those ",
  };
  if (std::find(std::begin(All), std::end(All), plain) != std::end(All))
    return DB_PlayChoicesAllOfThem;
  if (std::find(std::begin(None), std::end(None), plain) != std::end(None))
    return DB_PlayChoicesNoneOfThem;
  return DB_PlayAsLevel;
}

DB_PlayMark PlayMarkOf(const CheckedQuestion& q, JudgedTexts& judged) {
  if (q.answers.size() < 2) return DB_PlayAsLevel;  // nothing to choose from
  const std::string& right = q.answers.back();
  if (const DB_PlayMark speaks = SpeaksOfOthers(right); speaks != DB_PlayAsLevel) return speaks;
  if (RefersToChoices(q.question)) return DB_PlayChoicesReferredTo;
  // Counted words: those the judge does not drop.
  const auto counted = [&](std::string_view text) {
    std::size_t words = 0;
    for (std::size_t i = 0; i < text.size();) {
      while (i < text.size() && text[i] == ' ') ++i;
      const std::size_t start = i;
      while (i < text.size() && text[i] != ' ') ++i;
      if (i > start && !judged.Of(text.substr(start, i - start)).empty()) ++words;
    }
    return words;
  };
  // Fewer words than that in all: no need to ask the judge which count.
  if (static_cast<std::size_t>(std::count(right.begin(), right.end(), ' ')) + 1 < kTooLongToType)
    return DB_PlayAsLevel;
  if (counted(right) < kTooLongToType) return DB_PlayAsLevel;
  for (const std::string& form : q.forms)
    if (counted(form) < kTooLongToType) return DB_PlayAsLevel;
  return DB_PlayChoicesTooLong;
}
