#pragma once
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/HandOver.h"

namespace tnr {

// One running program per user. Which start runs the program is decided under a lock file in a
// folder only the user can enter; the start that holds the lock listens on a socket in the same
// folder from then on, and a later start hands its files (absolute paths, or none) to it in one
// message and waits until the running program has taken them. The program takes them only once
// its main window is up, and answers "taken" only then; a program that ends first, or that is
// closing, closes the hand-over unanswered, so the later start knows its files were not taken.
// A lock or socket left by a crashed run blocks no start. A folder, socket or listener that is
// not the user's own is never trusted: the start then runs the program by itself rather than hand
// anything to it.
class SingleInstance : public QObject {
 public:
  enum class Role {
    kFirst,   // this start runs the program and takes the files of later starts
    kSecond,  // a program runs already: hand the files over to it
    kAlone,   // no safe place to meet: this start runs the program by itself
  };

  // A later start whose message is not whole within this time is dropped; one whose message is
  // whole waits for its answer as long as it likes.
  static constexpr int kWholeMessageMs = 5000;

  // `folder`: where the lock and the socket lie (PrivateFolder() for the program; tests give
  // their own); an empty folder means there is none.
  explicit SingleInstance(QString folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The program's folder in the user's private runtime folder, made when missing and readable
  // by the user alone; "" when no such folder can be had (one that another user owns or can
  // enter is not used).
  static QString PrivateFolder();
  // Whether `folder` is a folder (no link) owned by this user that nobody else may enter.
  static bool IsPrivateFolder(const QString& folder);

  // The file arguments of a start as the running program must see them: absolute, in order.
  static std::vector<std::string> AbsolutePaths(const QStringList& arguments);
  static std::string AbsolutePath(const QString& argument);

  // Takes the lock or finds it held. The first start listens from this moment on.
  Role Claim();
  // Hands `paths` to the running program (kSecond) and waits, `timeoutMs` at most, until it has
  // taken them.
  HandOverResult HandOver(const std::vector<std::string>& paths, int timeoutMs);

  // Where the running program gives the files of a later start, and whether it takes them at the
  // moment they come (`takes`; none: always). A taken hand-over is answered before its files are
  // given, so that the later start need not wait for what opening them asks; one that is not
  // taken is closed unanswered. Hand-overs that came before there was a receiver (the program
  // was still starting) are kept, their later starts waiting, and given now in the order they
  // came; also those whose later start has stopped waiting (it told its user they were not taken
  // yet, and where they are).
  void SetReceiver(std::function<void(const std::vector<std::string>& paths)> receiver,
                   std::function<bool()> takes = {});
  // The hand-overs kept until there is a receiver.
  size_t Waiting() const { return pending_.size(); }

  QString LockPath() const;
  // The socket's name: its path where sockets are files, a name of the user's own elsewhere.
  QString SocketName() const;

 private:
  // A whole hand-over: the connection of the later start that waits for the answer, and its files.
  struct HandedOver {
    QPointer<QLocalSocket> from;
    std::vector<std::string> paths;
  };
  void TakeConnection();
  void Deliver(HandedOver handed);

  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
  std::function<void(const std::vector<std::string>&)> receiver_;
  std::function<bool()> takes_;
  std::vector<HandedOver> pending_;
};

}  // namespace tnr
