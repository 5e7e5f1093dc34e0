#include "tools/bldc/diagnostics.h"

void Diagnostics::Error(const std::string& file, int line, const std::string& message) {
  all_.push_back({file, line, message, false});
  ++errorCount_;
}

void Diagnostics::Warning(const std::string& file, int line, const std::string& message) {
  all_.push_back({file, line, message, true});
}

void Diagnostics::Print(std::ostream& out) const {
  for (const Diagnostic& d : all_) {
    if (!d.file.empty()) {
      out << d.file << ':';
      if (d.line > 0) out << d.line << ':';
      out << ' ';
    }
    out << (d.warning ? "warning: " : "error: ") << d.message << '\n';
  }
}
