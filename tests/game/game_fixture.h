// Small databases for engine tests, installed straight into the reader's
// tables: subjects of given sizes, questions numbered in subject order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "lib/exit.h"

class FakeDatabase {
 public:
  explicit FakeDatabase(std::vector<int> subjectSizes) {
    for (int size : subjectSizes) {
      std::vector<std::uint16_t> list;
      for (int i = 0; i < size; ++i) {
        list.push_back(static_cast<std::uint16_t>(owner_.size()));
        owner_.push_back(static_cast<std::uint16_t>(lists_.size()));
      }
      lists_.push_back(list);
    }
    for (auto& list : lists_) {
      subjects_.push_back({"Subject", static_cast<std::uint16_t>(list.size()), list.data()});
    }
    QuestionCount = static_cast<std::uint16_t>(owner_.size());
    SubjectCount = static_cast<std::uint16_t>(subjects_.size());
    Subjects = subjects_.data();
    QuestionSubject = owner_.data();
  }
  ~FakeDatabase() {
    QuestionCount = 0;
    SubjectCount = 0;
    Subjects = nullptr;
    QuestionSubject = nullptr;
  }
  // The number of question I of subject S.
  int Question(int s, int i) const { return lists_[s][i]; }

 private:
  std::vector<std::vector<std::uint16_t>> lists_;
  std::vector<SubjectEntry> subjects_;
  std::vector<std::uint16_t> owner_;
};

// Players 0..COUNT-1 cleared as the new-game dialogs leave them, each with
// the given subject choice.
inline void SetUpPlayers(int count, const std::vector<std::vector<int>>& chosen,
                         GameOptions options = BuiltInOptions) {
  for (int p = 0; p < MaxPlayers; ++p) {
    Players[p] = Player{};
    std::snprintf(Players[p].name, PlayerNameSize, "Player %d", p + 1);
    Players[p].options = options;
    if (p < count) {
      for (int s : chosen[static_cast<std::size_t>(p) < chosen.size() ? p : 0]) {
        Players[p].subjectChosen[s] = 1;
      }
    }
  }
}

// Runs BODY and returns the fatal message it ended with ("" if none).
template <typename Body>
std::string FatalMessage(Body body) {
  LB_SetExitHandler(LB_ThrowOnExit);
  try {
    body();
  } catch (const LB_FatalError& error) {
    return error.message;
  }
  return "";
}
