#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "files/FileBuffer.h"
#include "files/FileTypes.h"
#include "files/UserMessages.h"

namespace tnr {

// The type of a file by its first four bytes (missing bytes count as 0): zip archive, Standard
// MIDI File, librarian file, SysEx, plain text, or kUnknown.
FileTypeCode RecognizeFileType(std::span<const uint8_t> firstBytes);

// Keys of new bank and preset windows, "Syx1", "Syx2", ...: one sequence for the whole run.
class DocumentNames {
 public:
  std::string NewDocumentName();

 private:
  int32_t documentCounter_ = 0;
};

// The kinds of document window, numbered as the main window's window lists and the saved window
// states take them.
enum class DocumentKind : int32_t { kNone = 0, kBank = 1, kText = 2, kZip = 3 };

// A bank, text or zip window, as far as opening a file deals with it.
class DocumentWindow {
 public:
  virtual ~DocumentWindow() = default;
  // A document taken out of an archive: `folder` is the folder of the user's archive, where its
  // first save starts. A window of a file on disk saves beside that file anyway.
  virtual void SetOriginFolder(const std::string& folder) { (void)folder; }
};

// The windows a file opens into; the main window implements it, tests fake it.
class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  // The bank window waiting for the next load (set by the bulk receive), or nullptr.
  virtual DocumentWindow* RequestingWindow() = 0;
  virtual void ClearRequestingWindow() = 0;
  // A new, hidden bank window under `key`, added to the open windows and hooked.
  virtual DocumentWindow* NewBankWindow(const std::string& key) = 0;
  // The bank window's load from the file `path` or from the file buffer.
  virtual bool LoadSyxFile(DocumentWindow& window, const std::string& path,
                           const std::string& name, bool alreadyInMemory, bool setCreator,
                           FileTypeCode fileType) = 0;
  virtual void ShowWindow(DocumentWindow& window) = 0;
  virtual void UnloadWindow(DocumentWindow& window) = 0;
  // A text window created, loaded (fixedFont: the report font) and shown.
  virtual DocumentWindow* OpenTextWindow(const std::string& realName,
                                         const std::string& displayName, bool inMemory,
                                         bool fixedFont) = 0;
  // A zip window created, loaded and shown; fromMemory: `realName` is a temporary copy, which
  // the window removes when it closes.
  virtual DocumentWindow* OpenZipWindow(const std::string& realName,
                                        const std::string& displayName, bool fromMemory) = 0;
  // Refreshes the main window's lists of open windows of that kind.
  virtual void CheckWindow(DocumentKind kind) = 0;
};

// Program-wide state that opening a file uses.
struct OpenFileContext {
  FileBuffer& buffer;
  DocumentNames& names;
  DocumentOpener& opener;
  UserMessages& messages;
  int32_t& newWindowFormat;  // model of the next bank window (negative: a preset window)
  std::string startFolder;   // fall-back folder for the copy of an archive held in memory
  std::string tempFolder;    // where that copy goes; empty: the system's temporary folder
};

// Opens a document by its content: from the file `realName`, or (inMemory) from the file buffer,
// or, with both names empty, a new bank set. A document from a file is named by the file's own
// name, whatever `displayName` says; one from the buffer by `displayName`. `fileType` receives the
// type found. Returns the window, or nullptr when nothing was opened. Content that is none of the
// program's own types is refused with a message; it is never handed to the system to run.
DocumentWindow* OpenFileByType(OpenFileContext& context, std::string& displayName,
                               std::string& realName, bool inMemory, FileTypeCode& fileType,
                               bool setCreator);

}  // namespace tnr
