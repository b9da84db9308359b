#pragma once
// What the widget tests share: user and machine-wide settings in INI files below a temporary
// folder, running a modal dialog from a test, and saving pictures of windows (TNR_PICTURE_DIR is
// set by the test program).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "model/Ansi.h"
#include "platform/QtSettingsStore.h"
#include "platform/Registry.h"

namespace tnr::testing {

// The settings of one test. Reopen() drops the stores and reads everything back from the files,
// so that what a test checks has really been written.
class TempSettings {
 public:
  TempSettings() { Reopen(); }
  void Reopen() {
    registry_.reset();
    user_.reset();
    machine_.reset();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir_.filePath("system"));
    user_ = std::make_unique<QtSettingsStore>(QSettings::UserScope, QSettings::IniFormat);
    machine_ = std::make_unique<QtSettingsStore>(QSettings::SystemScope, QSettings::IniFormat);
    registry_ = std::make_unique<Registry>(*user_, *machine_);
  }
  Registry& reg() { return *registry_; }
  SettingsStore& user() { return *user_; }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QtSettingsStore> user_, machine_;
  std::unique_ptr<Registry> registry_;
};

// The MIDI ports "In" and "Out" saved as the user's choice, as the loopback bus of a test names them.
inline void SavePorts(Registry& r) {
  r.CreateRegKey(RegRoot::CurrentUser, "Settings");
  for (const char* section : {"Input", "Output"}) {
    r.CreateRegKey(RegRoot::CurrentUser, section);
    r.SetRegValue(RegRoot::CurrentUser, section, "Port ID", 0);
  }
  r.SetRegValue(RegRoot::CurrentUser, "Input", "Port Name", std::string("In"), false);
  r.SetRegValue(RegRoot::CurrentUser, "Output", "Port Name", std::string("Out"), false);
}

// Saves `path` under `key` ("Multi/LastFiles/1") as earlier releases saved every path: as an ANSI
// text, the UTF-8 bytes of a name beyond ASCII taken for Windows-1252 characters. The key's section
// must exist; TempSettings::Reopen() lets the stores read it.
inline void SaveAsEarlierRelease(QSettings::Scope scope, const QString& key, const std::string& path) {
  QSettings file(QSettings::IniFormat, scope, QStringLiteral("Kelvarin"), QStringLiteral("Sonvault"));
  file.setValue(key, QString::fromUtf8(AnsiToUtf8(path)));
}

// The value under `key` as the settings file holds it.
inline QString SavedValue(QSettings::Scope scope, const QString& key) {
  const QSettings file(QSettings::IniFormat, scope, QStringLiteral("Kelvarin"), QStringLiteral("Sonvault"));
  return file.value(key).toString();
}

// How long a dialog answered by a test may stay open before the test closes it as a failure:
// far longer than any answer takes, short enough that a stuck test ends.
inline constexpr int kDialogDeadlineMs = 30000;

// Watches a modal dialog that a test answers. Once the answer has run the dialog must be closing;
// one still open then, or still open kDialogDeadlineMs after it opened (the answer stuck behind a
// box nobody answers, such as "File not found"), is a failure in words, and every modal window
// down to it is closed, so that the call that opened it returns instead of hanging.
class DialogGuard : public QObject {
 public:
  explicit DialogGuard(QWidget& dialog) : QObject(&dialog), dialog_(&dialog), title_(dialog.windowTitle()) {
    dialog.installEventFilter(this);
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, this, [this] {
      Fail("was still open " + std::to_string(kDialogDeadlineMs / 1000) + " s after it opened");
    });
    deadline_.start(kDialogDeadlineMs);
  }
  // The test's answer has returned: what it set going has one turn of the event loop to close the
  // dialog.
  void Answered() {
    QTimer::singleShot(0, this, [this] {
      if (!closed_) Fail("stayed open after the test answered it");
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_ && event->type() == QEvent::Hide) {
      closed_ = true;
      deadline_.stop();
    }
    return false;
  }

 private:
  void Fail(const std::string& what) {
    if (closed_ || failed_) return;
    failed_ = true;
    ADD_FAILURE() << "the dialog \"" << title_.toStdString() << "\" " << what << "; the test closes it";
    CloseDown(0);
  }
  // The modal window on top first: the dialog's own loop ends only once those above it have.
  void CloseDown(int round) {
    if (closed_ || !dialog_ || round > 50) return;
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = dialog_;
    if (auto* box = qobject_cast<QDialog*>(top))
      box->reject();
    else
      top->close();
    QTimer::singleShot(0, this, [this, round] { CloseDown(round + 1); });
  }

  QPointer<QWidget> dialog_;
  QString title_;
  QTimer deadline_;
  bool closed_ = false;
  bool failed_ = false;
};

// Runs `act` on the modal dialog that the next call opens, once it is up; the act accepts or
// rejects it. A dialog the act leaves open is a failure, and is closed (DialogGuard).
template <typename Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no dialog of the expected kind opened";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    QPointer<DialogGuard> guard = new DialogGuard(*d);
    act(*d);
    if (guard) guard->Answered();
  });
}

inline void SavePicture(QWidget& w, const QString& name) {
  QDir().mkpath(TNR_PICTURE_DIR);
  EXPECT_TRUE(w.grab().save(QString(TNR_PICTURE_DIR) + "/" + name));
}

}  // namespace tnr::testing
