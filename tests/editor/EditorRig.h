#pragma once
// Bank windows as the program opens them, with their details panels, and the program's one patch
// editor behind their commands, over a MIDI link on a loopback bus and a clock the test moves.
// The hooks of the block selector and Cancel record what the frame asks of them before they run.
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <string>
#include <vector>

#include "../bank/SyxFormTestSupport.h"
#include "../support/FixtureProgramData.h"
#include "editor/EditForm.h"
#include "foundation/SystemFont.h"
#include "midi/MidiLink.h"
#include "model/Settings.h"
#include "platform/LoopbackMidi.h"

namespace tnr::testing {

// A MIDI link on the loopback bus with one input and one output device, chosen and closed.
struct LoopLink {
  LoopbackMidi bus;
  ManualClock clock;
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  SystemDataStore systemData;
  MidiLink link{bus.Ports(), clock, store, settings, log, systemData};
  LoopLink() {
    bus.SetClock([this] { return clock.NowMs(); });
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    settings.inPort = settings.outPort = 0;
    settings.inPortName = "In";
    settings.outPortName = "Out";
  }
  bool OutputOpen() { return link.Output().State() >= PortState::kOpen; }
  bool InputOpen() { return link.Input().State() >= PortState::kOpen; }
};

// The data tables of the test: entry k of text table n reads "Tn.k".
template <typename Base>
struct WithFixtureTables : Base {
  WithFixtureTables() { this->data = MakeFixtureProgramData(); }
};

// The labels in the program's own font, as a user sees them (the test font is narrower).
template <typename Base>
struct WithProgramFont : Base {
  WithProgramFont() { GetSystemFont(this->labelFont, nullptr); }
};

// A patch file of each model from the field.
inline const char* FixtureOf(int32_t model) {
  switch (model) {
    case kGT3: return "gt3/patch-650-1.syx";
    case kGT5: return "gt5/patch-654-1.syx";
    case kGT6: return "gt6/patch-898-1.syx";
    case kGT8: return "gt8/patch-1241-1.syx";
    default: return "gt10/patch-2045-1.syx";
  }
}

// The entries of a list box, in order.
inline std::vector<std::string> Items(const QComboBox& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.count(); ++i) out.push_back(c.itemText(i).toStdString());
  return out;
}

template <typename Base>
struct WithEditor : Base {
  LoopLink midi;
  HoverCapture hover;
  // The help topics the window asked for.
  std::vector<int32_t> helps;
  EditForm editor{EditFormServices{midi.link, midi.clock, this->data, this->labelFont, this->windows, nullptr,
                                   &hover, [this](int32_t topic) { helps.push_back(topic); }, nullptr,
                                   &this->store}};
  // What the frame asked of the editing parts, in order.
  std::vector<std::string> calls;

  WithEditor() {
    Fake().forward = &editor;
    // The windows and the editor share the one record of what the unit plays, as in the program.
    this->unit.record = &midi.link.Playing();
    EditorHooks& h = editor.Hooks();
    // Recorded, then done as the window does them.
    h.OnOff2_Click = [this, real = h.OnOff2_Click](int16_t i) {
      calls.push_back("click " + std::to_string(i));
      RunHook(real, i);
    };
    h.ShowBlockStates = [this, real = h.ShowBlockStates] {
      calls.push_back("block states");
      RunHook(real);
    };
    h.Cancel_Click = [this, real = h.Cancel_Click](CancelCause cause) {
      calls.push_back("cancel");
      RunHook(real, cause);
    };
  }
  // The windows close without the editor, which goes first.
  ~WithEditor() {
    Fake().forward = nullptr;
    this->unit.record = nullptr;
  }

  // The commands' stand-in for the editor, which hands everything to the program's editor.
  FakeEditor& Fake() { return static_cast<CommandRig&>(*this).editor; }

  // Opens the cell's patch of a window in the editor, as a double click on it does.
  void Open(SyxForm& f, int32_t bank, int32_t patch) {
    f.Commands().ClickPatch(bank, patch);
    f.Commands().DblClickPatch(bank, patch);
  }
  std::string LastClick() const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->rfind("click ", 0) == 0) return *it;
    return "";
  }
};

using EditorRig = WithEditor<WithFixtureTables<WithDetailsPanel<FormRig>>>;

inline bool Shown(const QWidget* w) { return !w->isHidden(); }

}  // namespace tnr::testing
