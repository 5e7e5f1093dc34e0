/*
 * Rewrites a clean quiz corpus, row by row, into a messy one. It first writes the clean corpus to
 * CLEANPATH with WriteQuizCorpusCsv, reads it back with TableScanner, and draws one number below
 * 1000 for each data row that picks at most one kind of change; about two rows in three pass
 * unchanged. About one row in sixteen is saved after its change, so that a later row can repeat
 * it. For the same rows and seed the output is the same, since both the clean corpus and the
 * changes come from seeded generators.
 */
#include "bench/bldc/messy_corpus.h"

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "bench/bldc/quiz_corpus.h"
#include "tools/bldc/read/table_scanner.h"

namespace {

// Column indices in header order; kCells is the column count. The branches that set kAnswer + k
// for k from 0 to 3 rely on the answer and the three wrong answers being adjacent.
enum Cell { kSubject, kQuestion, kAnswer, kWrong1, kWrong2, kWrong3, kHint, kReference, kCells };

// The first vowel of the first capitalized word after the start, accented.
void Accent(std::string& s, std::mt19937& rng) {
  // Each entry is a two-byte sequence that replaces one single-byte vowel, so the string grows by
  // one byte.
  static const char* const accented[] = {"\xC3\xA9", "\xC3\xB6", "\xC3\xA1", "\xC3\xBC",
                                         "\xC3\xB1"};
  // Starting at 1 means a capital at the very start, such as a question's first word, is never a
  // match: a capital counts only after a space. The vowel search runs from that capital onward, so
  // it may land in a later word. In "Which river is Kamo?" the a of Kamo is replaced, and the
  // function returns after the first match.
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i - 1] == ' ' && s[i] >= 'A' && s[i] <= 'Z') {
      std::size_t v = s.find_first_of("aeiou", i);
      if (v != std::string::npos) s.replace(v, 1, accented[rng() % std::size(accented)]);
      return;
    }
  }
}

// Each straight double quote becomes an opening and then a closing sequence, in turn, and each
// apostrophe becomes one fixed sequence. With an odd count of double quotes, the last one is left
// as an opening sequence. A new string is built because each replacement is longer than the
// character it replaces.
void CurlyQuotes(std::string& s) {
  bool open = true;
  std::string out;
  for (char c : s) {
    if (c == '"') {
      out += open ? "\xE2\x80\x9C" : "\xE2\x80\x9D";
      open = !open;
    } else if (c == '\'') {
      out += "\xE2\x80\x99";
    } else {
      out += c;
    }
  }
  s = out;
}

}  // namespace

void WriteMessyQuizCorpusCsv(const std::string& path, const std::string& cleanPath, int rows,
                             unsigned seed) {
  // CLEANPATH keeps the rows before any change, in the same order as the messy file.
  WriteQuizCorpusCsv(cleanPath, rows, seed);
  std::ifstream in(cleanPath, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string clean = buffer.str();
  TextStore rewrittenCells;
  // Reading back through TableScanner undoes the quoting that CsvField applied, so each cell is
  // plain text again before it is changed and requoted on output.
  TableScanner scanner(clean, ',', rewrittenCells);
  TableRow row;
  scanner.Next(row);  // the header

  // Using seed + 1 keeps these draws apart from the clean corpus, whose generator starts from
  // SEED.
  std::mt19937 rng(seed + 1);
  std::ofstream out(path, std::ios::binary);
  out << "subject,question,answer,wrong1,wrong2,wrong3,hint,reference\n";
  std::vector<std::vector<std::string>> earlier;  // rows a later one may repeat
  while (scanner.Next(row)) {
    std::vector<std::string> c(row.cells.begin(), row.cells.end());
    // Padding to kCells lets every branch index any column; rows the scanner returns with fewer
    // cells gain empty ones.
    c.resize(kCells);
    // Each range of the roll picks one change: below 100 curly quotes (10%), 100 to 179 accents,
    // and so on up to 346; the other 654 rolls leave the row as it is. A roll from 250 to 261
    // before any row is saved falls through to the true-or-false change.
    const unsigned roll = rng() % 1000;
    if (roll < 100) {
      CurlyQuotes(c[kQuestion]);
      // The last character, the question mark of a clean question, is dropped. The text is placed
      // between the opening and closing sequences that CurlyQuotes also uses, with the question
      // mark put back just before the closing one.
      c[kQuestion] =
          "\xE2\x80\x9C" + c[kQuestion].substr(0, c[kQuestion].size() - 1) + "?\xE2\x80\x9D";
    } else if (roll < 180) {
      Accent(c[kQuestion], rng);
      Accent(c[kAnswer], rng);
    } else if (roll < 210) {
      static const char* const symbols[] = {
          " (in \xC2\xB0"
          "C)",
          " (in km\xC2\xB2)",
          " for \xC2\xA3"
          "5",
          " at 40\xC2\xBA",
          " \xE2\x80\x94 in \xE2\x82\xAC",
          " (\xC2\xBD)"};
      // Inserting at size() - 1 puts the symbol before the final question mark.
      c[kQuestion].insert(c[kQuestion].size() - 1, symbols[rng() % std::size(symbols)]);
      c[kAnswer] += rng() % 2 ? "\xC2\xB0" : "\xE2\x84\xA2";
    } else if (roll < 240) {
      // Over-long: the game cannot show it.
      c[kQuestion] =
          "Historians, critics and enthusiasts alike have argued for many decades about this "
          "matter, and after long consideration of all the evidence gathered from archives, "
          "letters and interviews, we finally ask you: " +
          c[kQuestion];
    } else if (roll < 250) {
      c[kAnswer] +=
          " (also known by a much longer name that nobody could fit into an answer column)";
    } else if (roll < 262 && !earlier.empty()) {
      // A duplicate written a little differently: the same question, the
      // same answers, in another case and with a space before the "?".
      const std::vector<std::string>& row = earlier[rng() % earlier.size()];
      std::string copy = row[kQuestion];
      for (char& ch : copy) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // The whole saved row is copied, subject included. Only its question changes: "Who painted
      // Kamo?" becomes "who painted kamo ?", lowercased, with its ? turned into a space and a new
      // ? appended.
      if (!copy.empty() && copy.back() == '?') copy.back() = ' ';
      c = row;
      c[kQuestion] = copy + "?";
    } else if (roll < 312) {
      // The question becomes a statement with its answer: "What is the capital of Kamo?" with
      // answer "Lira" becomes "True or false: What is the capital of Kamo is Lira." One wrong
      // answer is kept and the other two are emptied.
      c[kQuestion] = "True or false: " + c[kQuestion].substr(0, c[kQuestion].size() - 1) + " is " +
                     c[kAnswer] + ".";
      c[kAnswer] = rng() % 2 ? "True" : "False";
      c[kWrong1] = c[kAnswer] == "True" ? "False" : "True";
      c[kWrong2].clear();
      c[kWrong3].clear();
    } else if (roll < 317) {
      // The correct answer also appears as the second wrong answer.
      c[kWrong2] = c[kAnswer];
    } else if (roll < 327) {
      static const char* const invisible[] = {"\xE2\x80\x8E", "\xC2\xA0", "\xC2\xAD",
                                              "\xE2\x80\x8B"};
      // find(' ') + 1 puts the sequence at the start of the second word; with no space, npos + 1
      // wraps to 0 and it goes at the very front.
      c[kQuestion].insert(c[kQuestion].find(' ') + 1, invisible[rng() % std::size(invisible)]);
    } else if (roll < 329) {
      c[kQuestion].insert(c[kQuestion].size() - 1, " \xF0\x9F\x8E\xB5");
    } else if (roll < 331) {
      // Four cells are kept: subject, question, answer and first wrong answer.
      c.resize(kWrong2);  // a row that lost its last cells
    } else if (roll < 332) {
      // Answers that differ only by a sign, a decimal point or a + or -.
      static const char* const sets[][4] = {{"12.3", "1.23", "123", "0.123"},
                                            {"-4", "4", "-40", "40"},
                                            {"AB-", "AB+", "O+", "O-"},
                                            {"C#", "C", "D", "G"}};
      const auto& set = sets[rng() % std::size(sets)];
      // All four answer columns take the chosen set in order, replacing the row's own answers.
      for (int k = 0; k < 4; ++k) c[kAnswer + k] = set[k];
    } else if (roll < 333) {
      c[kWrong3] = c[kWrong1];  // a wrong answer given twice
    } else if (roll < 334) {
      // Texts so generic that different questions share them.
      static const char* const generic[] = {"Name the composer.",
                                            "Which of the following is incorrect?",
                                            "Who wrote this?", "Which of these is correct?"};
      c[kQuestion] = generic[rng() % std::size(generic)];
    } else if (roll < 336) {
      // Titles of works that begin with a number.
      static const char* const titles[] = {"Four Brothers",       "2001 - A Space Odyssey",
                                           "Seven Samurai",       "One Hundred Years of Solitude",
                                           "Twelve Angry Men",    "42nd Street",
                                           "Three Men in a Boat", "Ocean's Eleven"};
      // The roll here is only 334 or 335, so only two fixed sets appear: 334 gives titles 6, 1, 4
      // and 7 (Three Men in a Boat, 2001 - A Space Odyssey, Twelve Angry Men, Ocean's Eleven), and
      // 335 gives titles 7, 2, 5 and 0.
      for (int k = 0; k < 4; ++k) c[kAnswer + k] = titles[(roll + k * 3) % std::size(titles)];
    } else if (roll < 346) {
      // A question written at length, that may just miss the four lines.
      c[kQuestion].insert(
          c[kQuestion].size() - 1,
          ", as told in the well-known and often repeated story that every schoolchild learns");
    }
    // Rows are saved after their change, so a later duplicate may copy a row that is already
    // messy.
    if (rng() % 16 == 0) earlier.push_back(c);
    // c.size() cells are written: eight, except after the truncation branch, which writes four.
    for (std::size_t i = 0; i < c.size(); ++i) out << (i ? "," : "") << CsvField(c[i]);
    out << '\n';
  }
}
