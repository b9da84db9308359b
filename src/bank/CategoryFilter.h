#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "bank/PatchBoxLook.h"

namespace tnr {

class MidiLink;
class SystemDataStore;
class ValueFormatter;

// The GT-10 categories that every patch grid fades: one object for the program. Categories -2
// (a place without a patch) to 19; -2 is faded from the start, -1 (patches of other models) is
// never touched by the category window.
class CategoryFilter : public CategoryFading {
 public:
  static constexpr int32_t kFirst = -2;
  static constexpr int32_t kLast = 19;

  CategoryFilter() { flags_[0] = true; }
  bool Faded(int32_t category) const override;
  void SetFaded(int32_t category, bool faded);

 private:
  std::array<bool, kLast - kFirst + 1> flags_{};
};

// Sends bytes to the unit as one GT-10 DT1 message at the address; nothing without an output.
using CategoryNameSender = std::function<void(int32_t address, std::span<const uint8_t> bytes)>;
// The sender over the program's MIDI link.
CategoryNameSender SendThroughLink(MidiLink& link);

// Stores the text (single-byte, at most eight characters taken) as the name of user category
// `category` (0 to 9) in the system data, blank-padded, codes outside 32 to 125 as "?". True when
// a byte changed: then the eight bytes were sent to the unit's copy of the name. False, with
// nothing stored or sent, for a category that is not a user one.
bool StoreUserCategoryName(SystemDataStore& store, int category, std::string_view ansi,
                           const CategoryNameSender& send);

// The rules of the category window, apart from its widgets: a check box per category 0 to 19
// (checked: shown normally), which reach the filter only on Apply; Cancel goes back to the filter
// as it was when the window opened. The ten user categories can be renamed: a name of eight
// single-byte characters in the system data, sent to the unit at once when it changed.
class CategoryChoice {
 public:
  static constexpr int kCategories = 20;
  static constexpr int kUserCategories = 10;
  static constexpr int32_t kFirstNameByte = 19361;
  static constexpr int kNameLength = 8;

  // `redraw` draws every bank window's grid again.
  CategoryChoice(CategoryFilter& filter, SystemDataStore& store, const ValueFormatter& names,
                 CategoryNameSender send, std::function<void()> redraw);

  bool Checked(int i) const { return i >= 0 && i < kCategories && checked_[static_cast<size_t>(i)]; }
  void SetChecked(int i, bool checked);
  // "All" and "None" of the user column (0 to 9) or the system column (10 to 19).
  void CheckColumn(bool user, bool checked);
  // The boxes into the filter, and the grids drawn again.
  void Apply();
  // The filter and the boxes as they were when the window opened, and the grids drawn again.
  void Cancel();

  // The name of category i as the patch lists show it.
  std::string Name(int i) const;

  // Renaming a user category: the one being renamed, -1 for none (after Escape).
  int Renaming() const { return renaming_; }
  void BeginRename(int i) { renaming_ = i >= 0 && i < kUserCategories ? i : -1; }
  void AbandonRename() { renaming_ = -1; }
  // Stores the text (single-byte, at most eight characters taken) as the name being renamed,
  // blank-padded, codes outside 32 to 125 as "?". True when a byte changed: then the name was
  // sent to the unit. False, with nothing sent, when it was the same or nothing is renamed.
  bool CommitRename(std::string_view ansi);

 private:
  CategoryFilter& filter_;
  SystemDataStore& store_;
  const ValueFormatter& names_;
  CategoryNameSender send_;
  std::function<void()> redraw_;
  std::array<bool, kCategories> checked_{};
  std::array<bool, kCategories> atOpening_{};  // the filter's flags when the window opened
  int renaming_ = -1;
};

}  // namespace tnr
