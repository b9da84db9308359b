/*
 * Keeps the working state of the MIDI connections panel. Start copies the ports, port names,
 * per-slot device ids, switches and slider values out of the settings, system data, log and store,
 * then builds the option objects and fills both port lists. List clicks, slider moves and option
 * clicks change only those copies. Ok writes them back, reopens any open port and then runs
 * Cancel, which marks the object finished, drops the option handlers and unhooks from the link.
 * From Start until Unhook, the link's port re-check callback is chained so that RefreshLists runs
 * after any earlier handler.
 */
#include "transfer/MidiConnections.h"

#include <algorithm>

namespace tnr {

namespace {

// Store section and key of the output-list filter: Start treats a missing or zero value as
// hardware only, and Ok writes -1 for all devices or 0.
constexpr const char* kOutput = "Output";
constexpr const char* kFilterDisp = "FilterDisp";

}  // namespace

MidiConnections::MidiConnections(MidiLink& link, MidiSettings& settings, MidiLog& log, SystemDataStore& systemData,
                                 SettingsStore& store)
    : link_(link), settings_(settings), log_(log), systemData_(systemData), store_(store) {}

// Unhooking here restores the link's earlier callback, so the link is not left holding the lambda
// that captures this.
MidiConnections::~MidiConnections() { Unhook(); }

// Guarded by hooked_, so a second call, such as the destructor after Cancel, leaves the restored
// callback alone.
void MidiConnections::Unhook() {
  if (!hooked_) return;
  link_.onPortsRechecked = std::move(previousRecheck_);
  previousRecheck_ = nullptr;
  hooked_ = false;
}

void MidiConnections::Start(const std::array<OptionParts, kOptionCount>& parts) {
  inPort_ = settings_.inPort;
  inPortName_ = settings_.inPortName;
  outPort_ = settings_.outPort;
  outPortName_ = settings_.outPortName;

  for (int o = 0; o < kOptionCount; ++o) {
    cCheckRadio& option = options_[o];
    option.SetMyImages(parts[o].images);
    option.SetMyTexts(parts[o].labels);
    // Only the device-select row is laid out with kSlots columns; every other option has one.
    option.SetStyle(o == kDevSelect ? kSlots : 1, kHSpacing, kVSpacing);
  }
  // Slot 0 is the global id, so it never follows the global id itself.
  options_[kDevSelect].SetSelected(0);
  slot_ = 0;

  useGlobal_[0] = false;
  deviceId_[0] = settings_.deviceId;
  for (int s = 1; s < kSlots; ++s) {
    const int32_t model = kSlotModels[s];
    // A model follows the global id when its use-own-id entry in the system data is 0; Ok writes
    // the inverse back.
    useGlobal_[s] = systemData_.Get(SystemDataStore::UseOwnIdIndex(model)) == 0;
    deviceId_[s] = systemData_.EffectiveDeviceId(model, settings_.deviceId);
  }
  // Hidden while slot 0 is selected; SlotChosen shows it for slots 1 and up.
  options_[kGlobalDevice].SetVisible(false);

  const auto filter = store_.GetNumber(kOutput, kFilterDisp);
  listAll_ = filter && *filter != 0;
  options_[kListAll].SetSelected(listAll_ ? 1 : 0);

  // An empty input list drops the copied input port, so SelectPort returns at once and no row is
  // selected. The output check counts every output device rather than the filtered list, so a list
  // emptied by the hardware-only filter keeps the copied port.
  FillList(true);
  if (inputList_.empty()) {
    inPort_ = MidiSettings::kPortNotSaved;
    inPortName_.clear();
  }
  SelectPort(true);
  FillList(false);
  if (link_.Output().DeviceCount() == 0) {
    outPort_ = MidiSettings::kPortNotSaved;
    outPortName_.clear();
  }
  SelectPort(false);

  options_[kAutoEnd].SetSelected(settings_.autoEnd);
  options_[kOmniMode].SetSelected(settings_.omni);
  options_[kAutoID].SetSelected(settings_.autoId);
  options_[kAutoCC].SetSelected(settings_.autoCC);
  options_[kSyncMode].SetSelected(settings_.syncPatchNum);
  // The link logs by the log's switches; closing the debug window turns those off.
  options_[kLogIn].SetSelected(log_.logIn);
  options_[kLogOut].SetSelected(log_.logOut);

  slider_[kDeviceSlider] = settings_.deviceId;
  deviceSliderEnabled_ = true;
  // The slider skips controller 32: controller 7 gives 6, controller 33 gives 31, and
  // ControllerFromSlider(31) gives 33 back.
  slider_[kCtlSlider] = SliderFromController(settings_.ctlCC);
  slider_[kExpSlider] = SliderFromController(settings_.pdlCC);
  slider_[kInChannelSlider] = settings_.inChannel;
  // An output channel of 16 (follow the input channel) stays until the slider is moved.
  slider_[kOutChannelSlider] = settings_.outChannel;

  // Ticked reads the option's selection as it stands after the click. Only the output list is
  // refilled, because the filter applies only to outputs.
  options_[kListAll].Click = [this](int16_t) {
    listAll_ = Ticked(kListAll);
    FillList(false);
    SelectPort(false);
    if (listsChanged) listsChanged();
  };
  options_[kDevSelect].Click = [this](int16_t index) { SlotChosen(index); };
  options_[kGlobalDevice].Click = [this](int16_t) {
    useGlobal_[slot_] = Ticked(kGlobalDevice);
    UpdateDeviceSlider();
  };

  // Without this guard, a second Start would store its own lambda as the previous callback and
  // call itself.
  if (!hooked_) {
    previousRecheck_ = std::move(link_.onPortsRechecked);
    link_.onPortsRechecked = [this] {
      if (previousRecheck_) previousRecheck_();
      RefreshLists();
    };
    hooked_ = true;
  }
}

// An index outside the slots is ignored. Slot 0 hides the use-global checkbox, and any other slot
// shows it with that slot's setting.
void MidiConnections::SlotChosen(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  slot_ = slot;
  cCheckRadio& useGlobal = options_[kGlobalDevice];
  useGlobal.SetVisible(slot >= 1);
  useGlobal.SetSelected(useGlobal_[slot] ? 1 : 0);
  UpdateDeviceSlider();
}

// On a slot that follows the global id, the slider shows slot 0's id and is disabled. For example,
// model 6 with useGlobal_ set shows deviceId_[0]. The callback lets the panel redraw the slider,
// which this object only models.
void MidiConnections::UpdateDeviceSlider() {
  const bool global = useGlobal_[slot_];
  slider_[kDeviceSlider] = global ? deviceId_[0] : deviceId_[slot_];
  deviceSliderEnabled_ = !global;
  if (deviceSliderChanged) deviceSliderChanged();
}

// A device-slider move is stored in the slot shown, so each slot keeps its own id until Ok.
void MidiConnections::SliderChanged(Slider slider, int32_t value) {
  if (slider < 0 || slider >= kSliderCount) return;
  slider_[slider] = value;
  if (slider == kDeviceSlider) deviceId_[slot_] = value;
}

// The selection is reset to -1, so each FillList must be followed by SelectPort. The item's data
// is the device's index on the port, not its row. For example, with output 0 in software and
// output 1 hardware, the hardware-only list has one row whose data is 1.
void MidiConnections::FillList(bool input) {
  std::vector<PortListItem>& list = input ? inputList_ : outputList_;
  list.clear();
  (input ? inputSel_ : outputSel_) = -1;
  if (input) {
    MidiInputPort& port = link_.Input();
    const int count = port.DeviceCount();
    for (int i = 0; i < count; ++i) list.push_back({port.DeviceName(i), i});
  } else {
    MidiOutputPort& port = link_.Output();
    const int count = port.DeviceCount();
    for (int i = 0; i < count; ++i)
      if (listAll_ || port.IsHardware(i)) list.push_back({port.DeviceName(i), i});
  }
}

// When no port is chosen, the -1 from FillList stays. When the port's index is listed, its row is
// selected. Offering row 0 only sets the selection; Port stays unchanged until the user clicks a
// row.
void MidiConnections::SelectPort(bool input) {
  const int32_t port = input ? inPort_ : outPort_;
  if (port == MidiSettings::kPortNotSaved) return;
  const std::vector<PortListItem>& list = input ? inputList_ : outputList_;
  int& selection = input ? inputSel_ : outputSel_;
  const auto chosen = std::find_if(list.begin(), list.end(), [port](const PortListItem& i) { return i.data == port; });
  const int found = chosen == list.end() ? -1 : static_cast<int>(chosen - list.begin());
  const int32_t saved = input ? settings_.inPort : settings_.outPort;
  // Nothing saved yet: the first device is offered, unless the user has chosen one here already,
  // which must stay the one shown.
  if (saved == MidiSettings::kPortNotSaved && found < 0)
    selection = list.empty() ? -1 : 0;
  else
    selection = found;
}

// A copy emptied by Start, when its list was empty, takes the saved device index back once the
// settings hold one (>= 0). FollowName runs before FillList so that SelectPort matches the
// corrected indices.
void MidiConnections::RefreshLists() {
  if (settings_.outPort >= 0 && outPort_ < 0) {
    outPort_ = settings_.outPort;
    outPortName_ = settings_.outPortName;
  }
  if (settings_.inPort >= 0 && inPort_ < 0) {
    inPort_ = settings_.inPort;
    inPortName_ = settings_.inPortName;
  }
  FollowName(true);
  FollowName(false);
  FillList(true);
  SelectPort(true);
  FillList(false);
  SelectPort(false);
  if (listsChanged) listsChanged();
}

// A device list that changed can move the chosen device to another index: the choice follows its
// name, so that the list shows, and OK applies, the device the user chose.
void MidiConnections::FollowName(bool input) {
  // For example, a chosen "B" at index 1 in a list that becomes C, A, B moves to index 2. A name
  // that is gone leaves the index as it was.
  int32_t& port = input ? inPort_ : outPort_;
  const std::string& name = input ? inPortName_ : outPortName_;
  if (port < 0 || name.empty()) return;
  const std::vector<std::string> names = input ? link_.Input().DeviceNames() : link_.Output().DeviceNames();
  if (port < static_cast<int32_t>(names.size()) && names[port] == name) return;
  const auto at = std::find(names.begin(), names.end(), name);
  if (at != names.end()) port = static_cast<int32_t>(at - names.begin());
}

// Clicks after Ok or Cancel are ignored. The row's device index and name are both kept, so
// FollowName can track the device later.
void MidiConnections::ListMouseUp(bool input, MouseButton button, int row) {
  if (finished_ || button != MouseButton::Left) return;
  const std::vector<PortListItem>& list = input ? inputList_ : outputList_;
  if (row < 0 || row >= static_cast<int>(list.size())) return;
  (input ? inPort_ : outPort_) = list[row].data;
  (input ? inPortName_ : outPortName_) = list[row].name;
  (input ? inputSel_ : outputSel_) = row;
}

void MidiConnections::Ok() {
  if (finished_) return;
  settings_.outPort = outPort_;
  settings_.inPort = inPort_;
  settings_.outPortName = outPortName_;
  settings_.inPortName = inPortName_;

  // An open port moves to the chosen device at once; a closed one opens there on its next use.
  // Closing the input tells the receive code first, which keeps a receive a panel waits for.
  if (link_.Input().State() >= PortState::kOpen) {
    link_.CloseMIDIInput();
    link_.OpenMIDIInput();
  }
  if (link_.Output().State() >= PortState::kOpen) {
    link_.CloseMIDIOutput();
    link_.OpenMIDIOutput();
  }

  // The sections are created before the filter key and the settings are written.
  for (const char* section : {"Input", "Output", "Multi"}) store_.CreateSection(section);
  store_.SetNumber(kOutput, kFilterDisp, listAll_ ? -1 : 0);

  // The device id is clamped to 0..31 before narrowing to a byte, and the input channel to 0..15.
  // The output channel is written as it stands, so a kept 16 passes through.
  settings_.deviceId = static_cast<uint8_t>(std::clamp(deviceId_[0], 0, kSliderMax[kDeviceSlider]));
  settings_.autoEnd = Ticked(kAutoEnd);
  settings_.inChannel = std::clamp(slider_[kInChannelSlider], 0, kSliderMax[kInChannelSlider]);
  settings_.omni = Ticked(kOmniMode);
  settings_.autoId = Ticked(kAutoID);
  settings_.autoCC = Ticked(kAutoCC);
  settings_.ctlCC = ControllerFromSlider(slider_[kCtlSlider]);
  settings_.pdlCC = ControllerFromSlider(slider_[kExpSlider]);
  settings_.syncPatchNum = Ticked(kSyncMode);
  settings_.outChannel = slider_[kOutChannelSlider];
  settings_.Save(store_);

  log_.logIn = Ticked(kLogIn);
  log_.logOut = Ticked(kLogOut);
  settings_.logMidiIn = log_.logIn;
  settings_.logMidiOut = log_.logOut;

  // Per-model ids are written for slots 1 and up; slot 0 went into settings_.deviceId above.
  for (int s = 1; s < kSlots; ++s) {
    const int32_t model = kSlotModels[s];
    systemData_.Set(SystemDataStore::DeviceIdIndex(model), static_cast<uint8_t>(deviceId_[s]));
    systemData_.Set(SystemDataStore::UseOwnIdIndex(model), useGlobal_[s] ? 0 : 1);
  }
  // Cancel finishes the object after the writes, so finished runs once for OK too.
  Cancel();
}

// finished_ makes Ok, Cancel and Abort single-shot. Clearing the handlers stops late clicks from
// changing the copies.
void MidiConnections::Cancel() {
  if (finished_) return;
  finished_ = true;
  for (cCheckRadio& option : options_) option.Click = nullptr;
  Unhook();
  // Filling the lists only read the device names; no device was selected on the ports.
  if (finished) finished();
}

}  // namespace tnr
