// The humor compiler: expression texts to token lists. Free of game state,
// so the database compiler checks authors' rules with exactly these rules.
#include <cstdio>
#include <cstring>
#include <utility>

#include "game/humor.h"
#include "game/text_class.h"

// Matched by prefix in this order, with nothing needed after the name: "@vara5" reads as vara
// followed by the number 5. The position of each name is its slot in the evaluator's variable
// table.
const char* const HumorVarNames[HumorVariableCount] = {
    "vara",          "varb",       "varc",          "vard",          "vare",          "varf",
    "varg",          "varh",       "vari",          "varj",          "pvara",         "pvarb",
    "pvarc",         "pvard",      "pvare",         "pvarf",         "pvarg",         "pvarh",
    "pvari",         "pvarj",      "random",        "correct",       "curcorrect",    "seqcorrect",
    "prevcorrect",   "missed",     "curmissed",     "seqmissed",     "hints",         "curhint",
    "seqhints",      "bonuses",    "curbonus",      "seqbonuses",    "timeouts",      "curtimeout",
    "seqtimeouts",   "difficulty", "oppointselect", "optimedplay",   "opsound",       "oprandomize",
    "opshowanswer",  "ophumor",    "ophints",       "ophintpenalty", "oprepeatwrong", "opiconbonus",
    "opiconpenalty",
};

namespace {

bool IsAlnum(unsigned char c) { return IsAnswerLetter(c) || IsAnswerDigit(c); }

// Case-blind: is NAME the start of TEXT?
bool StartsWithName(const char* text, const char* name) {
  for (; *name; ++name, ++text) {
    if (AnswerUpper(static_cast<unsigned char>(*text)) !=
        AnswerUpper(static_cast<unsigned char>(*name))) {
      return false;
    }
  }
  return true;
}

// '\0' is excluded because strchr finds the terminator, which would give kind 15. '@' is excluded
// because it starts a variable, not an operator.
int OperatorKind(char c) {
  if (c == '\0' || c == '@') return -1;
  const char* at = std::strchr(HumorOperators, c);
  return at ? static_cast<int>(at - HumorOperators) : -1;
}

}  // namespace

int HumorFindVar(const char* text, int* nameLength) {
  for (int i = 0; i < HumorVariableCount; ++i) {
    if (StartsWithName(text, HumorVarNames[i])) {
      if (nameLength) *nameLength = static_cast<int>(std::strlen(HumorVarNames[i]));
      return i;
    }
  }
  return -1;
}

namespace {
// Returns false so that callers can write "return Fail(...)". Fields other than fault and message
// are set by the caller before the call.
bool Fail(HumorError& error, HumorFault fault, std::string message) {
  error.fault = fault;
  error.message = std::move(message);
  return false;
}
}  // namespace

// The indicator is the leading run of letters and digits and must be exactly four long. "HQ1a5"
// therefore fails, because the run reaches five.
bool HumorCompile(const char* text, HumorExpr& expr, HumorError& error) {
  expr = HumorExpr{};
  int indicatorLength = 0;
  while (IsAlnum(static_cast<unsigned char>(text[indicatorLength]))) ++indicatorLength;
  if (indicatorLength != 4) {
    return Fail(error, HumorFault::MalformedIndicator, "ScanHumorExpr: Malformed humor indicator");
  }
  std::memcpy(expr.indicator, text, 4);
  expr.indicator[4] = '\0';

  const char* at = text + 4;
  for (;;) {
    while (IsAnswerSpace(static_cast<unsigned char>(*at))) ++at;
    if (*at == '\0') break;
    HumorToken token{HT_VALUE, 0, -1};
    const unsigned char c = static_cast<unsigned char>(*at);
    if (IsAnswerDigit(c)) {
      // Literals cannot be negative, since "-" is the subtraction operator. "70000" wraps to 4464,
      // and "40000" is stored as -25536.
      std::uint16_t value = 0;  // 16 bits, wrapping like the evaluator
      while (IsAnswerDigit(static_cast<unsigned char>(*at))) {
        value = static_cast<std::uint16_t>(value * 10 + (*at - '0'));
        ++at;
      }
      token.value = static_cast<std::int16_t>(value);
    } else if (c == '@') {
      int length = 0;
      const int var = HumorFindVar(at + 1, &length);
      if (var < 0) {
        error.variable = at + 1;
        return Fail(error, HumorFault::UnknownVariable,
                    "FindHumorVar: Unrecognized variable in " + error.variable);
      }
      token.var = static_cast<std::int8_t>(var);
      at += 1 + length;
    } else if (const int kind = OperatorKind(static_cast<char>(c)); kind > 0) {
      token.kind = static_cast<std::uint8_t>(kind);
      ++at;
    } else {
      return Fail(error, HumorFault::UnrecognizedCharacter,
                  "ScanHumorExpr: Unrecognized character");
    }
    // Checked before storing, so up to 63 tokens are accepted.
    if (expr.tokenCount == HumorMaxTokens) {  // this would be the 64th
      return Fail(error, HumorFault::TooLong, "ScanHumorExpr: Expression too long");
    }
    expr.tokens[expr.tokenCount++] = token;
  }
  if (expr.tokenCount == 0) {
    return Fail(error, HumorFault::Empty, "ScanHumorExpr: Empty expression");
  }
  return true;
}

namespace {
// Whether a stack entry will be a variable when it is popped. Maybe comes from "?" choosing
// between a variable and a number, because the condition's value is not known here.
enum class VarNess { No, Yes, Maybe };
}

// Replays ParseHumorExpr's pushes and pops without any values, starting from an empty stack rather
// than the game's shared one.
bool HumorCheck(const HumorExpr& expr, HumorError& error) {
  VarNess stack[HumorStackSize];
  int depth = 0;
  auto pop = [&](VarNess* out) {
    if (depth == 0) {
      return Fail(error, HumorFault::StackEmpty, "PopEval: Empty evaluation stack");
    }
    *out = stack[--depth];
    return true;
  };
  auto push = [&](VarNess v) {
    if (depth == HumorStackSize) {
      return Fail(error, HumorFault::StackOverflow, "PushEval: Evaluation stack overflow");
    }
    stack[depth++] = v;
    return true;
  };
  for (int i = 0; i < expr.tokenCount; ++i) {
    const HumorToken& token = expr.tokens[i];
    VarNess a, b, c;
    switch (token.kind) {
      case HT_VALUE:
        if (!push(token.var >= 0 ? VarNess::Yes : VarNess::No)) return false;
        break;
      case HT_NOT:
        if (!pop(&a) || !push(VarNess::No)) return false;
        break;
      case HT_OPEN:
      case HT_CLOSE:
        break;
      case HT_ASSIGN:
        if (!pop(&a)) return false;
        // Only an entry that is certainly a number is rejected; Maybe passes, because at run time
        // it may be a variable.
        if (a == VarNess::No) {
          return Fail(error, HumorFault::AssignToValue,
                      "ParseHumorExpr: Can't assign to a non-variable");
        }
        if (!pop(&b)) return false;
        break;
      case HT_CHOICE:
        // The pops are in the evaluator's order: condition, then yes, then no.
        if (!pop(&c) || !pop(&b) || !pop(&a)) return false;
        if (!push(a == b ? a : VarNess::Maybe)) return false;
        break;
      // Every remaining kind up to HT_MOD pops two entries and pushes a number, as the evaluator's
      // binary operators do.
      default:
        if (token.kind > HT_MOD) {
          return Fail(error, HumorFault::UnknownOperator, "ParseHumorExpr: Unimplemented operator");
        }
        if (!pop(&a) || !pop(&b) || !push(VarNess::No)) return false;
        break;
    }
  }
  VarNess result;
  // An expression that ends in an assignment leaves nothing to pop: "5 @vara :" stops here with
  // StackEmpty.
  if (!pop(&result)) return false;
  // "1 2" pops 2 as the result and leaves 1 entry, so valuesLeft is 1.
  if (depth > 0) {
    char text[96];
    std::snprintf(text, sizeof text, "Expression leaves %d extra value%s on the evaluation stack",
                  depth, depth == 1 ? "" : "s");
    error.valuesLeft = depth;
    return Fail(error, HumorFault::ValuesLeft, text);
  }
  return true;
}
