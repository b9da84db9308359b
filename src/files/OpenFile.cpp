#include "files/OpenFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>

#include "files/AtomicFile.h"
#include "files/FileHelpers.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;

bool IsBankType(FileTypeCode type) {
  return type == FileTypeCode::kPatch || type == FileTypeCode::kMidi ||
         type == FileTypeCode::kLibrarian;
}

// The first four bytes of a file; bytes it does not have (or cannot give) count as 0.
std::array<uint8_t, 4> FirstBytesOf(const std::string& path) {
  std::array<uint8_t, 4> bytes{};
  std::ifstream in(fs::path(path), std::ios::binary);
  if (in) in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  return bytes;
}

// A name that says the file holds patches: ".syx", ".mid" or ".gxg" in any case.
bool HasPatchFileName(const std::string& name) {
  std::string ext = fs::path(name).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".syx" || ext == ".mid" || ext == ".gxg";
}

// Reads the whole file into the buffer, which the caller holds for kFileRead. A file of no bytes
// gives one zero byte.
Outcome ReadWholeFile(const std::string& path, FileBuffer& buffer) {
  const Outcome unreadable = Outcome::Failed("The file cannot be read");
  std::ifstream in(fs::path(path), std::ios::binary | std::ios::ate);
  if (!in) return unreadable;
  const std::streamoff length = in.tellg();
  if (length < 0) return unreadable;
  try {
    if (!buffer.Resize(FileBuffer::kFileRead, length == 0 ? 1 : static_cast<size_t>(length)))
      return unreadable;
  } catch (const std::bad_alloc&) {
    return Outcome::Failed("Not enough memory for the file");
  } catch (const std::length_error&) {
    return Outcome::Failed("Not enough memory for the file");
  }
  if (length == 0) return Outcome::Done();
  std::span<uint8_t> dest = buffer.Writable(FileBuffer::kFileRead);
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(dest.data()), length)) return unreadable;
  return Outcome::Done();
}

// A copy of an archive held in memory, for the zip window, which reads archives from files. It is
// the user's alone, like the archive it came from, and is made only under a name that is free.
Outcome WritePrivateCopy(const std::string& path, std::string_view content) {
  FileWriteOptions options;
  options.userOnly = true;
  options.newFileOnly = true;
  return WriteFileAtomically(path, content, options);
}

// A new file "GT3....tmp" in `folder` holding `bytes`; its path, or empty when none could be made.
std::string WriteTempCopy(const fs::path& folder, std::span<const uint8_t> bytes) {
  std::random_device rd;
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path candidate = folder / ("GT3" + std::to_string(rd() % 100000000) + ".tmp");
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    if (WritePrivateCopy(candidate.string(), content)) return candidate.string();
    return {};
  }
  return {};
}

}  // namespace

FileTypeCode RecognizeFileType(std::span<const uint8_t> firstBytes) {
  uint8_t b[4] = {};
  for (size_t k = 0; k < 4 && k < firstBytes.size(); ++k) b[k] = firstBytes[k];
  auto is = [&](const char (&tag)[5]) {
    for (int k = 0; k < 4; ++k)
      if (b[k] != static_cast<uint8_t>(tag[k])) return false;
    return true;
  };
  if (b[0] == 'P' && b[1] == 'K' && b[2] == 0x03 && b[3] == 0x04) return FileTypeCode::kZip;
  if (is("MThd")) return FileTypeCode::kMidi;
  if (is("GXGL")) return FileTypeCode::kLibrarian;
  if (b[0] == 0xF0 && b[1] < 0x80 && b[2] < 0x80 && b[3] < 0x80) return FileTypeCode::kPatch;
  if (b[0] < 0x80 && b[1] < 0x80 && b[2] < 0x80 && b[3] < 0x80) return FileTypeCode::kText;
  return FileTypeCode::kUnknown;
}

std::string DocumentNames::NewDocumentName() {
  ++documentCounter_;
  return "Syx" + std::to_string(documentCounter_);
}

DocumentWindow* OpenFileByType(OpenFileContext& context, std::string& displayName,
                               std::string& realName, bool inMemory, FileTypeCode& fileType,
                               bool setCreator) {
  FileBuffer& buffer = context.buffer;
  UserMessages& messages = context.messages;
  displayName = TrimAtNull(displayName);
  realName = TrimAtNull(realName);
  // A file on disk goes by its own name however it was opened (a dialog, a drop, the command line,
  // the recent files, a restart); the window keeps the whole path as its file.
  if (!realName.empty() && !inMemory) displayName = LastPathElement(realName);
  const std::string path = realName.empty() ? displayName : realName;

  FileTypeCode type;
  if (path.empty()) {
    type = FileTypeCode::kPatch;  // a new or received bank set: nothing to read
  } else if (inMemory) {
    type = RecognizeFileType(buffer.Bytes());
  } else {
    type = RecognizeFileType(FirstBytesOf(path));
  }
  fileType = type;

  // Only what this call filled, or what was handed to it in the buffer, is released here: a new
  // empty window must not erase a receive that is running.
  bool ownsBuffer = inMemory;
  auto releaseBuffer = [&] {
    if (ownsBuffer && buffer.FileBufferBusy() != FileBuffer::kFree)
      buffer.Release(buffer.FileBufferBusy());
    ownsBuffer = false;
  };

  if (type == FileTypeCode::kUnknown) {
    // Unknown content could be a program: it is never handed on to be opened.
    releaseBuffer();
    messages.ShowMessage("Unable to open the file.\r\nUnknown file type.",
                         MessageIcon::kExclamation, kHelpUnknownFileType);
    return nullptr;
  }

  // An empty patch file reads as text: it would open as an empty text window.
  if (type == FileTypeCode::kText && HasPatchFileName(path)) {
    std::error_code ec;
    const bool empty = inMemory ? buffer.Size() == 0 : fs::is_regular_file(fs::path(path), ec) &&
                                                           fs::file_size(fs::path(path), ec) == 0 && !ec;
    if (empty) {
      releaseBuffer();
      messages.ShowMessage(kNoGtPatchesText, MessageIcon::kExclamation, 0);
      return nullptr;
    }
  }

  if ((IsBankType(type) || type == FileTypeCode::kText) && !path.empty() && !inMemory) {
    while (buffer.FileBufferBusy() != FileBuffer::kFree) {
      if (!messages.AskRetryCancel("System is busy, try opening file again?",
                                   MessageIcon::kQuestion, kHelpBufferBusy))
        return nullptr;
    }
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) {
      messages.ShowMessage("File doesn't exist any more", MessageIcon::kInformation, 0);
      return nullptr;
    }
    if (!buffer.Acquire(FileBuffer::kFileRead)) return nullptr;
    ownsBuffer = true;
    if (const Outcome read = ReadWholeFile(path, buffer); !read) {
      releaseBuffer();
      messages.ShowMessage("Unable to open the file.\r\n" + read.Reason(), MessageIcon::kExclamation,
                           0);
      return nullptr;
    }
  }

  bool fromMemory = false;
  if (type == FileTypeCode::kZip && inMemory) {
    // An archive inside an archive: the zip window reads archives from disk.
    std::error_code ec;
    fs::path folder = context.tempFolder.empty() ? fs::temp_directory_path(ec)
                                                 : fs::path(context.tempFolder);
    std::string copy = ec ? std::string() : WriteTempCopy(folder, buffer.Bytes());
    if (copy.empty()) {
      // No temporary file: the start folder under the entry's own name, but never over a file
      // that is there already.
      const std::string name = LastPathElement(displayName);
      const fs::path fallback = fs::path(context.startFolder) / name;
      Outcome written = Outcome::Failed("Cannot make a temporary copy of the archive " +
                                        std::string(1, '"') + name + '"');
      const std::string_view content(reinterpret_cast<const char*>(buffer.Bytes().data()),
                                     buffer.Size());
      if (!name.empty() && !context.startFolder.empty())
        written = WritePrivateCopy(fallback.string(), content);
      if (written) copy = fallback.string();
      if (copy.empty()) {
        releaseBuffer();
        messages.ShowMessage("Error while trying to save file\r\n(" + written.Reason() + ")",
                             MessageIcon::kExclamation, 0);
        return nullptr;
      }
    }
    realName = copy;
    releaseBuffer();
    fromMemory = true;
  }

  DocumentOpener& opener = context.opener;
  DocumentWindow* result = nullptr;
  DocumentKind kind = DocumentKind::kNone;
  if (IsBankType(type)) {
    if (context.newWindowFormat < 0) context.newWindowFormat = 0;
    DocumentWindow* window = opener.RequestingWindow();
    bool created = false;
    if (!window) {
      window = opener.NewBankWindow(context.names.NewDocumentName());
      created = window != nullptr;
    }
    if (window) {
      if (opener.LoadSyxFile(*window, realName, displayName, inMemory, setCreator, type)) {
        opener.ShowWindow(*window);
        result = window;
        kind = DocumentKind::kBank;
      } else if (created) {
        opener.UnloadWindow(*window);
      }
    }
    releaseBuffer();
    opener.ClearRequestingWindow();
  } else if (type == FileTypeCode::kText) {
    result = opener.OpenTextWindow(realName, displayName, inMemory, setCreator);
    kind = DocumentKind::kText;
    releaseBuffer();
  } else if (type == FileTypeCode::kZip) {
    result = opener.OpenZipWindow(realName, displayName, fromMemory);
    kind = DocumentKind::kZip;
    // The copy belongs to its window; without one nobody would remove it.
    if (!result && fromMemory) {
      std::error_code ec;
      fs::remove(fs::path(realName), ec);
    }
  }
  if (result) opener.CheckWindow(kind);
  return result;
}

}  // namespace tnr
