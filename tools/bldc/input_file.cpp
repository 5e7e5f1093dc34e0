#include <cctype>
#include <fstream>
#include <sstream>

#include "tools/bldc/readers.h"

void ReadInputFile(const std::string& path, Corpus& corpus, Diagnostics& diags, InputEncoding encoding) {
  std::string extension;
  if (std::size_t dot = path.find_last_of('.'); dot != std::string::npos &&
                                                 path.find_first_of("/\\", dot) == std::string::npos) {
    extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (extension != "blq" && extension != "csv" && extension != "tsv" && extension != "json") {
    diags.Error(path, 0, "unknown input format (use .blq, .csv, .tsv or .json)");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diags.Error(path, 0, "cannot open for reading");
    return;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    diags.Error(path, 0, "read error");
    return;
  }
  std::string content = buffer.str();
  if (!DecodeInput(path, content, encoding, diags)) return;
  if (extension == "blq") ReadBlq(path, content, corpus, diags);
  else if (extension == "csv") ReadTable(path, content, ',', corpus, diags);
  else if (extension == "tsv") ReadTable(path, content, '\t', corpus, diags);
  else ReadTriviaJson(path, content, corpus, diags);
}
