/*
 * Fetches one file into memory and reports the end once, as Done with the body or Failed with a
 * text, each preceded by a Status text. Start aborts whatever is running, checks the address and
 * follows the reply's signals. Each sign of progress restarts the stall timer, while the deadline
 * bounds the whole download. Every end goes through Fail or Succeed, which stop both timers and
 * bump generation_, so a queued refusal from an earlier Start is dropped. DropReply cuts the reply
 * off before aborting it.
 */
#include "settings/UpdateDownload.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace tnr {

namespace {

const QString kReady = QStringLiteral("Ready");
const QString kNotFound = QStringLiteral("File not found");

// Only literal loopback addresses: a name could be made to point anywhere.
bool IsLoopbackHost(const QString& host) {
  // Only a literal address parses; a host name gives a null address and is refused, so "localhost"
  // does not count.
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

// The system's proxy settings, but never for this computer's own addresses.
class UpdateProxies : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    if (IsLoopbackHost(query.peerHostName())) return {QNetworkProxy(QNetworkProxy::NoProxy)};
    return systemProxyForQuery(query);
  }
};

}  // namespace

UpdateDownload::UpdateDownload(QObject* parent) : QObject(parent) {
  // The manager takes ownership of the factory.
  manager_.setProxyFactory(new UpdateProxies);
  stall_.setSingleShot(true);
  connect(&stall_, &QTimer::timeout, this, [this] {
    DropReply();
    // Before any response headers the status is Ready; once the server has answered, it is File
    // not found.
    Fail(answered_ ? kNotFound : kReady, QStringLiteral("The connection timed out"));
  });
  // A server that sends a byte now and then never stalls: the whole download has its own end.
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    DropReply();
    Fail(answered_ ? kNotFound : kReady, QStringLiteral("The download took too long"));
  });
}

UpdateDownload::~UpdateDownload() { Abort(); }

bool UpdateDownload::AddressAllowed(const QUrl& url, bool loopbackHttp) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("https") ||
         (loopbackHttp && scheme == QLatin1String("http") && IsLoopbackHost(url.host()));
}

void UpdateDownload::Start(const QUrl& url, const Limits& limits, bool loopbackHttp) {
  Abort();
  running_ = true;
  answered_ = false;
  body_.clear();
  limits_ = limits;
  // Taken after Abort has bumped the counter, so the queued refusal below fires only if no later
  // Start, Abort or end came first.
  const quint64 generation = generation_;
  if (!AddressAllowed(url, loopbackHttp)) {
    // Refused before any connection is made; told later, as every end is.
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
          if (generation == generation_) Fail(kReady, QStringLiteral("Updates are fetched only from https addresses"));
        },
        Qt::QueuedConnection);
    return;
  }

  QNetworkRequest request(url);
  // With user-verified redirects each hop waits for redirectAllowed, which the redirected handler
  // below gives, for up to 10 hops.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(10);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // The body as sent, so that its length is the length the server gave and the hash is the file's.
  request.setRawHeader("Accept-Encoding", "identity");
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kelvarin Tonarium"));
  QNetworkReply* reply = manager_.get(request);
  reply_ = reply;

  const auto progress = [this](const char* text) {
    stall_.start(limits_.stallMs);
    if (text) emit Status(QString::fromLatin1(text));
  };
  connect(reply, &QNetworkReply::socketStartedConnecting, this, [progress] { progress("Connecting..."); });
  connect(reply, &QNetworkReply::requestSent, this, [progress] { progress("Requesting data"); });
  connect(reply, &QNetworkReply::metaDataChanged, this, [this, progress] {
    answered_ = true;
    const int code = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    progress(code >= 300 && code < 400 ? nullptr : "Downloading...");
    CheckSize();
  });
  connect(reply, &QNetworkReply::readyRead, this, [this, progress] {
    progress(nullptr);
    body_ += reply_->readAll();
    CheckSize();
  });
  connect(reply, &QNetworkReply::redirected, this, [this, progress, url, loopbackHttp](const QUrl& target) {
    // An https address may not lead to http, even to loopback where plain http is otherwise
    // allowed.
    const bool lessSafe = url.scheme().toLower() == QLatin1String("https") &&
                          target.scheme().toLower() != QLatin1String("https");
    if (!AddressAllowed(target, loopbackHttp) || lessSafe) {
      DropReply();
      Fail(kNotFound, QStringLiteral("Redirected to an address that updates are not fetched from"));
      return;
    }
    // Anything read from the redirecting answer is thrown away, so only the final file is kept.
    body_.clear();
    progress("Redirecting");
    emit reply_->redirectAllowed();
  });
  connect(reply, &QNetworkReply::finished, this, [this] { Finish(); });
  stall_.start(limits_.stallMs);
  deadline_.start(limits_.wholeMs);
}

void UpdateDownload::CheckSize() {
  if (!reply_) return;
  bool known = false;
  const qint64 length = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
  // Either the bytes read so far or the declared length can exceed the limit. With maxBytes
  // 1048576 and a declared length of 2000000, the download ends as soon as the headers arrive.
  if (body_.size() <= limits_.maxBytes && !(known && length > limits_.maxBytes)) return;
  DropReply();
  Fail(kNotFound, QStringLiteral("The file is larger than an update can be"));
}

void UpdateDownload::Finish() {
  stall_.stop();
  deadline_.stop();
  // The reply's error, code and length are read before DropReply hands the reply to deleteLater.
  QNetworkReply* reply = reply_;
  if (!reply) return;
  const QNetworkReply::NetworkError error = reply->error();
  const QString errorText = reply->errorString();
  const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  bool lengthKnown = false;
  const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&lengthKnown);
  if (error == QNetworkReply::NoError) body_ += reply->readAll();
  DropReply();

  QPointer<UpdateDownload> self(this);
  emit Status(QStringLiteral("Request complete"));
  // A listener to Status may have destroyed or aborted this object; in that case nothing more is
  // told.
  if (!self || !running_) return;
  // When the server gave an HTTP code the status is File not found; with no code it is Ready.
  if (error != QNetworkReply::NoError) return Fail(code != 0 ? kNotFound : kReady, errorText);
  if (code < 200 || code > 299)
    return Fail(kNotFound, QStringLiteral("The server answered %1 instead of the file").arg(code));
  if (!lengthKnown || length <= 0)
    return Fail(kNotFound, QStringLiteral("The server did not say how long the file is"));
  // The length must be given and matched exactly: 900 bytes of a declared 1000 fail as cut short
  // (900 of 1000 bytes).
  if (body_.size() != length)
    return Fail(kReady, QStringLiteral("The download was cut short (%1 of %2 bytes)").arg(body_.size()).arg(length));
  if (body_.size() > limits_.maxBytes) return Fail(kNotFound, QStringLiteral("The file is larger than an update can be"));
  Succeed();
}

void UpdateDownload::Fail(const QString& status, const QString& errorText) {
  stall_.stop();
  deadline_.stop();
  running_ = false;
  // Bumping the generation drops any queued refusal still pending.
  ++generation_;
  body_.clear();
  QPointer<UpdateDownload> self(this);
  emit Status(status);
  // Failed is emitted only if the object survived the Status listener.
  if (self) emit Failed(errorText);
}

void UpdateDownload::Succeed() {
  running_ = false;
  ++generation_;
  const QByteArray body = std::move(body_);
  // After the move, body_ is cleared so that it is left empty rather than in a moved-from state.
  body_.clear();
  QPointer<UpdateDownload> self(this);
  emit Status(kReady);
  if (self) emit Done(body);
}

void UpdateDownload::DropReply() {
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  if (!reply) return;
  // Nothing of it is heard again, not even the end its abort announces.
  disconnect(reply, nullptr, this, nullptr);
  if (reply->isRunning()) reply->abort();
  reply->deleteLater();
}

void UpdateDownload::Abort() {
  ++generation_;
  running_ = false;
  stall_.stop();
  deadline_.stop();
  body_.clear();
  DropReply();
}

}  // namespace tnr
