// Collects the author's mistakes so that all of them are reported in one
// run, each with its file and line, instead of stopping at the first.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct Diagnostic {
  std::string file;
  int line = 0;  // 0: the whole file or the whole database
  std::string message;
  bool warning = false;
};

class Diagnostics {
 public:
  void Error(const std::string& file, int line, const std::string& message);
  void Warning(const std::string& file, int line, const std::string& message);

  bool HasErrors() const { return errorCount_ > 0; }
  int ErrorCount() const { return errorCount_; }
  const std::vector<Diagnostic>& All() const { return all_; }

  // "file:line: error: message", one per line, in the order found.
  void Print(std::ostream& out) const;

 private:
  std::vector<Diagnostic> all_;
  int errorCount_ = 0;
};
