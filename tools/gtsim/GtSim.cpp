/*
 * Simulates a unit on the MIDI bus for tests: user patches, one or two temporary patches and a
 * sparse system area, addressed by four 7-bit bytes. Receive() is the entry point; it tracks the
 * spacing of SysEx arrivals, follows bank and program changes through ChannelMessage(), takes DT1
 * writes through Write() and answers RQ1 requests through Answer(). Answer() and BulkDump() read
 * stored bytes through Read() and Locate(), split them into DT1 messages shaped per model, and
 * time each one by how long the one before it takes on the wire. Cut() then drops everything from
 * a chosen SysEx message on. Counters and recorded steps build up across calls until
 * ResetCounters().
 */
#include "GtSim.h"

#include <algorithm>

#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/ModelFacts.h"
#include "model/PatchLayout.h"

namespace tnr::gtsim {
namespace {

// How the unit answers a request, beyond what the program knows of it.
struct AnswerShape {
  // Only the unit's model code; the entry is picked by matching it.
  int32_t model;
  int maxData;           // longest DT1 the unit sends
  bool shortPieceFirst;  // a run longer than maxData is split with its short piece first
};

// Models not listed fall back to the first entry's shape in AnswerShapeOf().
constexpr AnswerShape kAnswerShapes[] = {
    {kGT3, 128, false}, {kGT5, 128, false}, {kGT6, 128, false}, {kGT8, 256, false}, {kGT10, 242, true},
};

const AnswerShape& AnswerShapeOf(int32_t model) {
  for (const AnswerShape& a : kAnswerShapes)
    if (a.model == model) return a;
  return kAnswerShapes[0];
}

// 31,250 bits per second is 31.25 bits per ms; at ten bits a byte that is 3.125 bytes per ms, so a
// 100-byte message takes 32 ms.
constexpr double kWireBytesPerMs = 3.125;  // 31,250 baud, ten bits a byte
constexpr int32_t kMaxRequest = 1 << 16;   // the largest area one request may ask for
constexpr size_t kMaxSystemBytes = 1 << 20;
// Offsets within a patch are byte 8 times 128 plus byte 0, so they fit in 0..4095.
constexpr int kOffsets = 32 * 128;  // patch blocks 0..31, 128 addresses each

int Byte(int32_t address, int shift) { return (address >> shift) & 0x7F; }

}  // namespace

// Packs the four 7-bit address bytes into one contiguous number, so that adding one steps over a
// byte boundary. For example, 00 00 00 7F gives 127, and FromLinear(128) gives 00 00 01 00.
int32_t ToLinear(int32_t a) { return Byte(a, 24) << 21 | Byte(a, 16) << 14 | Byte(a, 8) << 7 | Byte(a, 0); }

int32_t FromLinear(int32_t l) {
  return ((l >> 21) & 0x7F) << 24 | ((l >> 14) & 0x7F) << 16 | ((l >> 7) & 0x7F) << 8 | (l & 0x7F);
}

// A code that is not a model becomes kGT10, and the device id keeps only its low seven bits.
Unit::Unit(int32_t model, uint8_t deviceId) : model_(IsModelCode(model) ? model : kGT10), deviceId_(deviceId & 0x7F) {
  const ModelFacts& f = *FactsOf(model_);
  userFirst_ = static_cast<uint8_t>(f.userFirstByte);
  // The temporary patch, and the second one the program's re-send and editor link write to.
  tempFirst_.push_back(static_cast<uint8_t>(f.tempFirstByte));
  if (f.editTempByte != f.tempFirstByte) tempFirst_.push_back(static_cast<uint8_t>(f.editTempByte));
  user_.resize(static_cast<size_t>(f.UserPatches()));
  temp_.resize(tempFirst_.size());
  // Maps each in-patch offset to the parameter index stored there. When two indexes share an
  // offset, the later index wins; offsets with no parameter stay -1.
  offsetToIndex_.assign(kOffsets, -1);
  for (int i = 0; i <= LastByteOf(model_); ++i) {
    int32_t a = ParamIndexToAddress(i, 0, model_);
    int off = Byte(a, 8) * 128 + Byte(a, 0);
    if (a != kNoAddress && off < kOffsets) offsetToIndex_[static_cast<size_t>(off)] = static_cast<int16_t>(i);
  }
}

int32_t Unit::DeviceIdAddress(int32_t model) {
  switch (model) {
    case kGT8: return 0x01040003;
    case kGT10: return 0x00020003;
    default: return -1;
  }
}

int Unit::UserPatchCount() const { return static_cast<int>(user_.size()); }

int32_t Unit::UserPatchAddress(int n) const {
  if (n < 0 || n >= UserPatchCount()) return -1;
  // Each first byte holds 128 patches. For example, n = 130 is at (userFirst_ + 1) 02 00 00.
  return ((userFirst_ + n / 128) << 24) | ((n % 128) << 16);
}

std::vector<int32_t> Unit::TempPatchAddresses() const {
  std::vector<int32_t> out;
  for (uint8_t t : tempFirst_) out.push_back(t << 24);
  return out;
}

uint8_t* Unit::Locate(int32_t address) {
  return const_cast<uint8_t*>(static_cast<const Unit*>(this)->Locate(address));
}

const uint8_t* Unit::Locate(int32_t address) const {
  int a1 = Byte(address, 24), a2 = Byte(address, 16);
  const Patch* patch = nullptr;
  for (size_t k = 0; k < tempFirst_.size(); ++k)
    if (a1 == tempFirst_[k] && a2 == 0) patch = &temp_[k];
  if (!patch && a1 >= userFirst_) {
    // The first and second bytes count patches, 128 to each first byte.
    int n = (a1 - userFirst_) * 128 + a2;
    if (n >= 0 && n < UserPatchCount()) patch = &user_[static_cast<size_t>(n)];
  }
  if (!patch) return nullptr;
  int off = Byte(address, 8) * 128 + Byte(address, 0);
  // Only offsets that hold a parameter resolve, so bytes between parameters read as absent.
  if (off >= kOffsets || offsetToIndex_[static_cast<size_t>(off)] < 0) return nullptr;
  return &patch->bytes[static_cast<size_t>(offsetToIndex_[static_cast<size_t>(off)])];
}

std::optional<uint8_t> Unit::Read(int32_t address) const {
  if (const uint8_t* p = Locate(address)) return *p;
  auto it = system_.find(ToLinear(address));
  if (it != system_.end()) return it->second;
  return std::nullopt;
}

bool Unit::IsQuickSetting(int32_t address) const {
  // The GT-10 keeps ten quick-setting records at 30 00 .. 30 09, above its user patches: 1693
  // bytes laid out as a patch (00 00..05 55, 06 00..09 63, 0A 00..0D 62) and 600 more from 40 00.
  if (model_ != kGT10 || Byte(address, 24) != 0x30 || Byte(address, 16) > 9) return false;
  const int o = Byte(address, 8) * 128 + Byte(address, 0);
  // 725 is 05 55, 768 + 483 is 09 63, 1280 + 482 is 0D 62 and 8192 is 40 00; the four spans hold
  // 726 + 484 + 483 + 600 bytes.
  return o <= 725 || (o >= 768 && o <= 768 + 483) || (o >= 1280 && o <= 1280 + 482) || (o >= 8192 && o <= 8192 + 599);
}

bool Unit::Write(int32_t address, uint8_t value) {
  if (uint8_t* p = Locate(address)) {
    *p = value & 0x7F;
    return true;
  }
  int a1 = Byte(address, 24);
  // Below the user patches lies the system area; a unit that takes its temporary patch only when
  // told (the GT-5) also takes the one byte that tells it.
  const ModelFacts& f = *FactsOf(model_);
  // This is the GT-5 take byte, which lies inside the temporary patch's address range but is kept
  // in the system area.
  const bool takeByte = f.takeOffset >= 0 && address == (f.editTempByte << 24) + f.takeOffset;
  if (a1 < userFirst_ || takeByte || IsQuickSetting(address)) {
    int32_t l = ToLinear(address);
    // Once the cap is reached, existing system addresses can still be overwritten, but new ones
    // are refused.
    if (system_.size() >= kMaxSystemBytes && !system_.count(l)) return false;
    system_[l] = value & 0x7F;
    return true;
  }
  return false;
}

std::vector<uint8_t> Unit::PatchBytes(int32_t base) const {
  std::vector<uint8_t> out(static_cast<size_t>(LastByteOf(model_) + 1), 0);
  for (int i = 0; i <= LastByteOf(model_); ++i) {
    auto v = Read(ParamIndexToAddress(i, base, model_));
    // Indexes with no stored byte read as 0xFF, a value no stored 7-bit byte can have.
    out[static_cast<size_t>(i)] = v.value_or(0xFF);
  }
  return out;
}

std::vector<uint8_t> Unit::DataSet(int32_t address, std::span<const uint8_t> data, bool badChecksum) const {
  std::vector<uint8_t> m = BuildSysExMessage(address, data, model_, kDT1, deviceId_);
  // The second-last byte is the checksum, just before F7; adding one to it modulo 128 breaks it.
  if (badChecksum && m.size() >= 2) m[m.size() - 2] = static_cast<uint8_t>((m[m.size() - 2] + 1) & 0x7F);
  return m;
}

std::vector<Outgoing> Unit::Answer(int32_t address, int32_t size) const {
  const AnswerShape& f = AnswerShapeOf(model_);
  // A negative size gives an empty answer, and a huge size is held to 65,536 addresses.
  size = std::clamp(size, 0, kMaxRequest);
  int32_t start = ToLinear(address);
  // Runs of addresses the unit has, each split into messages of at most maxData bytes.
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> pieces;
  auto flush = [&](int32_t runStart, std::vector<uint8_t>& run) {
    size_t n = run.size();
    if (n == 0) return;
    size_t max = static_cast<size_t>(f.maxData);
    size_t count = (n + max - 1) / max;
    // For example, a 500-byte run with maxData 242 and the short piece first splits 16, 242, 242.
    // With maxData 256 and the short piece last it splits 256, 244.
    size_t first = f.shortPieceFirst ? n - (count - 1) * max : std::min(n, max);
    size_t pos = 0;
    for (size_t k = 0; k < count; ++k) {
      size_t len = k == 0 ? first : std::min(max, n - pos);
      pieces.emplace_back(runStart + static_cast<int32_t>(pos),
                          std::vector<uint8_t>(run.begin() + static_cast<long>(pos),
                                               run.begin() + static_cast<long>(pos + len)));
      pos += len;
    }
    run.clear();
  };
  std::vector<uint8_t> run;
  int32_t runStart = start;
  for (int32_t k = 0; k < size; ++k) {
    auto v = Read(FromLinear(start + k));
    // A missing address ends the current run, so a gap in a request yields separate messages.
    if (!v) {
      flush(runStart, run);
      continue;
    }
    if (run.empty()) runStart = start + k;
    run.push_back(*v);
  }
  flush(runStart, run);

  std::vector<Outgoing> out;
  double delay = behaviour.answerDelayMs;
  for (auto& [linear, data] : pieces) {
    out.push_back({delay, DataSet(FromLinear(linear), data, behaviour.badChecksums)});
    // The first message waits answerDelayMs; each later one waits for the previous message to
    // leave the wire.
    delay = static_cast<double>(out.back().bytes.size()) / kWireBytesPerMs;
  }
  return out;
}

bool Unit::IsPatchStart(int32_t address) const {
  for (int32_t temp : TempPatchAddresses())
    if (address == temp) return true;
  for (int n = 0; n < UserPatchCount(); ++n)
    if (address == UserPatchAddress(n)) return true;
  return false;
}

std::vector<Outgoing> Unit::Cut(std::vector<Outgoing> out) const {
  // A negative cutAfter keeps everything. Only messages that start with F0 are counted, and the
  // (cutAfter+1)th SysEx and all that follow are dropped. Channel messages before that point stay.
  if (behaviour.cutAfter < 0) return out;
  int sysex = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    if (out[k].bytes.empty() || out[k].bytes[0] != 0xF0) continue;
    if (++sysex > behaviour.cutAfter) {
      out.resize(k);
      break;
    }
  }
  return out;
}

std::vector<Outgoing> Unit::BulkDump(const DumpOptions& options) const {
  std::vector<Outgoing> out;
  // The system area: consecutive stored addresses go out together.
  auto it = system_.begin();
  while (it != system_.end()) {
    int32_t first = it->first, last = first;
    // Groups system keys whose linear addresses follow one another by one into a single request.
    while (std::next(it) != system_.end() && std::next(it)->first == last + 1) {
      ++it;
      ++last;
    }
    ++it;
    auto part = Answer(FromLinear(first), last - first + 1);
    out.insert(out.end(), part.begin(), part.end());
  }
  for (int n = 0; n < UserPatchCount(); ++n) {
    auto part = Answer(UserPatchAddress(n), kOffsets);
    out.insert(out.end(), part.begin(), part.end());
  }
  // After every mixEvery-th message, inserts a controller message (value 1..126) and a program
  // change on channel 1 (0..127), counted up by k.
  if (options.mixEvery > 0) {
    std::vector<Outgoing> mixed;
    int sysex = 0;
    for (auto& o : out) {
      mixed.push_back(std::move(o));
      if (++sysex % options.mixEvery == 0) {
        const int k = sysex / options.mixEvery;
        mixed.push_back({0, PedalControl(0, options.mixController, 1 + k % 126)});
        mixed.push_back({0, {0xC0, static_cast<uint8_t>(k % 128)}});
      }
    }
    out = std::move(mixed);
  }
  const double speed = options.speed > 0 ? options.speed : 1;
  // Gaps are recomputed here for every message after the first, including the inserted ones; speed
  // 2 halves each gap.
  for (size_t k = 1; k < out.size(); ++k)
    out[k].delayMs = static_cast<double>(out[k - 1].bytes.size()) / kWireBytesPerMs / speed;
  return Cut(std::move(out));
}

void Unit::Fill(uint32_t seed) {
  // A fixed linear congruential sequence, so the same seed fills the same bytes. Write() keeps the
  // low seven bits of each top byte.
  uint32_t x = seed * 2654435761u + 1;
  for (int n = 0; n < UserPatchCount(); ++n) {
    const int32_t base = UserPatchAddress(n);
    for (int i = 0; i <= LastByteOf(model_); ++i) {
      x = x * 1664525u + 1013904223u;
      const int32_t a = ParamIndexToAddress(i, base, model_);
      if (a != kNoAddress) Write(a, static_cast<uint8_t>(x >> 24));
    }
  }
}

std::vector<uint8_t> Unit::PedalControl(int channel, int controller, int value) {
  return {static_cast<uint8_t>(0xB0 | (channel & 15)), static_cast<uint8_t>(controller & 0x7F),
          static_cast<uint8_t>(value & 0x7F)};
}

void Unit::ResetCounters() {
  messagesReceived = sysexReceived = writesStored = requestsAnswered = rejected = strayBytes = 0;
  tooClose.clear();
  steps.clear();
  closestGapMs = -1;
  lastSentFromMs_ = -1;
}

void Unit::ChannelMessage(std::span<const uint8_t> m) {
  if (behaviour.channel < 0 || m.size() < 2 || (m[0] & 0x0F) != behaviour.channel) return;
  const int kind = m[0] & 0xF0;
  // Controller 0 sets the bank. A following program change selects bank * 100 + program; bank 1,
  // program 5 is patch 105.
  if (kind == 0xB0 && m.size() >= 3 && m[1] == 0) bank_ = m[2] & 0x7F;
  if (kind != 0xC0) return;
  const int n = bank_ * 100 + (m[1] & 0x7F);
  Step step;
  // Patches beyond the user count are recorded as -1 and leave the temporary patches unchanged.
  step.patch = n < UserPatchCount() ? n : -1;
  // Records what the temporary patches held before the program change copied the user patch into
  // them.
  for (int32_t temp : TempPatchAddresses()) step.before.push_back(PatchBytes(temp));
  if (step.patch >= 0)
    for (Patch& t : temp_) t = user_[static_cast<size_t>(n)];
  steps.push_back(std::move(step));
}

std::vector<Outgoing> Unit::Receive(std::span<const uint8_t> m, double timeMs, double sentFromMs) {
  ++messagesReceived;
  if (!m.empty() && m[0] != 0xF0) ChannelMessage(m);
  if (m.empty() || m[0] != 0xF0) return {};
  ++sysexReceived;
  // This message left at the latest when it arrived, the one before at the earliest when the
  // bus could first have taken it: the most the two can have been apart.
  if (lastSentFromMs_ >= 0) {
    const double gap = timeMs - lastSentFromMs_;
    if (closestGapMs < 0 || gap < closestGapMs) closestGapMs = gap;
    // The recorded index is this message's zero-based position among SysEx messages received since
    // the last reset.
    if (behaviour.minGapMs > 0 && gap < behaviour.minGapMs) tooClose.push_back({sysexReceived - 1, gap});
  }
  // A negative sentFromMs means the sender gave no departure time, so the arrival time is used.
  lastSentFromMs_ = sentFromMs >= 0 ? std::min(sentFromMs, timeMs) : timeMs;

  // A whole Roland message of this model (F0 .. F7, nothing but data bytes between) for this
  // unit's device id or for all, with its checksum right.
  const std::optional<RolandFrame> frame = ReadRolandFrame(m.subspan(1));
  // Device id 0x7F is accepted alongside the unit's own id.
  const bool ok = frame && frame->model == model_ && (frame->deviceId == deviceId_ || frame->deviceId == 0x7F) &&
                  frame->Whole() && frame->length + 2 == m.size() && m.back() == 0xF7;
  if (!ok || !frame->ChecksumRight()) {
    ++rejected;
    return {};
  }
  const int32_t address = frame->Address();
  const std::span<const uint8_t> data = frame->data;
  if (frame->command == kDT1) {
    int32_t l = ToLinear(address);
    const int32_t idAddress = behaviour.takesDeviceId ? DeviceIdAddress(model_) : -1;
    const int32_t idAt = idAddress >= 0 ? ToLinear(idAddress) : -1;
    for (size_t k = 0; k < data.size(); ++k) {
      if (!Write(FromLinear(l + static_cast<int32_t>(k)), data[k])) ++strayBytes;
      // Writing the device-id address changes the id that later messages must carry.
      if (idAt >= 0 && l + static_cast<int32_t>(k) == idAt) deviceId_ = data[k] & 0x7F;
    }
    // Counts whole messages, even when some of their bytes were strays.
    ++writesStored;
    return {};
  }
  if (frame->command == kRQ1 && data.size() == 4) {
    // A silent unit neither answers nor counts the request.
    if (behaviour.silent) return {};
    ++requestsAnswered;
    int32_t size = data[0] << 21 | data[1] << 14 | data[2] << 7 | data[3];
    // For models other than the GT-8 and GT-10, a request at a patch start is widened to at least
    // a whole patch block of 4096 addresses.
    if (model_ != kGT8 && model_ != kGT10 && IsPatchStart(address)) size = std::max(size, kOffsets);
    return Cut(Answer(address, size));
  }
  ++rejected;
  return {};
}

}  // namespace tnr::gtsim
