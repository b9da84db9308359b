#include "bank/CategoryFilter.h"

#include "midi/MidiLink.h"
#include "model/AddressMap.h"
#include "model/ModelCodes.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

namespace tnr {

namespace {

// The GT-10 patch byte that holds the category; its value texts are the category names.
constexpr int32_t kCategoryByte = 16;

}  // namespace

bool CategoryFilter::Faded(int32_t category) const {
  if (category < kFirst || category > kLast) return false;
  return flags_[static_cast<size_t>(category - kFirst)];
}

void CategoryFilter::SetFaded(int32_t category, bool faded) {
  if (category >= kFirst && category <= kLast) flags_[static_cast<size_t>(category - kFirst)] = faded;
}

CategoryNameSender SendThroughLink(MidiLink& link) {
  return [&link](int32_t address, std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    link.SendSysExMessage(address, bytes, 0, static_cast<int>(bytes.size()) - 1, kGT10, MidiLink::kDataSet);
  };
}

CategoryChoice::CategoryChoice(CategoryFilter& filter, SystemDataStore& store, const ValueFormatter& names,
                               CategoryNameSender send, std::function<void()> redraw)
    : filter_(filter), store_(store), names_(names), send_(std::move(send)), redraw_(std::move(redraw)) {
  for (int i = 0; i < kCategories; ++i) {
    atOpening_[static_cast<size_t>(i)] = filter_.Faded(i);
    checked_[static_cast<size_t>(i)] = !filter_.Faded(i);
  }
}

void CategoryChoice::SetChecked(int i, bool checked) {
  if (i >= 0 && i < kCategories) checked_[static_cast<size_t>(i)] = checked;
}

void CategoryChoice::CheckColumn(bool user, bool checked) {
  const int first = user ? 0 : kUserCategories;
  for (int i = first; i < first + kUserCategories; ++i) checked_[static_cast<size_t>(i)] = checked;
}

void CategoryChoice::Apply() {
  for (int i = 0; i < kCategories; ++i) filter_.SetFaded(i, !checked_[static_cast<size_t>(i)]);
  if (redraw_) redraw_();
}

void CategoryChoice::Cancel() {
  for (int i = 0; i < kCategories; ++i) checked_[static_cast<size_t>(i)] = !atOpening_[static_cast<size_t>(i)];
  Apply();
}

std::string CategoryChoice::Name(int i) const {
  int32_t code = 0;
  return names_.FormatValueText(i, kCategoryByte, kGT10, code);
}

bool CategoryChoice::CommitRename(std::string_view ansi) {
  if (renaming_ < 0) return false;
  const int base = kFirstNameByte + kNameLength * renaming_;
  bool changed = false;
  for (int k = 0; k < kNameLength; ++k) {
    uint8_t c = ' ';
    if (static_cast<size_t>(k) < ansi.size()) {
      c = static_cast<uint8_t>(ansi[static_cast<size_t>(k)]);
      if (c < 32 || c > 125) c = '?';
    }
    if (store_.Get(base + k) != c) changed = true;
    store_.Set(base + k, c);
  }
  if (!changed) return false;
  if (send_) send_(RolandAddress(0, 0, 2, kNameLength * renaming_), store_.Bytes().subspan(static_cast<size_t>(base), kNameLength));
  return true;
}

}  // namespace tnr
