// Conversions between integer types for values known to fit, spelled once so
// the conversion warnings stay quiet where the code knows better than they
// do. A debug build checks that the value fits.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

// VALUE as the integer type TO; it must fit.
template <class To, class From>
constexpr To LB_Narrow(From value) {
  assert(std::in_range<To>(value));
  return static_cast<To>(value);
}

// A position or count known not to be negative, as an index or size.
template <class From>
constexpr std::size_t LB_Index(From value) {
  return LB_Narrow<std::size_t>(value);
}
