// The question database reader: opens DatabaseName + ".BLD", keeps its
// indices in memory for the whole run and reads questions and named texts on
// demand. Every fault in the file ends the program through LB_Exit.
#pragma once

#include <cstdint>
#include <memory>

#include "db/format.h"

// ---------------------------------------------------------------- the name

// The database's base name, without extension (a drive or directory may
// come with it). Start-up fills it; every per-database file is this name
// plus a fixed extension.
extern char DatabaseName[128];

// ---------------------------------------------------------------- module

void DB_Startup();   // nothing to do; the database is opened later
void DB_Shutdown();  // nothing to do; the file stays open until the end

// What the reader shows while it works. The reader sits below the window
// toolkit, so start-up hands it these routines (any may be null):
//   begin  — push the status text "Please wait..." and open and show a
//            centred message window with the given text (the text lives
//            only during the call: keep a copy);
//   status — replace the status text and flush pending screen updates;
//   end    — pop the status text and close the message window.
// Without hooks the reader works silently (tools, tests).
struct DB_ProgressHooks {
  void (*begin)(const char* message);
  void (*status)(const char* text);
  void (*end)();
};
void DB_SetProgressHooks(const DB_ProgressHooks& hooks);

// Opens the database NAME + ".BLD" (relative to the current directory) and
// loads the question index, the dictionary and the subject and browse
// indices. Returns only when everything is loaded.
void DB_OpenDatabase(const char* name);

// Copies the data area (all question texts) into memory when it fits with
// 20,000 bytes to spare; otherwise silently keeps reading from the file.
void DB_CacheDatabase();

// Releases everything and closes the file, back to the state before
// DB_OpenDatabase. The game never calls it (the database lives until the
// program ends); tools, tests and fuzzers do, to open another database.
void DB_CloseDatabase();

// ---------------------------------------------------------------- questions

// One decoded question. text[i] is slot i's text or null when bit i of
// `contents` is clear: 0 question, 1 hint, 2 reference, 3-7 further texts,
// 8-15 the answers (stored consecutively from 8; as read, the right answer
// is the last one, slot 8 + answerCount - 1).
struct QuestionRecord {
  char* text[DB_SlotCount];
  std::uint16_t answerCount;    // present slots among 8-15; at least 1
  std::uint16_t contents;       // the question's contents mask
  std::uint16_t subject;        // 0 when no subject lists the question
  std::uint16_t correctAnswer;  // 0 as read; set when the answers are shuffled
  std::uint16_t shownAnswer;    // 0 as read; the answer judged at Beginner level
  // More forms of the right answer that a typed answer may match: null, or
  // alsoCount zero-terminated texts one after another. They belong to the
  // open database (never release them) and are absent from older files.
  const char* alsoAccepted;
  std::uint16_t alsoCount;
  // How the question is played (DB_PlayMark): 0 as its level says, else
  // with its answers shown at every level.
  std::uint8_t playMark;
};

// Reads question NUMBER (0 .. QuestionCount - 1) into a new record that the
// caller owns and releases with DB_FreeQuestion.
QuestionRecord* DB_ReadQuestion(int number);
// Releases a record and its texts; null is ignored.
void DB_FreeQuestion(QuestionRecord* question);

// RAII holder for callers that prefer it:
//   QuestionPtr q(DB_ReadQuestion(n));
struct DB_QuestionDeleter {
  void operator()(QuestionRecord* question) const { DB_FreeQuestion(question); }
};
using QuestionPtr = std::unique_ptr<QuestionRecord, DB_QuestionDeleter>;

extern std::uint16_t QuestionCount;

// ---------------------------------------------------------------- indices

// A subject (category) or a browse word with the questions it lists, in
// file order. The name/word points into the dictionary: never release it.
struct SubjectEntry {
  const char* name;
  std::uint16_t questionCount;
  std::uint16_t* questions;
};
struct BrowseEntry {
  const char* word;
  std::uint16_t questionCount;
  std::uint16_t* questions;
};

extern std::uint16_t SubjectCount;      // 1 .. 31
extern SubjectEntry* Subjects;          // SubjectCount entries
extern std::uint16_t* QuestionSubject;  // QuestionCount entries: each question's subject

extern std::uint16_t BrowseWordCount;  // at least 1
extern BrowseEntry* BrowseWords;       // in the order shown to the user
// One entry per character of "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ": where
// the browse words beginning with it start in BrowseWords, or -1.
extern std::int16_t BrowseLetterStart[DB_BrowseLetterCount];

// ---------------------------------------------------------------- resources

// Finds the named text TAG (up to four characters, compared exactly, case
// included) and returns a new zero-terminated copy, or null when the
// database has no such resource. Release it with DB_FreeResource (or hold it
// in a ResourcePtr).
char* DB_ReadResource(const char* tag);
void DB_FreeResource(char* text);

struct DB_ResourceDeleter {
  void operator()(char* text) const { DB_FreeResource(text); }
};
using ResourcePtr = std::unique_ptr<char, DB_ResourceDeleter>;
