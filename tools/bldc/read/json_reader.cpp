// Imports from the open trivia services' JSON, parsed with nlohmann::json.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/bldc/read/html_entities.h"
#include "tools/bldc/read/readers.h"

namespace {

using nlohmann::json;

// The JSON library keeps no positions, so the line of each question is found
// in the text: the n-th "question" key belongs to the n-th question object.
std::vector<int> QuestionKeyLines(std::string_view content) {
  std::vector<int> lines;
  int line = 1;
  bool inString = false;
  std::size_t stringStart = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    char c = content[i];
    if (c == '\n') ++line;
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
        if (content.substr(stringStart, i - stringStart) == "question") {
          std::size_t next = content.find_first_not_of(" \t\r\n", i + 1);
          if (next != std::string_view::npos && content[next] == ':') lines.push_back(line);
        }
      }
    } else if (c == '"') {
      inString = true;
      stringStart = i + 1;
    }
  }
  return lines;
}

// The library refuses a number beyond a double's range (1e400, or an
// integer of hundreds of digits) even in a member nobody reads. Each such
// number outside strings is written over with a 0 and spaces (the length
// and so every position stays); a member bldc reads is never a number.
// Returns whether any was found.
bool NeutraliseHugeNumbers(std::string& content) {
  bool found = false;
  bool inString = false;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    std::size_t end = i + 1;
    while (end < content.size() && std::strchr("0123456789+-.eE", content[end]) != nullptr) ++end;
    const std::string token = content.substr(i, end - i);
    errno = 0;
    const double value = std::strtod(token.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) {
      content.replace(i, end - i, "0" + std::string(end - i - 1, ' '));
      found = true;
    }
    i = end - 1;
  }
  return found;
}

// The library's parse errors read "[json.exception.parse_error.101] parse
// error at line 3, column 7: syntax error while parsing ..."; the file and
// line are given separately, so only the column and the reason remain.
std::string ParseErrorForAuthor(const std::string& what) {
  std::string reason = what;
  if (const std::size_t tag = reason.find("] ");
      reason.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
    reason.erase(0, tag + 2);
  std::string column;
  if (const std::size_t at = reason.find(", column "); at != std::string::npos) {
    const std::size_t colon = reason.find(": ", at);
    if (colon != std::string::npos) {
      column = reason.substr(at + 9, colon - at - 9);
      reason.erase(0, colon + 2);
    }
  } else if (const std::size_t colon = reason.find(": ");
             reason.rfind("parse error", 0) == 0 && colon != std::string::npos) {
    reason.erase(0, colon + 2);
  }
  // "; last read: '...'" repeats the text around the fault, escaped the
  // library's way; the line and column say where it is.
  if (const std::size_t echo = reason.find("; last read: "); echo != std::string::npos) {
    const std::size_t next = reason.find("; ", echo + 2);
    reason.erase(echo, next == std::string::npos ? std::string::npos : next - echo);
  }
  if (column == "0") column.clear();
  return "not valid JSON" + (column.empty() ? std::string() : " at column " + column) + ": " +
         reason;
}

// A text field: a string, or an object holding it under "text" (as one of
// the services sends its questions).
SourceText Text(const json& item, const char* key, int line, TextStore& store) {
  auto it = item.find(key);
  if (it == item.end()) return {};
  const json* value = &*it;
  if (value->is_object()) {
    auto text = value->find("text");
    if (text == value->end()) return {};
    value = &*text;
  }
  if (!value->is_string()) return {};
  return {store.Keep(DecodeHtmlEntities(value->get<std::string>())), line};
}

const json* Member(const json& item, const char* a, const char* b) {
  auto it = item.find(a);
  if (it == item.end()) it = item.find(b);
  return it == item.end() ? nullptr : &*it;
}

}  // namespace

void ReadTriviaJson(const std::string& file, std::string_view content, Corpus& corpus,
                    Diagnostics& diags) {
  json doc;
  try {
    try {
      doc = json::parse(content.begin(), content.end());
    } catch (const json::out_of_range&) {
      std::string tamed(content);
      if (!NeutraliseHugeNumbers(tamed)) throw;
      doc = json::parse(tamed.begin(), tamed.end());
    }
  } catch (const json::parse_error& e) {
    // e.byte counts from 1; name the line it falls on.
    std::size_t at = std::min<std::size_t>(e.byte ? e.byte - 1 : 0, content.size());
    int line = 1 + static_cast<int>(
                       std::count(content.begin(), content.begin() + static_cast<long>(at), '\n'));
    diags.Error(file, line, ParseErrorForAuthor(e.what()));
    return;
  } catch (const json::exception&) {
    diags.Error(file, 0, "not valid JSON: a value cannot be read");
    return;
  }
  const json* results = &doc;
  if (doc.is_object()) {
    if (auto code = doc.find("response_code"); code != doc.end() && code->is_number() && *code != 0)
      diags.Error(
          file, 0,
          "the service answered with response_code " + code->dump() + " (no questions delivered)");
    auto it = doc.find("results");
    if (it == doc.end()) {
      diags.Error(file, 0, "no \"results\" array of questions");
      return;
    }
    results = &*it;
  }
  if (!results->is_array()) {
    diags.Error(file, 0, "the questions must be a JSON array");
    return;
  }

  std::vector<int> lines = QuestionKeyLines(content);
  std::size_t index = 0;
  for (const json& item : *results) {
    int line = index < lines.size() ? lines[index] : 1;
    ++index;
    if (!item.is_object()) {
      diags.Error(file, line, "question #" + std::to_string(index) + " is not a JSON object");
      continue;
    }
    SourceQuestion q;
    q.file = file;
    q.line = line;
    q.subject = Text(item, "category", line, corpus.texts);
    if (!q.subject.present()) q.subject = {"", line};
    q.question = Text(item, "question", line, corpus.texts);
    if (!q.question.present()) q.question = {"", line};
    if (const json* right = Member(item, "correct_answer", "correctAnswer");
        right && right->is_string())
      q.right.push_back({corpus.texts.Keep(DecodeHtmlEntities(right->get<std::string>())), line});
    if (const json* wrong = Member(item, "incorrect_answers", "incorrectAnswers")) {
      if (!wrong->is_array()) {
        diags.Error(file, line, "\"incorrect_answers\" must be an array");
      } else {
        for (const json& w : *wrong) {
          if (w.is_string())
            q.wrong.push_back({corpus.texts.Keep(DecodeHtmlEntities(w.get<std::string>())), line});
          else
            diags.Error(file, line, "an incorrect answer is not a string");
        }
      }
    }
    if (const json* keep = Member(item, "lint_ok", "lintOk")) {
      for (const json& reason : keep->is_array() ? *keep : json::array({*keep})) {
        if (reason.is_string())
          AddLintWaivers(reason.get<std::string>(), line, q.lintOk);
        else
          diags.Error(file, line, "\"lint_ok\" must be a string, or an array of strings");
      }
    }
    // More forms to accept when typed: an array of strings, or one string
    // with the forms separated by "|".
    if (const json* also = Member(item, "also_accept", "alsoAccept")) {
      if (also->is_string()) {
        q.also.push_back({corpus.texts.Keep(DecodeHtmlEntities(also->get<std::string>())), line});
      } else if (also->is_array() && std::all_of(also->begin(), also->end(),
                                                 [](const json& a) { return a.is_string(); })) {
        for (const json& a : *also)
          q.also.push_back({corpus.texts.Keep(DecodeHtmlEntities(a.get<std::string>())), line});
      } else {
        diags.Error(file, line, "\"also_accept\" must be a string or an array of strings");
      }
    }
    corpus.questions.push_back(std::move(q));
  }
}
