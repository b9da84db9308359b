#pragma once
// The two settings of the system-data library, in the program's "Multi" section: the page shown
// last per model ("SysLastDisp" and the model code) in the user's own settings, and the popup's
// theme ("ColourSchemeX2") from the machine-wide defaults. The library opens its stores itself
// (the program's settings, by the program's names); it never creates the section.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/Settings.h"

namespace tnr::rackdata {

enum class SettingsScope { kUser, kSystem };

// Opens a store of the program's settings; null when there is none.
using StoreOpener = std::function<std::unique_ptr<SettingsStore>(SettingsScope)>;

inline constexpr const char* kSettingsSection = "Multi";

// A number of the "Multi" section. False, with `result` 0, when the store, the section or the
// value is missing or holds no number.
bool ReadRegValue(const StoreOpener& open, SettingsScope scope, const QString& name, int32_t& result);
// Writes a number into the "Multi" section; the store's own answer: false when the section is
// missing or the write did not reach the settings.
bool WriteRegValue(const StoreOpener& open, SettingsScope scope, const QString& name, int32_t value);

// "SysLastDisp" followed by the model code ("SysLastDisp8").
QString LastPageName(int32_t model);

}  // namespace tnr::rackdata
