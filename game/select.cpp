// Setting up a game and choosing questions: subjects are drawn by each
// player's cumulative thresholds, questions within a subject at random or
// by a running counter.
#include "game/select.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "game/screen_hooks.h"
#include "game/subject_count.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "lib/random.h"

namespace {

int PlayersInPlay() { return std::clamp<int>(GameState.playerCount, 0, MaxPlayers); }

int SubjectsInDatabase() { return std::min<int>(SubjectCount, MaxSubjects); }

}  // namespace

// One extra question per five asked, for score bonuses: 12 gives 12 + 2 = 14.
int QuestionsNeeded(int questionsPerPlayer) { return questionsPerPlayer + questionsPerPlayer / 5; }

void InitGame(int playerCount, int questionsPerPlayer) {
  // Freed before GameState is reset, since the reset would drop the only pointer to the old
  // markers.
  FreeUsedMarkers();
  GameState = GameStateRecord{};
  GameState.playerCount = static_cast<std::int16_t>(playerCount);
  GameState.questionsPerPlayer = static_cast<std::int16_t>(questionsPerPlayer);

  GameState.usedMarkers = static_cast<std::uint8_t*>(LB_CallocTable(QuestionCount));
  if (GameState.usedMarkers == nullptr) {
    LB_Exit("InitGame: Not enough memory for question markers");
  }
  CountFreeQuestions(GameState.usedMarkers, GameState.subjectRemaining);

  for (int p = 0; p < PlayersInPlay(); ++p) {
    Player& player = Players[p];
    player.active = 1;
    std::fill(std::begin(player.iconQuestion), std::end(player.iconQuestion), NoQuestion);
    std::fill(std::begin(player.playerVars), std::end(player.playerVars), 0);
  }
  std::fill(std::begin(GameState.gameVars), std::end(GameState.gameVars), 0);

  // Share weighting is used only when some subject is wanted beyond its supply and the players
  // chose differently; it is set before ComputeThresholds reads it.
  if (CheckSubjectDemand() && !SameSubjects()) GameState.shareWeighting = 1;
  if (CheckQuestionSupply()) {
    GameMessage("Note: You might run out of questions during the game.");
  }
  ComputeThresholds();
}

// Each choosing player adds one full game's need to the subject: with 14 needed, two players on a
// 20-question subject make 28, which is more than 20.
bool CheckSubjectDemand() {
  const unsigned need = static_cast<unsigned>(QuestionsNeeded(GameState.questionsPerPlayer));
  for (int s = 0; s < SubjectsInDatabase(); ++s) {
    unsigned demand = 0;
    for (int p = 0; p < PlayersInPlay(); ++p) {
      if (!Players[p].subjectChosen[s]) continue;
      demand += need;
      if (demand > Subjects[s].questionCount) return true;
    }
  }
  return false;
}

bool SameSubjects() {
  for (int p = 1; p < PlayersInPlay(); ++p) {
    if (std::memcmp(Players[p].subjectChosen, Players[0].subjectChosen,
                    static_cast<std::size_t>(SubjectsInDatabase())) != 0) {
      return false;
    }
  }
  return true;
}

// True when one player's own subjects hold fewer than he needs, or the distinct chosen subjects
// hold fewer than need times players: two players needing 14 each from 25 shared questions gives
// 25 < 28.
bool CheckQuestionSupply() {
  const long need = QuestionsNeeded(GameState.questionsPerPlayer);
  for (int p = 0; p < PlayersInPlay(); ++p) {
    long own = 0;
    for (int s = 0; s < SubjectsInDatabase(); ++s) {
      if (Players[p].subjectChosen[s]) own += Subjects[s].questionCount;
    }
    if (own < need) return true;
  }
  long total = 0;
  for (int s = 0; s < SubjectsInDatabase(); ++s) {
    for (int p = 0; p < PlayersInPlay(); ++p) {
      if (Players[p].subjectChosen[s]) {
        total += Subjects[s].questionCount;
        break;
      }
    }
  }
  return total < need * PlayersInPlay();
}

// Thresholds are cumulative limits on a 0 to 32,767 scale in subject order; SelectQuestion takes
// the first one above its random draw.
void ComputeThresholds() {
  int share[MaxSubjects] = {};
  for (int s = 0; s < SubjectsInDatabase(); ++s) {
    for (int p = 0; p < PlayersInPlay(); ++p) {
      if (Players[p].subjectChosen[s]) ++share[s];
    }
  }
  const bool weighted = GameState.shareWeighting != 0;
  for (int p = 0; p < PlayersInPlay(); ++p) {
    Player& player = Players[p];
    int sum = 0;
    for (int s = 0; s < SubjectsInDatabase(); ++s) {
      if (player.subjectChosen[s]) sum += weighted ? share[s] : 1;
    }
    double acc = 0.0;
    for (int s = 0; s < SubjectsInDatabase(); ++s) {
      if (!player.subjectChosen[s]) continue;
      double exact;
      if (weighted) {
        // A player's sum equals one subject's share only when it is his one chosen subject, as
        // every chosen share is at least 1.
        if (share[s] == sum) {  // his only subject
          player.subjectThreshold[s] = 32767;
          break;
        }
        // This works out to share / sum: with shares 2 and 1 the first threshold is 21,844 and the
        // second 32,767.
        exact = 1.0 - static_cast<double>(sum - share[s]) / sum;
      } else {
        // Unweighted, four subjects step by 8,191.75, giving 8,191, 16,383, 24,575 and 32,767.
        exact = 1.0 / sum;
      }
      // The weight is kept in single precision, which is why 25 equal
      // subjects end at 32,766 rather than 32,767.
      const float weight = static_cast<float>(exact);
      acc += weight * 32767.0;
      player.subjectThreshold[s] = static_cast<std::int16_t>(std::min(acc, 32767.0));
    }
  }
}

void DropEmptySubjects(int player) {
  bool dropped = false;
  Player& who = Players[player];
  for (int s = 0; s < SubjectsInDatabase(); ++s) {
    if (who.subjectChosen[s] && GameState.subjectRemaining[s] == 0) {
      who.subjectChosen[s] = 0;
      dropped = true;
    }
  }
  // Every player is recomputed because share weighting counts all players' choices.
  if (dropped) ComputeThresholds();
}

int SelectQuestion(int player) {
  Player& who = Players[player];
  const int r = LB_Random() - 1;
  int subject = -1;
  int lastAvailable = -1;
  for (int s = 0; s < SubjectsInDatabase(); ++s) {
    // Subjects with no threshold or no question left are passed over, so the draw falls to the
    // next available one.
    if (who.subjectThreshold[s] == 0 || GameState.subjectRemaining[s] == 0) continue;
    lastAvailable = s;
    if (who.subjectThreshold[s] > r) {
      subject = s;
      break;
    }
  }
  // When no available threshold exceeds the draw, the last available subject in order is used.
  if (subject < 0) subject = lastAvailable;
  if (subject < 0) {
    who.active = 0;
    // The message holds 127 characters: a very long name is cut.
    GameMessage("%.86s has run out of categories with questions", who.name);
    return -1;
  }
  const unsigned remaining = GameState.subjectRemaining[subject];
  if (remaining == 0) LB_Exit("SelectQuestion: No questions left in category!");

  unsigned n;
  if (who.options.randomize) {
    n = static_cast<unsigned>(LB_Random());
    // One draw reaches only the first 32,768 free questions; a bigger
    // subject takes a second draw so that all of its questions can come up.
    if (remaining > 32768) n = n * 32768 + static_cast<unsigned>(LB_Random());
  } else {
    // In order: each call takes the subject's next counter value, wrapped into the free questions
    // by the modulo below.
    n = GameState.subjectNext[subject]++;
  }
  // n names the n-th free question in list order: remaining 3 and counter 7 give 1, the second
  // free one.
  n %= remaining;

  const SubjectEntry& entry = Subjects[subject];
  const std::uint8_t* used = GameState.usedMarkers;
  // CountFreeQuestions counts only free questions the subject itself lists, and each marking takes
  // one off, so the walk finds at least remaining free entries.
  for (unsigned i = 0; i < entry.questionCount; ++i) {
    const std::uint16_t question = entry.questions[i];
    if (used[question]) continue;
    if (n == 0) return question;
    --n;
  }
  LB_Exit("SelectQuestion: Questions left was incorrect");
}

void MarkQuestionUsed(int question) {
  if (GameState.usedMarkers == nullptr || question < 0 || question >= QuestionCount) return;
  std::uint8_t& marker = GameState.usedMarkers[question];
  if (marker) return;  // already counted off
  marker = 1;
  // The owner named by QuestionSubject is debited, the same subject CountFreeQuestions credited.
  std::uint16_t& remaining = GameState.subjectRemaining[QuestionSubject[question]];
  if (remaining > 0) --remaining;
}

void FreeUsedMarkers() {
  LB_FreeTable(GameState.usedMarkers);
  // Cleared so a second call or a later MarkQuestionUsed sees no markers.
  GameState.usedMarkers = nullptr;
}
