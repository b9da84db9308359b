/*
 * Lists and reads the members of a zip archive through libzip, and each call opens its own
 * read-only handle. OpenArchive opens the archive and turns libzip's error code into text through
 * ErrorText. The two unique_ptr wrappers discard the archive and close the member file on every
 * return path. Read checks the directory's declared size against the caller's limit before it
 * opens the member. It then reads exactly that many bytes and tries one more, so that data running
 * past the declared size is caught.
 */
#include "files/ZipReader.h"

#include <zip.h>

#include <memory>

namespace tnr {
namespace {

struct ArchiveCloser {
  // zip_discard closes and frees the archive without writing anything back; nothing is written to
  // an archive opened with ZIP_RDONLY.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using MemberFile = std::unique_ptr<zip_file_t, FileCloser>;

std::string ErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

Archive OpenArchive(const std::string& path, std::string& error) {
  int code = 0;
  Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &code));
  if (!archive) error = ErrorText(code);
  return archive;
}

}  // namespace

Outcome ZipReader::List(const std::string& path, std::vector<ZipMember>& members) {
  std::string error;
  Archive archive = OpenArchive(path, error);
  if (!archive) return Outcome::Failed(error);
  // Members are appended after whatever `members` already holds; a negative count from libzip runs
  // the loop zero times.
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // A failed stat ends the listing, but the members appended before it stay in `members`.
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
      return Outcome::Failed(zip_strerror(archive.get()));
    ZipMember m;
    m.index = static_cast<uint64_t>(i);
    // Fields that the stat does not mark as valid keep ZipMember's defaults.
    if (st.valid & ZIP_STAT_NAME) m.name = st.name;
    if (st.valid & ZIP_STAT_SIZE) m.size = st.size;
    m.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    members.push_back(std::move(m));
  }
  return Outcome::Done();
}

ZipReadResult ZipReader::Read(const std::string& path, uint64_t index, const std::string& password,
                              uint64_t maxBytes, std::vector<uint8_t>& bytes, std::string& error) {
  Archive archive = OpenArchive(path, error);
  if (!archive) return ZipReadResult::kFailed;
  zip_stat_t st;
  zip_stat_init(&st);
  // An unknown size is treated as failure, since the size limit and the read buffer both depend on
  // it.
  if (zip_stat_index(archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    error = zip_strerror(archive.get());
    return ZipReadResult::kFailed;
  }
  // Emptiness is tested before the limit, so a zero-size member gives kEmpty even when maxBytes is
  // 0.
  if (st.size == 0) return ZipReadResult::kEmpty;
  if (st.size > maxBytes) return ZipReadResult::kTooLarge;
  const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
  // The password reaches libzip only for a member whose stat shows an encryption method.
  MemberFile file(encrypted ? zip_fopen_index_encrypted(archive.get(), index, 0, password.c_str())
                            : zip_fopen_index(archive.get(), index, 0));
  if (!file) {
    error = zip_strerror(archive.get());
    return ZipReadResult::kFailed;
  }
  std::vector<uint8_t> data(static_cast<size_t>(st.size));
  size_t got = 0;
  // zip_fread may return fewer bytes than asked, so it loops; a 0 before the buffer is full means
  // the data is shorter than declared.
  while (got < data.size()) {
    const zip_int64_t n = zip_fread(file.get(), data.data() + got, data.size() - got);
    if (n < 0) {
      error = zip_file_strerror(file.get());
      return ZipReadResult::kFailed;
    }
    if (n == 0) return ZipReadResult::kSizeMismatch;
    got += static_cast<size_t>(n);
  }
  // Reading on to the end lets the library compare the check value, and shows data that goes on
  // past the declared size.
  uint8_t beyond = 0;
  const zip_int64_t more = zip_fread(file.get(), &beyond, 1);
  if (more < 0) {
    error = zip_file_strerror(file.get());
    return ZipReadResult::kFailed;
  }
  // Even one extra byte makes the data longer than declared, and `bytes` is then left unchanged.
  if (more > 0) return ZipReadResult::kSizeMismatch;
  bytes = std::move(data);
  return ZipReadResult::kDone;
}

}  // namespace tnr
