/*
 * Builds a question-database file in memory. Each Add call appends to its own section buffer, and
 * Finish joins them in a fixed order: the file header, the question index, the dictionary,
 * subjects, browse words and resources, and last the data area. Question offsets are counted from
 * the start of the data area, which the constructor opens with its magic. Positions between
 * sections are stored as file offsets minus DB_StoredPositionBase. Finish is const and can be
 * called again after more additions.
 */
#include "tools/bldc/encode/bld_writer.h"

#include <cstring>
#include <stdexcept>

namespace {

// Writes the low byte first and drops anything above 16 bits, so callers check ranges before
// calling.
void Put16(std::vector<unsigned char>& out, unsigned value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

// Overwrites four bytes that an earlier Put32(out, 0) reserved, so the bytes from AT through AT+3
// must already exist.
void Set32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    out[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// DB_EncodeNumber fills up to three bytes and returns how many it used, so a number takes a
// varying width.
void PutNumber(std::vector<unsigned char>& out, std::uint16_t value) {
  unsigned char bytes[3];
  int n = DB_EncodeNumber(value, bytes);
  out.insert(out.end(), bytes, bytes + n);
}

void PutMagic(std::vector<unsigned char>& out, const char* magic) {
  for (std::size_t i = 0; i < DB_MagicSize; ++i)
    out.push_back(static_cast<unsigned char>(magic[i]));  // the 8th is the zero
  Put16(out, DB_FormatVersion);
}

void PutList(std::vector<unsigned char>& out, std::uint16_t id,
             const std::vector<std::uint16_t>& questions) {
  // The check comes before any byte is written, so a rejected list leaves the buffer unchanged.
  if (questions.empty() || questions.size() > 0xFFFF)
    throw std::length_error("an index entry needs 1 to 65535 questions");
  Put16(out, id);
  Put16(out, static_cast<unsigned>(questions.size()));
  for (std::uint16_t q : questions) PutNumber(out, q);
}

}  // namespace

BldWriter::BldWriter() { PutMagic(data_, DB_DataMagic); }

void BldWriter::AddQuestion(const Slots& slots) {
  // Finish writes the question count in 16 bits.
  if (index_.size() >= 0xFFFF) throw std::length_error("too many questions");
  // The offset is relative to data_, which already holds the magic and version, so the first
  // question starts after those bytes.
  IndexEntry entry{static_cast<std::uint32_t>(data_.size()), 0};
  for (std::size_t i = 0; i < DB_SlotCount; ++i) {
    const auto& ids = slots[i];
    if (!ids) continue;
    if (ids->size() > 0x7FFF) throw std::length_error("a text is too long");
    // Bit i marks slot i as present. For example, slots 0 and 2 give a contents value of 5, and
    // absent slots write nothing.
    entry.contents = static_cast<std::uint16_t>(entry.contents | (1u << i));
    Put16(data_, static_cast<unsigned>(ids->size()));
    for (std::uint16_t id : *ids) PutNumber(data_, id);
  }
  index_.push_back(entry);
}

void BldWriter::SetDictionary(const std::vector<std::string>& words) {
  if (words.empty() || words.size() > 0xFFFF)
    throw std::length_error("a dictionary holds 1 to 65535 words");
  // Each call replaces the earlier dictionary. Words are stored back to back, each followed by a
  // zero byte.
  dictionary_.clear();
  for (const std::string& w : words) {
    dictionary_.insert(dictionary_.end(), w.begin(), w.end());
    dictionary_.push_back(0);
  }
  wordCount_ = static_cast<std::uint16_t>(words.size());
}

void BldWriter::AddSubject(std::uint16_t nameId, const std::vector<std::uint16_t>& questions) {
  PutList(subjects_, nameId, questions);
  ++subjectCount_;
}

void BldWriter::AddBrowseWord(std::uint16_t wordId, const std::vector<std::uint16_t>& questions) {
  PutList(browse_, wordId, questions);
  ++browseCount_;
}

void BldWriter::AddResource(const std::string& tag, const std::string& text) {
  // A short tag is padded with zeros, so "AB" with a tag size of 4 becomes A, B, 0, 0.
  if (tag.empty() || tag.size() > DB_ResourceTagSize)
    throw std::length_error("a resource tag has 1 to 4 characters");
  if (text.size() > 0xFFFF) throw std::length_error("a resource holds at most 65535 bytes");
  for (std::size_t i = 0; i < DB_ResourceTagSize; ++i)
    resources_.push_back(i < tag.size() ? static_cast<unsigned char>(tag[i]) : 0);
  Put16(resources_, static_cast<unsigned>(text.size()));
  // Every text byte is XORed with DB_ResourceScramble.
  for (char c : text) resources_.push_back(static_cast<unsigned char>(c) ^ DB_ResourceScramble);
}

std::vector<unsigned char> BldWriter::Finish() const {
  if (index_.empty()) throw std::length_error("a database needs at least one question");
  std::vector<unsigned char> out;
  out.reserve(DB_FileHeaderSize + 16 + index_.size() * DB_QuestionIndexEntrySize +
              dictionary_.size() + subjects_.size() + browse_.size() + resources_.size() +
              data_.size() + 32);
  auto stored = [](std::size_t fileOffset) {
    return static_cast<std::uint32_t>(fileOffset - DB_StoredPositionBase);
  };

  // File header; the data-area position is filled in at the end.
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(data_.size()));
  Put32(out, 0);

  PutMagic(out, DB_IndexMagic);
  // Remembers where the index's link to the dictionary goes, since the dictionary's start is known
  // only after the index is written.
  const std::size_t dictionaryLink = out.size();
  Put32(out, 0);
  Put16(out, static_cast<unsigned>(index_.size()));
  for (const IndexEntry& e : index_) {
    Put32(out, e.offset);
    Put16(out, e.contents);
  }

  // The four linked sections: each starts with the stored position of the next.
  Set32(out, dictionaryLink, stored(out.size()));
  // Each section reserves its link and patches it once the next section's start is known.
  std::size_t link = out.size();
  Put32(out, 0);
  Put16(out, wordCount_);
  out.insert(out.end(), dictionary_.begin(), dictionary_.end());

  Set32(out, link, stored(out.size()));
  link = out.size();
  Put32(out, 0);
  Put16(out, subjectCount_);
  out.insert(out.end(), subjects_.begin(), subjects_.end());

  Set32(out, link, stored(out.size()));
  link = out.size();
  Put32(out, 0);
  Put16(out, browseCount_);
  out.insert(out.end(), browse_.begin(), browse_.end());

  Set32(out, link, stored(out.size()));
  link = out.size();
  Put32(out, 0);  // the resource section's link: pointed at the data area, never followed
  out.insert(out.end(), resources_.begin(), resources_.end());
  Put32(out, 0);  // an empty tag ends the list

  Set32(out, link, stored(out.size()));
  // The header's data-area field gets the same stored position that the resource link gets.
  Set32(out, DB_FileDataPositionOffset, stored(out.size()));
  out.insert(out.end(), data_.begin(), data_.end());
  return out;
}
