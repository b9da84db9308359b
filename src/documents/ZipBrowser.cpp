#include "documents/ZipBrowser.h"

#include <charconv>
#include <filesystem>

#include "files/FileHelpers.h"
#include "model/NumberFormat.h"

namespace tnr {

ZipBrowser::ZipBrowser(DocumentWindow& window, DocumentHost& host, OpenFileContext& files,
                       WindowStateWriter& states, std::string groupSeparator)
    : window_(window),
      host_(host),
      files_(files),
      states_(states),
      separator_(std::move(groupSeparator)),
      unzip_(files.messages) {}

ZipBrowser::~ZipBrowser() {
  if (!unloaded_) RemoveCopy();
}

void ZipBrowser::RemoveCopy() {
  if (!fromMemory_) return;
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(diskPath_), ec);
}

void ZipBrowser::LoadFile(const std::string& realName, const std::string& fileToLoad,
                          bool fromMemory) {
  diskPath_ = realName;
  fromMemory_ = fromMemory;
  // A temporary copy's folder is nobody's: its window is told the folder of the user's archive.
  originFolder_ = fromMemory ? std::string() : std::filesystem::path(realName).parent_path().string();
  unzip_.SetZipFile(realName);
  caption_ = "ZipFile - " + FileNameOfPath(fileToLoad);
  unzip_.Directory();
  items_.clear();
  for (int32_t i = 1; i <= unzip_.FileCount(); ++i)
    items_.push_back({"K" + std::to_string(i), unzip_.FileName(i),
                      FormatGrouped(unzip_.FileSize(i), separator_) + " bytes",
                      unzip_.FileEncrypted(i) ? "+" : ""});
}

void ZipBrowser::SetOriginFolder(const std::string& folder) {
  if (fromMemory_) originFolder_ = folder;
}

DocumentWindow* ZipBrowser::OpenItem(const std::string& key) {
  if (items_.empty() || key.size() < 2) return nullptr;
  int32_t index = 0;
  const char* digits = key.data() + 1;
  const auto [end, ec] = std::from_chars(digits, key.data() + key.size(), index);
  if (ec != std::errc() || end != key.data() + key.size()) return nullptr;

  FileBuffer& buffer = files_.buffer;
  while (buffer.FileBufferBusy() != FileBuffer::kFree) {
    if (!files_.messages.AskRetryCancel("System is busy, try opening file again?",
                                        MessageIcon::kQuestion, kHelpBufferBusy))
      return nullptr;
  }
  if (const Outcome taken = unzip_.UnzipToMemory(index, buffer); !taken) {
    if (!taken.Reason().empty())
      files_.messages.ShowMessage(taken.Reason() + " doing unzip", MessageIcon::kExclamation,
                                  kHelpUnzipError);
    return nullptr;
  }
  // The member's name is only a caption and a proposal for saving: never a path.
  std::string displayName = SafeBaseName(unzip_.FileName(index));
  if (displayName.empty()) displayName = "Entry " + std::to_string(index);
  std::string realName;
  FileTypeCode fileType = FileTypeCode::kUnknown;
  DocumentWindow* opened = OpenFileByType(files_, displayName, realName, true, fileType, false);
  // Left to itself its first save would start wherever a dialog last looked, where a set of the
  // same name may stand ready to be replaced.
  if (opened) opened->SetOriginFolder(originFolder_);
  return opened;
}

void ZipBrowser::Unload(const WindowPlacement& placement) {
  if (unloaded_) return;
  unloaded_ = true;
  RemoveCopy();
  // A temporary copy is never reopened at the next start.
  if (!fromMemory_ && !diskPath_.empty() && host_.ClosingAll())
    states_.WriteWindowState(WindowStateEntry(kZipWindowState, placement, diskPath_));
  host_.WindowUnloaded(window_);
}

}  // namespace tnr
