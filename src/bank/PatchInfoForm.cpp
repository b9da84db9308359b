#include "bank/PatchInfoForm.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <vector>

#include "bank/BankDocument.h"
#include "bank/PatchDetailsView.h"
#include "controls/Button.h"
#include "controls/Heading.h"
#include "files/HelpTopics.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {
constexpr int32_t kClientWidth = 6195, kClientHeight = 4020;
constexpr int32_t kShapeLeft = 15, kShapeTop = 0, kShapeWidth = 6165, kShapeHeight = 3390;
constexpr int32_t kLineTop = 3480;

QString FromAnsi(const std::string& s) { return QString::fromStdString(AnsiToUtf8(s)); }

// Line ends as the text box keeps them (LF), and as files keep them (CR LF).
std::string WithLf(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}
std::string WithCrLf(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct Row {
  const char* caption;
  int32_t top;
  int32_t help;
};
// Rows from the top: created on, created by, last saved on, last saved by.
const Row kRows[] = {{"File created on", 420, kHelpFileCreatedOn},
                     {"File created by", 720, kHelpFileCreatedBy},
                     {"Last saved on", 1020, kHelpLastSavedOn},
                     {"Last saved by", 1320, kHelpLastSavedBy}};
}  // namespace

PatchInfoForm::PatchInfoForm(const Themes& themes, const ProgramFont& font,
                             std::function<std::string()> userInfo,
                             std::function<void(int32_t)> showHelp, QWidget* owner)
    : InfoSubWindow(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      themes_(themes),
      userInfo_(std::move(userInfo)),
      showHelp_(std::move(showHelp)) {
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  heading_ = new Heading(this);
  heading_->SetText(QStringLiteral("Stored Patch Information"));
  heading_->setGeometry(Px(15), Px(15), Px(6165), Px(270));
  auto help = [this](QWidget* w, int32_t topic) { SetHelpTopic(w, topic, this); };
  std::vector<QLabel*> captions;
  auto caption = [this, &help, &captions](const char* text, int32_t top, int32_t topic) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    captions.push_back(l);
    l->setGeometry(Px(210), Px(top), Px(1425), Px(255));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    help(l, topic);
  };
  for (size_t i = 0; i < values_.size(); ++i) {
    caption(kRows[i].caption, kRows[i].top, kRows[i].help);
    // Wide enough for a long date with its seconds; it ends before the My info button.
    QLabel* v = MakeValueBox(this, QRect(Px(1650), Px(kRows[i].top), Px(3630), Px(255)), Qt::AlignLeft);
    help(v, kRows[i].help);
    values_[i] = v;
  }
  caption("Other info --", 1650, kHelpOtherInfo);
  other_ = new QPlainTextEdit(this);
  other_->setGeometry(Px(90), Px(1920), Px(6030), Px(1365));
  other_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  help(other_, kHelpOtherInfo);
  myInfo_ = new Button(this);
  myInfo_->SetButtonText(QStringLiteral("My info"));
  myInfo_->setGeometry(Px(5370), Px(1530), Px(735), Px(315));
  connect(myInfo_, &Button::Click, this,
          [this] { other_->setPlainText(FromAnsi(userInfo_ ? userInfo_() : std::string())); });
  auto* close = new Button(this);
  close->SetButtonText(QStringLiteral("Close"));
  close->setGeometry(Px(5070), Px(3570), Px(975), Px(375));
  connect(close, &Button::Click, this, &QDialog::reject);
  setWindowIcon(owner ? owner->window()->windowIcon() : QIcon());
  SetFormFont(this, font);
  for (QLabel* l : captions) FitLabelFont(l);
}

void PatchInfoForm::SetInfo(BankDocument& window) {
  window_ = &window;
  setWindowTitle(QStringLiteral(" ") + QString::fromUtf8(window.Caption()));
  const QString gap = QStringLiteral("  ");
  auto date = [&gap](double d) { return d > 1.0 ? QStringLiteral(" ") + DateValueText(d, gap) : QString(); };
  values_[0]->setText(date(window.SysInfoDate(0)));
  values_[1]->setText(QStringLiteral(" ") + FromAnsi(window.SysInfoText(1)));
  values_[2]->setText(date(window.SysInfoDate(2)));
  values_[3]->setText(QStringLiteral(" ") + FromAnsi(window.SysInfoText(3)));
  // Each line whole at a larger system font too (or with a longer time format), where it would be
  // higher or wider than its box.
  for (QLabel* v : values_) {
    v->setFont(font());
    FitLabelFont(v);
  }
  other_->setPlainText(FromAnsi(WithLf(window.SysInfoText(4))));
}

void PatchInfoForm::done(int result) {
  // Every way of closing keeps an edited text: there is no Cancel.
  if (window_) {
    // The box gives its lines with LF: only a change of the text itself is an edit, and an edit is
    // kept with the file's CR LF.
    const std::string text = Utf8ToAnsi(other_->toPlainText().toStdString());
    if (text != WithLf(window_->SysInfoText(4))) window_->SetSysInfoText(4, WithCrLf(text));
    window_ = nullptr;
  }
  InfoSubWindow::done(result);
}

void PatchInfoForm::paintEvent(QPaintEvent*) {
  QPainter g(this);
  PaintSubWindowBackground(g, themes_, QRect(kShapeLeft, kShapeTop, kShapeWidth, kShapeHeight), kLineTop,
                           QSize(kClientWidth, kClientHeight), kClientWidth);
}

bool PatchInfoForm::eventFilter(QObject* watched, QEvent* event) {
  return HelpOnRightRelease(watched, event, showHelp_) || InfoSubWindow::eventFilter(watched, event);
}

}  // namespace tnr
