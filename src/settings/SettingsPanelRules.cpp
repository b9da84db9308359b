#include "settings/SettingsPanelRules.h"

namespace tnr {

void SettingsPanelRules::BindOptions(std::span<cCheckRadio> options, std::span<const OptionParts> parts,
                                     std::span<const OptionStyle> styles, std::span<const int32_t> selected) {
  const size_t n = options.size();
  for (size_t i = 0; i < n && i < parts.size(); ++i) options[i].SetMyImages(parts[i].images);
  for (size_t i = 0; i < n && i < parts.size(); ++i) options[i].SetMyTexts(parts[i].labels);
  for (size_t i = 0; i < n && i < styles.size(); ++i)
    options[i].SetStyle(styles[i].numChecks, styles[i].hSpacing, styles[i].vSpacing);
  for (size_t i = 0; i < n && i < selected.size(); ++i) options[i].SetSelected(selected[i]);
}

void SettingsPanelRules::Finish() {
  if (done_) return;
  done_ = true;
  // A copy: the listener may destroy this object, and with it the function it is running from.
  const std::function<void()> tell = finished;
  if (tell) tell();
}

}  // namespace tnr
