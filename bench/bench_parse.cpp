// Parsing the 140-patch GT-8 bulk dump against a plain copy of the same bytes: both report
// bytes per second, so the ratio shows what the walk costs over touching the bytes once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "midi/SysExParser.h"

namespace {

std::vector<uint8_t> LoadBulkDump() {
  std::ifstream in(TNR_FIXTURES_DIR "/gt8/patch-141400-1.syx", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) throw std::runtime_error("bulk dump fixture missing");
  return bytes;
}

class Yes : public tnr::ChecksumQuestion {
 public:
  bool LoadAnyway(const std::string&) override { return true; }
};

void BM_ParseGT8BulkDump(benchmark::State& state) {
  const std::vector<uint8_t> file = LoadBulkDump();
  Yes yes;
  tnr::ParseOptions options;
  // A file's walk writes the image and information, never the store; only the patches are new.
  tnr::SystemImage image;
  tnr::FileInfo info;
  tnr::SystemDataStore store;
  for (auto _ : state) {
    tnr::PatchCollection patches;
    const bool ok = tnr::ParseSysExData(file, patches, image, info, store, yes, options);
    if (!ok || patches.size() != 140) state.SkipWithError("the dump did not parse into 140 patches");
    benchmark::DoNotOptimize(patches.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ParseGT8BulkDump);

void BM_MemcpyGT8BulkDump(benchmark::State& state) {
  const std::vector<uint8_t> file = LoadBulkDump();
  std::vector<uint8_t> copy(file.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), file.data(), file.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_MemcpyGT8BulkDump);

}  // namespace
