// The readers of the program's information blocks on raw bytes at any position, and the written
// blocks read back: every text and date the writer packs must come back unchanged. The input: a
// position (one byte, two from 248 bytes on), a switch byte; when it is even, the bytes to read
// from; when odd, the texts and dates to write (FuzzInput: each text a two-byte length and its
// bytes; the creation date eight bytes, the moment of saving four).
#include <cmath>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "midi/FileInfoBlock.h"
#include "midi/SysExParser.h"

namespace {
struct Yes : tnr::ChecksumQuestion {
  bool LoadAnyway(const std::string&) override { return true; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  fuzz::FuzzInput in(data, size);
  const size_t pos = in.InRange<size_t>(0, size + 8);
  const bool roundTrip = in.Bool();
  if (!roundTrip) {
    const std::vector<uint8_t> rest = in.Rest();
    const double date = ReadInfoDate(rest, pos);
    TNR_FUZZ_CHECK(std::isfinite(date) && date >= 0);
    const std::string text = ReadInfoText(rest, pos);
    TNR_FUZZ_CHECK(text.size() <= rest.size());
    return 0;
  }

  FileInfo written;
  written.createdBy = in.String(300);
  written.otherInfo = in.String(300);
  written.createdOn = in.Double();
  const double now = in.DoubleInRange(0, 2958465.99);
  const std::string user = in.String(300);
  const std::string song = in.String(300);
  std::vector<uint8_t> file;
  WriteFileInfoBlocks(file, written, false, user, now);
  // One GT-10 patch message for the patch blocks to belong to.
  const uint8_t patch[] = {0xF0, 0x41, 0x10, 0x00, 0x00, 0x2F, 0x12, 0x10, 0x00,
                           0x00, 0x00, 0x01, 0x6F, 0xF7};
  file.insert(file.end(), std::begin(patch), std::end(patch));
  WritePatchInfoBlocks(file, 0, user, song, written.otherInfo);

  PatchCollection patches;
  SystemImage image;
  FileInfo read;
  SystemDataStore store;
  Yes yes;
  ParseSysExData(file, patches, image, read, store, yes, ParseOptions{});
  TNR_FUZZ_CHECK(read.createdBy == written.createdBy);
  TNR_FUZZ_CHECK(read.lastSavedBy == user);
  TNR_FUZZ_CHECK(read.otherInfo == written.otherInfo);
  TNR_FUZZ_CHECK(std::fabs(read.lastSavedOn - now) < 1e-6);
  TNR_FUZZ_CHECK(patches.size() == 1);
  TNR_FUZZ_CHECK(patches[0]->Creator() == user.substr(0, cPatch::kMaxTextLength));
  TNR_FUZZ_CHECK(patches[0]->SongID() == song.substr(0, cPatch::kMaxTextLength));
  return 0;
}
