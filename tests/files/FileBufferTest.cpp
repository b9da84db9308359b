/*
 * Checks FileBuffer's holder rule and AppendTextToBuffer's line format. Only the code that
 * acquired the buffer may assign, append, resize, write or release it; while another code holds
 * it, these calls fail and leave it unchanged. Report text is added as CRLF-ended lines, and a
 * single zero always stays at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/FileBuffer.h"

namespace tnr {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(FileBufferTest, OnlyTheHolderChangesOrReleasesIt) {
  FileBuffer buf;
  EXPECT_EQ(buf.FileBufferBusy(), FileBuffer::kFree);
  const Bytes file = {1, 2, 3};
  // Nobody holds it: nobody fills it.
  EXPECT_FALSE(buf.Assign(FileBuffer::kFileRead, file));
  // kFree cannot act as a holder, and an unknown code such as 5 cannot acquire the buffer.
  EXPECT_FALSE(buf.Release(FileBuffer::kFree));
  EXPECT_FALSE(buf.Acquire(FileBuffer::kFree));
  EXPECT_FALSE(buf.Acquire(5));

  ASSERT_TRUE(buf.Acquire(FileBuffer::kMidiInput));
  EXPECT_EQ(buf.FileBufferBusy(), FileBuffer::kMidiInput);
  // A second user is refused, also one with the same code.
  EXPECT_FALSE(buf.Acquire(FileBuffer::kFileRead));
  // Acquiring does not nest: the current holder is refused a second time too.
  EXPECT_FALSE(buf.Acquire(FileBuffer::kMidiInput));
  EXPECT_FALSE(buf.Assign(FileBuffer::kFileRead, file));
  EXPECT_FALSE(buf.Resize(FileBuffer::kZipEntry, 10));
  EXPECT_FALSE(buf.Append(FileBuffer::kDownload, file));
  EXPECT_TRUE(buf.Writable(FileBuffer::kFileRead).empty());
  EXPECT_FALSE(buf.Release(FileBuffer::kFileRead));
  EXPECT_TRUE(buf.Empty());

  // The holder fills it, and it grows as bytes arrive.
  EXPECT_TRUE(buf.Assign(FileBuffer::kMidiInput, file));
  // Starting from three bytes, 1000 appends of three more give 3003 bytes, and the last byte is 3.
  for (int k = 0; k < 1000; ++k) ASSERT_TRUE(buf.Append(FileBuffer::kMidiInput, file));
  EXPECT_EQ(buf.Size(), 3003u);
  EXPECT_EQ(buf.Bytes()[3002], 3);
  // Writable returns a view of the same storage that Bytes reads.
  buf.Writable(FileBuffer::kMidiInput)[0] = 9;
  EXPECT_EQ(buf.Bytes()[0], 9);
  // Growing from 3003 to 3005 bytes adds zeros at the end.
  EXPECT_TRUE(buf.Resize(FileBuffer::kMidiInput, 3005));
  EXPECT_EQ(buf.Bytes()[3004], 0);

  // Release also empties the contents, so the next holder starts with nothing.
  EXPECT_TRUE(buf.Release(FileBuffer::kMidiInput));
  EXPECT_EQ(buf.FileBufferBusy(), FileBuffer::kFree);
  EXPECT_TRUE(buf.Empty());
  EXPECT_TRUE(buf.Acquire(FileBuffer::kFileRead));
}

TEST(FileBufferTest, ReportLinesEndInCrLfAndOneTrailingZero) {
  FileBuffer buf;
  ASSERT_TRUE(buf.Acquire(FileBuffer::kFileRead));
  // The call fails because kZipEntry is not the holder.
  EXPECT_FALSE(AppendTextToBuffer(buf, FileBuffer::kZipEntry, "x"));
  // The buffer starts as a single zero. Each line goes in before that zero, giving a, CR, LF, then
  // b, CR, LF, then the zero.
  ASSERT_TRUE(buf.Assign(FileBuffer::kFileRead, Bytes{0}));
  ASSERT_TRUE(AppendTextToBuffer(buf, FileBuffer::kFileRead, "a"));
  ASSERT_TRUE(AppendTextToBuffer(buf, FileBuffer::kFileRead, "b"));
  EXPECT_EQ(Bytes(buf.Bytes().begin(), buf.Bytes().end()),
            (Bytes{'a', '\r', '\n', 'b', '\r', '\n', 0}));
  // An empty buffer is a report without lines; ANSI bytes pass unchanged.
  FileBuffer fresh;
  ASSERT_TRUE(fresh.Acquire(FileBuffer::kFileRead));
  // An empty buffer still ends with exactly one zero. The byte E9h is copied unconverted, and an
  // empty string adds a bare CRLF.
  ASSERT_TRUE(AppendTextToBuffer(fresh, FileBuffer::kFileRead, "\xE9"));
  ASSERT_TRUE(AppendTextToBuffer(fresh, FileBuffer::kFileRead, ""));
  EXPECT_EQ(Bytes(fresh.Bytes().begin(), fresh.Bytes().end()),
            (Bytes{0xE9, '\r', '\n', '\r', '\n', 0}));
}

}  // namespace
}  // namespace tnr
