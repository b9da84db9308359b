#pragma once
// A small HTTP server on this computer's loopback address for the update tests: each path gets
// the answer a test sets (a status, a body, a true, missing or false Content-Length, extra
// headers, no answer at all, an answer held half-sent until the test lets it go, or a body sent a
// byte at a time). Unknown
// paths get 404. It counts connections and the paths asked for. Nothing leaves the computer.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <map>
#include <vector>

namespace tnr::testing {

struct HttpAnswer {
  enum class Length { kTrue, kNone, kClaim };

  int status = 200;
  QByteArray reason = "OK";
  QByteArray body;
  Length length = Length::kTrue;
  qint64 claimed = 0;         // kClaim: the Content-Length sent
  QByteArray extraHeaders;    // whole lines, each ended by CR LF
  bool answer = true;         // false: the request is read and never answered
  qint64 holdAfter = -1;      // >= 0: headers and this many body bytes go out, the rest on Release()
  int trickleMs = 0;          // > 0: after the headers, one body byte this often
};

inline HttpAnswer Answer(int status, QByteArray reason, QByteArray body) {
  HttpAnswer a;
  a.status = status;
  a.reason = std::move(reason);
  a.body = std::move(body);
  return a;
}

class LocalHttpServer : public QObject {
 public:
  explicit LocalHttpServer(const QHostAddress& address = QHostAddress::LocalHost) {
    server_.listen(address, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        ++connections;
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
      }
    });
  }

  bool Listening() const { return server_.isListening(); }
  quint16 Port() const { return server_.serverPort(); }
  QUrl Url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path));
  }
  void Serve(const QByteArray& path, HttpAnswer answer) { answers_[path] = std::move(answer); }
  int Asked(const QByteArray& path) const {
    int n = 0;
    for (const QByteArray& p : paths)
      if (p == path) ++n;
    return n;
  }
  bool Holding() const { return !held_.empty(); }
  // Sends what the held answers kept back, and closes them.
  void Release() {
    for (auto& [socket, rest] : held_)
      if (socket) {
        socket->write(rest);
        socket->disconnectFromHost();
      }
    held_.clear();
  }

  int connections = 0;
  std::vector<QByteArray> paths;
  QByteArray lastRequest;

 private:
  void Read(QTcpSocket* s) {
    QByteArray& in = incoming_[s];
    in += s->readAll();
    const qsizetype end = in.indexOf("\r\n\r\n");
    if (end < 0) return;
    lastRequest = in.left(end + 4);
    const QList<QByteArray> first = in.left(in.indexOf("\r\n")).split(' ');
    in.clear();
    const QByteArray path = first.size() > 1 ? first[1] : QByteArray();
    paths.push_back(path);
    auto it = answers_.find(path);
    HttpAnswer a;
    if (it != answers_.end()) {
      a = it->second;
    } else {
      a.status = 404;
      a.reason = "Not Found";
      a.body = "no such file";
    }
    if (!a.answer) return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + " " + a.reason + "\r\n";
    if (a.length == HttpAnswer::Length::kTrue) head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    if (a.length == HttpAnswer::Length::kClaim) head += "Content-Length: " + QByteArray::number(a.claimed) + "\r\n";
    head += "Connection: close\r\n" + a.extraHeaders + "\r\n";
    if (a.trickleMs > 0) {
      s->write(head);
      auto* timer = new QTimer(this);
      QObject::connect(timer, &QTimer::timeout, this,
                       [timer, socket = QPointer<QTcpSocket>(s), rest = a.body]() mutable {
                         if (!socket || rest.isEmpty()) {
                           if (socket) socket->disconnectFromHost();
                           timer->deleteLater();
                           timer->stop();
                           return;
                         }
                         socket->write(rest.left(1));
                         rest.remove(0, 1);
                       });
      timer->start(a.trickleMs);
      return;
    }
    if (a.holdAfter >= 0) {
      s->write(head + a.body.left(a.holdAfter));
      held_.emplace_back(QPointer<QTcpSocket>(s), a.body.mid(a.holdAfter));
      return;
    }
    s->write(head + a.body);
    s->disconnectFromHost();
  }

  QTcpServer server_;
  std::map<QByteArray, HttpAnswer> answers_;
  std::map<QTcpSocket*, QByteArray> incoming_;
  std::vector<std::pair<QPointer<QTcpSocket>, QByteArray>> held_;
};

}  // namespace tnr::testing
