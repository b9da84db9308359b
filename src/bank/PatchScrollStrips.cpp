/*
 * Turns a drag of patches over the strips above and below the grid into scrolling. Each strip
 * reports enter, move, leave and drop to its owner, which passes them to an AutoScroll state along
 * with the scroll bar's value and maximum. A value AutoScroll answers is written to the bar. After
 * each report, the timer is started or stopped to match whether AutoScroll is still running.
 */
#include "bank/PatchScrollStrips.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "bank/PatchMime.h"

namespace tnr {
namespace {

bool CarriesPatches(const QDropEvent* event) {
  return event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(kPatchClipMimeType));
}

}  // namespace

ScrollStrip::ScrollStrip(PatchScrollStrips& owner, ScrollStripSide side, QWidget* parent)
    : QWidget(parent), owner_(owner), side_(side) {
  setAcceptDrops(true);
  // A press here leaves the grid without the focus, so that keys go to the window.
  setFocusPolicy(Qt::ClickFocus);
}

void ScrollStrip::dragEnterEvent(QDragEnterEvent* event) {
  // Other data is refused here, so it starts no scrolling.
  if (!CarriesPatches(event)) return event->ignore();
  owner_.Entered(side_);
  // Nothing is dropped here, but the moves must keep coming while the drag stays.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
}

void ScrollStrip::dragMoveEvent(QDragMoveEvent* event) {
  if (CarriesPatches(event)) owner_.Hovered(side_, event->position().y(), height());
  event->setDropAction(Qt::IgnoreAction);
  // Each move is ignored with no action, so no drop is offered over the strip while it keeps
  // scrolling.
  event->ignore();
}

void ScrollStrip::dragLeaveEvent(QDragLeaveEvent* event) {
  owner_.Stopped();
  event->accept();
}

void ScrollStrip::dropEvent(QDropEvent* event) {
  // A drop here takes nothing and ends the scrolling as a leave does.
  owner_.Stopped();
  event->setDropAction(Qt::IgnoreAction);
  event->ignore();
}

PatchScrollStrips::PatchScrollStrips(XPSlider& bar, QWidget* parent)
    : QObject(parent),
      bar_(bar),
      upper_(new ScrollStrip(*this, ScrollStripSide::kUpper, parent)),
      lower_(new ScrollStrip(*this, ScrollStripSide::kLower, parent)) {
  upper_->setObjectName(QStringLiteral("ScrollUpDown0"));
  lower_->setObjectName(QStringLiteral("ScrollUpDown1"));
  timer_.setInterval(AutoScroll::kTickMs);
  connect(&timer_, &QTimer::timeout, this, &PatchScrollStrips::Tick);
}

// A value moves the bar, and nothing leaves it where it is. A running timer is not started again,
// so each move does not restart its interval.
void PatchScrollStrips::Apply(const std::optional<int32_t>& value) {
  if (value) bar_.SetValue(*value);
  if (scroll_.Running()) {
    if (!timer_.isActive()) timer_.start();
  } else {
    timer_.stop();
  }
}

void PatchScrollStrips::Entered(ScrollStripSide side) {
  Apply(scroll_.Enter(side, bar_.Value(), bar_.Max()));
}

void PatchScrollStrips::Hovered(ScrollStripSide side, double y, double height) {
  scroll_.Hover(side, y, height, bar_.Value(), bar_.Max());
  Apply(std::nullopt);
}

void PatchScrollStrips::Stopped() {
  scroll_.Stop();
  Apply(std::nullopt);
}

void PatchScrollStrips::Tick() { Apply(scroll_.Tick(bar_.Value(), bar_.Max())); }

}  // namespace tnr
