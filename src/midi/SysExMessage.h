#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/SystemDataStore.h"

namespace tnr {

// Roland commands.
constexpr uint8_t kRQ1 = 0x11;  // data request
constexpr uint8_t kDT1 = 0x12;  // data set

// The model id bytes that follow "41 dd" in a model's Roland messages (00 1B, 00 04, 00 46,
// 00 00 06, 00 00 2F); empty for a code that names no model.
std::span<const uint8_t> RolandModelId(int32_t model);

// Bytes before the command byte: F0 41 dd and the model id (5 or 6); 0 for an unknown model.
int RolandHeaderLength(int32_t model);

// The value that brings the sum of `bytes` and itself to a multiple of 128.
uint8_t RolandChecksum(std::span<const uint8_t> bytes);

// The four 7-bit address bytes of a Roland address, most significant first.
std::array<uint8_t, 4> AddressBytes(int32_t address);

// One complete message F0 .. F7: header, command, address, the data bytes (each And 127), checksum.
// Empty (nothing to send) for an unknown model, a negative address or a device id above 127:
// a byte of 80h or more inside the message would cut it short on the wire.
std::vector<uint8_t> BuildSysExMessage(int32_t address, std::span<const uint8_t> data,
                                       int32_t model, uint8_t command, uint8_t deviceId);

// How a DT1 message is written into a file: as plain SysEx (".syx"), or as a SysEx event of a
// Standard MIDI File track (delta time, F0, length, the rest of the message).
enum class Dt1FileForm { kSysEx, kMidiEvent };

// Appends one DT1 message to `out`. In files a data value above 127 is written as 00 and adds
// nothing to the checksum. False, with nothing written, where BuildSysExMessage builds nothing.
bool WriteDT1ToFile(std::vector<uint8_t>& out, int32_t address, std::span<const uint8_t> data,
                    int32_t model, uint8_t deviceId, Dt1FileForm form);

// A three-byte channel message.
struct ShortMessage {
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
  bool operator==(const ShortMessage&) const = default;
};

// The bank select (control change 0) and the program change that step the unit to a patch, on the
// output channel setting (0..15), or on the input channel when that setting is 16. Nothing when the
// channel or a value does not fit a MIDI data byte.
std::optional<std::array<ShortMessage, 2>> BankProgramMessages(int32_t bank, int32_t program,
                                                               int32_t outputChannel,
                                                               int32_t inputChannel);

// True when the model has no own device id set in the store (and for any unknown model code).
bool UsesGlobalDeviceId(int32_t model, const SystemDataStore& store);

// The device id byte of a model's messages: the global id of the MIDI settings unless the model
// uses its own id from the store.
uint8_t DeviceIdForModel(int32_t model, uint8_t globalDeviceId, const SystemDataStore& store);

}  // namespace tnr
