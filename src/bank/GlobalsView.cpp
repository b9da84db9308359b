#include "bank/GlobalsView.h"

#include <optional>

#include "model/ModelCodes.h"
#include "model/NameLists.h"
#include "model/ValueFormatter.h"

namespace tnr {

namespace {

// Display codes of the system values; every value is shown as the GT-3 formats it.
constexpr int kCodeDb20 = 6;     // byte - 20 in dB
constexpr int kCodeDb12 = 17;    // byte - 12 in dB
constexpr int kCodePercent = 9;  // byte x 2 in %
constexpr int kCodeSpeakerSim = 58;
constexpr int kCodeMidFrequency = 116;

// The bytes of the equaliser, the noise suppressor and the reverb level, and their codes.
struct EqBytes {
  int low, mid, midFrequency, high, threshold, reverb;
  int eqCode;
};

std::optional<std::string> Value(const ValueFormatter& f, int value, int code) {
  std::string t = f.FormatValueText(value, kGT3, code);
  // The formatter shows a value it cannot turn into text as the number followed by "?".
  if (t.empty() || t == std::to_string(value) + "?") return std::nullopt;
  return t;
}

template <size_t N>
std::string Choice(const std::array<const char*, N>& list, int b) {
  return b >= 0 && static_cast<size_t>(b) < N ? list[static_cast<size_t>(b)] : "";
}

}  // namespace

GlobalsView GlobalsViewOf(int32_t model, const SysDataReader& sysData,
                          const ValueFormatter& formatter) {
  GlobalsView v;
  if (!IsModelCode(model)) return v;
  for (int i = 0; i <= 4; ++i) v.labelShown[static_cast<size_t>(i)] = v.valueShown[static_cast<size_t>(i)] = true;
  const bool gt10 = model == kGT10;
  const bool midEq = model == kGT8 || gt10;
  v.width = gt10 ? GlobalsView::kWideWidth : GlobalsView::kNarrowWidth;
  if (gt10) {
    for (int i = 7; i <= 14; ++i) v.labelShown[static_cast<size_t>(i)] = i != 13;
    for (int i = 8; i <= 18; ++i) v.valueShown[static_cast<size_t>(i)] = true;
    v.dividerShown = true;
  }
  auto set = [&](int box, std::optional<std::string> text) {
    if (text) v.values[static_cast<size_t>(box)] = *text;
  };

  // Row 1: the output selection, from the model's list.
  struct Output {
    int32_t model;
    const char* caption;
    int byte;
    int table;
  };
  constexpr Output kOutputs[] = {{kGT3, "Your setting", 1, 70},
                                 {kGT5, "Your setting", 1, 70},
                                 {kGT6, "Output select", 1, 71},
                                 {kGT8, "Output select", 2361, 72},
                                 {kGT10, "Output select", 17, 72}};
  for (const Output& o : kOutputs) {
    if (o.model != model) continue;
    v.outputCaption = o.caption;
    set(0, TextAt(formatter.Data(), o.table, sysData(o.byte)));
  }
  if (model == kGT5) {
    set(5, Value(formatter, sysData(6), kCodeSpeakerSim));
    v.labelShown[6] = v.valueShown[5] = true;
  }
  if (midEq) v.labelShown[5] = v.valueShown[6] = v.valueShown[7] = true;

  const EqBytes eq = model == kGT8 ? EqBytes{2362, 2363, 2364, 2365, 2366, 2367, kCodeDb20}
                     : gt10        ? EqBytes{2478, 2479, 2481, 2482, 2486, 2487, kCodeDb12}
                                   : EqBytes{2, -1, -1, 3, 4, 5, kCodeDb20};
  set(1, Value(formatter, sysData(eq.low), eq.eqCode));
  if (midEq) {
    set(6, Value(formatter, sysData(eq.mid), eq.eqCode));
    set(7, Value(formatter, sysData(eq.midFrequency), kCodeMidFrequency));
  }
  set(2, Value(formatter, sysData(eq.high), eq.eqCode));
  // The threshold counts from -20 dB on every model.
  set(3, Value(formatter, sysData(eq.threshold), kCodeDb20));
  set(4, Value(formatter, sysData(eq.reverb), kCodePercent));

  if (gt10) {
    // Level and presence of inputs 1, 2, 3 and USB, in pairs.
    for (int k = 0; k < 8; ++k) set(8 + k, Value(formatter, sysData(2470 + k), kCodeDb20));
    v.values[16] = Choice(std::array{"-10dBu", "+4dBu"}, sysData(2488));
    v.values[17] = Choice(std::array{"patch", "system"}, sysData(2484));
    v.values[18] = Choice(std::array{"1", "2", "3", "usb"}, sysData(2483));
  }
  return v;
}

}  // namespace tnr
