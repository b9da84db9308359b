#include "plugins/eq/EQRules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "plugins/eq/BankWindow.h"

namespace tnr::curvex {

namespace {

// Where a model keeps its sections in the patch: the switch, type and first value byte of each
// set. The GT-5 keeps its two switches as bits (byte 2 bit 3, byte 1 bit 0): -1 here.
struct Places {
  int32_t model;
  int eqSwitch, eqFirst;
  int s1Switch, s1Type, s1First;
  int s2Switch, s2Type, s2First;
};

constexpr Places kPlaces[] = {
    {3, 67, 68, 77, 78, 120, -1, -1, -1},      {5, -1, 72, -1, 81, 115, -1, -1, -1},
    {6, 82, 84, 93, 95, 208, -1, -1, -1},      {8, 197, 199, 210, 212, 329, 0, 2, 119},
    {10, 240, 241, 726, 727, 814, 256, 257, 344},
};

const Places* PlacesOf(int32_t model) {
  for (const Places& p : kPlaces)
    if (p.model == model) return &p;
  return nullptr;
}

constexpr int kGT5 = 5;
constexpr uint8_t kGT5EQBit = 8;    // byte 2
constexpr uint8_t kGT5SlotBit = 1;  // byte 1

// Byte k of a set shows on this control (GT-3/GT-5/GT-6, then GT-8/GT-10).
constexpr ControlKnob kSmallControls[] = {
    {EQControl::Level, 0}, {EQControl::Freq, 0}, {EQControl::Q, 0},     {EQControl::Level, 1}, {EQControl::Freq, 1},
    {EQControl::Q, 1},     {EQControl::Level, 2}, {EQControl::Level, 3}, {EQControl::Gain, 0}};
constexpr ControlKnob kLargeControls[] = {
    {EQControl::Cut, 0},   {EQControl::Level, 0}, {EQControl::Cut, 1},   {EQControl::Q, 0},
    {EQControl::Level, 1}, {EQControl::Cut, 2},   {EQControl::Q, 1},     {EQControl::Level, 2},
    {EQControl::Level, 3}, {EQControl::Cut, 3},   {EQControl::Gain, 0}};

// The pedals step through the controls in this order.
constexpr ControlKnob kSmallPedalOrder[] = {
    {EQControl::Level, 0}, {EQControl::Level, 1}, {EQControl::Level, 2}, {EQControl::Level, 3}, {EQControl::Freq, 0},
    {EQControl::Freq, 1},  {EQControl::Q, 0},     {EQControl::Q, 1},     {EQControl::Gain, 0}};
constexpr ControlKnob kLargePedalOrder[] = {
    {EQControl::Level, 0}, {EQControl::Level, 1}, {EQControl::Level, 2}, {EQControl::Level, 3},
    {EQControl::Cut, 0},   {EQControl::Cut, 1},   {EQControl::Cut, 2},   {EQControl::Cut, 3},
    {EQControl::Q, 0},     {EQControl::Q, 1},     {EQControl::Gain, 0}};

constexpr int kCutMax[] = {10, 27, 27, 9};

// The gain bytes of a set, made 0 dB when a switched-off slot is claimed for the SEQ.
constexpr int kSmallGains[] = {0, 3, 6, 7};
constexpr int kLargeGains[] = {1, 4, 7, 8};

// A patch byte picks a table entry; a byte past the table (a foreign or damaged patch) takes the
// last entry, and the byte itself stays as stored.
template <size_t N>
float Entry(const std::array<float, N>& table, int i) {
  return table[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(N) - 1))];
}

QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

}  // namespace

int32_t RolandAdd(int32_t addr, int n) {
  int32_t linear = ((addr >> 24) & 0x7F) * 0x200000 + ((addr >> 16) & 0x7F) * 0x4000 + ((addr >> 8) & 0x7F) * 0x80 +
                   (addr & 0x7F) + n;
  return ((linear / 0x200000) << 24) | (((linear / 0x4000) & 0x7F) << 16) | (((linear / 0x80) & 0x7F) << 8) |
         (linear & 0x7F);
}

EQRules::EQRules(CurvexState& state, EQView& view) : state_(state), view_(view) {}

bool EQRules::TwoSlots() const { return state_.ModelCode == 8 || state_.ModelCode == 10; }

bool EQRules::SlotHoldsSEQ() const { return Slot1Type == state_.SEQType || Slot2Type == state_.SEQType; }

EQRules::SetBytes& EQRules::BytesOf(int set) { return set == 0 ? EQBytes : set == 1 ? SEQ1Bytes : SEQ2Bytes; }
const EQRules::SetBytes& EQRules::BytesOf(int set) const {
  return set == 0 ? EQBytes : set == 1 ? SEQ1Bytes : SEQ2Bytes;
}

void EQRules::Load() {
  InitShelfDefaults(LowSection, HighSection);
  EditSet = 0;
  CurveShown.fill(false);
}

void EQRules::Setup() {
  if (PlacesOf(state_.ModelCode)) {
    ReadEQSection(true);
    ReadSEQ1Section(false);
    if (TwoSlots())
      ReadSEQ2Section(false);
    else
      Slot2Type = 255;
  }
  // The curves as the window opened.
  for (int p = -1; p < kFreqPoints; ++p) {
    curves(3, p) = curves(0, p);
    curves(4, p) = curves(1, p);
    curves(5, p) = curves(2, p);
    curves(7, p) = curves(kSumRow, p);
  }
  CurveShown[0] = GraphOn[0] = SetOn[0];
  if (PlacesOf(state_.ModelCode)) {
    // One button stands for both SEQ curves; its picture follows set 2 where that holds the SEQ.
    if (Slot1Type == state_.SEQType) CurveShown[1] = GraphOn[1] = SetOn[1];
    if (TwoSlots() && Slot2Type == state_.SEQType) CurveShown[2] = GraphOn[1] = SetOn[2];
  }
  view_.ShowPictures();
  view_.DrawPlot();
}

// ---- reading the sections ----

void EQRules::SetModelByte(int set, int k, int v) {
  const EQTables& t = state_.tables;
  const size_t s = static_cast<size_t>(set);
  const int freq = v + state_.FreqOffset;
  if (!TwoSlots()) {
    switch (k) {
      case 0: LowSection[s].Gain = static_cast<float>(v - 20); break;
      case 1: MidSection1[s].Freq = Entry(t.FreqTable, freq); break;
      case 2: MidSection1[s].Q = Entry(t.QTable, v); break;
      case 3: MidSection1[s].Gain = static_cast<float>(v - 20); break;
      case 4: MidSection2[s].Freq = Entry(t.FreqTable, freq); break;
      case 5: MidSection2[s].Q = Entry(t.QTable, v); break;
      case 6: MidSection2[s].Gain = static_cast<float>(v - 20); break;
      case 7: HighSection[s].Gain = static_cast<float>(v - 20); break;
      default: break;  // the level shapes no curve
    }
    return;
  }
  switch (k) {
    case 0: {
      EQSection& low = LowSection[s];
      low.Freq = Entry(t.LowCutTable, v);
      const bool flat = v <= 0;
      low.Q = flat ? 0.95f : 0.707f;
      low.Kind = flat ? kKindShelfOrPeak : kKindCut;
      break;
    }
    case 1: LowSection[s].Gain = static_cast<float>(v - 20); break;
    case 2: MidSection1[s].Freq = Entry(t.FreqTable, freq); break;
    case 3: MidSection1[s].Q = Entry(t.QTable, v); break;
    case 4: MidSection1[s].Gain = static_cast<float>(v - 20); break;
    case 5: MidSection2[s].Freq = Entry(t.FreqTable, freq); break;
    case 6: MidSection2[s].Q = Entry(t.QTable, v); break;
    case 7: MidSection2[s].Gain = static_cast<float>(v - 20); break;
    case 8: HighSection[s].Gain = static_cast<float>(v - 20); break;
    case 9: {
      EQSection& high = HighSection[s];
      high.Freq = Entry(t.HighCutTable, v);
      // The last stop is "flat", the shelf; a byte past it sits there too.
      const bool flat = v >= 9;
      high.Q = flat ? 0.95f : 0.707f;
      high.Kind = flat ? kKindShelfOrPeak : kKindCut;
      break;
    }
    default: break;
  }
}

void EQRules::Compute(int index) {
  ComputeSectionCurve(state_.tables, index, SetOn, LowSection, MidSection1, MidSection2, HighSection, curves);
}

void EQRules::ReadEQSection(bool show) {
  const Places* p = PlacesOf(state_.ModelCode);
  if (!p) return;
  const auto& cache = state_.PatchCache;
  for (int k = 0; k < ByteCount(); ++k) EQBytes[size_t(k)] = cache[size_t(p->eqFirst + k)];
  if (state_.ModelCode == kGT5) {
    // Read from the owner at this moment; the cache when the owner cannot tell.
    const std::optional<int> b = BankWindow(state_.ownerWindow).Data(2);
    SetOn[0] = ((b ? *b : cache[2]) & kGT5EQBit) != 0;
  } else {
    SetOn[0] = cache[size_t(p->eqSwitch)] == 1;
  }
  for (int k = 0; k < ByteCount(); ++k) SetModelByte(0, k, EQBytes[size_t(k)]);
  if (show) {
    ShowSetValues(0);
    view_.ShowPictures();
  }
  Compute(0);
}

void EQRules::ReadSEQ1Section(bool show) { ReadSlot(1, show); }
void EQRules::ReadSEQ2Section(bool show) {
  if (TwoSlots()) ReadSlot(2, show);
}

void EQRules::ReadSlot(int set, bool show) {
  const Places* p = PlacesOf(state_.ModelCode);
  if (!p) return;
  const auto& cache = state_.PatchCache;
  const int first = set == 1 ? p->s1First : p->s2First;
  const int typeAt = set == 1 ? p->s1Type : p->s2Type;
  SetBytes& bytes = BytesOf(set);
  for (int k = 0; k < ByteCount(); ++k) bytes[size_t(k)] = cache[size_t(first + k)];
  const int sw = state_.ModelCode == kGT5 ? (cache[1] & kGT5SlotBit) : cache[size_t(set == 1 ? p->s1Switch : p->s2Switch)];
  uint8_t& type = set == 1 ? Slot1Type : Slot2Type;
  type = cache[size_t(typeAt)];
  // A switched-off slot with another effect is the SEQ's to take, flat to begin with; one that is
  // on with another effect is left alone.
  if (sw == 0 && type != state_.SEQType) {
    type = state_.SEQType;
    for (int k : TwoSlots() ? kLargeGains : kSmallGains) bytes[size_t(k)] = 20;
  }
  SetOn[size_t(set)] = type == state_.SEQType && sw == 1;
  for (int k = 0; k < ByteCount(); ++k) SetModelByte(set, k, bytes[size_t(k)]);
  if (show) ShowSetValues(set);
  view_.ShowPictures();
  if (type == state_.SEQType) {
    Compute(set);
    Compute(kSumRow);
  }
}

void EQRules::ShowSetValues(int set) {
  const SetBytes& bytes = BytesOf(set);
  for (int k = 0; k < ByteCount(); ++k) view_.ShowValue(ControlOf(k), bytes[size_t(k)]);
}

// ---- controls ----

ControlKnob EQRules::ControlOf(int k) const { return TwoSlots() ? kLargeControls[k] : kSmallControls[k]; }

std::optional<int> EQRules::ByteOf(ControlKnob c) const {
  for (int k = 0; k < ByteCount(); ++k)
    if (ControlOf(k) == c) return k;
  return std::nullopt;
}

int EQRules::MaxOf(ControlKnob c) const {
  switch (c.control) {
    case EQControl::Level: return 40;
    case EQControl::Freq: return 20;
    case EQControl::Q: return 5;
    case EQControl::Cut: return c.knob >= 0 && c.knob < 4 ? kCutMax[c.knob] : 0;
    case EQControl::Gain: return 40;
  }
  return 0;
}

std::optional<ControlKnob> EQRules::LiveControl(int index) const {
  if (index < 0 || index > maxLiveEditControl()) return std::nullopt;
  return TwoSlots() ? kLargePedalOrder[index] : kSmallPedalOrder[index];
}

int32_t EQRules::AddressOf(int set, int k) const {
  const int32_t model = state_.ModelCode;
  if (set == 0) return RolandAdd(state_.EQAddress, (model == 6 || model == 8 ? 2 : 1) + k);
  return RolandAdd(set == 1 ? state_.SEQ1Address : state_.SEQ2Address, k);
}

void EQRules::Change(ControlKnob c, int value) {
  const std::optional<int> k = ByteOf(c);
  if (!k || !PlacesOf(state_.ModelCode)) return;
  // A value outside the control's range (a step from a byte past it) goes no further than its end.
  const int v = std::clamp(value, 0, MaxOf(c));
  if (v != value) view_.ShowValue(c, v);
  BytesOf(EditSet)[size_t(*k)] = static_cast<uint8_t>(v);
  if (c.control != EQControl::Gain) {
    SetModelByte(EditSet, *k, v);
    view_.StartPlotTimer();
  }
  moved_ |= SetBit(EditSet);
  if (state_.ModelCode == kGT5)
    SendWholePatchGT5();
  else
    state_.host.MIDISend(AddressOf(EditSet, *k), v, state_.ModelCode);
}

void EQRules::PlotTimerFired() {
  Compute(EditSet);
  if (SlotHoldsSEQ()) Compute(kSumRow);
  view_.DrawPlot();
}

// ---- selectors, switches, curve buttons ----

void EQRules::PressSelector(int index) {
  if (index == EditSet || index < 0 || index > 2) return;
  if (index == 1 && Slot1Type != state_.SEQType) {
    view_.ShowSlotInUse(SlotInUseText(false));
    return;
  }
  if (index == 2) {
    if (!TwoSlots()) return;
    if (Slot2Type != state_.SEQType) {
      view_.ShowSlotInUse(SlotInUseText(true));
      return;
    }
  }
  SelectSet(index);
}

void EQRules::SelectSet(int index) {
  EditSet = index;
  view_.ShowPictures();
  ShowSetValues(index);
  if (index == 0) {
    if (!CurveShown[0]) PressCurveButton(0);
  } else if (!CurveShown[size_t(index)]) {
    // The one SEQ button shows both SEQ curves; the set chosen for editing is shown, whatever
    // the other one showed.
    CurveShown[1] = true;
    if (TwoSlots()) CurveShown[2] = true;
    GraphOn[1] = true;
    view_.ShowPictures();
    view_.DrawPlot();
  }
}

void EQRules::SendSwitch(int set, int value) {
  const int32_t model = state_.ModelCode;
  const plugins::HostObject& host = state_.host;
  moved_ |= SetBit(set);
  if (model == kGT5) {
    SendWholePatchGT5();
    return;
  }
  if (set == 0) {
    host.MIDISend(state_.EQAddress, value, model);
    return;
  }
  const int32_t slot = set == 1 ? state_.Slot1Address : state_.Slot2Address;
  if (model == 3 || model == 10)
    host.MIDISendEx(slot, Bytes({value, state_.SEQType}), model);
  else {
    host.MIDISend(slot, value, model);
    host.MIDISend(RolandAdd(slot, 2), state_.SEQType, model);
  }
}

void EQRules::PressEqOn() {
  if (!PlacesOf(state_.ModelCode)) return;
  SetOn[0] = !SetOn[0];
  view_.ShowPictures();
  if (SetOn[0]) SelectSet(0);
  Compute(0);
  if (SlotHoldsSEQ()) Compute(kSumRow);
  view_.DrawPlot();
  SendSwitch(0, SetOn[0] ? 1 : 0);
}

void EQRules::PressSeqOn() {
  if (!PlacesOf(state_.ModelCode)) return;
  if (Slot1Type != state_.SEQType) {
    view_.ShowSlotInUse(SlotInUseText(false));
    return;
  }
  SetOn[1] = !SetOn[1];
  view_.ShowPictures();
  if (SetOn[1]) SelectSet(1);
  Compute(1);
  Compute(kSumRow);
  view_.DrawPlot();
  SendSwitch(1, SetOn[1] ? 1 : 0);
}

void EQRules::PressSEQ2On() {
  if (!TwoSlots()) return;
  if (Slot2Type != state_.SEQType) {
    view_.ShowSlotInUse(SlotInUseText(true));
    return;
  }
  SetOn[2] = !SetOn[2];
  view_.ShowPictures();
  if (SetOn[2]) SelectSet(2);
  Compute(2);
  Compute(kSumRow);
  view_.DrawPlot();
  SendSwitch(2, SetOn[2] ? 1 : 0);
}

void EQRules::PressCurveButton(int index) {
  switch (index) {
    case 0:
      CurveShown[0] = !CurveShown[0];
      GraphOn[0] = CurveShown[0];
      break;
    case 1:
      if (SlotHoldsSEQ()) {
        CurveShown[1] = !CurveShown[1];
        if (TwoSlots()) CurveShown[2] = CurveShown[1];
        GraphOn[1] = CurveShown[1];
      }
      break;
    case 2:
      if (SlotHoldsSEQ()) {
        CurveShown[kSumRow] = !CurveShown[kSumRow];
        GraphOn[2] = CurveShown[kSumRow];
      }
      break;
    case 3:
      ShowOpening = !ShowOpening;
      GraphOn[3] = ShowOpening;
      for (int i = 0; i < 3; ++i) CurveShown[size_t(3 + i)] = CurveShown[size_t(i)] && ShowOpening;
      CurveShown[7] = CurveShown[kSumRow] && ShowOpening;
      break;
    default: return;
  }
  view_.ShowPictures();
  view_.DrawPlot();
}

// ---- pedal editing ----

void EQRules::ToggleKnob() {
  if (const auto c = LiveControl(state_.LiveEditIndex)) view_.HighlightControl(*c, true);
}

void EQRules::RestoreKnob() {
  if (const auto c = LiveControl(state_.LiveEditIndex)) view_.HighlightControl(*c, false);
}

void EQRules::SetKnob(int v) {
  const std::optional<ControlKnob> c = LiveControl(state_.LiveEditIndex);
  if (!c) return;
  // The host passes whatever byte came; a pedal value is 0 to 127, and nothing beyond its top may
  // push a control past its end.
  v = std::clamp(v, 0, 127);
  const int max = MaxOf(*c);
  const int n = (max + 1) * v / 128;
  const std::optional<int> k = ByteOf(*c);
  if (!k || n == BytesOf(EditSet)[size_t(*k)]) return;
  view_.ShowValue(*c, n);
  Change(*c, n);
}

void EQRules::GTedit_Click(bool toggle) {
  const plugins::HostObject& host = state_.host;
  if (!host.GTUpdate()) return;
  const bool on = host.GTEdit() != toggle;
  host.SetGTEdit(on, PatchCacheBytes(state_), state_.ModelCode);
  if (host.GTEdit()) {
    state_.LiveEditIndex = 0;
    view_.SetLEDTimer(true);
    ToggleKnob();
  } else {
    view_.SetLEDTimer(false);
    RestoreKnob();
    state_.LiveEditIndex = -1;
  }
}

// ---- plot and readout ----

int EQRules::PlotScale() const {
  int scale = 0;
  for (int row = 0; row < kCurveRows; ++row) {
    if (!CurveShown[size_t(row)]) continue;
    const float p = curves.Peak(row);
    if (p <= 10) continue;
    if (p <= 15)
      scale = std::max(scale, 1);
    else if (p <= 20)
      scale = std::max(scale, 2);
    else if (p <= 30)
      scale = std::max(scale, 3);
    else
      return 4;
  }
  return scale;
}

QString EQRules::FormatDB(float v) {
  // One decimal, halves away from zero; the decimal sign of the user's locale.
  const QLocale locale;
  const auto digits = [&](double a) { return locale.toString(std::round(a * 10) / 10, 'f', 1); };
  QString s;
  if (v < 0)
    s = QStringLiteral("-") + digits(-static_cast<double>(v)) + QStringLiteral("dB");
  else if (v == 0)
    s = QStringLiteral("  ") + digits(0) + QStringLiteral("dB");
  else
    s = QStringLiteral("+") + digits(v) + QStringLiteral("dB");
  if (s.size() == 6) s.prepend(QLatin1Char(' '));
  return s;
}

QString EQRules::Readout(int x) const {
  if (x < 32 || x > 452) return QString();
  const int c = x - 32;
  const QString crlf = QStringLiteral("\r\n");
  QString lines;
  const auto value = [&](int row) { return FormatDB(curves(row, c)); };
  const auto line = [&](const QString& name, int row, int opening) {
    lines += name + value(row) + QLatin1Char(' ');
    if (CurveShown[size_t(opening)]) lines += QLatin1Char('(') + value(opening) + QStringLiteral(") ");
  };
  if (CurveShown[0]) {
    line(QStringLiteral(" EQ  "), 0, 3);
    lines += crlf;
  }
  if (CurveShown[2]) {
    line(QStringLiteral(" FX1 "), 2, 5);
    lines += crlf;
  }
  if (CurveShown[1]) {
    line(TwoSlots() ? QStringLiteral(" FX2 ") : QStringLiteral(" SEQ "), 1, 4);
    lines += crlf;
  }
  if (CurveShown[kSumRow]) line(QStringLiteral(" Sum "), kSumRow, 7);
  if (lines.isEmpty()) return QString();
  QString text = QStringLiteral("f = ") +
                 QLocale().toString(static_cast<qlonglong>(std::lround(state_.tables.FreqAxis[size_t(c)]))) +
                 QStringLiteral("Hz") + crlf + lines;
  if (text.endsWith(crlf)) text.chop(2);
  return text;
}

QString EQRules::SlotName(bool second) const {
  switch (state_.ModelCode) {
    case 3:
    case 5: return QStringLiteral("MOD");
    case 6: return QStringLiteral("FX2");
    default: return second ? QStringLiteral("FX1") : QStringLiteral("FX2");
  }
}

QString EQRules::SlotInUseText(bool second) const {
  int format = 0;
  switch (state_.ModelCode) {
    case 3: format = 123; break;
    case 5: format = 125; break;
    case 6: format = 128; break;
    case 8: format = 129; break;
    case 10: format = 204; break;
    default: break;
  }
  const int type = second && TwoSlots() ? Slot2Type : Slot1Type;
  return state_.host.ValueText(type, format) + QStringLiteral(" is already being used for ") + SlotName(second);
}

// ---- restore, cancel, OK ----

uint8_t EQRules::RestoreOffer() const {
  uint8_t mask = 1;
  if (Slot1Type == state_.SEQType) mask = 3;
  if (TwoSlots() && Slot2Type == state_.SEQType) mask |= 4;
  return mask;
}

void EQRules::AskRestore() {
  uint8_t mask = RestoreOffer();
  if (mask != 1) mask = view_.AskRestoreMask(mask);
  state_.RestoreMask = mask;
  ResendOpeningValues(true, false);
  // The sets put back hold the patch's values on the unit again; a GT-5 gets its whole patch, the
  // other sets as they stand, so a set left out keeps its mark.
  moved_ &= static_cast<uint8_t>(~mask);
}

void EQRules::SendWholePatchGT5(bool asStored) {
  std::array<uint8_t, kPatchCacheSize> patch = state_.PatchCache;
  if (!asStored) {
    patch[2] = SetOn[0] ? patch[2] | kGT5EQBit : patch[2] & 0xF7;
    for (int k = 0; k < 9; ++k) patch[size_t(72 + k)] = EQBytes[size_t(k)];
    // The slot is the window's only while its SEQ is on or the patch keeps the SEQ there. One that
    // holds another effect, on or off, stays as stored: its switch, type and values, as OK leaves
    // them.
    if (SetOn[1] || patch[81] == state_.SEQType) {
      patch[1] = SetOn[1] ? patch[1] | kGT5SlotBit : patch[1] & 0x7E;
      patch[81] = Slot1Type;
      for (int k = 0; k < 9; ++k) patch[size_t(115 + k)] = SEQ1Bytes[size_t(k)];
    }
  }
  constexpr std::pair<int, int> kRuns[] = {{0, 23}, {24, 151}, {152, 199}, {200, 327}, {328, 341}, {342, 353}};
  int block = 0;
  for (const auto& [first, last] : kRuns) {
    const QByteArray data(reinterpret_cast<const char*>(patch.data() + first), last - first + 1);
    state_.host.MIDISendEx(state_.EQAddress + block * 0x100, data, kGT5);
    ++block;
  }
  // The unit takes its temporary patch on this byte.
  state_.host.MIDISendEx(state_.EQAddress + block * 0x100, QByteArray(1, '\0'), kGT5);
}

void EQRules::ResendOpeningValues(bool show, bool asStored) {
  const Places* p = PlacesOf(state_.ModelCode);
  if (!p) {
    view_.DrawPlot();
    return;
  }
  const int32_t model = state_.ModelCode;
  const plugins::HostObject& host = state_.host;
  const auto& cache = state_.PatchCache;
  const uint8_t mask = state_.RestoreMask;
  const auto run = [&](const SetBytes& edited, int first) {
    if (!asStored) return QByteArray(reinterpret_cast<const char*>(edited.data()), ByteCount());
    return QByteArray(reinterpret_cast<const char*>(cache.data() + first), ByteCount());
  };
  if (mask & 1) {
    ReadEQSection(false);
    if (SlotHoldsSEQ()) Compute(kSumRow);
    if (model == kGT5) {
      SendWholePatchGT5(asStored);
    } else {
      host.MIDISend(state_.EQAddress, cache[size_t(p->eqSwitch)], model);
      host.MIDISendEx(RolandAdd(state_.EQAddress, model == 6 || model == 8 ? 2 : 1), run(EQBytes, p->eqFirst), model);
    }
  }
  if (mask & 2) {
    ReadSEQ1Section(false);
    if (model == kGT5) {
      SendWholePatchGT5(asStored);
    } else {
      if (model == 3 || model == 10) {
        host.MIDISendEx(state_.Slot1Address, Bytes({cache[size_t(p->s1Switch)], cache[size_t(p->s1Type)]}), model);
      } else {
        host.MIDISend(state_.Slot1Address, cache[size_t(p->s1Switch)], model);
        host.MIDISend(RolandAdd(state_.Slot1Address, 2), cache[size_t(p->s1Type)], model);
      }
      host.MIDISendEx(state_.SEQ1Address, run(SEQ1Bytes, p->s1First), model);
    }
  }
  if ((mask & 4) && TwoSlots()) {
    ReadSEQ2Section(false);
    if (model == 8) {
      host.MIDISend(state_.Slot2Address, cache[size_t(p->s2Switch)], model);
      host.MIDISend(RolandAdd(state_.Slot2Address, 2), cache[size_t(p->s2Type)], model);
    } else {
      host.MIDISendEx(state_.Slot2Address, Bytes({cache[size_t(p->s2Switch)], cache[size_t(p->s2Type)]}), model);
    }
    host.MIDISendEx(state_.SEQ2Address, run(SEQ2Bytes, p->s2First), model);
  }
  // The controls go on showing the set being edited.
  if (show) ShowSetValues(EditSet);
  view_.ShowPictures();
  view_.DrawPlot();
}

void EQRules::CancelEdit() {
  if (state_.host.GTEdit()) GTedit_Click(true);
  state_.RestoreMask = 255;
  // The unit gets the patch's bytes as they are stored, a slot the window claimed included.
  ResendOpeningValues(false, true);
  view_.CloseWindow();
}

void EQRules::CloseAsked() {
  // Nothing sent since the window opened: the unit holds the patch's values, as after Cancel;
  // the editor link ends as Cancel ends it.
  if (moved_ == 0) {
    if (state_.host.GTEdit()) GTedit_Click(true);
    view_.CloseWindow();
    return;
  }
  switch (view_.AskKeepChanges(KeepChangesQuestion())) {
    case CloseAnswer::kKeep: ApplyToPatch(); break;
    case CloseAnswer::kDiscard: CancelEdit(); break;
    case CloseAnswer::kStay: break;
  }
}

QString EQRules::KeepChangesQuestion() {
  return QStringLiteral(
      "The unit is playing the EQ as you changed it here.\r\n"
      "Keep the changes in the patch?\r\n\r\n"
      "Yes: write them into the patch, as OK does.\r\n"
      "No: send the patch's own values back to the unit, as Cancel does.");
}

void EQRules::WriteBack(int i, int j, uint8_t b) {
  // The patch byte that Data(i, j) reaches on the models that write by block.
  int index = i;
  if (j >= 0) {
    switch (state_.ModelCode) {
      case 6: index = (i == 4 ? 82 : 93) + j; break;
      case 8: index = (i == 0 ? 0 : i == 8 ? 197 : 210) + j; break;
      default: index = j; break;  // GT-10 block 0
    }
  }
  if (index < 0 || index >= kPatchCacheSize) return;
  uint8_t& cached = state_.PatchCache[size_t(index)];
  if (cached == b) return;
  BankWindow(state_.ownerWindow).SetData(i, j, b);
  // The cache follows, so that the editor link handed back sends the patch as it now is.
  cached = b;
}

void EQRules::WriteSwitch(int i, int j, bool on, uint8_t stored) {
  // A switch byte the window read as off (anything but 1) and leaves off stays as stored.
  if (on || stored == 1) WriteBack(i, j, on ? 1 : 0);
}

void EQRules::ApplyToPatch() {
  const Places* p = PlacesOf(state_.ModelCode);
  if (p) {
    const int32_t model = state_.ModelCode;
    const auto& cache = state_.PatchCache;
    const int n = ByteCount();
    // A slot that held the SEQ keeps it: switched off, it keeps the values sent to the unit too,
    // so that the patch holds what the unit plays when the SEQ goes on again. A slot the window
    // claimed and left off is not touched.
    const bool slot1WasSEQ = cache[size_t(p->s1Type)] == state_.SEQType;
    const bool slot2WasSEQ = TwoSlots() && cache[size_t(p->s2Type)] == state_.SEQType;
    switch (model) {
      case 3:
        for (int k = 0; k < n; ++k) WriteBack(68 + k, -1, EQBytes[size_t(k)]);
        WriteSwitch(67, -1, SetOn[0], cache[67]);
        if (SetOn[1]) {
          WriteBack(77, -1, 1);
          WriteBack(78, -1, Slot1Type);
        } else if (slot1WasSEQ) {
          WriteSwitch(77, -1, false, cache[77]);
        }
        if (SetOn[1] || slot1WasSEQ)
          for (int k = 0; k < n; ++k) WriteBack(120 + k, -1, SEQ1Bytes[size_t(k)]);
        break;
      case 5: {
        for (int k = 0; k < n; ++k) WriteBack(72 + k, -1, EQBytes[size_t(k)]);
        WriteBack(2, -1, static_cast<uint8_t>(SetOn[0] ? cache[2] | kGT5EQBit : cache[2] & 0xF7));
        const uint8_t byte1 = cache[1];
        if (SetOn[1]) {
          WriteBack(1, -1, static_cast<uint8_t>(byte1 | kGT5SlotBit));
          WriteBack(81, -1, Slot1Type);
        } else if (slot1WasSEQ) {
          WriteBack(1, -1, static_cast<uint8_t>(byte1 & 0x7E));
        }
        if (SetOn[1] || slot1WasSEQ)
          for (int k = 0; k < n; ++k) WriteBack(115 + k, -1, SEQ1Bytes[size_t(k)]);
        break;
      }
      case 6:
        for (int k = 0; k < n; ++k) WriteBack(4, 2 + k, EQBytes[size_t(k)]);
        WriteSwitch(4, 0, SetOn[0], cache[82]);
        if (SetOn[1]) {
          WriteBack(5, 0, 1);
          WriteBack(5, 2, Slot1Type);
        } else if (slot1WasSEQ) {
          WriteSwitch(5, 0, false, cache[93]);
        }
        if (SetOn[1] || slot1WasSEQ)
          for (int k = 0; k < n; ++k) WriteBack(5, 115 + k, SEQ1Bytes[size_t(k)]);
        break;
      case 8:
        for (int k = 0; k < n; ++k) WriteBack(8, 2 + k, EQBytes[size_t(k)]);
        WriteSwitch(8, 0, SetOn[0], cache[197]);
        if (SetOn[1]) {
          WriteBack(9, 0, 1);
          WriteBack(9, 2, Slot1Type);
        } else if (slot1WasSEQ) {
          WriteSwitch(9, 0, false, cache[210]);
        }
        if (SetOn[1] || slot1WasSEQ)
          for (int k = 0; k < n; ++k) WriteBack(9, 119 + k, SEQ1Bytes[size_t(k)]);
        if (SetOn[2]) {
          WriteBack(0, 0, 1);
          WriteBack(0, 2, Slot2Type);
        } else if (slot2WasSEQ) {
          WriteSwitch(0, 0, false, cache[0]);
        }
        if (SetOn[2] || slot2WasSEQ)
          for (int k = 0; k < n; ++k) WriteBack(0, 119 + k, SEQ2Bytes[size_t(k)]);
        break;
      case 10:
        for (int k = 0; k < n; ++k) WriteBack(0, 241 + k, EQBytes[size_t(k)]);
        WriteSwitch(0, 240, SetOn[0], cache[240]);
        if (SetOn[1]) {
          WriteBack(0, 726, 1);
          WriteBack(0, 727, Slot1Type);
        } else if (slot1WasSEQ) {
          WriteSwitch(0, 726, false, cache[726]);
        }
        if (SetOn[1] || slot1WasSEQ)
          for (int k = 0; k < n; ++k) WriteBack(0, 814 + k, SEQ1Bytes[size_t(k)]);
        if (SetOn[2]) {
          WriteBack(0, 256, 1);
          WriteBack(0, 257, Slot2Type);
        } else if (slot2WasSEQ) {
          WriteSwitch(0, 256, false, cache[256]);
        }
        if (SetOn[2] || slot2WasSEQ)
          for (int k = 0; k < n; ++k) WriteBack(0, 344 + k, SEQ2Bytes[size_t(k)]);
        break;
      default: break;
    }
  }
  // The editor link goes back to the unit's own pedals only now, with the edited patch.
  if (state_.host.GTEdit()) GTedit_Click(true);
  view_.CloseWindow();
}

}  // namespace tnr::curvex
