/*
 * Indexes the entries of several entry sets in one trie so a token can be spelled with the fewest
 * entries of each set in a single pass. The constructor counts the trie's edges, sizes a
 * power-of-two open-addressing table for them, then inserts every entry and records which entry of
 * each set ends at each node. Spell runs a shortest-path pass per set over the token's positions,
 * walking the trie from each start, then reads the pieces back.
 */
#include "tools/bldc/encode/entry_set.h"

#include <algorithm>
#include <stdexcept>

Speller::Speller(std::vector<const EntrySet*> sets) : sets_(sets.size()) {
  // The table of edges is walked at random for every character spelled:
  // open addressing, at most half full, and no bigger. In text order each
  // distinct entry adds the nodes past what it shares with the one before.
  std::vector<std::string_view> words;
  for (const EntrySet* set : sets)
    for (std::uint32_t e = 0; e < set->size(); ++e) words.push_back(set->Word(e));
  // Sorting and removing duplicates lets each word count only the characters past its common
  // prefix with its neighbour: "ab" then "ac" gives 2 + 1 = 3 edges.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  std::size_t edges = 0;
  for (std::size_t k = 0; k < words.size(); ++k) {
    std::size_t shared = 0;
    if (k > 0)
      while (shared < words[k - 1].size() && shared < words[k].size() &&
             words[k - 1][shared] == words[k][shared])
        ++shared;
    edges += words[k].size() - shared;
  }
  // Nodes are numbered from 0, the root; an edge's key holds its parent's number.
  if (edges >= (std::size_t{1} << 24))
    throw std::length_error("too many dictionary entries to index");
  // Three edges need 6 slots, so the table stays at 16; the half-empty table lets Slot's probing
  // always reach a free slot.
  std::size_t slots = 16;
  while (slots < edges * 2) slots *= 2;
  edges_.assign(slots, Edge{});
  rootEdges_.assign(256, Edge{});

  std::uint32_t nodes = 1;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    for (std::uint32_t e = 0; e < sets[k]->size(); ++e) {
      std::string_view word = sets[k]->Word(e);
      // A root edge's key only marks it used.
      Edge* edge = &rootEdges_[static_cast<unsigned char>(word[0])];
      if (edge->key == kNone) *edge = {Key(0, 0), nodes++, kNone};
      for (std::size_t i = 1; i < word.size(); ++i) {
        const std::uint32_t key = Key(edge->child, static_cast<unsigned char>(word[i]));
        edge = &edges_[Slot(key)];
        if (edge->key == kNone) *edge = {key, nodes++, kNone};
      }
      // The first entry ending at this node reserves one slot per set in ends_; a word held by
      // several sets reuses it.
      if (edge->ends == kNone) {
        edge->ends = static_cast<std::uint32_t>(ends_.size());
        ends_.resize(ends_.size() + sets_, kNone);
      }
      ends_[edge->ends + k] = e;
    }
  }
}

bool Speller::Spell(std::string_view token,
                    std::span<std::vector<std::uint32_t>* const> out) const {
  const std::size_t n = token.size();
  // Row k holds set k's fewest entries to spell the first i characters, kNone while unreached.
  best_.assign(sets_ * (n + 1), kNone);
  from_.assign(sets_ * (n + 1), 0);
  piece_.assign(sets_ * (n + 1), 0);
  for (std::size_t k = 0; k < sets_; ++k) best_[k * (n + 1)] = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Edge* edge = &rootEdges_[static_cast<unsigned char>(token[i])];
    for (std::size_t j = i; edge->key != kNone;) {
      if (edge->ends != kNone) {
        for (std::size_t k = 0; k < sets_; ++k) {
          const std::uint32_t entry = ends_[edge->ends + k];
          const std::size_t at = k * (n + 1);
          // Only reached prefixes extend, and only a strictly shorter count replaces a spelling,
          // so the earliest-found spelling wins ties.
          if (entry != kNone && best_[at + i] != kNone && best_[at + i] + 1 < best_[at + j + 1]) {
            best_[at + j + 1] = best_[at + i] + 1;
            from_[at + j + 1] = static_cast<std::uint32_t>(i);
            piece_[at + j + 1] = entry;
          }
        }
      }
      // Stopping here keeps the walk inside the token.
      if (++j == n) break;
      edge = &edges_[Slot(Key(edge->child, static_cast<unsigned char>(token[j])))];
    }
  }
  for (std::size_t k = 0; k < sets_; ++k) {
    const std::size_t at = k * (n + 1);
    // Sets before k have already had their pieces appended.
    if (best_[at + n] == kNone) return false;
    std::vector<std::uint32_t>& pieces = *out[k];
    const std::size_t start = pieces.size();
    for (std::size_t end = n; end > 0; end = from_[at + end]) pieces.push_back(piece_[at + end]);
    std::reverse(pieces.begin() + static_cast<long>(start), pieces.end());
  }
  return true;
}

std::size_t Speller::Slot(std::uint32_t key) const {
  const std::size_t mask = edges_.size() - 1;
  // Multiplying by the 64-bit constant and shifting spreads nearby keys across the table;
  // collisions probe linearly.
  std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (edges_[at].key != kNone && edges_[at].key != key) at = (at + 1) & mask;
  return at;
}
