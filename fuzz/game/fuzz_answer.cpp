// The answer normaliser on arbitrary texts: the right answer and the typed
// one are the input split at its first newline. The forms must stay inside
// the working text, hold no whitespace or lower case, and every text must
// accept itself.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/db.h"
#include "game/answer.h"
#include "lib/exit.h"
#include "lib/memory.h"

namespace {

void LoadList() {
  char path[] = "/tmp/fuzz_answer_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return;
  const char list[] = "A\nAN\nTHE\nOF\nAND\n1\n  \n7TH\n";
  if (write(fd, list, sizeof list - 1) < 0) std::abort();
  close(fd);
  ReadEliminationFile(path);
  unlink(path);
}

void CheckForm(const char* form) {
  const std::size_t length = std::strlen(form);
  if (length >= AnswerTextSize) std::abort();
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(form[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r') || (c >= 'a' && c <= 'z')) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The fuzzer's own allocations count against the heap budget: lift it.
  static bool loaded =
      (LB_SetExitHandler(LB_ThrowOnExit), LB_SetHeapBudget(1L << 40), LoadList(), true);
  (void)loaded;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  std::string right = input.substr(0, split);
  std::string typed = split == std::string::npos ? "" : input.substr(split + 1);

  char form[AnswerTextSize];
  NormaliseCopy(right.c_str(), form);
  CheckForm(form);
  NormaliseCopy(typed.c_str(), form);
  CheckForm(form);

  QuestionRecord question{};
  question.text[8] = right.data();
  question.answerCount = 1;
  // Every answer accepts itself typed again; a blank one accepts nothing.
  const bool blank = right.c_str()[std::strspn(right.c_str(), " \t\n\v\f\r")] == '\0';
  if (CompareAnswerText(&question, right.c_str()) == blank) std::abort();
  CompareAnswerText(&question, typed.c_str());

  char code[SoundCodeMax + 1];
  for (int at = 0; at < static_cast<int>(std::strlen(typed.c_str())); at += 7) {
    const int after = SoundCode(typed.c_str(), at, code);
    if (std::strlen(code) > SoundCodeMax || after < at) std::abort();
  }
  return 0;
}
