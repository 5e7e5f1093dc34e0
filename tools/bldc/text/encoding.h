// Question files come from spreadsheets and old editors in more than one
// encoding. Everything after reading works on UTF-8; this turns a file's
// bytes into it or says precisely why it cannot.
#pragma once

#include <string>

#include "tools/bldc/diagnostics.h"

enum class InputEncoding { Utf8, Cp1252, Latin1 };

// "utf-8", "cp1252" (or "windows-1252"), "latin1" (or "iso-8859-1"), case
// ignored; false for anything else.
bool ParseEncoding(const std::string& name, InputEncoding& encoding);

// Turns CONTENT, the bytes of FILE, into UTF-8 in place: a UTF-16 or
// UTF-32 file (with its byte-order mark, or without one but plainly so, see
// lib/text_file.h) is converted, a UTF-8 byte-order mark dropped, and a
// file in ENCODING converted unless it is valid UTF-8; in a file that mixes
// UTF-8 lines with ENCODING, each line is read in its own (with a warning
// naming the UTF-8 lines). Lines ended by CR alone get LF. A UTF-8 file
// with invalid bytes is reported (each byte with its line) and false
// returned.
bool DecodeInput(const std::string& file, std::string& content, InputEncoding encoding,
                 Diagnostics& diags);
