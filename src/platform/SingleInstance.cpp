#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "shell/StartupRules.h"

namespace tnr {

namespace {
// A second start that says nothing within this time is dropped.
constexpr int kReadTimeoutMs = 5000;
}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
  // Only the user who started the program may hand it files.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::TakeConnection);
}

SingleInstance::~SingleInstance() { server_.close(); }

QString SingleInstance::ServerName() {
  // The user's own data folder names the socket, so that two users (or two homes) never meet.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  return QStringLiteral("tonarium-") + QString::fromLatin1(hash);
}

std::string SingleInstance::AbsolutePath(const QString& argument) {
  if (argument.isEmpty()) return {};
  return QFile::encodeName(QFileInfo(argument).absoluteFilePath()).toStdString();
}

bool SingleInstance::Listen() {
  // A running program answers; a socket left by a crash does not, and is taken over.
  QLocalSocket probe;
  probe.connectToServer(name_);
  if (probe.waitForConnected(1000)) {
    probe.disconnectFromServer();
    return false;
  }
  QLocalServer::removeServer(name_);
  return server_.listen(name_);
}

bool SingleInstance::HandOver(const std::string& path, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  const std::string message = EncodeHandOver(path);
  socket.write(message.data(), static_cast<qint64>(message.size()));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The running program closes the connection once it has read the message.
  if (socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(timeoutMs);
  return true;
}

void SingleInstance::TakeConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    auto reader = std::make_shared<HandOverReader>();
    QPointer<QLocalSocket> guard(socket);
    auto finish = [guard] {
      if (guard) {
        guard->disconnectFromServer();
        guard->deleteLater();
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader, finish] {
      const QByteArray bytes = socket->readAll();
      if (reader->Current() != HandOverReader::State::kMore) return;
      const HandOverReader::State state = reader->Feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      if (state == HandOverReader::State::kMore) return;
      finish();
      if (state == HandOverReader::State::kDone && pathHandedOver) pathHandedOver(reader->Path());
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kReadTimeoutMs, socket, finish);
  }
}

}  // namespace tnr
