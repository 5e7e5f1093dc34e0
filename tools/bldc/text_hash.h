// A hash for the short texts bldc counts by the million (words, pieces,
// question keys): eight bytes at a time, much quicker than the standard
// library's byte-wise hash on strings of a few letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = s.size() * kMul;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      h = (h ^ w) * kMul;
      h ^= h >> 29;
    }
    if (i < s.size()) {
      std::uint64_t w = 0;
      std::memcpy(&w, s.data() + i, s.size() - i);
      h = (h ^ w) * kMul;
      h ^= h >> 29;
    }
    h *= kMul;
    return static_cast<std::size_t>(h ^ (h >> 32));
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
