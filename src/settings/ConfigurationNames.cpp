/*
 * Keeps the configuration slot names between the registry and the dialog. Load reads each slot's
 * stored name, falling back to the configuration's own slot name and marking it as default. Edited
 * replaces a name and clears that mark, and Ok writes only the slots no longer marked.
 */
#include "settings/ConfigurationNames.h"

#include "model/Ansi.h"

namespace tnr {

namespace {

constexpr const char* kNamesKey = "Multi\\SysIdTxt";

}  // namespace

void ConfigurationNames::Load() {
  for (int i = 0; i < kSlots; ++i) {
    std::string stored;
    registry_.GetRegValue(RegRoot::CurrentUser, kNamesKey, std::to_string(i), stored);
    const size_t k = Index(i);
    defaults_[k] = stored.empty();
    names_[k] = AnsiToUtf8(stored.empty() ? configuration_.SlotName(i) : stored);
  }
}

void ConfigurationNames::Edited(int slot, std::string text) {
  if (loading || slot < 0 || slot >= kSlots) return;
  names_[Index(slot)] = std::move(text);
  defaults_[Index(slot)] = false;
}

void ConfigurationNames::Ok() {
  for (int i = 0; i < kSlots; ++i)
    if (!defaults_[Index(i)])
      registry_.SetRegValue(RegRoot::CurrentUser, kNamesKey, std::to_string(i), Utf8ToAnsi(names_[Index(i)]), false);
}

}  // namespace tnr
