// The word dictionary: every text of a database is stored as a sequence of
// dictionary entries, and the entries themselves live in one block that
// must stay below 65,000 bytes. Pieces of text (a word with the spacing
// and punctuation after it) and recurring phrases become entries where
// they save more bytes than they take; the rest is spelled from shorter
// entries: bare words, punctuation, common letter groups and finally
// single characters, so any corpus fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/bldc/text/ascii.h"
#include "tools/bldc/text/text_hash.h"

// Bytes the entries may take, their zero bytes included: the block read by
// the game is the entries plus the next section's 4-byte link, below 65,000.
inline constexpr std::size_t kDictionaryBudget = 65000 - 1 - 4;

class Dictionary {
 public:
  // TEXTS are all texts to be encoded (they must outlive the dictionary);
  // WHOLE are texts that must be single entries (subject names, browse
  // words). BUDGET is the byte limit of the entries.
  static Dictionary Build(const std::vector<std::string_view>& texts,
                          const std::vector<std::string>& whole,
                          std::size_t budget = kDictionaryBudget);

  // Entry id k (from 1) is Words()[k - 1]. The most used entries have the
  // smallest ids, which take one byte in the file.
  const std::vector<std::string>& Words() const { return words_; }
  std::size_t BlockSize() const;  // the entries with their zero bytes

  // The id of a WHOLE text given to Build.
  std::uint16_t IdOf(std::string_view whole) const;

  // The ids that spell the INDEX-th text given to Build, at the least cost
  // in bytes, phrases of several words included.
  std::span<const std::uint16_t> Encoded(std::size_t index) const;

  // Appends ids that spell any TEXT made of characters the texts given to
  // Build contain (word by word, longest entries first).
  void Encode(std::string_view text, std::vector<std::uint16_t>& ids) const;

 private:
  std::vector<std::string> words_;
  TextViewMap<std::uint16_t> idOf_;          // keys point into words_
  std::vector<std::uint16_t> encoded_;       // every text's ids, one after another
  std::vector<std::uint32_t> encodedStart_;  // where text i starts in encoded_; one more at the end
  std::size_t longest_ = 1;

  void Spell(std::string_view token, std::vector<std::uint16_t>& ids) const;
};

namespace bldc_detail {
// Letters and digits, by byte: the test runs for every byte of every text.
inline constexpr struct AlnumTable {
  bool is[256] = {};
  constexpr AlnumTable() {
    for (int c = 0; c < 256; ++c) is[c] = IsAsciiAlnum(static_cast<unsigned char>(c));
  }
} kAlnum;
}  // namespace bldc_detail

// Splits TEXT into its pieces: each starts at a letter or digit that
// follows a non-alphanumeric character (or at the start) and runs up to the
// next such place, so "Who wrote it?" gives "Who ", "wrote ", "it?".
template <typename F>
void ForEachToken(std::string_view text, F&& f) {
  std::size_t start = 0;
  bool before = !text.empty() && bldc_detail::kAlnum.is[static_cast<unsigned char>(text[0])];
  for (std::size_t i = 1; i < text.size(); ++i) {
    const bool alnum = bldc_detail::kAlnum.is[static_cast<unsigned char>(text[i])];
    if (alnum && !before) {
      f(text.substr(start, i - start));
      start = i;
    }
    before = alnum;
  }
  if (start < text.size()) f(text.substr(start));
}
