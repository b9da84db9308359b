#pragma once
// The EQ library's `PlugIn`: a patch plug-in, offered in bank windows as "Tonecurve". It binds
// the host object and the bank window, copies the patch's EQ and SEQ bytes into the library's
// cache, sets the model's unit addresses, makes the EQ window, gives the host's links back as it
// found them and hands the pedal calls to the window. Its members, in slot order, are the
// contract's (shell/PlugInContract.h); it has no `Format` and no `QueueEmpty`.
#include <QObject>
#include <QString>

#include "plugins/eq/CurvexState.h"

namespace tnr::curvex {

class PlugIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Version READ Version)
  Q_PROPERTY(int Compatibility READ Compatibility)
  Q_PROPERTY(QString About READ About)
  Q_PROPERTY(QString MenuEntry READ MenuEntry)

 public:
  explicit PlugIn(CurvexState& state, QObject* parent = nullptr);

  Q_INVOKABLE void Interface(QObject* host);
  Q_INVOKABLE void Owner(QObject* owner);
  Q_INVOKABLE void Center(int X, int Y);
  Q_INVOKABLE void Title(const QString& text);
  Q_INVOKABLE void Start();
  Q_INVOKABLE void Quit();

  int Version() const;
  int Compatibility() const { return 0x400; }  // level 4 in byte 1: a patch plug-in
  QString About() const { return QStringLiteral("Tonecurve"); }
  QString MenuEntry() const { return QStringLiteral("Tonecurve"); }

  Q_INVOKABLE void EditForwards();
  Q_INVOKABLE void EditBackwards();
  Q_INVOKABLE void EditValue(uchar v);

 private:
  EQWindow& Window();

  CurvexState& state_;
  // The host's links when Interface came, given back by Quit.
  bool savedGTUpdate_ = false;
  bool savedGTEdit_ = false;
};

// name in folder, with a "/" between; an empty folder is the library's own.
QString HelpFilePath(const QString& name, const QString& folder);

}  // namespace tnr::curvex
