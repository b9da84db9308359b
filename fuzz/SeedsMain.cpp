// mkseeds OUT [DATA_FOLDER]: writes the seeds of every fuzz target to OUT/<target>/<name> for
// the libFuzzer runs (fuzz/run.sh). DATA_FOLDER holds GTinit.sys and GTinit.ui.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FuzzSeeds.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: mkseeds OUT [DATA_FOLDER]\n");
    return 2;
  }
  tnr::fuzz::SeedSources from = tnr::fuzz::BuiltSeedSources();
  if (argc == 3) from.dataFiles = argv[2];
  for (const auto& [target, seeds] : tnr::fuzz::AllSeeds(from)) {
    const fs::path folder = fs::path(argv[1]) / target;
    fs::create_directories(folder);
    for (const tnr::fuzz::Seed& seed : seeds) {
      std::ofstream out(folder / seed.name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                static_cast<std::streamsize>(seed.bytes.size()));
      if (!out) {
        std::fprintf(stderr, "mkseeds: cannot write %s\n", (folder / seed.name).c_str());
        return 1;
      }
    }
  }
  return 0;
}
