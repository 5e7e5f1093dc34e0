#include "tools/bldc/text/symbols.h"

#include <algorithm>
#include <array>

#include "lib/plain_forms.h"

namespace {

struct Symbol {
  char32_t code;
  const char* ascii;
};

// Sorted by code point. The Latin-1 signs (U+00A1 to U+00BF, the
// multiplication and division signs) but the degree sign come from the table
// the game's typed text uses (lib/plain_forms), so both read them alike.
constexpr auto kSymbols = std::to_array<Symbol>({
    {0x00B0, " degrees"},                   // degree
    {0x0E3F, "THB "},                       // baht
    {0x201A, "'"},                          // low quotation marks, as German and Polish open quotes
    {0x201E, "\""},         {0x2020, "+"},  // dagger: died
    {0x2021, "++"},                         // double dagger
    {0x2022, "-"},                          // bullet
    {0x2030, " per mille"},                 // per mille
    {0x2039, "'"},                          // single guillemets
    {0x203A, "'"},          {0x20A3, "F"},  // franc
    {0x20A4, "GBP "},                       // lira sign, written for the pound
    {0x20A9, "KRW "},                       // won
    {0x20AA, "ILS "},                       // shekel
    {0x20AC, "EUR "},                       // euro
    {0x20B9, "INR "},                       // rupee
    {0x20BD, "RUB "},                       // rouble
    {0x2103, " degrees C"},                 // degree Celsius
    {0x2109, " degrees F"},                 // degree Fahrenheit
    {0x2122, "(TM)"},                       // trade mark
    {0x2126, " ohm"},                       // ohm
    {0x2190, "<-"},                         // arrows
    {0x2191, "^"},          {0x2192, "->"}, {0x2193, "v"},
    {0x2194, "<->"},        {0x21D2, "=>"}, {0x2212, "-"},  // minus
    {0x221A, "sqrt "},                                      // square root
    {0x221E, "infinity"},                                   // infinity
    {0x2248, "~"},                                          // almost equal
    {0x2260, "!="},                                         // not equal
    {0x2264, "<="},                                         // less or equal
    {0x2265, ">="},                                         // greater or equal
    {0x2605, "*"},                                          // black star
    {0x2606, "*"},                                          // white star
    {0x2713, "v"},                                          // check mark
    {0x2714, "v"},                                          // heavy check mark
});
static_assert(std::is_sorted(kSymbols.begin(), kSymbols.end(),
                             [](const Symbol& a, const Symbol& b) { return a.code < b.code; }));

}  // namespace

const char* SymbolAscii(char32_t c, bool degreeLike) {
  if (c == 0x00BA && degreeLike) return " degrees";
  const bool latin1Sign = (c >= 0x00A1 && c <= 0x00BF && c != 0x00B0 && !SuperscriptAscii(c)) ||
                          c == 0x00D7 || c == 0x00F7;
  // A sign with no plain form is left to be reported, but for the inverted
  // marks Spanish opens with, which English simply leaves out.
  if (latin1Sign && (*LB_PlainForm(c) || c == 0x00A1 || c == 0x00BF)) return LB_PlainForm(c);
  auto it = std::lower_bound(kSymbols.begin(), kSymbols.end(), c,
                             [](const Symbol& s, char32_t code) { return s.code < code; });
  if (it != kSymbols.end() && it->code == c) return it->ascii;
  // Subscript digits: H2O.
  if (c >= 0x2080 && c <= 0x2089) {
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return digits[c - 0x2080];
  }
  return nullptr;
}

char SuperscriptAscii(char32_t c) {
  switch (c) {
    case 0x00B9:
      return '1';
    case 0x00B2:
      return '2';
    case 0x00B3:
      return '3';
    case 0x2070:
      return '0';
    case 0x207A:
      return '+';
    case 0x207B:
      return '-';
    case 0x207F:
      return 'n';
    default:
      return c >= 0x2074 && c <= 0x2079 ? static_cast<char>('4' + (c - 0x2074)) : 0;
  }
}
