/*
 * Routes the mouse events of one window and its registered pictures and captions into a
 * HoverCapture, in place of a mouse capture. The constructor and each Add turn on mouse tracking
 * and install this object as event filter, so moves arrive with no button held. Each move is
 * mapped into window coordinates and checked in twips while captured_ is set, and a move over a
 * registered widget begins its hover. Presses and releases act only while captured_ is set, which
 * CaptureMouse and ReleaseMouse switch.
 */
#include "controls/HoverHost.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "foundation/ShellPainting.h"

namespace tnr {

HoverHost::HoverHost(QWidget* window, HoverCapture& hover) : window_(window), hover_(hover) {
  window_->setMouseTracking(true);
  window_->installEventFilter(this);
}

// captured_ shows a hover still in progress; it is ended rather than left open.
HoverHost::~HoverHost() {
  if (captured_) hover_.EndHover();
}

void HoverHost::Add(const Entry& entry) {
  entries_.push_back(entry);
  entry.widget->setMouseTracking(true);
  entry.widget->installEventFilter(this);
  if (!entry.label) return;
  // Qt hands a caption no move without a button unless it tracks the mouse.
  if (captionsHover_) entry.label->setMouseTracking(true);
  // The caption is filtered even with captionsHover_ off, so its presses and releases are still
  // kept from it at the end of eventFilter.
  entry.label->installEventFilter(this);
}

void HoverHost::AddChoice(CheckGlyph* img, CheckLabel* lbl, cCheckRadio* group, int16_t index) {
  Add({img, img, lbl, group, index});
}

void HoverHost::AddImageButton(ImageButton* img, CheckLabel* lbl) { Add({img, img, lbl, nullptr, 0}); }

const HoverHost::Entry* HoverHost::EntryOf(const QObject* widget) const {
  for (const Entry& e : entries_)
    if (e.widget == widget) return &e;
  return nullptr;
}

bool HoverHost::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto* me = static_cast<QMouseEvent*>(event);
      // A move at (5, 5) in a picture placed at (100, 40) of the window becomes (105, 45), so
      // CheckHover sees every move in the window's frame.
      const QPointF pos = widget == window_ ? me->position() : widget->mapTo(window_, me->position());
      // The window sees every move first, as it would with the mouse captured.
      if (captured_) hover_.CheckHover(static_cast<float>(pos.x() * kTwipsPerPixel), static_cast<float>(pos.y() * kTwipsPerPixel));
      const Entry* e = EntryOf(widget);
      if (!e && captionsHover_)
        for (const Entry& c : entries_)
          if (c.label && c.label == widget) e = &c;
      // Begun on each move over the entry, not only when the pointer arrives on it.
      if (e) hover_.BeginHover(e->picture, this, e->label, e->group, e->index);
      return false;
    }
    case QEvent::Leave:
      // Leaving a picture or caption keeps the hover; only leaving the window ends it.
      if (widget == window_ && captured_) hover_.EndHover();
      return false;
    case QEvent::MouseButtonPress: {
      if (!captured_) return false;
      const auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::LeftButton && hover_.HoveredGroup()) hover_.HoveredGroup()->MouseDown();
      break;
    }
    case QEvent::MouseButtonRelease: {
      if (!captured_) return false;
      const auto* me = static_cast<QMouseEvent*>(event);
      const Entry* hovered = nullptr;
      for (const Entry& e : entries_)
        if (e.picture == hover_.HoveredObject()) hovered = &e;
      if (me->button() == Qt::LeftButton) {
        if (cCheckRadio* group = hover_.HoveredGroup()) group->ClickOn(-1);
      } else if (hovered) {
        emit HelpRequest(hovered->widget->HelpId());
      }
      // Every release ends the hover, whichever button was used; the next move over an entry
      // begins it again.
      hover_.EndHover();
      break;
    }
    default:
      return false;
  }
  // Presses and releases on a choice's picture or label are the group's alone; an image button
  // and the window itself still see theirs.
  const Entry* own = EntryOf(widget);
  const bool isLabel = std::any_of(entries_.begin(), entries_.end(), [widget](const Entry& e) { return e.label == widget; });
  if ((own && own->group) || isLabel) {
    event->accept();
    return true;
  }
  return false;
}

}  // namespace tnr
