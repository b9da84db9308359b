/*
 * Finds where a model's system area, device id byte and use-own-id flag lie in the byte store by
 * reading the model's row of facts. It then picks the device id a model should use, either its own
 * byte or the global id.
 */
#include "model/SystemDataStore.h"

#include "model/ModelFacts.h"

namespace tnr {

// The last model's device id byte and its flag byte must be the final two bytes of the store, so
// changing kSize or the facts table without the other stops the build.
static_assert(SystemDataStore::kSize == kModelFacts[std::size(kModelFacts) - 1].deviceIdIndex + 2,
              "the store ends with the models' device id slots");

SystemDataStore::Area SystemDataStore::AreaOf(int32_t model) {
  const ModelFacts* f = FactsOf(model);
  return f ? Area{f->storeFirst, f->storeSize} : Area{0, 0};
}

int SystemDataStore::DeviceIdIndex(int32_t model) {
  const ModelFacts* f = FactsOf(model);
  return f ? f->deviceIdIndex : -1;
}

int SystemDataStore::UseOwnIdIndex(int32_t model) {
  const ModelFacts* f = FactsOf(model);
  return f ? f->deviceIdIndex + 1 : -1;
}

uint8_t SystemDataStore::EffectiveDeviceId(int32_t model, uint8_t globalDeviceId) const {
  int flag = UseOwnIdIndex(model);
  // An unknown model (flag -1) or a zero flag falls back to the global id; a nonnegative flag
  // means FactsOf found the model, so DeviceIdIndex is valid too.
  if (flag < 0 || bytes_[flag] == 0) return globalDeviceId;
  return bytes_[DeviceIdIndex(model)];
}

}  // namespace tnr
