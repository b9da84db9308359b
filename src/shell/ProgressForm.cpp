/*
 * Builds a fixed-size progress window with a label and a bar placed in twips, centres it over the
 * main window, and paints a gradient frame behind them. UpdateStatus always sets the text. It
 * moves the bar and processes pending events only when ProgressCount returns a value, that is,
 * once a total of 1 or more is known.
 */
#include "shell/ProgressForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

#include "foundation/CommonDialogs.h"
#include "controls/ProgressBar.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {

// The shaded frame, in twips of the window.
constexpr int32_t kFrameLeft = 120;
constexpr int32_t kFrameTop = 120;
constexpr int32_t kFrameWidth = 5160;
constexpr int32_t kFrameHeight = 1200;

}  // namespace

ProgressForm::ProgressForm(QWidget* mainWindow, const Themes& themes, const ProgramFont& font)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), themes_(themes) {
  setWindowTitle(QStringLiteral("Tonarium"));
  setFixedSize(TwipsToPixels(5400), TwipsToPixels(1440));
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setGeometry(TwipsToPixels(300), TwipsToPixels(270), TwipsToPixels(4800), TwipsToPixels(300));
  bar_ = new ProgressBar(this);
  bar_->setObjectName(QStringLiteral("ProgressBar1"));
  bar_->setGeometry(TwipsToPixels(300), TwipsToPixels(780), TwipsToPixels(4800), TwipsToPixels(285));
  bar_->SetFont(font);

  if (mainWindow) {
    const QRect main = mainWindow->frameGeometry();
    // Centres on the main window's frame. For example, a main window 1000 pixels wide at x 100
    // with a form 360 pixels wide gives x 100 + 320 = 420.
    move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
    setWindowIcon(mainWindow->windowIcon());
  }
  SetFormFont(this, font);
  SetAlwaysOnTop(this, true);
}

void ProgressForm::UpdateStatus(const QString& text, int32_t done, int32_t total) {
  label_->setText(text);
  if (const auto value = count_.UpdateStatus(done, total)) {
    bar_->SetValue(*value);
    // Processing events lets the label and bar repaint during the caller's long operation, but
    // other queued events are delivered here too.
    QCoreApplication::processEvents();
  }
}

void ProgressForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // PaintGradient is given the frame in twips, while the border rectangle is converted to pixels
  // and kept one pixel inside the right and bottom edges.
  PaintGradient(&p, kFrameLeft, kFrameTop, kFrameLeft + kFrameWidth, kFrameTop + kFrameHeight, kWhite,
                themes_.ShadingColourPanelEnd, kGradientTopToBottom);
  p.setPen(QColor(178, 178, 178));
  p.drawRect(QRect(TwipsToPixels(kFrameLeft), TwipsToPixels(kFrameTop), TwipsToPixels(kFrameWidth) - 1,
                   TwipsToPixels(kFrameHeight) - 1));
}

}  // namespace tnr
