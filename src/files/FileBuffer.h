#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tnr {

// The one byte buffer through which every opened file, received dump, report, download and
// extracted zip entry passes. It has one holder at a time, named by its busy code; only the
// holder fills, changes or releases it, and releasing erases it. Anybody may read it.
class FileBuffer {
 public:
  // The busy codes: who holds the buffer.
  enum Holder : int32_t {
    kFree = 0,
    kFileRead = 1,   // a file or report read whole
    kMidiInput = 2,  // the MIDI input is open and collecting SysEx
    kDownload = 3,   // an update download
    kZipEntry = 4,   // an extracted zip entry
  };

  // The code of the current holder (kFree when nobody holds it).
  int32_t FileBufferBusy() const { return holder_; }
  bool IsHeldBy(int32_t holder) const { return holder != kFree && holder_ == holder; }

  // Takes the buffer for `holder` (1..4). False, with nothing changed, when it is held already,
  // also by the same code: two users never share it unknowingly.
  bool Acquire(int32_t holder);

  // Erases the buffer, frees its storage and marks it free. False, with nothing changed, when
  // `holder` does not hold it.
  bool Release(int32_t holder);

  // Changes by the holder; each is refused (false, nothing changed) for anybody else.
  bool Assign(int32_t holder, std::span<const uint8_t> bytes);
  bool Assign(int32_t holder, std::vector<uint8_t>&& bytes);  // takes the bytes without a copy
  bool Resize(int32_t holder, size_t size);  // new bytes are 0
  bool Append(int32_t holder, std::span<const uint8_t> bytes);
  // Writable view for the holder; empty for anybody else.
  std::span<uint8_t> Writable(int32_t holder);

  std::span<const uint8_t> Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }
  bool Empty() const { return bytes_.empty(); }

 private:
  int32_t holder_ = kFree;
  std::vector<uint8_t> bytes_;
};

// Adds the line and CR LF to a report being built in the buffer. The report keeps one zero byte
// at its end: the line overwrites it and a new zero follows. An empty buffer counts as a report
// of no lines. False, with nothing changed, when `holder` does not hold the buffer.
bool AppendTextToBuffer(FileBuffer& buffer, int32_t holder, std::string_view text);

}  // namespace tnr
