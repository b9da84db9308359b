// The downloader against a server of the test's own on the loopback address: what counts as a
// whole file, what fails, and that an address it refuses is never connected to.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTest>

#include "LocalHttpServer.h"
#include "settings/UpdateDownload.h"

namespace tnr {
namespace {

using testing::Answer;
using testing::HttpAnswer;
using testing::LocalHttpServer;

// One download run to its end: its status texts, and its body or its error text.
struct Fetched {
  QStringList statuses;
  bool done = false;
  bool failed = false;
  QByteArray body;
  QString error;
};

// The tests' servers are plain http on the loopback address: allowed here, as only the tests do.
Fetched Fetch(const QUrl& url, UpdateDownload::Limits limits = {1 << 20, 3000, 10000}, bool loopbackHttp = true) {
  UpdateDownload download;
  Fetched o;
  QObject::connect(&download, &UpdateDownload::Status, [&o](const QString& s) { o.statuses << s; });
  QObject::connect(&download, &UpdateDownload::Done, [&o](const QByteArray& b) {
    EXPECT_FALSE(o.done || o.failed) << "a second end";
    o.done = true;
    o.body = b;
  });
  QObject::connect(&download, &UpdateDownload::Failed, [&o](const QString& e) {
    EXPECT_FALSE(o.done || o.failed) << "a second end";
    o.failed = true;
    o.error = e;
  });
  download.Start(url, limits, loopbackHttp);
  EXPECT_FALSE(o.done || o.failed) << "an end inside Start";
  EXPECT_TRUE(QTest::qWaitFor([&o] { return o.done || o.failed; }, 10000));
  QTest::qWait(20);  // nothing more comes
  return o;
}

TEST(UpdateDownload, OnlyWholeTwoHundredAnswersCount) {
  const QByteArray body = "ATonarium.exe%2.5%2009-03-07\r\nR%36%2009-03-07\r\n";
  struct Row {
    const char* what;
    HttpAnswer answer;
    bool done;
    const char* lastStatus;
    const char* errorHas;  // a part of the error text
  };
  HttpAnswer cut = Answer(200, "OK", body);
  cut.length = HttpAnswer::Length::kClaim;
  cut.claimed = body.size() + 500;
  HttpAnswer noLength = Answer(200, "OK", body);
  noLength.length = HttpAnswer::Length::kNone;
  HttpAnswer bigHeaders = Answer(200, "OK", body);
  for (int k = 0; k < 40; ++k) bigHeaders.extraHeaders += "X-Filler-" + QByteArray::number(k) + ": " + QByteArray(40, 'x') + "\r\n";
  HttpAnswer empty = Answer(200, "OK", {});
  const Row rows[] = {
      {"200", Answer(200, "OK", body), true, "Ready", ""},
      {"2 KB of headers", bigHeaders, true, "Ready", ""},
      {"404", Answer(404, "Not Found", "gone"), false, "File not found", "Not Found"},
      {"500 with a body", Answer(500, "Internal Server Error", "oops, but a body"), false, "File not found",
       "Internal Server Error"},
      {"no Content-Length", noLength, false, "File not found", "how long"},
      {"Content-Length 0", empty, false, "File not found", "how long"},
      {"body cut short", cut, false, "", ""},
      {"204", Answer(204, "No Content", {}), false, "File not found", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    server.Serve("/tnr/status.txt", row.answer);
    const Fetched o = Fetch(server.Url("/tnr/status.txt"));
    EXPECT_EQ(o.done, row.done) << o.error.toStdString();
    EXPECT_EQ(o.failed, !row.done);
    EXPECT_EQ(o.body, row.done ? body : QByteArray());
    if (*row.lastStatus) {
      EXPECT_EQ(o.statuses.value(o.statuses.size() - 1), QString::fromLatin1(row.lastStatus));
    }
    EXPECT_TRUE(o.error.contains(QString::fromLatin1(row.errorHas))) << o.error.toStdString();
    EXPECT_EQ(o.error.isEmpty(), row.done);
    EXPECT_EQ(server.Asked("/tnr/status.txt"), 1);
  }
}

TEST(UpdateDownload, TellsItsProgressInOrder) {
  LocalHttpServer server;
  server.Serve("/tnr/status.txt", Answer(200, "OK", "0123456789"));
  const Fetched o = Fetch(server.Url("/tnr/status.txt"));
  ASSERT_TRUE(o.done);
  EXPECT_EQ(o.statuses, (QStringList{"Connecting...", "Requesting data", "Downloading...", "Request complete",
                                     "Ready"}));
  // The body as sent: nothing compressed on the way, whose length would not be the file's.
  EXPECT_TRUE(server.lastRequest.contains("Accept-Encoding: identity")) << server.lastRequest.toStdString();
}

TEST(UpdateDownload, FollowsARedirectOnTheSameKindOfAddress) {
  LocalHttpServer server;
  HttpAnswer moved = Answer(301, "Moved Permanently", {});
  moved.extraHeaders = "Location: /tnr/new/status.txt\r\n";
  server.Serve("/tnr/status.txt", moved);
  server.Serve("/tnr/new/status.txt", Answer(200, "OK", "the moved file"));
  const Fetched o = Fetch(server.Url("/tnr/status.txt"));
  ASSERT_TRUE(o.done) << o.error.toStdString();
  EXPECT_EQ(o.body, "the moved file");
  EXPECT_TRUE(o.statuses.contains("Redirecting"));
  EXPECT_EQ(server.Asked("/tnr/new/status.txt"), 1);
}

// The address of this computer that is not its loopback, where the second server listens; a
// test address that leads nowhere when the computer has none.
QHostAddress OtherAddressOfThisComputer() {
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a;
  return QHostAddress(QStringLiteral("192.0.2.1"));
}

TEST(UpdateDownload, PlainHttpOffTheLoopbackIsRefusedWithoutConnecting) {
  LocalHttpServer everywhere(QHostAddress::AnyIPv4);
  ASSERT_TRUE(everywhere.Listening());
  const QHostAddress other = OtherAddressOfThisComputer();
  const QUrl url(QStringLiteral("http://%1:%2/tnr/status.txt").arg(other.toString()).arg(everywhere.Port()));
  everywhere.Serve("/tnr/status.txt", Answer(200, "OK", "should never be fetched"));
  const Fetched o = Fetch(url);
  EXPECT_TRUE(o.failed);
  EXPECT_FALSE(o.statuses.contains("Connecting..."));
  EXPECT_TRUE(o.error.contains("https")) << o.error.toStdString();
  QTest::qWait(100);
  EXPECT_EQ(everywhere.connections, 0);

  // A redirect there from the loopback is refused the same way.
  LocalHttpServer server;
  HttpAnswer away = Answer(302, "Found", {});
  away.extraHeaders = "Location: " + url.toEncoded() + "\r\n";
  server.Serve("/tnr/status.txt", away);
  const Fetched r = Fetch(server.Url("/tnr/status.txt"));
  EXPECT_TRUE(r.failed);
  EXPECT_TRUE(r.error.contains("Redirected")) << r.error.toStdString();
  QTest::qWait(100);
  EXPECT_EQ(everywhere.connections, 0);

  for (const char* refused : {"ftp://127.0.0.1/tnr/status.txt", "file:///etc/passwd", "status.txt", ""}) {
    SCOPED_TRACE(refused);
    for (bool loopbackHttp : {false, true})
      EXPECT_FALSE(UpdateDownload::AddressAllowed(QUrl(QString::fromLatin1(refused)), loopbackHttp));
  }
  for (bool loopbackHttp : {false, true}) {
    EXPECT_TRUE(UpdateDownload::AddressAllowed(QUrl("https://www.kelvarin.com/tnr/status.txt"), loopbackHttp));
    EXPECT_EQ(UpdateDownload::AddressAllowed(QUrl("http://[::1]:8080/tnr/status.txt"), loopbackHttp), loopbackHttp);
    EXPECT_EQ(UpdateDownload::AddressAllowed(QUrl("http://127.0.0.1/tnr/status.txt"), loopbackHttp), loopbackHttp);
    EXPECT_FALSE(UpdateDownload::AddressAllowed(QUrl("http://localhost.kelvarin.com/tnr/status.txt"), loopbackHttp));
  }
}

// Plain http even to this computer is fetched only where the caller allows it: the program's own
// address is https, and one read from the settings is never allowed it.
TEST(UpdateDownload, PlainHttpToTheLoopbackOnlyWhereAllowed) {
  LocalHttpServer server;
  server.Serve("/tnr/status.txt", Answer(200, "OK", "not for a settings' address"));
  const Fetched o = Fetch(server.Url("/tnr/status.txt"), {1 << 20, 3000, 10000}, false);
  EXPECT_TRUE(o.failed);
  EXPECT_TRUE(o.error.contains("https")) << o.error.toStdString();
  QTest::qWait(50);
  EXPECT_EQ(server.connections, 0);
}

// A server that sends a byte now and then never stalls: the deadline ends the download.
TEST(UpdateDownload, ATrickleEndsAtTheDeadline) {
  LocalHttpServer server;
  HttpAnswer trickle = Answer(200, "OK", QByteArray(200, 'z'));
  trickle.trickleMs = 40;
  server.Serve("/tnr/status.txt", trickle);
  QElapsedTimer t;
  t.start();
  const Fetched o = Fetch(server.Url("/tnr/status.txt"), {1 << 20, 500, 1000});
  EXPECT_TRUE(o.failed);
  EXPECT_TRUE(o.error.contains("too long")) << o.error.toStdString();
  EXPECT_GE(t.elapsed(), 900);
  EXPECT_LT(t.elapsed(), 4000);
}

TEST(UpdateDownload, AStallAndAnOversizeFileEndIt) {
  LocalHttpServer server;
  HttpAnswer silent;
  silent.answer = false;
  server.Serve("/silent", silent);
  HttpAnswer halfway = Answer(200, "OK", QByteArray(2000, 'x'));
  halfway.holdAfter = 700;
  server.Serve("/halfway", halfway);
  server.Serve("/big", Answer(200, "OK", QByteArray(5000, 'x')));
  HttpAnswer bigNoLength = Answer(200, "OK", QByteArray(5000, 'x'));
  bigNoLength.length = HttpAnswer::Length::kNone;
  server.Serve("/big-no-length", bigNoLength);

  for (const char* path : {"/silent", "/halfway"}) {
    SCOPED_TRACE(path);
    QElapsedTimer t;
    t.start();
    const Fetched o = Fetch(server.Url(QString::fromLatin1(path)), {1 << 20, 300, 10000});
    EXPECT_TRUE(o.failed);
    EXPECT_TRUE(o.error.contains("timed out")) << o.error.toStdString();
    EXPECT_LT(t.elapsed(), 5000);
  }
  server.Release();
  for (const char* path : {"/big", "/big-no-length"}) {
    SCOPED_TRACE(path);
    const Fetched o = Fetch(server.Url(QString::fromLatin1(path)), {1000, 3000, 10000});
    EXPECT_TRUE(o.failed);
    EXPECT_TRUE(o.error.contains("larger")) << o.error.toStdString();
  }
}

TEST(UpdateDownload, NothingIsToldAfterAbortOrDestruction) {
  LocalHttpServer server;
  HttpAnswer held = Answer(200, "OK", QByteArray(3000, 'y'));
  held.holdAfter = 1000;
  server.Serve("/held", held);
  int heard = 0;
  {
    auto download = std::make_unique<UpdateDownload>();
    UpdateDownload other;
    for (UpdateDownload* d : {download.get(), &other}) {
      QObject::connect(d, &UpdateDownload::Done, [&heard] { ++heard; });
      QObject::connect(d, &UpdateDownload::Failed, [&heard] { ++heard; });
      d->Start(server.Url("/held"), {1 << 20, 5000, 10000}, true);
    }
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.Asked("/held") == 2; }));
    QTest::qWait(50);
    other.Abort();
    EXPECT_FALSE(other.Running());
    download.reset();
    server.Release();
    QTest::qWait(200);
    // A refused address dropped before its end is told is not told either.
    other.Start(QUrl("http://192.0.2.1/x"), {}, true);
    other.Abort();
    QTest::qWait(50);
  }
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace tnr
