#pragma once
#include <array>
#include <cstdint>

#include "model/Patch.h"

namespace tnr {

// Warning word of the GT-6 to GT-8 and GT-8 to GT-10 converters before any warning: bit 31
// selects their set of warning texts.
constexpr int32_t kSecondWarningSet = INT32_MIN;

// One conversion in progress: the working copy of the source bytes, and the only way the
// conversion writes the target. Every write is checked: a byte outside the target model's bytes
// is never written, and a value outside 0..127 is written as 0 with `fallbackWarning` set, so no
// byte above 127 ever reaches a patch.
class Conversion {
 public:
  // Takes the working copy (bytes 0..copyLast), starts the warning word, sets the target model
  // code (before any write, so block copies clip at the target's size) and clears bytes
  // 0..clearLast of the patch (copyLast when -1).
  Conversion(cPatch& patch, int32_t targetModel, int copyLast, int32_t initialFlags,
             int clearLast = -1);

  // The same for a conversion from `sourceModel`: the working copy holds only the source model's
  // bytes (0 beyond them, whatever a patch record carries there) and only the target model's bytes
  // are cleared, so nothing beyond the target model changes.
  static Conversion Between(cPatch& patch, int32_t sourceModel, int32_t targetModel,
                            int32_t initialFlags);

  // Working-copy byte i (0 outside the copy).
  int Src(int i) const { return i >= 0 && i <= copyLast_ ? src_[i] : 0; }
  // A 14-bit source value: high seven bits first.
  int Src14(int i) const { return Src(i) * 128 + Src(i + 1); }

  // Writes target byte t. Returns false (writing 0 and warning) when v is outside 0..127, and
  // false without writing when t is outside the target model.
  bool Set(int t, int v, int fallbackWarning);
  void Set14(int t, int v, int fallbackWarning);
  int Get(int t) const { return patch_.Data(t); }
  // ORs bits into target byte t (the GT-5 keeps switches as bits).
  void SetBits(int t, int bits) { Set(t, Get(t) | bits, -1); }

  // Element v of converter table k. When the table has no element there, or its element is the
  // no-equivalent mark, sets warning `bit` and gives `fallback`.
  int Table(int k, int v, int bit, int fallback = 0);

  // The source effect-chain order of `count` entries (at most kMaxChain) from byte `first`. A
  // valid list holds each block number 0..count-1 once; any other list gives the default order
  // 0, 1, ..., count-1 and the chain-order warning, so that no converter writes a chain longer
  // than its target's.
  static constexpr int kMaxChain = 16;
  std::array<int, kMaxChain> ChainOrder(int first, int count);

  void Warn(int bit) { patch_.SetErrorFlags(patch_.ErrorFlags() | static_cast<int32_t>(1u << bit)); }
  bool Warned(int bit) const { return (patch_.ErrorFlags() >> bit) & 1; }

  cPatch& Patch() { return patch_; }

 private:
  cPatch& patch_;
  int32_t target_;
  int copyLast_;
  std::array<uint8_t, 660> src_{};
};

}  // namespace tnr
