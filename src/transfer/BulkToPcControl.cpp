/*
 * Shows a BulkToPc and passes the user's actions to it. The constructor creates the twelve
 * instruction labels, two arrows, the target list, the status labels and the Done and Cancel
 * buttons, then lays them out once for the font. After that, every change the receive reports runs
 * Refresh, which copies the view onto the widgets. Enter and Escape reach the receive through Key,
 * both from the panel itself and, through an event filter, from the list while it has the focus; a
 * right click on the list shows its What's This text. paintEvent draws the two frames and the
 * button band, widened by extra_.
 */
#include "transfer/BulkToPcControl.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QWhatsThis>
#include <algorithm>
#include <cmath>

#include "controls/Button.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {
namespace {

// Design positions in twips: the top of the button band and its line, the status strip's frame,
// and the status labels.
constexpr int32_t kLine1 = 4320;
constexpr int32_t kStatusFrameTop = 3870;
constexpr int32_t kStatusTop = 3960;

// Instruction and message texts are held as ANSI strings and pass through UTF-8 on their way to
// Qt.
QString Text(const std::string& ansi) { return QString::fromUtf8(AnsiToUtf8(ansi)); }

}  // namespace

BulkToPcControl::BulkToPcControl(TransferServices& s, BulkReceiveHost& host, QWidget* parent)
    : DetailPanel(parent),
      themes_(s.themes),
      transfer_(s.link, s.input, s.buffer, s.settings, s.store, s.messages, host) {
  setObjectName(QStringLiteral("BulkToPcControl"));
  // Needed so that the panel itself receives key presses for Enter and Escape.
  setFocusPolicy(Qt::StrongFocus);
  resize(Px(kWidth), Px(kHeight));
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string name = "Label1_" + std::to_string(i);
    // The label at index i shows kLines[i], and the view's lines keep the same indexes.
    lines_[i] = AddLabel(this, name.c_str(), BulkToPc::kLines[i]);
  }
  for (size_t i = 0; i < arrows_.size(); ++i) {
    const std::string name = "Image1_" + std::to_string(i);
    arrows_[i] = AddLabel(this, name.c_str(), {});
    arrows_[i]->setPixmap(ArrowPicture());
  }
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("SyxList"));
  list_->setWhatsThis(QString::fromLatin1(BulkToPc::kWhatsThis));
  list_->installEventFilter(this);
  // The viewport gets the mouse events and the list itself gets the keys.
  list_->viewport()->installEventFilter(this);
  statusA_ = AddLabel(this, "StatusA", BulkToPc::kStatusLabel);
  statusText_ = AddLabel(this, "StatusText", QStringLiteral("0"));
  label2_ = AddLabel(this, "Label2", {});
  label4_ = AddLabel(this, "Label4", BulkToPc::kChecking);
  ok_ = new Button(this);
  ok_->setObjectName(QStringLiteral("OkButton"));
  ok_->SetButtonText(QStringLiteral("Done"));
  cancel_ = new Button(this);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  cancel_->SetButtonText(QStringLiteral("Cancel"));
  ApplyPanelFont(this, s.font);
  ok_->ApplyFont(s.font);
  cancel_->ApplyFont(s.font);
  LayOut();

  // Refresh blocks the list's signals, so only the user's choices reach Select.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { transfer_.Select(row); });
  connect(ok_, &Button::Click, this, [this] { transfer_.Ok(); });
  connect(cancel_, &Button::Click, this, [this] { transfer_.Cancel(); });
  transfer_.changed = [this] { Refresh(); };
  transfer_.finished = [this] { Finish(); };
  Refresh();
}

void BulkToPcControl::LayOut() {
  // Below a control means at its top plus its height; continuation lines start at the indent.
  auto below = [](const QWidget* w) { return w->y() + w->height(); };
  for (QLabel* l : lines_) l->adjustSize();
  // The lines stand one below the other down to the status strip. A font larger than the design's
  // takes its room first from the list (down to a few rows), then from the gaps between the steps,
  // then from the top margin, so that the last step still shows above the strip.
  int top = Px(150);
  int list = Px(1200);
  // Two gaps around the list and four between the steps.
  const int designGaps = 2 * Px(75) + 4 * Px(90);
  int rows = 0;
  // Only the lines stacked down the left count; 9 and 10 sit beside the arrows, on the rows of 7
  // and 2.
  for (size_t i : {8, 0, 7, 11, 1, 3, 5, 2, 4, 6}) rows += lines_[i]->height();
  // How far the stacked lines would run past a Px(30) margin above the status frame; zero or less
  // means the design fits.
  int over = top + list + designGaps + rows - (Px(kStatusFrameTop) - Px(30));
  // An empty list has no row to measure, so the font's height stands in.
  const int row = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : list_->fontMetrics().height();
  const int shortestList = 3 * row + 2 * list_->frameWidth();
  // For over = 40 with list = 80 and shortestList = 50, the list gives up 30 and over drops to 10.
  if (over > 0 && list > shortestList) {
    const int take = std::min(over, list - shortestList);
    list -= take;
    over -= take;
  }
  double gapScale = 1.0;
  if (over > 0) {
    // Continuing the example with designGaps = 30: gapScale is 1 - 10 / 30, about 0.67, the gaps
    // shrink to 20 and over reaches 0. Once over reaches the gaps' full size, the scale stops at
    // 0.
    gapScale = std::max(0.0, 1.0 - static_cast<double>(over) / designGaps);
    over -= designGaps - static_cast<int>(std::lround(designGaps * gapScale));
  }
  // Whatever is still over comes off the top margin, which keeps at least Px(30).
  if (over > 0) top = std::max(Px(30), top - over);
  const auto gap = [gapScale](int32_t twips) { return static_cast<int>(std::lround(Px(twips) * gapScale)); };

  lines_[8]->move(Px(120), top);
  // Continuation lines start where the text after the 1. of the first step does.
  const int indent = lines_[8]->x() + fontMetrics().horizontalAdvance(QStringLiteral("1. "));
  list_->setGeometry(Px(330), below(lines_[8]) + gap(75), Px(4320), list);
  lines_[0]->move(Px(120), below(list_) + gap(75));
  lines_[7]->move(indent, below(lines_[0]));
  arrows_[0]->setGeometry(lines_[7]->x() + lines_[7]->width(),
                          lines_[7]->y() + static_cast<int>((lines_[7]->height() - 8) / 1.5), 8, 8);
  lines_[9]->move(arrows_[0]->x() + arrows_[0]->width(), lines_[7]->y());
  lines_[11]->move(indent, below(lines_[7]));
  lines_[1]->move(Px(120), below(lines_[11]) + gap(90));
  lines_[3]->move(indent, below(lines_[1]));
  lines_[5]->move(indent, below(lines_[3]));
  lines_[2]->move(Px(120), below(lines_[5]) + gap(90));
  arrows_[1]->setGeometry(lines_[2]->x() + lines_[2]->width(),
                          lines_[2]->y() + static_cast<int>((lines_[2]->height() - 8) / 1.5), 8, 8);
  lines_[10]->move(arrows_[1]->x() + arrows_[1]->width(), lines_[2]->y());
  lines_[4]->move(Px(120), below(lines_[2]) + gap(90));
  lines_[6]->move(Px(120), below(lines_[4]) + gap(90));
  statusA_->adjustSize();
  statusA_->move(indent, Px(kStatusTop));
  label4_->adjustSize();
  // The checking label sits on top of the byte count; Refresh shows one of them at a time.
  label4_->move(indent, Px(kStatusTop));
  statusText_->setGeometry(statusA_->x() + statusA_->width(), Px(kStatusTop), Px(1200), statusA_->height());
  // Measured after every label is sized; the list, the last message and the buttons move or widen
  // by it, while the left column stays put.
  extra_ = ExtraWidth(this, kWidth);
  resize(Px(kWidth) + extra_, Px(kHeight));
  list_->resize(Px(4320) + extra_, list_->height());
  label2_->setGeometry(Px(2670) + extra_, Px(kStatusTop), Px(1935), statusA_->height());
  ok_->setGeometry(Px(2340) + extra_, Px(4410), Px(975), Px(375));
  cancel_->setGeometry(Px(3570) + extra_, Px(4410), Px(975), Px(375));
}

void BulkToPcControl::Refresh() {
  const BulkToPcView& v = transfer_.View();
  for (size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->setText(Text(v.lines[i]));
    lines_[i]->adjustSize();
  }
  lines_[9]->setVisible(v.firstArrowShown);
  arrows_[0]->setVisible(v.firstArrowShown);
  {
    // Without the blocker, refilling the list and setting its row would call Select, which raises
    // changed and runs Refresh again.
    const QSignalBlocker block(list_);
    // The list is refilled only when its texts differ from the view's, so an unchanged list is not
    // cleared.
    bool same = list_->count() == static_cast<int>(v.items.size());
    for (int k = 0; same && k < list_->count(); ++k)
      same = list_->item(k)->text() == QString::fromUtf8(v.items[static_cast<size_t>(k)].text);
    if (!same) {
      list_->clear();
      for (const FileListItem& item : v.items) list_->addItem(QString::fromUtf8(item.text));
    }
    // A selected value of -1 leaves no row current.
    list_->setCurrentRow(v.selected);
  }
  statusText_->setText(QString::fromStdString(v.statusText));
  statusA_->setVisible(v.statusShown);
  statusText_->setVisible(v.statusShown);
  label2_->setText(Text(v.lastMessage));
  label2_->setVisible(v.lastMessageShown);
  label4_->setVisible(v.checkingShown);
  ok_->setVisible(v.okShown);
}

// Returns true for the keys it hands to the receive, so that callers stop the event there.
bool BulkToPcControl::Key(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    transfer_.KeyPress(BulkToPc::kEnter);
    return true;
  }
  if (key == Qt::Key_Escape) {
    transfer_.KeyPress(BulkToPc::kEscape);
    return true;
  }
  return false;
}

void BulkToPcControl::keyPressEvent(QKeyEvent* event) {
  if (!Key(event->key())) QWidget::keyPressEvent(event);
}

bool BulkToPcControl::eventFilter(QObject* watched, QEvent* event) {
  // The list takes the keys while it has the focus: Enter and Escape still end the receive.
  if (watched == list_ && event->type() == QEvent::KeyPress)
    return Key(static_cast<QKeyEvent*>(event)->key());
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A right-button release on the list shows its What's This text at the cursor and is consumed.
    if (mouse->button() == Qt::RightButton) {
      QWhatsThis::showText(mouse->globalPosition().toPoint(), list_->whatsThis(), list_);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BulkToPcControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // Frame width in twips, widened by extra_ pixels converted to twips.
  const int32_t frameWidth = 4680 + extra_ * kTwipsPerPixel;
  // The band runs from kLine1 down to the design foot, behind the buttons.
  PaintBand(p, width() * kTwipsPerPixel, kLine1, kHeight, themes_);
  // The upper frame surrounds the steps and the list; the lower one is the status strip.
  PaintFrame(p, 45, 45, frameWidth, 3840, themes_);
  PaintFrame(p, 45, kStatusFrameTop, frameWidth, 375, themes_);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(0, Px(kLine1), width(), Px(kLine1));
}

}  // namespace tnr
