#include "model/Patch.h"

#include "model/ModelFacts.h"
#include "model/PatchLayout.h"

namespace tnr {

uint8_t NameCodeToAnsi(uint8_t code) {
  if (code < 32) return ' ';
  if (code == 126) return 187;
  if (code == 127) return 171;
  return code;
}

uint8_t AnsiToNameCode(uint8_t ansi) {
  if (ansi == 187) return 126;
  if (ansi == 171) return 127;
  // A patch byte is a 7-bit value: any other character past 127 would break the SysEx message
  // that carries the name, so it becomes "?".
  if (ansi > 127) return '?';
  return ansi;
}

uint8_t cPatch::Data(int i) const {
  if (i < 0 || i > kLastPatchByte) return 255;
  return data_[i];
}

void cPatch::SetData(int i, uint8_t b) {
  if (i < 0 || i > kLastPatchByte) return;
  data_[i] = b;
}

uint8_t cPatch::IData(int i, int j) const {
  const ModelLayout* layout = LayoutOf(patchFormat_);
  if (!layout) return 0;
  const PatchBlock* block = FindBlock(*layout, i);
  if (!block) return 0;
  int bitByte, bitValue;
  if (patchFormat_ == kGT5 && j == 0 && GT5SwitchBit(i, bitByte, bitValue))
    return (data_[bitByte] & bitValue) != 0 ? 1 : 0;  // one switch bit of the shared byte
  if (j < 0) return 255;
  // Reads take any offset from the block start; only writes are held to the block limit.
  return Data(block->start + j);
}

void cPatch::SetIData(int i, int j, uint8_t b) {
  const ModelLayout* layout = LayoutOf(patchFormat_);
  if (!layout) return;
  const PatchBlock* block = FindBlock(*layout, i);
  if (!block || j < 0) return;
  int bitByte, bitValue;
  if (patchFormat_ == kGT5 && j == 0 && GT5SwitchBit(i, bitByte, bitValue)) {
    // A received switch only ever sets its bit: the record starts with the bits clear.
    if (b != 0) data_[bitByte] = static_cast<uint8_t>(data_[bitByte] | bitValue);
    return;
  }
  int index;
  if (j < block->limit)
    index = block->start + j;
  else if (block->overflow >= 0 && j >= 128)
    index = block->overflow + (j - 128);
  else
    return;
  SetData(index, b);
}

namespace {

// Clips first..last to the model and to the array; false when the request is out of range.
bool FitMove(int32_t model, int first, int& last, size_t arraySize, int start) {
  if (first < 0 || first > kLastPatchByte) return false;
  if (start < 0 || static_cast<size_t>(start) >= arraySize) return false;
  int modelLast = LastByteOf(model);
  if (last > modelLast) last = modelLast;
  int upper = static_cast<int>(arraySize) - 1;
  if (start + (last - first) > upper) last = upper + first - start;
  return true;
}

}  // namespace

bool cPatch::MoveDataToArray(int first, int last, std::span<uint8_t> array, int start) const {
  if (!FitMove(patchFormat_, first, last, array.size(), start)) return false;
  for (int i = first; i <= last; ++i) array[start + (i - first)] = data_[i];
  return true;
}

bool cPatch::MoveDataFromArray(int first, int last, std::span<const uint8_t> array, int start) {
  if (!FitMove(patchFormat_, first, last, array.size(), start)) return false;
  for (int i = first; i <= last; ++i) data_[i] = array[start + (i - first)];
  return true;
}

std::string cPatch::Name() const {
  const ModelLayout* layout = LayoutOf(patchFormat_);
  if (!layout) return {};
  std::string s;
  for (int k = 0; k < layout->nameLength; ++k)
    s.push_back(static_cast<char>(NameCodeToAnsi(data_[layout->nameFirst + k])));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void cPatch::SetName(std::string s) {
  const ModelLayout* layout = LayoutOf(patchFormat_);
  if (!layout) return;
  s.resize(layout->nameLength, ' ');
  for (int k = 0; k < layout->nameLength; ++k)
    data_[layout->nameFirst + k] = AnsiToNameCode(static_cast<uint8_t>(s[k]));
}

std::string cPatch::Number() const {
  const int b = bank_, n = num_;
  if (b == kTempBank) return "tmp";
  std::string s;
  switch (patchFormat_) {
    case kGT10:
      s.append(isPreset_ ? "P" : "U")
          .append(std::to_string(isPreset_ ? b - FactsFor(kGT10).userBanks + 1 : b + 1));
      break;
    default: {
      const std::string grouped = GroupedBankText(patchFormat_, b);
      s.append(grouped.empty() ? std::to_string(b + 1) : grouped);
      break;
    }
  }
  return s.append("-").append(std::to_string(n + 1));
}

}  // namespace tnr
