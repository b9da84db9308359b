// Writing a full GT-10 window (200 patches) as a patch file, a MIDI file and a librarian file,
// against a plain copy of the patch bytes: all report bytes of patch data per second, so the
// ratio shows what building the messages costs over touching the bytes once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "files/LibrarianFile.h"
#include "files/PatchFileWriter.h"
#include "model/ModelCodes.h"

namespace {

// With bank n / 4 and number n % 4 below, 200 patches fill 50 banks of four.
constexpr int kPatches = 200;

tnr::PatchCollection FullWindow() {
  // The fixed seed makes every run write the same patch bytes, and values stay in 0 to 127.
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> value(0, 127);
  tnr::PatchCollection patches;
  for (int n = 0; n < kPatches; ++n) {
    auto p = std::make_unique<tnr::cPatch>();
    p->SetPatchFormat(tnr::kGT10);
    // For example, n = 9 gives bank 2, patch 1.
    p->SetBank(n / 4);
    p->SetNum(n % 4);
    for (int i = 0; i < tnr::kPatchBytes; ++i) p->SetData(i, static_cast<uint8_t>(value(rng)));
    p->SetCreator("Creator");
    patches.push_back(std::move(p));
  }
  return patches;
}

// Counts only the patch bytes taken in, not the size of the built file, so all four benchmarks
// share one denominator and their rates compare directly.
void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPatches * tnr::kPatchBytes);
}

void BM_WritePatchFileGT10(benchmark::State& state) {
  const tnr::PatchCollection patches = FullWindow();
  const tnr::SystemImage image;
  for (auto _ : state) {
    tnr::FileInfo info;
    std::vector<uint8_t> out;
    // A failed build is reported as an error on this benchmark instead of being timed as if it had
    // succeeded.
    if (!tnr::BuildPatchFile(patches, image, info, tnr::kGT10, true, {}, out))
      state.SkipWithError("the patch file was not built");
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state);
}
BENCHMARK(BM_WritePatchFileGT10);

void BM_WriteMidiFileGT10(benchmark::State& state) {
  const tnr::PatchCollection patches = FullWindow();
  for (auto _ : state) {
    std::vector<uint8_t> out;
    if (!tnr::BuildMidiFile(patches, tnr::kGT10, 0x10, out))
      state.SkipWithError("the MIDI file was not built");
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state);
}
BENCHMARK(BM_WriteMidiFileGT10);

void BM_WriteLibrarianFileGT10(benchmark::State& state) {
  const tnr::PatchCollection patches = FullWindow();
  for (auto _ : state) {
    std::vector<uint8_t> out;
    if (!tnr::BuildGxgFile(patches, tnr::kGT10, out))
      state.SkipWithError("the librarian file was not built");
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state);
}
BENCHMARK(BM_WriteLibrarianFileGT10);

void BM_MemcpyGT10Window(benchmark::State& state) {
  const tnr::PatchCollection patches = FullWindow();
  // Allocated once outside the loop, so only the copying is timed.
  std::vector<uint8_t> out(static_cast<size_t>(kPatches) * tnr::kPatchBytes);
  for (auto _ : state) {
    // Each patch lands at offset n * kPatchBytes, so patch 3 starts at 3 * kPatchBytes.
    for (int n = 0; n < kPatches; ++n)
      std::memcpy(out.data() + static_cast<size_t>(n) * tnr::kPatchBytes,
                  patches[n]->Bytes().data(), tnr::kPatchBytes);
    benchmark::DoNotOptimize(out.data());
    // Forces the copied bytes to count as written, so the copies are not elided.
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_MemcpyGT10Window);

}  // namespace
