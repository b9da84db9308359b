#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "controls/CheckRadio.h"

namespace tnr {

// The pictures and captions of one option of a panel, in choice order.
struct OptionParts {
  std::vector<CheckRadioPicture*> images;
  std::vector<CheckRadioLabel*> labels;
};

// How an option lays out its choices: a single check box is 1, 720, 210.
struct OptionStyle {
  int32_t numChecks = 1;
  int32_t hSpacing = 720;
  int32_t vSpacing = 210;
};

// What the rules of every settings panel share: each close path (OK, Cancel, Abort) ends in
// `finished` exactly once, and that is its last act, because the main window destroys the panel
// while it hears of it.
class SettingsPanelRules {
 public:
  SettingsPanelRules() = default;
  SettingsPanelRules(const SettingsPanelRules&) = delete;
  SettingsPanelRules& operator=(const SettingsPanelRules&) = delete;
  virtual ~SettingsPanelRules() = default;

  std::function<void()> finished;
  bool Done() const { return done_; }

  // Ends the panel without applying anything (a panel with a live preview undoes it first).
  virtual void Cancel() { Finish(); }
  // The main window's way to close the panel: as Cancel.
  void Abort() { Cancel(); }

 protected:
  // Binds the options in four passes over all of them: pictures, captions, styles, then the
  // selections (all spans of the options' length).
  static void BindOptions(std::span<cCheckRadio> options, std::span<const OptionParts> parts,
                          std::span<const OptionStyle> styles, std::span<const int32_t> selected);
  // Calls `finished` once; returns at once afterwards, and the caller does too (this object may
  // be gone).
  void Finish();

 private:
  bool done_ = false;
};

}  // namespace tnr
