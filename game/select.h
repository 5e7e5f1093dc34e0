// Setting up a new game and choosing each player's next question.
#pragma once

// Sets up a new game for the players already filled in by the new-game
// dialogs: counts, used-question markers, thresholds. Warns when the
// questions may not last the game.
void InitGame(int playerCount, int questionsPerPlayer);

// The next question for player index PLAYER, or -1 when none of his
// subjects has a question left (he is then inactive and has been told).
// The question is not marked used here (see ScoreQuestion).
int SelectQuestion(int player);

// Clears the player's choice of subjects with no question left; recomputes
// every player's thresholds when that changed something.
void DropEmptySubjects(int player);

// Recomputes subjectThreshold of every player in play.
void ComputeThresholds();

// The yes/no tests InitGame uses.
bool CheckSubjectDemand();   // some subject is wanted more than it has
bool SameSubjects();         // every player in play chose the same subjects
bool CheckQuestionSupply();  // the game might run out of questions

// Questions one player may be asked, bonus questions included: N + N / 5.
int QuestionsNeeded(int questionsPerPlayer);

// Marks QUESTION used and takes it off its subject's count (once only).
void MarkQuestionUsed(int question);

// Releases the used-question markers at the end of a game.
void FreeUsedMarkers();
