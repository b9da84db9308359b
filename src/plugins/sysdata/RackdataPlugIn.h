#pragma once
// The system-data library's `PlugIn`: the system-data editor, which the main window offers as
// "GT-n System Data". So far it answers the host's questions and keeps the host object, its owner
// and the host font; the window members (Center, Title, Format, Start and the pedal and queue
// calls) come with the system-settings window, and until then the host skips them.
#include <QObject>
#include <QString>

#include "plugins/common/ModuleState.h"

namespace tnr::rackdata {

// The library's state while it is loaded, kept by its root object.
struct RackdataState : plugins::ModuleState {};

class PlugIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Version READ Version)
  Q_PROPERTY(int Compatibility READ Compatibility)
  Q_PROPERTY(QString About READ About)
  Q_PROPERTY(QString MenuEntry READ MenuEntry)

 public:
  explicit PlugIn(RackdataState& state, QObject* parent = nullptr) : QObject(parent), state_(state) {}

  Q_INVOKABLE void Interface(QObject* host);
  Q_INVOKABLE void Owner(QObject* owner);
  Q_INVOKABLE void Quit();

  int Version() const;
  int Compatibility() const { return 0x4000000; }  // level 4 in byte 3: the system-data editor
  QString About() const { return QStringLiteral("Rackbench Add-in"); }
  QString MenuEntry() const { return QStringLiteral("Rackbench"); }

 private:
  RackdataState& state_;
};

}  // namespace tnr::rackdata
