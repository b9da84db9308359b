/*
 * Builds the shared frame of the harmonist and auto-riff windows. The constructor places the
 * heading, Close and the hidden two-entry FX choice from a twips layout. A subclass then adds its
 * value boxes with AddBox and calls Finish, which sets the font and hooks up the hover of the FX
 * captions. Left releases on boxes reach BoxClicked through eventFilter, and right releases show
 * help. ShowStepMenu builds a popup whose entries call Execute. MakeStepWindow picks the subclass
 * by the info button's number.
 */
#include "bank/StepWindow.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "bank/AutoRiffForm.h"
#include "bank/HarmonistForm.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/Heading.h"
#include "controls/HoverHost.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {


// Converts a twips rectangle to pixels one field at a time through Px.
QRect Pixels(const QRect& twips) { return {Px(twips.x()), Px(twips.y()), Px(twips.width()), Px(twips.height())}; }

QString FromAnsi(const std::string& s) { return QString::fromUtf8(AnsiToUtf8(s)); }

}  // namespace

StepWindow::StepWindow(const StepWindowServices& services, const Layout& layout, const QString& heading,
                       QWidget* owner)
    : InfoSubWindow(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      services_(services),
      layout_(layout) {
  setFixedSize(Px(layout.client.width()), Px(layout.client.height()));
  setWindowIcon(owner ? owner->window()->windowIcon() : QIcon());
  heading_ = new Heading(this);
  heading_->SetText(heading);
  heading_->setGeometry(Px(15), Px(15), Px(layout.client.width() - 30), Px(270));
  close_ = new Button(this);
  close_->SetButtonText(QStringLiteral("Close"));
  close_->setGeometry(Pixels(layout.closeButton));
  // Close ends the dialog as rejected.
  connect(close_, &Button::Click, this, &QDialog::reject);

  // The FX choice of a GT-10 patch: a radio group of two, FX-1 above FX-2.
  const char* const captions[] = {"FX-1", "FX-2"};
  for (size_t i = 0; i < 2; ++i) {
    images_[i] = new CheckGlyph(this);
    // FX-2 sits 210 twips under FX-1: i = 1 gives fxTop + 210.
    images_[i]->move(Px(layout.fxLeft), Px(layout.fxTop + 210 * static_cast<int32_t>(i)));
    images_[i]->SetHelpId(layout.help);
    images_[i]->hide();
    labels_[i] = new CheckLabel(this);
    // The caption stands 240 twips right of its picture and 2 pixels higher.
    labels_[i]->move(Px(layout.fxLeft + 240), Px(layout.fxTop + 210 * static_cast<int32_t>(i)) - 2);
    labels_[i]->SetText(captions[i]);
    labels_[i]->hide();
  }
  fxsel_.SetMyImages({images_[0], images_[1]});
  fxsel_.SetMyTexts({labels_[0], labels_[1]});
  fxsel_.SetStyle(2, 0, 210);
  fxsel_.SetSelected(0);
  fxsel_.Click = [this](int16_t index) { FxChosen(index); };
}

StepWindow::~StepWindow() = default;

QLabel* StepWindow::AddBox(const QRect& twips) {
  QLabel* box = MakeValueBox(this, Pixels(twips), Qt::AlignHCenter);
  // SetHelpTopic also makes this window the box's event filter, which is how the box's clicks
  // reach eventFilter.
  SetHelpTopic(box, layout_.help, this);
  boxes_.push_back(box);
  return box;
}

void StepWindow::Finish() {
  SetFormFont(this, services_.font);
  // Captions are sized after the font is set, so that they cover their text at the new width.
  for (CheckLabel* l : labels_) l->adjustSize();
  hoverHost_ = std::make_unique<HoverHost>(this, services_.hover);
  for (size_t i = 0; i < 2; ++i) {
    hoverHost_->AddChoice(images_[i], labels_[i], &fxsel_, static_cast<int16_t>(i));
    // The caption lights its choice as the picture does.
    labels_[i]->setMouseTracking(true);
    labels_[i]->installEventFilter(this);
  }
  connect(hoverHost_.get(), &HoverHost::HelpRequest, this, [this](int32_t topic) {
    if (services_.showHelp) services_.showHelp(topic);
  });
}

void StepWindow::ShowFxChoice() { fxsel_.SetVisible(true); }

void StepWindow::SetTitleOf(QLabel* label, const std::string& text) { label->setText(FromAnsi(text)); }

void StepWindow::SetFitted(QLabel* label, const std::string& text) {
  label->setFont(font());
  label->setText(FromAnsi(text));
  FitLabelFont(label);
}

void StepWindow::ShowStepMenu(const StepMenu& menu) {
  // A click on a box while the popup is still in its loop below (it has closed, but the loop has
  // not yet returned) must not delete it there: that click opens nothing.
  if (inPopup_) return;
  // The previous popup is freed only here, when the next one is built.
  delete popup_;
  popup_ = new QMenu(this);
  auto add = [this](QMenu* into, const StepMenuItem& item) {
    QAction* a = into->addAction(FromAnsi(item.caption));
    const int32_t id = item.id;
    // The id is copied into each connection, so each entry calls Execute with its own id.
    connect(a, &QAction::triggered, this, [this, id] { Execute(id); });
  };
  for (const StepSubmenu& sub : menu.submenus) {
    QMenu* m = popup_->addMenu(FromAnsi(sub.caption));
    for (const StepMenuItem& item : sub.items) add(m, item);
  }
  // A separator parts the submenus from the extras only when there are extras.
  if (!menu.extras.empty()) popup_->addSeparator();
  for (const StepMenuItem& item : menu.extras) add(popup_, item);
  // The flag is held around the blocking PopUp, so the guard above sees a call made while the
  // popup's loop is still running.
  inPopup_ = true;
  PopUp(*popup_);
  inPopup_ = false;
}

void StepWindow::PopUp(QMenu& menu) { menu.exec(QCursor::pos()); }

void StepWindow::paintEvent(QPaintEvent*) {
  QPainter g(this);
  // The background painter works in twips, so the pixel size is multiplied back up.
  const int32_t tw = width() * kTwipsPerPixel, th = height() * kTwipsPerPixel;
  PaintSubWindowBackground(g, services_.themes, layout_.panel, layout_.stripTop, QSize(tw, th), tw);
  g.setPen(QColor(79, 119, 192));
  PaintLines(g);
}

bool StepWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // Moving over a visible caption begins the same hover as its picture does, so either one
    // lights the choice.
    for (size_t i = 0; i < 2; ++i)
      if (watched == labels_[i] && labels_[i]->isVisible())
        services_.hover.BeginHover(images_[i], hoverHost_.get(), labels_[i], &fxsel_, static_cast<int16_t>(i));
    return InfoSubWindow::eventFilter(watched, event);
  }
  // A right release shows the control's help topic and ends the handling there, before the
  // left-button check.
  if (HelpOnRightRelease(watched, event, services_.showHelp)) return true;
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (size_t i = 0; i < boxes_.size(); ++i)
      if (watched == boxes_[i]) {
        // The release is consumed, so the box does nothing else with it.
        BoxClicked(static_cast<int>(i));
        return true;
      }
  }
  return InfoSubWindow::eventFilter(watched, event);
}

std::unique_ptr<InfoSubWindow> MakeStepWindow(const StepWindowServices& services, int32_t button, QWidget* owner) {
  if (button == 2) return std::make_unique<HarmonistForm>(services, owner);
  if (button == 3) return std::make_unique<AutoRiffForm>(services, owner);
  return nullptr;
}

}  // namespace tnr
