/*
 * Encodes code points as UTF-8 and names the characters of UTF-8 text for messages. DecodeUtf8
 * validates one sequence at a time and reports its length. LB_CharacterName turns that into a
 * U+XXXX name, and LB_PrintableText walks a text with it, copying printable ASCII and naming
 * everything else.
 */
#include "lib/utf8.h"

#include <cstdio>

namespace {

// The code point of the whole UTF-8 sequence at TEXT[AT], or -1 when the
// bytes there are not one (overlong forms and surrogates included).
long DecodeUtf8(std::string_view text, std::size_t at, std::size_t* length) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  *length = 1;
  if (lead < 0x80) return lead;
  std::size_t extra;
  long code;
  long least;
  // C0 and C1 could only start overlong two-byte forms, and F5 and above only codes past 10FFFFh.
  // Those leads, and stray continuation bytes, fail at once.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    code = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    code = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    code = lead & 0x07;
    least = 0x10000;
  } else
    return -1;
  // The whole sequence must lie inside TEXT; a truncated sequence fails.
  if (at + extra >= text.size()) return -1;
  for (std::size_t i = 1; i <= extra; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return -1;
    code = code << 6 | (next & 0x3F);
  }
  // LEAST rejects overlong forms: E0 80 80 decodes to 0, which is below 800h. On any failure
  // *LENGTH stays 1, so callers move on by one byte.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  *length = extra + 1;
  return code;
}

}  // namespace

// For example, E9h gives C3 A9 and 1F600h gives F0 9F 98 80.
void LB_AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string LB_CharacterName(std::string_view text, std::size_t at, std::size_t* length) {
  char name[32];
  const long code = DecodeUtf8(text, at, length);
  if (code < 0) {
    std::snprintf(name, sizeof name, "byte 0x%02X (not UTF-8)",
                  static_cast<unsigned char>(text[at]));
    return name;
  }
  std::snprintf(name, sizeof name, "U+%04lX", code);
  // C0 controls, DEL and C1 controls are named by their code alone, since their bytes would not
  // show.
  const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
  if (control) return name;
  return std::string(name) + " (" + std::string(text.substr(at, *length)) + ")";
}

std::string LB_PrintableText(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
      ++at;
      continue;
    }
    std::size_t length = 1;
    out += "<" + LB_CharacterName(text, at, &length) + ">";
    at += length;
  }
  return out;
}
