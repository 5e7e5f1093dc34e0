/*
 * Assembles a question database image in memory for tests and writes it to temporary files.
 * BldImage::Build lays out the index header, the question index, a data area of text records and
 * the linked dictionary, subject, browse and resource sections. It then patches every link and
 * offset once positions are known, and its optional fields let a test bend sizes, counts and
 * offsets. BldFixture grows an image word by word, interning each word once, and fills in a
 * default subject and browse list when a test gives none. TempDir owns a fresh directory that its
 * destructor removes.
 */
#include "tests/support/bld_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "db/format.h"

namespace bl_test {

namespace {

// Low byte first, so 0x1234 appends 0x34 then 0x12.
void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Overwrites four bytes already reserved at at, low byte first; at + 4 must not exceed the size.
void Patch32(Bytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Appends only the n bytes DB_EncodeNumber reports writing into the three-byte buffer, so
// encodings vary in length.
void PutNumber(Bytes& out, std::uint16_t value) {
  unsigned char bytes[3];
  const int n = DB_EncodeNumber(value, bytes);
  out.insert(out.end(), bytes, bytes + n);
}

// A longer magic is cut to DB_MagicSize bytes and a shorter one is padded with zeros.
void PutMagic(Bytes& out, const std::string& magic) {
  for (std::size_t i = 0; i < DB_MagicSize; ++i)
    out.push_back(i < magic.size() ? static_cast<std::uint8_t>(magic[i]) : 0);
}

void Append(Bytes& out, const Bytes& part) { out.insert(out.end(), part.begin(), part.end()); }

// Turns a file offset into the position form the links store, by subtracting
// DB_StoredPositionBase.
std::uint32_t Stored(std::size_t fileOffset) {
  return static_cast<std::uint32_t>(fileOffset - DB_StoredPositionBase);
}

// Subject and browse entries share their shape.
Bytes ListSection(const std::vector<BldList>& lists) {
  Bytes out;
  Put32(out, 0);  // link, patched when placed
  Put16(out, static_cast<std::uint32_t>(lists.size()));
  for (const BldList& list : lists) {
    Put16(out, list.wordId);
    Put16(out, static_cast<std::uint32_t>(list.questions.size()));
    // Question numbers use the variable-length encoding, while the word id and the count stay
    // fixed 16-bit.
    for (std::uint16_t q : list.questions) PutNumber(out, q);
  }
  return out;
}

}  // namespace

BldBuilt BldImage::Build() const {
  BldBuilt built;
  BldLayout& layout = built.layout;

  // The data area, records at their offsets from its header.
  Bytes data;
  PutMagic(data, dataMagic);
  Put16(data, dataVersion);
  // Record offsets count from the data area's start, including its magic and version, so the first
  // record sits at DB_MagicSize + 2.
  std::vector<std::uint32_t> recordOffsets;
  for (const BldQuestion& question : questions) {
    recordOffsets.push_back(static_cast<std::uint32_t>(data.size()));
    // Each text is a 16-bit word count followed by its encoded word ids.
    for (const auto& text : question.texts) {
      Put16(data, static_cast<std::uint32_t>(text.size()));
      for (std::uint16_t id : text) PutNumber(data, id);
    }
  }

  Bytes dictionary;
  Put32(dictionary, 0);
  Put16(dictionary, static_cast<std::uint32_t>(words.size()));
  for (const std::string& word : words) {
    dictionary.insert(dictionary.end(), word.begin(), word.end());
    dictionary.push_back(0);
  }
  // The dictionaryPadding zero bytes follow the last word and still belong to the dictionary
  // section.
  dictionary.insert(dictionary.end(), dictionaryPadding, 0);

  Bytes subjectSection = ListSection(subjects);
  Bytes browseSection = ListSection(browse);

  Bytes resourceSection;
  Put32(resourceSection, 0);
  for (const BldResource& resource : resources) {
    for (std::size_t i = 0; i < DB_ResourceTagSize; ++i)
      resourceSection.push_back(i < resource.tag.size() ? static_cast<std::uint8_t>(resource.tag[i])
                                                        : 0);
    Put16(resourceSection, static_cast<std::uint32_t>(resource.data.size()));
    for (char c : resource.data)
      resourceSection.push_back(static_cast<std::uint8_t>(c) ^ DB_ResourceScramble);
  }
  Put32(resourceSection, 0);  // an empty tag ends the list

  // Place everything.
  Bytes& out = built.bytes;
  // The header bytes start zeroed; the data area position, its size and reserved are patched in at
  // offsets 0, 4 and 8 further down.
  out.assign(DB_FileHeaderSize, 0);
  PutMagic(out, indexMagic);
  Put16(out, indexVersion);
  Put32(out, 0);  // dictionary link, patched below
  // questionCount lets a test declare a count other than the number of index entries written.
  Put16(out, questionCount.value_or(static_cast<std::uint16_t>(questions.size())));
  layout.questionIndex = static_cast<std::uint32_t>(out.size());
  const std::size_t questionIndexAt = out.size();
  // The index entries stay zero until the data area's place is known.
  out.resize(out.size() + DB_QuestionIndexEntrySize * questions.size());

  auto placeData = [&] {
    layout.dataArea = static_cast<std::uint32_t>(out.size());
    Append(out, data);
  };
  // With dataBeforeSections the data area follows the question index. Otherwise it follows the
  // resource section, at sectionsEnd.
  if (dataBeforeSections) placeData();
  layout.dictionary = static_cast<std::uint32_t>(out.size());
  Append(out, dictionary);
  layout.subjects = static_cast<std::uint32_t>(out.size());
  Append(out, subjectSection);
  layout.browse = static_cast<std::uint32_t>(out.size());
  Append(out, browseSection);
  layout.resources = static_cast<std::uint32_t>(out.size());
  Append(out, resourceSection);
  const std::size_t sectionsEnd = out.size();
  if (!dataBeforeSections) placeData();

  Patch32(out, 0, Stored(layout.dataArea));
  Patch32(out, 4, dataAreaSize.value_or(static_cast<std::uint32_t>(data.size())));
  Patch32(out, 8, reserved);
  Patch32(out, DB_IndexDictionaryLinkOffset, Stored(layout.dictionary));
  // Each section's first four bytes link to the next: dictionary to subjects, then browse, then
  // resources, and resources link to the end of the sections.
  Patch32(out, layout.dictionary, Stored(layout.subjects));
  Patch32(out, layout.subjects, Stored(layout.browse));
  Patch32(out, layout.browse, Stored(layout.resources));
  Patch32(out, layout.resources, Stored(sectionsEnd));

  for (std::size_t k = 0; k < questions.size(); ++k) {
    const std::size_t at = questionIndexAt + DB_QuestionIndexEntrySize * k;
    // The entry stores the record's offset within the data area, not a stored file position,
    // unless textOffset overrides it. The two bytes after it hold contents, low byte first.
    Patch32(out, at, questions[k].textOffset.value_or(recordOffsets[k]));
    out[at + 4] = static_cast<std::uint8_t>(questions[k].contents);
    out[at + 5] = static_cast<std::uint8_t>(questions[k].contents >> 8);
    // records keeps the real absolute file offsets, even when textOffset is overridden.
    layout.records.push_back(layout.dataArea + recordOffsets[k]);
  }
  return built;
}

// ---------------------------------------------------------------- BldFixture

std::uint16_t BldFixture::Word(std::string_view text) {
  auto& words = image_.words;
  // Ids are 1-based positions in words. Rebuilding from the back lets the first copy of a
  // duplicate win, so {"a", "b", "a"} maps a to 1 and b to 2.
  if (wordIds_.size() != words.size()) {  // the words were edited directly
    wordIds_.clear();
    for (std::size_t i = words.size(); i-- > 0;)
      wordIds_[words[i]] = static_cast<std::uint16_t>(i + 1);
  }
  // A new word gets the next id and is appended; a known word returns its existing id.
  const auto [at, added] =
      wordIds_.try_emplace(std::string(text), static_cast<std::uint16_t>(words.size() + 1));
  if (added) words.emplace_back(text);
  return at->second;
}

std::vector<std::uint16_t> BldFixture::Words(std::string_view text) {
  std::vector<std::uint16_t> ids;
  while (!text.empty()) {
    // Each piece keeps its trailing space, so "Hot sun" gives "Hot " and "sun", and a double space
    // becomes a word of its own.
    std::size_t end = text.find(' ');
    end = end == std::string_view::npos ? text.size() : end + 1;
    ids.push_back(Word(text.substr(0, end)));
    text.remove_prefix(end);
  }
  return ids;
}

int BldFixture::AddQuestionSlots(const std::map<int, std::string>& slots) {
  BldQuestion question;
  for (const auto& [slot, text] : slots) {  // map order is slot order
    // Each slot sets its bit in contents, and the texts follow ascending slot order.
    question.contents |= static_cast<std::uint16_t>(1u << slot);
    question.texts.push_back(Words(text));
  }
  image_.questions.push_back(std::move(question));
  // Returns the new question's index, the number that subject and browse lists hold.
  return static_cast<int>(image_.questions.size() - 1);
}

int BldFixture::AddQuestion(std::string_view question, const std::vector<std::string>& answers,
                            std::string_view hint, std::string_view reference) {
  std::map<int, std::string> slots{{DB_SlotQuestion, std::string(question)}};
  if (!hint.empty()) slots[DB_SlotHint] = std::string(hint);
  if (!reference.empty()) slots[DB_SlotReference] = std::string(reference);
  // Answers take consecutive slots from DB_FirstAnswerSlot; an empty hint or reference leaves its
  // slot unset.
  for (std::size_t i = 0; i < answers.size(); ++i)
    slots[DB_FirstAnswerSlot + static_cast<int>(i)] = answers[i];
  return AddQuestionSlots(slots);
}

void BldFixture::AddSubject(std::string_view name, std::vector<std::uint16_t> questions) {
  // The name is interned through Word, so a subject spelled like an existing word shares its id.
  image_.subjects.push_back({Word(name), std::move(questions)});
}

void BldFixture::AddBrowseWord(std::string_view word, std::vector<std::uint16_t> questions) {
  image_.browse.push_back({Word(word), std::move(questions)});
}

void BldFixture::AddResource(std::string_view tag, std::string_view data) {
  image_.resources.push_back({std::string(tag), std::string(data)});
}

BldBuilt BldFixture::Build() const {
  if (!image_.subjects.empty() && !image_.browse.empty()) return image_.Build();
  // A copy is completed so that Build stays const. "General" and "general" are separate words, and
  // every question from 0 to n-1 is listed under each default.
  BldFixture completed = *this;
  std::vector<std::uint16_t> all;
  for (std::size_t q = 0; q < image_.questions.size(); ++q)
    all.push_back(static_cast<std::uint16_t>(q));
  if (completed.image_.subjects.empty()) completed.AddSubject("General", all);
  if (completed.image_.browse.empty()) completed.AddBrowseWord("general", all);
  return completed.image_.Build();
}

// ---------------------------------------------------------------- minimal

BldImage MinimalImage() {
  BldImage image;
  image.words = {"Hottest", "Sun", "Science"};
  // Word ids count from 1 as Word assigns them: the question's texts are word 1 and word 2, and
  // subject word 3 and browse word 2 each list question 0.
  image.questions = {{0x0101, {{1}, {2}}, std::nullopt}};
  image.subjects = {{3, {0}}};
  image.browse = {{2, {0}}};
  return image;
}

Bytes MinimalDatabase() { return MinimalImage().Build().bytes; }

// ---------------------------------------------------------------- files

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  // The file is closed even after a short write, and either failure throws.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bl-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates the directory, so pattern then holds its
  // path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Errors are ignored so the destructor never throws.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::WriteFile(const std::string& fileName, const Bytes& bytes) const {
  std::string full = path_ + "/" + fileName;
  WriteBytes(full, bytes);
  return full;
}

// Writes name.BLD but returns the path without the extension.
std::string TempDir::Write(const std::string& name, const Bytes& bytes) const {
  WriteFile(name + ".BLD", bytes);
  return path_ + "/" + name;
}

}  // namespace bl_test
