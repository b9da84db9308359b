#pragma once
// What the system-data engine and commands show and ask, through the window that implements it.
// Without a window (none set) nothing is shown and a question is answered No.
#include <QString>

namespace tnr::rackdata {

// The faces of the Transmit button, by the window's picture element.
enum class TransmitFace {
  kIdle = 4,           // the normal face
  kTransmitting = 13,  // the green face it keeps while a transmission runs
};

class SysDataView {
 public:
  virtual ~SysDataView() = default;
  // "Transmitting..."
  virtual void ShowTxWarning(bool shown) = 0;
  // The progress label and its text ("26%").
  virtual void ShowTxProgress(bool shown) = 0;
  virtual void SetTxProgress(const QString& text) = 0;
  virtual void SetTransmitFace(TransmitFace face) = 0;
  // Builds the page on screen again from the working copy (the same page).
  virtual void RebuildPage() = 0;
  // Closes the window; its page is remembered as on every close.
  virtual void CloseWindow() = 0;
};

// The plug-in's message boxes, titled with its application title.
class SysDataMessages {
 public:
  virtual ~SysDataMessages() = default;
  // A question with the buttons Yes and No and the question icon; true for Yes.
  virtual bool AskYesNo(const QString& title, const QString& text) = 0;
  // A notice with an OK button.
  virtual void Tell(const QString& title, const QString& text) = 0;
};

// The plug-in's application title, the caption of its message boxes.
inline QString RackdataTitle() { return QStringLiteral("Rackdata"); }

}  // namespace tnr::rackdata
