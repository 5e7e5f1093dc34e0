// Turns what the readers found into a database the game can show: 7-bit
// texts, lengths within what the screens hold, complete questions, a valid
// subject list, resources and humor rules that will not stop the game.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/bldc/diagnostics.h"
#include "tools/bldc/source.h"

// The longest texts the game can show, in characters. The game's font is
// proportional, so the on-screen limits are counted in average characters.
struct TextLimits {
  // The question paragraph has four lines above the answers.
  static constexpr std::size_t question = 250;
  // Hints and references are shown as one message line: the message buffer
  // holds 127 characters, but the 640-pixel screen only about 90.
  static constexpr std::size_t hint = 90;
  static constexpr std::size_t reference = 90;
  // Answers stand in narrow columns at the Intermediate level.
  static constexpr std::size_t answer = 80;
  // Subject names share a two-column check-box list in a 60-column dialog.
  static constexpr std::size_t subject = 25;
  // A humor comment goes through a 128-byte buffer and is shown on one
  // line of the screen, like a hint.
  static constexpr std::size_t comment = 90;
  // Lines of the information screen (60 columns) and of the about box (50).
  static constexpr std::size_t infoLine = 60;
  static constexpr std::size_t infoParagraph = 300;
  static constexpr std::size_t aboutLine = 50;
};

inline constexpr int kMaxQuestions = 65535;  // the file's question count is 16-bit
inline constexpr int kMaxAnswers = 8;
inline constexpr int kMaxSubjects = 31;

struct CheckedQuestion {
  std::string file;
  int line = 0;
  int subject = 0;  // index into CheckedDatabase::subjects
  std::string question;
  bool hasHint = false;
  std::string hint;
  bool hasReference = false;
  std::string reference;
  std::vector<std::string> answers;  // the wrong ones, then the right one last
};

struct CheckedResource {
  std::string tag;
  std::string text;  // 7-bit
};

struct CheckedDatabase {
  std::vector<std::string> subjects;  // in the order they first appear
  std::vector<CheckedQuestion> questions;
  std::vector<CheckedResource> resources;  // the humor rules as HQ00, HQ01, ...
};

struct CheckOptions {
  // Subject renames applied before anything else: FROM=TO, where FROM may
  // end with "*" to match every subject that begins with the rest.
  std::vector<std::pair<std::string, std::string>> subjectMap;
};

CheckedDatabase CheckCorpus(const Corpus& corpus, const CheckOptions& options,
                            Diagnostics& diags);
