#include "lib/heap_check.h"

#include <malloc.h>

#include <cstring>

#include "lib/exit.h"
#include "lib/library.h"
#include "lib/memory.h"

namespace {

// Address zero is protected by the hardware here, so a write through a null
// pointer faults at once. What can still be caught is a stray write through
// a pointer that is null plus a small offset into a zero-initialised block:
// the guard is the first 32 bytes of the program's own data.
unsigned char NullGuardArea[32];
unsigned char NullGuardCopy[32];
bool FreedMemoryFilled = false;

}  // namespace

unsigned char* LBL_NullGuardArea() { return NullGuardArea; }

void LBL_TakeNullGuard() { std::memcpy(NullGuardCopy, NullGuardArea, sizeof NullGuardCopy); }

void LB_HeapCheck() {
  if (!SwitchFlags[SW_HEAP]) return;
  if (std::memcmp(NullGuardCopy, NullGuardArea, sizeof NullGuardCopy) != 0) {
    LB_Exit("LB_HeapCheck: Null pointer assignment detected");
  }
  // The C library fills every block it frees with the pattern from now on,
  // so a use after free shows as AAh bytes.
  if (!FreedMemoryFilled) {
#ifdef M_PERTURB  // glibc's; other C libraries (the browser build's) lack it
    mallopt(M_PERTURB, 0xAA);
#endif
    FreedMemoryFilled = true;
  }
  long inUse = LB_HeapInUse();
  if (inUse < 0) LB_Exit("LB_HeapCheck: Heap check failed (on fill) #%d", -1);
}
