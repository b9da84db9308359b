#pragma once
// The system-data library's `PlugIn`: the system-data editor, which the main window offers as
// "GT-n System Data". It answers the host's questions, keeps the host object, its owner and the
// host font, makes the system-settings window on the first of Center, Title, Format and Start,
// shows it modally on the page shown last, and drives the transmission on the host's drained
// queue. Its members, in slot order, are the contract's (shell/PlugInContract.h).
#include <QObject>
#include <QString>

#include "plugins/sysdata/RackdataState.h"

namespace tnr::rackdata {

class PlugIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Version READ Version)
  Q_PROPERTY(int Compatibility READ Compatibility)
  Q_PROPERTY(QString About READ About)
  Q_PROPERTY(QString MenuEntry READ MenuEntry)

 public:
  // A new object finds no transmission running.
  explicit PlugIn(RackdataState& state, QObject* parent = nullptr);

  Q_INVOKABLE void Interface(QObject* host);
  Q_INVOKABLE void Owner(QObject* owner);
  // Centres the window on (X, Y), twips; the contract passes 32-bit values.
  Q_INVOKABLE void Center(int X, int Y);
  Q_INVOKABLE void Title(const QString& text);
  // The model code; anything but 3, 5, 6, 8 and 10 is the GT-10.
  Q_INVOKABLE void Format(int model);
  // Shows the window modally; returns when it has closed.
  Q_INVOKABLE void Start();
  Q_INVOKABLE void Quit();

  int Version() const;
  int Compatibility() const { return 0x4000000; }  // level 4 in byte 3: the system-data editor
  QString About() const { return QStringLiteral("Rackdata Add-in"); }
  QString MenuEntry() const { return QStringLiteral("Rackdata"); }

  // The unit's pedals play no part here.
  Q_INVOKABLE void EditForwards() {}
  Q_INVOKABLE void EditBackwards() {}
  Q_INVOKABLE void EditValue(uchar) {}
  // The host's transmit queue ran empty: the next block of a running transmission.
  Q_INVOKABLE void QueueEmpty();

 private:
  SysForm& Window();

  RackdataState& state_;
};

}  // namespace tnr::rackdata
