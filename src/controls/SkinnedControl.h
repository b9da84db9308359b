#pragma once
#include <QWidget>
#include <cstdint>

class QMouseEvent;

#include "controls/ButtonModel.h"
#include "controls/Twips.h"
#include "foundation/SystemInfo.h"

namespace tnr {

// What every skinned control shares: it paints itself, lays itself out in twips, takes the
// program font once when its window sets it up, and passes a release of any button but the left
// one to its host as a request for the help of its help id.
class SkinnedControl : public QWidget {
  Q_OBJECT
 public:
  explicit SkinnedControl(QWidget* parent = nullptr);

  // The program font's face, size, italic, underline and strikethrough on the control and its
  // labels; the weight stays, so a caption designed bold stays bold.
  void ApplyFont(const ProgramFont& font);

  int32_t HelpId() const { return helpId_; }
  void SetHelpId(int32_t id) { helpId_ = id; }

  int32_t WidthTwips() const;
  int32_t HeightTwips() const;

  // A pointer position in whole pixels of the control, as twips.
  static int32_t ToTwips(qreal pixels);
  static MouseButton ButtonOf(Qt::MouseButton button);

 signals:
  void HelpRequest(int32_t helpId);

 protected:
  void RequestHelp() { emit HelpRequest(helpId_); }
  // A pointer event's position in twips of the control.
  static TwipsPoint TwipsAt(const QMouseEvent* event);
  bool Over(const QMouseEvent* event) const;
  // A release of any button but the left one over the control asks for its help; the value
  // texts of the knob and faders take those buttons as steps instead.
  void HelpOnRelease(const QMouseEvent* event, bool onText = false);

 private:
  int32_t helpId_ = 0;
};

}  // namespace tnr
