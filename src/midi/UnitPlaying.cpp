#include "midi/UnitPlaying.h"

namespace tnr {

void UnitPlaying::Record(int32_t model, const Bytes& bytes, const std::string& output, uint64_t writes, By by) {
  const int slot = ModelSlot(model);
  if (slot < 0) return;
  Entry& e = entries_[static_cast<size_t>(slot)];
  e.valid = true;
  e.by = by;
  e.writes = writes;
  e.output = output;
  e.bytes = bytes;
}

const UnitPlaying::Entry* UnitPlaying::Standing(int32_t model, const std::string& output, uint64_t writes) const {
  const int slot = ModelSlot(model);
  if (slot < 0) return nullptr;
  const Entry& e = entries_[static_cast<size_t>(slot)];
  return e.valid && e.writes == writes && e.output == output ? &e : nullptr;
}

bool UnitPlaying::Plays(int32_t model, const Bytes& bytes, const std::string& output, uint64_t writes) const {
  const Entry* e = Standing(model, output, writes);
  return e && e->bytes == bytes;
}

bool UnitPlaying::EditorHeardLast(int32_t model, const std::string& output, uint64_t writes) const {
  const Entry* e = Standing(model, output, writes);
  return e && e->by == By::kEditor;
}

void UnitPlaying::EditorMovedOn() {
  for (Entry& e : entries_) e.by = By::kWindow;
}

}  // namespace tnr
