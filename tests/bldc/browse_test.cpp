// The words a player browses by: the topics of a set, judged from the set
// itself, not its commonest words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/bldc/encode/browse.h"
#include "tools/bldc/encode/dictionary.h"

namespace {

// A set of 4,000 questions in eight subjects of 500, each asking about a
// word of its own ("item17"), with the words under test put into some of
// them.
class BrowseSet {
 public:
  BrowseSet() {
    for (int s = 0; s < 8; ++s) db_.subjects.push_back("Subject " + std::to_string(s));
    for (int n = 0; n < 4000; ++n) {
      CheckedQuestion q;
      q.subject = n % 8;
      q.question = "What is item" + std::to_string(n) + "?";
      q.answers = {"Wrong", "Right"};
      db_.questions.push_back(q);
    }
  }
  // Puts TEXT into COUNT questions of SUBJECT (-1: spread over all alike),
  // each time into questions that no text was put into before.
  BrowseSet& Add(const std::string& text, int count, int subject = -1) {
    for (int k = 0; k < count; ++k) {
      const int n = subject < 0 ? spread_++ : subject + 8 * used_[subject]++;
      db_.questions[n].question.insert(db_.questions[n].question.size() - 1, " in " + text);
    }
    return *this;
  }
  // Puts TEXT into COUNT questions of each of SUBJECTS.
  BrowseSet& Add(const std::string& text, int count, std::initializer_list<int> subjects) {
    for (int s : subjects) Add(text, count, s);
    return *this;
  }
  std::vector<BrowseWord> Choose(std::size_t budget = kDictionaryBudget / 4) const {
    return ChooseBrowseWords(db_, budget);
  }

 private:
  CheckedDatabase db_;
  int spread_ = 0;
  int used_[8] = {};
};

// The questions WORD leads to, or -1 when it is not a browse word.
int Questions(const std::vector<BrowseWord>& words, const std::string& word) {
  auto it =
      std::find_if(words.begin(), words.end(), [&](const BrowseWord& w) { return w.word == word; });
  return it == words.end() ? -1 : static_cast<int>(it->questions.size());
}

}  // namespace

TEST(BrowseWords, TopicsOfTheSetAndNotItsFiller) {
  BrowseSet set;
  set.Add("Einstein", 47, 2)                   // a name of one subject
      .Add("the planet", 40, 5)                // a key term of one subject
      .Add("the quorble", 150)                 // filler: more questions, spread over every subject
      .Add("the gadget", 20, {1, 2})           // a key term of two subjects
      .Add("the widget", 10, {0, 1, 2, 3})     // a word of half the subjects
      .Add("Flarnish", 10, {0, 1, 2, 3})       // a name of half the subjects
      .Add("Quillon", 10, {0, 1, 2, 3, 4, 5})  // a name of most subjects
      .Add("Zandor", 10, {0, 1, 2, 3, 4, 5, 6, 7})  // a name of every subject
      .Add("the Olympic final", 30, 4)              // one word in two forms
      .Add("the Olympics", 20, 4)
      .Add("Potter", 400, 6)       // a big topic
      .Add("Harry Potter", 5, 6)   // with a first name that always goes with it
      .Add("Buenos Aires", 20, 1)  // a name of two words that never part
      .Add("John Smith", 4, 3)     // a first name before many surnames
      .Add("John Brown", 4, 0)
      .Add("John Green", 4, 7)
      .Add("John Black", 4, 2)
      .Add("you needn't know", 30, 3)  // a contraction
      .Add("it slowly", 30, 3)         // an adverb
      .Add("the 1966 cup", 20, 4)      // a year of one subject
      .Add("the 11 or so", 60);        // a small number, anywhere
  const std::vector<BrowseWord> words = set.Choose();
  struct Case {
    const char* word;
    int questions;  // -1: not a browse word
  } cases[] = {
      {"Einstein", 47}, {"planet", 40},  {"quorble", -1},      {"gadget", 40},  {"widget", -1},
      {"Flarnish", 40}, {"Quillon", -1}, {"Zandor", -1},       {"Olympic", 50}, {"Olympics", -1},
      {"Potter", 405},  {"Harry", -1},   {"Buenos Aires", 20}, {"Buenos", -1},  {"Aires", -1},
      {"John", -1},     {"needn", -1},   {"slowly", -1},       {"1966", 20},    {"11", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Questions(words, c.word), c.questions) << c.word;
}

TEST(BrowseWords, ATopicOfOneSubjectBeatsACommonerWordOfAll) {
  BrowseSet set;
  set.Add("the quorble", 150).Add("Einstein", 47, 2);
  // Room for one word of the two.
  const std::vector<BrowseWord> words = set.Choose(9);
  EXPECT_EQ(Questions(words, "Einstein"), 47);
  EXPECT_EQ(Questions(words, "quorble"), -1);
}
