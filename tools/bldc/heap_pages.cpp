#include "tools/bldc/heap_pages.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void UseLargeHeapPages(std::size_t bytes) {
  // Blocks up to the largest threshold the allocator takes come from the
  // one heap, which gives nothing back until exit: what a stage frees, the
  // next one reuses without faulting fresh pages in.
  constexpr int kLargestThreshold = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestThreshold);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // The heap grows at once by BYTES (a first block that outgrows it brings
  // the padding along); that stretch is then asked for 2 MB pages, each
  // one fault where 4 KB pages take 512.
  mallopt(M_TOP_PAD, static_cast<int>(bytes));
  // (volatile: a block never used could be left out by the compiler.)
  void* volatile first = std::malloc(1 << 20);
  std::free(first);
  constexpr int kUsualTopPad = 128 << 10;  // the allocator's own default
  mallopt(M_TOP_PAD, kUsualTopPad);
  constexpr std::uintptr_t kLarge = 2u << 20;
  const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t start = (top - bytes + kLarge - 1) & ~(kLarge - 1);
  if (start < top) madvise(reinterpret_cast<void*>(start), top - start, MADV_HUGEPAGE);
}
#else
void UseLargeHeapPages(std::size_t) {}
#endif
