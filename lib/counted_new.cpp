// Every C++ allocation of the program is counted, so the free-memory figure
// follows what the program really holds. Linked into every program but the
// authoring tools (see lib/CMakeLists.txt).
#include <cstddef>
#include <new>

#include "lib/memory_internal.h"

// Named on the link line (lib/CMakeLists.txt), so that this file is linked
// even where a sanitizer's run-time already defines operator new: the heap
// budget is then counted the same way in every build.
extern "C" const int LBL_CountedNewAnchor = 1;

void* operator new(std::size_t size) { return LBL_New(size); }
void* operator new[](std::size_t size) { return LBL_New(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return LBL_Take(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return LBL_Take(size, 0); }
void* operator new(std::size_t size, std::align_val_t al) {
  return LBL_New(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al) {
  return LBL_New(size, static_cast<std::size_t>(al));
}
void operator delete(void* p) noexcept { LBL_Give(p); }
void operator delete[](void* p) noexcept { LBL_Give(p); }
void operator delete(void* p, std::size_t) noexcept { LBL_Give(p); }
void operator delete[](void* p, std::size_t) noexcept { LBL_Give(p); }
void operator delete(void* p, std::align_val_t) noexcept { LBL_Give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { LBL_Give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { LBL_Give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { LBL_Give(p); }
