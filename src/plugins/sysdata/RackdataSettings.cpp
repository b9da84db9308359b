/*
 * Reads and writes single numbers of the "Multi" section, opening a fresh store through the given
 * opener on each call and releasing it when the call returns.
 */
#include "plugins/sysdata/RackdataSettings.h"

namespace tnr::rackdata {

bool ReadRegValue(const StoreOpener& open, SettingsScope scope, const QString& name, int32_t& result) {
  // Cleared before anything else, so every false return leaves 0 behind.
  result = 0;
  const std::unique_ptr<SettingsStore> store = open ? open(scope) : nullptr;
  if (!store) return false;
  const std::optional<int32_t> v = store->GetNumber(kSettingsSection, name.toStdString());
  if (!v) return false;
  result = *v;
  return true;
}

bool WriteRegValue(const StoreOpener& open, SettingsScope scope, const QString& name, int32_t value) {
  const std::unique_ptr<SettingsStore> store = open ? open(scope) : nullptr;
  return store && store->SetNumber(kSettingsSection, name.toStdString(), value);
}

QString LastPageName(int32_t model) { return QStringLiteral("SysLastDisp") + QString::number(model); }

}  // namespace tnr::rackdata
