// The dictionary's entries while they are chosen, in the order chosen,
// within a byte budget; and the speller that spells any text from them
// with the fewest entries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/bldc/text/text_hash.h"

class EntrySet {
 public:
  static constexpr std::uint32_t kNone = TextIndex::kNone;

  explicit EntrySet(std::size_t budget) : budget_(budget) {}

  bool Has(std::string_view text) const { return Find(text) != kNone; }
  // The entry's index in choice order, or kNone.
  std::uint32_t Find(std::string_view text) const { return index_.Find(text); }
  std::size_t Used() const { return used_; }
  std::size_t Budget() const { return budget_; }

  // Entry E's text, E in choice order from 0; valid until the next Add.
  std::size_t size() const { return index_.size(); }
  std::string_view Word(std::uint32_t e) const { return index_.Text(e); }

  // Adds TEXT when it fits within LIMIT bytes; true when it is an entry now.
  bool Add(std::string_view text, std::size_t limit) {
    Offer(text, limit);
    return Has(text);
  }

  // Adds TEXT when it fits within LIMIT bytes and is not an entry yet. The
  // room is checked first: once the block is full most texts offered do
  // not fit, and then there is no need to look them up.
  void Offer(std::string_view text, std::size_t limit) {
    if (text.empty() || used_ + text.size() + 1 > std::min(limit, budget_) || size() >= 65535)
      return;
    if (index_.Insert(text).second) used_ += text.size() + 1;
  }

 private:
  std::size_t budget_;
  std::size_t used_ = 0;
  TextIndex index_;  // the entries, numbered in choice order
};

// Spells texts with the fewest entries of each of several entry sets. The
// sets share one trie, so a text is walked once however many sets are
// compared.
class Speller {
 public:
  static constexpr std::uint32_t kNone = TextIndex::kNone;

  // The sets must outlive the speller and not change.
  explicit Speller(std::vector<const EntrySet*> sets);

  // Appends to *OUT[k] the fewest entries of set k that spell TOKEN (as
  // indices in the set's choice order); false when some character of it
  // has no entry in one of the sets. A token that is an entry comes out
  // as that entry, but EntrySet::Find tells so sooner.
  bool Spell(std::string_view token, std::span<std::vector<std::uint32_t>* const> out) const;

 private:
  std::size_t sets_;
  // The trie of all entries of all sets: an edge leads from a node on a
  // character to a child node. The block's byte limit keeps the nodes
  // below 2^24, so an edge's key fits in 32 bits.
  struct Edge {
    std::uint32_t key = kNone;  // parent node << 8 | character
    std::uint32_t child = 0;
    std::uint32_t ends = kNone;  // where in ends_ the entries ending at the child are, or kNone
  };
  static std::uint32_t Key(std::uint32_t node, unsigned char c) { return (node << 8) | c; }
  // The slot of KEY in the edge table, or the empty slot where it would go.
  std::size_t Slot(std::uint32_t key) const;
  std::vector<Edge> edges_;
  std::vector<Edge> rootEdges_;      // the root's edges, by character: every walk starts there
  std::vector<std::uint32_t> ends_;  // for each node where entries end, set k's entry or kNone
  // Work space of Spell, kept to spare an allocation per token.
  mutable std::vector<std::uint32_t> best_, from_, piece_;  // set k's at k * (length + 1) ...
};
