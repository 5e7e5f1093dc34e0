// bldump --try N TEXT: judges TEXT against question N's right answer the way
// the Advanced level does. The database is open when it is called; the
// result is bldump's exit code.
#pragma once

// Exit codes of --try beside bldump's own (1 a faulty database, 2 a usage
// error).
inline constexpr int TryAccepted = 0;
inline constexpr int TryRejected = 3;

int BldumpTry(int questionNumber, const char* text);
