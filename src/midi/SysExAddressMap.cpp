#include "midi/SysExAddressMap.h"

#include <algorithm>

#include "model/ModelFacts.h"
#include "model/SystemDataStore.h"
#include "midi/SystemImage.h"

namespace tnr {
namespace {

using K = SysExTargetKind;

SysExTarget Area(K kind, int first, int last, int skip = 0) {
  SysExTarget t;
  t.kind = kind;
  t.first = first;
  t.last = last;
  t.skip = skip;
  return t;
}

SysExTarget Nibbles(int first, int count) {
  SysExTarget t = Area(K::kStore, first, first + count - 1);
  t.nibblePair = true;
  return t;
}

constexpr SysExTarget kNothing{};

// GT-5 entries of first byte 03 (five groups of 132 bytes).
constexpr int kS5Offset[15] = {0, 7, 12, 21, 26, 35, 39, 48, 71, 84, 90, 95, 102, 108, 116};
constexpr int kS5Length[15] = {7, 5, 9, 5, 9, 4, 9, 23, 13, 6, 5, 7, 6, 8, 16};

// GT-3 entries of first byte 03 (four groups of 117 bytes, stored as nibble pairs).
constexpr int kN3Offset[13] = {0, 10, 15, 24, 29, 41, 50, 69, 76, 82, 89, 95, 102};
constexpr int kN3Count[13] = {10, 5, 9, 5, 12, 9, 19, 7, 6, 7, 6, 7, 15};

// GT-8 groups of first byte 04 (nibble pairs): a3 0..32, then the even a3 64..82.
struct NibbleGroup {
  int base;
  int count;
};
constexpr NibbleGroup kN8Low[33] = {
    {13840, 5}, {13865, 6}, {13895, 7}, {13930, 7}, {13965, 5}, {13990, 5}, {14015, 3},
    {14030, 8}, {14070, 8}, {14110, 3}, {14125, 4}, {14145, 3}, {14160, 4}, {14180, 2},
    {14190, 7}, {14225, 7}, {14260, 7}, {14295, 6}, {14325, 8}, {14365, 3}, {14380, 8},
    {14420, 11}, {14475, 12}, {14535, 13}, {14600, 5}, {14625, 3}, {14640, 6}, {14670, 9},
    {14715, 9}, {14760, 17}, {14845, 7}, {14880, 3}, {14895, 4}};
constexpr NibbleGroup kN8High[10] = {{14915, 7},  {14985, 3},  {15015, 3}, {15045, 6},
                                     {15105, 17}, {15275, 11}, {15385, 24}, {15625, 7},
                                     {15695, 8},  {15775, 15}};

SysExTarget StoreGT3(uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4) {
  switch (a1) {
    case 0x00:
      return a2 == 0 && a3 == 0 ? Area(K::kStore, 0, 1) : kNothing;
    case 0x01:
      if (a2 == 0x00 && a3 == 0) return Area(K::kStore, 2, 6);
      if (a2 == 0x02 && a3 == 0) return Area(K::kStore, 7, 13);
      if (a2 == 0x03 && a3 == 0) return Area(K::kStore, 14, 23);
      if (a2 == 0x03 && a3 >= 16 && a3 <= 23) {
        const int s = 24 + 128 * (a3 - 16) + a4;
        return Area(K::kStore, s, s + 63);
      }
      if (a2 == 0x04 && a3 <= 28) return Area(K::kStore, 1048 + 12 * a3, 1048 + 12 * a3 + 11);
      if (a2 == 0x05 && a3 <= 18) return Area(K::kStore, 1396 + 96 * a3, 1396 + 96 * a3 + 191);
      return kNothing;
    case 0x02:
      return a3 == 0 ? Area(K::kStore, 3316, 3321) : kNothing;
    case 0x03:
      if (a2 > 3 || a3 > 12) return kNothing;
      return Nibbles(3322 + 117 * a2 + kN3Offset[a3], kN3Count[a3]);
    case 0x05:
      if (a2 > 3 || a3 > 12) return kNothing;
      return Area(K::kStore, 3790 + 143 * a2 + 11 * a3, 3790 + 143 * a2 + 11 * a3 + 10);
    default:
      return kNothing;
  }
}

SysExTarget ImageGT3(uint8_t a1, uint8_t a2, uint8_t a3) {
  if (a1 != 0x01) return kNothing;
  if (a2 == 0x00 && a3 == 0) return Area(K::kImage, 1, 5);
  if (a2 == 0x04 && a3 <= 28) return Area(K::kImage, 7 + 12 * a3, 7 + 12 * a3 + 11);
  if (a2 == 0x05 && a3 <= 18) return Area(K::kImage, 355 + 96 * a3, 355 + 96 * a3 + 191);
  return kNothing;
}

SysExTarget StoreGT5(uint8_t a1, uint8_t a2, uint8_t a3) {
  switch (a1) {
    case 0x00:
      return a2 == 0 && a3 == 0 ? Area(K::kStore, 4362, 4364) : kNothing;
    case 0x01:
      if (a2 == 0x00 && a3 == 0) return Area(K::kStore, 4365, 4370);
      if (a2 == 0x01 && a3 == 0) return Area(K::kStore, 4371, 4375);
      if (a2 == 0x02 && a3 == 0) return Area(K::kStore, 4376, 4381);
      if (a2 == 0x02 && a3 >= 16 && a3 <= 21) {
        const int s = 4382 + 128 * (a3 - 16);
        return Area(K::kStore, s, s + 127);
      }
      if (a2 == 0x03 && a3 <= 1) return Area(K::kStore, 5150 + 128 * a3, 5150 + 128 * a3 + 127);
      if (a2 == 0x03 && a3 == 2) return Area(K::kStore, 5406, 5497);
      if (a2 == 0x04 && a3 <= 1) return Area(K::kStore, 5498 + 7 * a3, 5498 + 7 * a3 + 13);
      if (a2 == 0x05 && a3 <= 1) return Area(K::kStore, 5512 + 10 * a3, 5512 + 10 * a3 + 19);
      return kNothing;
    case 0x02:
      return a3 == 0 ? Area(K::kStore, 5532, 5536) : kNothing;
    case 0x03: {
      if (a2 > 4 || a3 > 14) return kNothing;
      const int s = 5537 + 132 * a2 + kS5Offset[a3];
      return Area(K::kStore, s, s + kS5Length[a3] - 1);
    }
    case 0x05:
      if (a2 > 4 || a3 > 14) return kNothing;
      return Area(K::kStore, 6197 + 165 * a2 + 11 * a3, 6197 + 165 * a2 + 11 * a3 + 10);
    default:
      return kNothing;
  }
}

SysExTarget ImageGT5(uint8_t a1, uint8_t a2, uint8_t a3) {
  if (a1 != 0x01) return kNothing;
  if (a2 == 0x00 && a3 == 0) return Area(K::kImage, 1, 6);
  if (a2 == 0x03 && a3 <= 1) return Area(K::kImage, 7 + 128 * a3, 7 + 128 * a3 + 127);
  if (a2 == 0x03 && a3 == 2) return Area(K::kImage, 263, 354);
  if (a2 == 0x04 && a3 <= 1) return Area(K::kImage, 2275 + 7 * a3, 2275 + 7 * a3 + 13);
  if (a2 == 0x05 && a3 <= 1) return Area(K::kImage, 2289 + 10 * a3, 2289 + 10 * a3 + 19);
  return kNothing;
}

// GT-6 first byte 02: rows shared by store and image, at different places, and rows of the store alone.
SysExTarget StoreOrImageGT6(bool store, uint8_t a2, uint8_t a3, uint8_t a4) {
  const K kind = store ? K::kStore : K::kImage;
  auto item = [&](int storeBase, int imageBase, int step, int size) {
    const int s = (store ? storeBase : imageBase) + step * a3;
    return Area(kind, s, s + size - 1);
  };
  if (a2 == 0x00 && a3 == 0) return item(7025, 2, 0, 4);
  if (a2 == 0x04 && a3 <= 28) return item(8074, 7, 12, 12);
  if (a2 == 0x05 && a3 <= 18) return item(8422, 355, 96, 192);
  if (a2 == 0x06 && a3 <= 2) return item(10342, 2309, 9, 9);
  if (a2 == 0x07 && a3 <= 1) return item(10369, 2336, 5, 5);
  if (a2 == 0x08 && a3 <= 2) return item(10379, 2346, 5, 5);
  if (!store) return kNothing;
  if (a2 == 0x01 && a3 == 0) return Area(K::kStore, 7029, 7038);
  if (a2 == 0x02 && a3 == 0) return Area(K::kStore, 7039, 7049);
  if (a2 == 0x02 && a3 >= 16 && a3 <= 23) {
    const int s = 7050 + 128 * (a3 - 16) + a4;
    return Area(K::kStore, s, s + 63);
  }
  return kNothing;
}

SysExTarget StoreGT6(uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4) {
  switch (a1) {
    case 0x00: return a2 == 0 && a3 == 0 ? Area(K::kStore, 7022, 7023) : kNothing;
    case 0x01: return a2 == 0 && a3 == 0 ? Area(K::kStore, 7024, 7024) : kNothing;
    case 0x02: return StoreOrImageGT6(true, a2, a3, a4);
    case 0x03: return a3 == 0 ? Area(K::kStore, 10394, 10399) : kNothing;
    default: return kNothing;
  }
}

SysExTarget ImageGT6(uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4) {
  switch (a1) {
    case 0x01: return a2 == 0 && a3 == 0 ? Area(K::kImage, 1, 1) : kNothing;
    case 0x02: return StoreOrImageGT6(false, a2, a3, a4);
    default: return kNothing;
  }
}

// GT-8 first byte 03: the same rows for store and image.
SysExTarget StoreOrImageGT8Bank3(bool store, uint8_t a2, uint8_t a3) {
  const K kind = store ? K::kStore : K::kImage;
  auto item = [&](int storeBase, int imageBase, int step, int size) {
    const int s = (store ? storeBase : imageBase) + step * a3;
    return Area(kind, s, s + size - 1);
  };
  if (a2 == 0x00 && a3 <= 28) return item(11511, 7, 12, 12);
  if (a2 == 0x01 && a3 <= 18) return item(11859, 355, 96, 192);
  if (a2 == 0x02 && a3 <= 2) return item(13779, 2409, 7, 7);
  if (a2 == 0x03 && a3 <= 1) return item(13800, 2430, 5, 5);
  if (a2 == 0x04 && a3 <= 2) return item(13810, 2440, 5, 5);
  if (a2 == 0x05 && a3 <= 2) return item(13825, 2455, 5, 5);
  return kNothing;
}

SysExTarget StoreGT8(uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4) {
  switch (a1) {
    case 0x00:
      return a2 == 0 && a3 == 0 ? Area(K::kStore, 10400, 10401) : kNothing;
    case 0x01:
      if (a2 == 0x00 && a3 == 0) return Area(K::kStore, 10402 + a4, 10408);
      // The program's own files write the two bytes that the image keeps at 01 03 00 01.
      if (a2 == 0x03 && a3 == 0) return Area(K::kStore, 10409 + a4, 10427);
      if (a2 == 0x04 && a3 == 0) return Area(K::kStore, 10428, 10439);
      if (a2 == 0x04 && a3 >= 16 && a3 <= 23) {
        const int s = 10440 + 128 * (a3 - 16) + a4;
        return Area(K::kStore, s, s + 63);
      }
      if (a2 == 0x05 && a3 == 0) return Area(K::kStore, 11464, 11464);
      if (a2 == 0x10 && a3 == 0) return Area(K::kStore, 11465, 11504);
      return kNothing;
    case 0x02:
      return a3 == 0 ? Area(K::kStore, 11505, 11510) : kNothing;
    case 0x03:
      return StoreOrImageGT8Bank3(true, a2, a3);
    case 0x04: {
      const NibbleGroup* g = nullptr;
      if (a3 <= 32) g = &kN8Low[a3];
      else if (a3 >= 64 && a3 <= 82 && a3 % 2 == 0) g = &kN8High[(a3 - 64) / 2];
      if (!g) return kNothing;
      return Nibbles(g->base + g->count * a2, g->count);
    }
    case 0x06: {
      int s;
      if (a3 <= 32) s = 15925 + 60 * a3 + 12 * a2;
      else if (a3 >= 64 && a3 <= 82) s = 17905 + 120 * ((a3 - 64) / 2) + 12 * a2;
      else return kNothing;
      return Area(K::kStore, s, s + 11);
    }
    default:
      return kNothing;
  }
}

SysExTarget ImageGT8(uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4) {
  switch (a1) {
    case 0x01:
      // The store row takes a4 as an offset; the image row follows it so both stay aligned.
      if (a2 == 0x00 && a3 == 0) return Area(K::kImage, 2361 + a4, 2367);
      // The image keeps the second and third bytes only (store bytes 10410 and 10411): passed
      // over from the row's start, taken as they are from their own address.
      if (a2 == 0x03 && a3 == 0) return Area(K::kImage, 2368, 2369, a4 == 0 ? 1 : 0);
      if (a2 == 0x10 && a3 == 0) return Area(K::kImage, 2370, 2408);
      return kNothing;
    case 0x03:
      return StoreOrImageGT8Bank3(false, a2, a3);
    default:
      return kNothing;
  }
}

// The GT-10's Quick Settings: ten slots at 30 nn, each a patch's image and a text, also read at
// first byte 31.
bool IsQuickSettings(uint8_t a1) { return a1 == 0x30 || a1 == 0x31; }

SysExTarget StoreGT10(uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4) {
  if (a1 == 0x00) {
    const int n = 128 * a3 + a4;
    if (a2 == 0x00) return Area(K::kStore, 19105 + n, 19486);
    if (a2 == 0x01 && a3 <= 1) return Area(K::kStore, 19487 + n, 19691);
    if (a2 == 0x01) return Area(K::kStore, 19436 + n, 19768);
    // The MIDI programme-change map runs on to 00 02 08 7F (1152 bytes, as the unit's dump has it).
    if (a2 == 0x02) return Area(K::kStore, 19769 + n, 20920);
    return kNothing;
  }
  // Quick Settings: ten items of 2293 bytes.
  if (a2 > 9) return kNothing;
  const int b = 20922 + 2293 * a2;
  if (a3 <= 5) return Area(K::kStore, b + 128 * a3 + a4, b + 725);
  if (a3 >= 6 && a3 <= 9) return Area(K::kStore, b + 726 + 128 * (a3 - 6) + a4, b + 1209);
  if (a3 >= 10 && a3 <= 13) return Area(K::kStore, b + 1210 + 128 * (a3 - 10) + a4, b + 1692);
  if (a3 >= 64) return Area(K::kStore, b + 1693 + 128 * (a3 - 64) + a4, b + 2292);
  return kNothing;
}

// The GT-10 system bytes that a patch file carries (store 19169..19187, from address 00 00 00 40)
// are the window's image bytes 2470..2488; a longer message from the row's start covers them too.
SysExTarget ImageGT10(uint8_t a2, uint8_t a3, uint8_t a4) {
  constexpr int kFirstOffset = 0x40;
  constexpr int kCount = 2488 - 2470 + 1;
  if (a2 != 0x00) return kNothing;
  const int n = 128 * a3 + a4;
  if (n <= kFirstOffset) return Area(K::kImage, 2470, 2488, kFirstOffset - n);
  if (n < kFirstOffset + kCount) return Area(K::kImage, 2470 + n - kFirstOffset, 2488);
  return kNothing;
}

// The first address bytes of a model's user patches and of its temporary patch.
bool IsPatchFirstByte(const ModelFacts& f, uint8_t a1) {
  const int lastUser = f.userFirstByte + (f.UserPatches() - 1) / 128;
  return (a1 >= f.userFirstByte && a1 <= lastUser) || a1 == f.tempFirstByte;
}

// A fourth address byte other than 0 is taken only where a model really sends one.
bool FourthByteAllowed(int32_t model, uint8_t a1, uint8_t a2, uint8_t a4) {
  if (a4 == 0 || model == kGT10) return true;
  switch (model) {
    case kGT3: return a1 == 0x01 && a2 == 0x03 && a4 == 0x40;
    case kGT5: return a1 == 0x01 && a2 == 0x02 && a4 == 0x40;
    case kGT6: return a1 == 0x02 && a2 == 0x02 && a4 == 0x40;
    case kGT8:
      return a1 == 0x01 && ((a2 == 0x04 && a4 == 0x40) || (a2 == 0x00 && a4 == 0x01) ||
                            (a2 == 0x03 && a4 == 0x01));
    default: return false;
  }
}

// Keeps an area inside the model's part of the store, or inside the image.
SysExTarget Contain(SysExTarget t, int32_t model) {
  int lo, hi;
  if (t.kind == K::kStore) {
    const SystemDataStore::Area area = SystemDataStore::AreaOf(model);
    lo = area.first;
    hi = area.first + area.size - 1;
  } else if (t.kind == K::kImage) {
    lo = SystemImage::kFirst;
    hi = SystemImage::kLast;
  } else {
    return t;
  }
  if (t.first < lo || t.first > hi || t.last < t.first) return kNothing;
  t.last = std::min(t.last, hi);
  return t;
}

}  // namespace

SysExTarget LookUpSysExAddress(int32_t model, bool fromUnit, uint8_t a1, uint8_t a2, uint8_t a3,
                               uint8_t a4) {
  if (!IsModelCode(model)) return kNothing;
  // Each unit's edit buffer is also written at a second first byte (the program's own re-send
  // and editor link use it, and files from the field carry it): read it as the temporary patch.
  const ModelFacts& f = *FactsOf(model);
  if (a1 == f.tempAliasByte && a2 == 0) a1 = static_cast<uint8_t>(f.tempFirstByte);
  if (!FourthByteAllowed(model, a1, a2, a4)) return kNothing;

  SysExTarget t;
  if (IsPatchFirstByte(f, a1)) {
    PatchFromAddress(a1, a2, t.bank, t.number, model);
    if (t.bank < 0) return kNothing;
    t.kind = K::kPatch;
    return t;
  }
  switch (model) {
    case kGT3: t = fromUnit ? StoreGT3(a1, a2, a3, a4) : ImageGT3(a1, a2, a3); break;
    case kGT5: t = fromUnit ? StoreGT5(a1, a2, a3) : ImageGT5(a1, a2, a3); break;
    case kGT6: t = fromUnit ? StoreGT6(a1, a2, a3, a4) : ImageGT6(a1, a2, a3, a4); break;
    case kGT8: t = fromUnit ? StoreGT8(a1, a2, a3, a4) : ImageGT8(a1, a2, a3, a4); break;
    case kGT10:
      // The Quick Settings at first bytes 30 and 31 are taken from the unit only: files from the
      // field hold whole patches there, which would silently replace the unit's Quick Settings
      // kept in the store.
      if (fromUnit && (a1 == 0x00 || IsQuickSettings(a1))) t = StoreGT10(a1, a2, a3, a4);
      else if (a1 == 0x00) t = ImageGT10(a2, a3, a4);
      break;
  }
  return Contain(t, model);
}

bool IsUnknownInAFile(int32_t model, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4) {
  if (model == kGT10 && IsQuickSettings(a1)) return true;
  // Below the patches lies the unit's system area: bytes of it that no table names are the unit's
  // own settings, never a patch, and real system dumps carry some; saying so at every open of such
  // a dump would only teach the user to skip the message.
  const ModelFacts* f = FactsOf(model);
  if (f && a1 < f->userFirstByte) return false;
  const SysExTarget fromUnit = LookUpSysExAddress(model, true, a1, a2, a3, a4);
  return fromUnit.kind != K::kStore;
}

void PatchFromAddress(uint8_t a1, uint8_t a2, int32_t& bank, int32_t& number, int32_t model) {
  bank = -1;
  const ModelFacts* f = FactsOf(model);
  if (!f || a1 < f->userFirstByte) return;
  const int n = (a1 - f->userFirstByte) * 128 + a2;
  if (n == (f->tempFirstByte - f->userFirstByte) * 128) {
    bank = kTempBank;
    number = 0;
  } else if (n < f->UserPatches()) {
    bank = n / f->patchesPerBank;
    number = n % f->patchesPerBank;
  }
}

}  // namespace tnr
