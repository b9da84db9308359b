#include "midi/ReceivedPatches.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <tuple>

#include "midi/SysExAddressMap.h"
#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/ModelCodes.h"
#include "model/Patch.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

// A patch's addresses from its base: block (third address byte) times 128 plus the offset. No
// model's patch reaches block 32.
constexpr int kBlocks = 32;
constexpr int kLinear = kBlocks * 128;
using BlockSet = std::bitset<kBlocks>;

// Which address block each address of a model's patch lies in (-1: no byte there), and the
// blocks the patch has.
struct BlockMap {
  std::array<int8_t, kLinear> blockAt{};
  BlockSet all;
};

BlockMap MakeBlockMap(int32_t model) {
  BlockMap map;
  map.blockAt.fill(-1);
  for (int i = 0; i <= LastByteOf(model); ++i) {
    const int32_t a = ParamIndexToAddress(i, 0, model);
    if (a == kNoAddress) continue;
    const int block = (a >> 8) & 0xFF;
    const int linear = block * 128 + (a & 0xFF);
    if (block >= kBlocks || linear >= kLinear) continue;
    map.blockAt[static_cast<size_t>(linear)] = static_cast<int8_t>(block);
    map.all.set(static_cast<size_t>(block));
  }
  return map;
}

// The maps of the models met in one call.
class BlockMaps {
 public:
  const BlockMap& Of(int32_t model) {
    auto& map = maps_[static_cast<size_t>(ModelSlot(model))];
    if (!map) map = MakeBlockMap(model);
    return *map;
  }

 private:
  std::array<std::optional<BlockMap>, 5> maps_;
};

// The model of a Roland data set of one of the five units, 0 for anything else.
int32_t DataSetModel(std::span<const uint8_t> m) {
  if (m.size() < 3 || m[1] != 0x41) return 0;
  for (int32_t model : kAllModels) {
    const std::span<const uint8_t> id = RolandModelId(model);
    const size_t command = 3 + id.size();
    if (m.size() > command && std::equal(id.begin(), id.end(), m.begin() + 3) && m[command] == kDT1) return model;
  }
  return 0;
}

// One patch's messages as they came.
struct Seen {
  CutPatch patch;
  BlockSet reached;
  std::vector<std::pair<size_t, size_t>> messages;  // first byte, and the next message's F0
};

}  // namespace

WholePatches KeepWholePatches(std::span<const uint8_t> received) {
  BlockMaps maps;
  std::vector<Seen> patches;
  std::map<std::tuple<int32_t, int32_t, int32_t>, size_t> byKey;
  const size_t n = received.size();
  size_t p = 0;
  while (p < n) {
    if (received[p] != 0xF0) {
      ++p;
      continue;
    }
    size_t e = p + 1;
    while (e < n && received[e] < 0x80) ++e;
    if (e >= n || received[e] != 0xF7) {
      p = e;  // cut short: not patch data, kept as it is
      continue;
    }
    const std::span<const uint8_t> m = received.subspan(p, e + 1 - p);
    const int32_t model = DataSetModel(m);
    const size_t at = static_cast<size_t>(RolandHeaderLength(model)) + 1;  // the first address byte
    // Address, at least one data byte and the checksum before F7.
    if (model != 0 && m.size() >= at + 7) {
      const SysExTarget t = LookUpSysExAddress(model, true, m[at], m[at + 1], m[at + 2], m[at + 3]);
      BlockSet reached;
      if (t.kind == SysExTargetKind::kPatch) {
        const BlockMap& map = maps.Of(model);
        const int start = m[at + 2] * 128 + m[at + 3];
        const int count = static_cast<int>(m.size() - at - 6);
        for (int k = 0; k < count && start + k < kLinear; ++k) {
          const int8_t block = map.blockAt[static_cast<size_t>(start + k)];
          if (block >= 0) reached.set(static_cast<size_t>(block));
        }
      }
      // A message that reaches none of the patch's bytes is no part of it.
      if (reached.any()) {
        auto [it, added] = byKey.try_emplace(std::make_tuple(model, t.bank, t.number), patches.size());
        if (added) patches.push_back({{model, t.bank, t.number}, {}, {}});
        patches[it->second].reached |= reached;
        // Taken out with whatever follows it up to the next message, so that the bytes on either
        // side never join into a message of their own.
        size_t next = e + 1;
        while (next < n && received[next] != 0xF0) ++next;
        patches[it->second].messages.emplace_back(p, next);
      }
    }
    p = e + 1;
  }

  WholePatches out;
  std::vector<std::pair<size_t, size_t>> dropped;
  for (const Seen& s : patches) {
    if ((s.reached & maps.Of(s.patch.model).all) == maps.Of(s.patch.model).all) {
      ++out.wholePatches;
      continue;
    }
    out.cut.push_back(s.patch);
    dropped.insert(dropped.end(), s.messages.begin(), s.messages.end());
  }
  std::sort(dropped.begin(), dropped.end());
  out.bytes.reserve(n);
  size_t from = 0;
  for (const auto& [first, last] : dropped) {
    out.bytes.insert(out.bytes.end(), received.begin() + static_cast<std::ptrdiff_t>(from),
                     received.begin() + static_cast<std::ptrdiff_t>(first));
    from = last;
  }
  out.bytes.insert(out.bytes.end(), received.begin() + static_cast<std::ptrdiff_t>(from), received.end());
  return out;
}

std::string CutPatchNumber(const CutPatch& patch) {
  cPatch place;
  place.SetPatchFormat(patch.model);
  place.SetBank(patch.bank);
  place.SetNum(patch.num);
  return place.Number();
}

std::string CutDataText(const std::vector<CutPatch>& cut, int64_t messagesLost) {
  // A message box stays readable: a whole bank that was cut is summed up after these.
  constexpr size_t kListed = 12;
  std::string text;
  if (!cut.empty()) {
    text = "The data from the unit was cut off. These patches did not arrive whole and were not loaded:";
    for (size_t k = 0; k < cut.size() && k < kListed; ++k) text += "\r\n" + CutPatchNumber(cut[k]);
    if (cut.size() > kListed) text += "\r\nand " + std::to_string(cut.size() - kListed) + " more";
  }
  if (messagesLost > 0) {
    if (!text.empty()) text += "\r\n\r\n";
    text += std::to_string(messagesLost) + (messagesLost == 1 ? " message" : " messages") +
            " from the unit could not be kept.";
  }
  return text;
}

}  // namespace tnr
