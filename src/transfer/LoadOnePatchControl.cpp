/*
 * Builds the single-patch load panel's widgets, sizes them to the program font and keeps them in
 * step with LoadOnePatch's view. The constructor creates the labels, the progress bar and the two
 * buttons, applies the font, lays them out, and then wires Cancel and Done to the transfer and the
 * transfer's changed and finished callbacks to Refresh and Finish. Every change in the view
 * reaches the widgets only through Refresh, which copies the whole view each time.
 */
#include "transfer/LoadOnePatchControl.h"

#include <QLabel>

#include "controls/Button.h"
#include "controls/ProgressBar.h"

namespace tnr {
namespace {

// The height handed to the banded painting, 600 design units less than the panel's full kHeight of
// 2580.
constexpr int32_t kLoadOneFrameHeight = 1980;

}  // namespace

LoadOnePatchControl::LoadOnePatchControl(TransferServices& s, TransferWindowRef window, QWidget* parent)
    : DetailPanel(parent),
      themes_(s.themes),
      transfer_(s.link, s.input, s.buffer, s.messages, std::move(window)) {
  setObjectName(QStringLiteral("LoadOnePatchControl"));
  // The design size; LayOut later widens it by extra_ once the texts have been measured.
  resize(Px(kWidth), Px(kHeight));
  mode_ = AddLabel(this, "Label1_3", {});
  steps_ = {AddLabel(this, "Label1_0", LoadOnePatch::kUnitSteps[0]), AddLabel(this, "Label1_7", LoadOnePatch::kUnitSteps[1]),
            AddLabel(this, "Label1_1", LoadOnePatch::kUnitSteps[2])};
  arrow_ = AddLabel(this, "Image1", {});
  arrow_->setPixmap(ArrowPicture());
  patch_ = AddLabel(this, "Label3", {});
  bar_ = new ProgressBar(this);
  bar_->setObjectName(QStringLiteral("ProgressBar1"));
  bar_->hide();
  cancel_ = new Button(this);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  cancel_->SetButtonText(QStringLiteral("Cancel"));
  done_ = new Button(this);
  done_->setObjectName(QStringLiteral("DoneButton"));
  done_->SetButtonText(QStringLiteral("Done"));
  ApplyPanelFont(this, s.font);
  bar_->SetFont(s.font);
  cancel_->ApplyFont(s.font);
  done_->ApplyFont(s.font);
  // LayOut measures texts with the labels' font metrics, so it must run after every font above is
  // set.
  LayOut();

  connect(cancel_, &Button::Click, this, [this] { transfer_.Cancel(); });
  connect(done_, &Button::Click, this, [this] { transfer_.Done(); });
  // The transfer was built before these callbacks existed, so a refusal it set in its constructor
  // raised no change; the Refresh below is what first shows it.
  transfer_.changed = [this] { Refresh(); };
  transfer_.finished = [this] { Finish(); };
  Refresh();
}

// Refresh shows and hides all three step lines together, so the first one stands for the set.
bool LoadOnePatchControl::UnitStepsShown() const { return !steps_[0]->isHidden(); }

void LoadOnePatchControl::LayOut() {
  // The instructions are indented by the width of a step number.
  const int indent = Px(120) + mode_->fontMetrics().horizontalAdvance(QStringLiteral("1. "));
  const int lineHeight = mode_->fontMetrics().height();
  // The longest mode line decides the width.
  mode_->setText(QStringLiteral("GT-10 can be in Bulk Load or Normal mode."));
  mode_->adjustSize();
  mode_->move(indent, Px(645));
  for (QLabel* l : steps_) l->adjustSize();
  steps_[0]->move(indent, mode_->geometry().bottom() + 1 + Px(90));
  steps_[1]->move(indent, steps_[0]->geometry().bottom() + 1);
  // The 8-pixel arrow sits a little below the line's top: a 17-pixel line gives (17 - 8) / 1.5 =
  // 6, so 6 pixels down.
  const int arrowTop = steps_[1]->y() + static_cast<int>((steps_[1]->height() - 8) / 1.5);
  arrow_->setGeometry(steps_[1]->geometry().right() + 1, arrowTop, 8, 8);
  steps_[2]->move(arrow_->geometry().right() + 1, steps_[1]->y());
  // Measured only after the labels are sized; width() on the next line already includes the extra
  // pixels.
  extra_ = ExtraWidth(this, kWidth);
  resize(Px(kWidth) + extra_, Px(kHeight));
  // Now stretched to the widened panel, minus the indent and a right margin, so any model's mode
  // line fits.
  mode_->setGeometry(indent, Px(645), width() - indent - Px(120), lineHeight);
  patch_->setGeometry(Px(120), steps_[1]->geometry().bottom() + 1 + Px(240), Px(4530) + extra_, lineHeight);
  bar_->setGeometry(Px(120), patch_->geometry().bottom() + 1 + Px(90), Px(4530) + extra_, Px(285));
  PlaceBandButtons(done_, cancel_, extra_);
}

void LoadOnePatchControl::Refresh() {
  // The bar lets events run: a Cancel then ends the panel while this runs.
  const Hold hold(*this);
  const LoadOnePatchView& v = transfer_.View();
  mode_->setText(QString::fromStdString(v.modeLine));
  // The arrow belongs to the second step line, so it follows the steps' visibility.
  for (QLabel* l : steps_) l->setVisible(v.unitStepsShown);
  arrow_->setVisible(v.unitStepsShown);
  patch_->setText(QString::fromStdString(v.patchLine));
  done_->setVisible(v.doneShown);
  bar_->SetCaption(QString::fromStdString(v.progressCaption));
  bar_->SetValue(v.progressValue);
}

void LoadOnePatchControl::paintEvent(QPaintEvent*) { PaintBandedPanel(*this, themes_, extra_, kLoadOneFrameHeight); }

}  // namespace tnr
