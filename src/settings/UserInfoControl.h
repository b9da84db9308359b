#pragma once
#include "settings/SettingsPanel.h"
#include "settings/UserInfoSettings.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tnr {

// The patch creator panel: the user's name, stored in the patch files the user saves, and the
// default "other info" of a file's information. OK stores both; Cancel leaves them.
class UserInfoControl : public SettingsPanel {
  Q_OBJECT

 public:
  static constexpr int32_t kWidth = 5985;
  static constexpr int32_t kHeight = 4860;
  static constexpr int32_t kLineY = 4290;

  explicit UserInfoControl(const SettingsPanelServices& services, QWidget* parent = nullptr);

  UserInfoSettings& Rules() { return static_cast<UserInfoSettings&>(PanelRules()); }
  QLineEdit* NameText() const { return nameText_; }
  QPlainTextEdit* InfoText() const { return infoText_; }
  QLabel* Caption(int index) const { return label2_[index == 0 ? 0 : 1]; }

 private:
  QLabel* label1_;
  QLabel* label2_[2];
  QLineEdit* nameText_;
  QPlainTextEdit* infoText_;
};

}  // namespace tnr
