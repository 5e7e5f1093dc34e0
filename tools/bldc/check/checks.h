// Turns what the readers found into a database the game can show: 7-bit
// texts, lengths within what the screens hold, complete questions, a valid
// subject list, resources and humor rules that will not stop the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/text_layout.h"
#include "tools/bldc/diagnostics.h"
#include "tools/bldc/read/source.h"

// The longest texts the game can show, in characters, where a text is
// shown in a fixed-size dialog. Questions, answers, hints, references and
// comments are fitted by the game's own layout instead (fit_checks.h).
struct TextLimits {
  // Subject names share a two-column check-box list in a 60-column dialog.
  static constexpr std::size_t subject = 25;
  // Lines of the information screen (60 columns) and of the about box (50).
  static constexpr std::size_t infoLine = 60;
  static constexpr std::size_t infoParagraph = 300;
  static constexpr std::size_t aboutLine = 50;
};

inline constexpr int kMaxQuestions = 65535;  // the file's question count is 16-bit
inline constexpr int kMaxAnswers = 8;
inline constexpr int kMaxSubjects = 31;

struct CheckedQuestion {
  std::size_t source = 0;  // its question in the corpus it was checked from
  int line = 0;            // where it begins there
  int subject = 0;         // index into CheckedDatabase::subjects
  std::string question;
  bool hasHint = false;
  std::string hint;
  bool hasReference = false;
  std::string reference;
  std::vector<std::string> answers;  // the wrong ones, then the right one last
  // The source's answers (its wrong ones, then its right ones, bit by bit)
  // left out as repeats of another.
  std::uint16_t droppedAnswers = 0;
  // More forms of the right answer a typed answer may match: the author's
  // as read (answer_forms.h settles them and adds the derived ones).
  std::vector<std::string> forms;
  std::vector<int> formLines;  // where each of the author's forms was given
  std::uint8_t playMark = 0;   // DB_PlayMark: how the game plays it (play_marks.h)
};

// The place of Q's answer I among the answers of the source it was checked
// from (its wrong ones, then its right ones).
std::size_t SourceAnswerIndex(const CheckedQuestion& q, std::size_t i);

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
  // The game's font, by which texts are fitted to the screens.
  LB_FontMetrics font;
};

CheckedDatabase CheckCorpus(const Corpus& corpus, const CheckOptions& options, Diagnostics& diags);

struct HumorError;  // game/humor.h

// What is wrong with a humor rule, in the terms of docs/bldc.md: the game's
// own messages speak to programmers ("ScanHumorExpr: ..."), and are free to
// change their words. "" for a fault this has no wording for.
std::string HumorErrorForAuthor(const HumorError& error);
