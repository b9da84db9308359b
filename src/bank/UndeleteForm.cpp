/*
 * Builds a tool dialog that lists a bank document's deleted patches as check boxes, each item
 * keeping the patch's 1-based index. The constructor fills the list once from the document, so
 * patches deleted while it is open are not added. Ok undeletes the ticked items top to bottom and
 * then accepts. resizeEvent keeps the list above a bottom band and the buttons anchored to the
 * lower right corner.
 */
#include "bank/UndeleteForm.h"

#include <QListWidget>
#include <QPainter>

#include "bank/BankDocument.h"
#include "bank/SyxDetails.h"
#include "controls/Button.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {
constexpr int32_t kClientWidth = 3030, kClientHeight = 4230;
// The smallest outer size; the frame of a tool window takes about 120 by 390 twips of it.
constexpr int32_t kMinWidth = 3150, kMinHeight = 4620;
constexpr int32_t kFrameWidth = 120, kFrameHeight = 390;
}  // namespace

UndeleteForm::UndeleteForm(BankDocument& target, const Themes& themes, const ProgramFont& font,
                           QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      target_(target),
      themes_(themes) {
  setWindowTitle(QStringLiteral(" Undelete patches..."));
  setWindowIcon(QIcon());
  // Subtracting the frame turns the outer minimum into the client minimum: 3150-120 = 3030 by
  // 4620-390 = 4230, the same size the dialog opens at.
  setMinimumSize(Px(kMinWidth - kFrameWidth), Px(kMinHeight - kFrameHeight));
  list_ = new QListWidget(this);
  const int32_t count = static_cast<int32_t>(target.AllPatches().size());
  // Patches are numbered from 1 to the size of AllPatches; a null from onePatch is skipped like a
  // patch that is not deleted.
  for (int32_t i = 1; i <= count; ++i) {
    const cPatch* p = target.onePatch(i);
    if (!p || !p->Deleted()) continue;
    auto* item = new QListWidgetItem(QString::fromStdString(AnsiToUtf8(p->Number() + " : " + p->Name())), list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Ok reads this index back, so the list order never has to match the document's numbering.
    item->setData(Qt::UserRole, i);
  }
  ok_ = new Button(this);
  ok_->SetButtonText(QStringLiteral("OK"));
  ok_->resize(Px(975), Px(375));
  cancel_ = new Button(this);
  cancel_->SetButtonText(QStringLiteral("Cancel"));
  cancel_->resize(Px(975), Px(375));
  connect(ok_, &Button::Click, this, &UndeleteForm::Ok);
  connect(cancel_, &Button::Click, this, &QDialog::reject);
  SetFormFont(this, font);
  resize(Px(kClientWidth), Px(kClientHeight));
}

void UndeleteForm::Ok() {
  // In list order: of two patches from one box the later one ends up in it.
  for (int r = 0; r < list_->count(); ++r) {
    const QListWidgetItem* item = list_->item(r);
    if (item->checkState() == Qt::Checked) target_.UndeletePatch(item->data(Qt::UserRole).toInt());
  }
  accept();
}

void UndeleteForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width(), h = height();
  // The bottom 600 twips hold the buttons; the max keeps the list height from going negative in a
  // very short dialog.
  list_->setGeometry(0, 0, w, std::max(0, h - Px(600)));
  // OK begins 2130 twips from the right edge and Cancel 1080; with 975-twip buttons that leaves a
  // 75-twip gap between them.
  ok_->move(w - Px(2130), h - Px(450));
  cancel_->move(w - Px(1080), h - Px(450));
  update();
}

void UndeleteForm::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const int32_t tw = width() * kTwipsPerPixel, th = height() * kTwipsPerPixel;
  PaintSubWindowBackground(g, themes_, QRect(), th - 540, QSize(tw, th), kClientWidth);
}

}  // namespace tnr
