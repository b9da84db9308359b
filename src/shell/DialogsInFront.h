#pragma once
#include <QObject>

namespace tnr {

// Keeps every dialog that waits for an answer (the program's questions and messages, the file and
// colour dialogs, a plug-in's window and its boxes) in front of all the program's windows. While
// one of them stays on top (the main window with "keep on top", the start-up or the progress
// window), a dialog asked from another window would open under it where the two overlap and wait
// out of sight: such a dialog stays on top too and belongs to the window on top, which the window
// manager then never lifts over it. Watches the whole application while it lives.
class DialogsInFront : public QObject {
 public:
  DialogsInFront();
  ~DialogsInFront() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tnr
