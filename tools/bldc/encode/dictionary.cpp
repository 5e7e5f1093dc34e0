#include "tools/bldc/encode/dictionary.h"

#include "tools/bldc/encode/entry_set.h"
#include "tools/bldc/text/text_hash.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>

namespace {

constexpr std::uint32_t kNone = TextIndex::kNone;

struct Counted {
  std::string_view text;
  std::uint64_t count;
};

// Most frequent first; equal counts in text order, so the result never
// depends on hash order.
bool MoreFrequent(const Counted& a, const Counted& b) {
  if (a.count != b.count) return a.count > b.count;
  return a.text < b.text;
}

// The first eight bytes of TEXT as a number that orders as the text does
// (a shorter text as if padded with zero bytes): it settles most
// comparisons of distinct texts without reading them again.
std::uint64_t OrderPrefix(std::string_view text) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i)
    prefix = prefix << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  return prefix;
}

// Phrases run over at most this many pieces and bytes.
constexpr std::size_t kPhraseTokensMax = 4;
constexpr std::size_t kPhraseLengthMax = 48;

// Ids 1 to 127 take one byte in the file.
constexpr std::size_t kOneByteIds = 127;
// Ids up to 16,383 take two bytes, the rest three.
constexpr std::size_t kTwoByteIds = 16383;
// How a large database shares its block: phrases take this many twentieths
// first; whole pieces then one of these twentieths of what is left (each
// is tried); bare words and punctuation this many fifths of the rest, and
// letter groups what remains.
constexpr std::size_t kPhraseShare = 1;
constexpr std::size_t kWholeShares[] = {4, 10, 20};
constexpr std::size_t kPartShare = 4;

// What an entry used USES times saves where its text would otherwise take
// IDS ids of about two bytes; the entry takes its letters and a zero byte.
double EntryGain(double uses, double ids, std::size_t length) {
  return uses * (ids - 1) * 2.0 - static_cast<double>(length + 1);
}

// The texts cut into pieces (see ForEachToken), each distinct piece known
// by its rank: the most frequent first.
struct Tokens {
  TextIndex index;                    // the distinct pieces, numbered as first seen
  std::vector<Counted> byCount;       // by rank; the texts live in INDEX
  std::vector<std::uint32_t> rankOf;  // by number in INDEX
  std::vector<std::uint32_t> ranks;   // every text's pieces, one text after another
  std::vector<std::uint32_t> first;   // where text i starts in RANKS; one more at the end
  bool present[256] = {};             // the characters the texts hold

  std::span<const std::uint32_t> Of(std::size_t text) const {
    return std::span<const std::uint32_t>(ranks).subspan(first[text],
                                                         first[text + 1] - first[text]);
  }
  std::uint64_t Count(std::uint32_t rank) const { return byCount[rank].count; }
};

Tokens CutIntoTokens(const std::vector<std::string_view>& texts) {
  Tokens tokens;
  std::size_t bytes = 0;
  for (std::string_view text : texts) bytes += text.size();
  if (bytes >= std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("the texts are too large for one database");
  tokens.first.resize(texts.size() + 1);
  tokens.ranks.reserve(bytes / 4);  // more than the texts are likely to hold: growing would copy
  std::vector<std::uint64_t> count;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    tokens.first[i] = static_cast<std::uint32_t>(tokens.ranks.size());
    ForEachToken(texts[i], [&](std::string_view token) {
      auto [id, added] = tokens.index.Insert(token);
      if (added) count.push_back(0);
      ++count[id];
      tokens.ranks.push_back(id);
    });
  }
  tokens.first[texts.size()] = static_cast<std::uint32_t>(tokens.ranks.size());

  // Number the pieces by rank instead of by first sight.
  struct Ranked {
    std::uint64_t count;
    std::uint64_t prefix;
    std::uint32_t id;
  };
  std::vector<Ranked> ranked(tokens.index.size());
  for (std::uint32_t id = 0; id < ranked.size(); ++id)
    ranked[id] = {count[id], OrderPrefix(tokens.index.Text(id)), id};
  std::sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
    if (a.count != b.count) return a.count > b.count;
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return tokens.index.Text(a.id) < tokens.index.Text(b.id);
  });
  tokens.byCount.reserve(ranked.size());
  tokens.rankOf.resize(ranked.size());
  for (std::uint32_t r = 0; r < ranked.size(); ++r) {
    tokens.byCount.push_back({tokens.index.Text(ranked[r].id), ranked[r].count});
    tokens.rankOf[ranked[r].id] = r;
  }
  // Every character is in some piece, and the distinct pieces are far shorter to read.
  for (const Counted& t : tokens.byCount)
    for (char c : t.text) tokens.present[static_cast<unsigned char>(c)] = true;
  for (std::uint32_t& t : tokens.ranks) t = tokens.rankOf[t];
  return tokens;
}

// For each text INDEX holds, the entry of SET that has that text, or
// kNone; by the text's number NUMBER[id] where id is its number in INDEX.
// The set is much smaller than most indexes, so it is the one walked.
std::vector<std::uint32_t> EntriesOf(const EntrySet& set, const TextIndex& index,
                                     const std::vector<std::uint32_t>& number) {
  std::vector<std::uint32_t> entry(index.size(), kNone);
  for (std::uint32_t e = 0; e < set.size(); ++e)
    if (std::uint32_t id = index.Find(set.Word(e)); id != kNone) entry[number[id]] = e;
  return entry;
}

// Phrases of two to four pieces ("What is the ", "of the ") that recur
// in the texts, counted in every STEP-th text; a phrase can only recur as
// often as its rarest piece, so only pieces used MINIMUM times are joined.
// They come ranked by the bytes they save for each byte they take (kept,
// scaled, in the count field); ONEBYTECOUNT is the use at which a piece
// likely gets a one-byte id.
std::vector<Counted> FindPhrases(const std::vector<std::string_view>& texts, const Tokens& tokens,
                                 std::uint64_t minimum, std::size_t step,
                                 std::uint64_t oneByteCount) {
  TextIndex index;
  std::vector<std::uint64_t> count;
  std::vector<std::string_view> text;  // into TEXTS
  std::vector<std::uint8_t> replaced;  // the ids the phrase's pieces take without it
  std::vector<std::size_t> start;      // where each piece of the text starts; one more at the end
  for (std::size_t i = 0; i < texts.size(); i += step) {
    std::span<const std::uint32_t> ranks = tokens.Of(i);
    start.assign(1, 0);
    for (std::uint32_t r : ranks) start.push_back(start.back() + tokens.byCount[r].text.size());
    for (std::size_t k = 0; k + 1 < ranks.size(); ++k) {
      if (tokens.Count(ranks[k]) < minimum) continue;
      for (std::size_t n = 2; n <= kPhraseTokensMax && k + n <= ranks.size(); ++n) {
        if (tokens.Count(ranks[k + n - 1]) < minimum) break;
        if (start[k + n] - start[k] > kPhraseLengthMax) break;
        std::string_view phrase = texts[i].substr(start[k], start[k + n] - start[k]);
        auto [id, added] = index.Insert(phrase);
        if (added) {
          count.push_back(0);
          text.push_back(phrase);
          // One byte for the commonest pieces, two for the rest.
          std::uint8_t ids = 0;
          for (std::size_t j = k; j < k + n; ++j)
            ids = static_cast<std::uint8_t>(ids + (tokens.Count(ranks[j]) >= oneByteCount ? 1 : 2));
          replaced.push_back(ids);
        }
        ++count[id];
      }
    }
  }
  std::vector<Counted> list;
  for (std::uint32_t p = 0; p < count.size(); ++p) {
    const double uses = static_cast<double>(count[p] * step);
    const std::size_t length = text[p].size();
    double gain = uses * (replaced[p] - (uses >= static_cast<double>(oneByteCount) ? 1 : 2)) -
                  static_cast<double>(length + 1);
    if (gain > 0)
      list.push_back(
          {text[p], static_cast<std::uint64_t>(gain * 1024 / static_cast<double>(length + 1))});
  }
  std::sort(list.begin(), list.end(), MoreFrequent);
  return list;
}

// Where a token's word ends and its spacing and punctuation begin.
std::size_t CoreLength(std::string_view token) {
  std::size_t i = 0;
  while (i < token.size() && IsAsciiAlnum(static_cast<unsigned char>(token[i]))) ++i;
  return i;
}

// Every piece splits into a bare word and a punctuation run (either may be
// missing): the distinct parts, numbered in text order, how often each
// occurs over all pieces, and the parts of each piece.
struct Parts {
  static constexpr std::uint32_t kNoPart = kNone;
  TextIndex index;                                   // numbers the parts as first seen
  std::vector<std::uint32_t> partOf;                 // by number in INDEX
  std::vector<std::string_view> text;                // by part; the texts live in INDEX
  std::vector<std::uint64_t> total;                  // by part
  std::vector<std::array<std::uint32_t, 2>> ofRank;  // the pieces' parts, by rank

  std::string_view Text(std::uint32_t part) const { return text[part]; }
};

Parts SplitIntoParts(const Tokens& tokens) {
  Parts parts;
  parts.ofRank.assign(tokens.byCount.size(), {Parts::kNoPart, Parts::kNoPart});
  std::vector<std::uint64_t> total;  // by number in INDEX
  auto add = [&](std::string_view part, std::uint64_t count) {
    auto [id, added] = parts.index.Insert(part);
    if (added) total.push_back(0);
    total[id] += count;
    return id;
  };
  for (std::size_t r = 0; r < tokens.byCount.size(); ++r) {
    const auto [text, count] = tokens.byCount[r];
    std::size_t core = CoreLength(text);
    if (core > 0) parts.ofRank[r][0] = add(text.substr(0, core), count);
    if (core < text.size()) parts.ofRank[r][1] = add(text.substr(core), count);
  }
  // Renumber in text order, which breaks ties between equal counts.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> sorted(parts.index.size());  // (prefix, id)
  for (std::uint32_t id = 0; id < sorted.size(); ++id)
    sorted[id] = {OrderPrefix(parts.index.Text(id)), id};
  std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first
                              : parts.index.Text(a.second) < parts.index.Text(b.second);
  });
  parts.partOf.resize(sorted.size());
  for (std::uint32_t p = 0; p < sorted.size(); ++p) {
    const std::uint32_t id = sorted[p].second;
    parts.partOf[id] = p;
    parts.text.push_back(parts.index.Text(id));
    parts.total.push_back(total[id]);
  }
  for (auto& two : parts.ofRank)
    for (std::uint32_t& part : two)
      if (part != Parts::kNoPart) part = parts.partOf[part];
  return parts;
}

// A part and how often it would be used.
struct PartUse {
  std::uint32_t part;
  std::uint64_t count;
};

// How often each of a sparse set of numbers occurs (letter groups of three,
// by their code): an open addressing table that grows, so only the groups
// the texts hold take room.
class GroupCounts {
 public:
  void Clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
  }

  void Add(std::uint32_t code, std::uint32_t count) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = slots_[Find(code)];
    if (slot.code == kNone) {
      slot.code = code;
      ++used_;
    }
    slot.count += count;
  }

  // Calls F(code, count) for every group counted, in no particular order.
  template <typename F>
  void ForEach(F&& f) const {
    for (const Slot& slot : slots_)
      if (slot.code != kNone) f(slot.code, slot.count);
  }

 private:
  struct Slot {
    std::uint32_t code = kNone;
    std::uint32_t count = 0;
  };
  std::size_t Find(std::uint32_t code) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>((code * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (slots_[at].code != kNone && slots_[at].code != code) at = (at + 1) & mask;
    return at;
  }
  void Grow() {
    std::vector<Slot> old(std::max<std::size_t>(1024, slots_.size() * 2));
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.code != kNone) slots_[Find(slot.code)] = slot;
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// Adds the commonest letter groups of two and three characters of the
// PARTS the set does not hold yet, while they fit: they spell rare words.
// PAIRS and TRIPLES are work space, counted over the printable characters.
void AddLetterGroups(EntrySet& set, const Parts& parts, const std::vector<PartUse>& list,
                     std::vector<std::uint32_t>& pairs, GroupCounts& triples) {
  constexpr unsigned kFirst = 32, kSpan = 95;
  pairs.assign(kSpan * kSpan, 0);
  triples.Clear();
  auto code = [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c >= kFirst && c < kFirst + kSpan ? c - kFirst : kSpan;
  };
  const std::vector<std::uint32_t> entry = EntriesOf(set, parts.index, parts.partOf);
  for (const PartUse& p : list) {
    if (entry[p.part] != kNone) continue;
    std::string_view text = parts.Text(p.part);
    const auto count = static_cast<std::uint32_t>(p.count);
    for (std::size_t i = 0; i + 2 <= text.size(); ++i) {
      unsigned a = code(text[i]), b = code(text[i + 1]);
      if (a == kSpan || b == kSpan) continue;
      pairs[a * kSpan + b] += count;
      if (i + 3 > text.size()) continue;
      unsigned c = code(text[i + 2]);
      if (c != kSpan) triples.Add((a * kSpan + b) * kSpan + c, count);
    }
  }
  struct Gram {
    std::uint64_t score;
    std::uint32_t index;  // into pairs, or kSpan * kSpan + into triples
  };
  std::vector<Gram> grams;
  for (std::uint32_t i = 0; i < pairs.size(); ++i)
    if (pairs[i] >= 2) grams.push_back({pairs[i], i});
  triples.ForEach([&](std::uint32_t i, std::uint32_t count) {
    if (count >= 2)
      grams.push_back({std::uint64_t{count} * 2, static_cast<std::uint32_t>(pairs.size()) + i});
  });
  std::sort(grams.begin(), grams.end(), [](const Gram& a, const Gram& b) {
    return a.score != b.score ? a.score > b.score : a.index < b.index;
  });
  for (const Gram& g : grams) {
    char text[3];
    std::size_t length;
    if (g.index < pairs.size()) {
      text[0] = static_cast<char>(kFirst + g.index / kSpan);
      text[1] = static_cast<char>(kFirst + g.index % kSpan);
      length = 2;
    } else {
      std::uint32_t t = g.index - static_cast<std::uint32_t>(pairs.size());
      text[0] = static_cast<char>(kFirst + t / (kSpan * kSpan));
      text[1] = static_cast<char>(kFirst + t / kSpan % kSpan);
      text[2] = static_cast<char>(kFirst + t % kSpan);
      length = 3;
    }
    set.Offer(std::string_view(text, length), set.Budget());
  }
}

// The fewest entries of a set that spell each distinct piece: the
// entries of rank r are pieces[start[r]] .. pieces[start[r + 1] - 1].
struct Spellings {
  std::vector<std::uint32_t> pieces;
  std::vector<std::uint32_t> start;

  std::span<const std::uint32_t> Of(std::uint32_t rank) const {
    return std::span<const std::uint32_t>(pieces).subspan(start[rank],
                                                          start[rank + 1] - start[rank]);
  }
};

// The spellings of the pieces with each of SETS, found together.
std::vector<Spellings> SpellTokens(const std::vector<EntrySet>& sets, const Tokens& tokens) {
  std::vector<const EntrySet*> each;
  std::vector<std::vector<std::uint32_t>> entry;  // by set, the entry of each piece that is one
  std::vector<Spellings> spellings(sets.size());
  std::vector<std::vector<std::uint32_t>*> pieces;
  std::size_t most = 0;  // a piece takes one entry per character at most
  for (const Counted& t : tokens.byCount) most += t.text.size();
  for (std::size_t k = 0; k < sets.size(); ++k) {
    each.push_back(&sets[k]);
    entry.push_back(EntriesOf(sets[k], tokens.index, tokens.rankOf));
    spellings[k].start.resize(tokens.byCount.size() + 1);
    spellings[k].pieces.reserve(most);
    pieces.push_back(&spellings[k].pieces);
  }
  const Speller speller(each);
  for (std::uint32_t r = 0; r < tokens.byCount.size(); ++r) {
    bool whole = true;
    for (std::size_t k = 0; k < sets.size(); ++k) {
      spellings[k].start[r] = static_cast<std::uint32_t>(spellings[k].pieces.size());
      whole = whole && entry[k][r] != kNone;
    }
    if (whole) {
      for (std::size_t k = 0; k < sets.size(); ++k) spellings[k].pieces.push_back(entry[k][r]);
    } else if (!speller.Spell(tokens.byCount[r].text, pieces)) {
      throw std::logic_error("a text holds a character with no entry");
    }
  }
  for (Spellings& s : spellings) s.start.back() = static_cast<std::uint32_t>(s.pieces.size());
  return spellings;
}

// How often each entry of SET is used when every distinct piece is spelled
// as SPELLINGS say and counted as often as it occurs (phrases left aside).
std::vector<std::uint64_t> PieceUses(const EntrySet& set, const Tokens& tokens,
                                     const Spellings& spellings) {
  std::vector<std::uint64_t> uses(set.size(), 0);
  for (std::uint32_t r = 0; r < tokens.byCount.size(); ++r)
    for (std::uint32_t e : spellings.Of(r)) uses[e] += tokens.Count(r);
  return uses;
}

// What an id costs in the file at each entry, the entries numbered by USES.
std::vector<std::uint8_t> IdCosts(const std::vector<std::uint64_t>& uses) {
  std::vector<std::uint32_t> order(uses.size());
  for (std::uint32_t e = 0; e < order.size(); ++e) order[e] = e;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return uses[a] > uses[b]; });
  std::vector<std::uint8_t> cost(uses.size());
  for (std::size_t r = 0; r < order.size(); ++r)
    cost[order[r]] = r < kOneByteIds ? 1 : r < kTwoByteIds ? 2 : 3;
  return cost;
}

// The bytes the texts would take with SET, its entries used USES times:
// the ids, and the entries themselves.
std::uint64_t EstimateBytes(const EntrySet& set, std::vector<std::uint64_t> uses) {
  std::sort(uses.begin(), uses.end(), std::greater<>());
  std::uint64_t bytes = set.Used();
  for (std::size_t r = 0; r < uses.size(); ++r)
    bytes += uses[r] * (r < kOneByteIds ? 1 : r < kTwoByteIds ? 2 : 3);
  return bytes;
}

// The phrase entries, found by the pieces they are made of: a run of
// pieces in a text is one when the first two begin one and the rest follow.
class PhraseEntries {
 public:
  // Entry ENTRY is the pieces RANKS[0] .. RANKS[LENGTH - 1].
  void Add(const std::array<std::uint32_t, kPhraseTokensMax>& ranks, std::uint32_t length,
           std::uint32_t entry) {
    list_.push_back({ranks, length, entry});
  }

  // Called once all are added.
  void Index() {
    std::sort(list_.begin(), list_.end(),
              [](const Phrase& a, const Phrase& b) { return a.Start() < b.Start(); });
    std::size_t slots = 16;
    while (slots < list_.size() * 2 + 2) slots *= 2;
    slots_.assign(slots, Slot{});
    for (std::uint32_t i = 0; i < list_.size(); ++i) {
      Slot& slot = slots_[Find(list_[i].Start())];
      if (slot.start == kEmpty) slot = {list_[i].Start(), i, i};
      slot.end = i + 1;
    }
  }

  // Calls F(length, entry) for each phrase entry the pieces RANKS begin with.
  template <typename F>
  void ForEachAt(std::span<const std::uint32_t> ranks, F&& f) const {
    if (ranks.size() < 2 || slots_.empty()) return;
    const Slot& slot = slots_[Find(StartOf(ranks[0], ranks[1]))];
    for (std::uint32_t i = slot.begin; i < slot.end; ++i) {
      const Phrase& p = list_[i];
      if (p.length <= ranks.size() &&
          std::equal(p.ranks.begin() + 2, p.ranks.begin() + p.length, ranks.begin() + 2))
        f(p.length, p.entry);
    }
  }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  static std::uint64_t StartOf(std::uint32_t first, std::uint32_t second) {
    return std::uint64_t{first} << 32 | second;
  }
  struct Phrase {
    std::array<std::uint32_t, kPhraseTokensMax> ranks;
    std::uint32_t length;
    std::uint32_t entry;
    std::uint64_t Start() const { return StartOf(ranks[0], ranks[1]); }
  };
  // The phrases that start with the same two pieces: list_[begin] .. list_[end - 1].
  struct Slot {
    std::uint64_t start = kEmpty;
    std::uint32_t begin = 0, end = 0;
  };
  std::size_t Find(std::uint64_t start) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>((start * 0x9E3779B97F4A7C15ull) >> 24) & mask;
    while (slots_[at].start != kEmpty && slots_[at].start != start) at = (at + 1) & mask;
    return at;
  }
  std::vector<Phrase> list_;
  std::vector<Slot> slots_;
};

// What the choice of entries starts from: the texts cut into pieces, the
// pieces split into parts, and the phrases worth an entry.
struct Material {
  const std::vector<std::string>& whole;  // texts that must be single entries
  std::size_t budget;
  Tokens tokens;
  Parts parts;
  std::vector<Counted> phrases;
  std::size_t allTokens = 0;        // the bytes of every distinct piece as an entry
  std::uint64_t phraseMinimum = 0;  // the fewest uses of the pieces phrases are made of

  // What only the choice needs, let go before the texts are spelled.
  void ReleaseChoiceMaterial() {
    parts = Parts();
    std::vector<Counted>().swap(phrases);
  }
};

Material GatherMaterial(const std::vector<std::string_view>& texts,
                        const std::vector<std::string>& whole, std::size_t budget) {
  Material m{whole, budget, CutIntoTokens(texts), {}, {}};
  const std::vector<Counted>& byCount = m.tokens.byCount;
  for (const Counted& t : byCount) m.allTokens += t.text.size() + 1;
  std::size_t wholeBytes = 0;
  for (const std::string& s : whole) wholeBytes += s.size() + 1;
  const bool allFit = m.allTokens + 2 * 256 + wholeBytes <= budget;

  // Large corpora are sampled for phrases: every STEP-th text is enough
  // to find them.
  m.phraseMinimum = allFit ? 3 : 8;
  const std::size_t step = std::max<std::size_t>(1, texts.size() / 20000);
  // Pieces used this often are likely to get one-byte ids.
  const std::uint64_t oneByteCount =
      byCount.size() > kOneByteIds ? byCount[kOneByteIds - 1].count : 1;
  m.phrases = FindPhrases(texts, m.tokens, m.phraseMinimum, step, oneByteCount);
  m.parts = SplitIntoParts(m.tokens);
  return m;
}

// Chooses the entries of one try, in this order: the whole texts and the
// single characters (with them every text can be spelled), phrases, whole
// pieces, their bare words and punctuation, and letter groups. Small
// databases hold every piece of text that pays for its bytes, large ones
// the most frequent of each kind up to its share of the block.
class EntryChooser {
 public:
  explicit EntryChooser(const Material& m) : m_(m) {}

  // In a large database WHOLESHARE20 twentieths of the room left after the
  // phrases go to whole pieces.
  EntrySet Choose(std::size_t wholeShare20) {
    EntrySet set(m_.budget);
    AddRequired(set);
    small_ = set.Used() + m_.allTokens <= m_.budget;
    const std::size_t phraseShare = Share(set, kPhraseShare, 20);
    for (const Counted& p : m_.phrases) set.Offer(p.text, phraseShare);
    AddWholePieces(set, wholeShare20);
    AddParts(set);
    return set;
  }

  // Whether every piece fits in the block (known after the first Choose).
  bool Small() const { return small_; }

 private:
  // The limit at which a kind of entry stops: SHARE of the room left now.
  std::size_t Share(const EntrySet& set, std::size_t share, std::size_t of) const {
    return small_ ? m_.budget : set.Used() + (m_.budget - set.Used()) * share / of;
  }

  void AddRequired(EntrySet& set) const {
    for (const std::string& w : m_.whole) {
      if (!set.Add(w, m_.budget))
        throw std::length_error("the dictionary cannot hold the subject names and browse words");
    }
    for (int c = 1; c < 256; ++c) {
      const char single = static_cast<char>(c);
      if (m_.tokens.present[c] && !set.Add(std::string_view(&single, 1), m_.budget))
        throw std::length_error("the dictionary cannot hold the single characters");
    }
  }

  void AddWholePieces(EntrySet& set, std::size_t wholeShare20) const {
    const Parts& parts = m_.parts;
    // The ids a part would take without an entry of the whole piece.
    auto partIds = [&](std::uint32_t part) -> double {
      if (part == Parts::kNoPart) return 0;
      std::string_view text = parts.Text(part);
      if (text.size() == 1 || parts.total[part] >= 2 || set.Has(text)) return 1;
      return static_cast<double>(text.size() + 2) / 3;  // letter groups
    };
    const std::size_t wholeShare = Share(set, wholeShare20, 20);
    const std::vector<Counted>& byCount = m_.tokens.byCount;
    for (std::uint32_t r = 0; r < byCount.size(); ++r) {
      const Counted& t = byCount[r];
      if (t.count < 2 && !small_) break;
      if (small_ &&
          EntryGain(static_cast<double>(t.count),
                    partIds(parts.ofRank[r][0]) + partIds(parts.ofRank[r][1]), t.text.size()) <= 0)
        continue;
      set.Offer(t.text, wholeShare);
    }
  }

  // The parts of all pieces, less those of the pieces that are entries
  // (far fewer than the pieces), then the letter groups that spell the rest.
  void AddParts(EntrySet& set) {
    const Parts& parts = m_.parts;
    const Tokens& tokens = m_.tokens;
    std::vector<std::uint64_t> partCount = parts.total;
    for (std::uint32_t e = 0; e < set.size(); ++e) {
      const std::uint32_t id = tokens.index.Find(set.Word(e));
      if (id == kNone) continue;
      const std::uint32_t r = tokens.rankOf[id];
      for (std::uint32_t part : parts.ofRank[r])
        if (part != Parts::kNoPart) partCount[part] -= tokens.byCount[r].count;
    }
    // Only the parts used twice or more become entries here, so only
    // they need an order; the letter groups count all alike.
    std::vector<PartUse> partList;
    for (std::uint32_t part = 0; part < partCount.size(); ++part)
      if (partCount[part] > 0) partList.push_back({part, partCount[part]});
    auto once = std::partition(partList.begin(), partList.end(),
                               [](const PartUse& p) { return p.count >= 2; });
    std::sort(partList.begin(), once, [](const PartUse& a, const PartUse& b) {
      return a.count != b.count ? a.count > b.count : a.part < b.part;
    });
    const std::size_t partShare = Share(set, kPartShare, 5);
    for (const PartUse& p : partList) {
      if (p.count < 2) break;
      std::string_view text = parts.Text(p.part);
      if (small_ && EntryGain(static_cast<double>(p.count),
                              static_cast<double>(text.size() + 2) / 3, text.size()) <= 0)
        continue;
      set.Offer(text, partShare);
    }
    AddLetterGroups(set, parts, partList, pairs_, triples_);
  }

  const Material& m_;
  bool small_ = false;
  std::vector<std::uint32_t> pairs_;  // letter group counts, kept between tries
  GroupCounts triples_;
};

// The entries chosen, each distinct piece's spelling with them, and how
// often each entry would be used spelling the pieces.
struct Choice {
  EntrySet set;
  Spellings spelling;
  std::vector<std::uint64_t> pieceUses;
};

// How much room whole pieces should leave for the parts that spell the
// rest depends on how long the tail of rare words is: a few shares are
// tried, and the one whose texts come out smallest kept. Each distinct
// piece is spelled once with the fewest entries. The texts' size falls and
// then rises as the share grows: the largest share is tried only when the
// middle one beat the smallest.
Choice ChooseEntries(const Material& m) {
  EntryChooser chooser(m);
  std::vector<EntrySet> tried;
  tried.push_back(chooser.Choose(kWholeShares[0]));
  const bool small = chooser.Small();
  if (!small) tried.push_back(chooser.Choose(kWholeShares[1]));
  std::vector<Spellings> spellings = SpellTokens(tried, m.tokens);
  std::size_t chosen = 0;
  std::vector<std::uint64_t> pieceUses = PieceUses(tried[0], m.tokens, spellings[0]);
  std::uint64_t bestBytes = EstimateBytes(tried[0], pieceUses);
  for (std::size_t k = 1; k < std::size(kWholeShares) && !small; ++k) {
    if (k == tried.size()) {
      if (chosen != k - 1) break;
      std::vector<EntrySet> more;
      more.push_back(chooser.Choose(kWholeShares[k]));
      spellings.push_back(std::move(SpellTokens(more, m.tokens).front()));
      tried.push_back(std::move(more.front()));
    }
    std::vector<std::uint64_t> uses = PieceUses(tried[k], m.tokens, spellings[k]);
    if (std::uint64_t bytes = EstimateBytes(tried[k], uses); bytes < bestBytes) {
      bestBytes = bytes;
      chosen = k;
      pieceUses = std::move(uses);
    }
  }
  return Choice{std::move(tried[chosen]), std::move(spellings[chosen]), std::move(pieceUses)};
}

// The entries of SET that are phrases of pieces the texts hold.
PhraseEntries IndexPhrases(const EntrySet& set, const Tokens& tokens) {
  PhraseEntries phrases;
  for (std::uint32_t e = 0; e < set.size(); ++e) {
    if (set.Word(e).size() > kPhraseLengthMax) continue;
    std::array<std::uint32_t, kPhraseTokensMax> ranks;
    std::uint32_t n = 0;
    bool fits = true;
    ForEachToken(set.Word(e), [&](std::string_view token) {
      const std::uint32_t id = tokens.index.Find(token);
      if (id == kNone || n == kPhraseTokensMax)
        fits = false;
      else
        ranks[n] = tokens.rankOf[id];
      ++n;
    });
    if (fits && n >= 2) phrases.Add(ranks, n, e);
  }
  phrases.Index();
  return phrases;
}

// Every text's entries (below 65,535, so two bytes each) one after
// another, and how often each entry is used.
struct EncodedTexts {
  std::vector<std::uint16_t> flat;
  std::vector<std::uint32_t> start;  // where text i starts in FLAT; one more at the end
  std::vector<std::uint64_t> uses;   // by entry
};

// Spells each text at the least cost in bytes, taking a phrase entry
// wherever one pays; each id costs what it will in the file once the
// entries are numbered by use.
class TextSpeller {
 public:
  TextSpeller(const Material& m, const Choice& choice, const PhraseEntries& phrases)
      : tokens_(m.tokens),
        spelling_(choice.spelling),
        phrases_(phrases),
        cost_(IdCosts(choice.pieceUses)) {
    const std::vector<Counted>& byCount = tokens_.byCount;
    spellCost_.assign(byCount.size(), 0);
    for (std::uint32_t r = 0; r < byCount.size(); ++r)
      for (std::uint32_t piece : spelling_.Of(r)) spellCost_[r] += cost_[piece];
    // Phrases were only taken from pieces that recur often enough, which
    // are the ranks below PHRASERANKS_.
    phraseRanks_ = static_cast<std::uint32_t>(
        std::partition_point(byCount.begin(), byCount.end(),
                             [&](const Counted& t) { return t.count >= m.phraseMinimum; }) -
        byCount.begin());
    const std::size_t texts = tokens_.first.size() - 1;
    out_.start.assign(texts + 1, 0);
    out_.uses.assign(choice.set.size(), 0);
    out_.flat.reserve(tokens_.ranks.size() + tokens_.ranks.size() / 2);
  }

  EncodedTexts SpellAll() {
    const std::size_t texts = tokens_.first.size() - 1;
    for (std::size_t i = 0; i < texts; ++i) {
      out_.start[i] = static_cast<std::uint32_t>(out_.flat.size());
      std::span<const std::uint32_t> ranks = tokens_.Of(i);
      // Most texts hold no phrase entry: they are spelled piece by piece.
      if (HasPhrase(ranks)) {
        SpellWithPhrases(ranks);
      } else {
        for (std::uint32_t r : ranks) PutPiece(r);
      }
    }
    out_.start[texts] = static_cast<std::uint32_t>(out_.flat.size());
    return std::move(out_);
  }

 private:
  template <typename F>
  void PhrasesAt(std::span<const std::uint32_t> ranks, F&& f) const {
    if (ranks[0] < phraseRanks_) phrases_.ForEachAt(ranks, f);
  }

  bool HasPhrase(std::span<const std::uint32_t> ranks) const {
    bool has = false;
    for (std::size_t k = 0; k < ranks.size() && !has; ++k)
      PhrasesAt(ranks.subspan(k), [&](std::size_t, std::uint32_t) { has = true; });
    return has;
  }

  void Put(std::uint32_t entry) {
    out_.flat.push_back(static_cast<std::uint16_t>(entry));
    ++out_.uses[entry];
  }
  void PutPiece(std::uint32_t rank) {
    for (std::uint32_t piece : spelling_.Of(rank)) Put(piece);
  }

  // The cheapest way through the text's pieces, each step a piece spelled
  // as usual or a phrase entry.
  void SpellWithPhrases(std::span<const std::uint32_t> ranks) {
    const std::size_t m = ranks.size();
    best_.assign(m + 1, kNone);
    from_.assign(m + 1, 0);
    phrase_.assign(m + 1, kNone);  // the phrase entry that ends there, or kNone for a single piece
    best_[0] = 0;
    for (std::size_t k = 0; k < m; ++k) {
      if (best_[k] + spellCost_[ranks[k]] < best_[k + 1]) {
        best_[k + 1] = best_[k] + spellCost_[ranks[k]];
        from_[k + 1] = static_cast<std::uint32_t>(k);
        phrase_[k + 1] = kNone;
      }
      PhrasesAt(ranks.subspan(k), [&](std::size_t length, std::uint32_t entry) {
        if (best_[k] + cost_[entry] < best_[k + length]) {
          best_[k + length] = best_[k] + cost_[entry];
          from_[k + length] = static_cast<std::uint32_t>(k);
          phrase_[k + length] = entry;
        }
      });
    }
    // Walk back, then lay the pieces out in text order.
    steps_.clear();
    for (std::size_t k = m; k > 0; k = from_[k]) steps_.push_back(static_cast<std::uint32_t>(k));
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
      if (phrase_[*it] != kNone) {
        Put(phrase_[*it]);
      } else {
        PutPiece(ranks[from_[*it]]);
      }
    }
  }

  const Tokens& tokens_;
  const Spellings& spelling_;
  const PhraseEntries& phrases_;
  const std::vector<std::uint8_t> cost_;  // by entry
  std::vector<std::uint32_t> spellCost_;  // by rank
  std::uint32_t phraseRanks_ = 0;
  EncodedTexts out_;
  std::vector<std::uint32_t> best_, from_, phrase_, steps_;  // work space, kept between texts
};

// The entries of SET kept, in their final order: by use, so that the
// commonest take one-byte ids. Unused entries are dropped, except the
// whole ones the indices name and the single characters that let Encode
// spell anything. NEWID gets each entry's id (from 1), 0 for one dropped.
std::vector<std::string> NumberByUse(const EntrySet& set, const std::vector<std::string>& whole,
                                     const std::vector<std::uint64_t>& uses,
                                     std::vector<std::uint16_t>& newId) {
  std::vector<bool> keep(set.size(), false);
  for (const std::string& w : whole) keep[set.Find(w)] = true;
  std::vector<std::uint32_t> kept;
  for (std::uint32_t e = 0; e < set.size(); ++e)
    if (uses[e] > 0 || set.Word(e).size() == 1 || keep[e]) kept.push_back(e);
  std::stable_sort(kept.begin(), kept.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return uses[a] > uses[b]; });
  std::vector<std::string> words;
  words.reserve(kept.size());
  newId.assign(set.size(), 0);
  for (std::uint32_t e : kept) {
    words.emplace_back(set.Word(e));
    newId[e] = static_cast<std::uint16_t>(words.size());
  }
  return words;
}

}  // namespace

Dictionary Dictionary::Build(const std::vector<std::string_view>& texts,
                             const std::vector<std::string>& whole, std::size_t budget) {
  Material material = GatherMaterial(texts, whole, budget);
  const Choice choice = ChooseEntries(material);
  material.ReleaseChoiceMaterial();
  const PhraseEntries phrases = IndexPhrases(choice.set, material.tokens);
  EncodedTexts encoded = TextSpeller(material, choice, phrases).SpellAll();

  Dictionary dict;
  std::vector<std::uint16_t> newId;
  dict.words_ = NumberByUse(choice.set, whole, encoded.uses, newId);
  for (std::size_t k = 0; k < dict.words_.size(); ++k) {
    dict.idOf_.emplace(dict.words_[k], static_cast<std::uint16_t>(k + 1));
    dict.longest_ = std::max(dict.longest_, dict.words_[k].size());
  }
  for (std::uint16_t& e : encoded.flat) e = newId[e];
  dict.encoded_ = std::move(encoded.flat);
  dict.encodedStart_ = std::move(encoded.start);
  return dict;
}

std::span<const std::uint16_t> Dictionary::Encoded(std::size_t index) const {
  return std::span<const std::uint16_t>(encoded_).subspan(
      encodedStart_[index], encodedStart_[index + 1] - encodedStart_[index]);
}

std::size_t Dictionary::BlockSize() const {
  std::size_t size = 0;
  for (const std::string& w : words_) size += w.size() + 1;
  return size;
}

std::uint16_t Dictionary::IdOf(std::string_view whole) const {
  auto it = idOf_.find(whole);
  return it == idOf_.end() ? 0 : it->second;
}

void Dictionary::Spell(std::string_view token, std::vector<std::uint16_t>& ids) const {
  // Greedy longest match, for texts Build never saw.
  std::size_t i = 0;
  while (i < token.size()) {
    std::size_t length = std::min(longest_, token.size() - i);
    for (; length > 0; --length) {
      auto it = idOf_.find(token.substr(i, length));
      if (it != idOf_.end()) {
        ids.push_back(it->second);
        break;
      }
    }
    if (length == 0) throw std::logic_error("a text holds a character with no entry");
    i += length;
  }
}

void Dictionary::Encode(std::string_view text, std::vector<std::uint16_t>& ids) const {
  ForEachToken(text, [&](std::string_view token) { Spell(token, ids); });
}
