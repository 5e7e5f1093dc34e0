// Which questions the game plays with their answers shown at every level:
// the phrases that mark them, and the near misses that must not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/answer.h"
#include "tests/bldc/bldc_test_util.h"
#include "tools/bldc/check/play_marks.h"

namespace {

// Builds a CheckedQuestion from the question text, its answers (right one last) and any accepted
// shorter forms, then asks PlayMarkOf with an empty JudgedTexts which mark it gets.
DB_PlayMark MarkOf(const std::string& question, std::vector<std::string> answers,
                   std::vector<std::string> forms = {}) {
  CheckedQuestion q;
  q.question = question;
  q.answers = std::move(answers);
  q.forms = std::move(forms);
  JudgedTexts judged;
  return PlayMarkOf(q, judged);
}

}  // namespace

TEST(PlayMarks, QuestionsThatCannotBeTypedAreMarked) {
  bl_test::TempDir dir;
  // The elimination list has to be loaded first, because the too-long cases count only words
  // missing from it. "The Lord of the Rings and the Two Towers" loses "the", "of" and "and", which
  // leaves Lord, Rings, Two and Towers, four words, so it plays as level. "Pirates of the
  // Caribbean: Dead Man's Chest" keeps five words and is marked too long.
  ReadEliminationFile(
      dir.WriteFile("ADVELIM.TXT", bldc_test::AsBytes("the\na\nan\nof\nand\n")).c_str());
  // The four choices used by most cases; Whale is last and so is taken as the right answer.
  const std::vector<std::string> four = {"Trout", "Salmon", "Cod", "Whale"};
  const struct {
    const char* question;
    std::vector<std::string> answers;  // the right one last
    std::vector<std::string> forms;
    DB_PlayMark mark;
  } cases[] = {
      // The question refers to its choices.
      {"Which of these is not a fish?", four, {}, DB_PlayChoicesReferredTo},
      {"Which of these countries is in Africa?", four, {}, DB_PlayChoicesReferredTo},
      {"Which one of these animals is a mammal?", four, {}, DB_PlayChoicesReferredTo},
      {"Which of the following is a mammal?", four, {}, DB_PlayChoicesReferredTo},
      {"All of them live in water except:", four, {}, DB_PlayChoicesReferredTo},
      {"They are all fish EXCEPT one. Which?", four, {}, DB_PlayChoicesReferredTo},
      {"Which animal listed below is a mammal?", four, {}, DB_PlayChoicesReferredTo},
      {"Which statement is true?", four, {}, DB_PlayChoicesReferredTo},
      {"Which is true?", four, {}, DB_PlayChoicesReferredTo},
      {"Which is the odd one out?", four, {}, DB_PlayChoicesReferredTo},
      // ... and near misses that do not.
      {"What are these called?", {"Pebbles", "Crystals"}, {}, DB_PlayAsLevel},
      {"Which Beatles song has the following line: yesterday?",
       {"Help", "Yesterday"},
       {},
       DB_PlayAsLevel},
      {"Which fish is caught except in winter?", four, {}, DB_PlayAsLevel},
      {"Which mammal is the largest?", four, {}, DB_PlayAsLevel},
      {"Is it true that whales are fish?", {"Yes", "No"}, {}, DB_PlayAsLevel},
      // The right answer speaks of the others.
      {"Which are mammals?", {"Whale", "Bat", "All of these"}, {}, DB_PlayChoicesAllOfThem},
      {"Which are mammals?", {"Whale", "Bat", "All of the above."}, {}, DB_PlayChoicesAllOfThem},
      {"Who wrote it?", {"Smith", "Jones", "Both"}, {}, DB_PlayChoicesAllOfThem},
      {"Which is a prime?", {"4", "6", "None of the above"}, {}, DB_PlayChoicesNoneOfThem},
      {"Which is a prime?", {"4", "6", "Neither"}, {}, DB_PlayChoicesNoneOfThem},
      {"Which gulf lies between Sweden and Finland?", {"Riga", "Bothnia"}, {}, DB_PlayAsLevel},
      {"Which band sang it?", {"Blur", "All Saints"}, {}, DB_PlayAsLevel},
      {"Which film won?", {"Up", "None but the Brave"}, {}, DB_PlayAsLevel},
      {"Only one answer", {"All of these"}, {}, DB_PlayAsLevel},  // nothing to choose from
      // Five words that count, with no shorter accepted form.
      {"What was the motto?",
       {"Truth", "Thou Art the Ruler of the Minds of All People"},
       {},
       DB_PlayChoicesTooLong},
      {"What was the motto?",
       {"Truth", "Thou Art the Ruler of the Minds of All People"},
       {"Ruler of Minds"},
       DB_PlayAsLevel},
      {"Which film?",
       {"Jaws", "Pirates of the Caribbean: Dead Man's Chest"},
       {},
       DB_PlayChoicesTooLong},
      {"Which film?",
       {"Jaws", "The Lord of the Rings and the Two Towers"},
       {},
       DB_PlayAsLevel},  // filler aside, four
      {"Which film?",
       {"Jaws", "Four Weddings and a Funeral"},
       {},
       DB_PlayAsLevel},  // four words count
  };
  // A failure prints the question and its right answer, since several cases share a question text.
  for (const auto& c : cases)
    EXPECT_EQ(MarkOf(c.question, c.answers, c.forms), c.mark)
        << c.question << " / " << c.answers.back();
  // The list loaded above stays loaded until it is cleared, so clearing it here keeps it out of
  // later tests.
  ClearElimination();
}

TEST(PlayMarks, CompiledIntoTheDatabaseAndCountedByTheLint) {
  bl_test::TempDir dir;
  Diagnostics diags;
  CompileStats stats;
  // Three questions in source order: one whose text refers to its choices, one whose right answer
  // speaks of the others, and one plain question.
  ASSERT_TRUE(bldc_test::Compile(dir,
                                 {{"q.blq",
                                   "subject: S\n"
                                   "Q: Which of these is not a fish?\n- Trout\n- Cod\n+ Whale\n"
                                   "Q: Which are mammals?\n- Whale\n- Bat\n+ All of these\n"
                                   "Q: What is 2 and 2?\n- 3\n- 5\n+ 4\n"}},
                                 diags, &stats));
  // The lint counts both marked questions and splits the total by kind: 1 plus 1 makes the 2.
  EXPECT_NE(stats.lint.Summary().find(
                "2 questions played with their answers shown (1 refer to their choices, "
                "1 answer for the others)"),
            std::string::npos)
      << stats.lint.Summary();
  bldc_test::OpenDatabase open(dir.path() + "/OUT");
  const DB_PlayMark expected[] = {DB_PlayChoicesReferredTo, DB_PlayChoicesAllOfThem,
                                  DB_PlayAsLevel};
  // Questions are read back by index in source order, so expected[n] is the mark compiled for the
  // n-th question.
  for (int n = 0; n < 3; ++n) {
    QuestionPtr q(DB_ReadQuestion(n));
    EXPECT_EQ(q->playMark, expected[n]) << n;
  }
}
