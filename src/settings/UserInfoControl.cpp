/*
 * Builds the patch creator panel: a wrapped caption, a framed one-line box for the user name, a
 * framed multi-line box for the other info, and OK and Cancel. The constructor fills both boxes
 * from the UserInfoSettings it creates. Only the OK button's click is connected to storing, and it
 * hands both box texts to UserInfoSettings::Ok.
 */
#include "settings/UserInfoControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/Button.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {


// Each caption shares one help topic with its box.
constexpr int32_t kHelpName = 1300;
constexpr int32_t kHelpInfo = 1301;

constexpr TwipsRect kNameFrame{45, 630, 5895, 810};
constexpr TwipsRect kInfoFrame{45, 1515, 5895, 2700};

}  // namespace

UserInfoControl::UserInfoControl(const SettingsPanelServices& services, QWidget* parent)
    : SettingsPanel(services, std::make_unique<UserInfoSettings>(services.registry), kWidth, kHeight, kLineY,
                    parent) {
  label1_ = new QLabel(QStringLiteral("This information is stored in patch files that you save to your PC"), this);
  label1_->setWordWrap(true);
  // Room for two lines, as a larger program font needs.
  label1_->setGeometry(Px(120), Px(75), Px(5745), Px(450));
  AddLine(570);

  AddFrame(kNameFrame);
  label2_[0] = new QLabel(QStringLiteral("User name"), this);
  label2_[0]->move(Px(150), Px(690));
  nameText_ = new QLineEdit(this);
  nameText_->setObjectName(QStringLiteral("NameText"));
  nameText_->setGeometry(Px(150), Px(930), Px(5685), Px(345));

  AddFrame(kInfoFrame);
  label2_[1] = new QLabel(QStringLiteral("Other info (guitar make, connection method, amp etc)"), this);
  label2_[1]->move(Px(150), Px(1575));
  infoText_ = new QPlainTextEdit(this);
  infoText_->setObjectName(QStringLiteral("InfoText"));
  infoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  infoText_->setGeometry(Px(150), Px(1830), Px(5685), Px(2280));

  SetHelpTopic(label2_[0], kHelpName);
  SetHelpTopic(nameText_, kHelpName);
  SetHelpTopic(label2_[1], kHelpInfo);
  SetHelpTopic(infoText_, kHelpInfo);

  AddOkCancel();
  ApplyFont(kLabelsFont | kTextBoxesFont);
  // Captions are sized after ApplyFont, so each one fits the font it ends up with.
  for (QLabel* caption : label2_) caption->adjustSize();

  UserInfoSettings& rules = Rules();
  // The stored texts must be read before the boxes are filled from them.
  rules.Start();
  nameText_->setText(QString::fromStdString(rules.UserName()));
  infoText_->setPlainText(QString::fromStdString(rules.UserInfo()));
  connect(OkButton(), &Button::Click, this, [this] {
    // The texts go over untrimmed. Ok ignores a call once the panel is done.
    Rules().Ok(nameText_->text().toStdString(), infoText_->toPlainText().toStdString());
  });
}

}  // namespace tnr
