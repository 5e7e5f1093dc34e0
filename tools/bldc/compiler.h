// bldc's pipeline: read the inputs, check them, build the dictionary and
// the indices, and write the .BLD file — all or nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/bldc/check/answer_forms.h"
#include "tools/bldc/check/checks.h"
#include "tools/bldc/check/lint.h"
#include "tools/bldc/diagnostics.h"
#include "tools/bldc/read/source.h"
#include "tools/bldc/text/encoding.h"

struct CompileStats {
  std::size_t questions = 0;
  std::size_t subjects = 0;
  std::size_t browseWords = 0;
  std::size_t browseWordsInTenOrMore = 0;  // words that lead to 10 questions or more
  std::size_t browseQuestions = 0;         // questions that some browse word leads to
  std::size_t browsePostings = 0;          // entries of all the browse words' lists
  std::size_t dictionaryWords = 0;
  std::size_t dictionaryBytes = 0;  // the game's block: entries + 4
  std::size_t dataBytes = 0;
  std::size_t fileBytes = 0;
  LintCounts lint;
  FormCounts forms;
  std::string icons;                 // what became of NAME.BLI, for the summary; "" when not asked
  std::string output;                // the database file written (-o NAME gets ".BLD")
  std::vector<std::string> written;  // every file written, in order, the database last
  std::string humor;  // where the humor rules came from when bldc added them; "" otherwise
  // The name and author the about box shows when bldc chose them; "" when
  // the sources or the command line gave them.
  std::string defaultName, defaultAuthor;
};

// Told the stage name and how far it has come (DONE of TOTAL).
using CompileProgress = std::function<void(const char* stage, std::size_t done, std::size_t total)>;

// Builds the file image of a checked database.
std::vector<unsigned char> BuildDatabase(const CheckedDatabase& db, CompileStats* stats = nullptr,
                                         const CompileProgress& progress = nullptr);

// The icon set put beside the database as NAME.BLI.
enum class IconChoice {
  None,     // none
  Bundled,  // the bundled set, found in ICONPLACES; an existing NAME.BLI is kept
  Own,      // ICONFILE, replacing any NAME.BLI
};

// A file written beside the database, such as the report of skipped rows:
// its contents are made once the inputs are checked, and it is written
// (whole or not at all) whether or not the database is.
struct SideOutput {
  std::string path;
  std::string role;    // for messages: "the report"
  std::string option;  // how it was named: "--report"
  std::function<std::string(const Diagnostics&)> contents;
};

// The humor rules of a database whose sources have none.
enum class HumorChoice {
  None,     // none: Humor mode says nothing
  Bundled,  // the bundled set, found in HUMORPLACES (bundled_humor.h)
};

struct CompileRequest {
  std::string output;
  std::vector<std::string> inputs;
  CheckOptions check;
  LintRuleSet lint;         // the rules that warn of unfair questions (lint.h)
  bool deriveForms = true;  // add the forms of right answers players type (answer_forms.h)
  // The game's font file, by which texts are fitted; empty: FONT1.EGA found
  // as FindGameFont says (fit_checks.h). Not read when check.font is set.
  std::string font;
  CompileProgress progress;
  InputEncoding encoding = InputEncoding::Utf8;
  // Leave out the questions and rows that cannot be shown instead of
  // failing; they are listed in the diagnostics' skipped rows.
  bool skipInvalid = false;
  IconChoice icons = IconChoice::None;
  std::string iconFile;
  std::vector<std::string> iconPlaces;
  std::vector<SideOutput> sideOutputs;
  HumorChoice humor = HumorChoice::None;
  std::vector<std::string> humorPlaces;
  // The database's name and author (DBNM, DBAT), over any the sources give.
  // Without either, the name is the output file's and the author is named
  // by the sources' file name, so that no publisher is claimed.
  std::string title, author;
};

// Reads every input, reports every mistake to DIAGS and, only when there
// are none, writes OUTPUT. No output may be one of the inputs or another
// output (output_guard.h): such a run is refused before anything is read.
// Every file is written through a temporary file renamed into place, the
// icon set and the side outputs first and the database last, so a failed
// run leaves no new database and no file half made (an older one stays
// untouched).
bool CompileFiles(const CompileRequest& request, Diagnostics& diags, CompileStats* stats = nullptr);
