/*
 * Turns HTML character references in a text into UTF-8. DecodeHtmlEntities copies the text byte by
 * byte. At each '&' followed within ten characters by ';', it hands the name between them to
 * Lookup, and a nonzero code is appended as UTF-8 in place of the reference. Lookup reads "#"
 * names as decimal and "#x" names as hex numbers, and finds any other name by binary search in
 * kEntities, returning 0 for anything it does not know.
 */
#include "tools/bldc/read/html_entities.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "lib/utf8.h"

namespace {

struct Entity {
  std::string_view name;
  std::uint32_t code;
};

// Sorted by name for a binary search.
constexpr std::array kEntities = std::to_array<Entity>({
    {"AElig", 198},   {"Aacute", 193},  {"Acirc", 194},   {"Agrave", 192},  {"Alpha", 913},
    {"Aring", 197},   {"Atilde", 195},  {"Auml", 196},    {"Beta", 914},    {"Ccedil", 199},
    {"Chi", 935},     {"Dagger", 8225}, {"Delta", 916},   {"ETH", 208},     {"Eacute", 201},
    {"Ecirc", 202},   {"Egrave", 200},  {"Epsilon", 917}, {"Eta", 919},     {"Euml", 203},
    {"Gamma", 915},   {"Iacute", 205},  {"Icirc", 206},   {"Igrave", 204},  {"Iota", 921},
    {"Iuml", 207},    {"Kappa", 922},   {"Lambda", 923},  {"Mu", 924},      {"Ntilde", 209},
    {"Nu", 925},      {"OElig", 338},   {"Oacute", 211},  {"Ocirc", 212},   {"Ograve", 210},
    {"Omega", 937},   {"Omicron", 927}, {"Oslash", 216},  {"Otilde", 213},  {"Ouml", 214},
    {"Phi", 934},     {"Pi", 928},      {"Prime", 8243},  {"Psi", 936},     {"Rho", 929},
    {"Scaron", 352},  {"Sigma", 931},   {"THORN", 222},   {"Tau", 932},     {"Theta", 920},
    {"Uacute", 218},  {"Ucirc", 219},   {"Ugrave", 217},  {"Upsilon", 933}, {"Uuml", 220},
    {"Xi", 926},      {"Yacute", 221},  {"Yuml", 376},    {"Zeta", 918},    {"aacute", 225},
    {"acirc", 226},   {"acute", 180},   {"aelig", 230},   {"agrave", 224},  {"alpha", 945},
    {"amp", 38},      {"apos", 39},     {"aring", 229},   {"atilde", 227},  {"auml", 228},
    {"bdquo", 8222},  {"beta", 946},    {"brvbar", 166},  {"bull", 8226},   {"ccedil", 231},
    {"cedil", 184},   {"cent", 162},    {"chi", 967},     {"circ", 710},    {"copy", 169},
    {"curren", 164},  {"dagger", 8224}, {"deg", 176},     {"delta", 948},   {"divide", 247},
    {"eacute", 233},  {"ecirc", 234},   {"egrave", 232},  {"epsilon", 949}, {"eta", 951},
    {"eth", 240},     {"euml", 235},    {"euro", 8364},   {"frac12", 189},  {"frac14", 188},
    {"frac34", 190},  {"gamma", 947},   {"gt", 62},       {"hellip", 8230}, {"iacute", 237},
    {"icirc", 238},   {"iexcl", 161},   {"igrave", 236},  {"iota", 953},    {"iquest", 191},
    {"iuml", 239},    {"kappa", 954},   {"lambda", 955},  {"laquo", 171},   {"ldquo", 8220},
    {"lsaquo", 8249}, {"lsquo", 8216},  {"lt", 60},       {"macr", 175},    {"mdash", 8212},
    {"micro", 181},   {"middot", 183},  {"minus", 8722},  {"mu", 956},      {"nbsp", 160},
    {"ndash", 8211},  {"not", 172},     {"ntilde", 241},  {"nu", 957},      {"oacute", 243},
    {"ocirc", 244},   {"oelig", 339},   {"ograve", 242},  {"omega", 969},   {"omicron", 959},
    {"ordf", 170},    {"ordm", 186},    {"oslash", 248},  {"otilde", 245},  {"ouml", 246},
    {"para", 182},    {"permil", 8240}, {"phi", 966},     {"pi", 960},      {"plusmn", 177},
    {"pound", 163},   {"prime", 8242},  {"psi", 968},     {"quot", 34},     {"raquo", 187},
    {"rdquo", 8221},  {"reg", 174},     {"rho", 961},     {"rsaquo", 8250}, {"rsquo", 8217},
    {"sbquo", 8218},  {"scaron", 353},  {"sect", 167},    {"shy", 173},     {"sigma", 963},
    {"sup1", 185},    {"sup2", 178},    {"sup3", 179},    {"szlig", 223},   {"tau", 964},
    {"theta", 952},   {"thorn", 254},   {"tilde", 732},   {"times", 215},   {"trade", 8482},
    {"uacute", 250},  {"ucirc", 251},   {"ugrave", 249},  {"uml", 168},     {"upsilon", 965},
    {"uuml", 252},    {"xi", 958},      {"yacute", 253},  {"yen", 165},     {"yuml", 255},
    {"zeta", 950},
});

// The code of the reference NAME ("amp", "#39", "#x27"), or 0 when unknown.
std::uint32_t Lookup(std::string_view name) {
  // A numeric reference is read in decimal ("#39") or hex ("#x27"), both giving 39; any other
  // character among the digits, or no digits as in "#x", rejects the whole name.
  if (name.size() >= 2 && name[0] == '#') {
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    // At most seven digits keep code within 32 bits: seven hex digits reach 0xFFFFFFF and seven
    // decimal ones 9,999,999, both past the last code point and rejected below.
    if (digits.empty() || digits.size() > 7) return 0;
    std::uint32_t code = 0;
    for (char c : digits) {
      std::uint32_t d;
      if (c >= '0' && c <= '9')
        d = static_cast<std::uint32_t>(c - '0');
      else if (hex && c >= 'a' && c <= 'f')
        d = static_cast<std::uint32_t>(c - 'a' + 10);
      else if (hex && c >= 'A' && c <= 'F')
        d = static_cast<std::uint32_t>(c - 'A' + 10);
      else
        return 0;
      code = code * (hex ? 16 : 10) + d;
    }
    // Zero, surrogates and values past 0x10FFFF give 0, so the caller keeps the reference as
    // written; "#xD800" is left alone.
    bool valid = code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return valid ? code : 0;
  }
  // The binary search needs kEntities in string_view's byte order, where capitals come before
  // small letters ("Zeta" before "aacute"); the match is case-sensitive, so "AMP" is unknown.
  auto it = std::lower_bound(kEntities.begin(), kEntities.end(), name,
                             [](const Entity& e, std::string_view n) { return e.name < n; });
  return it != kEntities.end() && it->name == name ? it->code : 0;
}

}  // namespace

std::string DecodeHtmlEntities(std::string_view text) {
  std::string out;
  // The reserve covers the whole output, since no reference is shorter than the UTF-8 it becomes:
  // "&lt;" is four bytes and becomes one.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      std::size_t end = text.find(';', i + 1);
      // The name between '&' and ';' may be at most nine characters, room for "#x" and seven hex
      // digits; a ';' further on leaves the '&' as text.
      if (end != std::string_view::npos && end - i <= 10) {
        if (std::uint32_t code = Lookup(text.substr(i + 1, end - i - 1))) {
          LB_AppendUtf8(out, code);
          // Scanning resumes after the ';', so a decoded '&' is not read again: "&amp;lt;" gives
          // "&lt;".
          i = end;
          continue;
        }
      }
    }
    // An unknown reference copies only its '&', and scanning goes on from the next character, so
    // "&foo;" comes out as written.
    out.push_back(text[i]);
  }
  return out;
}
