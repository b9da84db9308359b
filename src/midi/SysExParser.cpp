#include "midi/SysExParser.h"

#include <algorithm>

#include "midi/SysExAddressMap.h"
#include "midi/SysExMessage.h"
#include "model/ModelFacts.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

constexpr uint8_t kF0 = 0xF0;
constexpr uint8_t kF7 = 0xF7;

// A Standard MIDI File gives a SysEx event's length as a variable-length number of at most
// four bytes.
constexpr int kMaxLengthBytes = 4;

struct ImageRun {
  int32_t model;
  int imageFirst;
  int imageLast;
  int storeFirst;
};
constexpr ImageRun kImageRuns[] = {
    {kGT3, 1, 5, 2},          {kGT3, 7, 354, 1048},      {kGT3, 355, 2274, 1396},
    {kGT5, 1, 6, 4365},       {kGT5, 7, 354, 5150},      {kGT5, 2275, 2288, 5498},
    {kGT5, 2289, 2308, 5512}, {kGT6, 1, 5, 7024},        {kGT6, 7, 354, 8074},
    {kGT6, 355, 2274, 8422},  {kGT6, 2309, 2335, 10342}, {kGT6, 2336, 2345, 10369},
    {kGT6, 2346, 2360, 10379}, {kGT8, 2361, 2367, 10402}, {kGT8, 2368, 2369, 10410},
    {kGT8, 2370, 2408, 11465}, {kGT8, 7, 354, 11511},    {kGT8, 355, 2274, 11859},
    {kGT8, 2409, 2429, 13779}, {kGT8, 2430, 2439, 13800}, {kGT8, 2440, 2454, 13810},
    {kGT8, 2455, 2469, 13825}, {kGT10, 2470, 2488, 19169},
};

class Walk {
 public:
  Walk(std::span<const uint8_t> buffer, PatchCollection& patches, SystemImage& image,
       FileInfo& info, SystemDataStore& store, ChecksumQuestion& question,
       const ParseOptions& options, ParseResult& result)
      : buf_(buffer), last_(buffer.size() - 1), patches_(patches), image_(image), info_(info),
        store_(store), question_(question), options_(options), result_(result) {}

  bool Run();

 private:
  enum class Frame { kWhole, kCut, kNone };
  // What a whole message was to the walk: the user refused its checksum (the walk ends), read
  // (placed, or a damaged data set of the five units, whose patch is written whole), or unread.
  enum class Met { kRefused, kRead, kUnread };
  bool ReadMessages();
  Frame MidiEventFrame(size_t start, size_t& q, size_t& e) const;
  void NoteDamaged(size_t q, size_t end);
  void NoteDamaged(const RolandFrame& frame);
  void NoteIncomplete(int32_t model, int32_t bank, int32_t number);
  bool UnknownAddress(int32_t model, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4) const;
  void ListIncomplete(const cPatch* record, int32_t model, int32_t bank, int32_t number);
  void Finish();
  bool OwnInfoBlockEnd(size_t q, size_t& end) const;
  void ReadInfoBlock(size_t q);
  Met RolandMessage(size_t q, size_t e);
  void KeepUnread(size_t q, size_t e);
  void StorePatch(const ModelFacts& facts, const SysExTarget& t, uint8_t a3, uint8_t a4,
                  std::span<const uint8_t> data);
  void StoreArea(const SysExTarget& t, std::span<const uint8_t> data);
  cPatch* NewPatch(int32_t model, int32_t bank, int32_t number);

  std::span<const uint8_t> buf_;
  const size_t last_;  // the last index of the buffer
  PatchCollection& patches_;
  SystemImage& image_;
  FileInfo& info_;
  SystemDataStore& store_;
  ChecksumQuestion& question_;
  const ParseOptions& options_;
  ParseResult& result_;

  bool agreed_ = false;  // the user chose to load data with checksum errors
  int32_t patchModel_ = 0;
  int32_t patchBank_ = -1;
  int32_t patchNumber_ = 0;
  cPatch* newest_ = nullptr;  // the patch record this walk created last

  // A patch whose damaged message came before any record of it: the next record, if it is that
  // patch's, is incomplete; otherwise none of its messages was whole.
  struct PendingPatch {
    int32_t model, bank, number;
  };
  std::optional<PendingPatch> pending_;
  // The incomplete patches in the order met; `record` is null for a patch not loaded. Names are
  // taken at the end, as a patch's name may come in a later message.
  struct Incomplete {
    const cPatch* record;
    int32_t model, bank, number;
  };
  std::vector<Incomplete> incomplete_;
};

// A data set at block a3 of a patch fills it: through the PatchBlockMap, or, where the unit's
// address blocks are not that map, only at one of its address blocks.
bool IsPatchPart(const ModelFacts& facts, uint8_t a3) {
  return facts.addressedByBlockMap || FindAddressBlock(facts, a3) != nullptr;
}

// A data set at this target lands in a patch, the store or the image.
bool Lands(const ModelFacts& facts, const SysExTarget& t, uint8_t a3) {
  return t.kind != SysExTargetKind::kNothing && (t.kind != SysExTargetKind::kPatch || IsPatchPart(facts, a3));
}

bool Walk::Run() {
  const bool ranToTheEnd = ReadMessages();
  Finish();
  return ranToTheEnd;
}

bool Walk::ReadMessages() {
  size_t p = 0;
  while (p < last_) {
    while (p < last_ && buf_[p] != kF0) ++p;
    if (p >= last_) break;
    const size_t start = p;
    // q is the byte before the message body (F0, or the last length byte of a MIDI-file event),
    // e the message's F7; the body's offsets from q are the same in both kinds of file.
    size_t q = start;
    size_t e = 0;
    if (options_.MidiFile) {
      const Frame frame = MidiEventFrame(start, q, e);
      if (frame != Frame::kWhole) {
        // An event whose length passes its F7 or the end of the file was cut short. Either way
        // (the F0 may also lie inside a delta time or a meta event) go on from the next byte.
        if (frame == Frame::kCut) NoteDamaged(q, e);
        p = start + 1;
        continue;
      }
      size_t end;
      if (buf_[q + 1] == 0x00 && OwnInfoBlockEnd(q, end) && end == e) {
        ReadInfoBlock(q);
        p = e + 1;
        continue;
      }
    } else {
      // The program's own blocks are framed by their declared length: their length field may
      // hold an F7 or other bytes of 80h and more.
      size_t end;
      if (buf_[q + 1] == 0x00 && OwnInfoBlockEnd(q, end)) {
        ReadInfoBlock(q);
        p = end + 1;
        continue;
      }
      // A message ends at its first status byte; any other than F7 cuts it short, and that byte
      // may begin the next message.
      e = q + 1;
      while (e <= last_ && buf_[e] < 0x80) ++e;
      if (e > last_) {
        NoteDamaged(q, e);
        break;
      }
      if (buf_[e] != kF7) {
        NoteDamaged(q, e);
        p = e;
        continue;
      }
    }
    const Met met = RolandMessage(q, e);
    if (met == Met::kRefused) return false;
    if (met == Met::kUnread) KeepUnread(q, e);
    p = e + 1;
  }
  if (options_.FromUnit && result_.model != 0) BuildMemoryImage(result_.model, image_, store_);
  return true;
}

// q: the last length byte; e: where the event's F7 should be (past the end when the length
// runs past it).
Walk::Frame Walk::MidiEventFrame(size_t start, size_t& q, size_t& e) const {
  size_t n = 0;
  size_t i = start + 1;
  for (int count = 0;; ++i) {
    if (i > last_ || count == kMaxLengthBytes) return Frame::kNone;
    const uint8_t b = buf_[i];
    n = n * 128 + (b & 0x7F);
    ++count;
    if (b < 0x80) break;
  }
  q = i;
  if (n > last_ - i) {
    e = last_ + 1;
    return Frame::kCut;
  }
  e = i + n;
  return buf_[e] == kF7 ? Frame::kWhole : Frame::kCut;
}

bool Walk::OwnInfoBlockEnd(size_t q, size_t& end) const {
  if (last_ - q < kInfoHeaderLength + kInfoTextLengthBytes) return false;
  if (!std::equal(std::begin(kInfoHeaderAfterF0), std::end(kInfoHeaderAfterF0), buf_.begin() + q + 1)) return false;
  const uint8_t code = buf_[q + 6];
  size_t payloadEnd;  // one past the payload
  if (IsInfoDateCode(code)) {
    payloadEnd = q + kInfoHeaderLength + kInfoDateLength;
    if (payloadEnd > last_) return false;
    if (std::any_of(buf_.begin() + q + 7, buf_.begin() + payloadEnd,
                    [](uint8_t b) { return b > 0x7F; }))
      return false;
  } else if (IsInfoTextCode(code)) {
    uint32_t raw = 0;
    for (int k = 0; k < 4; ++k) raw |= static_cast<uint32_t>(buf_[q + 7 + k]) << (8 * k);
    const auto n = static_cast<int32_t>(raw);
    const size_t textFirst = q + kInfoHeaderLength + kInfoTextLengthBytes;
    if (n < 0 || static_cast<size_t>(n) > last_ - textFirst) return false;
    payloadEnd = textFirst + static_cast<size_t>(n);
    if (std::any_of(buf_.begin() + textFirst, buf_.begin() + payloadEnd,
                    [](uint8_t b) { return b > 0x7F; }))
      return false;
  } else {
    return false;
  }
  if (buf_[payloadEnd] != kF7) return false;
  end = payloadEnd;
  return true;
}

void Walk::ReadInfoBlock(size_t q) {
  const size_t payload = q + kInfoHeaderLength;
  switch (buf_[q + 6]) {
    case kInfoCreatedOn: info_.createdOn = ReadInfoDate(buf_, payload); break;
    case kInfoLastSavedOn: info_.lastSavedOn = ReadInfoDate(buf_, payload); break;
    case kInfoCreatedBy: info_.createdBy = ReadInfoText(buf_, payload); break;
    case kInfoLastSavedBy: info_.lastSavedBy = ReadInfoText(buf_, payload); break;
    case kInfoOther: info_.otherInfo = ReadInfoText(buf_, payload); break;
    // Patch items belong to the patch read last; before the first patch they are dropped.
    case kInfoPatchCreatedOn:
      if (newest_) newest_->SetCreateDate(ReadInfoDate(buf_, payload));
      break;
    case kInfoPatchCreator:
      if (newest_) newest_->SetCreator(ReadInfoText(buf_, payload));
      break;
    case kInfoPatchSongId:
      if (newest_) newest_->SetSongID(ReadInfoText(buf_, payload));
      break;
    case kInfoPatchText:
      if (newest_) newest_->SetInfoText(ReadInfoText(buf_, payload));
      break;
    default: break;
  }
}

// A message of the five units that the walk passes over. Bytes q+1 .. end-1 are what the
// message holds.
void Walk::NoteDamaged(size_t q, size_t end) {
  const std::optional<RolandFrame> frame = ReadRolandFrame(buf_.subspan(q + 1, end - q - 1));
  if (frame) NoteDamaged(*frame);
}

// A damaged data set is counted, and its patch noted when the address before the damage is whole
// (a status byte inside ends what can be read).
void Walk::NoteDamaged(const RolandFrame& frame) {
  if (frame.command != kDT1) return;
  ++result_.damagedMessages;
  if (frame.address.size() < 4) return;
  const ModelFacts& facts = *FactsOf(frame.model);
  const uint8_t a1 = frame.address[0], a2 = frame.address[1], a3 = frame.address[2], a4 = frame.address[3];
  const SysExTarget t = LookUpSysExAddress(frame.model, options_.FromUnit, a1, a2, a3, a4);
  if (t.kind == SysExTargetKind::kPatch && IsPatchPart(facts, a3)) {
    NoteIncomplete(frame.model, t.bank, t.number);
  } else if (!result_.firstDamagedUnknownAddress && !Lands(facts, t, a3) &&
             UnknownAddress(frame.model, a1, a2, a3, a4)) {
    result_.firstDamagedUnknownAddress = std::array<uint8_t, 4>{a1, a2, a3, a4};
    result_.damagedUnknownModel = frame.model;
  }
}

// Of a data set that lands nowhere: from a file, the unit's system data that only the store keeps
// is known; from the unit, nothing that lands nowhere is.
bool Walk::UnknownAddress(int32_t model, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4) const {
  return options_.FromUnit || IsUnknownInAFile(model, a1, a2, a3, a4);
}

void Walk::NoteIncomplete(int32_t model, int32_t bank, int32_t number) {
  // The message would have gone to the record being filled, or would have started a new one.
  if (newest_ && model == patchModel_ && bank == patchBank_ && number == patchNumber_) {
    ListIncomplete(newest_, model, bank, number);
    return;
  }
  if (pending_ && pending_->model == model && pending_->bank == bank && pending_->number == number)
    return;
  if (pending_) ListIncomplete(nullptr, pending_->model, pending_->bank, pending_->number);
  pending_ = PendingPatch{model, bank, number};
}

void Walk::ListIncomplete(const cPatch* record, int32_t model, int32_t bank, int32_t number) {
  // One entry per record, and one per patch that has none.
  const bool listed = std::any_of(incomplete_.begin(), incomplete_.end(), [&](const Incomplete& i) {
    return record ? i.record == record
                  : !i.record && i.model == model && i.bank == bank && i.number == number;
  });
  if (listed) return;
  incomplete_.push_back({record, model, bank, number});
}

void Walk::Finish() {
  if (pending_) ListIncomplete(nullptr, pending_->model, pending_->bank, pending_->number);
  pending_.reset();
  for (const Incomplete& i : incomplete_) {
    IncompletePatch& out = result_.incompletePatches.emplace_back();
    out.model = i.model;
    out.bank = i.bank;
    out.num = i.number;
    out.loaded = i.record != nullptr;
    if (i.record) out.name = i.record->Name();
  }
}

Walk::Met Walk::RolandMessage(size_t q, size_t e) {
  const std::span<const uint8_t> body = buf_.subspan(q + 1, e - q - 1);
  const std::optional<RolandFrame> frame = ReadRolandFrame(body);
  if (!frame || frame->command != kDT1) return Met::kUnread;  // another model, maker or command
  // Too short for the address and the checksum, or (only a MIDI file's framing lets them in)
  // status bytes inside: passed over as damaged.
  if (!frame->Whole() || frame->length < body.size()) {
    NoteDamaged(*frame);
    return Met::kRead;
  }
  const int32_t model = frame->model;
  const ModelFacts& facts = *FactsOf(model);
  if (!frame->ChecksumRight() && facts.checksumChecked && !agreed_) {
    if (!question_.LoadAnyway(options_.file)) return Met::kRefused;
    agreed_ = true;
  }
  result_.ReceivedDeviceId = frame->deviceId;
  result_.model = model;

  const uint8_t a1 = frame->address[0], a2 = frame->address[1], a3 = frame->address[2], a4 = frame->address[3];
  const SysExTarget t = LookUpSysExAddress(model, options_.FromUnit, a1, a2, a3, a4);
  const bool placed = Lands(facts, t, a3);
  if (placed) {
    ++result_.placedMessages;
  } else if (!result_.firstUnknownAddress && UnknownAddress(model, a1, a2, a3, a4)) {
    result_.firstUnknownAddress = std::array<uint8_t, 4>{a1, a2, a3, a4};
    result_.unknownAddressModel = model;
  }
  switch (t.kind) {
    case SysExTargetKind::kPatch: StorePatch(facts, t, a3, a4, frame->data); break;
    case SysExTargetKind::kStore:
    case SysExTargetKind::kImage: StoreArea(t, frame->data); break;
    case SysExTargetKind::kNothing: break;
  }
  return placed ? Met::kRead : Met::kUnread;
}

// q: the byte before the message's body, e: its F7.
void Walk::KeepUnread(size_t q, size_t e) {
  const std::span<const uint8_t> body = buf_.subspan(q + 1, e - q);
  // With a status byte inside it is no message that could be written or sent as it stands.
  if (std::any_of(body.begin(), body.end() - 1, [](uint8_t b) { return b > 0x7F; })) return;
  std::vector<uint8_t>& kept = result_.unreadMessages.emplace_back();
  kept.reserve(body.size() + 1);
  kept.push_back(kF0);
  kept.insert(kept.end(), body.begin(), body.end());
}

void Walk::StorePatch(const ModelFacts& facts, const SysExTarget& t, uint8_t a3, uint8_t a4,
                      std::span<const uint8_t> data) {
  if (!IsPatchPart(facts, a3)) return;
  const int32_t model = facts.model;
  // A message of another model never adds to a record of this one, even at the same number.
  if (!newest_ || model != patchModel_ || t.bank != patchBank_ || t.number != patchNumber_) {
    newest_ = NewPatch(model, t.bank, t.number);
    patchModel_ = model;
    patchBank_ = t.bank;
    patchNumber_ = t.number;
    if (pending_) {
      const bool same = pending_->model == model && pending_->bank == t.bank &&
                        pending_->number == t.number;
      if (same) ListIncomplete(newest_, model, t.bank, t.number);
      else ListIncomplete(nullptr, pending_->model, pending_->bank, pending_->number);
      pending_.reset();
    }
  }
  for (size_t k = 0; k < data.size(); ++k)
    if (const int i = PatchByteAt(model, a3, a4 + static_cast<int>(k)); i >= 0) newest_->SetData(i, data[k]);
}

cPatch* Walk::NewPatch(int32_t model, int32_t bank, int32_t number) {
  auto rec = std::make_unique<cPatch>();
  rec->SetBank(bank);
  rec->SetNum(number);
  rec->SetPatchFormat(model);
  rec->SetOriginalPatchFormat(model);
  rec->SetNotSaved(options_.FromUnit);
  if (options_.FromUnit) {
    rec->SetCreateDate(options_.now);
    rec->SetCreator(options_.userName);
  }
  cPatch* raw = rec.get();
  ++result_.patchesAdded;
  if (patches_.empty()) {
    patches_.push_back(std::move(rec));
    return raw;
  }
  // After the last record whose key is not greater; a record with the same key is an older
  // copy of this patch and is marked deleted.
  const int key = PatchOrderKey(*raw);
  size_t n = patches_.size() - 1;
  while (n > 0 && PatchOrderKey(*patches_[n]) > key) --n;
  const int found = PatchOrderKey(*patches_[n]);
  if (found == key) patches_[n]->SetDeleted(true);
  const size_t at = found > key ? n : n + 1;
  patches_.insert(patches_.begin() + static_cast<std::ptrdiff_t>(at), std::move(rec));
  return raw;
}

void Walk::StoreArea(const SysExTarget& t, std::span<const uint8_t> data) {
  const size_t skip = static_cast<size_t>(t.skip);
  if (data.size() <= skip) return;
  data = data.subspan(skip);
  const size_t room = static_cast<size_t>(t.last - t.first + 1);
  const size_t count = std::min(room, t.nibblePair ? data.size() / 2 : data.size());
  for (size_t j = 0; j < count; ++j) {
    uint8_t v;
    if (t.nibblePair) {
      // Each byte carries a nibble; anything above 15 in it is not data.
      v = static_cast<uint8_t>(((data[2 * j] & 0x0F) << 4) | (data[2 * j + 1] & 0x0F));
    } else {
      v = data[j];
    }
    const int index = t.first + static_cast<int>(j);
    if (t.kind == SysExTargetKind::kStore) store_.Set(index, v);
    else image_.Set(index, v);
  }
}

}  // namespace

bool ParseSysExData(std::span<const uint8_t> buffer, PatchCollection& patches, SystemImage& image,
                    FileInfo& info, SystemDataStore& store, ChecksumQuestion& question,
                    const ParseOptions& options, ParseResult* result) {
  ParseResult local;
  ParseResult& res = result ? *result : local;
  res = ParseResult{};
  if (buffer.size() < 2) return false;
  Walk walk(buffer, patches, image, info, store, question, options, res);
  return walk.Run();
}

void BuildMemoryImage(int32_t model, SystemImage& image, const SystemDataStore& store) {
  for (const ImageRun& run : kImageRuns) {
    if (run.model != model) continue;
    for (int i = run.imageFirst; i <= run.imageLast; ++i)
      image.Set(i, store.Get(run.storeFirst + (i - run.imageFirst)));
  }
}

size_t FindSysExEnd(std::span<const uint8_t> buffer, size_t p) {
  if (buffer.empty()) return 0;
  const size_t last = buffer.size() - 1;
  for (size_t i = p; i <= last; ++i)
    if (buffer[i] == kF7) return i;
  return last;
}

}  // namespace tnr
