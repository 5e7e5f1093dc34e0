// The word list (ADVELIM.TXT) on arbitrary files, together with answer
// judging: the input is the list, then a 1Eh byte, then pairs of lines
// (right answer, typed answer). Whatever list is read, no entry is empty,
// the list stays within its limit, and judging ends with every text
// accepting itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/db.h"
#include "fuzz/support/scratch.h"
#include "game/answer.h"
#include "game/elimination.h"
#include "lib/exit.h"
#include "lib/memory.h"

namespace {

const std::string& ListPath() {
  static const std::string path = FuzzScratchDir() + "/ADVELIM.TXT";
  return path;
}

void WriteList(const std::string& bytes) {
  std::FILE* file = std::fopen(ListPath().c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    std::abort();
  std::fclose(file);
}

void CheckList() {
  std::size_t total = 1;
  for (int i = 0; i < EliminationCount(); ++i) {
    const EliminationEntry& entry = EliminationEntries()[i];
    if (entry.length == 0 || std::strlen(entry.text) != entry.length) std::abort();
    total += entry.length + 1;
  }
  if (total >= 32768) std::abort();
}

void Judge(const std::string& right, const std::string& typed) {
  QuestionRecord question{};
  std::string answer = right;
  question.text[8] = answer.data();
  question.answerCount = 1;
  // Every answer accepts itself typed again; a blank one accepts nothing.
  const bool blank = right.c_str()[std::strspn(right.c_str(), " \t\n\v\f\r")] == '\0';
  if (CompareAnswerText(&question, right.c_str()) == blank) std::abort();
  CompareAnswerText(&question, typed.c_str());
  char form[AnswerTextSize];
  NormaliseCopy(typed.c_str(), form);
  if (std::strlen(form) >= AnswerTextSize) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (LB_SetExitHandler(LB_ThrowOnExit), LB_SetHeapBudget(1L << 40), true);
  (void)ready;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\x1e');
  WriteList(input.substr(0, split));
  try {
    ReadEliminationFile(ListPath().c_str());
  } catch (const LB_FatalError& fatal) {
    if (fatal.message.rfind("ReadElimination: Word list too long: the entries read from ", 0) != 0)
      std::abort();
    return 0;
  }
  CheckList();
  std::string answers = split == std::string::npos
                            ? "The Statue of Liberty\nstatue liberty\n1 5 2\n152"
                            : input.substr(split + 1);
  std::size_t at = 0;
  for (int pair = 0; pair < 8 && at <= answers.size(); ++pair) {
    const std::size_t end1 = answers.find('\n', at);
    const std::string right =
        answers.substr(at, end1 == std::string::npos ? std::string::npos : end1 - at);
    std::string typed;
    at = end1 == std::string::npos ? answers.size() + 1 : end1 + 1;
    if (at <= answers.size()) {
      const std::size_t end2 = answers.find('\n', at);
      typed = answers.substr(at, end2 == std::string::npos ? std::string::npos : end2 - at);
      at = end2 == std::string::npos ? answers.size() + 1 : end2 + 1;
    }
    Judge(right, typed);
  }
  ClearElimination();
  return 0;
}
