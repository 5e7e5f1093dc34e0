#include "tools/bldc/check/lint/rules.h"

#include <cctype>

namespace bldc_lint {

// Another question that names this one's answer in its text or hint, and
// is about the same thing: it shares two words that few questions use,
// one of them a word of few questions indeed (a name, a title), or the
// two questions name each other's answers. Whoever meets that one first
// has been told this answer.
void LintAnsweredElsewhere(LintFacts& facts, LintReport& report, const Prepared& p) {
  const std::span<const int> answer = facts.Ids(p.answerWords);
  if (answer.empty()) return;
  const std::string& right = p.Right();
  std::size_t letters = 0;
  for (char c : right) letters += std::isalnum(static_cast<unsigned char>(c)) != 0;
  // Small numbers and words the database names everywhere ("Earth" in a
  // space quiz) give nothing away by being named once more.
  if (letters < 3) return;
  int rarest = answer.front();
  for (int id : answer)
    if (facts.postings.Of(id).size() < facts.postings.Of(rarest).size()) rarest = id;
  const std::span<const int> named = facts.postings.Of(rarest);
  const std::span<const int> topic = facts.Ids(p.topic);
  if (named.size() > facts.topicMax || topic.empty() || IsSmallNumber(right, facts.judged)) return;
  // Nor do the answers of true-or-false questions, or an everyday word.
  if (answer.size() == 1 &&
      (facts.vocabulary.Everyday(answer.front()) || named.size() > facts.specificMax))
    return;
  const int self = static_cast<int>(&p - facts.questions.data());
  // This question's topic words, marked for the others to be counted against.
  for (int id : topic) facts.marks[static_cast<std::size_t>(id)] = self;
  for (int other : named) {
    const auto at = static_cast<std::size_t>(other);
    if (other == self ||
        !facts.topicBits[static_cast<std::size_t>(self)].Meets(facts.topicBits[at]))
      continue;
    const Prepared& o = facts.questions[at];
    // The index already says a one-word answer is there.
    if (answer.size() > 1 && !ContainsRun(facts.Ids(o.questionWords), answer) &&
        !ContainsRun(facts.Ids(o.hintWords), answer))
      continue;
    std::size_t shared = 0, specific = 0;
    for (int id : facts.Ids(o.topic))
      if (facts.marks[static_cast<std::size_t>(id)] == self) {
        ++shared;
        specific += facts.postings.Of(id).size() <= facts.specificMax;
      }
    if (shared == 0) continue;
    const std::span<const int> otherAnswer = facts.Ids(o.answerWords);
    // They name each other's answers, one of them in its question itself
    // (two hints that name each other's answers are often just hints).
    const bool inQuestion = ContainsRun(facts.Ids(p.questionWords), otherAnswer);
    const bool eachOther = !otherAnswer.empty() &&
                           !facts.vocabulary.Everyday(otherAnswer.front()) &&
                           (inQuestion || ContainsRun(facts.Ids(p.hintWords), otherAnswer)) &&
                           (inQuestion || ContainsRun(facts.Ids(o.questionWords), answer));
    if (!eachOther && (shared < kTopicShared || specific == 0)) continue;
    const std::string& question = o.checked->question;
    report.Warn(
        p, p.source->line, LintRule::AnsweredElsewhere,
        "the right answer " + Quoted(right) + " is named by the question at " + o.source->file +
            ":" + std::to_string(o.source->line) + " (" +
            Quoted(question.size() > 50 ? question.substr(0, 47) + "..." : question) + ")" +
            (eachOther ? ", whose answer this question names" : "") +
            "; a player who meets that one first has been told this answer: reword one of them");
    return;
  }
}

}  // namespace bldc_lint
