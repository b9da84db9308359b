#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/FileInfoBlock.h"
#include "midi/SystemImage.h"
#include "model/Patch.h"
#include "model/SystemDataStore.h"

namespace tnr {

// Patch records: a bank window's patches, or what one read brought in.
using PatchCollection = std::vector<std::unique_ptr<cPatch>>;

// Whole SysEx messages, each F0 .. F7 as it stands.
using SysExMessages = std::vector<std::vector<uint8_t>>;

// The text of the checksum question, asked with Yes (default) and No under the title "Tonarium".
inline constexpr const char* kChecksumQuestionText =
    "Errors found in data checksum(s).\r\nThe data may be ok, or may be corrupted.\r\n"
    "Load the patch data anyway?";

// Asks the user whether data with checksum errors is loaded; the bank window answers with a
// message box, tests answer themselves.
class ChecksumQuestion {
 public:
  virtual ~ChecksumQuestion() = default;
  // True: load the data anyway (asked at most once per walk). `file`: where the data comes from,
  // as ParseOptions names it; empty for data from the unit.
  virtual bool LoadAnyway(const std::string& file) = 0;
};

struct ParseOptions {
  bool FromUnit = false;  // the bytes came from the unit: system data goes to the store
  bool MidiFile = false;  // the bytes are a Standard MIDI File
  std::string userName;   // creator of patches received from the unit
  double now = 0;         // their creation date (DateValueNow() in the program)
  // The file the bytes come from, as the user knows it (its path, or an archive entry's name),
  // for the checksum question; empty for the unit's data.
  std::string file;
};

// A patch that a damaged message belonged to: the message was passed over, so the patch holds
// zeros where that message's bytes belong, or, when none of its messages was whole, it was not
// loaded at all.
struct IncompletePatch {
  int32_t model = 0;
  int32_t bank = 0;
  int32_t num = 0;
  bool loaded = false;  // a patch record holds it
  std::string name;     // the record's name; empty when it was not loaded

  bool operator==(const IncompletePatch&) const = default;
};

struct ParseResult {
  // The device id byte of the last Roland message used; none when no message was used.
  std::optional<uint8_t> ReceivedDeviceId;
  // The model of the last Roland message used; 0 when none was.
  int32_t model = 0;
  // Patch records added by the walk.
  int patchesAdded = 0;
  // Data messages of the five units passed over as damaged: cut short (by the end of the bytes
  // or by a status byte, which also stands for a data byte above 7Fh) or too short to hold an
  // address and a checksum. Other makers' and models' messages are not counted.
  int damagedMessages = 0;
  // The patches those messages belonged to, as far as their address was whole, in the order
  // their damage was met; one entry per patch record (or per patch not loaded).
  std::vector<IncompletePatch> incompletePatches;
  // Whole data messages of the five units that landed in a patch, the store or the image.
  int placedMessages = 0;
  // The address (a1 a2 a3 a4) and model of the first whole data message of the five units that
  // landed nowhere at an address the program does not know for that model (from a file, the
  // unit's system data that only the store keeps is known).
  std::optional<std::array<uint8_t, 4>> firstUnknownAddress;
  int32_t unknownAddressModel = 0;
  // The same of the first damaged data set at such an address: passed over as every damaged
  // message is, so that nothing keeps it.
  std::optional<std::array<uint8_t, 4>> firstDamagedUnknownAddress;
  int32_t damagedUnknownModel = 0;
  // Whole messages the walk passed over unread, in the order met: other makers', models' and
  // commands' messages, messages shaped like the program's information that are not well formed
  // as it, and data sets of the five units at addresses that take nothing. Not the program's own
  // information, nor damaged data sets of the five units (their patches are written whole), nor
  // messages with status bytes inside (only a MIDI file's framing lets them in).
  SysExMessages unreadMessages;

  // The bytes were not what the program writes or a unit sends: the user is to be told.
  bool Damaged() const { return damagedMessages > 0; }
};

// The order in which a read of SysEx data keeps patches: ascending Bank * 5 + num.
inline int PatchOrderKey(const cPatch& p) { return p.Bank() * 5 + p.num(); }

// Reads the SysEx messages of `buffer` (a ".syx" file, a Standard MIDI File or what the unit
// sent) into the patch collection, the window's system image and file information, and, for data
// from the unit, into the store. Records are inserted in ascending order of Bank * 5 + num, and a
// place read again marks its older record deleted; both hold only for a collection kept in that
// order, which a bank window's is not once patches were added or moved there: data for such a
// window is read into a collection of its own. Returns false when there was nothing to read
// (fewer than two bytes) or the user refused data with checksum errors; what was read until then
// stays.
// Foreign, cut-short and malformed messages are passed over; those of the five units are
// counted in `result` with the patches they belonged to. The whole messages the walk does not
// read are handed back in `result` as they stand.
bool ParseSysExData(std::span<const uint8_t> buffer, PatchCollection& patches, SystemImage& image,
                    FileInfo& info, SystemDataStore& store, ChecksumQuestion& question,
                    const ParseOptions& options, ParseResult* result = nullptr);

// Copies the model's system data from the store into the image (nothing for an unknown model).
void BuildMemoryImage(int32_t model, SystemImage& image, const SystemDataStore& store);

// The index of the first F7 at or after p; the last index when there is none.
size_t FindSysExEnd(std::span<const uint8_t> buffer, size_t p);

}  // namespace tnr
