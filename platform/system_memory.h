// Memory of the platform itself - display buffers, the script, the system's
// graphics driver - is not the game's: the game's heap budget (lib/memory.h)
// stands for the conventional memory of the machine it was made for.
#pragma once

#include <cstdlib>
#include <new>

#include "lib/memory.h"

// An allocator that takes blocks straight from malloc, outside the budget.
template <typename T>
struct PL_SystemAllocator {
  using value_type = T;
  PL_SystemAllocator() = default;
  template <typename U>
  PL_SystemAllocator(const PL_SystemAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (void* p = std::malloc(n * sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, std::size_t) { std::free(p); }
  template <typename U>
  bool operator==(const PL_SystemAllocator<U>&) const {
    return true;
  }
};

// While one lives, whatever the budget-counted heap gains or loses (the
// graphics driver allocates through the program's operator new) is added
// to or taken from the budget, so the game's free memory does not move.
class PL_DriverMemoryScope {
 public:
  PL_DriverMemoryScope() : before_(LB_HeapInUse()) {}
  ~PL_DriverMemoryScope() {
    const long grown = LB_HeapInUse() - before_;
    if (grown != 0) LB_GrowHeapBudget(grown);
  }
  PL_DriverMemoryScope(const PL_DriverMemoryScope&) = delete;
  PL_DriverMemoryScope& operator=(const PL_DriverMemoryScope&) = delete;

 private:
  long before_;
};
