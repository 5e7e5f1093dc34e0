#include "tools/bldc/check/lint/rules.h"

#include <cctype>

namespace bldc_lint {

// A person's name of two to four words that count, all capitalized
// ("Charles Darwin", "John Lennon"), is typed by its last word. The judge
// needs every word, so unless the answer's accepted forms take the last
// one, a player who knows the answer is told he is wrong. Only where the
// question asks for a person: the names of places, teams and works
// ("Buenos Aires", "Pink Floyd", "Star Wars") are typed whole. Not for a
// title or a sentence (a word in lower case: "A Tale of Two Cities"), a
// name whose last word is an everyday word ("The Milky Way"), a number,
// or a last word that a wrong answer shares ("Flax" beside "Kate Flax").
// Nor for a question the game plays with its answers shown at every
// level: nobody types its answer.
void LintHardToType(LintFacts& facts, LintReport& report, const Prepared& p) {
  if (!facts.typedRead || facts.typedMeasure) return;
  const std::string& right = p.Right();
  const std::vector<std::string_view>& important = facts.typedWords;
  const bool name = facts.typedName;
  if (!name || important.size() < 2 || important.size() > 4 || !AsksForPerson(*p.checked)) return;
  if (std::ispunct(static_cast<unsigned char>(right.back())) && right.back() != '.') return;
  std::string_view last = important.back();
  while (!last.empty() && std::ispunct(static_cast<unsigned char>(last.back())))
    last.remove_suffix(1);
  if (last.empty() || IsNumber(last) || IsRomanNumeral(last) || facts.judged.Of(last).empty())
    return;
  if (facts.common.Has(Lower(last)) || facts.Accepted(p, last) ||
      SharedWithWrong(*p.checked, last, facts.judged))
    return;
  report.Warn(p, LintFacts::RightLine(p), LintRule::HardToType,
              "the right answer " + Quoted(right) +
                  " is accepted only when typed in full: a player who types " + Quoted(last) +
                  " is told it is wrong; if players say it that way, accept it with " +
                  LintFacts::AlsoAdvice(p, std::string(last)));
}

}  // namespace bldc_lint
