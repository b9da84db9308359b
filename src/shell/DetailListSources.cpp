/*
 * Builds the detail-list entries that come from outside: the recent-files store, the program
 * folder, web favourites and open document windows. It also formats the size and date columns from
 * the system locale. Paths move between std::string and QString through QFile's name encoding,
 * while display text is UTF-8. The document and web lists are sorted by text ignoring case; the
 * recent and window lists keep their source order. RecentFileEntries also changes the store it
 * reads.
 */
#include "shell/DetailListSources.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "documents/OpenRules.h"
#include "files/FileHelpers.h"
#include "documents/RecentFiles.h"
#include "shell/WebFavourites.h"

namespace tnr {

namespace {

// FromPath and ToPath use QFile's file-name encoding, so paths round-trip as the program stores
// them; Utf8 is only for shown text.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
std::string Utf8(const QString& s) { return s.toUtf8().toStdString(); }

void SortByText(std::vector<DetailEntry>& entries) {
  // A stable sort keeps names that differ only in case in their insertion order.
  std::stable_sort(entries.begin(), entries.end(), [](const DetailEntry& a, const DetailEntry& b) {
    return QString::compare(QString::fromUtf8(a.text), QString::fromUtf8(b.text), Qt::CaseInsensitive) < 0;
  });
}

}  // namespace

QString ListDateText(const QDateTime& when) {
  const QLocale locale = QLocale::system();
  // The long time format may name the time zone, which the list has no room for.
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  // Removes every run of 't' together with its blanks, so "HH:mm:ss t" becomes "HH:mm:ss".
  timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
  return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(when.time(), timeFormat.trimmed());
}

QString ListSizeText(qint64 bytes) {
  // Negative sizes count as 0. For example, 1234567 bytes gives 1205, shown as "1,205KB" in an
  // English locale.
  return QLocale::system().toString(static_cast<qlonglong>(SizeInKB(static_cast<uint64_t>(std::max<qint64>(bytes, 0))))) +
         QStringLiteral("KB");
}

std::vector<DetailEntry> RecentFileEntries(RecentFiles& recentFiles) {
  std::vector<DetailEntry> entries;
  // i advances only when an entry is kept. Remove moves later entries up to i, so the same index
  // is read again, and Count() is re-read on each pass.
  for (int i = 1; i <= recentFiles.Count();) {
    const std::string path = recentFiles.Entry(i);
    const QFileInfo info(FromPath(path));
    // Only a whole path names a file: a bare name would be looked up in whatever folder the
    // program stands in.
    if (DocumentPath(path).empty() || !info.isFile()) {
      recentFiles.Remove(i);  // the ones after it move up
      continue;
    }
    DetailEntry e;
    const int32_t type = FileTypeOfPath(path);
    e.text = Utf8(FromPath(FileNameOfPath(path)));
    e.icon = type;
    e.target = path;
    // Columns 2 to 4 hold the type text, size and modification date.
    e.columns = {FileTypeText(type), Utf8(ListSizeText(info.size())), Utf8(ListDateText(info.lastModified()))};
    entries.push_back(std::move(e));
    ++i;
  }
  return entries;
}

std::vector<DetailEntry> DocumentEntries(const QString& programFolder) {
  struct Pattern {
    const char* glob;
    int32_t icon;
  };
  static constexpr Pattern kPatterns[] = {
      {"*.doc", kIconWord}, {"*.txt", kIconText}, {"*.pdf", kIconPdf}, {"*.htm", kIconWebPage}, {"*.html", kIconWebPage}};
  std::vector<DetailEntry> entries;
  const QDir folder(programFolder);
  // Each pattern decides both which files match and their icon.
  for (const Pattern& p : kPatterns) {
    const QStringList names =
        folder.entryList({QString::fromLatin1(p.glob)}, QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& name : names) {
      DetailEntry e;
      e.text = Utf8(name);
      e.icon = p.icon;
      // The target is the bare name, which CompletePath later turns into a whole path.
      e.target = ToPath(name);
      entries.push_back(std::move(e));
    }
  }
  // Sorting happens once, after all the patterns, so files of different types interleave by name.
  SortByText(entries);
  return entries;
}

std::vector<DetailEntry> WebPageEntries(const Favourites& favourites) {
  std::vector<DetailEntry> entries;
  for (int i = 1; i <= favourites.Count(); ++i) {
    const QObject* record = favourites.Item(i);
    // Null records are skipped, so an entry's index need not equal its favourite's index.
    if (!record) continue;
    DetailEntry e;
    e.text = Utf8(record->property("Name").toString());
    e.icon = kIconWebPage;
    e.target = Utf8(record->property("URL").toString());
    entries.push_back(std::move(e));
  }
  SortByText(entries);
  return entries;
}

std::vector<DetailEntry> WindowEntries(const DocumentWindows& windows, WindowKind kind,
                                       std::vector<QPointer<QWidget>>& targets) {
  std::vector<DetailEntry> entries;
  // targets is refilled in step with entries, so targets[k] is the window of entry k + 1.
  targets.clear();
  const std::vector<OpenDocumentWindow*> all = windows.Windows();
  for (size_t p = 0; p < all.size(); ++p) {
    if (all[p]->Kind() != kind || !all[p]->Widget()) continue;
    DetailEntry e;
    e.text = Utf8(all[p]->Widget()->windowTitle());
    // The key uses the window's place among all windows, not its position in this filtered list.
    e.key = "WIN" + std::to_string(windows.PlaceOf(*all[p]));
    e.icon = DocumentWindows::KindNumber(kind);
    entries.push_back(std::move(e));
    targets.emplace_back(all[p]->Widget());
  }
  return entries;
}

}  // namespace tnr
