// The SysEx walk over a ".syx" file, a Standard MIDI File or what the unit sent, and the search
// for a message's end. The first byte picks the options; the rest is the buffer.
#include <algorithm>

#include "FuzzSupport.h"
#include "midi/SysExParser.h"
#include "model/ModelCodes.h"

namespace {

struct Answer : tnr::ChecksumQuestion {
  explicit Answer(bool a) : answer(a) {}
  bool LoadAnyway(const std::string&) override {
    ++asked;
    return answer;
  }
  bool answer;
  int asked = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const std::span<const uint8_t> buffer(data + 1, size - 1);

  ParseOptions options;
  options.FromUnit = flags & 1;
  options.MidiFile = flags & 2;
  options.userName = "fuzz";
  options.now = 40000.5;
  Answer question(flags & 4);
  PatchCollection patches;
  // Sometimes the walk adds to a window that already holds patches.
  if (flags & 8) {
    for (int k = 0; k < 3; ++k) {
      patches.push_back(std::make_unique<cPatch>());
      patches.back()->SetBank(k * 7);
      patches.back()->SetNum(k % 4);
    }
  }
  const size_t before = patches.size();
  SystemImage image;
  FileInfo info;
  SystemDataStore store;
  ParseResult result;
  ParseSysExData(buffer, patches, image, info, store, question, options, &result);

  TNR_FUZZ_CHECK(question.asked <= 1);
  TNR_FUZZ_CHECK(patches.size() == before + static_cast<size_t>(result.patchesAdded));
  for (size_t k = 0; k < patches.size(); ++k) {
    TNR_FUZZ_CHECK(patches[k] != nullptr);
    if (k > 0)
      TNR_FUZZ_CHECK(patches[k - 1]->Bank() * 5 + patches[k - 1]->num() <=
                     patches[k]->Bank() * 5 + patches[k]->num());
  }
  for (const auto& p : patches) {
    TNR_FUZZ_CHECK(p->SongID().size() <= cPatch::kMaxTextLength);
    TNR_FUZZ_CHECK(p->Creator().size() <= cPatch::kMaxTextLength);
  }
  // Every incomplete patch comes from a damaged message, and a loaded one is among the records
  // (which the walk sorts in among those the window held).
  TNR_FUZZ_CHECK(result.incompletePatches.size() <= static_cast<size_t>(result.damagedMessages));
  for (const IncompletePatch& i : result.incompletePatches) {
    TNR_FUZZ_CHECK(IsModelCode(i.model));
    if (!i.loaded) continue;
    TNR_FUZZ_CHECK(std::any_of(patches.begin(), patches.end(), [&](const auto& p) {
      return p->PatchFormat() == i.model && p->Bank() == i.bank && p->num() == i.num;
    }));
  }

  // The end search from a few places, also past the end.
  const size_t starts[] = {0, buffer.size() / 2, buffer.size(), buffer.size() + 5};
  for (size_t p : starts) {
    const size_t end = FindSysExEnd(buffer, p);
    if (buffer.empty()) {
      TNR_FUZZ_CHECK(end == 0);
      continue;
    }
    TNR_FUZZ_CHECK(end < buffer.size());
    if (p < buffer.size() && buffer[end] == 0xF7 && end >= p)
      TNR_FUZZ_CHECK(std::find(buffer.begin() + p, buffer.begin() + end, 0xF7) ==
                     buffer.begin() + end);
  }
  return 0;
}
