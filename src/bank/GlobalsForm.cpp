/*
 * Builds the read-only system-settings window of a bank window and fills it from GlobalsViewOf.
 * The constructor places every caption and value box from the two twip tables and hides all but
 * the first five of each. SetInfo then reads the window's model and system bytes, sets the texts,
 * shows what the view marks shown and widens the window for the GT-10. resizeEvent keeps the
 * heading and the Close button tied to the right and bottom edges, and paintEvent draws the shaded
 * panel from the current size, so a width set by SetInfo reaches both.
 */
#include "bank/GlobalsForm.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

#include "bank/BankDocument.h"
#include "controls/Button.h"
#include "controls/Heading.h"
#include "files/HelpTopics.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {

// The designed client area in twips. The view's widths include the frame, so kFrameWidth is 4215 -
// 4125 = 90 twips.
constexpr int32_t kClientWidth = 4125;
constexpr int32_t kClientHeight = 2340;
// The widths of the view are outer widths: the window's frame takes the difference.
constexpr int32_t kFrameWidth = GlobalsView::kNarrowWidth - kClientWidth;
// The shaded panel runs from 270 to 1725 twips, just below the heading; kLineTop goes with it to
// PaintSubWindowBackground.
constexpr int32_t kShapeTop = 270, kShapeHeight = 1455;
constexpr int32_t kLineTop = 1800;

// One caption: its text, left, top and width in twips (the constructor fixes the height at 225)
// and its alignment. A null text leaves that slot without a label.
struct LabelPlace {
  const char* text;
  int32_t left, top;
  int32_t width;
  Qt::Alignment align;
};
// "Presence" starts right of the GT-10's divider, which would cross its text.
const LabelPlace kLabels[GlobalsView::kLabels] = {
    {"Output Select", 30, 390, 1035, Qt::AlignRight}, {"Low Eq", 30, 720, 1035, Qt::AlignRight},
    {"High Eq", 30, 1050, 1035, Qt::AlignRight},      {"NS Threshold", 2280, 1050, 1035, Qt::AlignRight},
    {"Reverb Level", 2280, 1380, 1035, Qt::AlignRight}, {"Mid Eq", 1500, 720, 1035, Qt::AlignRight},
    {"SP On/Off", 30, 1380, 1035, Qt::AlignRight},    {"1", 4980, 780, 615, Qt::AlignHCenter},
    {"2", 5640, 780, 615, Qt::AlignHCenter},          {"3", 6300, 780, 615, Qt::AlignHCenter},
    {"USB", 6960, 780, 615, Qt::AlignHCenter},        {"Level", 3870, 1050, 1035, Qt::AlignRight},
    {"Presence", 4125, 1380, 780, Qt::AlignRight},    {nullptr, 0, 0, 0, Qt::AlignRight},
    {"Input", 3840, 390, 1035, Qt::AlignRight}};

// One value box in twips (the constructor fixes the height at 255) and the help topic tied to it.
// Entry i shows view.values[i] from GlobalsViewOf.
struct ValuePlace {
  int32_t left, top, width, help;
};
// Boxes 16 and 17 are as wide as "-10dBu" and "system" need at the program font.
const ValuePlace kValues[GlobalsView::kValues] = {
    {1140, 360, 1455, kHelpOutputSelect},
    {1140, 690, 615, kHelpGlobalEq},
    {1140, 1020, 615, kHelpGlobalHighEq},
    {3420, 1020, 615, kHelpNsThreshold},
    {3420, 1350, 615, kHelpGlobalLevels},
    {1140, 1350, 1035, kHelpOutputSettings},
    {2610, 690, 615, kHelpGlobalEq},
    {3240, 690, 795, kHelpGlobalEq},
    {4980, 1020, 615, kHelpGlobalLevels},
    {4980, 1350, 615, kHelpGlobalLevels},
    {5640, 1020, 615, kHelpGlobalLevels},
    {5640, 1350, 615, kHelpGlobalLevels},
    {6300, 1020, 615, kHelpGlobalLevels},
    {6300, 1350, 615, kHelpGlobalLevels},
    {6960, 1020, 615, kHelpGlobalLevels},
    {6960, 1350, 615, kHelpGlobalLevels},
    {3345, 360, 720, kHelpGlobalLevels},
    {2610, 360, 720, kHelpOutputSettings},
    {4980, 360, 615, kHelpOutputSettings},
};

}  // namespace

GlobalsForm::GlobalsForm(const Themes& themes, const ProgramFont& font, const ValueFormatter& formatter,
                         std::function<void(int32_t)> showHelp, QWidget* owner)
    : InfoSubWindow(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      themes_(themes),
      formatter_(formatter),
      showHelp_(std::move(showHelp)) {
  // SetInfo later changes only the width; the height stays fixed.
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  heading_ = new Heading(this);
  heading_->SetText(QStringLiteral("Globals"));
  heading_->setGeometry(Px(15), Px(15), Px(4095), Px(270));
  for (int i = 0; i < GlobalsView::kLabels; ++i) {
    const LabelPlace& p = kLabels[i];
    // Slot 13 has no text, so labels_[13] stays null, and every later loop over labels_ checks for
    // null.
    if (!p.text) continue;
    auto* l = new QLabel(QString::fromLatin1(p.text), this);
    l->setGeometry(Px(p.left), Px(p.top), Px(p.width), Px(225));
    l->setAlignment(p.align | Qt::AlignVCenter);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    labels_[static_cast<size_t>(i)] = l;
  }
  for (int i = 0; i < GlobalsView::kValues; ++i) {
    const ValuePlace& p = kValues[i];
    // Each value box gets its help topic, which eventFilter hands to showHelp_.
    QLabel* v = MakeValueBox(this, QRect(Px(p.left), Px(p.top), Px(p.width), Px(255)), Qt::AlignHCenter);
    SetHelpTopic(v, p.help, this);
    values_[static_cast<size_t>(i)] = v;
  }
  // Shown only for the models that have them.
  for (int i = 5; i < GlobalsView::kLabels; ++i)
    if (labels_[static_cast<size_t>(i)]) labels_[static_cast<size_t>(i)]->hide();
  for (int i = 5; i < GlobalsView::kValues; ++i) values_[static_cast<size_t>(i)]->hide();
  divider_ = new QFrame(this);
  // The divider is one pixel wide at 4095 twips, just inside the narrow window's 4125-twip edge.
  // It runs from 270 to 1710 twips and marks where the wider GT-10 part begins.
  divider_->setGeometry(Px(4095), Px(270), 1, Px(1710 - 270));
  divider_->setStyleSheet(QStringLiteral("background: rgb(79, 119, 192)"));
  divider_->hide();
  auto* close = new Button(this);
  close->SetButtonText(QStringLiteral("Close"));
  // The button is only sized here; resizeEvent places it.
  close->resize(Px(975), Px(375));
  connect(close, &Button::Click, this, &QDialog::reject);
  closeButton_ = close;
  // The icon is taken from the owner's top-level window, or left empty when there is no owner.
  setWindowIcon(owner ? owner->window()->windowIcon() : QIcon());
  SetFormFont(this, font);
}

void GlobalsForm::SetInfo(BankDocument& window) {
  setWindowTitle(QStringLiteral(" ") + QString::fromUtf8(window.Caption()));
  const GlobalsView view =
      GlobalsViewOf(window.PatchFormat(), [&window](int i) { return window.SysData(i); }, formatter_);
  // A width of 0 means the code names no model, so the designed width stays. For the GT-10 the
  // client becomes 7755 - 90 = 7665 twips; the narrow width gives back the designed 4125.
  if (view.width != 0) setFixedWidth(Px(view.width - kFrameWidth));
  // Caption 0 depends on the model, for example "Your setting" on the GT-3 and GT-5.
  labels_[0]->setText(QString::fromStdString(view.outputCaption));
  // The fonts are fitted after the texts are set, since the fit depends on the text.
  for (QLabel* l : labels_)
    if (l) FitLabelFont(l);
  for (int i = 0; i < GlobalsView::kValues; ++i) {
    values_[static_cast<size_t>(i)]->setText(QString::fromStdString(view.values[static_cast<size_t>(i)]));
    FitLabelFont(values_[static_cast<size_t>(i)]);
    if (view.valueShown[static_cast<size_t>(i)]) values_[static_cast<size_t>(i)]->show();
  }
  for (int i = 0; i < GlobalsView::kLabels; ++i)
    if (labels_[static_cast<size_t>(i)] && view.labelShown[static_cast<size_t>(i)])
      labels_[static_cast<size_t>(i)]->show();
  // Unlike the labels and boxes, the divider is both shown and hidden here.
  divider_->setVisible(view.dividerShown);
}

void GlobalsForm::resizeEvent(QResizeEvent* event) {
  InfoSubWindow::resizeEvent(event);
  const int w = width(), h = height();
  // The heading keeps a 15-twip margin on each side, so its width is w - 30 twips.
  heading_->resize(w - Px(30), heading_->height());
  // The Close button is 975 by 375 twips, so 1125 and 450 leave margins of 150 and 75. In the
  // narrow window its left edge is at 4125 - 1125 = 3000 twips.
  closeButton_->move(w - Px(1125), h - Px(450));
  update();
}

void GlobalsForm::paintEvent(QPaintEvent*) {
  QPainter g(this);
  // The pixel size is turned back into twips, because the panel and the line are laid out in
  // twips.
  const int32_t tw = width() * kTwipsPerPixel, th = height() * kTwipsPerPixel;
  const int32_t shapeWidth = tw - 30;
  PaintSubWindowBackground(g, themes_, QRect(15, kShapeTop, shapeWidth, kShapeHeight), kLineTop,
                           QSize(tw, th), tw);
}

bool GlobalsForm::eventFilter(QObject* watched, QEvent* event) {
  // HelpOnRightRelease gets each event first, with the help callback; only events it does not take
  // go on to the base filter.
  return HelpOnRightRelease(watched, event, showHelp_) || InfoSubWindow::eventFilter(watched, event);
}

}  // namespace tnr
