// A plug-in for the host's tests, built in several variants (see CMakeLists.txt):
//   TNR_TEST_NAME           the variant's name, also its About ("<name> about") and MenuEntry
//   TNR_TEST_COMPATIBILITY  its Compatibility
//   TNR_TEST_BARE           only Interface, Owner, Start, Quit, Compatibility and MenuEntry
//   TNR_TEST_THROWS         Center, Start and the Version read throw
//   TNR_TEST_MODAL          Start queues one message through the host and shows a modal window
//                           that closes once a pedal value and the queue's end have arrived
//   TNR_TEST_FOREIGN        declares another interface id
//   TNR_TEST_WRONG_META     declares our interface id with metadata that is not ours
// Every call is written to the root object's log, which the tests read by name ("Calls").
#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <stdexcept>

#include "shell/PlugInContract.h"

#define TNR_STR2(x) #x
#define TNR_STR(x) TNR_STR2(x)

namespace {

// Loading the library sets TNR_LOADED_<name>, so that a test sees whether any code of it ran.
struct LoadMark {
  LoadMark() {
#ifdef _WIN32
    _putenv_s("TNR_LOADED_" TNR_STR(TNR_TEST_NAME), "1");
#else
    setenv("TNR_LOADED_" TNR_STR(TNR_TEST_NAME), "1", 1);
#endif
  }
};
const LoadMark loadMark;

const QString kName = QStringLiteral(TNR_STR(TNR_TEST_NAME));

}  // namespace

class TestFactory;

class TestPlugIn : public QObject {
  Q_OBJECT
#ifndef TNR_TEST_BARE
  Q_PROPERTY(int Version READ Version)
#endif
  Q_PROPERTY(int Compatibility READ Compatibility)
#ifndef TNR_TEST_BARE
  Q_PROPERTY(QString About READ About)
#endif
  Q_PROPERTY(QString MenuEntry READ MenuEntry)

 public:
  explicit TestPlugIn(QStringList& log) : log_(log) { log_ << QStringLiteral("new"); }
  ~TestPlugIn() override { log_ << QStringLiteral("delete"); }

  Q_INVOKABLE void Interface(QObject* host) {
    host_ = host;
    log_ << QStringLiteral("Interface(%1)").arg(host ? QString::fromLatin1(host->metaObject()->className()) : "null");
  }
  Q_INVOKABLE void Owner(QObject* owner) {
    log_ << QStringLiteral("Owner(%1)").arg(owner ? owner->objectName() : QStringLiteral("null"));
  }
#ifndef TNR_TEST_BARE
  Q_INVOKABLE void Center(int x, int y) {
    log_ << QStringLiteral("Center(%1,%2)").arg(x).arg(y);
#ifdef TNR_TEST_THROWS
    throw std::runtime_error("Center fails");
#endif
  }
  Q_INVOKABLE void Title(const QString& title) { log_ << QStringLiteral("Title(%1)").arg(title); }
  Q_INVOKABLE void Format(int model) { log_ << QStringLiteral("Format(%1)").arg(model); }
#endif
  Q_INVOKABLE void Start();
  Q_INVOKABLE void Quit() {
    log_ << QStringLiteral("Quit");
    host_ = nullptr;
  }
#ifndef TNR_TEST_BARE
  int Version() {
    log_ << QStringLiteral("Version");
#ifdef TNR_TEST_THROWS
    throw std::runtime_error("Version fails");
#endif
    return TNR_TEST_VERSION;
  }
#endif
  int Compatibility() {
    log_ << QStringLiteral("Compatibility");
    return TNR_TEST_COMPATIBILITY;
  }
#ifndef TNR_TEST_BARE
  QString About() {
    log_ << QStringLiteral("About");
    return kName + QStringLiteral(" about");
  }
#endif
  QString MenuEntry() {
    log_ << QStringLiteral("MenuEntry");
    return kName + QStringLiteral(" menu");
  }
#ifndef TNR_TEST_BARE
  Q_INVOKABLE void EditForwards() { log_ << QStringLiteral("EditForwards") + Modal(); }
  Q_INVOKABLE void EditBackwards() { log_ << QStringLiteral("EditBackwards") + Modal(); }
  Q_INVOKABLE void EditValue(uchar value) {
    log_ << QStringLiteral("EditValue(%1)").arg(value) + Modal();
    gotValue_ = true;
    CloseWhenDone();
  }
  Q_INVOKABLE void QueueEmpty() {
    log_ << QStringLiteral("QueueEmpty") + Modal();
    gotQueueEmpty_ = true;
    CloseWhenDone();
  }
#endif

 private:
  // " modal" while this plug-in's modal window is open.
  QString Modal() const { return window_ && window_->isVisible() ? QStringLiteral(" modal") : QString(); }
  void CloseWhenDone() {
    if (window_ && gotValue_ && gotQueueEmpty_) window_->accept();
  }

  QStringList& log_;
  QPointer<QObject> host_;
  QPointer<QDialog> window_;
  bool gotValue_ = false;
  bool gotQueueEmpty_ = false;
};

void TestPlugIn::Start() {
  log_ << QStringLiteral("Start");
#ifdef TNR_TEST_THROWS
  throw std::runtime_error("Start fails");
#endif
#ifdef TNR_TEST_MODAL
  // One block to the unit through the host; the host says when its queue has run empty.
  QMetaObject::invokeMethod(host_, "MIDISendEx", Qt::DirectConnection, Q_ARG(int, 0x0D001000),
                            Q_ARG(QByteArray, QByteArray("\x01\x02\x03", 3)), Q_ARG(int, 8));
  QDialog window;
  window.setWindowTitle(kName);
  window_ = &window;
  // However the test goes, the window does not stay open for ever.
  QTimer::singleShot(5000, &window, &QDialog::reject);
  const int result = window.exec();
  log_ << (result == QDialog::Accepted ? QStringLiteral("closed") : QStringLiteral("timed out"));
#endif
}

class TestFactory : public QObject, public tnr::PlugInFactory {
  Q_OBJECT
#if defined(TNR_TEST_FOREIGN)
  Q_PLUGIN_METADATA(IID "org.example.SomeOtherProgram.Plugin/1" FILE "ours.json")
#elif defined(TNR_TEST_WRONG_META)
  Q_PLUGIN_METADATA(IID TNR_PLUGIN_IID FILE "foreign.json")
#else
  Q_PLUGIN_METADATA(IID TNR_PLUGIN_IID FILE "ours.json")
#endif
  Q_INTERFACES(tnr::PlugInFactory)

 public:
  QObject* CreatePlugIn() override { return new TestPlugIn(calls_); }
  Q_INVOKABLE QStringList Calls() const { return calls_; }
  Q_INVOKABLE void ClearCalls() { calls_.clear(); }

 private:
  QStringList calls_;
};

#include "TestPlugIn.moc"
