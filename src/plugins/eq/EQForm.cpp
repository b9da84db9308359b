#include "plugins/eq/EQForm.h"

#include "plugins/common/HostFont.h"

namespace tnr::curvex {

namespace {
// The inside of the window on GT-8 and GT-10, in pixels: 7080 x 6675 twips.
constexpr int kWidth = 472;
constexpr int kHeight = 445;
}  // namespace

EQForm::EQForm(CurvexState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("EQForm"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  setFixedSize(kWidth, kHeight);
  plugins::ApplyHostFont(this, state_.hostFont);
}

void EQForm::Setup() {
  const bool twoSlots = state_.ModelCode == 8 || state_.ModelCode == 10;
  maxLiveEditControl_ = twoSlots ? 10 : 8;
}

void EQForm::GTedit_Click(bool toggle) {
  const plugins::HostObject& host = state_.host;
  if (!host.GTUpdate()) return;
  const bool on = host.GTEdit() != toggle;
  host.SetGTEdit(on, PatchCacheBytes(state_), state_.ModelCode);
  if (host.GTEdit()) {
    state_.LiveEditIndex = 0;
    ToggleKnob();
  } else {
    RestoreKnob();
    state_.LiveEditIndex = -1;
  }
}

}  // namespace tnr::curvex
