#include "shell/WebFavourites.h"

#include <QFile>
#include <QUrl>
#include <QVariant>

#include "files/AtomicFile.h"
#include "files/FileHelpers.h"
#include "model/Ansi.h"
#include "shell/WebLinksFile.h"

namespace tnr {

namespace {

QString FromAnsi(const std::string& s) { return QString::fromUtf8(AnsiToUtf8(s)); }
std::string ToAnsi(const QVariant& v) { return Utf8ToAnsi(v.toString().toUtf8().toStdString()); }

// An address as the file keeps it: its ASCII form. One typed with other letters (a name in its
// own script, an accent) is stored as a browser sends it, the host in its "xn--" form and the
// rest percent-encoded, so that it opens the same page after a restart; plain ASCII stays as typed.
std::string AsciiAddress(const QVariant& v) {
  const QString typed = v.toString();
  bool ascii = true;
  for (const QChar c : typed) ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
  if (ascii) return typed.toStdString();
  const QUrl url(typed.trimmed(), QUrl::TolerantMode);
  if (url.isValid() && !url.scheme().isEmpty()) {
    const QByteArray encoded = url.toEncoded();
    if (!encoded.isEmpty()) return encoded.toStdString();
  }
  // Not an address Qt reads: only what is not printable ASCII is encoded.
  static const QByteArray kPrintable = [] {
    QByteArray b;
    for (char c = 0x21; c < 0x7F; ++c) b += c;
    return b;
  }();
  return QUrl::toPercentEncoding(typed, kPrintable).toStdString();
}

}  // namespace

QObject* Favourites::Item(int i) const {
  return i >= 1 && i <= Count() ? items_[static_cast<size_t>(i - 1)].record.get() : nullptr;
}

QObject* Favourites::ItemByKey(const QString& key) const {
  if (key.isEmpty()) return nullptr;
  for (const Entry& e : items_)
    if (e.key == key) return e.record.get();
  return nullptr;
}

QString Favourites::Key(int i) const {
  return i >= 1 && i <= Count() ? items_[static_cast<size_t>(i - 1)].key : QString();
}

bool Favourites::Add(std::unique_ptr<QObject> record, const QString& key) {
  if (!record || ItemByKey(key)) return false;
  items_.push_back(Entry{key, std::move(record)});
  return true;
}

bool Favourites::Remove(int i) {
  if (i < 1 || i > Count()) return false;
  items_.erase(items_.begin() + (i - 1));
  return true;
}

WebLinksRead LoadWebLinks(Favourites& favourites, const std::string& dataFolder, const std::string& programFolder) {
  favourites.Clear();
  WebLinksRead read;
  std::string folder;
  if (FileExistsIn(kWebLinksFileName, dataFolder, kAttrFiles, programFolder))
    folder = dataFolder;
  else if (FileExistsIn(kWebLinksFileName, programFolder, kAttrFiles, programFolder))
    folder = programFolder;
  else
    return read;
  read.path = MakeFilePath(kWebLinksFileName, folder, programFolder);
  QFile file(QFile::decodeName(QByteArray::fromStdString(read.path)));
  if (!file.open(QIODevice::ReadOnly)) {
    read.state = WebLinksRead::State::kUnreadable;
    read.reason = file.errorString().toStdString();
    return read;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    read.state = WebLinksRead::State::kUnreadable;
    read.reason = file.errorString().toStdString();
    return read;
  }
  const WebLinksParse parsed = ParseWebLinks(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  read.state = parsed.damaged ? WebLinksRead::State::kDamaged : WebLinksRead::State::kRead;
  read.records = parsed.records;
  int i = 1;
  for (const WebLinkRecord& r : parsed.records) {
    auto fav = std::make_unique<cWebFav>();
    fav->SetName(FromAnsi(r.name));
    fav->SetURL(FromAnsi(r.url));
    fav->SetFilter(r.filter);
    favourites.Add(std::move(fav), QString::number(i++) + QLatin1Char('W'));
  }
  return read;
}

std::string WebLinksReadProblem(const WebLinksRead& read) {
  switch (read.state) {
    case WebLinksRead::State::kDamaged:
      return "The web shortcuts file is damaged:\r\n" + read.path + "\r\nOnly the first " +
             std::to_string(read.records.size()) +
             " shortcuts could be read. The file stays as it is; when you change the shortcuts, it is "
             "kept beside them under a name ending in \".damaged\".";
    case WebLinksRead::State::kUnreadable:
      return "The web shortcuts file cannot be read:\r\n" + read.path + "\r\n(" + read.reason +
             ")\r\nThe file stays as it is; when you change the shortcuts, it is kept beside them under a "
             "name ending in \".unreadable\".";
    default:
      return {};
  }
}

std::vector<WebLinkRecord> WebLinkRecords(const Favourites& favourites) {
  std::vector<WebLinkRecord> records;
  for (int i = 1; i <= favourites.Count(); ++i) {
    const QObject* item = favourites.Item(i);
    // A member the record lacks reads as empty (or 0).
    records.push_back({ToAnsi(item->property("Name")), AsciiAddress(item->property("URL")),
                       item->property("Filter").toInt()});
  }
  return records;
}

bool SaveWebLinks(const Favourites& favourites, const std::string& dataFolder, const std::string& programFolder,
                  UserMessages& messages, size_t writeLimit) {
  const std::string path = MakeFilePath(kWebLinksFileName, dataFolder, programFolder);
  const Outcome written = WriteFileAtomically(path, BuildWebLinks(WebLinkRecords(favourites)), writeLimit);
  if (written) return true;
  messages.ShowMessage("Error while trying to save web shortcuts\r\n(" + written.Reason() + ")",
                       MessageIcon::kExclamation, 0);
  return false;
}

bool SaveChangedWebLinks(const Favourites& favourites, WebLinksRead& read, const std::string& dataFolder,
                         UserMessages& messages, size_t writeLimit) {
  const std::vector<WebLinkRecord> records = WebLinkRecords(favourites);
  if (records == read.records) return true;
  if (dataFolder.empty()) return false;
  const std::string path = MakeFilePath(kWebLinksFileName, dataFolder, dataFolder);
  const bool damaged = read.state == WebLinksRead::State::kDamaged || read.state == WebLinksRead::State::kUnreadable;
  if (damaged && read.path == path) {
    const std::string mark = read.state == WebLinksRead::State::kDamaged ? ".damaged" : ".unreadable";
    std::string keptAs;
    if (const Outcome kept = SetFileAside(path, mark, keptAs); !kept) {
      messages.ShowMessage("The web shortcuts are not saved: the file\r\n" + path + "\r\ncannot be set aside (" +
                               kept.Reason() + "), and its bytes are kept.",
                           MessageIcon::kExclamation, 0);
      return false;
    }
  }
  if (!SaveWebLinks(favourites, dataFolder, dataFolder, messages, writeLimit)) return false;
  read.state = WebLinksRead::State::kRead;
  read.path = path;
  read.reason.clear();
  read.records = records;
  return true;
}

}  // namespace tnr
