#pragma once
// Shared by the report tests: a sink that keeps what it is given, and golden files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "files/TextSink.h"

namespace tnr::testing {

struct KeptText : TextSink {
  int calls = 0;
  std::string title, text;
  void OpenText(const std::string& t, const std::string& x) override {
    ++calls;
    title = t;
    text = x;
  }
};

inline std::string GoldenPath(const std::string& name) {
  return std::string(TNR_FIXTURES_DIR) + "/../files/golden/" + name;
}

// Compares with the golden file; TNR_UPDATE_GOLDEN=1 writes it instead (then read it through
// before committing it).
inline void ExpectGolden(const std::string& text, const std::string& name) {
  const std::string path = GoldenPath(name);
  if (const char* u = std::getenv("TNR_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(text, want.str()) << "differs from " << path;
}

// The lines of a CR LF text.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

}  // namespace tnr::testing
