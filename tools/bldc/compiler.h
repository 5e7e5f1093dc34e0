// bldc's pipeline: read the inputs, check them, build the dictionary and
// the indices, and write the .BLD file — all or nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/bldc/checks.h"
#include "tools/bldc/diagnostics.h"
#include "tools/bldc/lint.h"
#include "tools/bldc/source.h"

struct CompileStats {
  std::size_t questions = 0;
  std::size_t subjects = 0;
  std::size_t browseWords = 0;
  std::size_t dictionaryWords = 0;
  std::size_t dictionaryBytes = 0;  // the game's block: entries + 4
  std::size_t dataBytes = 0;
  std::size_t fileBytes = 0;
  LintCounts lint;
};

// Told the stage name and how far it has come (DONE of TOTAL).
using CompileProgress = std::function<void(const char* stage, std::size_t done, std::size_t total)>;

// Builds the file image of a checked database.
std::vector<unsigned char> BuildDatabase(const CheckedDatabase& db, CompileStats* stats = nullptr,
                                         const CompileProgress& progress = nullptr);

struct CompileRequest {
  std::string output;
  std::vector<std::string> inputs;
  CheckOptions check;
  bool lint = true;  // warn of unfair questions (lint.h)
  // The game's font file, by which texts are fitted; empty: FONT1.EGA found
  // as FindGameFont says (fit_checks.h). Not read when check.font is set.
  std::string font;
  CompileProgress progress;
};

// Reads every input, reports every mistake to DIAGS and, only when there
// are none, writes OUTPUT through a temporary file renamed into place, so a
// failed run never leaves a file behind (an older OUTPUT stays untouched).
bool CompileFiles(const CompileRequest& request, Diagnostics& diags, CompileStats* stats = nullptr);
