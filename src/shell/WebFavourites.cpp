#include "shell/WebFavourites.h"

#include <QFile>
#include <QUrl>
#include <QVariant>
#include <filesystem>
#include <map>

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
std::string AsciiAddress(const QString& typed) {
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

// Where the close writes the list.
std::string ListPathIn(const std::string& dataFolder) {
  return MakeFilePath(kWebLinksFileName, dataFolder, dataFolder);
}

// The mark of the name under which a file that was not read whole is kept.
const char* KeptMark(const WebLinksRead& read) {
  return read.state == WebLinksRead::State::kDamaged ? ".damaged" : ".unreadable";
}

bool WriteList(const std::string& path, const std::string& bytes, UserMessages& messages, size_t writeLimit) {
  const Outcome written = WriteFileAtomically(path, bytes, writeLimit);
  if (written) return true;
  messages.ShowMessage("Error while trying to save web shortcuts\r\n(" + written.Reason() + ")",
                       MessageIcon::kExclamation, 0);
  return false;
}

// Puts a new list in the place of a file whose bytes are kept beside it under `mark`. The new
// list is made whole under a name of its own before the old file moves, so that a full disk or a
// folder that refuses leaves the old file where the program looks for it.
bool ReplaceKeepingTheOld(const std::string& path, const std::string& mark, const std::string& bytes,
                          UserMessages& messages, size_t writeLimit) {
  namespace fs = std::filesystem;
  const auto tell = [&messages](const std::string& text) {
    messages.ShowMessage(text, MessageIcon::kExclamation, 0);
    return false;
  };
  const auto notSaved = [&](const std::string& why) {
    return tell("Error while trying to save web shortcuts\r\n(" + why + ")\r\nThe old file stays as it is:\r\n" + path);
  };
  const std::string fresh = FreeNameBeside(path, ".new");
  if (fresh.empty()) return notSaved("No free name for the new list beside \"" + path + "\"");
  FileWriteOptions options;
  options.failAfter = writeLimit;
  options.newFileOnly = true;
  if (const Outcome written = WriteFileAtomically(fresh, bytes, options); !written) return notSaved(written.Reason());
  std::error_code ec;
  std::string kept;
  if (const Outcome aside = SetFileAside(path, mark, kept); !aside) {
    fs::remove(fresh, ec);
    return notSaved("Cannot set \"" + path + "\" aside: " + aside.Reason());
  }
  fs::rename(fresh, path, ec);
  if (!ec) return true;
  // The name was freed a moment ago; should it still not take the new list, the old file goes back.
  const std::string why = "Cannot put the new list in the place of \"" + path + "\": " + ec.message();
  fs::rename(kept, path, ec);
  if (!ec) {
    fs::remove(fresh, ec);
    return notSaved(why);
  }
  return tell("The web shortcuts are saved as\r\n" + fresh + "\r\n(" + why + ")\r\nThe old file is kept as\r\n" + kept);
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

std::string WebLinksReadProblem(const WebLinksRead& read, const std::string& dataFolder) {
  std::string text;
  if (read.state == WebLinksRead::State::kDamaged) {
    const size_t n = read.records.size();
    text = "The web shortcuts file is damaged:\r\n" + read.path + "\r\n" +
           (n == 0   ? std::string("None of its shortcuts could be read.")
            : n == 1 ? std::string("Only the first shortcut could be read.")
                     : "Only the first " + std::to_string(n) + " shortcuts could be read.") +
           " ";
  } else if (read.state == WebLinksRead::State::kUnreadable) {
    text = "The web shortcuts file cannot be read:\r\n" + read.path + "\r\n(" + read.reason + ")\r\n";
  } else {
    return {};
  }
  text += "The file stays as it is";
  if (dataFolder.empty()) return text + ".";
  const std::string listPath = ListPathIn(dataFolder);
  // A list of the program folder is never written: a changed one goes to the user's own folder.
  if (read.path != listPath) return text + "; when you change the shortcuts, they are saved as\r\n" + listPath;
  return text + "; when you change the shortcuts, it is kept beside the new list under a name ending in \"" +
         KeptMark(read) + "\".";
}

std::vector<WebLinkRecord> WebLinkRecords(const Favourites& favourites, const std::vector<WebLinkRecord>& asRead) {
  // An address is read into text and written back in its ASCII form; one that nobody edited goes
  // back in the very bytes it came in, so that a list read and left alone stays the same list.
  std::map<QString, const std::string*> readAddresses;
  for (const WebLinkRecord& r : asRead) readAddresses.emplace(FromAnsi(r.url), &r.url);
  std::vector<WebLinkRecord> records;
  for (int i = 1; i <= favourites.Count(); ++i) {
    const QObject* item = favourites.Item(i);
    // A member the record lacks reads as empty (or 0).
    const QString url = item->property("URL").toString();
    const auto read = readAddresses.find(url);
    records.push_back({ToAnsi(item->property("Name")), read != readAddresses.end() ? *read->second : AsciiAddress(url),
                       item->property("Filter").toInt()});
  }
  return records;
}

bool SaveWebLinks(const Favourites& favourites, const std::string& dataFolder, const std::string& programFolder,
                  UserMessages& messages, size_t writeLimit) {
  return WriteList(MakeFilePath(kWebLinksFileName, dataFolder, programFolder),
                   BuildWebLinks(WebLinkRecords(favourites)), messages, writeLimit);
}

bool SaveChangedWebLinks(const Favourites& favourites, WebLinksRead& read, const std::string& dataFolder,
                         UserMessages& messages, size_t writeLimit) {
  const std::vector<WebLinkRecord> records = WebLinkRecords(favourites, read.records);
  if (records == read.records) return true;
  if (dataFolder.empty()) return false;
  const std::string path = ListPathIn(dataFolder);
  const std::string bytes = BuildWebLinks(records);
  const bool notReadWhole =
      read.state == WebLinksRead::State::kDamaged || read.state == WebLinksRead::State::kUnreadable;
  if (!(notReadWhole && read.path == path ? ReplaceKeepingTheOld(path, KeptMark(read), bytes, messages, writeLimit)
                                          : WriteList(path, bytes, messages, writeLimit)))
    return false;
  read.state = WebLinksRead::State::kRead;
  read.path = path;
  read.reason.clear();
  read.records = records;
  return true;
}

}  // namespace tnr
