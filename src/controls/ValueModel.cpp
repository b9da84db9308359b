/*
 * Keeps value_ and its text in step: SetValue places and rewrites, the Limit calls clamp without
 * placing, and every user change goes through ChangeByUser, which alone raises Change.
 */
#include "controls/ValueModel.h"

#include <utility>

namespace tnr {

void ValueModel::SetValueText(ValueTextFunction text) {
  valueText_ = std::move(text);
  // While off the text stays "off"; the new function shows once SetOff(false) rewrites the text.
  if (off_) text_ = "off";
  else WriteText();
}

void ValueModel::SetValue(int32_t v) {
  value_ = v;
  Place();
  WriteText();
}

void ValueModel::SetOff(bool off) {
  off_ = off;
  if (off) text_ = "off";
  else WriteText();
}

void ValueModel::LimitMax(int32_t m) {
  max_ = m;
  if (value_ > m) {
    value_ = m;
    WriteText();
  }
}

void ValueModel::LimitMin(int32_t m) {
  min_ = m;
  if (value_ < m) {
    value_ = m;
    WriteText();
  }
}

void ValueModel::ChangeByUser(int32_t v) {
  // An unchanged value, as from a drag within one step, raises nothing.
  if (v == value_) return;
  SetValue(v);
  if (Change) Change(value_);
}

void ValueModel::StepDown() {
  // A value the host set at 150 with Max 100 steps down to 100, not 149.
  if (value_ > min_) ChangeByUser(WithinRange(int64_t{value_} - 1, min_, max_));
}

void ValueModel::StepUp() {
  if (value_ < max_) ChangeByUser(WithinRange(int64_t{value_} + 1, min_, max_));
}

void ValueModel::Scroll(int32_t amnt) {
  if (!Accepts()) return;
  ChangeByUser(WithinRange(int64_t{value_} + amnt, min_, max_));
}

void ValueModel::TextClick(MouseButton button) {
  if (!Accepts()) return;
  if (button == MouseButton::Left) StepDown();
  else StepUp();
}

}  // namespace tnr
