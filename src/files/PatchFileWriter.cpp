/*
 * Builds the bytes of a patch file and of a Standard MIDI File from a window's patches.
 * BuildPatchFile writes, in order, the DT1 messages of each patch not deleted, the window's unread
 * messages, and (with information) the system data runs from kSystemRuns followed by the file
 * information blocks. SystemGroupsOf reads each saved patch's bytes to decide which optional
 * system groups must follow; WritePatches ORs these into one mask that gates the runs.
 * BuildMidiFile wraps the same patch messages, as MIDI events, in a single track without system
 * data.
 */
#include "files/PatchFileWriter.h"

#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/ModelFacts.h"

namespace tnr {
namespace {

// System data written after the patches: image bytes first.. in `repeat` messages of `size`
// bytes, the k-th at address + k * step. Group 0 is written always, groups 1..5 (A..E) when a
// saved patch needs them.
struct SystemRun {
  int32_t model;
  int group;
  int first;
  int size;
  int32_t address;
  // One message at 0x100 intervals unless a row says otherwise; only rows with repeat above 1 use
  // step.
  int repeat = 1;
  int32_t step = 0x100;
};
// A group's number minus one is its bit in the mask SystemGroupsOf returns: A is bit 0, E is bit
// 4.
constexpr int kAlways = 0, kA = 1, kB = 2, kC = 3, kD = 4, kE = 5;
// Rows are written in table order for the model, so within a model the row order is the message
// order in the file; a model with no rows gets no system data.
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

// Empty for a model FactsOf does not know, which WritePatches turns into a failure.
std::span<const PatchRun> PatchFileRuns(int32_t model) {
  const ModelFacts* f = FactsOf(model);
  return f ? f->fileBlocks : std::span<const PatchRun>();
}

// A model without a case here, such as the GT-10, gives 0, so only its kAlways rows are written.
// Example: a GT-8 patch with byte 212 = 22 and byte 341 = 30 sets group A, bit 0.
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
  // Group k lands on bit k - 1, the same test BuildPatchFile makes against each row's group.
  uint8_t bits = 0;
  for (int k = kA; k <= kE; ++k)
    if (g[k]) bits |= static_cast<uint8_t>(1u << (k - 1));
  return bits;
}

namespace {

// The DT1 messages of every patch not deleted; raises the groups they need.
Outcome WritePatches(const PatchCollection& patches, int32_t model, uint8_t deviceId,
                     Dt1FileForm form, bool withInformation, std::vector<uint8_t>& out,
                     uint8_t* groups) {
  const std::span<const PatchRun> runs = PatchFileRuns(model);
  if (runs.empty()) return Outcome::Failed("Unknown unit model");
  for (const auto& patch : patches) {
    if (!patch || patch->Deleted()) continue;
    // A negative address means the patch's bank and number are not a place of this model, and the
    // whole build fails.
    const int32_t base = PatchPlaceAddress(model, patch->Bank(), patch->num());
    if (base < 0)
      return Outcome::Failed("Patch " + std::to_string(patch->Bank()) + "-" +
                             std::to_string(patch->num()) + " has no place in the unit");
    const auto& bytes = patch->Bytes();
    for (const PatchRun& r : runs) {
      // Each run sends patch bytes first..last inclusive, to the patch's place address plus the
      // run's offset.
      const std::span<const uint8_t> data(bytes.data() + r.first,
                                          static_cast<size_t>(r.last - r.first + 1));
      if (!WriteDT1ToFile(out, base + r.offset, data, model, deviceId, form))
        return Outcome::Failed("Cannot build the messages of the patch");
    }
    // The MIDI builder passes no mask, since it writes no system data.
    if (groups) *groups |= SystemGroupsOf(model, *patch);
    if (withInformation)
      WritePatchInfoBlocks(out, patch->CreateDate(), patch->Creator(), patch->SongID(),
                           patch->InfoText());
  }
  return Outcome::Done();
}

// Messages of the window's file that the program does not read go back after the patches, as the
// file had them: a save must not drop what another editor or the unit put there.
Outcome WriteUnread(std::span<const std::vector<uint8_t>> unread, int32_t model, Dt1FileForm form,
                    std::vector<uint8_t>& out) {
  // A SysEx event gives the count of its bytes after F0 in at most four 7-bit groups.
  constexpr size_t kLongestCount = 0x0FFFFFFF;
  for (const std::vector<uint8_t>& message : unread) {
    // The count covers the bytes after F0, so a message may hold one byte more than kLongestCount.
    if (form == Dt1FileForm::kMidiEvent && message.size() > kLongestCount + 1)
      return Outcome::Failed("A message of the file is too long for a MIDI file");
    WriteMessageToFile(out, message, FactsOf(model)->fileDeltaTicks, form);
  }
  return Outcome::Done();
}

}  // namespace

Outcome BuildPatchFile(const PatchCollection& patches, const SystemImage& sysData, FileInfo& info,
                       int32_t model, bool withInformation, const PatchFileOptions& options,
                       std::vector<uint8_t>& out) {
  std::vector<uint8_t> bytes;
  uint8_t groups = 0;
  if (Outcome written = WritePatches(patches, model, options.deviceId, Dt1FileForm::kSysEx,
                                     withInformation, bytes, &groups);
      !written)
    return written;
  if (Outcome written = WriteUnread(options.unread, model, Dt1FileForm::kSysEx, bytes); !written)
    return written;
  if (withInformation) {
    for (const SystemRun& r : kSystemRuns) {
      if (r.model != model) continue;
      // An optional row is skipped unless some saved patch raised its group's bit.
      if (r.group != kAlways && !(groups & (1u << (r.group - 1)))) continue;
      for (int k = 0; k < r.repeat; ++k) {
        std::vector<uint8_t> data(static_cast<size_t>(r.size));
        // Example: GT-3 group B, k = 1: image bytes 547..738 go to 0x01050200.
        const int first = r.first + k * r.size;
        for (int j = 0; j < r.size; ++j) data[j] = sysData.Get(first + j);
        if (!WriteDT1ToFile(bytes, r.address + k * r.step, data, model, options.deviceId,
                            Dt1FileForm::kSysEx))
          return Outcome::Failed("Cannot build the system data messages");
      }
    }
    // The file information blocks come after the system data, closing the file.
    WriteFileInfoBlocks(bytes, info, options.stampCreator, options.userName, options.now);
  }
  out = std::move(bytes);
  return Outcome::Done();
}

Outcome BuildMidiFile(const PatchCollection& patches, int32_t model, uint8_t deviceId,
                      std::vector<uint8_t>& out, std::span<const std::vector<uint8_t>> unread) {
  // Format 0, one track, 0x60 = 96 ticks per quarter note; the track's four-byte length is
  // appended after "MTrk".
  static constexpr uint8_t kHeader[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60,
                                        'M', 'T', 'r', 'k'};
  // Half a second per quarter note.
  static constexpr uint8_t kTempo[] = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
  // End of track, 0x14 = 20 ticks after the last event.
  static constexpr uint8_t kEndOfTrack[] = {0x14, 0xFF, 0x2F, 0x00};
  std::vector<uint8_t> events;
  if (Outcome written =
          WritePatches(patches, model, deviceId, Dt1FileForm::kMidiEvent, false, events, nullptr);
      !written)
    return written;
  if (Outcome written = WriteUnread(unread, model, Dt1FileForm::kMidiEvent, events); !written)
    return written;
  // The declared track length is that of the bytes that follow it.
  const uint64_t length = sizeof kTempo + events.size() + sizeof kEndOfTrack;
  // The length must fit the chunk's four-byte field.
  if (length > 0xFFFFFFFFu) return Outcome::Failed("Too much data for one MIDI track");
  std::vector<uint8_t> file(std::begin(kHeader), std::end(kHeader));
  // The length is written big-endian, most significant byte first.
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(length >> shift));
  file.insert(file.end(), std::begin(kTempo), std::end(kTempo));
  file.insert(file.end(), events.begin(), events.end());
  file.insert(file.end(), std::begin(kEndOfTrack), std::end(kEndOfTrack));
  out = std::move(file);
  return Outcome::Done();
}

}  // namespace tnr
