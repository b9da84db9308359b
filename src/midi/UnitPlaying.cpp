#include "midi/UnitPlaying.h"

namespace tnr {

void UnitPlaying::Record(int32_t model, const Bytes& bytes, By by) {
  const int slot = ModelSlot(model);
  if (slot < 0) return;
  Entry& e = entries_[static_cast<size_t>(slot)];
  e.valid = true;
  e.by = by;
  e.writes = link_.UnitWrites(model);
  e.output = link_.OutputName();
  e.bytes = bytes;
}

const UnitPlaying::Entry* UnitPlaying::Standing(int32_t model) const {
  const int slot = ModelSlot(model);
  if (slot < 0) return nullptr;
  const Entry& e = entries_[static_cast<size_t>(slot)];
  return e.valid && e.writes == link_.UnitWrites(model) && e.output == link_.OutputName() ? &e : nullptr;
}

bool UnitPlaying::Plays(int32_t model, const Bytes& bytes) const {
  const Entry* e = Standing(model);
  return e && e->bytes == bytes;
}

bool UnitPlaying::EditorHeardLast(int32_t model) const {
  const Entry* e = Standing(model);
  return e && e->by == By::kEditor;
}

void UnitPlaying::EditorMovedOn(int32_t model) {
  if (const int slot = ModelSlot(model); slot >= 0) entries_[static_cast<size_t>(slot)].by = By::kWindow;
}

}  // namespace tnr
