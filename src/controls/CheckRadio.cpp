/*
 * Holds a check box's or radio group's selection, hover and layout, and pushes them to the
 * window's pictures and labels. The index lookups return null past the arrays, so any missing
 * picture or label is skipped. last_ is the highest choice index: -1 before SetStyle and 0 for a
 * check box, where selected_ switches between 0 (checked) and -1. Hover, press and click act only
 * while the group is both enabled and clickable.
 */
#include "controls/CheckRadio.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tnr {

namespace {

int16_t ToInt16(int32_t v) {
  return static_cast<int16_t>(
      std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace

CheckRadioPicture* cCheckRadio::Picture(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < images_.size() ? images_[i] : nullptr;
}

CheckRadioLabel* cCheckRadio::Label(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < labels_.size() ? labels_[i] : nullptr;
}

void cCheckRadio::SetMyImages(std::vector<CheckRadioPicture*> imgs) {
  images_ = std::move(imgs);
  // The arrays never become empty; a lone null entry keeps labels_.back() and the size comparisons
  // defined.
  if (images_.empty()) images_.push_back(nullptr);
}

void cCheckRadio::SetMyTexts(std::vector<CheckRadioLabel*> lbls) {
  labels_ = std::move(lbls);
  if (labels_.empty()) labels_.push_back(nullptr);
}

void cCheckRadio::Repaint() {
  for (int32_t i = 0; i <= last_; ++i)
    if (CheckRadioPicture* p = Picture(i)) p->ShowGlyph(i == selected_ ? (enabled_ ? 1 : 2) : 0);
}

void cCheckRadio::SetEnabled(bool b) {
  enabled_ = b;
  Repaint();
}

void cCheckRadio::SetTop(int32_t p) {
  if (last_ == -1) return;
  int32_t y = p;
  if (HasHeading()) {
    if (CheckRadioLabel* heading = labels_.back()) heading->SetTop(p);
    // The heading takes the top, and the choices start one spacing below it (240 when the spacing
    // is 0), plus 30 twips.
    y = p + (vSpacing_ != 0 ? vSpacing_ : 240) + 30;
  }
  // For example, with last_ = 2, vSpacing_ 720, top 0 and no heading: choice 2 goes at 0, choice 1
  // at 720 and choice 0 at 1440.
  for (int32_t i = last_; i >= 0; --i) {
    if (CheckRadioPicture* img = Picture(i)) img->SetTop(y);
    if (CheckRadioLabel* lbl = Label(i)) lbl->SetTop(y);
    y += vSpacing_;
  }
}

void cCheckRadio::SetLeft(int32_t p) {
  if (last_ == -1) return;
  if (HasHeading())
    if (CheckRadioLabel* heading = labels_.back()) heading->SetLeft(p);
  int32_t x = p;
  for (int32_t i = 0; i <= last_; ++i) {
    if (CheckRadioPicture* img = Picture(i)) img->SetLeft(x);
    if (CheckRadioLabel* lbl = Label(i)) lbl->SetLeft(x + 240);
    x += hSpacing_;
  }
}

void cCheckRadio::SetVisible(bool v) {
  if (last_ == -1) return;
  // Hiding covers every picture, even those past last_, so choices dropped by SetStyle are hidden
  // too; showing stops at last_.
  const int32_t upTo = v ? last_ : static_cast<int32_t>(images_.size()) - 1;
  for (int32_t i = 0; i <= upTo; ++i) {
    if (CheckRadioPicture* img = Picture(i)) img->SetVisible(v);
    if (CheckRadioLabel* lbl = Label(i)) lbl->SetVisible(v);
  }
  if (labels_.size() > images_.size())
    if (CheckRadioLabel* heading = labels_.back()) heading->SetVisible(v);
}

void cCheckRadio::SetStyle(int32_t numChecks, std::optional<int32_t> hSpacing, std::optional<double> vSpacing) {
  const CheckRadioPicture* first = Picture(0);
  const bool wasVisible = first && first->Visible();
  // Everything is hidden first so that choices beyond the new count end up hidden; they are shown
  // again only if choice 0 was visible.
  SetVisible(false);
  last_ = numChecks - 1;
  if (hSpacing) hSpacing_ = *hSpacing;
  if (vSpacing) vSpacing_ = static_cast<int32_t>(std::nearbyint(*vSpacing));
  SetVisible(wasVisible);
}

void cCheckRadio::SetText(const std::vector<std::string>& lbls) {
  for (size_t i = 0; i < labels_.size() && i < lbls.size(); ++i)
    if (labels_[i]) labels_[i]->SetText(lbls[i]);
}

void cCheckRadio::SetTextEx(const std::vector<std::string>& lbls, int32_t offset) {
  for (size_t i = 0; i < labels_.size(); ++i) {
    const int64_t from = static_cast<int64_t>(offset) + static_cast<int64_t>(i);
    if (from < 0 || from >= static_cast<int64_t>(lbls.size())) break;
    if (labels_[i]) labels_[i]->SetText(lbls[static_cast<size_t>(from)]);
  }
  // Every picture but the last has its tool tip cleared.
  for (size_t i = 0; i + 1 < images_.size(); ++i)
    if (images_[i]) images_[i]->ClearToolTip();
  if (labels_.size() > images_.size() && !lbls.empty())
    if (labels_.back()) labels_.back()->SetText(lbls.back());
}

void cCheckRadio::SetSelected(int32_t i) {
  // For a check box, any nonzero i checks it (selected_ 0) and 0 unchecks it (selected_ -1); a
  // radio choice is capped at last_ and clamped to the int16 range.
  if (last_ != 0) selected_ = ToInt16(std::min(i, last_));
  else selected_ = i != 0 ? 0 : -1;
  Repaint();
}

int32_t cCheckRadio::Selected() const { return last_ >= 1 ? selected_ : selected_ + 1; }

void cCheckRadio::ClickOn(int16_t index) {
  if (!Live() || index > last_) return;
  if (last_ < 1) {
    // Negating toggles the check: from 0, SetSelected(0) gives -1; from -1, SetSelected(1) gives
    // 0. Click then reports selected_ + 1.
    SetSelected(-selected_);
    if (Click) Click(static_cast<int16_t>(selected_ + 1));
    return;
  }
  const int16_t k = index == -1 ? hover_ : index;
  // A click on the choice already selected, or with nothing hovered, changes nothing and raises no
  // Click.
  if (k < 0 || k == selected_) return;
  SetSelected(k);
  if (Click) Click(k);
}

void cCheckRadio::SetMouseOver(int16_t index) {
  if (!Live()) return;
  if (index == -1) {
    if (hover_ == -1) return;
    if (CheckRadioPicture* p = Picture(hover_)) p->ShowGlyph(hover_ == selected_ ? 1 : 0);
    hover_ = -1;
  } else if (index >= 0 && index <= last_) {
    hover_ = index;
    if (CheckRadioPicture* p = Picture(index)) p->ShowGlyph(index == selected_ ? 5 : 4);
  }
}

void cCheckRadio::MouseDown() {
  if (!Live() || hover_ == -1) return;
  if (CheckRadioPicture* p = Picture(hover_)) p->ShowGlyph(hover_ == selected_ ? 9 : 8);
}

}  // namespace tnr
