#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tnr {

// The message a second start sends: a 32-bit big-endian count of files, then for each file a
// 32-bit big-endian length and that many bytes of its path (UTF-8 of the file system's name). No
// files (a count of 0): the running program only comes forward. Empty paths are left out.
inline constexpr uint32_t kHandOverCap = 4096;      // bytes of one path
inline constexpr uint32_t kHandOverMaxFiles = 256;  // files of one message
std::string EncodeHandOver(const std::vector<std::string>& paths);

// What became of a later start's files.
enum class HandOverResult {
  kTaken,      // the running program took them and opens them
  kNoProgram,  // no running program of this user's could be reached: this start runs the program
  kNotTaken,   // the running program ended, or closed the hand-over, without taking them
  kNotYet,     // the running program has not taken them in the time given (it may be asking something)
};

// Takes the bytes of one message as they arrive. Done once the whole message is in; Invalid for
// more files or a longer path than the caps allow, an empty path, or a path holding a zero byte.
class HandOverReader {
 public:
  enum class State { kMore, kDone, kInvalid };
  State Feed(std::string_view bytes);
  State Current() const { return state_; }
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  // The next 32-bit number of the buffer from `pos_` on, when all four bytes are in.
  bool TakeNumber(uint32_t& n);
  State Invalid();
  std::string buffer_;
  size_t pos_ = 0;
  int64_t files_ = -1;  // -1 until the count is in
  std::vector<std::string> paths_;
  State state_ = State::kMore;
};

}  // namespace tnr
