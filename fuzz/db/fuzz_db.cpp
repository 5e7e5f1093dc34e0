// Feeds arbitrary bytes to the database reader as a .BLD file: open it, read
// every question and every resource, cache it and read the questions again.
// Fatal messages are ordinary outcomes; crashes, leaks and reads outside a
// buffer are what this looks for.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/internal.h"
#include "lib/exit.h"
#include "lib/memory.h"

namespace {

std::string Scratch() {
  char pattern[] = "/tmp/bl-fuzz-db-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  return pattern;
}

void ReadEverything() {
  for (int q = 0; q < QuestionCount; ++q) DB_FreeQuestion(DB_ReadQuestion(q));
  DBL_ResourceEntry entry;
  for (std::uint64_t at = ResourceListStart; DBL_ReadResourceEntry(at, entry);
       at = entry.nextOffset)
    DB_FreeResource(DB_ReadResource(entry.tag));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = Scratch();
  static const std::string base = dir + "/FUZZ";
  LB_SetExitHandler(LB_ThrowOnExit);
  // Generous, but small enough that absurd size fields fail to allocate.
  LB_SetHeapBudget(64L << 20);

  std::FILE* file = std::fopen((base + ".BLD").c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  try {
    DB_OpenDatabase(base.c_str());
    ReadEverything();
    DB_CacheDatabase();
    ReadEverything();
  } catch (const LB_FatalError&) {
  }
  DB_CloseDatabase();
  return 0;
}
