// Files and command lines that careless or unlucky authors hand to bldc:
// each used to be misread, to crash or to lose a file; each is now read as
// meant or refused with a message that names the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/bldc/bldc_test_util.h"
#include "tests/support/bld_fixture.h"
#include "tools/bldc/read/readers.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, with no line-end translation; a file that cannot be opened
// gives an empty string, because the stream then yields no characters.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One header row and one question row; every case writes this as q.csv and checks at the end that
// its bytes are unchanged, so no command line may alter the source, even one that fails.
const char Quiz[] = "subject,question,answer,wrong1\nArt,Who painted Guernica?,Picasso,Dali\n";

// bldc as a program, in a folder holding q.csv, an empty file and a folder.
TEST(BldcFromOutside, CommandLinesThatLostFilesOrCrashed) {
  // The optional fields are nullptr when that check is skipped. Only the extensionless -o case
  // expects exit code 0: the name gets ".BLD" added, so "quiz.BLD" must exist and a bare "quiz"
  // must not.
  const struct {
    const char* fault;
    const char* arguments;
    int exitCode;
    const char* says;        // in the output
    const char* neverSays;   // not in the output, or nullptr
    const char* written;     // a file that must exist afterwards, or nullptr
    const char* notWritten;  // a file that must not, or nullptr
  } cases[] = {
      {"an icon folder aborted after writing the database", "-o OUT.BLD --icons folder q.csv", 1,
       "folder: error: is a folder, not an icon file", "terminate", nullptr, "OUT.BLD"},
      {"the source replaced by the database", "-o q.csv q.csv", 1, "must be named NAME.BLD",
       nullptr, nullptr, "q.csv.BLD"},
      {"the report written over the source", "--skip-invalid --report q.csv -o OUT.BLD q.csv", 1,
       "does not write over a file it reads", nullptr, nullptr, "OUT.BLD"},
      {"the report written over the new database",
       "--skip-invalid --report OUT.BLD -o OUT.BLD q.csv", 1, "each output needs a name of its own",
       nullptr, nullptr, "OUT.BLD"},
      {"an unwritable report claimed as written",
       "--skip-invalid --report /nonexistent/r.txt -o OUT.BLD q.csv", 1,
       "/nonexistent/r.txt: error: cannot create a file in /nonexistent", "listed in", nullptr,
       "OUT.BLD"},
      {"-o without an extension wrote a file nothing opens", "-o quiz q.csv", 0,
       "quiz.BLD: 1 questions", nullptr, "quiz.BLD", "quiz"},
      {"a text file copied as the icon set", "-o OUT.BLD --icons q.csv q.csv", 1,
       "not an icon file the game can read: it gives 30067 icons", nullptr, nullptr, "OUT.BLI"},
      {"an empty file copied as the icon set", "-o OUT.BLD --icons empty q.csv", 1,
       "not an icon file the game can read: the file is empty", nullptr, nullptr, "OUT.BLD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh folder for each case, so nothing written by an earlier run can satisfy a later
    // check.
    bl_test::TempDir dir;
    std::ofstream(dir.path() + "/q.csv") << Quiz;
    // The stream is created and closed at once, which leaves a zero-byte file; the empty-icon case
    // needs exactly that.
    std::ofstream(dir.path() + "/empty");
    fs::create_directory(dir.path() + "/folder");
    // "--no-lint" is put before each case's own arguments, so every run skips the lint.
    const bldc_test::BldcRun run =
        bldc_test::RunBldc(dir.path(), std::string("--no-lint ") + c.arguments);
    const std::string& output = run.output;
    EXPECT_EQ(run.exitCode, c.exitCode) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    if (c.neverSays) EXPECT_EQ(output.find(c.neverSays), std::string::npos) << output;
    if (c.written) EXPECT_TRUE(fs::exists(dir.path() + "/" + c.written)) << output;
    if (c.notWritten) EXPECT_FALSE(fs::exists(dir.path() + "/" + c.notWritten)) << output;
    EXPECT_EQ(ReadAll(dir.path() + "/q.csv"), Quiz);
  }
}

// Encodes each byte of ascii as one 4-byte unit, low byte first when little is set and high byte
// first otherwise; mark puts the byte order mark U+FEFF in front. For example, 'A' (0x41) becomes
// 41 00 00 00 little-endian and 00 00 00 41 big-endian.
std::string Utf32(const std::string& ascii, bool little, bool mark) {
  std::string out;
  const auto unit = [&](unsigned code) {
    // With little set, k = 0 shifts by 0 and emits the lowest byte first; otherwise k = 0 shifts
    // by 24 and emits the highest byte first.
    for (int k = 0; k < 4; ++k)
      out.push_back(static_cast<char>(code >> (8 * (little ? k : 3 - k))));
  };
  if (mark) unit(0xFEFF);
  for (unsigned char c : ascii) unit(c);
  return out;
}

// The readers, in the process: a file as written, and what must be read.
TEST(BldcFromOutside, FilesThatWereMisread) {
  // One question whose text runs over 3000 continuation lines. The check below counts 5 characters
  // for "Which" and 5 more for each continued line, so 15005 in all.
  std::string continued = "subject: Art\nQ: Which\n";
  for (int i = 0; i < 3000; ++i) continued += "  word\n";
  continued += "+ Yes\n- No\n";
  // An unknown header column of 2^20 (1,048,576) 'x' characters, followed by one valid row.
  const std::string hugeHeader =
      "subject,question,answer," + std::string(1 << 20, 'x') + "\nArt,Q?,A,B\n";

  // Each case gives the name the bytes are written under, the bytes themselves, the encoding the
  // reader is told to use, and a check that gets the corpus, the diagnostics and the byte count.
  const struct {
    const char* fault;
    const char* file;
    std::string bytes;
    InputEncoding encoding;
    std::function<void(const Corpus&, const Diagnostics&, std::size_t fileSize)> expect;
  } cases[] = {
      {"continued lines copied the text again for every line", "long.blq", continued,
       InputEncoding::Utf8,
       [](const Corpus& corpus, const Diagnostics& diags, std::size_t size) {
         ASSERT_EQ(corpus.questions.size(), 1u);
         EXPECT_EQ(corpus.questions[0].question.text.size(), 5u + 3000 * 5);
         EXPECT_FALSE(diags.HasErrors());
         // The size bound catches the text being copied again for each continued line, which would
         // copy about 3000 times the file's size rather than less than twice.
         EXPECT_LT(corpus.texts.CopiedBytes(), 2 * size);
       }},
      {"CR-only line ends read as one header row", "mac.csv",
       "subject,question,answer,wrong1\rArt,Who painted it?,Monet,Manet\rArt,And this?,Dali,Miro\r",
       InputEncoding::Utf8,
       [](const Corpus& corpus, const Diagnostics& diags, std::size_t) {
         ASSERT_EQ(corpus.questions.size(), 2u);
         EXPECT_EQ(corpus.questions[1].question.text, "And this?");
         EXPECT_EQ(corpus.questions[1].line, 3);
         EXPECT_TRUE(diags.All().empty());
       }},
      {"a runaway header cell echoed whole", "wide.csv", hugeHeader, InputEncoding::Utf8,
       [](const Corpus& corpus, const Diagnostics& diags, std::size_t) {
         EXPECT_EQ(corpus.questions.size(), 1u);
         ASSERT_EQ(diags.All().size(), 1u);
         // The header cell must appear in the message cut short and ending "xxx...", keeping the
         // whole message under 100 bytes.
         EXPECT_LT(diags.All()[0].message.size(), 100u) << diags.All()[0].message.substr(0, 100);
         EXPECT_NE(diags.All()[0].message.find("xxx...\" is not used"), std::string::npos);
       }},
      {"UTF-32 with its mark read as NUL bytes", "u32.csv",
       Utf32("subject,question,answer,wrong1\nArt,Who?,Monet,Manet\n", true, true),
       InputEncoding::Utf8,
       [](const Corpus& corpus, const Diagnostics& diags, std::size_t) {
         // Little-endian with a mark: every other byte of each 4-byte unit is zero, and the text
         // must still come through as ASCII rather than NULs.
         ASSERT_EQ(corpus.questions.size(), 1u);
         EXPECT_EQ(corpus.questions[0].right[0].text, "Monet");
         EXPECT_TRUE(diags.All().empty());
       }},
      {"UTF-32 without a mark read as NUL bytes", "u32be.csv",
       Utf32("subject,question,answer,wrong1\nArt,Who?,Monet,Manet\n", false, false),
       InputEncoding::Utf8,
       [](const Corpus& corpus, const Diagnostics& diags, std::size_t) {
         // Big-endian with no mark at all must still be recognised.
         ASSERT_EQ(corpus.questions.size(), 1u);
         EXPECT_TRUE(diags.All().empty());
       }},
      {"a number beyond range in a member nobody reads", "big.json",
       "[{\"category\": \"Art\", \"question\": \"Who?\", \"correct_answer\": \"Monet\", "
       "\"incorrect_answers\": [\"Manet\"], \"id\": 1e400}]",
       InputEncoding::Utf8,
       [](const Corpus& corpus, const Diagnostics& diags, std::size_t) {
         // 1e400 is beyond the range of a double. It sits in the "id" member, which no question
         // field uses, so it must not raise an error.
         EXPECT_EQ(corpus.questions.size(), 1u);
         EXPECT_FALSE(diags.HasErrors());
       }},
      {"UTF-8 lines in a cp1252 file turned into A(C)", "mixed.csv",
       "subject,question,answer,wrong1\nFood,Where is the Caf\xC3\xA9?,Here,There\nFood,Caf\xE9 au "
       "lait?,Yes,No\n",
       InputEncoding::Cp1252,
       [](const Corpus& corpus, const Diagnostics& diags, std::size_t) {
         ASSERT_EQ(corpus.questions.size(), 2u);
         EXPECT_EQ(corpus.questions[0].question.text, "Where is the Caf\xC3\xA9?");
         EXPECT_EQ(corpus.questions[1].question.text, "Caf\xC3\xA9 au lait?");
         ASSERT_EQ(diags.All().size(), 1u);
         EXPECT_TRUE(diags.All()[0].warning);
         EXPECT_EQ(diags.All()[0].line, 2);
         EXPECT_NE(diags.All()[0].message.find("line 2 is UTF-8, the rest cp1252"),
                   std::string::npos)
             << diags.All()[0].message;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    bl_test::TempDir dir;
    const std::string path = dir.WriteFile(c.file, bl_test::Bytes(c.bytes.begin(), c.bytes.end()));
    Corpus corpus;
    Diagnostics diags;
    ReadInputFile(path, corpus, diags, c.encoding);
    // c.bytes.size() is the size of the file as written, and the first case uses it as its copy
    // bound.
    c.expect(corpus, diags, c.bytes.size());
  }
}

}  // namespace
