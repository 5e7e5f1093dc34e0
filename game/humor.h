// Humor expressions: small postfix rules over the player's statistics, kept
// in the database as resources HQ00, HQ01, ...; the first that comes out
// true names the comment the question window shows.
#pragma once

#include <cstdint>
#include <string>

struct Player;

// Token kinds: 0 is a value (a number, or a variable when var >= 0); 1..14
// are the operators in the order of this string after its first character.
inline constexpr char HumorOperators[] = "@!&|^+-=><:?()%";
enum {
  HT_VALUE = 0,
  HT_NOT,
  HT_AND,
  HT_OR,
  HT_XOR,
  HT_ADD,
  HT_SUB,
  HT_EQUAL,
  HT_GREATER,
  HT_LESS,
  HT_ASSIGN,
  HT_CHOICE,
  HT_OPEN,
  HT_CLOSE,
  HT_MOD,
};

inline constexpr int HumorMaxTokens = 63;
inline constexpr int HumorStackSize = 64;
inline constexpr int HumorVariableCount = 49;
inline constexpr int HumorCommentSize = 128;  // 127 characters and a zero

// Names of the 49 variables in table order: vara..varj, pvara..pvarj,
// random, the statistics, difficulty, the options.
extern const char* const HumorVarNames[HumorVariableCount];

struct HumorToken {
  std::uint8_t kind;  // HT_*
  std::int16_t value;
  std::int8_t var;  // variable index, -1 for a number or an operator
};

struct HumorExpr {
  char indicator[5];  // four letters/digits, or "VOID"
  int tokenCount;     // 1..HumorMaxTokens
  HumorToken tokens[HumorMaxTokens];
};

// ---- without game state (the database compiler checks authors' rules) ----

// What is wrong with a rule, whatever words a message puts it in: the
// database compiler tells authors by these, the game ends with its message.
enum class HumorFault {
  None,
  MalformedIndicator,     // not four letters or digits before the expression
  UnknownVariable,        // an @ name that is no variable
  UnrecognizedCharacter,  // neither a number, a variable nor an operator
  TooLong,                // more than HumorMaxTokens tokens
  Empty,                  // no tokens after the indicator
  StackEmpty,             // an operator with too few values before it
  StackOverflow,          // more than HumorStackSize values waiting
  AssignToValue,          // ":" assigning to something not a variable
  UnknownOperator,        // a token kind the evaluator has no case for
  ValuesLeft,             // values left under the result
};
inline constexpr int HumorFaultCount = static_cast<int>(HumorFault::ValuesLeft) + 1;

struct HumorError {
  HumorFault fault = HumorFault::None;
  std::string message;   // the game's (e.g. "ScanHumorExpr: Empty expression")
  std::string variable;  // UnknownVariable: the text after the "@"
  int valuesLeft = 0;    // ValuesLeft: how many
};

// Compiles TEXT by the game's rules. On a fault returns false with ERROR
// saying what is wrong and the message the game would end with.
bool HumorCompile(const char* text, HumorExpr& expr, HumorError& error);

// Index of the variable named at the start of TEXT (case ignored, the name
// a prefix of the text), or -1. NAMELENGTH gets the name's length.
int HumorFindVar(const char* text, int* nameLength);

// Follows the stack through one evaluation from an empty stack and reports
// what would go wrong: a pop from the empty stack, an assignment to a value
// that is not a variable, more than 64 entries, or values left under the
// result (harmless once, fatal after repeated evaluations).
bool HumorCheck(const HumorExpr& expr, HumorError& error);

// ---- the game's routines ----

// Reads and compiles HQ00, HQ01, ... up to the first missing one.
void LoadHumor();
// Empties the expression list and the evaluation stack.
void FreeHumor();
int HumorExprCount();

// Compiles one expression and appends it to the list; faults are fatal.
void ScanHumorExpr(const char* text);
// Index of the variable named at the start of TEXT; unknown is fatal.
int FindHumorVar(const char* text);

// Evaluates one expression against the loaded variables.
bool ParseHumorExpr(const HumorExpr& expr);

void PushEval(HumorToken token);
HumorToken PopEval();  // a variable entry comes with its current value
std::int16_t PopEvalValue();
int EvalStackDepth();

// Evaluates the list for PLAYER and returns the chosen comment (valid until
// the next call) or null. Keeps the game and player variables.
const char* CheckHumor(Player* player);

// What the question window calls in humor mode: runs CheckHumor every time,
// and uses its comment only about one time in three.
const char* HumorComment(Player* player);
