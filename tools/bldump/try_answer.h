// bldump --try N TEXT: judges TEXT against question N's right answer the way
// the Advanced level does. The database is open when it is called; the
// result is bldump's exit code.
#pragma once

int BldumpTry(int questionNumber, const char* text);
