/*
 * Lists the members of one zip archive and extracts a single member into a shared file buffer.
 * SetZipFile names the archive and empties the list, and Directory appends the archive's members
 * as entries. The 1-based accessors and UnzipToMemory read those entries, so Directory must run
 * after SetZipFile before any member can be found. Extraction checks the size cap and the buffer
 * before asking for a password and reading, and it takes the buffer only once the bytes are in
 * hand.
 */
#include "files/Unzip.h"

#include <utility>

#include "files/FileHelpers.h"
#include "files/ZipReader.h"

namespace tnr {
namespace {

constexpr const char* kTooLarge = "Entry larger than 32 MB";
constexpr const char* kBusy = "System is busy";

// Cuts only spaces, not tabs, from both ends: "  ab " gives first 2 and last 3, so substr(2, 2) is
// "ab"; a string of nothing but spaces gives an empty string.
std::string TrimBlanks(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

ZipPath SplitZipPath(std::string_view path) {
  const std::string whole = TrimAtNull(path);
  // For "a/b/c.syx" the last slash splits folder "a/b" from name "c.syx"; a folder member such as
  // "a/" gets an empty name, which AddDirectoryEntry uses to drop it.
  const size_t slash = whole.rfind('/');
  if (slash == std::string::npos) return {{}, whole};
  return {whole.substr(0, slash), whole.substr(slash + 1)};
}

const cUnzip::Entry* cUnzip::At(int32_t lIndex) const {
  // Index 1 is entries_[0]; 0, negatives and anything above the count give null, which each
  // accessor turns into its empty answer.
  if (lIndex < 1 || lIndex > FileCount()) return nullptr;
  return &entries_[static_cast<size_t>(lIndex - 1)];
}

std::string cUnzip::FileName(int32_t lIndex) const {
  const Entry* e = At(lIndex);
  return e ? e->FileName : std::string();
}

std::string cUnzip::FileDirectory(int32_t lIndex) const {
  const Entry* e = At(lIndex);
  return e ? e->FileDirectory : std::string();
}

int64_t cUnzip::FileSize(int32_t lIndex) const {
  const Entry* e = At(lIndex);
  return e ? e->FileSize : 0;
}

bool cUnzip::FileEncrypted(int32_t lIndex) const {
  const Entry* e = At(lIndex);
  return e && e->FileEncrypted;
}

void cUnzip::SetZipFile(const std::string& sFile) {
  zipFile_ = sFile;
  entries_.clear();
}

int32_t cUnzip::Directory() {
  std::vector<ZipMember> members;
  if (const Outcome listed = ZipReader::List(zipFile_, members); !listed) {
    messages_.ShowMessage(listed.Reason() + " doing unzip", MessageIcon::kExclamation,
                          kHelpUnzipError);
    return 0;
  }
  // A member whose size does not fit the entry's number is listed as the largest; the cap
  // refuses it when it is opened.
  for (const ZipMember& m : members)
    AddDirectoryEntry(m.name,
                      m.size > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(m.size),
                      m.encrypted, m.index);
  return 0;
}

void cUnzip::AddDirectoryEntry(const std::string& path, int64_t size, bool encrypted,
                               uint64_t member) {
  ZipPath split = SplitZipPath(path);
  if (split.name.empty()) return;  // a folder
  entries_.push_back({std::move(split.name), std::move(split.folder), size, encrypted, member});
}

Outcome cUnzip::UnzipToMemory(int32_t FileToUnzip, FileBuffer& buffer) {
  const Entry* e = At(FileToUnzip);
  if (!e || e->FileSize == 0) return Outcome::Told();
  // The cap and the buffer are checked before the password prompt, so a member that would be
  // refused anyway never asks the user for one.
  if (static_cast<uint64_t>(e->FileSize) > kMaxEntryBytes) return Outcome::Failed(kTooLarge);
  if (buffer.FileBufferBusy() != FileBuffer::kFree) return Outcome::Failed(kBusy);
  std::string password;
  if (e->FileEncrypted) {
    std::string prompt = "Enter password for: ";
    std::string name = e->FileDirectory.empty() ? e->FileName : e->FileDirectory + "/" + e->FileName;
    bool cancel = false;
    if (PasswordRequest) PasswordRequest(password, prompt, name, cancel);
    // Trimming happens after the handler returns, so a password of blanks counts as none and ends
    // the extraction like a cancel, with no reason.
    password = TrimBlanks(password);
    if (cancel || password.empty()) return Outcome::Told();
  }
  std::vector<uint8_t> bytes;
  std::string error;
  switch (ZipReader::Read(zipFile_, e->member, password, kMaxEntryBytes, bytes, error)) {
    case ZipReadResult::kDone:
      break;
    case ZipReadResult::kEmpty:
      return Outcome::Told();
    case ZipReadResult::kTooLarge:
      return Outcome::Failed(kTooLarge);
    case ZipReadResult::kSizeMismatch:
      return Outcome::Failed("Entry size does not match the archive's directory");
    case ZipReadResult::kFailed:
      return Outcome::Failed(error);
  }
  // The buffer is acquired only after a successful read, so every earlier return leaves it as it
  // was.
  if (!buffer.Acquire(FileBuffer::kZipEntry)) return Outcome::Failed(kBusy);
  buffer.Assign(FileBuffer::kZipEntry, std::move(bytes));
  return Outcome::Done();
}

}  // namespace tnr
