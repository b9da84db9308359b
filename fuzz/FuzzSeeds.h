#pragma once
// The seed inputs of the fuzz targets: the patch files of tests/fixtures and small hand-made
// inputs, each laid out as its target reads its input (the top comment of each target). The
// replays of the normal build run them through the targets; mkseeds writes them out for the
// libFuzzer runs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tnr::fuzz {

struct Seed {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Where the seeds come from: the real patch files, the folder holding GTinit.sys and GTinit.ui
// (seeds from those are left out when they are missing) and the source tree, for data/.
struct SeedSources {
  std::string fixtures;
  std::string dataFiles;
  std::string sourceRoot;
};

// The folders this build was configured with; TNR_FUZZ_DATA names another data-file folder.
SeedSources BuiltSeedSources();

// The seeds of every target, by target name ("fuzz_gxg").
std::map<std::string, std::vector<Seed>> AllSeeds(const SeedSources& from);

}  // namespace tnr::fuzz
