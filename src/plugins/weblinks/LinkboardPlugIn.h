#pragma once
// The web-link library's `PlugIn`: a main-window plug-in that opens the list of the program's
// web-page shortcuts. Its members, in slot order, are the contract's (shell/PlugInContract.h).
#include <QObject>
#include <QString>
#include <memory>

#include "plugins/common/ModuleState.h"
#include "plugins/weblinks/WebForm.h"

namespace tnr::linkboard {

// The library's state while it is loaded, kept by its root object.
struct LinkboardState : plugins::ModuleState {
  std::unique_ptr<WebForm> webForm;  // made by the first of Center, Title, Format, Start; dropped by Quit
};

class PlugIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Version READ Version)
  Q_PROPERTY(int Compatibility READ Compatibility)
  Q_PROPERTY(QString About READ About)
  Q_PROPERTY(QString MenuEntry READ MenuEntry)

 public:
  explicit PlugIn(LinkboardState& state, QObject* parent = nullptr) : QObject(parent), state_(state) {}

  Q_INVOKABLE void Interface(QObject* host);
  Q_INVOKABLE void Owner(QObject* owner);
  Q_INVOKABLE void Center(int X, int Y);
  Q_INVOKABLE void Title(const QString& text);
  Q_INVOKABLE void Format(int model);
  Q_INVOKABLE void Start();
  Q_INVOKABLE void Quit();

  int Version() const;
  int Compatibility() const;
  QString About() const;
  QString MenuEntry() const;

  // The unit's pedals and the transmit queue play no part here.
  Q_INVOKABLE void EditForwards() {}
  Q_INVOKABLE void EditBackwards() {}
  Q_INVOKABLE void EditValue(uchar) {}
  Q_INVOKABLE void QueueEmpty() {}

 private:
  WebForm& Window();

  LinkboardState& state_;
};

}  // namespace tnr::linkboard
