#include "tools/bldc/dictionary.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace {

bool Alnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Counted {
  std::string_view text;
  std::uint64_t count;
};

using CountMap = std::unordered_map<std::string_view, std::uint64_t>;

// Most frequent first; equal counts in text order, so the result never
// depends on hash order.
std::vector<Counted> SortedByCount(const CountMap& counts) {
  std::vector<Counted> list;
  list.reserve(counts.size());
  for (const auto& [text, count] : counts) list.push_back({text, count});
  std::sort(list.begin(), list.end(), [](const Counted& a, const Counted& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.text < b.text;
  });
  return list;
}

// The entries while they are chosen, in the order chosen.
class EntrySet {
 public:
  explicit EntrySet(std::size_t budget) : budget_(budget) {}

  bool Has(std::string_view text) const { return index_.count(text) != 0; }
  // The entry's index in choice order, or 0xFFFFFFFF.
  std::uint32_t Find(std::string_view text) const {
    auto it = index_.find(text);
    return it == index_.end() ? kNone : it->second;
  }
  std::size_t Used() const { return used_; }
  std::size_t Budget() const { return budget_; }

  // Adds TEXT when it fits within LIMIT bytes; true when it is an entry now.
  bool Add(std::string_view text, std::size_t limit) {
    if (text.empty()) return false;
    if (Has(text)) return true;
    if (used_ + text.size() + 1 > std::min(limit, budget_) || words_.size() >= 65535) return false;
    words_.emplace_back(text);
    index_.emplace(words_.back(), static_cast<std::uint32_t>(words_.size() - 1));
    used_ += text.size() + 1;
    return true;
  }

  // Called once the entries are chosen: builds the trie Spell walks.
  void Seal() {
    next_.clear();
    next_.reserve(used_);
    entryAt_.assign(1, kNone);
    for (std::uint32_t e = 0; e < words_.size(); ++e) {
      std::uint32_t node = 0;
      for (unsigned char c : words_[e]) {
        auto [it, added] = next_.emplace(Key(node, c), static_cast<std::uint32_t>(entryAt_.size()));
        if (added) entryAt_.push_back(kNone);
        node = it->second;
      }
      entryAt_[node] = e;
    }
  }

  // The fewest entries that spell TOKEN (as indices in choice order), or
  // false when some character of it has no entry.
  bool Spell(std::string_view token, std::vector<std::uint32_t>& out) const {
    if (auto it = index_.find(token); it != index_.end()) {
      out.push_back(it->second);
      return true;
    }
    const std::size_t n = token.size();
    best_.assign(n + 1, kNone);
    from_.assign(n + 1, 0);
    piece_.assign(n + 1, 0);
    best_[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (best_[i] == kNone) continue;
      std::uint32_t node = 0;
      for (std::size_t j = i; j < n; ++j) {
        auto it = next_.find(Key(node, static_cast<unsigned char>(token[j])));
        if (it == next_.end()) break;
        node = it->second;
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

  const std::deque<std::string>& Words() const { return words_; }

 private:
  std::size_t budget_;
  std::size_t used_ = 0;
  std::deque<std::string> words_;  // a deque: the index's keys point into it
  std::unordered_map<std::string_view, std::uint32_t> index_;
  // The trie of all entries: child of (node, character), and the entry
  // that ends at each node.
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  static std::uint64_t Key(std::uint32_t node, unsigned char c) { return (std::uint64_t{node} << 8) | c; }
  std::unordered_map<std::uint64_t, std::uint32_t> next_;
  std::vector<std::uint32_t> entryAt_;
  // Work space of Spell, kept to spare an allocation per token.
  mutable std::vector<std::uint32_t> best_, from_, piece_;
};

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
  std::vector<const std::uint64_t*> boundCount;  // each token's count (map nodes stay put)
  std::vector<std::size_t> first(texts.size() + 1, 0);
  bounds.reserve(texts.size() * 6);
  boundCount.reserve(texts.size() * 6);
  CountMap tokens;
  tokens.reserve(texts.size());
  bool present[256] = {};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string_view text = texts[i];
    first[i] = bounds.size();
    for (unsigned char c : text) present[c] = true;
    ForEachToken(text, [&](std::string_view token) {
      bounds.push_back(static_cast<std::uint32_t>(token.data() - text.data()));
      std::uint64_t& count = tokens[token];
      ++count;
      boundCount.push_back(&count);
    });
  }
  first[texts.size()] = bounds.size();
  auto tokenEnd = [&](std::size_t text, std::size_t k) -> std::size_t {
    return k + 1 < first[text + 1] ? bounds[k + 1] : texts[text].size();
  };
  std::vector<Counted> byCount = SortedByCount(tokens);
  std::size_t allTokens = 0;
  for (const Counted& t : byCount) allTokens += t.text.size() + 1;
  const bool allFit = allTokens + 2 * 256 + [&] {
    std::size_t w = 0;
    for (const std::string& s : whole) w += s.size() + 1;
    return w;
  }() <= budget;

  // Phrases of two and three tokens ("What is ", "of the ") that recur; a
  // phrase can only recur as often as its rarest token.
  // Large corpora are sampled: every STEP-th text is enough to find them.
  const std::uint64_t phraseMinimum = allFit ? 3 : 8;
  const std::size_t step = std::max<std::size_t>(1, texts.size() / 20000);
  CountMap phrases;
  for (std::size_t i = 0; i < texts.size(); i += step) {
    for (std::size_t k = first[i]; k + 1 < first[i + 1]; ++k) {
      if (*boundCount[k] < phraseMinimum || *boundCount[k + 1] < phraseMinimum) continue;
      ++phrases[texts[i].substr(bounds[k], tokenEnd(i, k + 1) - bounds[k])];
      if (k + 2 < first[i + 1] && *boundCount[k + 2] >= phraseMinimum)
        ++phrases[texts[i].substr(bounds[k], tokenEnd(i, k + 2) - bounds[k])];
    }
  }
  std::vector<Counted> phraseList = SortedByCount(phrases);
  for (Counted& p : phraseList) p.count *= step;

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
  auto addPhrases = [&](std::size_t limit, std::uint64_t minimum) {
    for (const Counted& p : phraseList) {
      if (p.count < minimum) break;
      if (p.text.size() <= 40) set.Add(p.text, limit);
    }
  };

  if (set.Used() + allTokens <= budget) {
    // Small databases: every piece of text is one entry, and recurring
    // phrases fill what room is left.
    for (const Counted& t : byCount) set.Add(t.text, budget);
    addPhrases(budget, phraseMinimum);
  } else {
    // Recurring phrases first, then frequent pieces whole.
    addPhrases(set.Used() + (budget - set.Used()) / 6, phraseMinimum);
    const std::size_t wholeShare = set.Used() + (budget - set.Used()) * 11 / 20;
    for (const Counted& t : byCount) {
      if (t.count < 2) break;
      set.Add(t.text, wholeShare);
    }
    // The rest split into word and punctuation: frequent bare words and
    // punctuation runs, up to about four fifths of the block.
    CountMap parts;
    for (const Counted& t : byCount) {
      if (set.Has(t.text)) continue;
      std::size_t core = CoreLength(t.text);
      if (core > 0) parts[t.text.substr(0, core)] += t.count;
      if (core < t.text.size()) parts[t.text.substr(core)] += t.count;
    }
    std::vector<Counted> partList = SortedByCount(parts);
    const std::size_t partShare = set.Used() + (budget - set.Used()) * 3 / 5;
    for (const Counted& p : partList) {
      if (p.count < 2) break;
      set.Add(p.text, partShare);
    }
    // Rare words from common letter groups of two and three characters,
    // counted in dense tables over the printable characters.
    constexpr unsigned kFirst = 32, kSpan = 95;
    std::vector<std::uint64_t> pairs(kSpan * kSpan), triples(kSpan * kSpan * kSpan);
    auto code = [](unsigned char c) { return c >= kFirst && c < kFirst + kSpan ? c - kFirst : kSpan; };
    for (const Counted& p : partList) {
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
      if (set.Used() + length + 1 > budget) continue;
      set.Add(std::string_view(text, length), budget);
    }
  }
  set.Seal();

  // Spell each distinct token once; then each text with the fewest entries,
  // taking a phrase entry wherever one covers the next tokens.
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> spelled;
  spelled.reserve(tokens.size());
  for (const Counted& t : byCount) {
    std::vector<std::uint32_t> pieces;
    if (!set.Spell(t.text, pieces)) throw std::logic_error("a text holds a character with no entry");
    spelled.emplace(t.text, std::move(pieces));
  }
  std::vector<const std::vector<std::uint32_t>*> spelling(bounds.size());
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t k = first[i]; k < first[i + 1]; ++k)
      spelling[k] = &spelled.find(texts[i].substr(bounds[k], tokenEnd(i, k) - bounds[k]))->second;
  std::vector<std::uint32_t> flat;
  flat.reserve(bounds.size() + bounds.size() / 2);
  std::vector<std::size_t> flatStart(texts.size() + 1, 0);
  std::vector<std::uint64_t> uses(set.Words().size(), 0);
  std::vector<std::uint32_t> best, from, phrase;
  constexpr std::uint32_t kFar = 0xFFFFFFFF;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    flatStart[i] = flat.size();
    const std::size_t m = first[i + 1] - first[i];
    best.assign(m + 1, kFar);
    from.assign(m + 1, 0);
    phrase.assign(m + 1, kFar);  // the phrase entry that ends there, or kFar for a single token
    best[0] = 0;
    std::string_view text = texts[i];
    for (std::size_t k = 0; k < m; ++k) {
      const std::size_t at = bounds[first[i] + k];
      std::uint32_t cost = static_cast<std::uint32_t>(spelling[first[i] + k]->size());
      if (best[k] + cost < best[k + 1]) {
        best[k + 1] = best[k] + cost;
        from[k + 1] = static_cast<std::uint32_t>(k);
        phrase[k + 1] = kFar;
      }
      // Phrases were only taken from tokens that recur often enough.
      if (*boundCount[first[i] + k] < phraseMinimum) continue;
      for (std::size_t length = 2; length <= 3 && k + length <= m; ++length) {
        std::size_t phraseEnd = tokenEnd(i, first[i] + k + length - 1);
        std::uint32_t entry = set.Find(text.substr(at, phraseEnd - at));
        if (entry != kFar && best[k] + 1 < best[k + length]) {
          best[k + length] = best[k] + 1;
          from[k + length] = static_cast<std::uint32_t>(k);
          phrase[k + length] = entry;
        }
      }
    }
    // Walk back, then lay the pieces out in text order.
    std::vector<std::size_t> steps;
    for (std::size_t k = m; k > 0; k = from[k]) steps.push_back(k);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
      std::size_t k = *it;
      if (phrase[k] != kFar) {
        flat.push_back(phrase[k]);
        ++uses[phrase[k]];
      } else {
        for (std::uint32_t piece : *spelling[first[i] + from[k]]) {
          flat.push_back(piece);
          ++uses[piece];
        }
      }
    }
  }
  flatStart[texts.size()] = flat.size();

  // Number the entries by use so that the commonest take one-byte ids;
  // unused entries are dropped, except the whole ones the indices name and
  // the single characters that let Encode spell anything.
  std::unordered_map<std::string_view, bool> isWhole;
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
