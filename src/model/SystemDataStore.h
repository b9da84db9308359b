#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace tnr {

// The system data of all five models in one byte array, with the device id each model uses:
// the models' areas one after the other, then per model its device id and its use-own-id flag
// (where each lies is in the model's row of facts).
class SystemDataStore {
 public:
  static constexpr int kSize = 43862;

  // Byte i; 255 outside the store, where writes are ignored.
  uint8_t Get(int i) const { return i >= 0 && i < kSize ? bytes_[i] : 255; }
  void Set(int i, uint8_t b) {
    if (i >= 0 && i < kSize) bytes_[i] = b;
  }

  std::span<uint8_t, kSize> Bytes() { return bytes_; }
  std::span<const uint8_t, kSize> Bytes() const { return bytes_; }
  void Clear() { bytes_.fill(0); }

  // The system area of a model: first byte and length; {0, 0} for an unknown model.
  struct Area {
    int first;
    int size;
  };
  static Area AreaOf(int32_t model);

  // Index of a model's device id byte and use-own-id flag, or -1 for an unknown model.
  static int DeviceIdIndex(int32_t model);
  static int UseOwnIdIndex(int32_t model);

  // The device id to use for a model: its own id when its flag is set, else the global one.
  uint8_t EffectiveDeviceId(int32_t model, uint8_t globalDeviceId) const;

 private:
  std::array<uint8_t, kSize> bytes_{};
};

}  // namespace tnr
