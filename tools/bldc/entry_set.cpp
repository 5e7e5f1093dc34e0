#include "tools/bldc/entry_set.h"

#include <algorithm>

void EntrySet::Seal() {
  // Open addressing with room to spare: the trie has at most USED_ edges.
  std::size_t slots = 16;
  while (slots < used_ * 2 + 2) slots *= 2;
  edgeKey_.assign(slots, kNoKey);
  edgeChild_.assign(slots, 0);
  entryAt_.assign(1, kNone);
  for (std::uint32_t e = 0; e < words_.size(); ++e) {
    std::uint32_t node = 0;
    for (unsigned char c : words_[e]) {
      std::size_t at = Slot(Key(node, c));
      if (edgeKey_[at] == kNoKey) {
        edgeKey_[at] = Key(node, c);
        edgeChild_[at] = static_cast<std::uint32_t>(entryAt_.size());
        entryAt_.push_back(kNone);
      }
      node = edgeChild_[at];
    }
    entryAt_[node] = e;
  }
}

bool EntrySet::Spell(std::string_view token, std::vector<std::uint32_t>& out) const {
  if (std::uint32_t whole = index_.Find(token); whole != kNone) {
    out.push_back(whole);
    return true;
  }
  if (edgeKey_.empty()) return false;
  const std::size_t n = token.size();
  best_.assign(n + 1, kNone);
  from_.assign(n + 1, 0);
  piece_.assign(n + 1, 0);
  best_[0] = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (best_[i] == kNone) continue;
    std::uint32_t node = 0;
    for (std::size_t j = i; j < n; ++j) {
      std::size_t at = Slot(Key(node, static_cast<unsigned char>(token[j])));
      if (edgeKey_[at] == kNoKey) break;
      node = edgeChild_[at];
      std::uint32_t entry = entryAt_[node];
      if (entry != kNone && best_[i] + 1 < best_[j + 1]) {
        best_[j + 1] = best_[i] + 1;
        from_[j + 1] = static_cast<std::uint32_t>(i);
        piece_[j + 1] = entry;
      }
    }
  }
  if (best_[n] == kNone) return false;
  std::size_t start = out.size();
  for (std::size_t at = n; at > 0; at = from_[at]) out.push_back(piece_[at]);
  std::reverse(out.begin() + static_cast<long>(start), out.end());
  return true;
}

std::size_t EntrySet::Slot(std::uint64_t key) const {
  const std::size_t mask = edgeKey_.size() - 1;
  std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (edgeKey_[at] != kNoKey && edgeKey_[at] != key) at = (at + 1) & mask;
  return at;
}
