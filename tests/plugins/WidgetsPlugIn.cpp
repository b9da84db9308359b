// A main-window plug-in that shows the program's controls from the widget library: a push button
// and a rotary knob in a modal window. The host's tests run it and look at what it painted.
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include "controls/Button.h"
#include "controls/RKnob.h"
#include "shell/PlugInContract.h"

namespace {

class PlugIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Version READ Version)
  Q_PROPERTY(int Compatibility READ Compatibility)
  Q_PROPERTY(QString About READ About)
  Q_PROPERTY(QString MenuEntry READ MenuEntry)

 public:
  Q_INVOKABLE void Interface(QObject* host) { host_ = host; }
  Q_INVOKABLE void Owner(QObject*) {}
  Q_INVOKABLE void Center(int, int) {}
  Q_INVOKABLE void Title(const QString&) {}
  Q_INVOKABLE void Start() {
    QDialog window;
    window.setObjectName(QStringLiteral("WidgetsPlugInWindow"));
    window.setFixedSize(240, 140);
    auto* button = new tnr::Button(&window);
    button->setGeometry(16, 16, 65, 25);  // the largest face
    button->SetButtonText(QStringLiteral("Curve"));
    auto* knob = new tnr::RKnob(&window);
    knob->move(140, 16);
    knob->SetMax(100);
    knob->SetValue(64);
    window.exec();
  }
  Q_INVOKABLE void Quit() { host_ = nullptr; }
  int Version() const { return tnr::PackVersion(1, 0, 0); }
  int Compatibility() const { return 0x40000; }  // level 4, a main-window plug-in
  QString About() const { return QStringLiteral("Widgets"); }
  QString MenuEntry() const { return QStringLiteral("Widgets"); }

 private:
  QPointer<QObject> host_;
};

class Factory : public QObject, public tnr::PlugInFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TNR_PLUGIN_IID FILE "widgets.json")
  Q_INTERFACES(tnr::PlugInFactory)

 public:
  QObject* CreatePlugIn() override { return new PlugIn; }
};

}  // namespace

#include "WidgetsPlugIn.moc"
