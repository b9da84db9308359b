#pragma once
#include <array>
#include <cstdint>

namespace tnr {

// A bank window's own copy of the system data of its model, bytes 1 to 2488; each model fills
// the areas it has (see BuildMemoryImage).
class SystemImage {
 public:
  static constexpr int kFirst = 1;
  static constexpr int kLast = 2488;

  // Byte i; 255 outside 1..2488, where writes are ignored.
  uint8_t Get(int i) const { return i >= kFirst && i <= kLast ? bytes_[i] : 255; }
  void Set(int i, uint8_t b) {
    if (i >= kFirst && i <= kLast) bytes_[i] = b;
  }

  bool operator==(const SystemImage&) const = default;

 private:
  std::array<uint8_t, kLast + 1> bytes_{};  // index 0 unused
};

}  // namespace tnr
