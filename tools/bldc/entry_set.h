// The dictionary's entries while they are chosen, in the order chosen,
// within a byte budget; once sealed, spells any text from them with the
// fewest entries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/bldc/text_hash.h"

class EntrySet {
 public:
  explicit EntrySet(std::size_t budget) : budget_(budget) {}

  bool Has(std::string_view text) const { return index_.Find(text) != kNone; }
  // The entry's index in choice order, or 0xFFFFFFFF.
  std::uint32_t Find(std::string_view text) const { return index_.Find(text); }
  std::size_t Used() const { return used_; }
  std::size_t Budget() const { return budget_; }

  // Adds TEXT when it fits within LIMIT bytes; true when it is an entry now.
  bool Add(std::string_view text, std::size_t limit) {
    if (text.empty()) return false;
    if (Has(text)) return true;
    if (used_ + text.size() + 1 > std::min(limit, budget_) || words_.size() >= 65535) return false;
    words_.emplace_back(text);
    index_.Insert(words_.back());
    used_ += text.size() + 1;
    return true;
  }

  // Called once the entries are chosen: builds the trie Spell walks.
  void Seal();

  // The fewest entries that spell TOKEN (as indices in choice order), or
  // false when some character of it has no entry (or the set is not sealed).
  bool Spell(std::string_view token, std::vector<std::uint32_t>& out) const;

  const std::deque<std::string>& Words() const { return words_; }

 private:
  std::size_t budget_;
  std::size_t used_ = 0;
  std::deque<std::string> words_;  // a deque: the index's keys point into it
  TextIndex index_;  // numbers the entries in choice order; keys point into words_
  // The trie of all entries: child of (node, character), and the entry
  // that ends at each node.
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  static std::uint64_t Key(std::uint32_t node, unsigned char c) { return (std::uint64_t{node} << 8) | c; }
  static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
  // The slot of KEY in the edge table, or the empty slot where it would go.
  std::size_t Slot(std::uint64_t key) const;
  std::vector<std::uint64_t> edgeKey_;     // the edges: (parent node, character) ...
  std::vector<std::uint32_t> edgeChild_;   // ... and the child node
  std::vector<std::uint32_t> entryAt_;
  // Work space of Spell, kept to spare an allocation per token.
  mutable std::vector<std::uint32_t> best_, from_, piece_;
};
