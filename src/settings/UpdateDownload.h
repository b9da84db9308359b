#pragma once
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

namespace tnr {

// The program's one way of fetching a file from the maker's server: the whole body into memory,
// or an error text. Only https addresses are fetched (plain http to this computer's loopback only
// where the caller allows it, which is how the tests serve their files); a certificate that does
// not check out fails the download, as does any answer but 2xx, a body that is not exactly as long
// as its Content-Length said, a body over the size cap, a server that stops sending for longer
// than the stall timeout, and a download that is not over by its deadline however it trickles.
// Redirects are followed only to addresses of the same kind and never from https to http.
class UpdateDownload : public QObject {
  Q_OBJECT

 public:
  struct Limits {
    qint64 maxBytes = 1 << 20;
    int stallMs = 30000;  // no byte for this long ends the download
    int wholeMs = 60000;  // the whole download, from its start, ends by then
  };

  explicit UpdateDownload(QObject* parent = nullptr);
  // A download still running is dropped without a word.
  ~UpdateDownload() override;

  // Starts fetching; the end comes later (never inside this call) as exactly one Done or Failed.
  // A download still running is dropped first. `loopbackHttp`: plain http to this computer's
  // loopback address is fetched too (an address a test gave, never one read from the settings).
  void Start(const QUrl& url, const Limits& limits, bool loopbackHttp = false);
  // Drops the running download: nothing more is told of it.
  void Abort();
  bool Running() const { return running_; }

  // https anywhere; with `loopbackHttp` also http to this computer's own loopback addresses.
  static bool AddressAllowed(const QUrl& url, bool loopbackHttp);

 signals:
  // The progress texts: "Connecting...", "Requesting data", "Downloading...", "Redirecting",
  // "Request complete", then "Ready" or "File not found".
  void Status(const QString& text);
  void Done(const QByteArray& body);
  void Failed(const QString& errorText);

 private:
  void Finish();
  void Fail(const QString& status, const QString& errorText);
  void Succeed();
  void DropReply();
  void CheckSize();

  QNetworkAccessManager manager_;
  QPointer<QNetworkReply> reply_;
  QTimer stall_;
  QTimer deadline_;
  QByteArray body_;
  Limits limits_;
  bool running_ = false;
  bool answered_ = false;  // a response has come (its status line was read)
  quint64 generation_ = 0;
};

}  // namespace tnr
