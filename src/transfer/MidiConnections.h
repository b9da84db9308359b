#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/ButtonModel.h"
#include "controls/CheckRadio.h"
#include "midi/MidiLink.h"
#include "midi/MidiLog.h"
#include "midi/MidiSettings.h"
#include "model/Settings.h"
#include "model/SystemDataStore.h"

namespace tnr {

// One entry of a device list: the device's name and its index on the port.
struct PortListItem {
  std::string name;
  int32_t data = 0;
  bool operator==(const PortListItem&) const = default;
};

// The rules of the MIDI connections panel, without a window. It works on copies of the MIDI
// settings, the per-model device ids and the switches; nothing reaches the settings, the store,
// the system data, the log or the ports before OK. OK and Cancel (also Abort) end it with Finished.
class MidiConnections {
 public:
  // The device-id slots: the global id, then GT-3, GT-5, GT-6, GT-8, GT-10.
  static constexpr int kSlots = 6;
  static constexpr int32_t kSlotModels[kSlots] = {0, 3, 5, 6, 8, 10};

  // The sliders: their largest values and display codes (a negative format is the code itself).
  enum Slider { kDeviceSlider, kCtlSlider, kExpSlider, kInChannelSlider, kOutChannelSlider, kSliderCount };
  static constexpr int32_t kSliderMax[kSliderCount] = {31, 93, 93, 15, 15};
  static constexpr int32_t kSliderFormat[kSliderCount] = {-5, -14, -14, -5, -153};

  // The check boxes and groups, in the order the window hands over their pictures and captions.
  enum Option {
    kAutoEnd, kListAll, kOmniMode, kAutoID, kAutoCC, kSyncMode, kLogIn, kLogOut, kDevSelect, kGlobalDevice,
    kOptionCount
  };
  struct OptionParts {
    std::vector<CheckRadioPicture*> images;
    std::vector<CheckRadioLabel*> labels;
  };

  // Layout spacing of the choices, in twips.
  static constexpr int32_t kHSpacing = 720;
  static constexpr int32_t kVSpacing = 210;

  MidiConnections(MidiLink& link, MidiSettings& settings, MidiLog& log, SystemDataStore& systemData,
                  SettingsStore& store);
  ~MidiConnections();
  MidiConnections(const MidiConnections&) = delete;
  MidiConnections& operator=(const MidiConnections&) = delete;

  // The panel is created: takes the copies, sets up the ten option objects over the window's
  // pictures and captions, fills both lists and selects the ports. While it lives, a re-check of
  // the ports after a device change refills the lists.
  void Start(const std::array<OptionParts, kOptionCount>& parts);

  // Refills both lists and selects the current ports again.
  void RefreshLists();
  // The same as Cancel.
  void Abort() { Cancel(); }
  void Ok();
  void Cancel();

  // A button released over a list with `row` selected (-1: none). Only the left button chooses;
  // moving the selection by other means chooses nothing.
  void ListMouseUp(bool input, MouseButton button, int row);
  // The user moved a slider.
  void SliderChanged(Slider slider, int32_t value);

  // Told when the lists were refilled or the device-id slider changed by the panel's own rules.
  std::function<void()> listsChanged;
  std::function<void()> deviceSliderChanged;
  std::function<void()> finished;

  cCheckRadio& OptionObject(Option o) { return options_[o]; }
  const std::vector<PortListItem>& List(bool input) const { return input ? inputList_ : outputList_; }
  // True while a list is empty: no port leads to the unit both ways. (The machine's own software
  // port, ALSA's "Midi Through", may fill the input list alone; it is no interface.)
  bool NoPortsFound() const { return inputList_.empty() || outputList_.empty(); }
  // The selected row of a list, -1 for none.
  int ListSelection(bool input) const { return input ? inputSel_ : outputSel_; }
  int32_t Port(bool input) const { return input ? inPort_ : outPort_; }
  const std::string& PortName(bool input) const { return input ? inPortName_ : outPortName_; }
  bool ListAll() const { return listAll_; }
  int SelectedSlot() const { return slot_; }
  bool UseGlobal(int slot) const { return useGlobal_[slot]; }
  int32_t DeviceId(int slot) const { return deviceId_[slot]; }
  int32_t SliderValue(Slider s) const { return slider_[s]; }
  // The device-id slider takes the mouse only on a slot with an id of its own.
  bool DeviceSliderEnabled() const { return deviceSliderEnabled_; }
  bool Finished() const { return finished_; }

  // A pedal controller number as a slider value and back: the sliders skip controller 32.
  static int32_t SliderFromController(int32_t c) { return c < 32 ? c - 1 : c - 2; }
  static int32_t ControllerFromSlider(int32_t v) { return v < 31 ? v + 1 : v + 2; }

 private:
  void FillList(bool input);
  void SelectPort(bool input);
  void FollowName(bool input);
  void SlotChosen(int slot);
  void UpdateDeviceSlider();
  bool Ticked(Option o) const { return options_[o].Selected() != 0; }
  void Unhook();

  MidiLink& link_;
  MidiSettings& settings_;
  MidiLog& log_;
  SystemDataStore& systemData_;
  SettingsStore& store_;

  int32_t inPort_ = MidiSettings::kPortNotSaved;
  std::string inPortName_;
  int32_t outPort_ = MidiSettings::kPortNotSaved;
  std::string outPortName_;
  bool listAll_ = false;
  std::array<bool, kSlots> useGlobal_{};
  std::array<int32_t, kSlots> deviceId_{};
  int slot_ = 0;
  std::array<int32_t, kSliderCount> slider_{};
  bool deviceSliderEnabled_ = true;
  std::array<cCheckRadio, kOptionCount> options_;
  std::vector<PortListItem> inputList_, outputList_;
  int inputSel_ = -1;
  int outputSel_ = -1;
  bool hooked_ = false;
  bool finished_ = false;
  std::function<void()> previousRecheck_;
};

}  // namespace tnr
