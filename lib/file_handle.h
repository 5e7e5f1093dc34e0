// A C file closed when its owner goes: std::unique_ptr with fclose.
#pragma once

#include <cstdio>
#include <memory>

struct LB_FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using LB_FilePtr = std::unique_ptr<std::FILE, LB_FileCloser>;
