/*
 * Chooses and runs chains of converters between models. FindConversionPath does a breadth-first
 * search over the converter pairs, indexed by ModelSlot. ConvertToModel runs each consecutive
 * pair, records each run's warning word, and merges words of the same text set. The merged flags
 * and formats are written only after all runs.
 */
#include "convert/ConversionPath.h"

#include <array>
#include <deque>

#include "convert/Converters.h"
#include "convert/ConvertersGT6.h"
#include "model/ModelCodes.h"

namespace tnr {

namespace {

struct Edge {
  int32_t from, to;
};

// Every converter there is, as a pair of models.
constexpr Edge kConverters[] = {
    {kGT3, kGT5}, {kGT5, kGT3}, {kGT3, kGT6}, {kGT6, kGT3},
    {kGT5, kGT6}, {kGT6, kGT5}, {kGT6, kGT8}, {kGT8, kGT10},
};

void RunConverter(int32_t from, int32_t to, cPatch& patch, const SystemDataStore& store) {
  switch (from * 100 + to) {
    case kGT3 * 100 + kGT5: ConvertGT3ToGT5(patch); break;
    case kGT5 * 100 + kGT3: ConvertGT5ToGT3(patch); break;
    case kGT3 * 100 + kGT6: ConvertGT3ToGT6(patch); break;
    case kGT6 * 100 + kGT3: ConvertGT6ToGT3(patch); break;
    case kGT5 * 100 + kGT6: ConvertGT5ToGT6(patch); break;
    case kGT6 * 100 + kGT5: ConvertGT6ToGT5(patch); break;
    case kGT6 * 100 + kGT8: ConvertGT6ToGT8(patch); break;
    case kGT8 * 100 + kGT10: ConvertGT8ToGT10(patch, store); break;
    default: break;  // FindConversionPath gives no other pair
  }
}

}  // namespace

std::vector<int32_t> FindConversionPath(int32_t from, int32_t to) {
  const int start = ModelSlot(from), goal = ModelSlot(to);
  if (start < 0 || goal < 0) return {};
  if (start == goal) return {from};
  // Breadth-first over the five models, so the path takes the fewest converter runs.
  std::array<int, 5> previous;
  previous.fill(-1);
  // The start marks itself as visited so no edge leads back to it.
  previous[start] = start;
  std::deque<int32_t> queue{from};
  while (!queue.empty() && previous[goal] < 0) {
    int32_t m = queue.front();
    queue.pop_front();
    for (const Edge& e : kConverters) {
      int next = ModelSlot(e.to);
      if (e.from == m && previous[next] < 0) {
        // previous holds the predecessor's slot, which the walk back follows.
        previous[next] = ModelSlot(m);
        queue.push_back(e.to);
      }
    }
  }
  if (previous[goal] < 0) return {};
  std::vector<int32_t> path{to};
  // For GT-3 to GT-10, the walk goes back from GT-10 through GT-8 and GT-6, giving {GT-3, GT-6,
  // GT-8, GT-10}.
  for (int slot = goal; slot != start; slot = previous[slot])
    path.insert(path.begin(), kAllModels[previous[slot]]);
  return path;
}

ConversionResult ConvertToModel(cPatch& patch, int32_t targetModel, const SystemDataStore& store,
                                OriginalFormat original) {
  ConversionResult result;
  // The source is read before any run, because the converters change PatchFormat.
  const int32_t source = patch.PatchFormat();
  const std::vector<int32_t> path = FindConversionPath(source, targetModel);
  if (path.empty()) return result;
  if (path.size() == 1) {
    result.outcome = ConversionOutcome::kSameModel;
    return result;
  }
  int32_t combined = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    RunConverter(path[i], path[i + 1], patch, store);
    const int32_t flags = patch.ErrorFlags();
    result.steps.push_back({path[i], path[i + 1], flags});
    // A run of the other text set starts the word afresh.
    combined = (combined < 0) == (flags < 0) ? (combined | flags) : flags;
  }
  patch.SetErrorFlags(combined);
  if (original == OriginalFormat::kRecord) patch.SetOriginalPatchFormat(source);
  patch.SetPatchFormat(targetModel);
  result.outcome = ConversionOutcome::kConverted;
  return result;
}

}  // namespace tnr
