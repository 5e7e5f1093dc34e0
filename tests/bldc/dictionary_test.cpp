#include <gtest/gtest.h>

#include <random>

#include "tools/bldc/dictionary.h"

namespace {

std::string Decode(const Dictionary& dict, const std::vector<std::uint16_t>& ids) {
  std::string text;
  for (std::uint16_t id : ids) text += dict.Words().at(id - 1);
  return text;
}

}  // namespace

TEST(Dictionary, SmallCorpusKeepsWholePiecesCommonestFirst) {
  std::vector<std::string> storage = {"What is the capital of France?", "What is the capital of Peru?",
                                      "What is the capital of Chad?", "Paris", "Lima", "N'Djamena"};
  std::vector<std::string_view> texts(storage.begin(), storage.end());
  Dictionary dict = Dictionary::Build(texts, {"Geography", "capital"});
  for (std::size_t i = 0; i < storage.size(); ++i) {
    std::span<const std::uint16_t> ids = dict.Encoded(i);
    EXPECT_EQ(Decode(dict, std::vector<std::uint16_t>(ids.begin(), ids.end())), storage[i]);
  }
  // A phrase shared by the questions is one entry: "What is the " + "capital of " + "France?".
  EXPECT_EQ(dict.Encoded(0).size(), 3u);
  EXPECT_NE(dict.IdOf("Geography"), 0);
  EXPECT_EQ(dict.Words()[dict.IdOf("capital") - 1], "capital");
  EXPECT_LE(dict.Encoded(0)[0], 2);  // a phrase all three questions use: among the smallest ids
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
}
