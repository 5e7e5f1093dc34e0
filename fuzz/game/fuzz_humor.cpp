// Humor compiler and evaluator on arbitrary expression texts. Faults end in
// LB_Exit (caught here); what must never happen is a crash, and a rule that
// HumorCheck passes must evaluate from an empty stack without a stack fault
// and leave the stack empty.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/humor.h"
#include "lib/exit.h"

namespace {
bool IsStackFault(const std::string& message) {
  return message.rfind("PopEval", 0) == 0 || message.rfind("PushEval", 0) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LB_SetExitHandler(LB_ThrowOnExit);
  const std::string text(reinterpret_cast<const char*>(data), size);
  HumorExpr expr;
  HumorError error;
  if (!HumorCompile(text.c_str(), expr, error)) return 0;
  const bool checked = HumorCheck(expr, error);

  FreeHumor();
  try {
    ParseHumorExpr(expr);
    if (checked && EvalStackDepth() != 0) std::abort();
  } catch (const LB_FatalError& fatal) {
    if (checked && IsStackFault(fatal.message)) std::abort();
  }
  try {
    ParseHumorExpr(expr);  // again, on whatever the first run left
  } catch (const LB_FatalError&) {
  }
  FreeHumor();
  return 0;
}
