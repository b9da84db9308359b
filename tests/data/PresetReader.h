#pragma once
// The editor's own page presets over the built data files: an editor state with its block
// selector, type selector and preset list as the window has them (no window, no MIDI output), a
// patch that holds the initial patch, and the page a user reaches by the block selector and the
// type byte. Applying a factory preset runs the editor's reader, and what it leaves in the edit
// buffer is what the data files make of the record.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/BlockSelector.h"
#include "editor/EditingParts.h"
#include "editor/EditorState.h"
#include "editor/EditorTables.h"
#include "editor/PagePresets.h"
#include "editor/TypeSelector.h"
#include "midi/LinkTimer.h"
#include "midi/MidiLink.h"
#include "midi/MidiLog.h"
#include "midi/MidiSettings.h"
#include "midi/PatchSenders.h"
#include "model/DataTables.h"
#include "model/Settings.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"
#include "platform/LoopbackMidi.h"

namespace tnr {

// The built GTinit.sys and GTinit.ui, read once by the program's own reader.
const ProgramData& BuiltProgramData();

// How a page is reached: the block selector's block (GT-3, GT-5, GT-6) or the page code (GT-8,
// GT-10, shown through its block and the type byte that selects it), the controller of the assign
// block, and the pre-amp channel the patch selects (its channel select byte, -1: none).
struct PresetPlace {
  int32_t model = 0;
  int32_t block = -1;   // GT-3, GT-5, GT-6
  int32_t code = 0;     // GT-8, GT-10
  int32_t assignChoice = 0;
  int32_t channelSelect = -1;
  bool channelB = false;
};

class PresetReader {
 public:
  PresetReader();
  PresetReader(const PresetReader&) = delete;
  PresetReader& operator=(const PresetReader&) = delete;

  // The model's initial patch in the edit buffer, each byte XOR `mask` (a 7-bit mask: a patch that
  // differs from it in every byte), and the page of `place` shown as a user reaches it; false when
  // no block shows it.
  bool Show(const PresetPlace& place, uint8_t mask = 0);
  // The list the page offers, as the window shows it.
  const std::vector<std::string>& Entries() const { return presets_.PresetEntries; }
  // Factory preset k of the list applied; false when the list has no such entry.
  bool ApplyFactory(int32_t k);

  const std::array<uint8_t, kPatchBytes>& Patch() const { return state_.EditBuffer; }
  int32_t PageCode() const { return state_.PageCode; }
  int32_t ChannelShown() const { return state_.PreampChannelShown; }
  // The initial patch of the model as the data files hold it.
  std::vector<uint8_t> InitialPatch(int32_t model) const;

 private:
  struct Picture : CheckRadioPicture {
    bool visible = false;
    void ShowGlyph(int32_t) override {}
    void SetTop(int32_t) override {}
    void SetLeft(int32_t) override {}
    void SetVisible(bool v) override { visible = v; }
    bool Visible() const override { return visible; }
    void ClearToolTip() override {}
  };
  struct Label : CheckRadioLabel {
    void SetTop(int32_t) override {}
    void SetLeft(int32_t) override {}
    void SetVisible(bool) override {}
    void SetText(const std::string&) override {}
    TwipsRect Bounds() const override { return {0, 0, 600, 210}; }
  };

  const ProgramData& data_;
  LoopbackMidi bus_;
  ManualClock clock_;
  MemorySettings store_;
  MidiSettings settings_;
  MidiLog log_;
  SystemDataStore systemData_;
  MidiLink link_{bus_.Ports(), clock_, store_, settings_, log_, systemData_};
  EditorState state_{link_, clock_, data_};
  std::array<Picture, 11> typePictures_;
  std::array<Label, 11> typeLabels_;
  std::array<std::array<Picture, 5>, kPageChecks> pictures_;
  std::array<std::array<Label, 6>, kPageChecks> labels_;
  ValueFormatter formatter_{data_, systemData_};
  EditingParts parts_{state_, link_, data_, &formatter_};
  PagePresets presets_{state_, link_, data_, systemData_};
};

}  // namespace tnr
