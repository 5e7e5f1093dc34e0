/*
 * Turns a question file's raw bytes into UTF-8 in place before any reader sees them. DecodeInput
 * first takes the encoding lib/text_file detects: any encoding other than UTF-8 is converted
 * whole, and a UTF-8 byte-order mark is dropped. Otherwise a file in the requested code page is
 * kept if it is valid UTF-8, and if not it is converted line by line by ConvertMixed, which keeps
 * lines that already read as UTF-8. Line ends are then normalised, and ReportInvalidUtf8 checks
 * the result, so any invalid byte still left fails the file.
 */
#include "tools/bldc/text/encoding.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "lib/text_file.h"

namespace {

// Decodes BYTES from offset SKIP in CODEPAGE, an ICU converter name, into UTF-16, then writes that
// out as UTF-8.
std::string Convert(const std::string& bytes, std::size_t skip, const char* codepage) {
  icu::UnicodeString wide(bytes.data() + skip, static_cast<int32_t>(bytes.size() - skip), codepage);
  std::string utf8;
  wide.toUTF8String(utf8);
  return utf8;
}

// Reports every invalid byte (the first few in full) and returns how many
// there are.
int ReportInvalidUtf8(const std::string& file, const std::string& content, Diagnostics& diags) {
  // Only the first five invalid bytes get an error of their own; the rest are only counted in the
  // closing message.
  constexpr int kShown = 5;
  const auto* s = reinterpret_cast<const uint8_t*>(content.data());
  const auto length = static_cast<int32_t>(content.size());
  int line = 1, invalid = 0, firstLine = 0;
  int32_t lineStart = 0;
  for (int32_t i = 0; i < length;) {
    // ASCII bytes step one at a time and track line starts, so columns are byte offsets from the
    // line's start, not character counts.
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
    if (invalid > kShown) continue;
    // What the byte would be in the usual Windows encoding, as a hint.
    std::string guess = Convert(std::string(1, static_cast<char>(s[at])), 0, "windows-1252");
    char message[256];
    std::snprintf(message, sizeof message,
                  "invalid UTF-8: byte 0x%02X at column %d (\"%s\" in cp1252)", s[at],
                  at - lineStart + 1, guess.c_str());
    diags.Error(file, line, message);
  }
  if (invalid == 0) return 0;
  // With 8 invalid bytes, 5 are shown one by one and the summary at the first one's line begins "3
  // more invalid bytes; ".
  std::string more =
      invalid > kShown ? std::to_string(invalid - kShown) + " more invalid bytes; " : "";
  diags.Error(
      file, firstLine,
      more +
          "the file is not UTF-8: save it as UTF-8 (\"CSV UTF-8\" in spreadsheets), or name its "
          "encoding with --encoding cp1252 (Windows) or --encoding latin1");
  return invalid;
}

// The same scan as above without reporting or line counting; it decides whether a file or a line
// already is UTF-8.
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

// Lines of CONTENT that are UTF-8 with letters beyond ASCII, in a file
// otherwise in CODEPAGE, are kept as UTF-8 (a line in cp1252 practically
// never reads as UTF-8 by chance); the rest is converted line by line.
// Returns the numbers of the lines kept.
std::vector<int> ConvertMixed(std::string& content, const char* codepage) {
  std::string out;
  // A quarter more room, since a code-page letter of one byte grows to two or three bytes in
  // UTF-8.
  out.reserve(content.size() + content.size() / 4);
  std::vector<int> utf8Lines;
  int line = 1;
  for (std::size_t start = 0; start < content.size(); ++line) {
    std::size_t end = content.find('\n', start);
    end = end == std::string::npos ? content.size() : end + 1;
    const std::string piece = content.substr(start, end - start);
    // A pure ASCII line reads the same in every encoding, so it is neither converted nor counted
    // as a UTF-8 line.
    const bool ascii =
        std::all_of(piece.begin(), piece.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
      out += piece;
    } else if (ValidUtf8(piece)) {
      out += piece;
      utf8Lines.push_back(line);
    } else {
      out += Convert(piece, 0, codepage);
    }
    start = end;
  }
  content = std::move(out);
  return utf8Lines;
}

}  // namespace

// Lowercased first, so "CP1252" or "Latin-1" match. ENCODING is left unchanged when false is
// returned.
bool ParseEncoding(const std::string& name, InputEncoding& encoding) {
  std::string n;
  for (char c : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (n == "utf-8" || n == "utf8")
    encoding = InputEncoding::Utf8;
  else if (n == "cp1252" || n == "windows-1252")
    encoding = InputEncoding::Cp1252;
  else if (n == "latin1" || n == "latin-1" || n == "iso-8859-1")
    encoding = InputEncoding::Latin1;
  else
    return false;
  return true;
}

bool DecodeInput(const std::string& file, std::string& content, InputEncoding encoding,
                 Diagnostics& diags) {
  // Detection looks at the raw bytes, so a byte-order mark or plain UTF-16 wins over the encoding
  // asked for.
  const LB_DetectedEncoding detected = LB_DetectEncoding(content);
  if (detected.encoding != LB_TextEncoding::Utf8) {
    std::size_t bad = std::string::npos;
    std::string text = LB_TextAsUtf8(content, &bad);
    // BAD is the byte offset of the first undecodable bytes; the error has no line (0).
    if (bad != std::string::npos) {
      diags.Error(file, 0,
                  std::string("the file is in ") + LB_EncodingName(detected.encoding) +
                      " but is not valid there: its bytes from offset " + std::to_string(bad) +
                      " are no character; save it as UTF-8");
      return false;
    }
    content = std::move(text);
  } else if (detected.markLength > 0) {
    content.erase(0, detected.markLength);
  } else if (encoding != InputEncoding::Utf8 && ValidUtf8(content)) {
    // A file that is valid UTF-8 is UTF-8 (one in cp1252 with any letter
    // beyond ASCII practically never is), so inputs of both kinds mix.
  } else if (encoding != InputEncoding::Utf8) {
    // ICU needs its converter names, while messages use the names accepted on the command line.
    const char* codepage = encoding == InputEncoding::Cp1252 ? "windows-1252" : "ISO-8859-1";
    const char* name = encoding == InputEncoding::Cp1252 ? "cp1252" : "latin1";
    // The warning comes only when some lines were kept as UTF-8; a file wholly in the code page
    // converts silently. With 7 such lines, it names the first five and adds " and 2 more".
    if (std::vector<int> lines = ConvertMixed(content, codepage); !lines.empty()) {
      std::string list;
      for (std::size_t i = 0; i < lines.size() && i < 5; ++i)
        list += (i ? ", " : "") + std::to_string(lines[i]);
      if (lines.size() > 5) list += " and " + std::to_string(lines.size() - 5) + " more";
      diags.Warning(file, lines.front(),
                    std::string("the file mixes encodings: line") +
                        (lines.size() == 1 ? " " : "s ") + list +
                        (lines.size() == 1 ? " is" : " are") + " UTF-8, the rest " + name +
                        "; each line was read in its own (save the file in one encoding)");
    }
  }
  // CR-only line ends become LF before the check, so the line numbers it reports count them as
  // lines.
  LB_NormaliseLineEnds(content);
  // Runs on every path, converted text included, and the file is accepted only when no invalid
  // byte is found.
  return ReportInvalidUtf8(file, content, diags) == 0;
}
