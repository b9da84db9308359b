#pragma once
// The EQ library's `PlugIn`: a patch plug-in, offered in bank windows as "Tonecurve". So far it
// answers the host's questions and keeps the host object, its owner and the host font; the window
// members (Center, Title, Start and the pedal and queue calls) come with the EQ window, and until
// then the host skips them.
#include <QObject>
#include <QString>

#include "plugins/common/ModuleState.h"

namespace tnr::curvex {

// The library's state while it is loaded, kept by its root object.
struct CurvexState : plugins::ModuleState {};

class PlugIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Version READ Version)
  Q_PROPERTY(int Compatibility READ Compatibility)
  Q_PROPERTY(QString About READ About)
  Q_PROPERTY(QString MenuEntry READ MenuEntry)

 public:
  explicit PlugIn(CurvexState& state, QObject* parent = nullptr) : QObject(parent), state_(state) {}

  Q_INVOKABLE void Interface(QObject* host);
  Q_INVOKABLE void Owner(QObject* owner);
  Q_INVOKABLE void Quit();

  int Version() const;
  int Compatibility() const { return 0x400; }  // level 4 in byte 1: a patch plug-in
  QString About() const { return QStringLiteral("Tonecurve"); }
  QString MenuEntry() const { return QStringLiteral("Tonecurve"); }

 private:
  CurvexState& state_;
};

}  // namespace tnr::curvex
