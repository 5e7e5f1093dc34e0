// Imports from the open trivia services' JSON, parsed with nlohmann::json.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/bldc/html_entities.h"
#include "tools/bldc/readers.h"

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
        // Skips the escaped character so that an escaped quote does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
        // A "question" string counts only when a colon follows it, so the same word used as a
        // value is not taken for a key.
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

// A text field: a string, or an object holding it under "text" (as one of
// the services sends its questions).
SourceText Text(const json& item, const char* key, int line) {
  auto it = item.find(key);
  // A missing key, an object without "text", or a value that is not a string all give an empty
  // SourceText.
  if (it == item.end()) return {};
  const json* value = &*it;
  if (value->is_object()) {
    auto text = value->find("text");
    if (text == value->end()) return {};
    value = &*text;
  }
  if (!value->is_string()) return {};
  return {DecodeHtmlEntities(value->get<std::string>()), line};
}

const json* Member(const json& item, const char* a, const char* b) {
  auto it = item.find(a);
  // The snake_case name is tried first, then the camelCase one.
  if (it == item.end()) it = item.find(b);
  return it == item.end() ? nullptr : &*it;
}

}  // namespace

void ReadTriviaJson(const std::string& file, std::string_view content, Corpus& corpus,
                    Diagnostics& diags) {
  json doc;
  try {
    doc = json::parse(content.begin(), content.end());
  } catch (const json::parse_error& e) {
    // e.byte counts from 1; name the line it falls on.
    std::size_t at = std::min<std::size_t>(e.byte ? e.byte - 1 : 0, content.size());
    int line = 1 + static_cast<int>(std::count(content.begin(), content.begin() + static_cast<long>(at), '\n'));
    diags.Error(file, line, std::string("not valid JSON: ") + e.what());
    return;
  }
  // A bare top-level array is taken as the questions themselves; an object must wrap them in
  // "results".
  const json* results = &doc;
  if (doc.is_object()) {
    // A nonzero code is reported, but reading goes on, so any results present are still taken.
    if (auto code = doc.find("response_code"); code != doc.end() && code->is_number() && *code != 0)
      diags.Error(file, 0, "the service answered with response_code " + code->dump() +
                               " (no questions delivered)");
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
    // Incremented before the messages, so questions are numbered from 1.
    ++index;
    if (!item.is_object()) {
      diags.Error(file, line, "question #" + std::to_string(index) + " is not a JSON object");
      continue;
    }
    SourceQuestion q;
    q.file = file;
    q.line = line;
    q.subject = Text(item, "category", line);
    // A missing subject or question becomes empty text carrying the question's line, rather than
    // staying absent.
    if (!q.subject.present()) q.subject = {"", line};
    q.question = Text(item, "question", line);
    if (!q.question.present()) q.question = {"", line};
    // A right answer that is not a string is left out without any message.
    if (const json* right = Member(item, "correct_answer", "correctAnswer"); right && right->is_string())
      q.right.push_back({DecodeHtmlEntities(right->get<std::string>()), line});
    if (const json* wrong = Member(item, "incorrect_answers", "incorrectAnswers")) {
      // A wrong-answer list that is not an array is reported, but the question is still kept.
      if (!wrong->is_array()) {
        diags.Error(file, line, "\"incorrect_answers\" must be an array");
      } else {
        for (const json& w : *wrong) {
          if (w.is_string()) q.wrong.push_back({DecodeHtmlEntities(w.get<std::string>()), line});
          else diags.Error(file, line, "an incorrect answer is not a string");
        }
      }
    }
    corpus.questions.push_back(std::move(q));
  }
}
