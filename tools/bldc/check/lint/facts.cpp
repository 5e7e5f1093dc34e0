/*
 * Builds, once per database, the facts every lint rule reads. Prepare turns each question's texts
 * into ranges of one shared id list, records which questions hold each word, and gathers the
 * answers' last words for the lower-case scan. It then trims each topic to rare content words and
 * sums each topic up in 128 bits. Before a rule reads the typed* fields for a question, ReadTyped
 * fills them; Accepted and AlsoAdvice judge a typed form and word the advice. Prepare must run
 * before anything reads ids, postings or topicBits.
 */
#include "tools/bldc/check/lint/facts.h"

#include "db/extras_format.h"

namespace bldc_lint {

// The range covers only the ids this call appends, so it stays valid as ids grows; a text with no
// counted words gives begin equal to end.
IdRange LintFacts::AddWords(std::string_view text) {
  IdRange r;
  r.begin = static_cast<std::uint32_t>(ids.size());
  vocabulary.Words(text, ids);
  r.end = static_cast<std::uint32_t>(ids.size());
  return r;
}

void LintFacts::Prepare(const Corpus& corpus, const CheckedDatabase& db) {
  questions.resize(db.questions.size());
  ids.reserve(db.questions.size() * 32);  // about what a quiz question's texts give
  for (std::size_t n = 0; n < db.questions.size(); ++n) {
    Prepared& p = questions[n];
    p.source = &corpus.questions[db.questions[n].source];
    p.checked = &db.questions[n];
    p.questionWords = AddWords(p.checked->question);
    p.hintWords = AddWords(p.checked->hint);  // right after the question's
    p.answerWords = AddWords(p.Right());
    // A reference counts only for whether it names the answer: one that
    // does not hold the answer's first word is not worth reading.
    const std::span<const int> answer = Ids(p.answerWords);
    if (!answer.empty() && ContainsUpper(p.checked->reference, vocabulary.Key(answer.front())))
      p.referenceWords = AddWords(p.checked->reference);
    // The words of the question and the hint, each once.
    seen_.assign(ids.begin() + p.questionWords.begin, ids.begin() + p.hintWords.end);
    // Sorting and dropping duplicates lists each word once per question, which Postings::Build
    // needs to count each question once per word.
    std::sort(seen_.begin(), seen_.end());
    seen_.erase(std::unique(seen_.begin(), seen_.end()), seen_.end());
    p.topic.begin = static_cast<std::uint32_t>(ids.size());
    ids.insert(ids.end(), seen_.begin(), seen_.end());
    p.topic.end = static_cast<std::uint32_t>(ids.size());
  }
  std::vector<std::span<const int>> seen;
  seen.reserve(questions.size());
  // Spans into ids are taken only after the first loop, because ids grows there and would move
  // them.
  for (const Prepared& p : questions) seen.push_back(Ids(p.topic));
  postings.Build(vocabulary.Size(), seen);

  // The last word of each answer, as the hard-to-type rule asks whether
  // the database writes it in lower case.
  for (const Prepared& p : questions) {
    const std::string& right = p.Right();
    std::size_t end = right.size();
    while (end > 0 && !std::isalpha(static_cast<unsigned char>(right[end - 1]))) --end;
    std::size_t start = end;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(right[start - 1]))) --start;
    if (end > start) common.Want(Lower(right.substr(start, end - start)));
  }
  for (const Prepared& p : questions) {
    // Every answer's last word is passed to Want before the first Scan.
    common.Scan(p.checked->question);
    common.Scan(p.checked->hint);
  }

  // With 10,000 questions, topicMax is max(25, 200) = 200 and specificMax is max(10, 20) = 20;
  // below 1,250 questions topicMax stays at 25.
  topicMax = std::max(kTopicMin, questions.size() / kTopicShare);
  specificMax = std::max(kSpecificMin, questions.size() / kSpecificShare);
  for (Prepared& p : questions) {
    const std::span<const int> answer = Ids(p.answerWords);
    auto topic = ids.begin() + p.topic.begin;
    // The topic loses non-content words, words in more than topicMax questions, and the answer's
    // own words; remove_if keeps order, so the topic stays sorted, and ids past the new end are
    // left unread.
    auto kept = std::remove_if(topic, ids.begin() + p.topic.end, [&](int id) {
      return !vocabulary.Content(id) || postings.Of(id).size() > topicMax ||
             std::find(answer.begin(), answer.end(), id) != answer.end();
    });
    p.topic.end = static_cast<std::uint32_t>(kept - ids.begin());
  }
  // The bits are built after trimming, so they hold only the kept topic words.
  topicBits.resize(questions.size());
  for (std::size_t n = 0; n < questions.size(); ++n)
    for (int id : Ids(questions[n].topic)) topicBits[n].Add(id);
}

bool LintFacts::ReadTyped(const Prepared& p) {
  typedWords.clear();
  typedName = true;
  typedMeasure = false;
  // The fields were reset above, so a rule reading them after false sees no words.
  if (p.checked->playMark != DB_PlayAsLevel) return false;
  ForEachPart(p.Right(), " ", [&](std::string_view w) {
    typedName =
        typedName && (!std::islower(static_cast<unsigned char>(w.front())) || IsNameParticle(w));
    // The kept words are views into the answer string itself.
    if (!judged.Of(w).empty()) typedWords.push_back(w);
    return true;
  });
  if (typedWords.empty()) return false;
  typedMeasure = IsMeasure(typedWords);
  return true;
}

bool LintFacts::Accepted(const Prepared& p, std::string_view typed) {
  if (judged.Matches(p.Right(), typed)) return true;
  for (const std::string& form : p.checked->forms)
    if (judged.Matches(form, typed)) return true;
  return false;
}

std::string LintFacts::AlsoAdvice(const Prepared& p, const std::string& forms) {
  const std::string& file = p.source->file;
  // With no dot, find_last_of gives npos and the +1 wraps to 0, so the whole name is compared and
  // falls to the default advice.
  const std::string ext = Lower(file.substr(file.find_last_of('.') + 1));
  if (ext == "csv" || ext == "tsv") return "an \"also accept\" column holding " + Quoted(forms);
  if (ext == "json") return "an \"also_accept\" member holding " + Quoted(forms);
  return "\"also: " + forms + "\" under the answer";
}

}  // namespace bldc_lint
