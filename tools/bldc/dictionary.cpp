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
    longest_ = std::max(longest_, text.size());
    return true;
  }

  // The fewest entries that spell TOKEN (as indices in choice order), or
  // false when some character of it has no entry.
  bool Spell(std::string_view token, std::vector<std::uint32_t>& out) const {
    if (auto it = index_.find(token); it != index_.end()) {
      out.push_back(it->second);
      return true;
    }
    const std::size_t n = token.size();
    constexpr std::uint32_t kNone = 0xFFFFFFFF;
    std::vector<std::uint32_t> best(n + 1, kNone), from(n + 1, 0), piece(n + 1, 0);
    best[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (best[i] == kNone) continue;
      std::size_t maxLength = std::min(longest_, n - i);
      for (std::size_t length = 1; length <= maxLength; ++length) {
        auto it = index_.find(token.substr(i, length));
        if (it == index_.end()) continue;
        if (best[i] + 1 < best[i + length]) {
          best[i + length] = best[i] + 1;
          from[i + length] = static_cast<std::uint32_t>(i);
          piece[i + length] = it->second;
        }
      }
    }
    if (best[n] == kNone) return false;
    std::size_t start = out.size();
    for (std::size_t at = n; at > 0; at = from[at]) out.push_back(piece[at]);
    std::reverse(out.begin() + static_cast<long>(start), out.end());
    return true;
  }

  const std::deque<std::string>& Words() const { return words_; }

 private:
  std::size_t budget_;
  std::size_t used_ = 0;
  std::size_t longest_ = 1;
  std::deque<std::string> words_;  // a deque: the index's keys point into it
  std::unordered_map<std::string_view, std::uint32_t> index_;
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
  CountMap tokens;
  tokens.reserve(texts.size());
  bool present[256] = {};
  for (std::string_view text : texts) {
    for (unsigned char c : text) present[c] = true;
    ForEachToken(text, [&](std::string_view token) { ++tokens[token]; });
  }

  EntrySet set(budget);
  for (const std::string& w : whole) {
    if (!set.Add(w, budget)) throw std::length_error("the dictionary cannot hold the subject names and browse words");
  }
  // Single characters first: with them every text can be spelled.
  static char singles[256];
  for (int c = 1; c < 256; ++c) {
    singles[c] = static_cast<char>(c);
    if (present[c] && !set.Add(std::string_view(&singles[c], 1), budget))
      throw std::length_error("the dictionary cannot hold the single characters");
  }

  std::vector<Counted> byCount = SortedByCount(tokens);
  std::size_t allTokens = 0;
  for (const Counted& t : byCount) allTokens += t.text.size() + 1;
  if (set.Used() + allTokens <= budget) {
    // Small databases: every piece of text is one entry.
    for (const Counted& t : byCount) set.Add(t.text, budget);
  } else {
    // Frequent pieces whole, up to about half of the block.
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
    // Rare words from common letter groups of two to four characters.
    CountMap grams;
    for (const Counted& p : partList) {
      if (set.Has(p.text)) continue;
      for (std::size_t length = 2; length <= 4; ++length)
        for (std::size_t i = 0; i + length <= p.text.size(); ++i) grams[p.text.substr(i, length)] += p.count;
    }
    std::vector<Counted> gramList = SortedByCount(grams);
    std::stable_sort(gramList.begin(), gramList.end(), [](const Counted& a, const Counted& b) {
      return a.count * (a.text.size() - 1) > b.count * (b.text.size() - 1);
    });
    for (const Counted& g : gramList) {
      if (g.count < 2) break;
      set.Add(g.text, budget);
    }
  }

  // Spell every distinct token, then number the entries by use so that the
  // commonest take one-byte ids.
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> spelled;
  spelled.reserve(tokens.size());
  std::vector<std::uint64_t> uses(set.Words().size(), 0);
  for (const Counted& t : byCount) {
    std::vector<std::uint32_t> pieces;
    if (!set.Spell(t.text, pieces)) throw std::logic_error("a text holds a character with no entry");
    for (std::uint32_t p : pieces) uses[p] += t.count;
    spelled.emplace(t.text, std::move(pieces));
  }
  std::vector<std::uint32_t> order(set.Words().size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::unordered_map<std::string_view, bool> isWhole;
  for (const std::string& w : whole) isWhole[w] = true;
  // Unused entries are dropped, except the whole ones the indices name.
  std::vector<std::uint32_t> kept;
  for (std::uint32_t i : order)
    if (uses[i] > 0 || isWhole.count(set.Words()[i])) kept.push_back(i);
  std::stable_sort(kept.begin(), kept.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return uses[a] > uses[b]; });

  Dictionary dict;
  std::vector<std::uint16_t> newId(set.Words().size(), 0);
  dict.words_.reserve(kept.size());
  for (std::uint32_t i : kept) {
    dict.words_.push_back(set.Words()[i]);
    newId[i] = static_cast<std::uint16_t>(dict.words_.size());
  }
  for (std::size_t k = 0; k < dict.words_.size(); ++k) {
    dict.idOf_.emplace(dict.words_[k], static_cast<std::uint16_t>(k + 1));
    dict.longest_ = std::max(dict.longest_, dict.words_[k].size());
  }
  dict.spelling_.reserve(spelled.size());
  for (auto& [token, pieces] : spelled) {
    std::vector<std::uint16_t> ids;
    ids.reserve(pieces.size());
    for (std::uint32_t p : pieces) ids.push_back(newId[p]);
    dict.spelling_.emplace(token, std::move(ids));
  }
  return dict;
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
  // Greedy longest match: only for texts Build never saw.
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
  ForEachToken(text, [&](std::string_view token) {
    auto it = spelling_.find(token);
    if (it != spelling_.end()) ids.insert(ids.end(), it->second.begin(), it->second.end());
    else Spell(token, ids);
  });
}
