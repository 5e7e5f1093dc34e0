/*
 * Turns the raw bytes of a text file into UTF-8 and settles its line ends. LB_DetectEncoding picks
 * the encoding from a byte-order mark or, without one, from the pattern of zero bytes in the first
 * 4,096 bytes. LB_TextAsUtf8 runs that detection itself, skips the mark and decodes 16- or 32-bit
 * units through Unit. The two line-end functions work on the decoded text and share one rule for a
 * lone CR.
 */
#include "lib/text_file.h"

#include <algorithm>
#include <cstdint>

#include "lib/utf8.h"

namespace {

constexpr std::size_t Sample = 4096;  // bytes looked at to tell a file without a mark
constexpr std::uint32_t Replacement = 0xFFFD;

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// Plain UTF-32: every unit of the sample a code point (at most 10FFFFh),
// so its top byte is zero and the next at most 10h.
bool PlainUtf32(std::string_view bytes, bool little) {
  const std::size_t n = std::min(bytes.size(), Sample) & ~std::size_t{3};
  if (n < 8) return false;
  bool text = false;
  for (std::size_t i = 0; i < n; i += 4) {
    const auto at = [&](std::size_t k) {
      return static_cast<unsigned char>(bytes[i + (little ? 3 - k : k)]);
    };
    // at(k) reads a unit's bytes most significant first, whatever the byte order. A nonzero top
    // byte, or a value above 10FFFFh, rules out the whole sample.
    if (at(0) != 0 || at(1) > 0x10) return false;
    // At least one unit must be nonzero, so a run of zero bytes is not taken for text. 'A' in
    // little-endian order is 41 00 00 00, and its at(3) is 41h.
    text = text || at(2) != 0 || at(3) != 0;
  }
  return text;
}

// Plain UTF-16: NUL bytes in every other place, as ASCII text in UTF-16
// has, and hardly any in the other places.
const LB_TextEncoding* PlainUtf16(std::string_view bytes) {
  static const LB_TextEncoding little = LB_TextEncoding::Utf16LE, big = LB_TextEncoding::Utf16BE;
  const std::size_t n = std::min(bytes.size(), Sample) & ~std::size_t{1};
  if (n < 4) return nullptr;
  std::size_t evenZeros = 0, oddZeros = 0;
  for (std::size_t i = 0; i < n; i += 2) {
    evenZeros += bytes[i] == '\0';
    oddZeros += bytes[i + 1] == '\0';
  }
  // The thresholds count bytes. With n = 100 (50 units), little-endian needs at least 25 zero odd
  // bytes and fewer than 5 zero even bytes; big-endian is the mirror image. Text that matches
  // neither stays UTF-8.
  if (oddZeros * 4 >= n && evenZeros * 20 < n) return &little;
  if (evenZeros * 4 >= n && oddZeros * 20 < n) return &big;
  return nullptr;
}

std::uint32_t Unit(std::string_view bytes, std::size_t at, int size, bool little) {
  std::uint32_t value = 0;
  for (int k = 0; k < size; ++k) {
    const std::uint32_t byte = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    value |= byte << (8 * (little ? k : size - 1 - k));
  }
  return value;
}

}  // namespace

LB_DetectedEncoding LB_DetectEncoding(std::string_view bytes) {
  using std::string_view_literals::operator""sv;
  // The UTF-32LE mark begins with the UTF-16LE one, so it must be tested first. Otherwise FF FE 00
  // 00 would read as a UTF-16LE mark followed by U+0000.
  if (StartsWith(bytes, "\xFF\xFE\0\0"sv)) return {LB_TextEncoding::Utf32LE, 4};
  if (StartsWith(bytes, "\0\0\xFE\xFF"sv)) return {LB_TextEncoding::Utf32BE, 4};
  if (StartsWith(bytes, "\xFF\xFE"sv)) return {LB_TextEncoding::Utf16LE, 2};
  if (StartsWith(bytes, "\xFE\xFF"sv)) return {LB_TextEncoding::Utf16BE, 2};
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return {LB_TextEncoding::Utf8, 3};
  if (PlainUtf32(bytes, true)) return {LB_TextEncoding::Utf32LE, 0};
  if (PlainUtf32(bytes, false)) return {LB_TextEncoding::Utf32BE, 0};
  if (const LB_TextEncoding* utf16 = PlainUtf16(bytes)) return {*utf16, 0};
  return {LB_TextEncoding::Utf8, 0};
}

const char* LB_EncodingName(LB_TextEncoding encoding) {
  switch (encoding) {
    case LB_TextEncoding::Utf8:
      return "UTF-8";
    case LB_TextEncoding::Utf16LE:
      return "UTF-16LE";
    case LB_TextEncoding::Utf16BE:
      return "UTF-16BE";
    case LB_TextEncoding::Utf32LE:
      return "UTF-32LE";
    case LB_TextEncoding::Utf32BE:
      return "UTF-32BE";
  }
  return "UTF-8";
}

std::string LB_TextAsUtf8(std::string_view bytes, std::size_t* badUnit) {
  const LB_DetectedEncoding detected = LB_DetectEncoding(bytes);
  if (badUnit) *badUnit = std::string_view::npos;
  const auto bad = [&](std::size_t at) {
    if (badUnit && *badUnit == std::string_view::npos) *badUnit = at;
  };
  // UTF-8 is copied as it stands after the mark, without validation, so *BADUNIT stays npos for
  // it.
  if (detected.encoding == LB_TextEncoding::Utf8)
    return std::string(bytes.substr(detected.markLength));

  const bool little = detected.encoding == LB_TextEncoding::Utf16LE ||
                      detected.encoding == LB_TextEncoding::Utf32LE;
  const int size =
      detected.encoding == LB_TextEncoding::Utf32LE || detected.encoding == LB_TextEncoding::Utf32BE
          ? 4
          : 2;
  std::string text;
  text.reserve(bytes.size() / static_cast<std::size_t>(size));
  std::size_t at = detected.markLength;
  for (; at + static_cast<std::size_t>(size) <= bytes.size();
       at += static_cast<std::size_t>(size)) {
    std::uint32_t code = Unit(bytes, at, size, little);
    // A high surrogate combines with a following low one: D83D DE00 gives 10000h + (3Dh << 10) +
    // 200h = 1F600h. AT then moves onto the low unit so that the loop's step passes it. Without a
    // low unit, only the high unit is replaced and the next unit is read on its own.
    if (size == 2 && code >= 0xD800 && code < 0xDC00) {
      const std::size_t next = at + 2;
      const std::uint32_t low = next + 2 <= bytes.size() ? Unit(bytes, next, 2, little) : 0;
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at = next;
      } else {
        bad(at);
        code = Replacement;
      }
    } else if ((code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) {
      bad(at);
      code = Replacement;
    }
    LB_AppendUtf8(text, code);
  }
  // Leftover bytes too few to fill a unit, such as an odd byte in UTF-16, become a single U+FFFD.
  if (at < bytes.size()) {
    bad(at);
    LB_AppendUtf8(text, Replacement);
  }
  return text;
}

bool LB_UsesCrLineEnds(std::string_view text) {
  std::size_t loneCr = 0, lf = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n')
      ++lf;
    else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
      ++loneCr;
  }
  // A CR LF pair counts only as an LF, so Windows files never qualify. "a\rb\rc\n" has two lone
  // CRs against one LF, so it does.
  return loneCr > lf;
}

void LB_NormaliseLineEnds(std::string& text) {
  // Mixed text in which LF ends most lines is left alone, lone CRs included. CR LF pairs are never
  // changed.
  if (!LB_UsesCrLineEnds(text)) return;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
}
