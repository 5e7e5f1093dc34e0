// The hash of bldc's text tables (TextHash, the standard library's) against
// the eight-bytes-at-a-time hash it replaced, on the pieces of text bldc
// hashes most: the dictionary's pieces of a 50,000-row quiz corpus ("Who ",
// "wrote ", "it?"). Time per piece, hashing alone and counting the
// distinct pieces in an open addressing table as TextIndex does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bldc/quiz_corpus.h"
#include "tools/bldc/encode/dictionary.h"
#include "tools/bldc/text/text_hash.h"

namespace {

struct Pieces {
  std::string text;
  std::vector<std::string_view> pieces;
};

const Pieces& CorpusPieces() {
  static const Pieces pieces = [] {
    Pieces p;
    const std::string path = "/tmp/bench_text_hash.csv";
    WriteQuizCorpusCsv(path, 50000, 7);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    std::remove(path.c_str());
    p.text = content.str();
    ForEachToken(p.text, [&](std::string_view piece) { p.pieces.push_back(piece); });
    return p;
  }();
  return pieces;
}

// The former TextHash: eight bytes at a time, multiplied and folded.
struct EightByteHash {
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

template <typename Hash>
void BM_HashPieces(benchmark::State& state) {
  const std::vector<std::string_view>& pieces = CorpusPieces().pieces;
  for (auto _ : state) {
    std::size_t sum = 0;
    for (std::string_view piece : pieces) sum += Hash()(piece);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pieces.size()));
  state.counters["ns_per_piece"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(pieces.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HashPieces<TextHash>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashPieces<EightByteHash>)->Unit(benchmark::kMillisecond);

// The distinct pieces counted as TextIndex does: linear probing, the
// upper half of the hash kept to skip comparisons.
template <typename Hash>
void BM_CountPieces(benchmark::State& state) {
  const std::vector<std::string_view>& pieces = CorpusPieces().pieces;
  struct Slot {
    std::uint32_t hash = 0;
    std::string_view text;
    std::uint32_t count = 0;
  };
  for (auto _ : state) {
    std::vector<Slot> slots(1 << 18);
    const std::size_t mask = slots.size() - 1;
    for (std::string_view piece : pieces) {
      const std::uint64_t h = Hash()(piece);
      std::size_t at = h & mask;
      while (slots[at].count != 0 &&
             !(slots[at].hash == static_cast<std::uint32_t>(h >> 32) && slots[at].text == piece))
        at = (at + 1) & mask;
      slots[at].hash = static_cast<std::uint32_t>(h >> 32);
      slots[at].text = piece;
      ++slots[at].count;
    }
    benchmark::DoNotOptimize(slots.data());
  }
  state.counters["ns_per_piece"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(pieces.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CountPieces<TextHash>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountPieces<EightByteHash>)->Unit(benchmark::kMillisecond);

}  // namespace
