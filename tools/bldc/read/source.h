// What the readers make of an author's files: questions, named texts and
// humor rules, each remembering the file and line it came from so that every
// complaint can point there. Texts are kept as written (UTF-8) until the
// checks turn them into the game's 7-bit text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bldc/text/text_store.h"

struct SourceText {
  std::string_view text;  // kept by the corpus (Corpus::texts)
  int line = 0;           // 0: the field is absent
  bool present() const { return line != 0; }
};

// "lint-ok: RULE reason": the author keeps a lint warning, and says why.
struct LintWaiver {
  std::string rule;
  std::string reason;
  int line = 0;
};

// Appends the waivers of TEXT, a spreadsheet's lint-ok cell or a JSON
// question's lint_ok member: "RULE REASON", several separated by ";".
inline void AddLintWaivers(std::string_view text, int line, std::vector<LintWaiver>& waivers) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
      s.remove_suffix(1);
    return s;
  };
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view one = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (one.empty()) continue;
    const std::size_t space = one.find_first_of(" \t");
    waivers.push_back({std::string(one.substr(0, space)),
                       std::string(space == std::string_view::npos ? std::string_view()
                                                                   : trim(one.substr(space))),
                       line});
  }
}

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
