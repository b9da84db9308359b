// Opening a file held in the file buffer by its content, with a bank window that reads it as the
// program does (SysEx walk, MIDI file walk or librarian file).
#include <filesystem>

#include "FuzzSupport.h"
#include "files/FileBuffer.h"
#include "files/LibrarianFile.h"
#include "files/OpenFile.h"

namespace {

using namespace tnr;

// Answers every checksum question with no, so a patch whose checksum does not match is not loaded
// anyway.
struct No : ChecksumQuestion {
  bool LoadAnyway(const std::string&) override { return false; }
};

struct Window : DocumentWindow {};

// Stands in for the program's windows. Every window request gets the one member window, and
// LoadSyxFile reads the buffer's bytes with the reader that the file type picks.
struct Opener : DocumentOpener {
  explicit Opener(FileBuffer& b) : buffer(b) {}
  DocumentWindow* RequestingWindow() override { return nullptr; }
  void ClearRequestingWindow() override {}
  DocumentWindow* NewBankWindow(const std::string&) override { return &window; }
  bool LoadSyxFile(DocumentWindow&, const std::string&, const std::string&, bool inMemory, bool,
                   FileTypeCode type) override {
    // The content must be read from the file buffer, never from a file on disk.
    TNR_FUZZ_CHECK(inMemory);
    PatchCollection patches;
    if (type == FileTypeCode::kLibrarian) {
      PatchMap map{};
      fuzz::QuietMessages quiet;
      return LoadGxgFile(buffer.Bytes(), patches, map, GxgLoadOptions{}, quiet);
    }
    SystemImage image;
    FileInfo info;
    SystemDataStore store;
    No no;
    ParseOptions options;
    // A MIDI file is walked as a MIDI file; every other type gets the plain SysEx walk.
    options.MidiFile = type == FileTypeCode::kMidi;
    return ParseSysExData(buffer.Bytes(), patches, image, info, store, no, options);
  }
  void ShowWindow(DocumentWindow&) override {}
  void UnloadWindow(DocumentWindow&) override {}
  DocumentWindow* OpenTextWindow(const std::string&, const std::string&, bool, bool) override {
    return &window;
  }
  DocumentWindow* OpenZipWindow(const std::string& realName, const std::string&, bool) override {
    std::error_code ec;
    // The error code keeps a missing file from throwing.
    std::filesystem::remove(realName, ec);
    return &window;
  }
  void CheckWindow(DocumentKind) override {}

  FileBuffer& buffer;
  Window window;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const FileTypeCode type = RecognizeFileType(bytes);
  // Any content gets one of these six codes; kNone never comes back from recognition.
  TNR_FUZZ_CHECK(type == FileTypeCode::kZip || type == FileTypeCode::kMidi ||
                 type == FileTypeCode::kLibrarian || type == FileTypeCode::kPatch ||
                 type == FileTypeCode::kText || type == FileTypeCode::kUnknown);

  // Built once per process; it serves as both folder arguments of the context.
  static const std::string temp = fuzz::ScratchFolder().string();
  FileBuffer buffer;
  // The buffer is taken for a file read before the bytes go in, as a caller holding it would. The
  // final check needs OpenFileByType to free it again.
  buffer.Acquire(FileBuffer::kFileRead);
  buffer.Assign(FileBuffer::kFileRead, bytes);
  DocumentNames names;
  Opener opener(buffer);
  fuzz::QuietMessages messages;
  int32_t format = 0;
  OpenFileContext context{buffer, names, opener, messages, format, temp, temp};
  std::string display = "entry.syx";
  std::string real = "entry.syx";
  FileTypeCode found = FileTypeCode::kNone;
  OpenFileByType(context, display, real, true, found, false);
  // The opener must reach the same type that RecognizeFileType found on the same bytes.
  TNR_FUZZ_CHECK(found == type);
  // The buffer handed in is always given back.
  TNR_FUZZ_CHECK(buffer.FileBufferBusy() == FileBuffer::kFree);
  return 0;
}
