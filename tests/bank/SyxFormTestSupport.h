#pragma once
// Bank windows as the program opens them, over recording stand-ins for the main window, the
// details panel and the save dialog, with their settings in a temporary store.
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

#include "../support/QtTestSupport.h"
#include "PatchListTestSupport.h"
#include "bank/BankDetailsFactory.h"
#include "controls/HoverCapture.h"
#include "bank/SyxForm.h"
#include "model/ValueFormatter.h"
#include "platform/LoopbackMidi.h"
#include "foundation/ShellPainting.h"

namespace tnr::testing {

class FakeHost : public DocumentHost {
 public:
  void HandleKey(int& keyCode, int shift) override {
    keys.emplace_back(keyCode, shift);
    if (usesKeys) keyCode = 0;
  }
  void WindowActivated(DocumentWindow& w) override { active = &w; }
  void WindowDeactivated(DocumentWindow& w) override {
    if (active == &w) active = nullptr;
  }
  void WindowUnloaded(DocumentWindow& w) override {
    WindowDeactivated(w);
    ++unloaded;
  }
  bool ClosingAll() const override { return closingAll; }
  void SetCloseCancelled() override { closeCancelled = true; }
  void AddRecentFile(const std::string&) override {}
  int32_t FileSavePrompts() const override { return 7; }
  std::string WindowShowingFile(const std::string&, const DocumentWindow&) const override { return {}; }
  bool ZipSingleClick() const override { return true; }

  std::vector<std::pair<int, int>> keys;
  bool usesKeys = true;
  DocumentWindow* active = nullptr;
  int unloaded = 0;
  bool closingAll = false;
  bool closeCancelled = false;
};

// A details panel that records its buttons and answers for the MIDI ports; painted plainly so
// that the window's pictures show where the panel goes.
class FakeDetails : public BankDetailsPanel {
 public:
  FakeDetails(QWidget* parent, const Themes& themes) : BankDetailsPanel(parent), themes_(themes) {}
  void PressButton(int index) override { pressed.push_back(index); }
  bool SetMidiIndicator(bool lampOff) override {
    lamp.push_back(lampOff);
    return portsOpen;
  }
  std::vector<int> pressed;
  std::vector<bool> lamp;
  bool portsOpen = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintGradient(&p, 0, 0, width() * kTwipsPerPixel, height() * kTwipsPerPixel, kWhite,
                  themes_.ShadingColourPanelEnd, kGradientTopToBottom);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  const Themes& themes_;
};

// A window whose save dialog the test answers.
class TestForm : public SyxForm {
 public:
  using SyxForm::SyxForm;
  SaveFileDialog& SaveDialog() override { return dialog; }
  ScriptedDialog dialog;
};

struct FormRig : GridRig {
  TempSettings settings;
  Themes themes{settings.reg(), SystemColours{}};
  LoadedWindows windows;
  FileDialogs dialogs{settings.reg()};
  FakeHost host;
  InitStateEntries states{settings.user()};
  BankWindowsState shared;
  CategoryWindowSlot categories;
  std::vector<AddInCommand> plugIns;
  SyxFormServices formServices{services,  context,  host,   states, themes,
                               windows,   dialogs,  labelFont, shared, look,
                               categories,
                               [this] { return plugIns; },
                               [this](SyxForm&, QWidget* parent) {
                                 return new FakeDetails(parent, themes);
                               },
                               {}};
  std::vector<QPointer<TestForm>> forms;

  FormRig() {
    themes.CurrentMenuTheme = 2;
    themes.CurrentSystemTheme = 4;
    themes.CurrentShadingScheme = 0;
    themes.SetShadingColours();
    themes.Bars.BankMenus = themes.Bars.BankToolbar = true;
    for (int32_t& h : shared.BankWindowHeights) h = 7500;
  }
  ~FormRig() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto& f : forms) delete f.data();
  }

  TestForm& NewForm(int32_t newWindowFormat) {
    forms.emplace_back(new TestForm(formServices, newWindowFormat));
    captions.documents.push_back(&forms.back()->Document());
    return *forms.back();
  }
  // A new set of `model` holding patches at the places given.
  TestForm& UserForm(int32_t model, const std::vector<Place>& places) {
    TestForm& f = NewForm(model);
    SyxLoadRequest r;
    r.SetCreator = true;
    r.newWindowFormat = model;
    EXPECT_TRUE(f.LoadSyxFile(r));
    for (const Place& p : places) {
      auto patch = MakeBankPatch(model, p.bank, p.num, p.name);
      patch->SetDeleted(p.deleted);
      f.Document().AppendPatch(std::move(patch));
    }
    f.Document().RebuildPatchMap();
    f.Document().SetWindowCaption();
    f.Document().DrawPatchBoxes();
    f.UpdateCommands();
    f.show();
    return f;
  }
  TestForm& PresetForm(int32_t model) {
    TestForm& f = NewForm(-model);
    EXPECT_TRUE(f.LoadPresets());
    f.show();
    return f;
  }
  static FakeDetails& Details(SyxForm& f) { return static_cast<FakeDetails&>(*f.Details()); }
};

// A rig whose windows carry the program's own details panel, its MIDI lamp over loopback ports
// (both closed at first) and its help topics recorded.
template <typename Rig>
struct WithDetailsPanel : Rig {
  ValueFormatter formatter{this->data, this->store};
  LoopbackMidi midi;
  MidiPorts ports = midi.Ports();
  std::vector<int32_t> helps;
  std::string userInfo = "My own info";
  // The windows of info buttons 2 and 3; empty: the program's own.
  std::function<std::unique_ptr<InfoSubWindow>(int32_t, QWidget*)> patchSubWindows;
  HoverCapture hover;
  BankDetailsFactory factory{{this->themes, this->labelFont, formatter, ports,
                              [this](int32_t topic) { helps.push_back(topic); },
                              [this] { return userInfo; },
                              [this](int32_t button, QWidget* owner) {
                                return patchSubWindows ? patchSubWindows(button, owner) : nullptr;
                              },
                              &hover}};

  WithDetailsPanel() { factory.Install(this->formServices); }
  // The windows go before the factory that made their panels.
  ~WithDetailsPanel() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto& f : this->forms) delete f.data();
  }
  static SyxDetails& Panel(SyxForm& f) { return dynamic_cast<SyxDetails&>(*f.Details()); }
};

}  // namespace tnr::testing
