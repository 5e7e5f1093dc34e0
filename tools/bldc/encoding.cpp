/*
 * Turns an input file's bytes into UTF-8 in place and reports what still cannot be read.
 * DecodeInput settles the encoding in a fixed order. A UTF-16 or UTF-8 byte-order mark comes
 * first, then UTF-16 recognised by its NUL pattern, then content that is already valid UTF-8. Only
 * after that does it use the cp1252 or Latin-1 chosen through ParseEncoding. ICU does the
 * conversions, and ReportInvalidUtf8 checks the result.
 */
#include "tools/bldc/encoding.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

std::string Convert(const std::string& bytes, std::size_t skip, const char* codepage) {
  // SKIP drops a byte-order mark; callers pass it only after StartsWith has confirmed that many
  // bytes, so the length cannot underflow.
  icu::UnicodeString wide(bytes.data() + skip, static_cast<int32_t>(bytes.size() - skip), codepage);
  std::string utf8;
  wide.toUTF8String(utf8);
  return utf8;
}

bool StartsWith(const std::string& s, const char* prefix, std::size_t n) { return s.compare(0, n, prefix, n) == 0; }

// Reports every invalid byte (the first few in full) and returns how many
// there are.
int ReportInvalidUtf8(const std::string& file, const std::string& content, Diagnostics& diags) {
  constexpr int kShown = 5;
  const auto* s = reinterpret_cast<const uint8_t*>(content.data());
  const auto length = static_cast<int32_t>(content.size());
  int line = 1, invalid = 0, firstLine = 0;
  int32_t lineStart = 0;
  for (int32_t i = 0; i < length;) {
    if (s[i] < 0x80) {
      if (s[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
      ++i;
      continue;
    }
    int32_t at = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c >= 0) continue;
    if (++invalid == 1) firstLine = line;
    // Only the first kShown get a message of their own and the rest are just counted: 8 invalid
    // gives 5 messages, then "3 more invalid bytes".
    if (invalid > kShown) continue;
    // What the byte would be in the usual Windows encoding, as a hint.
    std::string guess = Convert(std::string(1, static_cast<char>(s[at])), 0, "windows-1252");
    char message[256];
    std::snprintf(message, sizeof message, "invalid UTF-8: byte 0x%02X at column %d (\"%s\" in cp1252)",
                  s[at], at - lineStart + 1, guess.c_str());
    diags.Error(file, line, message);
  }
  if (invalid == 0) return 0;
  std::string more = invalid > kShown ? std::to_string(invalid - kShown) + " more invalid bytes; " : "";
  diags.Error(file, firstLine,
              more + "the file is not UTF-8: save it as UTF-8 (\"CSV UTF-8\" in spreadsheets), or name its "
                     "encoding with --encoding cp1252 (Windows) or --encoding latin1");
  return invalid;
}

bool ValidUtf8(const std::string& content) {
  const auto* s = reinterpret_cast<const uint8_t*>(content.data());
  const auto length = static_cast<int32_t>(content.size());
  for (int32_t i = 0; i < length;) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

// A text file with NUL bytes in every other place is UTF-16 that was saved
// without its byte-order mark: "UTF-16LE" or "UTF-16BE", or nullptr.
const char* Utf16WithoutMark(const std::string& content) {
  // At most the first 4096 bytes, cut to an even count so every pair is whole.
  const std::size_t n = std::min<std::size_t>(content.size(), 4096) & ~std::size_t{1};
  if (n < 4) return nullptr;
  std::size_t evenZeros = 0, oddZeros = 0;
  for (std::size_t i = 0; i < n; i += 2) {
    evenZeros += content[i] == '\0';
    oddZeros += content[i + 1] == '\0';
  }
  // With N=100 there are 50 pairs: little-endian needs at least 25 NULs in odd places and fewer
  // than 5 in even ones, as ASCII stored that way puts its zero byte second.
  if (oddZeros * 4 >= n && evenZeros * 20 < n) return "UTF-16LE";
  if (evenZeros * 4 >= n && oddZeros * 20 < n) return "UTF-16BE";
  return nullptr;
}

}  // namespace

bool ParseEncoding(const std::string& name, InputEncoding& encoding) {
  std::string n;
  for (char c : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (n == "utf-8" || n == "utf8") encoding = InputEncoding::Utf8;
  else if (n == "cp1252" || n == "windows-1252") encoding = InputEncoding::Cp1252;
  else if (n == "latin1" || n == "latin-1" || n == "iso-8859-1") encoding = InputEncoding::Latin1;
  else return false;
  return true;
}

bool DecodeInput(const std::string& file, std::string& content, InputEncoding encoding, Diagnostics& diags) {
  // The marks are tested first, so a file that carries one is never left to the NUL count.
  if (StartsWith(content, "\xFF\xFE", 2)) {
    content = Convert(content, 2, "UTF-16LE");
  } else if (StartsWith(content, "\xFE\xFF", 2)) {
    content = Convert(content, 2, "UTF-16BE");
  } else if (StartsWith(content, "\xEF\xBB\xBF", 3)) {
    content.erase(0, 3);
  } else if (const char* utf16 = Utf16WithoutMark(content)) {
    content = Convert(content, 0, utf16);
  } else if (encoding != InputEncoding::Utf8 && ValidUtf8(content)) {
    // A file that is valid UTF-8 is UTF-8 (one in cp1252 with any letter
    // beyond ASCII practically never is), so inputs of both kinds mix.
  } else if (encoding == InputEncoding::Cp1252) {
    content = Convert(content, 0, "windows-1252");
  } else if (encoding == InputEncoding::Latin1) {
    content = Convert(content, 0, "ISO-8859-1");
  }
  // When UTF-8 was named and the bytes are not UTF-8, nothing above converted them and they are
  // reported here; true means no invalid byte remains.
  return ReportInvalidUtf8(file, content, diags) == 0;
}
