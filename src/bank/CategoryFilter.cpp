/*
 * Keeps the category fading flags, the category window's pending check boxes, and the user
 * category names stored in system data. CategoryChoice copies the filter's flags when it is built.
 * It edits only its own boxes until Apply writes them back and redraws, and it renames through
 * StoreUserCategoryName with its sender.
 */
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
  // Out of range counts as not faded. Otherwise the index is category - kFirst, so -2 maps to 0
  // and 19 maps to 21.
  if (category < kFirst || category > kLast) return false;
  return flags_[static_cast<size_t>(category - kFirst)];
}

void CategoryFilter::SetFaded(int32_t category, bool faded) {
  if (category >= kFirst && category <= kLast) flags_[static_cast<size_t>(category - kFirst)] = faded;
}

CategoryNameSender SendThroughLink(MidiLink& link) {
  return [&link](int32_t address, std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    // The empty check comes first so that size - 1 is never -1.
    link.SendSysExMessage(address, bytes, 0, static_cast<int>(bytes.size()) - 1, kGT10, MidiLink::kDataSet);
  };
}

CategoryChoice::CategoryChoice(CategoryFilter& filter, SystemDataStore& store, const ValueFormatter& names,
                               CategoryNameSender send, std::function<void()> redraw)
    : filter_(filter), store_(store), names_(names), send_(std::move(send)), redraw_(std::move(redraw)) {
  // atOpening_ keeps the filter's flags and checked_ keeps their inverse, because a checked box
  // means shown normally, which is the opposite of faded.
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
  // Rebuilds the boxes from the flags saved at opening and applies them, which undoes any Apply
  // made since the window opened.
  for (int i = 0; i < kCategories; ++i) checked_[static_cast<size_t>(i)] = !atOpening_[static_cast<size_t>(i)];
  Apply();
}

std::string CategoryChoice::Name(int i) const {
  int32_t code = 0;
  return names_.FormatValueText(i, kCategoryByte, kGT10, code);
}

bool StoreUserCategoryName(SystemDataStore& store, int category, std::string_view ansi,
                           const CategoryNameSender& send) {
  if (category < 0 || category >= CategoryChoice::kUserCategories) return false;
  constexpr int kLength = CategoryChoice::kNameLength;
  // For example, category 3 starts at 19361 + 8 * 3 = 19385.
  const int base = CategoryChoice::kFirstNameByte + kLength * category;
  bool changed = false;
  for (int k = 0; k < kLength; ++k) {
    uint8_t c = ' ';
    if (static_cast<size_t>(k) < ansi.size()) {
      c = static_cast<uint8_t>(ansi[static_cast<size_t>(k)]);
      // A signed char of 128 or more becomes a code above 125, so it is stored as '?' too.
      if (c < 32 || c > 125) c = '?';
    }
    // The comparison is made before each byte is written, so a name equal to the stored one
    // reports no change and sends nothing.
    if (store.Get(base + k) != c) changed = true;
    store.Set(base + k, c);
  }
  if (!changed) return false;
  // For category 3 this sends bytes 19385 to 19392 to offset 24 of that address.
  if (send) send(RolandAddress(0, 0, 2, kLength * category), store.Bytes().subspan(static_cast<size_t>(base), kLength));
  return true;
}

bool CategoryChoice::CommitRename(std::string_view ansi) {
  if (renaming_ < 0) return false;
  return StoreUserCategoryName(store_, renaming_, ansi, send_);
}

}  // namespace tnr
