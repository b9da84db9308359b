/*
 * A modal dialog with one name box per configuration slot, marking the current slot. The
 * constructor builds the rows, sends each box's edits to names_, fills the boxes from names_ while
 * its loading flag is set, and colours the current slot. OK calls names_.Ok before accepting;
 * Cancel only rejects. setVisible then moves the focus and caret into the current box once the
 * dialog shows.
 */
#include "settings/SystemRename.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "controls/Button.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {


// The current slot's number and box.
constexpr OleColour kCurrentColour = 0x80442F;

// Row i lies at 120 + i * 330 twips, so the third slot (i = 2) starts at 780.
constexpr int32_t kRowTop = 120;
constexpr int32_t kRowStep = 330;
constexpr int32_t kBoxLeft = 420;
constexpr int32_t kBoxWidth = 3045;
constexpr int32_t kBoxHeight = 300;

}  // namespace

SystemRename::SystemRename(Registry& registry, const Configuration& configuration, const ProgramFont& font,
                           const Themes& themes, QWidget* owner)
    : QDialog(owner), names_(registry, configuration), themes_(themes) {
  setWindowTitle(QStringLiteral("System Configurations..."));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  setFixedSize(Px(kWidth), Px(kHeight));

  for (int i = 0; i < ConfigurationNames::kSlots; ++i) {
    const int32_t top = kRowTop + i * kRowStep;
    // Numbers are shown from 1, so slot 0 reads "1."; the label spans from 150 twips to the box's
    // left edge, 270 twips wide.
    auto* number = new QLabel(QStringLiteral("%1.").arg(i + 1), this);
    number->setGeometry(Px(150), Px(top), Px(kBoxLeft - 150), Px(kBoxHeight));
    auto* box = new QLineEdit(this);
    box->setGeometry(Px(kBoxLeft), Px(top), Px(kBoxWidth), Px(kBoxHeight));
    label1_[Index(i)] = number;
    text1_[Index(i)] = box;
    // Every text change reaches names_.Edited with its slot, including the changes setText causes
    // while the boxes are filled below.
    connect(box, &QLineEdit::textChanged, this,
            [this, i](const QString& text) { names_.Edited(i, text.toStdString()); });
  }

  okButton_ = new Button(this);
  cancelButton_ = new Button(this);
  okButton_->SetButtonText(QStringLiteral("OK"));
  cancelButton_->SetButtonText(QStringLiteral("Cancel"));
  okButton_->setGeometry(Px(1335), Px(kLineY + 90), Px(975), Px(375));
  // Cancel ends at 2475 + 975 = 3450 twips, inside the 3615-twip width; both buttons sit 90 twips
  // below the separator.
  cancelButton_->setGeometry(Px(2475), Px(kLineY + 90), Px(975), Px(375));
  connect(okButton_, &Button::Click, this, [this] {
    names_.Ok();
    accept();
  });
  connect(cancelButton_, &Button::Click, this, &QDialog::reject);

  SetFormFont(this, font);
  for (Button* b : {okButton_, cancelButton_}) b->ApplyFont(font);

  // The loading flag is set around Load and the filling of the boxes, the span in which
  // textChanged fires without the user typing.
  names_.loading = true;
  names_.Load();
  for (int i = 0; i < ConfigurationNames::kSlots; ++i) text1_[Index(i)]->setText(QString::fromStdString(names_.Name(i)));
  const int current = names_.CurrentSlot();
  // An out-of-range current slot marks nothing; Index would otherwise map it to slot 0.
  if (current >= 0 && current < ConfigurationNames::kSlots) {
    QLabel* number = label1_[Index(current)];
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    QPalette numberColours = number->palette();
    numberColours.setColor(QPalette::WindowText, ToQColor(kCurrentColour));
    number->setPalette(numberColours);
    QLineEdit* box = text1_[Index(current)];
    QPalette boxColours = box->palette();
    boxColours.setColor(QPalette::Base, ToQColor(kCurrentColour));
    boxColours.setColor(QPalette::Text, Qt::white);
    box->setPalette(boxColours);
    box->setCursorPosition(static_cast<int>(box->text().size()));
  }
  names_.loading = false;
}

void SystemRename::setVisible(bool visible) {
  // A dialog being shown hands its focus widget a focus as by Tab, which selects a box's whole
  // text: the caret is placed after that.
  QDialog::setVisible(visible);
  if (!visible) return;
  const int current = names_.CurrentSlot();
  if (current >= 0 && current < ConfigurationNames::kSlots) {
    QLineEdit* box = text1_[Index(current)];
    box->setFocus();
    box->deselect();
    box->setCursorPosition(static_cast<int>(box->text().size()));
  }
}

void SystemRename::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int32_t w = width() * kTwipsPerPixel;
  const int32_t h = height() * kTwipsPerPixel;
  // The area above the separator is split at half its height, rounded up: (1845 + 1) / 2 = 923
  // twips.
  const int32_t half = (kLineY + 1) / 2;
  PaintGradient(&p, 0, 0, w, half, kWhite, themes_.ShadingColourPanelEnd, kGradientTopToBottom);
  // The mirror image of the upper half: white again at the line.
  PaintGradient(&p, 0, half, w, kLineY, kWhite, themes_.ShadingColourPanelEnd, kGradientBottomToTop);
  // Below the separator, the band runs from the menu start colour to the menu end colour down to
  // the bottom edge.
  PaintGradient(&p, 0, kLineY, w, h, themes_.ShadingColourMenuStart, themes_.ShadingColourMenuEnd,
                kGradientTopToBottom);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(0, Px(kLineY), width(), Px(kLineY));
}

}  // namespace tnr
