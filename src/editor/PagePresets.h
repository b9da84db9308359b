#pragma once
// The page presets: the list below the page offers the factory presets of the block, pedal or
// assign shown (from the model's fixed unit block) and the user presets (from its system data);
// choosing one switches the block on, writes the page's bytes, sends them and builds the page
// again with the preset named in the heading until the next edit. "Add" stores the page's values
// under a name in a user slot; that changes only the system data, nothing is sent.
#include <cstdint>
#include <string>
#include <vector>

#include "model/PagePresetTables.h"
#include "model/SystemDataStore.h"

namespace tnr {

class EditorState;
class MidiLink;
struct ProgramData;

// What the preset rules ask of the window.
class PresetView {
 public:
  virtual ~PresetView() = default;
  // The list shows PresetEntries with PresetListIndex chosen (it raises no choice), and the
  // "Add" button is enabled or not.
  virtual void ShowPresetList() = 0;
  // One entry of the list changed its text.
  virtual void ShowPresetEntry(int index) = 0;
  // The user preset dialog, modal; it calls UserPresetName and AddPresetUpdateName.
  virtual void OpenUserPresetDialog() = 0;
};

class PagePresets {
 public:
  static constexpr const char* kHeader = "Presets --------";
  static constexpr const char* kCopyFromPreamp = "Copy from PreAmp ";

  PagePresets(EditorState& state, MidiLink& link, const ProgramData& data, SystemDataStore& store);
  PagePresets(const PagePresets&) = delete;
  PagePresets& operator=(const PagePresets&) = delete;

  void SetView(PresetView* view) { view_ = view; }
  // Fills the editor's hooks that set up the list and clear the preset mark.
  void Install();

  // The list of the page just built (nothing for a preset window's patch or while a preset is
  // being applied).
  void SetUpPagePresets();
  void FillPresetList(PagePresetInfo info);
  // The name of user slot `whichPreset` of the page, with its trailing blanks.
  std::string UserPresetName(int32_t whichPreset) const;
  // Stores the page's values and the name `n` (ANSI) as user slot i.
  void AddPresetUpdateName(int32_t& i, const std::string& n);
  // The user chose entry `listIndex` of the list: the preset is applied.
  void PresetSelection_Click(int32_t listIndex);
  void AddPreset_Click();
  // The model of the edited patch.
  int32_t PresetModel() const;
  // An edit: the page's preset mark goes, the list shows its header again.
  void UpdatePresetIndicator();

  // The list.
  std::vector<std::string> PresetEntries;
  int32_t PresetListIndex = -1;
  bool AddPresetEnabled = false;

  // The page the list was last filled for.
  int32_t UserPresetCount = 0;
  int32_t UserPresetValueBase = 0;
  int32_t UserPresetNameBase = 0;
  int32_t UserPresetNameStride = 0;
  int32_t PresetParameterCount = 0;
  int32_t PresetNameLength = 0;
  int32_t FactoryPresetValueBase = 0;
  int32_t FactoryPresetStride = 0;
  int32_t PresetGroup = 0;
  int32_t PresetNameColumn = 0;  // GT-10: the first column of the page's name in a row
  int32_t FactoryNameBase = 0;
  int32_t FactoryCount = 0;
  bool PresetApplying = false;

 private:
  uint8_t Rom(int32_t i) const;
  uint8_t RomAt(int32_t row, int32_t column) const;
  bool HasCopyEntry() const;
  bool IsTyped() const;
  int32_t TypeByteIndex() const;
  // The preset table row of the page or block shown; null where it has none.
  const PagePresetRow* CurrentRow() const;
  // The first patch byte of the record on the page shown (an assign's own on the assign pages);
  // -1 where the page shows a pedal whose bytes the record does not hold.
  int32_t FirstParameter() const;
  std::string& Indicator();
  void ShowIndicator(const std::string& text);
  // Switches the page's block, pedal or assign on; false: the page's preset is not applied.
  bool SwitchOn();
  std::string FactoryName(int32_t k) const;
  static std::string Shown(uint8_t c, bool lowAsStar);

  EditorState& s_;
  MidiLink& link_;
  const ProgramData& data_;
  SystemDataStore& store_;
  PresetView* view_ = nullptr;
};

}  // namespace tnr
