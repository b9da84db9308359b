/*
 * Builds the send panel's widgets once, places them in LayOut from the font's measures, and then
 * mirrors BulkFromPc. Each change the transfer reports runs Refresh, which copies its view's texts
 * and flags onto the labels, buttons and progress bar, and the transfer's end runs Finish. OK
 * starts the send and Cancel cancels it. FitEndLine grows the panel downward when the closing
 * paragraph needs more room than the design height gives, and paintEvent stretches the painted
 * frame by the same amount.
 */
#include "transfer/BulkFromPcControl.h"

#include <QLabel>
#include <algorithm>

#include "controls/Button.h"
#include "controls/ProgressBar.h"

namespace tnr {
namespace {

// The frame's height at the design panel height, in twips; paintEvent adds the panel's growth,
// turned into twips, to it.
constexpr int32_t kBulkFrameHeight = 2790;

}  // namespace

BulkFromPcControl::BulkFromPcControl(TransferServices& s, TransferWindowRef window, QWidget* parent)
    : DetailPanel(parent), themes_(s.themes), transfer_(s.link, s.timers, std::move(window)) {
  setObjectName(QStringLiteral("BulkFromPcControl"));
  resize(Px(kWidth), Px(kHeight));
  lines_[0] = AddLabel(this, "Label1_0", QStringLiteral("1. "));
  // Slots 7 and 5 hold the unit step before and after the arrow; slot 6 stays empty.
  lines_[7] = AddLabel(this, "Label1_7", BulkFromPc::kUnitSteps[0]);
  lines_[5] = AddLabel(this, "Label1_5", BulkFromPc::kUnitSteps[1]);
  lines_[1] = AddLabel(this, "Label1_1", BulkFromPc::kStartLine);
  lines_[2] = AddLabel(this, "Label1_2", BulkFromPc::kExitLine);
  lines_[3] = AddLabel(this, "Label1_3", QStringLiteral("-"));
  lines_[4] = AddLabel(this, "Label1_4", BulkFromPc::kGT8Line);
  lines_[4]->setWordWrap(true);
  arrow_ = AddLabel(this, "Image1", {});
  arrow_->setPixmap(ArrowPicture());
  sending_ = AddLabel(this, "Label2", BulkFromPc::kSending);
  patch_ = AddLabel(this, "Label3", {});
  end_ = AddLabel(this, "EndLine", {});
  end_->setWordWrap(true);
  bar_ = new ProgressBar(this);
  bar_->setObjectName(QStringLiteral("ProgressBar1"));
  ok_ = new Button(this);
  ok_->setObjectName(QStringLiteral("OkButton"));
  cancel_ = new Button(this);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  // Fonts go on before LayOut, since every size and position there comes from font metrics.
  ApplyPanelFont(this, s.font);
  bar_->SetFont(s.font);
  ok_->ApplyFont(s.font);
  cancel_->ApplyFont(s.font);
  LayOut();

  // Wired only after LayOut, so the first Refresh below fills texts into widgets that are already
  // placed.
  connect(ok_, &Button::Click, this, [this] { transfer_.Start(); });
  connect(cancel_, &Button::Click, this, [this] { transfer_.Cancel(); });
  transfer_.changed = [this] { Refresh(); };
  transfer_.finished = [this] { Finish(); };
  Refresh();
}

// Returns nullptr for an index outside the eight slots, and also for 6, whose slot is never
// filled.
QLabel* BulkFromPcControl::Line(int index) const {
  return index >= 0 && index < static_cast<int>(lines_.size()) ? lines_[static_cast<size_t>(index)] : nullptr;
}

void BulkFromPcControl::LayOut() {
  const int left = Px(120);
  const int indent = left + lines_[0]->fontMetrics().horizontalAdvance(QStringLiteral("1. "));
  // The longest first and last lines decide the width.
  lines_[0]->setText(QStringLiteral("1. Press Utility a few times to display the MIDI menu,"));
  lines_[3]->setText(QStringLiteral("on the GT-10 to save the data."));
  for (int i : {0, 7, 5, 1, 2, 3}) lines_[static_cast<size_t>(i)]->adjustSize();
  lines_[0]->move(left, Px(645));
  lines_[7]->move(indent, lines_[0]->geometry().bottom() + 1);
  const int arrowTop = lines_[7]->y() + static_cast<int>((lines_[7]->height() - 8) / 1.5);
  arrow_->setGeometry(lines_[7]->geometry().right() + 1, arrowTop, 8, 8);
  lines_[5]->move(arrow_->geometry().right() + 1, lines_[7]->y());
  lines_[1]->move(left, lines_[7]->geometry().bottom() + 1);
  lines_[2]->move(left, lines_[1]->geometry().bottom() + 1);
  lines_[3]->move(indent, lines_[2]->geometry().bottom() + 1);
  // Taken after the labels are sized; the panel, the buttons and the bar widen by it, and the
  // right margin below follows the new width.
  extra_ = ExtraWidth(this, kWidth);
  resize(Px(kWidth) + extra_, Px(kHeight));
  PlaceBandButtons(ok_, cancel_, extra_);
  const int right = width() - Px(120);
  lines_[4]->setGeometry(indent, lines_[3]->geometry().bottom() + 1, right - indent,
                         lines_[4]->heightForWidth(right - indent));
  const int sendingTop = lines_[4]->geometry().bottom() + 1 + Px(180);
  sending_->adjustSize();
  sending_->move(left, sendingTop);
  patch_->setGeometry(sending_->geometry().right() + 1, sendingTop, right - sending_->geometry().right() - 1,
                      sending_->height());
  end_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The end paragraph shares its top with the sending line; its height is left to FitEndLine.
  end_->setGeometry(left, sendingTop, right - left, 0);
  FitEndLine();
  bar_->setGeometry(left, sendingTop + sending_->height() + Px(90), Px(4530) + extra_, Px(285));
}

void BulkFromPcControl::Refresh() {
  // The bar lets events run: a Cancel then ends the panel while this runs.
  const Hold hold(*this);
  const BulkFromPcView& v = transfer_.View();
  lines_[0]->setText(QString::fromStdString(v.firstLine));
  lines_[0]->adjustSize();
  lines_[3]->setText(QString::fromStdString(v.saveLine));
  lines_[3]->adjustSize();
  lines_[4]->setVisible(v.gt8Note);
  sending_->setVisible(v.sendingShown);
  patch_->setText(QString::fromStdString(v.patchLabel));
  patch_->setVisible(v.patchLabelShown);
  // One paragraph, so that a long list of patches not sent still fits.
  const std::string end = v.endLine + (v.endLine.empty() || v.notSentLine.empty() ? "" : " ") + v.notSentLine;
  end_->setText(QString::fromStdString(end));
  end_->setVisible(!end.empty());
  FitEndLine();
  ok_->SetButtonText(QString::fromStdString(v.okText));
  ok_->setVisible(v.okShown);
  cancel_->SetButtonText(QString::fromStdString(v.cancelText));
  cancel_->setVisible(v.cancelShown);
  bar_->SetCaption(QString::fromStdString(v.progressCaption));
  // With no progress to show, the bar stands full.
  bar_->SetValue(v.progressShown ? static_cast<float>(v.progressValue) : 100.0f);
}

// How the send ended and what was not sent may take a few lines: the room down to the panel's
// foot, and where a large font needs more, a taller panel.
void BulkFromPcControl::FitEndLine() {
  const int top = end_->y();
  // The design height, unless the wrapped paragraph plus a Px(60) foot margin reaches further
  // down.
  const int panelHeight = std::max(Px(kHeight), top + end_->heightForWidth(end_->width()) + Px(60));
  if (panelHeight != height()) {
    resize(width(), panelHeight);
    update();
  }
  // At least two sending lines tall, otherwise all the room down to the foot margin.
  end_->setGeometry(end_->x(), top, end_->width(), std::max(2 * sending_->height(), panelHeight - Px(60) - top));
}

void BulkFromPcControl::paintEvent(QPaintEvent*) {
  // A panel grown by FitEndLine draws its frame taller by exactly that growth, converted to twips.
  PaintBandedPanel(*this, themes_, extra_, kBulkFrameHeight + (height() - Px(kHeight)) * kTwipsPerPixel);
}

}  // namespace tnr
