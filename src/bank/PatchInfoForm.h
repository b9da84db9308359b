#pragma once
#include <array>
#include <functional>
#include <string>

#include "bank/SyxDetails.h"

class QLabel;

namespace tnr {

class Heading;

// The file information of a bank window: when and by whom the file was created and last saved,
// and a free text that the user may edit. However the window is closed, an edited text is kept.
class PatchInfoForm : public InfoSubWindow {
  Q_OBJECT
 public:
  // userInfo: the user's default information text ("My info").
  PatchInfoForm(const Themes& themes, const ProgramFont& font, std::function<std::string()> userInfo,
                std::function<void(int32_t)> showHelp, QWidget* owner = nullptr);

  void SetInfo(BankDocument& window) override;
  void done(int result) override;

  QLabel* Value(int i) const { return values_[static_cast<size_t>(i)]; }
  QPlainTextEdit* OtherInfo() const { return other_; }
  Button* MyInfoButton() const { return myInfo_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const Themes& themes_;
  std::function<std::string()> userInfo_;
  std::function<void(int32_t)> showHelp_;
  BankDocument* window_ = nullptr;
  Heading* heading_ = nullptr;
  std::array<QLabel*, 4> values_{};
  QPlainTextEdit* other_ = nullptr;
  Button* myInfo_ = nullptr;
};

}  // namespace tnr
