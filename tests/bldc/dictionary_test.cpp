#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tools/bldc/encode/dictionary.h"
#include "tools/bldc/encode/entry_set.h"

namespace {

std::string Decode(const Dictionary& dict, const std::vector<std::uint16_t>& ids) {
  std::string text;
  for (std::uint16_t id : ids) text += dict.Words().at(id - 1);
  return text;
}

std::vector<std::string> CapitalsQuiz() {
  const char* const countries[] = {"France", "Peru",  "Chad",  "Chile", "Japan", "Kenya",
                                   "Nepal",  "Oman",  "Spain", "Italy", "Egypt", "India",
                                   "Iran",   "Iraq",  "Laos",  "Mali",  "Niger", "Qatar",
                                   "Sudan",  "Syria", "Tonga", "Yemen", "Cuba",  "Fiji"};
  std::vector<std::string> texts;
  for (const char* c : countries) {
    texts.push_back(std::string("What is the capital of ") + c + "?");
    texts.push_back(std::string("It is not ") + c + "'s largest city.");
  }
  return texts;
}

std::vector<std::string> Encode(const Dictionary& dict, std::size_t count) {
  std::vector<std::string> decoded;
  for (std::size_t i = 0; i < count; ++i) {
    std::span<const std::uint16_t> ids = dict.Encoded(i);
    decoded.push_back(Decode(dict, std::vector<std::uint16_t>(ids.begin(), ids.end())));
  }
  return decoded;
}

}  // namespace

// A recurring run of words is one entry with a one-byte id; a piece used once is
// spelled from entries the database needs anyway instead of taking its own.
TEST(Dictionary, EntriesPayForTheirBytes) {
  std::vector<std::string> storage = CapitalsQuiz();
  std::vector<std::string_view> texts(storage.begin(), storage.end());
  Dictionary dict = Dictionary::Build(texts, {"Geography", "Chad"});
  EXPECT_EQ(Encode(dict, storage.size()), storage);

  // "What is the capital of France?" takes a phrase entry for most of its words.
  std::span<const std::uint16_t> question = dict.Encoded(0);
  bool phrase = false;
  for (std::uint16_t id : question) {
    if (dict.Words().at(id - 1).find("the capital ") == std::string::npos) continue;
    phrase = true;
    EXPECT_LE(id, 127);
  }
  EXPECT_TRUE(phrase);

  const auto& words = dict.Words();
  EXPECT_EQ(std::find(words.begin(), words.end(), "Chad?"), words.end());
  EXPECT_EQ(dict.Words()[dict.IdOf("Chad") - 1], "Chad");
  EXPECT_NE(dict.IdOf("Geography"), 0);
  // Ids follow use: no entry is used more often than one with a smaller id.
  std::vector<std::size_t> uses(words.size() + 1, 0);
  for (std::size_t i = 0; i < storage.size(); ++i)
    for (std::uint16_t id : dict.Encoded(i)) ++uses[id];
  for (std::size_t id = 2; id < uses.size(); ++id)
    EXPECT_LE(uses[id], uses[id - 1]) << words[id - 1];
}

// Far more distinct words than the block can hold: the rare ones are spelled
// from pieces and every text still decodes exactly.
TEST(Dictionary, AnyCorpusFitsTheBlock) {
  std::mt19937 rng(7);
  const char letters[] = "abcdefghijklmnopqrstuvwxyz";
  std::vector<std::string> storage;
  for (int i = 0; i < 20000; ++i) {
    std::string text = "Which word is ";
    for (int w = 0; w < 3; ++w) {
      int length = 4 + static_cast<int>(rng() % 8);
      for (int k = 0; k < length; ++k) text += letters[rng() % 26];
      text += w < 2 ? " " : "?";
    }
    storage.push_back(text);
  }
  storage.push_back("~{|}` odd characters 0123456789");
  std::vector<std::string_view> texts(storage.begin(), storage.end());
  Dictionary dict = Dictionary::Build(texts, {"Words"});
  EXPECT_LE(dict.BlockSize(), kDictionaryBudget);
  EXPECT_LT(dict.Words().size(), 65536u);
  std::size_t encodedIds = 0;
  for (std::size_t i = 0; i < storage.size(); ++i) {
    std::span<const std::uint16_t> ids = dict.Encoded(i);
    ASSERT_EQ(Decode(dict, std::vector<std::uint16_t>(ids.begin(), ids.end())), storage[i]);
    encodedIds += ids.size();
  }
  // Texts it never saw are spelled too.
  std::vector<std::uint16_t> ids;
  dict.Encode("zyx odd~", ids);
  EXPECT_EQ(Decode(dict, ids), "zyx odd~");
  // Pieces longer than single letters do most of the work.
  EXPECT_LT(encodedIds, storage.size() * 3 * 5);
  // The shares tried for a large corpus settle the same way every time.
  EXPECT_EQ(Dictionary::Build(texts, {"Words"}).Words(), dict.Words());
}

// The entry sets tried for a database are spelled together: each text comes
// out in the fewest entries of each set, numbered as that set numbers them.
TEST(Speller, SpellsWithEachSetsOwnFewestEntries) {
  EntrySet first(1000), second(1000);
  for (const char* w : {"c", "a", "t", "s", "x", "cat", "ca"}) first.Add(w, 1000);
  for (const char* w : {"s", "t", "a", "c", "at", "ts"}) second.Add(w, 1000);
  const Speller speller({&first, &second});
  auto spell = [&](std::string_view text, std::vector<std::string>& inFirst,
                   std::vector<std::string>& inSecond) {
    std::vector<std::uint32_t> a, b;
    std::vector<std::uint32_t>* out[] = {&a, &b};
    if (!speller.Spell(text, out)) return false;
    for (std::uint32_t e : a) inFirst.emplace_back(first.Word(e));
    for (std::uint32_t e : b) inSecond.emplace_back(second.Word(e));
    return true;
  };
  std::vector<std::string> inFirst, inSecond;
  ASSERT_TRUE(spell("cats", inFirst, inSecond));
  EXPECT_EQ(inFirst, (std::vector<std::string>{"cat", "s"}));
  EXPECT_EQ(inSecond,
            (std::vector<std::string>{"c", "a", "ts"}));  // of equal spellings, the first found
  // A character one of the sets cannot spell.
  EXPECT_FALSE(spell("tax", inFirst, inSecond));
}
