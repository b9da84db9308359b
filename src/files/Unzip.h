#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/FileBuffer.h"
#include "files/UserMessages.h"
#include "model/Outcome.h"

namespace tnr {

// A member path split at its last "/" (after cutting it at its first NUL): the folder without
// the trailing "/", and the file name; a path without "/" is all file name.
struct ZipPath {
  std::string folder;
  std::string name;
};
ZipPath SplitZipPath(std::string_view path);

// The object that the zip window holds for one archive: lists the members and takes one member
// out into the file buffer. Member names are kept as the archive library gives them (UTF-8).
class cUnzip {
 public:
  // An entry is extracted whole into memory; nothing larger than the receive buffer is accepted.
  static constexpr uint64_t kMaxEntryBytes = uint64_t{32} << 20;

  explicit cUnzip(UserMessages& messages) : messages_(messages) {}

  // Asked for an encrypted member (fName, UTF-8) before it is read. The handler fills sPassword
  // (leading and trailing blanks are dropped; a blank one is none) or sets bCancel.
  std::function<void(std::string& sPassword, std::string& Prompt, std::string& fName,
                     bool& bCancel)>
      PasswordRequest;

  int32_t FileCount() const { return static_cast<int32_t>(entries_.size()); }
  // Members by 1-based index (1 to FileCount); an index outside gives "", 0 or false.
  std::string FileName(int32_t lIndex) const;
  std::string FileDirectory(int32_t lIndex) const;
  int64_t FileSize(int32_t lIndex) const;
  bool FileEncrypted(int32_t lIndex) const;

  const std::string& ZipFile() const { return zipFile_; }
  // A new archive: the list is emptied until Directory runs.
  void SetZipFile(const std::string& sFile);

  // Lists the archive's members after those listed before (folders are left out). An archive
  // that cannot be read is reported (the reason and " doing unzip") and lists nothing. Returns 0.
  int32_t Directory();

  // Takes member FileToUnzip out into the buffer, which it then holds as kZipEntry. Fails when
  // nothing was taken: a member of 0 bytes or no password given fail with no reason (there is
  // nothing to tell the user); a member above kMaxEntryBytes, one whose data does not match its
  // declared size, a wrong password, a damaged archive or a buffer held by someone else give the
  // reason. The buffer is free after a failure whenever it was free before.
  Outcome UnzipToMemory(int32_t FileToUnzip, FileBuffer& buffer);

 private:
  struct Entry {
    std::string FileName;
    std::string FileDirectory;
    int64_t FileSize = 0;
    bool FileEncrypted = false;
    uint64_t member = 0;  // the member's place in the archive's directory
  };
  const Entry* At(int32_t lIndex) const;
  void AddDirectoryEntry(const std::string& path, int64_t size, bool encrypted, uint64_t member);

  UserMessages& messages_;
  std::string zipFile_;
  std::vector<Entry> entries_;
};

}  // namespace tnr
