// The typed-answer judge's readings of texts, each worked out once: answers
// and their words recur across a database ("True", years, capitals), and
// bldc asks of the same texts again and again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bldc/text/text_hash.h"
#include "tools/bldc/text/text_store.h"

class JudgedTexts {
 public:
  // TEXT as the judge compares it: the game's normal form of an answer.
  std::string_view Of(std::string_view text);
  // Whether the game takes TYPED for the right answer RIGHT: AnswerMatches,
  // from the readings kept here wherever they decide it alone (no hyphen
  // that joins words, a right answer that is more than filler words).
  bool Matches(std::string_view right, std::string_view typed);

 private:
  TextIndex index_;
  TextStore store_;                      // the readings themselves
  std::vector<std::string_view> forms_;  // by the text's number in index_
};
