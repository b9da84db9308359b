#include "model/SystemDataStore.h"

#include "model/ModelCodes.h"

namespace tnr {

SystemDataStore::Area SystemDataStore::AreaOf(int32_t model) {
  switch (model) {
    case kGT3: return {0, 4362};
    case kGT5: return {4362, 2660};
    case kGT6: return {7022, 3378};
    case kGT8: return {10400, 8705};
    case kGT10: return {19105, 24747};
    default: return {0, 0};
  }
}

int SystemDataStore::DeviceIdIndex(int32_t model) {
  int k = ModelSlot(model);
  return k < 0 ? -1 : 43852 + 2 * k;
}

int SystemDataStore::UseOwnIdIndex(int32_t model) {
  int k = ModelSlot(model);
  return k < 0 ? -1 : 43853 + 2 * k;
}

uint8_t SystemDataStore::EffectiveDeviceId(int32_t model, uint8_t globalDeviceId) const {
  int flag = UseOwnIdIndex(model);
  if (flag < 0 || bytes_[flag] == 0) return globalDeviceId;
  return bytes_[DeviceIdIndex(model)];
}

}  // namespace tnr
