/*
 * Builds, reads and writes the Roland SysEx messages of the units, and makes the bank and program
 * messages that select a patch. BeginMessage writes the header that BuildSysExMessage and
 * WriteDT1ToFile share; each then adds the data, a checksum over the address and data bytes, and
 * F7. ReadRolandFrame splits received bytes into a RolandFrame by matching model ids from the
 * kModelFacts table. The frame's spans point into the caller's buffer, so that buffer must outlive
 * the frame.
 */
#include "midi/SysExMessage.h"

#include <algorithm>

#include "model/AddressMap.h"
#include "model/ModelFacts.h"

namespace tnr {
namespace {

// Writes header, command and address into a message; the caller adds data, checksum and F7.
bool BeginMessage(std::vector<uint8_t>& out, int32_t address, int32_t model, uint8_t command,
                  uint8_t deviceId) {
  std::span<const uint8_t> id = RolandModelId(model);
  // Every check comes before the first push, so on false `out` is left as it was.
  if (id.empty() || address < 0 || deviceId > 0x7F || command > 0x7F) return false;
  out.push_back(0xF0);
  out.push_back(kRolandMaker);
  out.push_back(deviceId);
  out.insert(out.end(), id.begin(), id.end());
  out.push_back(command);
  std::array<uint8_t, 4> a = AddressBytes(address);
  out.insert(out.end(), a.begin(), a.end());
  return true;
}

// Writes value as a MIDI variable-length number: 7-bit groups, most significant first, with the
// high bit set on all but the last. For example, 200 = 1*128 + 72 becomes 81 48. A 32-bit value
// needs at most five groups.
void AppendVariableLength(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(static_cast<uint8_t>(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

}  // namespace

std::span<const uint8_t> RolandModelId(int32_t model) {
  const ModelFacts* f = FactsOf(model);
  return f ? f->rolandId : std::span<const uint8_t>();
}

int RolandHeaderLength(int32_t model) {
  std::span<const uint8_t> id = RolandModelId(model);
  return id.empty() ? 0 : 3 + static_cast<int>(id.size());
}

uint8_t RolandChecksum(std::span<const uint8_t> bytes) {
  unsigned sum = 0;
  for (uint8_t b : bytes) sum += b;
  // For a sum of 300: 300 % 128 = 44, and 128 - 44 = 84. The outer % 128 turns a sum that is
  // already a multiple of 128 into 0 rather than 128.
  return static_cast<uint8_t>((128 - sum % 128) % 128);
}

std::array<uint8_t, 4> AddressBytes(int32_t address) {
  // The first byte is the quotient, not masked: no address in use reaches 80h in it, and a
  // negative address is refused before a message is built.
  return {static_cast<uint8_t>(address / 16777216), static_cast<uint8_t>((address >> 16) & 0x7F),
          static_cast<uint8_t>((address >> 8) & 0x7F), static_cast<uint8_t>(address & 0x7F)};
}

int32_t RolandFrame::Address() const {
  if (address.size() != 4) return kNoAddress;
  return RolandAddress(address[0], address[1], address[2], address[3]);
}

bool RolandFrame::ChecksumRight() const {
  if (!checksum) return false;
  unsigned sum = *checksum;
  for (uint8_t b : address) sum += b;
  for (uint8_t b : data) sum += b;
  return sum % 128 == 0;
}

std::optional<RolandFrame> ReadRolandFrame(std::span<const uint8_t> afterF0) {
  // The body stops at the first byte above 7Fh, so neither the F7 nor a status byte that cut the
  // message short is part of it; `length` keeps how many bytes that was.
  const auto statusAt = std::find_if(afterF0.begin(), afterF0.end(), [](uint8_t b) { return b > 0x7F; });
  const std::span<const uint8_t> body = afterF0.first(static_cast<size_t>(statusAt - afterF0.begin()));
  if (body.size() < 2 || body[0] != kRolandMaker) return std::nullopt;
  // Models are tried in table order, and the first whose id matches the bytes after the device id
  // is taken.
  for (const ModelFacts& f : kModelFacts) {
    const size_t header = 2 + f.rolandId.size() + 1;  // maker, device id, model id, command
    if (body.size() < header || !std::equal(f.rolandId.begin(), f.rolandId.end(), body.begin() + 2))
      continue;
    RolandFrame frame;
    frame.deviceId = body[1];
    frame.model = f.model;
    frame.command = body[header - 1];
    frame.length = body.size();
    const std::span<const uint8_t> rest = body.subspan(header);
    frame.address = rest.first(std::min<size_t>(rest.size(), 4));
    // With five or more bytes after the command, the last is the checksum and those between the
    // address and it are the data. For example, 4 address bytes, 3 data bytes and a checksum make
    // 8, giving data of 3. With fewer, checksum stays empty and Whole() is false.
    if (rest.size() >= 5) {
      frame.data = rest.subspan(4, rest.size() - 5);
      frame.checksum = rest.back();
    }
    return frame;
  }
  return std::nullopt;
}

std::vector<uint8_t> BuildSysExMessage(int32_t address, std::span<const uint8_t> data,
                                       int32_t model, uint8_t command, uint8_t deviceId) {
  std::vector<uint8_t> msg;
  // 13 is the framing at its longest: F0, 41, device id, a three-byte model id, command, four
  // address bytes, checksum and F7.
  msg.reserve(data.size() + 13);
  if (!BeginMessage(msg, address, model, command, deviceId)) return {};
  // Points at the four address bytes; the checksum covers address and data, not the header or the
  // command.
  const size_t first = msg.size() - 4;
  for (uint8_t b : data) msg.push_back(b & 0x7F);
  msg.push_back(RolandChecksum(std::span(msg).subspan(first)));
  msg.push_back(0xF7);
  return msg;
}

bool WriteDT1ToFile(std::vector<uint8_t>& out, int32_t address, std::span<const uint8_t> data,
                    int32_t model, uint8_t deviceId, Dt1FileForm form) {
  std::vector<uint8_t> msg;
  msg.reserve(data.size() + 13);
  if (!BeginMessage(msg, address, model, kDT1, deviceId)) return false;
  const size_t first = msg.size() - 4;
  // Unlike BuildSysExMessage, which masks each byte, a value above 7Fh is written as 00 here.
  for (uint8_t b : data) msg.push_back(b > 0x7F ? 0 : b);
  msg.push_back(RolandChecksum(std::span(msg).subspan(first)));
  msg.push_back(0xF7);
  // FactsOf is not null here, because BeginMessage succeeded only if the model has a Roland id.
  WriteMessageToFile(out, msg, FactsOf(model)->fileDeltaTicks, form);
  return true;
}

void WriteMessageToFile(std::vector<uint8_t>& out, std::span<const uint8_t> message,
                        uint8_t deltaTicks, Dt1FileForm form) {
  if (message.empty()) return;
  if (form == Dt1FileForm::kMidiEvent) {
    out.push_back(deltaTicks);
    out.push_back(0xF0);
    // The length counts every byte after F0, the closing F7 included.
    AppendVariableLength(out, static_cast<uint32_t>(message.size() - 1));
  } else {
    out.push_back(0xF0);
  }
  // The message's own F0 is skipped, as both forms have already written one.
  out.insert(out.end(), message.begin() + 1, message.end());
}

std::optional<std::array<ShortMessage, 2>> BankProgramMessages(int32_t bank, int32_t program,
                                                               int32_t outputChannel,
                                                               int32_t inputChannel) {
  // An output setting of 16 means the messages follow the input channel.
  const int32_t channel = outputChannel == 16 ? inputChannel : outputChannel;
  if (channel < 0 || channel > 15) return std::nullopt;
  if (bank < 0 || bank > 127 || program < 0 || program > 127) return std::nullopt;
  const auto c = static_cast<uint8_t>(channel);
  return std::array<ShortMessage, 2>{
      ShortMessage{static_cast<uint8_t>(0xB0 + c), 0, static_cast<uint8_t>(bank)},
      ShortMessage{static_cast<uint8_t>(0xC0 + c), static_cast<uint8_t>(program), 0}};
}

bool UsesGlobalDeviceId(int32_t model, const SystemDataStore& store) {
  const int flag = SystemDataStore::UseOwnIdIndex(model);
  // A negative index means the model has no own-id setting in the store.
  return flag < 0 || store.Get(flag) == 0;
}

uint8_t DeviceIdForModel(int32_t model, uint8_t globalDeviceId, const SystemDataStore& store) {
  return store.EffectiveDeviceId(model, globalDeviceId);
}

}  // namespace tnr
