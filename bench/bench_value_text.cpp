// FormatValueText over every byte of a GT-10 patch, beside a plain read of the same bytes' format
// codes: the cost of one value text, in nanoseconds per value.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

namespace {

using namespace tnr;

// Text tables of 700 short entries and a GT-10 format table that cycles through the codes with
// rules, so that every kind of rule is timed.
ProgramData MakeData() {
  ProgramData d;
  for (int n = 1; n <= ProgramData::kTextTableCount; ++n)
    for (int k = 0; k < 700; ++k) d.textTables[n].push_back("Entry " + std::to_string(k) + "\\tip");
  auto& codes = d.models[ModelSlot(kGT10)].formatCodes;
  codes.resize(kPatchBytes);
  for (int i = 0; i < kPatchBytes; ++i) codes[i] = static_cast<uint8_t>(i % 227);
  return d;
}

std::array<uint8_t, kPatchBytes> MakePatch() {
  std::array<uint8_t, kPatchBytes> p{};
  for (int i = 0; i < kPatchBytes; ++i) p[i] = static_cast<uint8_t>((i * 37) % 101);
  return p;
}

// Elapsed time over values handled, printed as a time per value ("31ns").
void ReportNsPerValue(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kPatchBytes);
  state.counters["per_value"] = benchmark::Counter(
      kPatchBytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainTableRead(benchmark::State& state) {
  const ProgramData data = MakeData();
  const auto patch = MakePatch();
  const auto& codes = data.models[ModelSlot(kGT10)].formatCodes;
  for (auto _ : state) {
    for (int i = 0; i < kPatchBytes; ++i) {
      int32_t v = patch[i] + codes[i];
      benchmark::DoNotOptimize(v);
    }
  }
  ReportNsPerValue(state);
}

void BM_FormatValueText(benchmark::State& state) {
  const ProgramData data = MakeData();
  const SystemDataStore sys;
  const ValueFormatter fmt(data, sys);
  const auto patch = MakePatch();
  for (auto _ : state) {
    for (int i = 0; i < kPatchBytes; ++i) {
      int32_t code = 0;
      std::string text = fmt.FormatValueText(patch[i], int64_t{i}, kGT10, code);
      benchmark::DoNotOptimize(text);
    }
  }
  ReportNsPerValue(state);
}

BENCHMARK(BM_PlainTableRead);
BENCHMARK(BM_FormatValueText);

}  // namespace
