/*
 * Seal turns the chosen entries into a trie kept as a hash table of edges. Spell then splits a
 * token into the fewest entries by a shortest-path search over its positions. Spell fails until
 * Seal has run, because the edge table is empty before that.
 */
#include "tools/bldc/entry_set.h"

#include <algorithm>
#include <stdexcept>

void EntrySet::Seal() {
  // Nodes are numbered from 0, the root; an edge's key holds its parent's number.
  if (used_ >= (std::size_t{1} << 24)) throw std::length_error("too many dictionary entries to index");
  // Open addressing with room to spare: the trie has at most USED_ edges.
  std::size_t slots = 16;
  while (slots < used_ * 2 + 2) slots *= 2;
  edges_.assign(slots, Edge{});
  rootChild_.assign(256, kNone);
  entryAt_.assign(1, kNone);
  for (std::uint32_t e = 0; e < size(); ++e) {
    std::uint32_t node = 0;
    for (unsigned char c : Word(e)) {
      Edge& edge = edges_[Slot(Key(node, c))];
      if (edge.key == kNone) {
        edge = {Key(node, c), static_cast<std::uint32_t>(entryAt_.size())};
        entryAt_.push_back(kNone);
        if (node == 0) rootChild_[c] = edge.child;
      }
      node = edge.child;
    }
    entryAt_[node] = e;
  }
}

bool EntrySet::Spell(std::string_view token, std::vector<std::uint32_t>& out) const {
  if (edges_.empty()) return false;
  const std::size_t n = token.size();
  best_.assign(n + 1, kNone);
  from_.assign(n + 1, 0);
  piece_.assign(n + 1, 0);
  best_[0] = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (best_[i] == kNone) continue;
    std::uint32_t node = rootChild_[static_cast<unsigned char>(token[i])];
    for (std::size_t j = i; node != kNone;) {
      std::uint32_t entry = entryAt_[node];
      if (entry != kNone && best_[i] + 1 < best_[j + 1]) {
        best_[j + 1] = best_[i] + 1;
        from_[j + 1] = static_cast<std::uint32_t>(i);
        piece_[j + 1] = entry;
      }
      if (++j == n) break;
      const Edge& edge = edges_[Slot(Key(node, static_cast<unsigned char>(token[j])))];
      node = edge.key == kNone ? kNone : edge.child;
    }
  }
  if (best_[n] == kNone) return false;
  std::size_t start = out.size();
  // FROM_ leads back one piece at a time; only the newly appended pieces are reversed, so entries
  // already in OUT keep their place.
  for (std::size_t at = n; at > 0; at = from_[at]) out.push_back(piece_[at]);
  std::reverse(out.begin() + static_cast<long>(start), out.end());
  return true;
}

std::size_t EntrySet::Slot(std::uint32_t key) const {
  const std::size_t mask = edges_.size() - 1;
  // Multiplying and keeping higher bits mixes the character byte into the slot; the mask relies on
  // the table size being a power of two.
  std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (edges_[at].key != kNone && edges_[at].key != key) at = (at + 1) & mask;
  return at;
}
