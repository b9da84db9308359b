#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "platform/HandOver.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace tnr {

namespace {

// How long a later start tries to reach a program that holds the lock: it may have taken the
// lock a moment ago and not listen yet.
constexpr int kConnectTimeoutMs = 5000;
// The running program's answer once it has the whole message.
constexpr char kTaken = '\x06';

#ifdef Q_OS_UNIX
// The socket's file is a socket that this user made (no link, nobody else's).
bool OwnSocketFile(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

// The process at the other end of a connected local socket runs as this user.
bool PeerIsThisUser(qintptr descriptor) {
  if (descriptor < 0) return false;
#if defined(SO_PEERCRED)
  struct ucred cred {};
  socklen_t size = sizeof cred;
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return false;
  return cred.uid == ::geteuid();
#elif defined(Q_OS_MACOS) || defined(Q_OS_FREEBSD) || defined(Q_OS_OPENBSD) || defined(Q_OS_NETBSD)
  uid_t uid = 0;
  gid_t gid = 0;
  if (::getpeereid(static_cast<int>(descriptor), &uid, &gid) != 0) return false;
  return uid == ::geteuid();
#else
  return true;  // the private folder and the socket's owner are all this system lets us check
#endif
}
#else
// Named pipes: the server's pipe is made for this user alone (UserAccessOption); the name is the
// user's own folder's.
bool OwnSocketFile(const QString&) { return true; }
bool PeerIsThisUser(qintptr) { return true; }
#endif

// Ends a hand-over's connection; what was written to it still reaches the later start.
void Close(const QPointer<QLocalSocket>& socket) {
  if (!socket) return;
  socket->flush();
  socket->disconnectFromServer();
  socket->deleteLater();
}

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
  // Only the user who started the program may hand it files.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::TakeConnection);
}

SingleInstance::~SingleInstance() {
  server_.close();
  if (lock_) lock_->unlock();
}

QString SingleInstance::PrivateFolder() {
#ifdef Q_OS_UNIX
  // The runtime folder is the user's alone (mode 0700, the user's own); the toolkit refuses one
  // that is not.
  const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#else
  const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#endif
  if (base.isEmpty()) return {};
  const QString folder = QDir(base).filePath(QStringLiteral("tonarium"));
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  if (!QFileInfo::exists(folder) && !QDir().mkpath(base)) return {};
  if (!QFileInfo::exists(folder)) QDir().mkdir(folder, ownerOnly);
#ifdef Q_OS_UNIX
  // A folder of ours that others may enter is closed; one that is not ours is left alone.
  struct stat st {};
  if (::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
      (st.st_mode & 077) != 0)
    ::chmod(QFile::encodeName(folder).constData(), 0700);
#endif
  return IsPrivateFolder(folder) ? folder : QString();
}

bool SingleInstance::IsPrivateFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
#ifdef Q_OS_UNIX
  struct stat st {};
  if (::lstat(QFile::encodeName(folder).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
#else
  const QFileInfo info(folder);
  return info.isDir() && !info.isSymLink();
#endif
}

std::vector<std::string> SingleInstance::AbsolutePaths(const QStringList& arguments) {
  std::vector<std::string> paths;
  for (qsizetype i = 1; i < arguments.size(); ++i)
    if (std::string p = AbsolutePath(arguments.at(i)); !p.empty()) paths.push_back(std::move(p));
  return paths;
}

std::string SingleInstance::AbsolutePath(const QString& argument) {
  if (argument.isEmpty()) return {};
  return QFile::encodeName(QFileInfo(argument).absoluteFilePath()).toStdString();
}

QString SingleInstance::LockPath() const { return QDir(folder_).filePath(QStringLiteral("tonarium.lock")); }

QString SingleInstance::SocketName() const {
#ifdef Q_OS_UNIX
  return QDir(folder_).filePath(QStringLiteral("hand-over"));
#else
  const QByteArray hash =
      QCryptographicHash::hash(QDir::cleanPath(folder_).toLower().toUtf8(), QCryptographicHash::Sha256).toHex();
  return QStringLiteral("tonarium-") + QString::fromLatin1(hash.left(16));
#endif
}

SingleInstance::Role SingleInstance::Claim() {
  if (!IsPrivateFolder(folder_)) return Role::kAlone;
  lock_ = std::make_unique<QLockFile>(LockPath());
  // The running program holds the lock for as long as it runs; a lock whose program has died is
  // taken over.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    const bool held = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    return held ? Role::kSecond : Role::kAlone;
  }
  // A socket left by a crashed run goes; only the lock's holder may listen.
  QLocalServer::removeServer(SocketName());
  if (!server_.listen(SocketName())) return Role::kAlone;
  return Role::kFirst;
}

HandOverResult SingleInstance::HandOver(const std::vector<std::string>& paths, int timeoutMs) {
  if (!IsPrivateFolder(folder_)) return HandOverResult::kNoProgram;
  QElapsedTimer clock;
  clock.start();
  auto remaining = [&clock, timeoutMs] { return std::max(0, timeoutMs - static_cast<int>(clock.elapsed())); };
  QLocalSocket socket;
  for (;;) {
    if (OwnSocketFile(SocketName())) {
      socket.connectToServer(SocketName());
      if (socket.waitForConnected(std::min(1000, remaining()))) break;
      socket.abort();
    }
    if (clock.elapsed() >= std::min(kConnectTimeoutMs, timeoutMs)) return HandOverResult::kNoProgram;
    QThread::msleep(50);
  }
  // Nobody but a program of this user's own hears which files the user opens.
  if (!PeerIsThisUser(socket.socketDescriptor())) {
    socket.abort();
    return HandOverResult::kNoProgram;
  }
  // A closed connection is the program's "not taken"; one still open when the time is up, "not yet".
  auto unanswered = [&socket] {
    return socket.state() == QLocalSocket::ConnectedState ? HandOverResult::kNotYet : HandOverResult::kNotTaken;
  };
  const std::string message = EncodeHandOver(paths);
  socket.write(message.data(), static_cast<qint64>(message.size()));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(remaining())) return unanswered();
  // The running program may still be starting: it answers once its main window is up.
  while (socket.bytesAvailable() < 1)
    if (remaining() == 0 || !socket.waitForReadyRead(remaining())) return unanswered();
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kTaken ? HandOverResult::kTaken : HandOverResult::kNotTaken;
}

void SingleInstance::SetReceiver(std::function<void(const std::vector<std::string>& paths)> receiver,
                                 std::function<bool()> takes) {
  receiver_ = std::move(receiver);
  takes_ = std::move(takes);
  std::vector<HandedOver> kept;
  kept.swap(pending_);
  for (HandedOver& handed : kept) Deliver(std::move(handed));
}

void SingleInstance::Deliver(HandedOver handed) {
  if (!receiver_) {
    pending_.push_back(std::move(handed));
    return;
  }
  const bool taken = !takes_ || takes_();
  if (taken && handed.from) handed.from->write(&kTaken, 1);
  Close(handed.from);
  if (taken) receiver_(handed.paths);
}

void SingleInstance::TakeConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(socket->socketDescriptor())) {
      Close(socket);
      continue;
    }
    auto reader = std::make_shared<HandOverReader>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
      const QByteArray bytes = socket->readAll();
      if (reader->Current() != HandOverReader::State::kMore) return;
      const HandOverReader::State state = reader->Feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      if (state == HandOverReader::State::kMore) return;
      if (state != HandOverReader::State::kDone) {
        Close(socket);
        return;
      }
      // The files are given from the loop, not from inside the socket's signal: opening them may
      // ask the user something.
      QTimer::singleShot(0, this, [this, handed = HandedOver{socket, reader->Paths()}] { Deliver(handed); });
    });
    QTimer::singleShot(kWholeMessageMs, socket, [socket, reader] {
      if (reader->Current() == HandOverReader::State::kMore) Close(socket);
    });
  }
}

}  // namespace tnr
