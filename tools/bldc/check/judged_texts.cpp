#include "tools/bldc/check/judged_texts.h"

#include <algorithm>
#include <cstring>

#include "game/answer.h"
#include "game/text_class.h"

namespace {

std::string Judged(std::string_view text) {
  char form[AnswerTextSize];
  const std::size_t length = std::min<std::size_t>(text.size(), AnswerTextSize - 1);
  std::memcpy(form, text.data(), length);
  form[length] = '\0';
  NormaliseAnswer(form);
  return form;
}

bool Blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return IsAnswerSpace(c); });
}

}  // namespace

std::string_view JudgedTexts::Of(std::string_view text) {
  const auto [id, added] = index_.Insert(text);
  if (added) forms_.push_back(store_.Keep(Judged(text)));
  return forms_[id];
}

bool JudgedTexts::Matches(std::string_view right, std::string_view typed) {
  if (Blank(typed)) return false;
  if (right.find('-') == std::string_view::npos && typed.find('-') == std::string_view::npos) {
    // Without a hyphen the joined reading is the usual one; a right answer
    // the usual reading leaves something of is compared by it alone.
    const std::string_view form = Of(right);
    if (!form.empty()) return form == Of(typed);
  }
  return AnswerMatches(std::string(right).c_str(), std::string(typed).c_str());
}
