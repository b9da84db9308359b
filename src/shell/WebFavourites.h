#pragma once
#include <QObject>
#include <QString>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "files/UserMessages.h"
#include "shell/WebLinksFile.h"

namespace tnr {

// One web-page shortcut. Records are read and written by property name ("Name", "URL",
// "Filter"), never by layout: the web-link plug-in puts records of its own class in the list.
class cWebFav : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE SetName)
  Q_PROPERTY(QString URL READ URL WRITE SetURL)
  Q_PROPERTY(qint32 Filter READ Filter WRITE SetFilter)

 public:
  explicit cWebFav(QObject* parent = nullptr) : QObject(parent) {}

  QString Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  QString URL() const { return url_; }
  void SetURL(const QString& url) { url_ = url; }
  qint32 Filter() const { return filter_; }
  void SetFilter(qint32 filter) { filter_ = filter; }

 private:
  QString name_;
  QString url_;
  qint32 filter_ = 0;
};

// The program's web-page shortcuts, in order, each under a key that is unique or empty. The
// list owns its records.
class Favourites {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // Item i, 1-based; null outside 1..Count().
  QObject* Item(int i) const;
  QObject* ItemByKey(const QString& key) const;
  QString Key(int i) const;
  // False (and the record dropped) when the key is taken.
  bool Add(std::unique_ptr<QObject> record, const QString& key = {});
  bool Remove(int i);
  void Clear() { items_.clear(); }

 private:
  struct Entry {
    QString key;
    std::unique_ptr<QObject> record;
  };
  std::vector<Entry> items_;
};

// What the start-up read of "weblinks.dat" found: the file read (or found and not read), how the
// read went, and the records as read, so that the close can tell whether the user changed them.
struct WebLinksRead {
  enum class State { kNoFile, kRead, kDamaged, kUnreadable };
  State state = State::kNoFile;
  std::string path;     // the file found; empty for none
  std::string reason;   // why a file that is there could not be read
  std::vector<WebLinkRecord> records;
};

// Replaces the list with the records of "weblinks.dat" in dataFolder, or in programFolder when
// the data folder has none; the records get the keys "1W", "2W", ... No file: an empty list. A
// damaged file gives the records before the damage; a file that cannot be read, an empty list.
WebLinksRead LoadWebLinks(Favourites& favourites, const std::string& dataFolder, const std::string& programFolder);

// The words for the user about a list file read damaged or not read at all; empty for any other.
// dataFolder is where a changed list goes, empty when nothing can be saved this session.
std::string WebLinksReadProblem(const WebLinksRead& read, const std::string& dataFolder);

// The records of the list as the file keeps them. An address that reads as one of `asRead` (the
// records as the file gave them) goes back in that record's bytes.
std::vector<WebLinkRecord> WebLinkRecords(const Favourites& favourites, const std::vector<WebLinkRecord>& asRead = {});

// Writes the whole list to "weblinks.dat" in dataFolder (the program folder when that is empty).
// The old file is replaced only by a complete new one; a failure is told to the user and gives
// false. writeLimit lets tests play a full disk.
bool SaveWebLinks(const Favourites& favourites, const std::string& dataFolder, const std::string& programFolder,
                  UserMessages& messages, size_t writeLimit = std::numeric_limits<size_t>::max());

// The close: writes the list to dataFolder only when the user changed it since `read`; addresses
// nobody edited keep the bytes they were read in. A file in that place that was read damaged or
// could not be read is kept beside it, under its name with ".damaged" or ".unreadable" (and a
// number when such a file is there already): the new list is written whole first, under a name of
// its own, and only then takes the old file's place. A failure leaves the old file where it was and
// is told, naming it. `read` then describes the file written.
bool SaveChangedWebLinks(const Favourites& favourites, WebLinksRead& read, const std::string& dataFolder,
                         UserMessages& messages, size_t writeLimit = std::numeric_limits<size_t>::max());

}  // namespace tnr
