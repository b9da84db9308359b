#include "midi/UnitPlaying.h"

#include <vector>

#include "model/ModelFacts.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

// A byte the unit may or may not have taken: no patch byte (seven bits) ever equals it.
constexpr uint8_t kUnknown = 0xFF;

int AddressByte(int32_t address, int shift) { return static_cast<int>((static_cast<uint32_t>(address) >> shift) & 0x7F); }

}  // namespace

UnitPlaying::Entry* UnitPlaying::EntryOf(int32_t model) {
  const int slot = ModelSlot(model);
  return slot < 0 ? nullptr : &entries_[static_cast<size_t>(slot)];
}

void UnitPlaying::Record(int32_t model, const Bytes& bytes, Source source, By by) {
  Entry* e = EntryOf(model);
  if (!e) return;
  e->valid = true;
  e->by = by;
  e->heardAt = e->changes;
  e->output = link_.OutputName();
  e->source = source;
  e->bytes = bytes;
}

const UnitPlaying::Entry* UnitPlaying::Standing(int32_t model) const {
  const int slot = ModelSlot(model);
  if (slot < 0) return nullptr;
  const Entry& e = entries_[static_cast<size_t>(slot)];
  return e.valid && e.output == link_.OutputName() ? &e : nullptr;
}

bool UnitPlaying::Plays(int32_t model, const Bytes& bytes) const {
  const Entry* e = Standing(model);
  return e && e->bytes == bytes;
}

bool UnitPlaying::PlaysPatchOf(int32_t model, const Source& source) const {
  const Entry* e = Standing(model);
  return e && source.patch && e->source == source;
}

bool UnitPlaying::EditorHeardLast(int32_t model) const {
  const Entry* e = Standing(model);
  return e && e->by == By::kEditor && e->heardAt == e->changes;
}

void UnitPlaying::EditorMovedOn(int32_t model) {
  if (Entry* e = EntryOf(model)) e->by = By::kWindow;
}

void UnitPlaying::Forget(const void* window) {
  for (Entry& e : entries_)
    if (e.source.window == window) e.source = {};
}

template <typename Put>
void UnitPlaying::Place(int32_t model, int32_t address, size_t count, Put put) {
  Entry* e = EntryOf(model);
  if (!e) return;
  const ModelFacts& f = *FactsOf(model);
  const int first = AddressByte(address, 24);
  // The take byte of a unit that takes its temporary patch only when told changes no patch byte.
  if (f.takeOffset >= 0 && address == RolandAddress(f.editTempByte, 0, 0, 0) + f.takeOffset) return;
  // What goes out on another output than the record's never reaches its unit.
  if (e->valid && e->output != link_.OutputName()) return;
  if (first != f.editTempByte) {
    // The unit's other temporary patch areas may be the one it plays under another address:
    // what a write there does to it, the program cannot tell. Anything else is not the patch.
    if (first == f.tempFirstByte || first == f.tempAliasByte) End(model);
    return;
  }
  ++e->changes;
  if (!e->valid) return;
  std::vector<int> at(count);
  for (size_t k = 0; k < count; ++k) {
    const int i = AddressByte(address, 16) != 0
                      ? -1
                      : PatchByteAt(model, AddressByte(address, 8), AddressByte(address, 0) + static_cast<int>(k));
    if (i < 0) {
      e->valid = false;
      return;
    }
    at[k] = i;
  }
  for (size_t k = 0; k < count; ++k) put(*e, at[k], k);
}

void UnitPlaying::Wrote(int32_t model, int32_t address, std::span<const uint8_t> data) {
  Place(model, address, data.size(), [&](Entry& e, int i, size_t k) { e.bytes[static_cast<size_t>(i)] = data[k]; });
}

void UnitPlaying::Dropped(int32_t model, int32_t address, size_t count) {
  Place(model, address, count, [](Entry& e, int i, size_t) { e.bytes[static_cast<size_t>(i)] = kUnknown; });
}

void UnitPlaying::End(int32_t model) {
  for (int32_t m : kAllModels)
    if (model == 0 || model == m) {
      Entry& e = *EntryOf(m);
      if (e.valid && e.output != link_.OutputName()) continue;
      ++e.changes;
      e.valid = false;
    }
}

}  // namespace tnr
