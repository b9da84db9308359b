#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "documents/DocumentHost.h"
#include "files/OpenFile.h"
#include "files/Unzip.h"

namespace tnr {

// One line of the zip window's list, as it shows (UTF-8).
struct ZipListItem {
  std::string key;   // "K" and the entry's 1-based index
  std::string text;  // the member's file name, without its folder
  std::string size;  // "1,200,000 bytes", grouped by the system's separator
  std::string pwd;   // "+" for an encrypted member
};

// The rules of a zip window, apart from its widgets: the archive's list, opening a member as a
// document, and what the window leaves behind when it closes. The window never writes to the
// archive.
class ZipBrowser {
 public:
  // `groupSeparator`: the system's thousands separator, UTF-8.
  ZipBrowser(DocumentWindow& window, DocumentHost& host, OpenFileContext& files,
             WindowStateWriter& states, std::string groupSeparator);
  // A window that goes without closing (the program ends) still removes its temporary copy.
  ~ZipBrowser();
  ZipBrowser(const ZipBrowser&) = delete;
  ZipBrowser& operator=(const ZipBrowser&) = delete;

  // Lists the archive `realName` under the name `fileToLoad`; `fromMemory`: `realName` is a
  // temporary copy of an archive taken out of another one, removed when the window closes.
  void LoadFile(const std::string& realName, const std::string& fileToLoad, bool fromMemory);
  // A temporary copy's window is told the folder of the user's archive it came out of; the
  // members opened from here save there first, as those of an archive on disk save beside it.
  void SetOriginFolder(const std::string& folder);

  const std::string& Caption() const { return caption_; }  // UTF-8
  const std::string& DiskName() const { return diskPath_; }
  bool FromMemory() const { return fromMemory_; }
  const std::vector<ZipListItem>& Items() const { return items_; }
  cUnzip& UnzipThing() { return unzip_; }

  // Whether a click of this kind opens the member under it.
  bool OpensOn(bool doubleClick) const { return host_.ZipSingleClick() != doubleClick; }

  // Opens the member of the list item `key` as a document of its own, named after the member's
  // base name, whose first save starts in the archive's folder; a buffer held by another user
  // brings the question to try again first. The window opened, or nullptr.
  DocumentWindow* OpenItem(const std::string& key);

  // The window closes: a temporary copy is removed (and never remembered), an archive on disk
  // leaves its window-state entry during a shut-down, and the main window is told.
  void Unload(const WindowPlacement& placement);

 private:
  void RemoveCopy();

  DocumentWindow& window_;
  DocumentHost& host_;
  OpenFileContext& files_;
  WindowStateWriter& states_;
  std::string separator_;
  cUnzip unzip_;
  std::string diskPath_;
  std::string originFolder_;
  std::string caption_;
  bool fromMemory_ = false;
  bool unloaded_ = false;
  std::vector<ZipListItem> items_;
};

}  // namespace tnr
