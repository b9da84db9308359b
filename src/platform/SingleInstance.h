#pragma once
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

namespace tnr {

// One running program per user. The first start listens on a local socket named after the user's
// data folder; a later start hands its file (an absolute path, or nothing) to it in one message
// and ends. A socket left behind by a crashed run blocks no start: when nobody answers on it, it
// is removed and taken over.
class SingleInstance : public QObject {
 public:
  // `name`: the socket's name (ServerName() for the program; tests give their own).
  explicit SingleInstance(QString name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The program's socket name for this user.
  static QString ServerName();

  // The file argument of a start as the running program must see it: absolute ("" for none).
  static std::string AbsolutePath(const QString& argument);

  // Tries to become the running program. False when another one runs (and answered).
  bool Listen();
  // Hands `path` to the running program; true when it took the whole message.
  bool HandOver(const std::string& path, int timeoutMs = 3000);

  // A path arrived from a second start ("" when it named no file); the running program raises its
  // main window and opens the path.
  std::function<void(const std::string& path)> pathHandedOver;

 private:
  void TakeConnection();

  QString name_;
  QLocalServer server_;
};

}  // namespace tnr
