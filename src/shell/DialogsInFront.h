#pragma once
#include <QObject>

namespace tnr {

// Keeps every modal dialog of the program (its questions and messages, the file and colour
// dialogs, a plug-in's window and its boxes) in front of all the program's windows. While one of
// them stays on top (the main window with "keep on top", the start-up or the progress window), a
// dialog opening under it, where the two overlap, would wait for an answer out of sight: such a
// dialog stays on top as well. Watches the whole application while it lives.
class DialogsInFront : public QObject {
 public:
  DialogsInFront();
  ~DialogsInFront() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tnr
