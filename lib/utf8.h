// UTF-8 as users write it: encoding a code point, and naming a character in
// a message by its code point as U+XXXX and, when it can be shown, the
// character itself, so that an accented letter or an emoji is named whole
// and not by its first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends the UTF-8 encoding of CODE (up to U+10FFFF) to OUT.
void LB_AppendUtf8(std::string& out, std::uint32_t code);

// Names the UTF-8 character at TEXT[AT], for example "U+00E9 (\xC3\xA9)" or
// "U+0009"; a byte that does not start a whole UTF-8 character is named
// "byte 0xC3 (not UTF-8)". *LENGTH gets the bytes the character takes.
std::string LB_CharacterName(std::string_view text, std::size_t at, std::size_t* length);

// TEXT with every character outside printable ASCII replaced by its name in
// angle brackets ("caf<U+00E9 (\xC3\xA9)>", "<U+0000>"), for quoting what
// a user wrote in a message.
std::string LB_PrintableText(std::string_view text);
