#include "tools/bldc/dictionary.h"

#include "tools/bldc/entry_set.h"
#include "tools/bldc/text_hash.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <unordered_set>

namespace {

bool Alnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Counted {
  std::string_view text;
  std::uint64_t count;
};

using CountMap = TextViewMap<std::uint64_t>;

// Most frequent first; equal counts in text order, so the result never
// depends on hash order.
void SortByCount(std::vector<Counted>& list) {
  std::sort(list.begin(), list.end(), [](const Counted& a, const Counted& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.text < b.text;
  });
}

std::vector<Counted> SortedByCount(const CountMap& counts) {
  std::vector<Counted> list;
  list.reserve(counts.size());
  for (const auto& [text, count] : counts) list.push_back({text, count});
  SortByCount(list);
  return list;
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

// How often each entry of SET is used when every distinct piece is spelled
// once and counted as often as it occurs (phrases left aside).
std::vector<std::uint64_t> PieceUses(const EntrySet& set, const std::vector<Counted>& pieces) {
  std::vector<std::uint64_t> uses(set.Words().size(), 0);
  std::vector<std::uint32_t> spelled;
  for (const Counted& t : pieces) {
    spelled.clear();
    if (!set.Spell(t.text, spelled)) throw std::logic_error("a text holds a character with no entry");
    for (std::uint32_t e : spelled) uses[e] += t.count;
  }
  return uses;
}

// What an id costs in the file at each entry of SET, the entries numbered by USES.
std::vector<std::uint8_t> IdCosts(const std::vector<std::uint64_t>& uses) {
  std::vector<std::uint32_t> order(uses.size());
  for (std::uint32_t e = 0; e < order.size(); ++e) order[e] = e;
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return uses[a] > uses[b]; });
  std::vector<std::uint8_t> cost(uses.size());
  for (std::size_t r = 0; r < order.size(); ++r) cost[order[r]] = r < kOneByteIds ? 1 : r < kTwoByteIds ? 2 : 3;
  return cost;
}

// The bytes the texts would take with SET: the ids, and the entries themselves.
std::uint64_t EstimateBytes(const EntrySet& set, const std::vector<Counted>& pieces) {
  std::vector<std::uint64_t> uses = PieceUses(set, pieces);
  std::sort(uses.begin(), uses.end(), std::greater<>());
  std::uint64_t bytes = set.Used();
  for (std::size_t r = 0; r < uses.size(); ++r) bytes += uses[r] * (r < kOneByteIds ? 1 : r < kTwoByteIds ? 2 : 3);
  return bytes;
}

// Adds the commonest letter groups of two and three characters of the
// PARTS the set does not hold yet, while they fit: they spell rare words.
// PAIRS and TRIPLES are work space, counted densely over the printable
// characters.
void AddLetterGroups(EntrySet& set, const std::vector<Counted>& parts, std::vector<std::uint64_t>& pairs,
                     std::vector<std::uint64_t>& triples) {
  constexpr unsigned kFirst = 32, kSpan = 95;
  pairs.assign(kSpan * kSpan, 0);
  triples.assign(kSpan * kSpan * kSpan, 0);
  auto code = [](unsigned char c) { return c >= kFirst && c < kFirst + kSpan ? c - kFirst : kSpan; };
  for (const Counted& p : parts) {
    if (set.Has(p.text)) continue;
    for (std::size_t i = 0; i + 2 <= p.text.size(); ++i) {
      unsigned a = code(p.text[i]), b = code(p.text[i + 1]);
      if (a == kSpan || b == kSpan) continue;
      pairs[a * kSpan + b] += p.count;
      if (i + 3 > p.text.size()) continue;
      unsigned c = code(p.text[i + 2]);
      if (c != kSpan) triples[(a * kSpan + b) * kSpan + c] += p.count;
    }
  }
  struct Gram {
    std::uint64_t score;
    std::uint32_t index;  // into pairs, or kSpan * kSpan + into triples
  };
  std::vector<Gram> grams;
  for (std::uint32_t i = 0; i < pairs.size(); ++i)
    if (pairs[i] >= 2) grams.push_back({pairs[i], i});
  for (std::uint32_t i = 0; i < triples.size(); ++i)
    if (triples[i] >= 2) grams.push_back({triples[i] * 2, static_cast<std::uint32_t>(pairs.size()) + i});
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
    if (set.Used() + length + 1 > set.Budget()) continue;
    set.Add(std::string_view(text, length), set.Budget());
  }
}

// Where a token's word ends and its spacing and punctuation begin.
std::size_t CoreLength(std::string_view token) {
  std::size_t i = 0;
  while (i < token.size() && Alnum(token[i])) ++i;
  return i;
}

}  // namespace

Dictionary Dictionary::Build(const std::vector<std::string_view>& texts,
                             const std::vector<std::string>& whole, std::size_t budget) {
  // Cut every text into its tokens, kept as start offsets: text i's tokens
  // start at bounds[first[i]] .. bounds[first[i + 1] - 1].
  std::vector<std::uint32_t> bounds;
  std::vector<std::uint32_t> boundToken;  // each token's id in TOKENTEXT
  std::vector<std::size_t> first(texts.size() + 1, 0);
  bounds.reserve(texts.size() * 6);
  boundToken.reserve(texts.size() * 6);
  TextIndex tokenId;
  tokenId.Reserve(texts.size());
  std::vector<std::uint64_t> tokenCount;
  bool present[256] = {};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string_view text = texts[i];
    first[i] = bounds.size();
    for (unsigned char c : text) present[c] = true;
    ForEachToken(text, [&](std::string_view token) {
      bounds.push_back(static_cast<std::uint32_t>(token.data() - text.data()));
      auto [id, added] = tokenId.Insert(token);
      if (added) tokenCount.push_back(0);
      ++tokenCount[id];
      boundToken.push_back(id);
    });
  }
  first[texts.size()] = bounds.size();
  auto tokenEnd = [&](std::size_t text, std::size_t k) -> std::size_t {
    return k + 1 < first[text + 1] ? bounds[k + 1] : texts[text].size();
  };
  auto boundCount = [&](std::size_t k) { return tokenCount[boundToken[k]]; };
  std::vector<Counted> byCount;
  byCount.reserve(tokenId.size());
  for (std::uint32_t t = 0; t < tokenId.size(); ++t) byCount.push_back({tokenId.Text(t), tokenCount[t]});
  SortByCount(byCount);
  // Where each token id stands in BYCOUNT.
  std::vector<std::uint32_t> rankOf(tokenId.size());
  for (std::uint32_t r = 0; r < byCount.size(); ++r) rankOf[tokenId.Find(byCount[r].text)] = r;
  std::size_t allTokens = 0;
  for (const Counted& t : byCount) allTokens += t.text.size() + 1;
  const bool allFit = allTokens + 2 * 256 + [&] {
    std::size_t w = 0;
    for (const std::string& s : whole) w += s.size() + 1;
    return w;
  }() <= budget;

  // Phrases of two to four tokens ("What is the ", "of the ") that recur; a
  // phrase can only recur as often as its rarest token.
  // Large corpora are sampled: every STEP-th text is enough to find them.
  const std::uint64_t phraseMinimum = allFit ? 3 : 8;
  const std::size_t step = std::max<std::size_t>(1, texts.size() / 20000);
  // Pieces used this often are likely to get one-byte ids.
  const std::uint64_t oneByteCount = byCount.size() > kOneByteIds ? byCount[kOneByteIds - 1].count : 1;
  CountMap phrases;
  for (std::size_t i = 0; i < texts.size(); i += step) {
    for (std::size_t k = first[i]; k + 1 < first[i + 1]; ++k) {
      if (boundCount(k) < phraseMinimum) continue;
      for (std::size_t n = 2; n <= kPhraseTokensMax && k + n <= first[i + 1]; ++n) {
        if (boundCount(k + n - 1) < phraseMinimum) break;
        std::size_t end = tokenEnd(i, k + n - 1);
        if (end - bounds[k] > kPhraseLengthMax) break;
        ++phrases[texts[i].substr(bounds[k], end - bounds[k])];
      }
    }
  }
  // Ranked by the bytes they save for each byte they take (kept, scaled, in
  // the count field).
  std::vector<Counted> phraseList;
  for (const auto& [text, count] : phrases) {
    // The ids it replaces: one byte for the commonest pieces, two for the rest.
    double replaced = 0;
    ForEachToken(text, [&](std::string_view token) { replaced += tokenCount[tokenId.Find(token)] >= oneByteCount ? 1 : 2; });
    const double uses = static_cast<double>(count * step);
    double gain = uses * (replaced - (uses >= static_cast<double>(oneByteCount) ? 1 : 2)) - static_cast<double>(text.size() + 1);
    if (gain > 0) phraseList.push_back({text, static_cast<std::uint64_t>(gain * 1024 / static_cast<double>(text.size() + 1))});
  }
  std::sort(phraseList.begin(), phraseList.end(), [](const Counted& a, const Counted& b) {
    return a.count != b.count ? a.count > b.count : a.text < b.text;
  });
  CountMap().swap(phrases);  // a large map, not needed from here on

  // Every piece splits into a bare word and a punctuation run (either may
  // be missing): the distinct parts, how often each occurs over all pieces,
  // and the parts of each piece of BYCOUNT.
  constexpr std::uint32_t kNoPart = 0xFFFFFFFF;
  std::vector<std::string_view> partText;
  std::vector<std::uint64_t> partTotal;
  std::vector<std::array<std::uint32_t, 2>> tokenParts(byCount.size(), {kNoPart, kNoPart});
  {
    TextIndex partIndex;
    partIndex.Reserve(byCount.size());
    auto index = [&](std::string_view part) {
      auto [id, added] = partIndex.Insert(part);
      if (added) {
        partText.push_back(part);
        partTotal.push_back(0);
      }
      return id;
    };
    for (std::size_t t = 0; t < byCount.size(); ++t) {
      std::string_view text = byCount[t].text;
      std::size_t core = CoreLength(text);
      if (core > 0) tokenParts[t][0] = index(text.substr(0, core));
      if (core < text.size()) tokenParts[t][1] = index(text.substr(core));
      for (std::uint32_t part : tokenParts[t])
        if (part != kNoPart) partTotal[part] += byCount[t].count;
    }
  }

  // Chooses the entries; in a large database WHOLESHARE20 twentieths of the
  // room left after the phrases go to whole pieces.
  bool small = false;
  std::vector<std::uint64_t> pairs, triples;  // letter group counts, kept between tries
  auto choose = [&](std::size_t wholeShare20) {
    EntrySet set(budget);
    for (const std::string& w : whole) {
      if (!set.Add(w, budget)) throw std::length_error("the dictionary cannot hold the subject names and browse words");
    }
    // Single characters first: with them every text can be spelled.
    char singles[256];  // Add copies what it keeps
    for (int c = 1; c < 256; ++c) {
      singles[c] = static_cast<char>(c);
      if (present[c] && !set.Add(std::string_view(&singles[c], 1), budget))
        throw std::length_error("the dictionary cannot hold the single characters");
    }
    // Small databases hold every piece of text that pays for its bytes,
    // large ones the most frequent pieces up to their share of the block.
    small = set.Used() + allTokens <= budget;
    const std::size_t phraseShare = small ? budget : set.Used() + (budget - set.Used()) * kPhraseShare / 20;
    for (const Counted& p : phraseList) set.Add(p.text, phraseShare);
    {
      // The ids a part would take without an entry of the whole piece.
      auto partIds = [&](std::uint32_t part) -> double {
        if (part == kNoPart) return 0;
        std::string_view text = partText[part];
        if (text.size() == 1 || partTotal[part] >= 2 || set.Has(text)) return 1;
        return static_cast<double>(text.size() + 2) / 3;  // letter groups
      };
      const std::size_t wholeShare = small ? budget : set.Used() + (budget - set.Used()) * wholeShare20 / 20;
      for (std::size_t k = 0; k < byCount.size(); ++k) {
        const Counted& t = byCount[k];
        if (t.count < 2 && !small) break;
        if (small && EntryGain(static_cast<double>(t.count), partIds(tokenParts[k][0]) + partIds(tokenParts[k][1]),
                               t.text.size()) <= 0)
          continue;
        set.Add(t.text, wholeShare);
      }
    }
    {
      // The rest split into word and punctuation: frequent bare words and
      // punctuation runs.
      std::vector<std::uint64_t> partCount(partText.size(), 0);
      for (std::size_t k = 0; k < byCount.size(); ++k) {
        if (set.Has(byCount[k].text)) continue;
        for (std::uint32_t part : tokenParts[k])
          if (part != kNoPart) partCount[part] += byCount[k].count;
      }
      std::vector<Counted> partList;
      for (std::uint32_t part = 0; part < partText.size(); ++part)
        if (partCount[part] > 0) partList.push_back({partText[part], partCount[part]});
      SortByCount(partList);
      const std::size_t partShare = small ? budget : set.Used() + (budget - set.Used()) * kPartShare / 5;
      for (const Counted& p : partList) {
        if (p.count < 2) break;
        if (small && EntryGain(static_cast<double>(p.count), static_cast<double>(p.text.size() + 2) / 3, p.text.size()) <= 0)
          continue;
        set.Add(p.text, partShare);
      }
      AddLetterGroups(set, partList, pairs, triples);
    }
    set.Seal();
    return set;
  };
  // How much room whole pieces should leave for the parts that spell the
  // rest depends on how long the tail of rare words is: try a few shares
  // and keep the one whose texts come out smallest.
  EntrySet set = choose(kWholeShares[0]);
  if (!small) {
    std::uint64_t bestBytes = EstimateBytes(set, byCount);
    for (std::size_t k = 1; k < std::size(kWholeShares); ++k) {
      EntrySet other = choose(kWholeShares[k]);
      std::uint64_t bytes = EstimateBytes(other, byCount);
      if (bytes < bestBytes) {
        bestBytes = bytes;
        set = std::move(other);
      }
    }
  }
  std::vector<std::uint64_t>().swap(pairs);
  std::vector<std::uint64_t>().swap(triples);

  // Spell each distinct token once with the fewest entries; then each text
  // at the least cost in bytes, taking a phrase entry wherever one pays.
  // SPELLED holds the entries of the token ranked r in BYCOUNT at
  // spelledStart[r] .. spelledStart[r + 1].
  std::vector<std::uint32_t> spelled;
  std::vector<std::uint32_t> spelledStart(byCount.size() + 1, 0);
  spelled.reserve(byCount.size() * 2);
  for (std::size_t r = 0; r < byCount.size(); ++r) {
    spelledStart[r] = static_cast<std::uint32_t>(spelled.size());
    if (!set.Spell(byCount[r].text, spelled)) throw std::logic_error("a text holds a character with no entry");
  }
  spelledStart[byCount.size()] = static_cast<std::uint32_t>(spelled.size());
  auto spelling = [&](std::size_t k) {
    const std::uint32_t r = rankOf[boundToken[k]];
    return std::span<const std::uint32_t>(spelled.data() + spelledStart[r], spelledStart[r + 1] - spelledStart[r]);
  };
  // The phrase entries found at each token: (length in tokens, entry).
  constexpr std::uint32_t kFar = 0xFFFFFFFF;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> matches;
  std::vector<std::uint32_t> matchStart(bounds.size() + 1, 0);
  std::unordered_set<std::string_view, TextHash, TextEqual> phraseStarts;  // the first pieces of the phrase entries
  for (const std::string& w : set.Words()) {
    std::string_view start;
    std::size_t n = 0;
    ForEachToken(w, [&](std::string_view token) {
      if (n++ == 0) start = token;
    });
    if (n > 1) phraseStarts.insert(start);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::size_t m = first[i + 1] - first[i];
    for (std::size_t k = 0; k < m; ++k) {
      matchStart[first[i] + k] = static_cast<std::uint32_t>(matches.size());
      // Phrases were only taken from tokens that recur often enough.
      if (boundCount(first[i] + k) < phraseMinimum) continue;
      const std::size_t at = bounds[first[i] + k];
      if (k + 1 == m || !phraseStarts.count(texts[i].substr(at, bounds[first[i] + k + 1] - at))) continue;
      for (std::size_t length = 2; length <= kPhraseTokensMax && k + length <= m; ++length) {
        std::size_t phraseEnd = tokenEnd(i, first[i] + k + length - 1);
        if (phraseEnd - at > kPhraseLengthMax) break;
        std::uint32_t entry = set.Find(texts[i].substr(at, phraseEnd - at));
        if (entry != kFar) matches.emplace_back(static_cast<std::uint32_t>(length), entry);
      }
    }
  }
  matchStart[bounds.size()] = static_cast<std::uint32_t>(matches.size());

  // Spells every text at the least cost, COST giving each entry's cost;
  // fills FLAT, FLATSTART and USES.
  std::vector<std::uint32_t> flat;
  std::vector<std::size_t> flatStart(texts.size() + 1, 0);
  std::vector<std::uint64_t> uses(set.Words().size(), 0);
  auto encodeAll = [&](const std::vector<std::uint8_t>& cost) {
    flat.clear();
    flat.reserve(bounds.size() + bounds.size() / 2);
    std::fill(uses.begin(), uses.end(), 0);
    std::vector<std::uint32_t> best, from, phrase, steps;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      flatStart[i] = flat.size();
      const std::size_t m = first[i + 1] - first[i];
      best.assign(m + 1, kFar);
      from.assign(m + 1, 0);
      phrase.assign(m + 1, kFar);  // the phrase entry that ends there, or kFar for a single token
      best[0] = 0;
      for (std::size_t k = 0; k < m; ++k) {
        std::uint32_t spellCost = 0;
        for (std::uint32_t piece : spelling(first[i] + k)) spellCost += cost[piece];
        if (best[k] + spellCost < best[k + 1]) {
          best[k + 1] = best[k] + spellCost;
          from[k + 1] = static_cast<std::uint32_t>(k);
          phrase[k + 1] = kFar;
        }
        for (std::uint32_t x = matchStart[first[i] + k]; x < matchStart[first[i] + k + 1]; ++x) {
          auto [length, entry] = matches[x];
          if (best[k] + cost[entry] < best[k + length]) {
            best[k + length] = best[k] + cost[entry];
            from[k + length] = static_cast<std::uint32_t>(k);
            phrase[k + length] = entry;
          }
        }
      }
      // Walk back, then lay the pieces out in text order.
      steps.clear();
      for (std::size_t k = m; k > 0; k = from[k]) steps.push_back(static_cast<std::uint32_t>(k));
      for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        std::size_t k = *it;
        if (phrase[k] != kFar) {
          flat.push_back(phrase[k]);
          ++uses[phrase[k]];
        } else {
          for (std::uint32_t piece : spelling(first[i] + from[k])) {
            flat.push_back(piece);
            ++uses[piece];
          }
        }
      }
    }
    flatStart[texts.size()] = flat.size();
  };
  // Each id costs what it will in the file once the entries are numbered by use.
  {
    std::vector<std::uint64_t> pieceUses(set.Words().size(), 0);
    for (std::size_t r = 0; r < byCount.size(); ++r)
      for (std::uint32_t k = spelledStart[r]; k < spelledStart[r + 1]; ++k) pieceUses[spelled[k]] += byCount[r].count;
    encodeAll(IdCosts(pieceUses));
  }
  // The per-token tables are done with: let them go before the ids are
  // copied out, which is when a large database needs the most memory.
  for (auto* table : {&bounds, &boundToken, &matchStart, &spelled, &spelledStart, &rankOf})
    std::vector<std::uint32_t>().swap(*table);
  std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(matches);

  // Number the entries by use so that the commonest take one-byte ids;
  // unused entries are dropped, except the whole ones the indices name and
  // the single characters that let Encode spell anything.
  TextViewMap<bool> isWhole;
  for (const std::string& w : whole) isWhole[w] = true;
  std::vector<std::uint32_t> kept;
  for (std::uint32_t e = 0; e < set.Words().size(); ++e)
    if (uses[e] > 0 || set.Words()[e].size() == 1 || isWhole.count(set.Words()[e])) kept.push_back(e);
  std::stable_sort(kept.begin(), kept.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return uses[a] > uses[b]; });

  Dictionary dict;
  std::vector<std::uint16_t> newId(set.Words().size(), 0);
  dict.words_.reserve(kept.size());
  for (std::uint32_t e : kept) {
    dict.words_.push_back(set.Words()[e]);
    newId[e] = static_cast<std::uint16_t>(dict.words_.size());
  }
  for (std::size_t k = 0; k < dict.words_.size(); ++k) {
    dict.idOf_.emplace(dict.words_[k], static_cast<std::uint16_t>(k + 1));
    dict.longest_ = std::max(dict.longest_, dict.words_[k].size());
  }
  dict.encoded_.reserve(flat.size());
  for (std::uint32_t e : flat) dict.encoded_.push_back(newId[e]);
  dict.encodedStart_ = std::move(flatStart);
  return dict;
}

std::span<const std::uint16_t> Dictionary::Encoded(std::size_t index) const {
  return std::span<const std::uint16_t>(encoded_).subspan(encodedStart_[index],
                                                          encodedStart_[index + 1] - encodedStart_[index]);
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
