// Byte-exact .BLD databases for tests.
//
// Two levels:
//   BldImage   — the file as stored: dictionary words, questions as word ids,
//                subjects, browse words, resources, plus knobs for the
//                header fields. Build() lays it out and reports where every
//                part landed, so a test can corrupt a chosen byte.
//   BldFixture — texts in, ids out: questions, subjects and browse words are
//                given as strings and the dictionary is made for you.
//
// Typical use (link bl_test_support):
//
//   bl_test::BldFixture db;
//   int q = db.AddQuestion("What is 2+2?", {"3", "5", "4"});   // right one last
//   db.AddSubject("Sums", {q});
//   db.AddBrowseWord("sum", {q});
//   db.AddResource("DBNM", "Test database");
//   bl_test::TempDir dir;
//   std::string name = dir.Write("QUIZ", db.Build().bytes);  // writes QUIZ.BLD
//   DB_OpenDatabase(name.c_str());                            // dir + "/QUIZ"
//
// A BldFixture without subjects gets one subject "General" listing every
// question, and without browse words one word "general" likewise, since a
// database needs at least one of each.
//
// MinimalDatabase() is the 106-byte database with one question, three words,
// one subject, one browse word and no resources.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bl_test {

using Bytes = std::vector<std::uint8_t>;

struct BldQuestion {
  std::uint16_t contents = 0;                     // bit i: slot i stored
  std::vector<std::vector<std::uint16_t>> texts;  // word ids, one list per set bit, in slot order
  std::optional<std::uint32_t> textOffset;        // default: where the record is written
};

struct BldList {             // a subject or a browse word
  std::uint16_t wordId = 0;  // dictionary id of its name
  std::vector<std::uint16_t> questions;
};

struct BldResource {
  std::string tag;   // up to 4 characters (longer ones are cut)
  std::string data;  // as the program should read it; scrambled on writing
};

struct BldLayout {  // file offsets of what Build() wrote
  std::uint32_t questionIndex = 0;
  std::uint32_t dictionary = 0;
  std::uint32_t subjects = 0;
  std::uint32_t browse = 0;
  std::uint32_t resources = 0;
  std::uint32_t dataArea = 0;
  std::vector<std::uint32_t> records;  // file offset of each question's text record
};

struct BldBuilt {
  Bytes bytes;
  BldLayout layout;
};

struct BldImage {
  std::vector<std::string> words;  // word id k is words[k - 1]
  std::vector<BldQuestion> questions;
  std::vector<BldList> subjects;
  std::vector<BldList> browse;
  std::vector<BldResource> resources;

  // Header knobs.
  std::uint16_t indexVersion = 256;
  std::uint16_t dataVersion = 256;
  std::string indexMagic = std::string("BLkwIDX", 8);  // 8 bytes
  std::string dataMagic = std::string("BLkwDAT", 8);
  std::uint32_t reserved = 0;                  // file offset 8
  std::optional<std::uint32_t> dataAreaSize;   // default: the real size
  std::optional<std::uint16_t> questionCount;  // default: questions.size()
  bool dataBeforeSections = false;      // data area between the question index and the dictionary
  std::uint32_t dictionaryPadding = 0;  // zero bytes after the words (grows the dictionary extent)

  BldBuilt Build() const;
};

class BldFixture {
 public:
  // The id of TEXT in the dictionary, added when new.
  std::uint16_t Word(std::string_view text);
  // TEXT as dictionary words: split after each space, so "What is it?" is
  // "What ", "is ", "it?". An empty text has no words.
  std::vector<std::uint16_t> Words(std::string_view text);

  // A question with its answers (the right one last, as stored), and a hint
  // and reference when not empty. Returns its number.
  int AddQuestion(std::string_view question, const std::vector<std::string>& answers,
                  std::string_view hint = {}, std::string_view reference = {});
  // Any slots: slot number -> text.
  int AddQuestionSlots(const std::map<int, std::string>& slots);
  void AddSubject(std::string_view name, std::vector<std::uint16_t> questions);
  void AddBrowseWord(std::string_view word, std::vector<std::uint16_t> questions);
  void AddResource(std::string_view tag, std::string_view data);

  BldImage& image() { return image_; }  // for knobs and tweaks
  BldBuilt Build() const;

 private:
  BldImage image_;
  std::unordered_map<std::string, std::uint16_t> wordIds_;  // rebuilt when image().words changed
};

BldImage MinimalImage();
Bytes MinimalDatabase();

// A scratch directory removed with everything in it at the end of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes NAME + ".BLD" and returns the base name to open: path() + "/" + NAME.
  std::string Write(const std::string& name, const Bytes& bytes) const;
  // Writes any file; returns its full path.
  std::string WriteFile(const std::string& fileName, const Bytes& bytes) const;

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace bl_test
