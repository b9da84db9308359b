#include "files/LibrarianFile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "files/FileHelpers.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// The file's numbers are big-endian: turned with SwapLong on a little-endian machine.
int32_t FileOrder(int32_t value) {
  return std::endian::native == std::endian::little ? SwapLong(value) : value;
}

void PutBigEndian(std::vector<uint8_t>& out, size_t at, int32_t value) {
  const int32_t v = FileOrder(value);
  std::memcpy(out.data() + at, &v, 4);
}

int32_t GetBigEndian(std::span<const uint8_t> buf, size_t at) {
  int32_t v;
  std::memcpy(&v, buf.data() + at, 4);
  return FileOrder(v);
}

}  // namespace

Outcome BuildGxgFile(const PatchCollection& patches, int32_t model, std::vector<uint8_t>& out) {
  if (model != kGT10) return Outcome::Failed("Librarian files hold GT-10 patches only");
  int32_t count = 0;
  for (const auto& p : patches)
    if (p && !p->Deleted()) ++count;
  std::vector<uint8_t> file(gxg::kHeaderSize, 0);
  std::memcpy(file.data(), gxg::kSignature, 32);
  PutBigEndian(file, gxg::kCountOffset, count);
  for (const auto& p : patches) {
    if (!p || p->Deleted()) continue;
    const size_t at = file.size();
    file.resize(at + gxg::kRecordSize, 0);
    PutBigEndian(file, at, gxg::kPatchRecordLength);
    PutBigEndian(file, at + 4, gxg::kPatchKind);
    PutBigEndian(file, at + 8, gxg::kPatchDataSize);
    const auto& bytes = p->Bytes();
    for (const gxg::Piece& piece : gxg::kPieces)
      std::copy(bytes.begin() + piece.first, bytes.begin() + piece.last + 1,
                file.begin() + static_cast<std::ptrdiff_t>(at + piece.offset));
  }
  out = std::move(file);
  return Outcome::Done();
}

bool LoadGxgFile(std::span<const uint8_t> buffer, PatchCollection& patches, PatchMap& map,
                 const GxgLoadOptions& options, UserMessages& messages) {
  // Shorter than the header and one patch record's pieces: nothing to read.
  if (buffer.size() < 1673) return false;
  if (!std::equal(buffer.begin(), buffer.begin() + 32, gxg::kSignature)) {
    messages.ShowMessage(kFormatDifferentText, MessageIcon::kExclamation, 0);
    return false;
  }
  const size_t size = buffer.size();
  size_t p = gxg::kHeaderSize;
  int loaded = 0;
  bool damaged = false;
  // Every record advances by at least its own three fields, so the walk ends.
  while (size - p >= gxg::kRecordFields) {
    const int32_t length = GetBigEndian(buffer, p);
    const int32_t kind = GetBigEndian(buffer, p + 4);
    const int32_t dataSize = GetBigEndian(buffer, p + 8);
    // The length must cover the kind and size fields and stay inside the file.
    if (length < 8 || static_cast<size_t>(length) > size - p - 4) {
      damaged = true;
      break;
    }
    if (kind == gxg::kPatchKind && dataSize == gxg::kPatchDataSize) {
      if (static_cast<size_t>(length) + 4 < gxg::kPiecesEnd) {
        damaged = true;
        break;
      }
      if (loaded == gxg::kMaxPatches) {
        messages.ShowMessage("Too many patches in file!\r\nSome patches have not been loaded",
                             MessageIcon::kExclamation, 0);
        return true;
      }
      auto patch = std::make_unique<cPatch>();
      patch->SetBank(loaded / 4);
      patch->SetNum(loaded % 4);
      patch->SetPatchFormat(kGT10);
      patch->SetOriginalPatchFormat(kGT10);
      patch->SetCreateDate(options.now);
      patch->SetCreator(options.userName);
      for (const gxg::Piece& piece : gxg::kPieces) {
        for (int i = piece.first; i <= piece.last; ++i) {
          uint8_t b = buffer[p + piece.offset + static_cast<size_t>(i - piece.first)];
          // A patch byte is a 7-bit unit value: anything above was damaged in the file. It is
          // kept as 0, as the writers do, and the user is told the file is not as expected.
          if (b > 0x7F) {
            b = 0;
            damaged = true;
          }
          patch->SetData(i, b);
        }
      }
      patches.push_back(std::move(patch));
      map[loaded / 4][loaded % 4] = static_cast<int32_t>(patches.size());
      ++loaded;
    }
    p += 4 + static_cast<size_t>(length);
  }
  if (damaged)
    messages.ShowMessage(kFormatDifferentText, MessageIcon::kExclamation, 0);
  return true;
}

}  // namespace tnr
