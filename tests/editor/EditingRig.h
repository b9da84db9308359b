#pragma once
// The editing rules of the editor (value handlers, pedal focus, block selector, type selector)
// over the page model of PageRig, a view that records what they show, the program's value
// formatter, and a MIDI link whose output is open on the loopback bus: what the rules send is
// read as the messages that left the output.
#include <array>
#include <string>
#include <vector>

#include "PageRig.h"
#include "editor/EditingParts.h"
#include "editor/EditingView.h"
#include "model/AddressMap.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

namespace tnr::testing {

inline std::string Name(PageControlRef c) {
  return (c.kind == PageControlKind::kKnob ? "knob " : c.kind == PageControlKind::kSlider ? "slider " : "range ") +
         std::to_string(c.index);
}

struct RecordingEditingView : EditingView {
  std::vector<std::string> calls;  // highlights, wheel steps and commits, in order
  int32_t sourcePosition = 0;
  std::array<int, kEditorBlocks> switches{};  // the picture each selector shows: 1 on, 0 off, -1 none yet
  std::array<bool, kEditorBlocks> captionSelected{};
  bool selectorVisible = false, arrows = false;
  int32_t captionOffset = 0, help = 0;
  bool plain = false;
  std::array<bool, 11> lit{};
  bool leftActive = false, rightActive = false;
  int32_t bottom = 690;

  RecordingEditingView() { switches.fill(-1); }
  void ToggleColour(PageControlRef c) override { calls.push_back("toggle " + Name(c)); }
  void RestoreColour(PageControlRef c) override { calls.push_back("restore " + Name(c)); }
  void ScrollControl(PageControlRef c, int32_t amnt) override {
    calls.push_back("scroll " + Name(c) + " by " + std::to_string(amnt));
  }
  void CommitNameEntries() override { calls.push_back("commit"); }
  int32_t AssignSourcePosition() const override { return sourcePosition; }
  void ShowBlockSwitch(int block, bool on) override { switches[static_cast<size_t>(block)] = on ? 1 : 0; }
  void ShowBlockCaption(int block, bool selected) override { captionSelected[static_cast<size_t>(block)] = selected; }
  void ShowTypeSelector(bool visible, bool withArrows) override {
    selectorVisible = visible;
    arrows = withArrows;
  }
  int32_t TypeSelectorBottom() const override { return bottom; }
  void PlaceTypeCaptions(int32_t offset, int32_t helpTopic, bool plainCaptions) override {
    captionOffset = offset;
    help = helpTopic;
    plain = plainCaptions;
    if (plainCaptions) lit.fill(false);
  }
  void LightTypeCaption(int choice, bool on) override { lit[static_cast<size_t>(choice)] = on; }
  void ShowArrows(bool left, bool right) override {
    leftActive = left;
    rightActive = right;
  }
};

struct EditingRig : PageRig {
  explicit EditingRig(ProgramData* tables = nullptr) : PageRig(tables) {
    parts.Install(&shown);
    EditorHooks& h = state.hooks;
    h.UpdatePresetIndicator = [this] { calls.push_back("preset indicator"); };
    h.ShowPreampChannel = [this] { calls.push_back("preamp channel"); };
    midi.link.OpenMIDIOutput();
  }

  // The messages that left the output since the last call, after the live value's wait and every
  // queued message's turn.
  std::vector<std::vector<uint8_t>> Sent() {
    midi.clock.Advance(MidiLink::kLiveMs);
    midi.clock.RunUntilIdle(60000);
    std::vector<std::vector<uint8_t>> out;
    for (const auto& m : midi.bus.SentMessages()) out.push_back(m.bytes);
    midi.bus.ClearSent();
    return out;
  }
  // The data set of patch byte `index` of the edited model's temporary patch.
  std::vector<uint8_t> DT1(int32_t index, std::vector<uint8_t> data) const {
    return midi.link.BuildMessage(ParamIndexToAddress(index, state.PatchBaseAddress, state.Model), data, state.Model,
                                  MidiLink::kDataSet);
  }
  std::vector<uint8_t> At(int32_t address, std::vector<uint8_t> data) const {
    return midi.link.BuildMessage(address, data, state.Model, MidiLink::kDataSet);
  }
  // The whole GT-5 patch as the unit's temporary patch takes it: six blocks and the closing byte.
  std::vector<std::vector<uint8_t>> GT5Patch() const {
    const int ranges[6][2] = {{0, 23}, {24, 151}, {152, 199}, {200, 327}, {328, 341}, {342, 353}};
    std::vector<std::vector<uint8_t>> out;
    for (int b = 0; b < 6; ++b)
      out.push_back(At(0x0A000000 + 0x100 * b, std::vector<uint8_t>(state.EditBuffer.begin() + ranges[b][0],
                                                                    state.EditBuffer.begin() + ranges[b][1] + 1)));
    out.push_back(At(0x0A000600, {0}));
    return out;
  }

  SystemDataStore systemData;
  ValueFormatter formatter{data, systemData};
  RecordingEditingView shown;
  EditingParts parts{state, midi.link, data, &formatter};
};

}  // namespace tnr::testing
