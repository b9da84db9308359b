#pragma once
// A fuzz input read front to back as the values a target needs. Past the end every value is 0
// (false, empty), so any input, even an empty one, gives a whole set of values. The same reading
// in the libFuzzer build and in the replays of the normal build, so that a saved input means the
// same to both.
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace tnr::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Remaining() const { return size_ - pos_; }

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }

  // sizeof(T) bytes, least significant first.
  template <std::integral T>
  T Integral() {
    using U = std::make_unsigned_t<T>;
    U v = 0;
    for (size_t k = 0; k < sizeof(T); ++k)
      v = static_cast<U>(v | static_cast<U>(static_cast<U>(Byte()) << (8 * k)));
    return static_cast<T>(v);
  }

  // A value from lo to hi (lo <= hi), from as many bytes as the width of the range needs.
  template <std::integral T>
  T InRange(T lo, T hi) {
    const uint64_t range = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    uint64_t v = 0;
    for (uint64_t seen = range; seen != 0; seen >>= 8) v = v << 8 | Byte();
    if (range != std::numeric_limits<uint64_t>::max()) v %= range + 1;
    return static_cast<T>(static_cast<uint64_t>(lo) + v);
  }

  // Eight bytes as a double; one that is not finite reads as 0.
  double Double() {
    const uint64_t bits = Integral<uint64_t>();
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return std::isfinite(d) ? d : 0;
  }

  // A double from lo to hi, from four bytes.
  double DoubleInRange(double lo, double hi) {
    const double fraction = Integral<uint32_t>() / static_cast<double>(UINT32_MAX);
    return lo + (hi - lo) * fraction;
  }

  // A length of two bytes (taken modulo maxLength + 1), then that many bytes, fewer at the end.
  std::string String(size_t maxLength) {
    size_t n = Integral<uint16_t>() % (maxLength + 1);
    if (n > Remaining()) n = Remaining();
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

  std::vector<uint8_t> Rest() {
    std::vector<uint8_t> rest(data_ + pos_, data_ + size_);
    pos_ = size_;
    return rest;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace tnr::fuzz
