#include "plugins/eq/CurvexPlugIn.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <cmath>
#include <optional>

#include "plugins/common/Placement.h"
#include "plugins/eq/BankWindow.h"
#include "plugins/eq/EQForm.h"
#include "shell/PlugInContract.h"

namespace tnr::curvex {

namespace {

// Patch bytes first..last in steps.
struct ByteRun {
  int first = 0;
  int last = -1;  // an unused run reads nothing
  int step = 1;
};

// What the plug-in needs of a model: the unit addresses of the EQ and of the SEQ slots, the SEQ's
// effect type, the mid-band frequency offset and the patch bytes it reads. The first runs are the
// bytes that the host's editor link sends back when it is switched off (GT-5: the whole patch).
struct ModelBinding {
  int32_t model;
  int32_t EQAddress, Slot1Address, SEQ1Address, Slot2Address, SEQ2Address;
  uint8_t SEQType;
  int32_t FreqOffset;
  ByteRun bytes[7];
};

constexpr int32_t kGT10Slot1 = 0x60000600;
constexpr int32_t kGT10Slot2 = 0x60000200;
constexpr int32_t kGT10SEQOffset = 0x58;

constexpr ModelBinding kBindings[] = {
    {3, 0x0C000500, 0x0C000600, 0x0C00062B, 0, 0, 4, 7,
     {{231, 231}, {238, 238}, {246, 358, 16}, {67, 76}, {77, 78}, {120, 128}}},
    {5, 0x0A000000, 0x0A000000, 0x0A000000, 0, 0, 3, 7, {{0, 353}}},
    {6, 0x0B000400, 0x0B000500, 0x0B000573, 0, 0, 15, 7,
     {{277, 277}, {280, 280}, {289, 289}, {298, 382, 12}, {82, 92}, {93, 95}, {208, 216}}},
    {8, 0x0D000800, 0x0D000900, 0x0D000977, 0x0D000000, 0x0D000077, 21, 0,
     {{516, 520, 2}, {523, 642, 17}, {0, 2}, {119, 129}, {197, 209}, {210, 212}, {329, 339}}},
    {10, 0x60000170, kGT10Slot1, kGT10Slot1 + kGT10SEQOffset, kGT10Slot2, kGT10Slot2 + kGT10SEQOffset, 6, 0,
     {{1279, 1282}, {1370, 1482, 16}, {240, 251}, {256, 257}, {344, 354}, {726, 727}, {814, 824}}},
};

const ModelBinding* BindingOf(int32_t model) {
  for (const ModelBinding& b : kBindings)
    if (b.model == model) return &b;
  return nullptr;
}

// Where this code was loaded from: the library, or the program that links it.
QString LibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&LibraryFolder), &info) == 0 || !info.dli_fname) return QString();
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

}  // namespace

QString HelpFilePath(const QString& name, const QString& folder) {
  QString path = folder.isEmpty() ? LibraryFolder() : folder;
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path + name;
}

PlugIn::PlugIn(CurvexState& state, QObject* parent) : QObject(parent), state_(state) {
  state_.HalfPi = 2 * std::atan(1.0);
  state_.TwoPi = 4 * state_.HalfPi;
  InitEQTables(state_.tables);
  state_.LiveEditIndex = -1;
  state_.helpFile = HelpFilePath(QStringLiteral("Curvex.hlp"), QString());
}

void PlugIn::Interface(QObject* host) {
  state_.host.Set(host);
  savedGTUpdate_ = state_.host.GTUpdate();
  savedGTEdit_ = state_.host.GTEdit();
  state_.host.ReadFont(state_.hostFont);
}

void PlugIn::Owner(QObject* owner) {
  state_.ownerWindow = owner;
  // Nothing of an earlier run's patch or model stays: a model the plug-in does not know leaves
  // everything unset, and a byte that cannot be read stays 0.
  state_.ModelCode = 0;
  state_.FreqOffset = 0;
  state_.EQAddress = state_.Slot1Address = state_.SEQ1Address = 0;
  state_.Slot2Address = state_.SEQ2Address = 0;
  state_.SEQType = 0;
  state_.PatchCache.fill(0);

  const BankWindow window(owner);
  if (const std::optional<int> format = window.PatchFormat()) state_.ModelCode = *format;
  const ModelBinding* b = BindingOf(state_.ModelCode);
  if (!b) return;
  state_.EQAddress = b->EQAddress;
  state_.Slot1Address = b->Slot1Address;
  state_.SEQ1Address = b->SEQ1Address;
  state_.Slot2Address = b->Slot2Address;
  state_.SEQ2Address = b->SEQ2Address;
  state_.SEQType = b->SEQType;
  state_.FreqOffset = b->FreqOffset;
  for (const ByteRun& run : b->bytes)
    for (int i = run.first; i <= run.last; i += run.step)
      if (const std::optional<int> v = window.Data(i))
        state_.PatchCache[static_cast<size_t>(i)] = static_cast<uint8_t>(*v);
}

EQWindow& PlugIn::Window() {
  if (!state_.EQForm) {
    state_.EQForm = state_.makeWindow ? state_.makeWindow(state_) : std::make_unique<EQForm>(state_);
    state_.EQForm->Setup();
  }
  return *state_.EQForm;
}

void PlugIn::Center(int X, int Y) { plugins::Center(Window().Widget(), X, Y); }

void PlugIn::Title(const QString& text) { Window().Widget().setWindowTitle(QStringLiteral("Tonecurve: ") + text); }

void PlugIn::Start() {
  EQWindow& window = Window();
  state_.host.SetGTUpdate(true, state_.ModelCode);
  window.GTedit_Click(false);
  plugins::KeepInFrontOf(window.Widget(), state_.ownerWindow);
  window.ShowModal();
}

void PlugIn::Quit() {
  if (state_.ownerWindow) {
    BankWindow(state_.ownerWindow).PlugInExiting();
    state_.ownerWindow = nullptr;
  }
  if (state_.EQForm) {
    state_.host.SetGTUpdate(savedGTUpdate_, state_.ModelCode);
    state_.host.SetGTEdit(savedGTEdit_, PatchCacheBytes(state_), state_.ModelCode);
    state_.EQForm.reset();
  }
  state_.host.Clear();
}

// The library carries the program's version.
int PlugIn::Version() const { return PackVersion(TNR_VERSION_MAJOR, TNR_VERSION_MINOR, TNR_VERSION_PATCH); }

void PlugIn::EditForwards() {
  if (!state_.EQForm) return;
  EQWindow& window = *state_.EQForm;
  window.RestoreKnob();
  int index = state_.LiveEditIndex + 1;
  if (index > window.maxLiveEditControl()) index = 0;
  state_.LiveEditIndex = static_cast<int16_t>(index);
  window.ToggleKnob();
}

void PlugIn::EditBackwards() {
  if (!state_.EQForm) return;
  EQWindow& window = *state_.EQForm;
  window.RestoreKnob();
  int index = state_.LiveEditIndex - 1;
  if (index < 0) index = window.maxLiveEditControl();
  state_.LiveEditIndex = static_cast<int16_t>(index);
  window.ToggleKnob();
}

void PlugIn::EditValue(uchar v) {
  if (state_.EQForm) state_.EQForm->SetKnob(v);
}

}  // namespace tnr::curvex
