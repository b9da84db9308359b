/*
 * Runs the editor's own page and preset code over the built data files, with no window and no MIDI
 * output. BuiltProgramData parses GTinit.sys and GTinit.ui once into a ProgramData that every
 * reader shares. The constructor wires stub pictures and labels into the editor state, then
 * installs the editing parts and the preset list. Show loads a model's initial patch into the edit
 * buffer and opens a page through the block selector, and ApplyFactory then picks a list entry by
 * its "P<k>: " prefix.
 */
#include "PresetReader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UnitFacts.h"
#include "model/DataFiles.h"

namespace tnr {

const ProgramData& BuiltProgramData() {
  // The lambda runs once per process. A parse failure is recorded in whichever test first asks,
  // and the partly filled data is still kept.
  static const ProgramData data = [] {
    ProgramData d;
    const std::string sys = ReadAll(std::string(TNR_DATA_FILES_DIR) + "/GTinit.sys");
    const std::string ui = ReadAll(std::string(TNR_DATA_FILES_DIR) + "/GTinit.ui");
    // The span views the string's storage without copying, so sys and ui must stay alive until
    // both parse calls return.
    auto bytes = [](const std::string& s) {
      return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    EXPECT_EQ(ParseSystemDataFile(bytes(sys), d), DataFilesResult::kOk);
    EXPECT_EQ(ParseSystemInfoFile(bytes(ui), d), DataFilesResult::kOk);
    return d;
  }();
  return data;
}

PresetReader::PresetReader() : data_(BuiltProgramData()) {
  CheckParts type;
  for (size_t i = 0; i < typePictures_.size(); ++i) {
    type.images.push_back(&typePictures_[i]);
    type.labels.push_back(&typeLabels_[i]);
  }
  std::array<CheckParts, kPageChecks> checks;
  for (size_t k = 0; k < checks.size(); ++k) {
    const int n = kCheckStyles[k].numChecks;
    for (int i = 0; i < n; ++i) checks[k].images.push_back(&pictures_[k][static_cast<size_t>(i)]);
    // A style with one check takes one label, and n checks take n + 1 labels. For example, n = 3
    // uses 4 of the 6 labels.
    for (int i = 0; i < (n == 1 ? 1 : n + 1); ++i) checks[k].labels.push_back(&labels_[k][static_cast<size_t>(i)]);
  }
  state_.SetUp(type, checks, 15, 15);
  state_.page.geometry = {.subFxFrameTop = 270, .fxLineY = 4125, .innerWidth = 8625, .masterFrameTop = 300,
                          .masterFrameHeight = 1560};
  parts_.Install(nullptr);
  presets_.Install();
  // Routes the state's hook to the page, so ChannelShown reports the channel the page shows.
  state_.hooks.ShowPreampChannel = [this] { state_.page.ShowPreampChannel(); };
}

std::vector<uint8_t> PresetReader::InitialPatch(int32_t model) const {
  const ModelTables& t = *data_.Tables(model);
  std::vector<uint8_t> patch(kPatchBytes, 0);
  // Only the first presetPatchBytes bytes come from patch 0 of the first preset bank; the rest
  // stay 0.
  for (int i = 0; i < t.presetPatchBytes; ++i) patch[static_cast<size_t>(i)] = t.PresetByte(t.firstPresetBank, 0, i);
  return patch;
}

bool PresetReader::Show(const PresetPlace& place, uint8_t mask) {
  const int32_t m = place.model;
  const EditorModelRow* row = EditorRowOf(m);
  if (!row) return false;
  const std::vector<uint8_t> initial = InitialPatch(m);
  state_.Model = m;
  state_.PatchBaseAddress = EditTempAddress(m);
  // The & 0x7F keeps each byte within 7 bits. For example, 0x05 with mask 0x7F becomes 0x7A.
  for (size_t i = 0; i < initial.size(); ++i) state_.EditBuffer[i] = static_cast<uint8_t>((initial[i] ^ mask) & 0x7F);
  if (place.channelSelect >= 0) state_.EditBuffer[static_cast<size_t>(place.channelSelect)] = place.channelB ? 1 : 0;
  state_.OnOffByteIndex.fill(-1);
  for (size_t i = 0; i < row->onOffBytes.size(); ++i) state_.OnOffByteIndex[i] = row->onOffBytes[i];
  state_.AssignChoice = place.assignChoice;
  int32_t block = place.block;
  if (m == kGT8 || m == kGT10) {
    // The type byte that shows the page, where a type selector lists it.
    for (int32_t kind = 0; const TypeSelectorKind* k = TypeSelectorKindOf(kind); ++kind) {
      // The code belongs to this selector when it falls in [firstPage, firstPage + types). For
      // example, firstPage 40 and code 43 give type byte 3.
      const int32_t types = k->choices + std::max(k->largestFirst, int32_t{0});
      if (k->model == m && k->typeByte >= 0 && place.code >= k->firstPage && place.code < k->firstPage + types)
        state_.EditBuffer[static_cast<size_t>(k->typeByte)] = static_cast<uint8_t>(place.code - k->firstPage);
    }
    block = -1;
    // The first block whose page code, read from the edit buffer set above, equals place.code is
    // the one that is clicked.
    for (int b = 0; b < row->blocks && block < 0; ++b)
      if (BlockPageCode(m, b, place.assignChoice, state_.EditBuffer) == place.code) block = b;
  }
  if (block < 0) return false;
  // Cleared so that a block left from an earlier Show cannot satisfy the check below.
  state_.SelectedBlock = -1;
  parts_.blocks.OnOff2_Click(static_cast<int16_t>(block));
  return m == kGT8 || m == kGT10 ? state_.PageCode == place.code : state_.SelectedBlock == block;
}

bool PresetReader::ApplyFactory(int32_t k) {
  const std::string prefix = "P" + std::to_string(k) + ": ";
  const auto& e = presets_.PresetEntries;
  // The prefix ends in a colon, so "P1: " never matches an entry that starts "P10: ".
  const auto it = std::find_if(e.begin(), e.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  if (it == e.end()) return false;
  presets_.PresetSelection_Click(static_cast<int32_t>(it - e.begin()));
  return true;
}

}  // namespace tnr
