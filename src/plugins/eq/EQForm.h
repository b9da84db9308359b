#pragma once
// The EQ window as far as it is built: a modal window that takes its caption and place from the
// class, knows its model's last pedal-editing control and keeps the host's editor link as the
// class asks. Its plot, sliders, knob and buttons are not here yet, so it shows none and the
// pedal calls find no control to highlight or set.
#include <QDialog>

#include "plugins/eq/CurvexState.h"
#include "plugins/eq/EQWindow.h"

namespace tnr::curvex {

class EQForm : public QDialog, public EQWindow {
  Q_OBJECT

 public:
  explicit EQForm(CurvexState& state, QWidget* parent = nullptr);

  QWidget& Widget() override { return *this; }
  void Setup() override;
  void ShowModal() override { exec(); }
  void RestoreKnob() override {}
  void ToggleKnob() override {}
  void SetKnob(uchar) override {}
  void GTedit_Click(bool toggle) override;
  int maxLiveEditControl() const override { return maxLiveEditControl_; }

 private:
  CurvexState& state_;
  int maxLiveEditControl_ = 8;
};

}  // namespace tnr::curvex
