// The replay of one fuzz target in the normal build: its seeds, an empty input and every input
// kept in the folders named on the command line (fuzz/inputs/<target>: inputs that once found a
// fault stay there) go through the target's entry point. A broken promise aborts, and the
// sanitizers of the build watch every input, so the target keeps compiling and its checks run on
// every change without libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// On a heap block of exactly the input's size, as libFuzzer hands it over, so that a read past
// the end is caught by the address sanitizer.
void Run(const std::string& name, const std::vector<uint8_t>& input) {
  std::fprintf(stderr, "%s\n", name.c_str());
  const std::unique_ptr<uint8_t[]> copy(new uint8_t[input.size()]);
  std::copy(input.begin(), input.end(), copy.get());
  LLVMFuzzerTestOneInput(copy.get(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const auto all = tnr::fuzz::AllSeeds(tnr::fuzz::BuiltSeedSources());
  const auto mine = all.find(TNR_FUZZ_TARGET);
  if (mine == all.end() || mine->second.empty()) {
    std::fprintf(stderr, "%s: no seeds\n", TNR_FUZZ_TARGET);
    return 1;
  }
  Run("(empty)", {});
  for (const tnr::fuzz::Seed& seed : mine->second) Run("seed " + seed.name, seed.bytes);

  size_t kept = 0;
  for (int a = 1; a < argc; ++a) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(argv[a], ec))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      std::ifstream in(f, std::ios::binary);
      Run(f.string(), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
      ++kept;
    }
  }
  std::fprintf(stderr, "%s: %zu seeds and %zu kept inputs passed\n", TNR_FUZZ_TARGET,
               mine->second.size(), kept);
  return 0;
}
