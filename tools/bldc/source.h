// What the readers make of an author's files: questions, named texts and
// humor rules, each remembering the file and line it came from so that every
// complaint can point there. Texts are kept as written (UTF-8) until the
// checks turn them into the game's 7-bit text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bldc/text_store.h"

struct SourceText {
  std::string_view text;  // kept by the corpus (Corpus::texts)
  int line = 0;  // 0: the field is absent
  bool present() const { return line != 0; }
};

// "lint-ok: RULE reason": the author keeps a lint warning, and says why.
struct LintWaiver {
  std::string rule;
  std::string reason;
  int line = 0;
};

struct SourceQuestion {
  std::string file;
  int line = 0;  // where the question begins
  SourceText subject;
  SourceText question;
  SourceText hint;
  SourceText reference;
  std::vector<SourceText> wrong;
  // Every answer the author marked right; the checks insist on exactly one.
  std::vector<SourceText> right;
  // More forms of the right answer to accept when typed: each text holds
  // one or more, separated by "|".
  std::vector<SourceText> also;
  std::vector<LintWaiver> lintOk;
};

// A named text of the database ("DBNM", "SW01", a humor comment ...).
struct SourceResource {
  std::string file;
  std::string tag;
  SourceText text;
};

// One humor rule as the game reads it from HQ00, HQ01, ...: the indicator
// followed by the postfix expression.
struct SourceHumor {
  std::string file;
  SourceText text;
};

struct Corpus {
  std::vector<SourceQuestion> questions;
  std::vector<SourceResource> resources;
  std::vector<SourceHumor> humor;
  // The texts above, in the readers' copies of their files or, where a
  // reader had to rewrite a text (quotes, entities, continued lines), on
  // their own: a large import costs no allocation per text.
  TextStore texts;
};
