// The keys a translator handed the program, as "scan:char" pairs (character
// 0 for hot keys), so a test compares a whole run of keys at a glance.
#pragma once

#include <cstdio>
#include <string>

template <typename Queue>
std::string KeyPairs(const Queue& out) {
  std::string result;
  for (const auto& in : out) {
    char pair[16];
    std::snprintf(pair, sizeof pair, "%02X:%c ", in.scan, in.ascii ? in.ascii : '0');
    result += pair;
  }
  return result;
}
