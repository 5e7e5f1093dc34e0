// What real question files bring: other encodings, spreadsheet rows that
// lost or gained a cell, stray quotes, and rows that cannot be shown,
// which --skip-invalid leaves out with a count by kind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/bldc/bldc_test_util.h"
#include "tools/bldc/encode/browse.h"
#include "tools/bldc/read/readers.h"
#include "tools/bldc/text/encoding.h"

namespace {

// True when an error, not a warning, on the given line contains fragment. Warnings on that line
// are ignored.
bool Reported(const Diagnostics& diags, int line, const std::string& fragment) {
  for (const Diagnostic& d : diags.All())
    if (!d.warning && d.line == line && d.message.find(fragment) != std::string::npos) return true;
  return false;
}

// Every diagnostic in the printed form, used only as failure output.
std::string Messages(const Diagnostics& diags) {
  std::ostringstream out;
  diags.Print(out);
  return out.str();
}

}  // namespace

TEST(Encoding, ReadsUtf16AndLegacyEncodingsAndNamesBadBytes) {
  // DecodeInput rewrites content in place as UTF-8 and returns whether it succeeded. Strings
  // holding NUL bytes are built with an explicit length so they are not cut at the first zero. The
  // cases cover UTF-16 in both byte orders with a byte order mark, UTF-16 without a mark, a UTF-8
  // mark that is dropped, and bytes read as cp1252 or Latin-1.
  struct Case {
    std::string bytes;
    InputEncoding encoding;
    std::string utf8;
  } cases[] = {
      {std::string("\xFF\xFE"
                   "C\0a\0f\0\xE9\0",
                   10),
       InputEncoding::Utf8, "Caf\xC3\xA9"},
      {std::string("\xFE\xFF\0C\0a\0f\0\xE9", 10), InputEncoding::Utf8, "Caf\xC3\xA9"},
      {std::string("s\0u\0b\0j\0e\0c\0t\0\n\0", 16), InputEncoding::Utf8, "subject\n"},  // no mark
      {"\xEF\xBB\xBF"
       "Caf\xC3\xA9",
       InputEncoding::Utf8, "Caf\xC3\xA9"},
      {"Caf\xE9 \x80 \x93", InputEncoding::Cp1252, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C"},
      {"Caf\xE9", InputEncoding::Latin1, "Caf\xC3\xA9"},
      // A UTF-8 file stays UTF-8 when a legacy encoding is named for the others.
      {"Caf\xC3\xA9", InputEncoding::Cp1252, "Caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    std::string content = c.bytes;
    Diagnostics diags;
    EXPECT_TRUE(DecodeInput("q.csv", content, c.encoding, diags)) << Messages(diags);
    EXPECT_EQ(content, c.utf8);
  }

  std::string content = "subject,question\nArt,ok\nArt,Caf\xE9 cr\xE8me\n";
  Diagnostics diags;
  EXPECT_FALSE(DecodeInput("q.csv", content, InputEncoding::Utf8, diags));
  EXPECT_TRUE(Reported(diags, 3, "byte 0xE9 at column 8")) << Messages(diags);
  EXPECT_TRUE(Reported(diags, 3, "byte 0xE8")) << Messages(diags);
  EXPECT_TRUE(Reported(diags, 3, "--encoding cp1252")) << Messages(diags);
}

TEST(TableReader, RowsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* name;
    char delimiter;
    const char* content;
    std::vector<std::string> questions;  // read, in order
    // Each expected error is a (line, fragment) pair for Reported.
    std::vector<std::pair<int, std::string>> errors;
  } cases[] = {
      {"missing and extra cells",
       ',',
       "subject,question,answer,wrong1\n"
       "Art,Short row?,a\n"            // 2: a cell too few
       "Art,Long row?,a,b,c\n"         // 3: text beyond the last column
       "Art,Trailing commas?,a,b,,\n"  // 4: empty cells beyond it are fine
       "Art,Good?,a,b\n",
       {"Trailing commas?", "Good?"},
       {{2, "3 cells where the header has 4"}, {3, "5 cells where the header has 4"}}},
      {"unterminated quote",
       ',',
       "subject,question,answer,wrong1\n"
       "Art,First?,a,b\n"
       "Art,\"Never closed?,a,b\n"  // 3
       "Art,After it?,a,b\n",
       {"First?", "After it?"},
       {{3, "unterminated quote"}}},
      {"TSV quotes are text unless a cell is quoted whole",
       '\t',
       "subject\tquestion\tanswer\twrong1\n"
       "Art\t\"Quoted\" title first?\ta\tb\n"
       "Art\t\"Open quote\ta\tb\n"
       "Art\t\"Whole, with\ttab\"\ta\tb\n"
       "Art\t\"Two\nlines\"\ta\tb\n",
       {"\"Quoted\" title first?", "\"Open quote", "Whole, with\ttab", "Two\nlines"},
       {}},
  };
  for (const Case& c : cases) {
    Corpus corpus;
    Diagnostics diags;
    // The file name has no extension, so the delimiter passed in decides how the text is split.
    ReadTable("q", c.content, c.delimiter, corpus, diags);
    std::vector<std::string> questions;
    for (const SourceQuestion& q : corpus.questions) questions.emplace_back(q.question.text);
    EXPECT_EQ(questions, c.questions) << c.name;
    // The error count must match exactly, so no row may give an error beyond those listed.
    EXPECT_EQ(diags.ErrorCount(), static_cast<int>(c.errors.size())) << c.name << "\n"
                                                                     << Messages(diags);
    for (const auto& [line, fragment] : c.errors)
      EXPECT_TRUE(Reported(diags, line, fragment)) << c.name << "\n" << Messages(diags);
  }
}

TEST(SkipInvalid, LeavesOutWhatCannotBeShownAndCountsItByKind) {
  // Six faulty rows: a duplicate differing only in case and "?", two repeated answers (Red/red and
  // St. Ives/st ives), a question of 300 x's, a row a cell short, and a row with U+2665. "Romeo"
  // is not a repeat of "Rome".
  const std::string source =
      "subject,question,answer,wrong1,wrong2\n"
      "Art,Who painted Guernica?,Picasso,Dali,Miro\n"  // 2 kept
      "Art,Who painted guernica,Picasso,Dali,Miro\n"   // 3 duplicate
      "Art,Which colour?,Red,red,Blue\n"               // 4 repeated answer
      "Art," +
      std::string(300, 'x') +
      "?,a,b,c\n"                                    // 5 too long
      "Art,Broken row?,a\n"                          // 6 broken row
      "Art,Love \xE2\x99\xA5?,a,b,c\n"               // 7 cannot be shown
      "Art,Which city?,St. Ives,st ives,Paris\n"     // 8 repeated answer
      "Art,Which city is this?,Rome,Romeo,Paris\n";  // 9 kept
  bl_test::TempDir dir;
  {
    Diagnostics diags;
    // Without skipInvalid every faulty row is an error, the compile fails, and nothing is listed
    // as skipped.
    EXPECT_FALSE(bldc_test::Compile(dir, {{"q.csv", source}}, diags));
    EXPECT_EQ(diags.ErrorCount(), 6) << Messages(diags);
    EXPECT_TRUE(diags.Skipped().empty());
  }
  // The same source is written again in the same directory and compiled with skipInvalid. Only
  // rows 2 and 9 remain, and the faults become skips, not errors.
  CompileRequest request;
  request.output = dir.path() + "/OUT.BLD";
  request.inputs = {dir.WriteFile("q.csv", bldc_test::AsBytes(source))};
  request.skipInvalid = true;
  Diagnostics diags;
  CompileStats stats;
  ASSERT_TRUE(CompileFiles(request, diags, &stats)) << Messages(diags);
  EXPECT_FALSE(diags.HasErrors());
  EXPECT_EQ(stats.questions, 2u);
  // The kind with two rows comes first, and the kinds with one row follow in alphabetical order.
  EXPECT_EQ(diags.SkipSummary(),
            "6 rows skipped: 2 repeated answer, 1 broken row, 1 characters the game cannot show, "
            "1 duplicate question, 1 text too long");
  std::ostringstream report;
  diags.PrintSkipped(report);
  // A duplicate is reported against the place where the same question and right answer first
  // appear.
  EXPECT_NE(
      report.str().find("q.csv:3: duplicate question: the same question and right answer as at "),
      std::string::npos)
      << report.str();
  EXPECT_NE(
      report.str().find("q.csv:7: the question holds characters the game cannot show: U+2665"),
      std::string::npos)
      << report.str();
}

TEST(SkipInvalid, KeepsTheSoundCopyOfASkippedQuestion) {
  // The first row gives Monet as both the right and the wrong answer, so it is skipped. The second
  // row, with the same question text, is then kept rather than treated as a duplicate of a row
  // that was left out.
  bl_test::TempDir dir;
  CompileRequest request;
  request.output = dir.path() + "/OUT.BLD";
  request.inputs = {
      dir.WriteFile("q.csv", bldc_test::AsBytes("subject,question,answer,wrong1\n"
                                                "Art,Who painted it?,Monet,Monet\n"
                                                "Art,Who painted it?,Monet,Manet\n"))};
  request.skipInvalid = true;
  Diagnostics diags;
  CompileStats stats;
  ASSERT_TRUE(CompileFiles(request, diags, &stats)) << Messages(diags);
  EXPECT_EQ(stats.questions, 1u);
  EXPECT_EQ(diags.SkipSummary(), "1 row skipped: 1 repeated answer");
}

// A player browses by topic: a name asked about in many questions must be
// in the index even when the many words of a single question do not fit.
TEST(BrowseWords, NamesThatRecurComeFirst) {
  // The database is built directly, with no reading. There are 40 questions naming Beatles, 40
  // naming guitar, and 24 naming Sinatra across songs and albums. There are also 300 filler
  // questions, in which each "pairN" is shared by two questions and each "singleN" by one.
  CheckedDatabase db;
  db.subjects = {"Music"};
  auto add = [&](const std::string& question, const std::string& answer) {
    CheckedQuestion q;
    q.question = question;
    q.answers = {"Wrong", answer};
    db.questions.push_back(q);
  };
  for (int i = 0; i < 40; ++i)
    add("Which Beatles song is number " + std::to_string(1000 + i) + "?", "Song");
  for (int i = 0; i < 40; ++i)
    add("Which guitar chord is chord " + std::to_string(2000 + i) + "?", "Chord");
  for (int i = 0; i < 12; ++i)
    add("Which Sinatra song is track " + std::to_string(3000 + i) + "?", "Track");
  for (int i = 0; i < 12; ++i)
    add("Which Sinatra album is disc " + std::to_string(4000 + i) + "?", "Disc");
  // Two questions each, and many words found once.
  for (int i = 0; i < 300; ++i)
    add("Is pair" + std::to_string(i / 2) + " single" + std::to_string(i) + "?", "Yes");

  std::vector<BrowseWord> words = ChooseBrowseWords(db, 22);  // room for three words
  std::vector<std::string> chosen;
  for (const BrowseWord& w : words) chosen.push_back(w.word);
  auto has = [&](const char* word) {
    return std::find(chosen.begin(), chosen.end(), word) != chosen.end();
  };
  EXPECT_TRUE(has("Beatles"));
  // Sinatra counts 24 questions only by adding its song and album questions together.
  EXPECT_TRUE(has("Sinatra"));  // a name in 24 questions ahead of a common word in 40
  EXPECT_FALSE(has("guitar"));
  EXPECT_FALSE(has("single7"));
  // The chosen Beatles entry must list each of the 40 questions that name it.
  auto beatles = std::find_if(words.begin(), words.end(),
                              [](const BrowseWord& w) { return w.word == "Beatles"; });
  ASSERT_NE(beatles, words.end());
  EXPECT_EQ(beatles->questions.size(), 40u);
}
