// Text files as editors and spreadsheets save them: UTF-8 with or without
// a byte-order mark, UTF-16 or UTF-32 in either byte order (with the mark,
// or without it when the zero bytes show it plainly), and lines ended by
// LF, CR LF or, from old Mac editors, CR alone. The game's word list and
// bldc's sources are read by these same rules, so that a file means to
// the game what it meant to the compiler.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class LB_TextEncoding { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct LB_DetectedEncoding {
  LB_TextEncoding encoding = LB_TextEncoding::Utf8;
  std::size_t markLength = 0;  // the byte-order mark's bytes, 0 without one
};

// The encoding BYTES are in, by the byte-order mark or, without one, by the
// zero bytes of plain UTF-16 or UTF-32 text; UTF-8 otherwise.
LB_DetectedEncoding LB_DetectEncoding(std::string_view bytes);

// "UTF-8", "UTF-16LE", "UTF-32BE" ...
const char* LB_EncodingName(LB_TextEncoding encoding);

// BYTES (in the detected encoding, mark included) as UTF-8. A unit that is
// not a character (a lone surrogate, a UTF-32 code beyond U+10FFFF, an odd
// byte at the end) becomes U+FFFD; *BADUNIT, when given, is set to the
// byte offset of the first such unit, or npos when there is none.
std::string LB_TextAsUtf8(std::string_view bytes, std::size_t* badUnit = nullptr);

// Whether TEXT ends its lines with CR alone (an old Mac file): it has CR
// characters not followed by LF, more of them than LF characters.
bool LB_UsesCrLineEnds(std::string_view text);

// Turns each CR not followed by LF into LF when the text ends its lines
// with CR alone; otherwise leaves the text as it is.
void LB_NormaliseLineEnds(std::string& text);
