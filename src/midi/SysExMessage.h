#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/SystemDataStore.h"

namespace tnr {

// The maker id of Roland messages, and the Roland commands.
constexpr uint8_t kRolandMaker = 0x41;
constexpr uint8_t kRQ1 = 0x11;  // data request
constexpr uint8_t kDT1 = 0x12;  // data set

// The model id bytes that follow "41 dd" in a model's Roland messages (the row's rolandId);
// empty for a code that names no model.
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

// The parts of one Roland message of the five units: F0 41, device id, model id, command, four
// address bytes, the data bytes, the checksum, F7.
struct RolandFrame {
  uint8_t deviceId = 0;
  int32_t model = 0;  // the model whose id follows the device id
  uint8_t command = 0;
  // What follows the command as far as the message goes: the four address bytes (fewer in a
  // message cut short), then, in a whole message, the data bytes and the checksum.
  std::span<const uint8_t> address;
  std::span<const uint8_t> data;
  std::optional<uint8_t> checksum;
  // The bytes read after F0: up to the first status byte (the F7, or the byte that cut the
  // message short) or the end of the bytes.
  size_t length = 0;

  // The address and the checksum are there (the data may be empty).
  bool Whole() const { return checksum.has_value(); }
  // The four address bytes as one number; -1 when the message ends before them.
  int32_t Address() const;
  // Address, data and checksum add up to a multiple of 128.
  bool ChecksumRight() const;
};

// Reads the frame of a Roland message from the bytes that follow its F0 (in a Standard MIDI
// File, those that follow the event's length), never past the first status byte. Nothing when
// they do not begin with 41, a device id, the model id of one of the five units and a command.
std::optional<RolandFrame> ReadRolandFrame(std::span<const uint8_t> afterF0);

// How a DT1 message is written into a file: as plain SysEx (".syx"), or as a SysEx event of a
// Standard MIDI File track (delta time, F0, length, the rest of the message).
enum class Dt1FileForm { kSysEx, kMidiEvent };

// Appends one whole message F0 .. F7 to `out` in `form`; a SysEx event takes `deltaTicks`.
void WriteMessageToFile(std::vector<uint8_t>& out, std::span<const uint8_t> message,
                        uint8_t deltaTicks, Dt1FileForm form);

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
