#pragma once
#include <QObject>
#include <vector>

#include "controls/CheckGlyph.h"
#include "controls/HoverCapture.h"
#include "controls/ImageButton.h"

class QWidget;

namespace tnr {

// The mouse side of hover highlighting for one window or panel. Qt gives no mouse capture to
// take, so the window holds the hover while the pointer stays on it: moves over the window and
// its pictures are checked against the hovered rectangle, leaving the window ends the hover, and
// while a button is held Qt delivers the moves to the pressed widget anyway. A press with the
// left button shows the hovered choice pressed; a release clicks it (left) or asks for the help
// of the hovered control (any other button), then ends the hover.
// Keep it as a member of the window declared after the groups it serves, so that it is gone
// before them.
class HoverHost : public QObject, public HoverWindow {
  Q_OBJECT
 public:
  HoverHost(QWidget* window, HoverCapture& hover);
  ~HoverHost() override;

  // A choice of a group; its label may be null.
  void AddChoice(CheckGlyph* img, CheckLabel* lbl, cCheckRadio* group, int16_t index);
  void AddImageButton(ImageButton* img, CheckLabel* lbl = nullptr);

  bool HoldsCapture() const { return captured_; }
  // A move over a choice's caption starts the hover of its choice as a move over its picture
  // does (a group's heading is no choice's caption and starts none). Off until set; set it before
  // adding the choices.
  void SetCaptionsHover(bool on) { captionsHover_ = on; }

  void CaptureMouse() override { captured_ = true; }
  void ReleaseMouse() override { captured_ = false; }

 signals:
  void HelpRequest(int32_t helpId);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    SkinnedControl* widget;
    HoverPicture* picture;
    CheckLabel* label;
    cCheckRadio* group;
    int16_t index;
  };
  void Add(const Entry& entry);
  const Entry* EntryOf(const QObject* widget) const;

  QWidget* window_;
  HoverCapture& hover_;
  std::vector<Entry> entries_;
  bool captured_ = false;
  bool captionsHover_ = false;
};

}  // namespace tnr
