#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/bldc/text/text_hash.h"
#include "tools/bldc/text/text_store.h"

namespace {

using namespace std::string_literals;

// Texts that differ only where a careless table would not look: a prefix,
// a trailing space, case, an embedded zero byte, the empty text, and two
// long texts that differ in their last byte.
const std::vector<std::string>& NearTexts() {
  static const std::vector<std::string> texts = {"the",
                                                 "the ",
                                                 "The",
                                                 "them",
                                                 "th",
                                                 "",
                                                 "a\0b"s,
                                                 "a\0c"s,
                                                 std::string(40, 'x') + "1",
                                                 std::string(40, 'x') + "2"};
  return texts;
}

TEST(TextIndex, NumbersDistinctTextsInTheOrderFirstSeen) {
  TextIndex index;
  EXPECT_EQ(index.Find("the"), TextIndex::kNone);  // an empty index has no table yet
  for (std::size_t i = 0; i < NearTexts().size(); ++i) {
    const auto [id, added] = index.Insert(NearTexts()[i]);
    EXPECT_EQ(id, i) << i;
    EXPECT_TRUE(added) << i;
  }
  for (std::size_t i = 0; i < NearTexts().size(); ++i) {
    const auto [id, added] = index.Insert(NearTexts()[i]);
    EXPECT_EQ(id, i) << i;
    EXPECT_FALSE(added) << i;
    EXPECT_EQ(index.Find(NearTexts()[i]), i) << i;
    EXPECT_EQ(index.Text(static_cast<std::uint32_t>(i)), NearTexts()[i]) << i;
  }
  EXPECT_EQ(index.size(), NearTexts().size());
  EXPECT_EQ(index.Find("they"), TextIndex::kNone);
  EXPECT_EQ(index.Find("a\0d"s), TextIndex::kNone);
}

TEST(TextIndex, KeepsEveryTextThroughGrowth) {
  // From the first table of 16 slots through a dozen doublings; the views
  // inserted come from a buffer that is overwritten, so the index must
  // hold copies.
  TextIndex index;
  std::string key;
  for (std::uint32_t i = 0; i < 50000; ++i) {
    key = "w" + std::to_string(i * 7919u % 50000u);
    ASSERT_EQ(index.Insert(key).first, i);
  }
  for (std::uint32_t i = 0; i < 50000; ++i) {
    const std::string text = "w" + std::to_string(i * 7919u % 50000u);
    ASSERT_EQ(index.Find(text), i);
    ASSERT_EQ(index.Text(i), text);
  }
  EXPECT_EQ(index.Find("w50000"), TextIndex::kNone);

  // Reserving room first gives the same numbers.
  TextIndex reserved;
  reserved.Reserve(100, 1000);
  for (std::uint32_t i = 0; i < 300; ++i)
    ASSERT_EQ(reserved.Insert("w" + std::to_string(i)).first, i);
  EXPECT_EQ(reserved.Find("w299"), 299u);
}

TEST(TextIndex, ViewsStayValidWhenTheIndexIsMoved) {
  // The dictionary keeps views of an index's texts in tables beside it and
  // moves the two together; a few short texts are where a moved copy would
  // leave its views behind.
  TextIndex index;
  index.Insert("ab");
  index.Insert("c");
  const std::string_view first = index.Text(0), second = index.Text(1);
  TextIndex moved = std::move(index);
  EXPECT_EQ(first, "ab");
  EXPECT_EQ(second, "c");
  EXPECT_EQ(moved.Text(0).data(), first.data());
  EXPECT_EQ(moved.Find("c"), 1u);
}

TEST(TextMap, FindsOwnedKeysByView) {
  TextMap<int> map;
  for (std::size_t i = 0; i < NearTexts().size(); ++i)
    map.emplace(NearTexts()[i], static_cast<int>(i));
  for (std::size_t i = 0; i < NearTexts().size(); ++i) {
    const auto it = map.find(std::string_view(NearTexts()[i]));
    ASSERT_NE(it, map.end()) << i;
    EXPECT_EQ(it->second, static_cast<int>(i));
  }
  EXPECT_EQ(map.find(std::string_view("they")), map.end());
}

TEST(TextStore, KeptTextsStayValidAcrossBlocks) {
  TextStore store;
  std::string source;
  std::vector<std::string_view> kept;
  std::vector<std::string> expected;
  // 200,000 short texts and a few larger than a block (64 KiB) between them.
  for (int i = 0; i < 200000; ++i) {
    source = i % 50000 == 7 ? std::string(70000, static_cast<char>('a' + i % 26))
                            : "text " + std::to_string(i);
    kept.push_back(store.Keep(source));
    expected.push_back(source);
    EXPECT_NE(kept.back().data(), source.data());
  }
  source.assign(source.size(), '#');
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    ASSERT_EQ(kept[i], expected[i]) << i;
    bytes += expected[i].size();
  }
  EXPECT_EQ(store.CopiedBytes(), bytes);
  EXPECT_EQ(store.Keep("").size(), 0u);
}

TEST(TextStore, TextsInsideAWholeTextAreNotCopied) {
  TextStore store;
  const std::string_view whole = store.KeepWhole("What is the capital of Peru?\nLima");
  const std::string_view inside = whole.substr(23, 4);
  EXPECT_EQ(store.Keep(inside).data(), inside.data());
  EXPECT_EQ(store.Keep(whole).data(), whole.data());
  EXPECT_EQ(store.CopiedBytes(), 0u);

  // The same bytes elsewhere are copied.
  const std::string copy(inside);
  const std::string_view kept = store.Keep(copy);
  EXPECT_NE(kept.data(), copy.data());
  EXPECT_EQ(kept, "Peru");
  EXPECT_EQ(store.CopiedBytes(), 4u);
}

}  // namespace
