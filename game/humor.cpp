// Evaluating the humor list after a question: the variables are loaded from
// the game and the player, the expressions run in order on one stack that
// lives for the whole run, and the first true one names the comment.
#include "game/humor.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "game/text_class.h"
#include "lib/exit.h"
#include "lib/random.h"

namespace {

// Offsets of each group in vars; they follow the order of HumorVarNames, so random is 20, the 16
// statistics fill 21..36, difficulty is 37 and the 11 options fill 38..48, which is all 49 slots.
enum {
  VAR_GAME = 0,     // vara..varj
  VAR_PLAYER = 10,  // pvara..pvarj
  VAR_RANDOM = 20,
  VAR_STATS = 21,  // correct .. seqtimeouts
  VAR_DIFFICULTY = 37,
  VAR_OPTIONS = 38,  // oppointselect .. opiconpenalty
};

// Filled by ScanHumorExpr in HQ order; CheckHumor tries them in that same order.
std::vector<HumorExpr> expressions;
// One stack for every evaluation: only FreeHumor sets the depth back to 0, so entries left under
// an expression's result stay there for the next expression.
HumorToken evalStack[HumorStackSize];
int evalDepth = 0;
// Indexed by HumorToken::var. LoadVariables refills it before each CheckHumor run.
std::int16_t vars[HumorVariableCount];
// CheckHumor returns a pointer to this buffer, so the next call overwrites it.
char comment[HumorCommentSize];

// Cuts to 16 bits, two's complement: 40000 becomes -25536, and 32767 + 1 becomes -32768.
std::int16_t Wrap(int value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// var is -1, so PopEval returns this number as pushed rather than rereading a variable.
void PushValue(int value) { PushEval(HumorToken{HT_VALUE, Wrap(value), -1}); }

// Values are copied fresh on every run: random is drawn again, and each cur* field is reduced to 0
// or 1.
void LoadVariables(const Player& player) {
  for (int i = 0; i < HumorVarCount; ++i) {
    vars[VAR_GAME + i] = GameState.gameVars[i];
    vars[VAR_PLAYER + i] = player.playerVars[i];
  }
  vars[VAR_RANDOM] = static_cast<std::int16_t>(LB_RandomBelow(100));
  const PlayerStats& s = player.stats;
  // The order must match HumorVarNames from "correct" to "seqtimeouts", because the memcpy places
  // it by position.
  const std::int16_t stats[] = {
      s.correct,
      static_cast<std::int16_t>(s.curCorrect != 0),
      s.seqCorrect,
      s.prevCorrect,
      s.missed,
      static_cast<std::int16_t>(s.curMissed != 0),
      s.seqMissed,
      s.hints,
      static_cast<std::int16_t>(s.curHint != 0),
      s.seqHints,
      s.bonuses,
      static_cast<std::int16_t>(s.curBonus != 0),
      s.seqBonuses,
      s.timeouts,
      static_cast<std::int16_t>(s.curTimeout != 0),
      s.seqTimeouts,
  };
  std::memcpy(&vars[VAR_STATS], stats, sizeof stats);
  const GameOptions& o = player.options;
  vars[VAR_DIFFICULTY] = o.level;
  const std::uint8_t options[] = {o.selectPoints,  o.timedPlay, o.sound,           o.randomize,
                                  o.displayAnswer, o.humorMode, o.allowHints,      o.hintPenalty,
                                  o.repeatWrong,   o.iconBonus, o.iconBonusPenalty};
  // 11 is the element count of options, which fills slots 38..48.
  for (int i = 0; i < 11; ++i) vars[VAR_OPTIONS + i] = options[i];
}

// Only the game and player variables go back. Assignments to random, the statistics or the options
// are lost, because the next load overwrites them.
void StoreVariables(Player& player) {
  for (int i = 0; i < HumorVarCount; ++i) {
    GameState.gameVars[i] = vars[VAR_GAME + i];
    player.playerVars[i] = vars[VAR_PLAYER + i];
  }
}

// One name from a "*" list of resource names separated by whitespace.
std::string PickFromList(const char* list) {
  // Counts one more name than there are whitespace characters: "A B C" gives n = 3. For k = 2 the
  // loop skips past "A " and "B " and returns "C".
  int n = 1;
  for (const char* c = list; *c; ++c) {
    if (IsAnswerSpace(static_cast<unsigned char>(*c))) ++n;
  }
  int k = LB_RandomBelow(n);
  const char* at = list;
  while (k-- > 0) {
    while (!IsAnswerSpace(static_cast<unsigned char>(*at))) ++at;
    ++at;
  }
  const char* end = at;
  while (*end && !IsAnswerSpace(static_cast<unsigned char>(*end))) ++end;
  return std::string(at, end);
}

// Reads the comment named by the expression's indicator into the buffer;
// a comment too long for it is cut.
void ReadComment(const char* indicator) {
  // A "*" text is followed one level only: the name it picks is read as the comment itself. A
  // second missing resource is reported under the original indicator.
  ResourcePtr text(DB_ReadResource(indicator));
  if (!text) LB_Exit("CheckHumor: Resource %s missing", indicator);
  if (text.get()[0] == '*') {
    const std::string name = PickFromList(text.get() + 1);
    text.reset(DB_ReadResource(name.c_str()));
    if (!text) LB_Exit("CheckHumor: Resource %s missing", indicator);
  }
  std::snprintf(comment, sizeof comment, "%s", text.get());
}

}  // namespace

void PushEval(HumorToken token) {
  if (evalDepth == HumorStackSize) LB_Exit("PushEval: Evaluation stack overflow");
  evalStack[evalDepth++] = token;
}

HumorToken PopEval() {
  if (evalDepth == 0) LB_Exit("PopEval: Empty evaluation stack");
  HumorToken token = evalStack[--evalDepth];
  // A variable's value is read when it is popped, not when it is pushed, so an assignment made
  // earlier in the same expression is seen.
  if (token.var >= 0) token.value = vars[token.var];
  return token;
}

std::int16_t PopEvalValue() {
  const HumorToken token = PopEval();
  if (token.kind != HT_VALUE) LB_Exit("PopEvalValue: Not a value");
  return token.value;
}

int EvalStackDepth() { return evalDepth; }

// Postfix evaluation: r is the operand pushed last. So "5 3 -" gives 3 - 5 = -2, and "@correct 5
// >" is true when 5 > correct. Parentheses do nothing.
bool ParseHumorExpr(const HumorExpr& expr) {
  for (int i = 0; i < expr.tokenCount; ++i) {
    const HumorToken& token = expr.tokens[i];
    switch (token.kind) {
      case HT_VALUE:
        PushEval(token);
        break;
      case HT_NOT:
        PushValue(PopEvalValue() == 0);
        break;
      case HT_AND:
      case HT_OR:
      case HT_XOR: {
        const bool r = PopEvalValue() != 0;
        const bool l = PopEvalValue() != 0;
        PushValue(token.kind == HT_AND ? (r && l) : token.kind == HT_OR ? (r || l) : (r != l));
        break;
      }
      case HT_ADD:
      case HT_SUB:
      case HT_EQUAL:
      case HT_GREATER:
      case HT_LESS: {
        const int r = PopEvalValue();
        const int l = PopEvalValue();
        switch (token.kind) {
          case HT_ADD:
            PushValue(r + l);
            break;
          case HT_SUB:
            PushValue(r - l);
            break;
          case HT_EQUAL:
            PushValue(r == l);
            break;
          case HT_GREATER:
            PushValue(r > l);
            break;
          default:
            PushValue(r < l);
            break;
        }
        break;
      }
      // For example, "10 3 %" gives 3 % 10 = 3.
      case HT_MOD: {
        // The remainder of R divided by L; a zero divisor gives 0.
        const int r = PopEvalValue();
        const int l = PopEvalValue();
        PushValue(l == 0 ? 0 : r % l);
        break;
      }
      // The target is on top and the value is beneath it: "5 @vara :" sets vara to 5 and pushes
      // nothing.
      case HT_ASSIGN: {
        const HumorToken target = PopEval();
        if (target.var < 0) LB_Exit("ParseHumorExpr: Can't assign to a non-variable");
        vars[target.var] = PopEvalValue();
        break;
      }
      // The stack reads no, yes, condition: "7 9 1 ?" leaves 9. The whole token is kept, so "5
      // @vara @varb 1 ? :" assigns 5 to varb.
      case HT_CHOICE: {
        const std::int16_t condition = PopEvalValue();
        const HumorToken yes = PopEval();
        const HumorToken no = PopEval();
        PushEval(condition ? yes : no);
        break;
      }
      case HT_OPEN:
      case HT_CLOSE:
        break;
      default:
        LB_Exit("ParseHumorExpr: Unimplemented operator");
    }
  }
  // Only the top entry is the result; anything beneath it stays on the stack.
  return PopEvalValue() != 0;
}

void ScanHumorExpr(const char* text) {
  HumorExpr expr;
  HumorError error;
  // HumorCheck is not called here; only compile errors end the game.
  if (!HumorCompile(text, expr, error)) LB_Exit("%s", error.message.c_str());
  expressions.push_back(expr);
}

int FindHumorVar(const char* text) {
  const int var = HumorFindVar(text, nullptr);
  if (var < 0) LB_Exit("FindHumorVar: Unrecognized variable in %s", text);
  return var;
}

// Appends to the list, so a second call without FreeHumor adds the rules again. A gap in the
// numbering hides every later tag.
void LoadHumor() {
  // Tags have four characters, so HQ99 is the last there can be.
  for (int n = 0; n < 100; ++n) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "HQ%02d", n);
    ResourcePtr text(DB_ReadResource(tag));
    if (!text) break;
    ScanHumorExpr(text.get());
  }
}

void FreeHumor() {
  expressions.clear();
  evalDepth = 0;
}

int HumorExprCount() { return static_cast<int>(expressions.size()); }

// Every expression up to the chosen one runs, assignments included. A true "VOID" rule chooses
// nothing and lets the search go on, so it acts only through its assignments. The variables are
// stored back even when no rule is chosen.
const char* CheckHumor(Player* player) {
  if (player == nullptr) return nullptr;  // browse mode has no player to comment on
  LoadVariables(*player);
  const char* chosen = nullptr;
  for (const HumorExpr& expr : expressions) {
    if (!ParseHumorExpr(expr) || std::strcmp(expr.indicator, "VOID") == 0) continue;
    ReadComment(expr.indicator);
    chosen = comment;
    break;
  }
  StoreVariables(*player);
  return chosen;
}

const char* HumorComment(Player* player) {
  if (expressions.empty() || player == nullptr) return nullptr;
  const char* chosen = CheckHumor(player);
  // CheckHumor has already run by this point, so its assignments to the game and player variables
  // stay even when the comment is dropped.
  return LB_Random() <= 10922 ? chosen : nullptr;
}
