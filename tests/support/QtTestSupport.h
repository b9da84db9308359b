#pragma once
// What the widget tests share: user and machine-wide settings in INI files below a temporary
// folder, running a modal dialog from a test, and saving pictures of windows (TNR_PICTURE_DIR is
// set by the test program).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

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

// Runs `act` on the modal dialog that the next call opens, once it is up; the act accepts or
// rejects it.
template <typename Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no dialog of the expected kind opened";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    act(*d);
  });
}

inline void SavePicture(QWidget& w, const QString& name) {
  QDir().mkpath(TNR_PICTURE_DIR);
  EXPECT_TRUE(w.grab().save(QString(TNR_PICTURE_DIR) + "/" + name));
}

}  // namespace tnr::testing
