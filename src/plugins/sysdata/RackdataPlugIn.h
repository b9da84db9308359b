#pragma once
// The system-data library's `PlugIn`: the system-data editor, which the main window offers as
// "GT-n System Data". It answers the host's questions, keeps the host object, its owner and the
// host font, and drives the transmission on the host's drained queue; the window members
// (Center, Title, Format, Start) come with the system-settings window, and until then the host
// skips them.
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
  Q_INVOKABLE void Quit();

  int Version() const;
  int Compatibility() const { return 0x4000000; }  // level 4 in byte 3: the system-data editor
  QString About() const { return QStringLiteral("Rackbench Add-in"); }
  QString MenuEntry() const { return QStringLiteral("Rackbench"); }

  // The unit's pedals play no part here.
  Q_INVOKABLE void EditForwards() {}
  Q_INVOKABLE void EditBackwards() {}
  Q_INVOKABLE void EditValue(uchar) {}
  // The host's transmit queue ran empty: the next block of a running transmission.
  Q_INVOKABLE void QueueEmpty();

 private:
  RackdataState& state_;
};

}  // namespace tnr::rackdata
