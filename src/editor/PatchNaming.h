#pragma once
// The patch name and the GT-10 category in the editor's header. The name entry commits when it
// loses the focus, and only a name that changed is stored and sent (one data set of the name
// bytes); the category selector stores the category byte and sends it live; the category entry
// renames a user category in the system data and on the unit. Enter commits and Esc undoes, both
// by moving the focus to the heading.
#include <cstdint>
#include <optional>
#include <string>

#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

namespace tnr {

class EditorState;
class MidiLink;
struct ProgramData;

// Where a model keeps its name: first byte and number of characters.
struct NameBytes {
  int32_t first;
  int32_t length;
  int32_t Last() const { return first + length - 1; }
};
std::optional<NameBytes> NameBytesOf(int32_t model);

// What the name rules ask of the window.
class NamingView {
 public:
  virtual ~NamingView() = default;
  // The name entry shows this text (ANSI).
  virtual void ShowNameText(const std::string& ansi) = 0;
  // The category entry shows this name; locked: read-only in grey, else editable in its blue.
  virtual void ShowCategoryText(const std::string& ansi, bool locked) = 0;
  // The category selector moved to `value` (it raises its change when it moves), and where it stands.
  virtual void SetCategorySelectValue(int32_t value) = 0;
  virtual int32_t CategorySelectValue() const = 0;
  // The focus goes to the heading; an entry that had it commits.
  virtual void FocusToHeading() = 0;
  // The window's title (UTF-8: it holds the name of the bank window's file).
  virtual void ShowTitle(const std::string& utf8) = 0;
};

class PatchNaming {
 public:
  // The selector runs upside down: category = kCategoryMax - its value, so that "up" raises it.
  static constexpr int32_t kCategoryMax = 19;
  static constexpr int32_t kCategoryByte = 16;
  static constexpr int32_t kFirstFixedCategory = 10;
  static constexpr int32_t kCategoryDisplayCode = 216;
  static constexpr int kEnter = 13;
  static constexpr int kEscape = 27;

  PatchNaming(EditorState& state, MidiLink& link, const ProgramData& data, SystemDataStore& store);
  PatchNaming(const PatchNaming&) = delete;
  PatchNaming& operator=(const PatchNaming&) = delete;

  void SetView(NamingView* view) { view_ = view; }
  // Fills the editor's hook that sets the category selector to the patch's category.
  void Install();

  // The name from the edit buffer, the model's full length (ANSI): bytes 126 and 127 as "»" and
  // "«", 255 as "?".
  std::string PatchName() const;
  // Stores s, blank-padded or cut to the model's length; characters the unit cannot show become
  // "?". The name entry shows the stored name unless the editor itself is rewriting the entries;
  // the title follows.
  void SetPatchName(const std::string& ansi);
  // The name entry shows the name without leading and trailing blanks, the title the patch
  // with it.
  void ShowNameEntry();
  // The title names the patch being edited with the name the editor holds; it stays as it is
  // while the patch is no longer in its window.
  void ShowTitle();
  // True while the editor itself rewrites the name or category entry.
  bool NameUpdating = false;

  // A key typed in the name entry: Enter and Esc are taken (true); Esc first puts the stored name
  // back.
  bool NameEntry_KeyPress(int keyAscii);
  // The name entry lost the focus holding `ansi`: a name that differs from the stored one (trailing
  // blanks aside) is stored and sent. A preset's name is only looked at.
  void NameEntry_LostFocus(const std::string& ansi);

  // The category selector stands at `value`: the category byte, the entry and the unit follow.
  void CategorySelect_Change(int32_t value);
  // Enter and Esc in the category entry; Esc runs the selector's choice again.
  bool Category_KeyPress(int keyAscii);
  // The category entry lost the focus: a user category takes the text as its name.
  void Category_LostFocus(const std::string& ansi);
  // The selector and the entry show the patch's category; nothing is written or sent. A byte
  // above the categories puts the selector at its end.
  void ShowPatchCategory();
  // The name the category entry shows: a user category's without the zeros of an empty name.
  std::string CategoryText(int32_t category) const;

 private:
  EditorState& s_;
  MidiLink& link_;
  SystemDataStore& store_;
  ValueFormatter names_;
  NamingView* view_ = nullptr;
  bool categoryShowing_ = false;  // the selector is moved to show the patch's category
};

}  // namespace tnr
