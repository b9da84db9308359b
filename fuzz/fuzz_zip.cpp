// The zip archive object: the input is written as an archive file, listed, and every member is
// taken out (an encrypted one with the password "x"). Whatever the archive says, a member that
// comes out is exactly as long as it was listed and no longer than the cap, and a member that
// does not leaves the file buffer free.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "files/FileBuffer.h"
#include "files/Unzip.h"

namespace {

using namespace tnr;

std::string ArchivePath() {
  return (std::filesystem::temp_directory_path() / ("tnr-fuzz-zip-" + std::to_string(getpid()) + ".zip"))
      .string();
}

}  // namespace

// libzip 1.7 keeps a few hundred bytes of some damaged archives that it opens, however they are
// closed; that is its own, and the search goes on past it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libzip.so"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ArchivePath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fuzz::QuietMessages quiet;
  cUnzip unzip(quiet);
  unzip.PasswordRequest = [](std::string& password, std::string&, std::string&, bool&) { password = "x"; };
  unzip.SetZipFile(path);
  unzip.Directory();
  FileBuffer buffer;
  for (int32_t i = 1; i <= unzip.FileCount(); ++i) {
    if (unzip.UnzipToMemory(i, buffer)) {
      TNR_FUZZ_CHECK(buffer.FileBufferBusy() == FileBuffer::kZipEntry);
      TNR_FUZZ_CHECK(static_cast<int64_t>(buffer.Size()) == unzip.FileSize(i));
      TNR_FUZZ_CHECK(buffer.Size() <= cUnzip::kMaxEntryBytes);
      buffer.Release(FileBuffer::kZipEntry);
    } else {
      TNR_FUZZ_CHECK(buffer.FileBufferBusy() == FileBuffer::kFree);
    }
  }
  std::remove(path.c_str());
  return 0;
}
