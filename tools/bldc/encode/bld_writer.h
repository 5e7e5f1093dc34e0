// Writes the .BLD question database byte by byte, little-endian: the file
// header, the index area (question index, dictionary, subject index, browse
// index, resources) and the data area with the question texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "db/format.h"

class BldWriter {
 public:
  BldWriter();

  // A question's texts: SLOTS[i] spells slot i (dictionary ids), empty
  // when the slot is absent. Questions are numbered in the order added.
  using Slots = std::array<std::optional<std::span<const std::uint16_t>>, DB_SlotCount>;
  void AddQuestion(const Slots& slots);

  // Id k (from 1) is WORDS[k - 1].
  void SetDictionary(const std::vector<std::string>& words);
  void AddSubject(std::uint16_t nameId, const std::vector<std::uint16_t>& questions);
  void AddBrowseWord(std::uint16_t wordId, const std::vector<std::uint16_t>& questions);
  // TEXT is stored scrambled, without a terminator; at most 65,535 bytes.
  void AddResource(const std::string& tag, const std::string& text);

  std::size_t QuestionCount() const { return index_.size(); }
  std::size_t DataAreaSize() const { return data_.size(); }

  // The whole file.
  std::vector<unsigned char> Finish() const;

 private:
  struct IndexEntry {
    std::uint32_t offset;
    std::uint16_t contents;
  };
  std::vector<IndexEntry> index_;
  std::vector<unsigned char> data_;        // the data area from its header on
  std::vector<unsigned char> dictionary_;  // the section body after its link
  std::uint16_t wordCount_ = 0;
  std::vector<unsigned char> subjects_;
  std::uint16_t subjectCount_ = 0;
  std::vector<unsigned char> browse_;
  std::uint16_t browseCount_ = 0;
  std::vector<unsigned char> resources_;
};
