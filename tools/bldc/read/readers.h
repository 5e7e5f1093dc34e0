// The input formats bldc understands. Each reader appends what it finds to
// the corpus and reports what it cannot read, with file and line; texts are
// left as written for the checks (transliteration, limits, duplicates), and
// kept by the corpus (the content need not outlive the call).
#pragma once

#include <string>
#include <string_view>

#include "tools/bldc/diagnostics.h"
#include "tools/bldc/read/source.h"
#include "tools/bldc/text/encoding.h"

// The hand-written question source (".blq"), described in docs/bldc.md.
void ReadBlq(const std::string& file, std::string_view content, Corpus& corpus, Diagnostics& diags);

// A spreadsheet export: a header row naming the columns (subject, question,
// answer, wrong1 .. wrong7, optionally hint and reference, in any order),
// then one question per row. DELIMITER is ',' for CSV and '\t' for TSV;
// quoting follows RFC 4180.
void ReadTable(const std::string& file, std::string_view content, char delimiter, Corpus& corpus,
               Diagnostics& diags);

// The JSON of the open trivia question services: {"results": [...]} or a
// bare array of objects with category, question, correct_answer and
// incorrect_answers (HTML entities decoded).
void ReadTriviaJson(const std::string& file, std::string_view content, Corpus& corpus,
                    Diagnostics& diags);

// Reads PATH with the reader its extension names (.blq, .csv, .tsv, .json,
// case ignored). An unreadable file or an unknown extension is an error.
// Text in ENCODING is read as UTF-8 (see encoding.h).
void ReadInputFile(const std::string& path, Corpus& corpus, Diagnostics& diags,
                   InputEncoding encoding = InputEncoding::Utf8);
