#include "files/PatchFileWriter.h"

#include <array>

#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// Blocks 0Fh on of the GT-3 and GT-6 and 16h on of the GT-8 repeat one run eight times.
template <size_t N>
constexpr std::array<PatchRun, N + 8> WithEight(const std::array<PatchRun, N>& head, int first,
                                                int size, int32_t offset) {
  std::array<PatchRun, N + 8> runs{};
  for (size_t i = 0; i < N; ++i) runs[i] = head[i];
  for (int k = 0; k < 8; ++k)
    runs[N + k] = {first + size * k, first + size * k + size - 1, offset + k * 0x100};
  return runs;
}

constexpr auto kGT3Runs = WithEight<15>(
    {{{0, 25, 0x000},    {26, 35, 0x100},   {36, 47, 0x200},   {48, 53, 0x300},
      {54, 66, 0x400},   {67, 76, 0x500},   {77, 177, 0x600},  {178, 185, 0x700},
      {186, 192, 0x800}, {193, 200, 0x900}, {201, 207, 0xA00}, {208, 219, 0xB00},
      {220, 230, 0xC00}, {231, 237, 0xD00}, {238, 245, 0xE00}}},
    246, 16, 0xF00);

constexpr PatchRun kGT5Runs[] = {{0, 23, 0x000},    {24, 151, 0x100},  {152, 199, 0x200},
                                 {200, 327, 0x300}, {328, 341, 0x400}, {342, 353, 0x500}};

constexpr auto kGT6Runs = WithEight<15>(
    {{{0, 41, 0x000},    {42, 58, 0x100},   {59, 65, 0x200},   {66, 81, 0x300},
      {82, 92, 0x400},   {93, 216, 0x500},  {217, 225, 0x600}, {226, 233, 0x700},
      {234, 242, 0x800}, {243, 249, 0x900}, {250, 260, 0xA00}, {261, 276, 0xB00},
      {277, 279, 0xC00}, {280, 288, 0xD00}, {289, 297, 0xE00}}},
    298, 12, 0xF00);

constexpr auto kGT8Head = WithEight<18>(
    {{{0, 129, 0x000},    {130, 138, 0x200},  {139, 143, 0x300},  {144, 148, 0x400},
      {149, 156, 0x600},  {157, 196, 0x700},  {197, 209, 0x800},  {210, 429, 0x900},
      {430, 455, 0xB00},  {456, 464, 0xC00},  {465, 474, 0xD00},  {475, 484, 0xE00},
      {485, 485, 0xF00},  {486, 499, 0x1100}, {500, 515, 0x1200}, {516, 517, 0x1300},
      {518, 519, 0x1400}, {520, 522, 0x1500}}},
    523, 17, 0x1600);

constexpr std::array<PatchRun, 27> GT8Runs() {
  std::array<PatchRun, 27> runs{};
  for (size_t i = 0; i < kGT8Head.size(); ++i) runs[i] = kGT8Head[i];
  runs[26] = {659, 659, 0x1E00};
  return runs;
}
constexpr auto kGT8Runs = GT8Runs();

// The last block (bytes 1594..1692) is part of the patch: a file without it would give the unit
// zeros there on the next send.
constexpr PatchRun kGT10Runs[] = {
    {0, 127, 0x000},     {128, 255, 0x100},   {256, 383, 0x200},   {384, 511, 0x300},
    {512, 639, 0x400},   {640, 725, 0x500},   {726, 853, 0x600},   {854, 981, 0x700},
    {982, 1109, 0x800},  {1110, 1209, 0x900}, {1210, 1337, 0xA00}, {1338, 1465, 0xB00},
    {1466, 1593, 0xC00}, {1594, 1692, 0xD00},
};

// System data written after the patches: image bytes first.. in `repeat` messages of `size`
// bytes, the k-th at address + k * step. Group 0 is written always, groups 1..5 (A..E) when a
// saved patch needs them.
struct SystemRun {
  int32_t model;
  int group;
  int first;
  int size;
  int32_t address;
  int repeat = 1;
  int32_t step = 0x100;
};
constexpr int kAlways = 0, kA = 1, kB = 2, kC = 3, kD = 4, kE = 5;
constexpr SystemRun kSystemRuns[] = {
    {kGT3, kAlways, 1, 5, 0x01000000},
    {kGT3, kA, 7, 12, 0x01040000, 29},
    {kGT3, kB, 355, 192, 0x01050000, 10, 0x200},

    {kGT5, kAlways, 1, 6, 0x01000000},
    {kGT5, kA, 7, 128, 0x01030000, 2},
    {kGT5, kA, 263, 92, 0x01030200},
    {kGT5, kC, 2289, 10, 0x01050000, 2},
    {kGT5, kD, 2275, 7, 0x01040000, 2},

    {kGT6, kAlways, 1, 1, 0x01000000},
    {kGT6, kAlways, 2, 4, 0x02000000},
    {kGT6, kA, 7, 12, 0x02040000, 29},
    {kGT6, kB, 355, 192, 0x02050000, 10, 0x200},
    {kGT6, kC, 2309, 9, 0x02060000, 3},
    {kGT6, kD, 2336, 5, 0x02070000, 2},
    {kGT6, kE, 2346, 5, 0x02080000, 3},

    // The unit's row at 01 00 00 00 holds seven bytes; the two image bytes after them are the
    // unit's bytes at 01 03 00 01.
    {kGT8, kAlways, 2361, 7, 0x01000000},
    {kGT8, kAlways, 2368, 2, 0x01030001},
    {kGT8, kA, 7, 12, 0x03000000, 29},
    {kGT8, kB, 355, 192, 0x03010000, 10, 0x200},
    {kGT8, kC, 2409, 7, 0x03020000, 3},
    {kGT8, kD, 2440, 5, 0x03040000, 3},
    {kGT8, kE, 2455, 5, 0x03050000, 3},

    {kGT10, kAlways, 2470, 19, 0x00000040},
};

}  // namespace

std::span<const PatchRun> PatchFileRuns(int32_t model) {
  switch (model) {
    case kGT3: return kGT3Runs;
    case kGT5: return kGT5Runs;
    case kGT6: return kGT6Runs;
    case kGT8: return kGT8Runs;
    case kGT10: return kGT10Runs;
    default: return {};
  }
}

uint8_t SystemGroupsOf(int32_t model, const cPatch& patch) {
  auto b = [&](int i) { return static_cast<int>(patch.Data(i)); };
  bool g[6] = {};
  switch (model) {
    case kGT3:
      g[kA] = b(78) == 0 && (b(83) > 28 || b(91) > 28);
      g[kB] = b(78) == 3 && b(111) > 29;
      break;
    case kGT5:
      g[kA] = b(81) == 0 && (b(86) == 1 || b(95) == 1);
      g[kC] = b(59) >= 12;
      g[kD] = b(54) > 10;
      break;
    case kGT6:
      g[kA] = b(95) == 2 && (b(113) > 28 || b(118) > 28);
      g[kB] = b(95) == 13 && b(182) > 29;
      g[kC] = b(68) > 29;
      g[kD] = b(61) == 15 || b(61) == 16;
      g[kE] = (b(44) == 0 && b(45) > 4) || (b(44) == 2 && b(56) > 4);
      break;
    case kGT8:
      g[kA] = b(212) == 22 && (b(341) > 28 || b(349) > 28);
      g[kB] = b(212) == 28 && b(390) > 29;
      g[kC] = b(163) >= 46 || b(180) >= 46;
      g[kD] = b(151) >= 30;
      g[kE] = b(141) > 5;
      break;
    default: break;
  }
  uint8_t bits = 0;
  for (int k = kA; k <= kE; ++k)
    if (g[k]) bits |= static_cast<uint8_t>(1u << (k - 1));
  return bits;
}

namespace {

// The DT1 messages of every patch not deleted; raises the groups they need.
bool WritePatches(const PatchCollection& patches, int32_t model, uint8_t deviceId,
                  Dt1FileForm form, bool withInformation, std::vector<uint8_t>& out,
                  uint8_t* groups, std::string& error) {
  const std::span<const PatchRun> runs = PatchFileRuns(model);
  if (runs.empty()) {
    error = "Unknown unit model";
    return false;
  }
  for (const auto& patch : patches) {
    if (!patch || patch->Deleted()) continue;
    const int32_t base = PatchPlaceAddress(model, patch->Bank(), patch->num());
    if (base < 0) {
      error = "Patch " + std::to_string(patch->Bank()) + "-" + std::to_string(patch->num()) +
              " has no place in the unit";
      return false;
    }
    const auto& bytes = patch->Bytes();
    for (const PatchRun& r : runs) {
      const std::span<const uint8_t> data(bytes.data() + r.first,
                                          static_cast<size_t>(r.last - r.first + 1));
      if (!WriteDT1ToFile(out, base + r.offset, data, model, deviceId, form)) {
        error = "Cannot build the messages of the patch";
        return false;
      }
    }
    if (groups) *groups |= SystemGroupsOf(model, *patch);
    if (withInformation)
      WritePatchInfoBlocks(out, patch->CreateDate(), patch->Creator(), patch->SongID(),
                           patch->InfoText());
  }
  return true;
}

}  // namespace

bool BuildPatchFile(const PatchCollection& patches, const SystemImage& sysData, FileInfo& info,
                    int32_t model, bool withInformation, const PatchFileOptions& options,
                    std::vector<uint8_t>& out, std::string& error) {
  std::vector<uint8_t> bytes;
  uint8_t groups = 0;
  if (!WritePatches(patches, model, options.deviceId, Dt1FileForm::kSysEx, withInformation,
                    bytes, &groups, error))
    return false;
  if (withInformation) {
    for (const SystemRun& r : kSystemRuns) {
      if (r.model != model) continue;
      if (r.group != kAlways && !(groups & (1u << (r.group - 1)))) continue;
      for (int k = 0; k < r.repeat; ++k) {
        std::vector<uint8_t> data(static_cast<size_t>(r.size));
        const int first = r.first + k * r.size;
        for (int j = 0; j < r.size; ++j) data[j] = sysData.Get(first + j);
        if (!WriteDT1ToFile(bytes, r.address + k * r.step, data, model, options.deviceId,
                            Dt1FileForm::kSysEx)) {
          error = "Cannot build the system data messages";
          return false;
        }
      }
    }
    WriteFileInfoBlocks(bytes, info, options.stampCreator, options.userName, options.now);
  }
  out = std::move(bytes);
  return true;
}

bool BuildMidiFile(const PatchCollection& patches, int32_t model, uint8_t deviceId,
                   std::vector<uint8_t>& out, std::string& error) {
  static constexpr uint8_t kHeader[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60,
                                        'M', 'T', 'r', 'k'};
  // Half a second per quarter note.
  static constexpr uint8_t kTempo[] = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
  static constexpr uint8_t kEndOfTrack[] = {0x14, 0xFF, 0x2F, 0x00};
  std::vector<uint8_t> events;
  if (!WritePatches(patches, model, deviceId, Dt1FileForm::kMidiEvent, false, events, nullptr,
                    error))
    return false;
  // The declared track length is that of the bytes that follow it.
  const uint64_t length = sizeof kTempo + events.size() + sizeof kEndOfTrack;
  if (length > 0xFFFFFFFFu) {
    error = "Too much data for one MIDI track";
    return false;
  }
  std::vector<uint8_t> file(std::begin(kHeader), std::end(kHeader));
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(length >> shift));
  file.insert(file.end(), std::begin(kTempo), std::end(kTempo));
  file.insert(file.end(), events.begin(), events.end());
  file.insert(file.end(), std::begin(kEndOfTrack), std::end(kEndOfTrack));
  out = std::move(file);
  return true;
}

}  // namespace tnr
