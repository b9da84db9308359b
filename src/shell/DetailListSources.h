#pragma once
#include <QString>
#include <vector>

#include "shell/DetailList.h"
#include "documents/DocumentWindows.h"

namespace tnr {

class Favourites;
class RecentFiles;

// The lists of the detail area that read files, windows and web shortcuts. Entry texts are
// UTF-8 for display; a file entry's target is the path as the program keeps it.

// One entry per recent file, newest first, with its type, size and date; a recent file whose file
// has gone is dropped from the recent files themselves.
std::vector<DetailEntry> RecentFileEntries(RecentFiles& recentFiles);

// The information documents of the program folder (".doc", ".txt", ".pdf", ".htm", ".html"),
// ordinary files only, sorted by name.
std::vector<DetailEntry> DocumentEntries(const QString& programFolder);

// One entry per web shortcut, named as the shortcut, sorted by name; each opens its own address.
std::vector<DetailEntry> WebPageEntries(const Favourites& favourites);

// The open windows of a kind with their captions, keyed "WIN" and the window's place among all
// the program's loaded windows; `targets` receives the windows themselves, entry by entry.
std::vector<DetailEntry> WindowEntries(const DocumentWindows& windows, WindowKind kind,
                                       std::vector<QPointer<QWidget>>& targets);

// "ddddd ttttt": the system's short date and its time with seconds.
QString ListDateText(const QDateTime& when);
// The size column: whole kilobytes grouped as the system writes numbers, and "KB".
QString ListSizeText(qint64 bytes);

}  // namespace tnr
