// What a window knows of its file's bytes, compared with what stands at its path now.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string_view>

#include "../support/TempFolder.h"
#include "files/FileStamp.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tnr {
namespace {

#ifndef _WIN32
// A named pipe put in the file's place holds none of the bytes the window read: the check says so
// at once, rather than wait for somebody to write into the pipe (the save would hang).
TEST(FileStampTest, ANamedPipeInTheFilesPlaceIsAChangeToldAtOnce) {
  testing::TempFolder dir;
  const std::string pipe = dir / "set.syx";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto check = std::async(std::launch::async,
                          [&pipe] { return ChangedSince(pipe, StampOfBytes(std::string_view("old"))); });
  const bool ended = check.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!ended) {
    // A writer that comes and goes ends the wait, so that the test ends too.
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  ASSERT_TRUE(ended) << "the check waited for a writer to the pipe";
  EXPECT_TRUE(check.get());
}
#endif

}  // namespace
}  // namespace tnr
