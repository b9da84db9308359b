/*
 * Shows the start-up splash: a fixed-size, frameless, always-on-top window with the program icon,
 * logo, a progress bar and an optional background picture, painted over a fixed gradient. An
 * application-wide event filter hides the form whenever a top-level dialog appears while it is
 * showing. The form comes back only once every such dialog has been hidden or destroyed. SetStatus
 * takes the next percentage from progress_ and shows it on the bar with the given caption.
 */
#include "shell/StartupStatusForm.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>

#include "foundation/CommonDialogs.h"
#include "foundation/ProgramArt.h"
#include "controls/ProgressBar.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {

QRect Twips(int32_t left, int32_t top, int32_t width, int32_t height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace

StartupStatusForm::StartupStatusForm(ProgramFont& programFont, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  GetSystemFont(programFont, this);
  setWindowTitle(QStringLiteral("Tonarium"));
  setWindowIcon(ProgramIcon());
  setFixedSize(TwipsToPixels(4770), TwipsToPixels(3300));

  backImage_ = new QLabel(this);
  backImage_->setGeometry(Twips(195, 195, 4380, 2910));
  backImage_->hide();

  icon_ = new QLabel(this);
  icon_->setGeometry(Twips(360, 360, 720, 720));
  icon_->setPixmap(windowIcon().pixmap(48, 48));

  logo_ = new QLabel(this);
  logo_->setGeometry(Twips(1200, 390, 3300, 770));
  logo_->setPixmap(ProgramLogo(logo_->size()));

  bar_ = new ProgressBar(this);
  bar_->setGeometry(Twips(360, 2640, 4050, 285));
  bar_->SetFont(programFont);
  bar_->SetCaption(QStringLiteral("Initialising"));

  SetAlwaysOnTop(this, true);
  // Installed on the whole application so that dialogs opened by any code during start-up pass
  // through eventFilter.
  qApp->installEventFilter(this);
}

bool StartupStatusForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The filter returns false in every case, so the watched widgets still receive their events.
  if (type != QEvent::Show && type != QEvent::Hide) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog || !dialog->isWindow()) return false;
  if (type == QEvent::Hide) {
    DialogGone(dialog);
  } else if (!dialogs_.contains(dialog) && (isVisible() || !dialogs_.isEmpty())) {
    dialogs_.append(dialog);
    connect(dialog, &QObject::destroyed, this, &StartupStatusForm::DialogGone, Qt::UniqueConnection);
    hide();
  }
  return false;
}

void StartupStatusForm::DialogGone(QObject* dialog) {
  // The form reappears only when it was set aside and the last dialog leaves. With two dialogs
  // open, the first one closing keeps it hidden and the second shows it. Entries whose dialog is
  // already deleted are dropped as well.
  const bool aside = !dialogs_.isEmpty();
  dialogs_.removeIf([dialog](const QPointer<QWidget>& d) { return !d || d.data() == dialog; });
  if (aside && dialogs_.isEmpty()) show();
}

void StartupStatusForm::SetStatus(const QString& text) {
  const float percent = progress_.SetStatus();
  bar_->SetCaption(text);
  bar_->SetValue(percent);
}

void StartupStatusForm::HideProgress() { bar_->hide(); }

void StartupStatusForm::ShowBackImage(const QPixmap& picture) {
  // The picture is stretched to the label without keeping its aspect ratio, and lower() keeps it
  // beneath the icon, logo and bar.
  backImage_->setPixmap(picture.scaled(backImage_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  backImage_->show();
  backImage_->lower();
}

void StartupStatusForm::paintEvent(QPaintEvent*) {
  // The shading colours are not read yet while the program starts: a fixed light face.
  QPainter p(this);
  // PaintGradient works in twips, so the pixel size is multiplied by kTwipsPerPixel.
  PaintGradient(&p, 0, 0, width() * kTwipsPerPixel, height() * kTwipsPerPixel, kWhite, Rgb(214, 224, 238),
                kGradientTopToBottom);
  p.setPen(QColor(128, 140, 160));
  // Shrunk by one pixel so that the right and bottom border lines fall inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tnr
