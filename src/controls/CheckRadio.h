#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/Twips.h"

namespace tnr {

// The picture of one choice of a check box or radio group, as the group drives it.
class CheckRadioPicture {
 public:
  virtual ~CheckRadioPicture() = default;
  // Glyphs: 0 not selected, 1 selected, 2 selected while disabled, 4 and 5 hovered (not selected,
  // selected), 8 and 9 pressed (not selected, selected).
  virtual void ShowGlyph(int32_t glyph) = 0;
  virtual void SetTop(int32_t top) = 0;
  virtual void SetLeft(int32_t left) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
  virtual void ClearToolTip() = 0;
};

// The caption of one choice, or the group's heading.
class CheckRadioLabel {
 public:
  virtual ~CheckRadioLabel() = default;
  virtual void SetTop(int32_t top) = 0;
  virtual void SetLeft(int32_t left) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetText(const std::string& ansi) = 0;
  virtual TwipsRect Bounds() const = 0;
};

// A check box (one choice) or radio group (two or more) made of a window's pictures and labels:
// it paints the glyphs of selection, hover and press, lays the choices out and raises Click when
// the user changes the choice. The window keeps the pictures and labels; the group only refers to
// them. A label array one longer than the picture array carries the group's heading last.
class cCheckRadio {
 public:
  // A check box reports 1 (now checked) or 0; a radio group the newly selected choice.
  std::function<void(int16_t)> Click;

  void SetMyImages(std::vector<CheckRadioPicture*> imgs);
  void SetMyTexts(std::vector<CheckRadioLabel*> lbls);
  void SetEnabled(bool b);
  bool Enabled() const { return enabled_; }
  void SetClickable(bool b) { clickable_ = b; }
  bool Clickable() const { return clickable_; }
  // Places the choices from the top: the last choice first, choice 0 lowest.
  void SetTop(int32_t p);
  void SetLeft(int32_t p);
  void SetVisible(bool v);
  // A spacing left out keeps the one set before.
  void SetStyle(int32_t numChecks, std::optional<int32_t> hSpacing = std::nullopt,
                std::optional<double> vSpacing = std::nullopt);
  void SetText(const std::vector<std::string>& lbls);
  void SetTextEx(const std::vector<std::string>& lbls, int32_t offset);
  // Radio group: the choice, at most the last one. Check box: checked for anything but 0.
  void SetSelected(int32_t i);
  // Radio group: the choice. Check box: 1 checked, 0 not.
  int32_t Selected() const;
  // A click on choice Index (-1: the hovered one).
  void ClickOn(int16_t index = 0);
  void SetTFormat(int32_t v) { tag_ = v; }
  int32_t TFormat() const { return tag_; }
  // The choice under the pointer, -1 for none.
  void SetMouseOver(int16_t index);
  int16_t MouseOver() const { return hover_; }
  void MouseDown();

  int32_t Last() const { return last_; }
  int32_t HSpacing() const { return hSpacing_; }
  int32_t VSpacing() const { return vSpacing_; }

 private:
  CheckRadioPicture* Picture(int32_t i) const;
  CheckRadioLabel* Label(int32_t i) const;
  bool HasHeading() const { return labels_.size() > static_cast<size_t>(last_ + 1); }
  void Repaint();
  bool Live() const { return enabled_ && clickable_; }

  int16_t selected_ = 1;
  bool enabled_ = true;
  bool clickable_ = true;
  int16_t hover_ = -1;
  std::vector<CheckRadioPicture*> images_{nullptr};
  std::vector<CheckRadioLabel*> labels_{nullptr};
  int32_t last_ = -1;
  int32_t vSpacing_ = 720;
  int32_t hSpacing_ = 210;
  int32_t tag_ = 0;
};

}  // namespace tnr
