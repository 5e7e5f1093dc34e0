// Hashing and indexing the short texts bldc counts by the million (words,
// pieces, question keys).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The standard library's hash of a string_view, made transparent so that
// maps of owned strings are looked up by views. It spreads the dictionary's
// pieces better than the eight-bytes-at-a-time hash bldc had before: a
// table of them is counted a third quicker (bench/bldc/text_hash_bench.cpp).
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>()(s);
  }
};

struct TextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

// Keyed by views into texts that outlive the map.
template <typename T>
using TextViewMap = std::unordered_map<std::string_view, T, TextHash, TextEqual>;
// Keyed by owned strings, looked up by views too.
template <typename T>
using TextMap = std::unordered_map<std::string, T, TextHash, TextEqual>;

// Numbers distinct texts 0, 1, 2 ... in the order first seen: an open
// addressing table, several times quicker than a node map for the millions
// of lookups of short pieces of text. It keeps its own copy of each text,
// packed in one block, so that a lookup touches little memory; the views
// it hands out stay valid until the next Insert, the index moved or not.
class TextIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  std::size_t size() const { return ends_.size(); }
  std::string_view Text(std::uint32_t id) const {
    const std::size_t start = id == 0 ? 0 : ends_[id - 1];
    return std::string_view(texts_.data() + start, ends_[id] - start);
  }

  // Room for COUNT texts of BYTES bytes in all without growing.
  void Reserve(std::size_t count, std::size_t bytes = 0) {
    std::size_t slots = 16;
    while (slots * 3 < count * 4) slots *= 2;
    if (slots > slots_.size()) Rehash(slots);
    ends_.reserve(count);
    texts_.reserve(bytes);
  }

  // The number of KEY, or kNone.
  std::uint32_t Find(std::string_view key) const {
    if (slots_.empty()) return kNone;
    const std::uint64_t h = TextHash()(key);
    for (std::size_t at = h & mask_;; at = (at + 1) & mask_) {
      const Slot& s = slots_[at];
      if (s.id == kNone) return kNone;
      if (s.hash == static_cast<std::uint32_t>(h >> 32) && Text(s.id) == key) return s.id;
    }
  }

  // The number of KEY, given the next one when it is new; and whether it was.
  std::pair<std::uint32_t, bool> Insert(std::string_view key) {
    if ((size() + 1) * 4 > slots_.size() * 3) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const std::uint64_t h = TextHash()(key);
    std::size_t at = h & mask_;
    for (;; at = (at + 1) & mask_) {
      const Slot& s = slots_[at];
      if (s.id == kNone) break;
      if (s.hash == static_cast<std::uint32_t>(h >> 32) && Text(s.id) == key) return {s.id, false};
    }
    if (texts_.size() + key.size() >= kNone) throw std::length_error("too many texts to index");
    const auto id = static_cast<std::uint32_t>(size());
    slots_[at] = {static_cast<std::uint32_t>(h >> 32), id};
    texts_.insert(texts_.end(), key.begin(), key.end());
    ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
    return {id, true};
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;  // the upper half, to skip most comparisons
    std::uint32_t id = kNone;
  };

  void Rehash(std::size_t count) {
    slots_.assign(count, Slot{});
    mask_ = count - 1;
    for (std::uint32_t id = 0; id < size(); ++id) {
      const std::uint64_t h = TextHash()(Text(id));
      std::size_t at = h & mask_;
      while (slots_[at].id != kNone) at = (at + 1) & mask_;
      slots_[at] = {static_cast<std::uint32_t>(h >> 32), id};
    }
  }

  std::vector<Slot> slots_;
  // Every text, one after another; a vector, not a string, so that a
  // moved index keeps its texts where they were (a short string's would move).
  std::vector<char> texts_;
  std::vector<std::uint32_t> ends_;  // where text id ends in texts_
  std::size_t mask_ = 0;
};
