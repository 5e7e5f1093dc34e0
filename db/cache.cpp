// Copying the data area into memory once, so that asking a question needs no
// disk access afterwards.
#include <algorithm>
#include <memory>

#include "db/internal.h"
#include "lib/exit.h"
#include "lib/memory.h"

namespace {

// What the rest of the program must still have once the copy is made.
constexpr long CacheReserve = 20000;
constexpr std::size_t ReadPiece = 16384;

struct BlockFreer {
  void operator()(unsigned char* block) const { LB_Free(block); }
};

}  // namespace

void DB_CacheDatabase() {
  if (DBL_IsCached()) return;

  std::unique_ptr<unsigned char, BlockFreer> block(
      static_cast<unsigned char*>(LB_Alloc(DataAreaSize)));
  if (!block || LB_FreeMemory() < CacheReserve) return;  // questions stay on disk

  DBL_ProgressBegin("Reading database contents");
  DBL_SeekDataFile(DataAreaStart);
  // A file shorter than its size field says would leave part of the copy
  // unfilled, so a short piece is a bad read as much as a device error.
  for (std::size_t done = 0; done < DataAreaSize;) {
    const std::size_t piece = std::min<std::size_t>(ReadPiece, DataAreaSize - done);
    const std::size_t got = DBL_ReadDataFileSome(block.get() + done, piece);
    if (got != piece || DBL_DataFileError()) LB_Exit("DB_CacheDatabase: Bad read");
    done += piece;
  }
  DBL_SetDataCache(block.release(), DataAreaSize);
  DBL_ProgressEnd();
}
