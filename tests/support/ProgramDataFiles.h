#pragma once
// The program's own data files (GTinit.sys, GTinit.ui), as built into TNR_DATA_FILES_DIR, for
// tests and pictures that should read every value as a user sees it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/DataFiles.h"

namespace tnr::testing {

inline void LoadProgramData(ProgramData& data) {
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string dir = TNR_DATA_FILES_DIR;
  data = ProgramData{};
  ASSERT_EQ(ParseSystemDataFile(read(dir + "/GTinit.sys"), data), DataFilesResult::kOk);
  ASSERT_EQ(ParseSystemInfoFile(read(dir + "/GTinit.ui"), data), DataFilesResult::kOk);
}

}  // namespace tnr::testing
