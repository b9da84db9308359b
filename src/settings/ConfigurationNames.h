#pragma once
#include <array>
#include <string>

#include "model/Configuration.h"
#include "platform/Registry.h"

namespace tnr {

// The rules of the configuration names dialog: the five slots' names as the user sees and edits
// them. A slot with no stored name shows its default name and is written only once edited, so
// that a default is never stored by just pressing OK. Texts are UTF-8 here and Windows-1252 in
// the settings.
class ConfigurationNames {
 public:
  static constexpr int kSlots = Configuration::kSlotCount;

  ConfigurationNames(Registry& registry, const Configuration& configuration)
      : registry_(registry), configuration_(configuration) {}

  // Reads the five names; every box counts as unedited.
  void Load();
  const std::string& Name(int slot) const { return names_[Index(slot)]; }
  // The box still shows the default name, unedited.
  bool ShowsDefault(int slot) const { return defaults_[Index(slot)]; }
  int CurrentSlot() const { return configuration_.CurrentSlot(); }

  // The text of a box changed (by the user: changes while loading do not count).
  void Edited(int slot, std::string text);
  // Writes every edited box, an emptied one too; the others stay as they are.
  void Ok();

  // Set while the dialog fills its boxes.
  bool loading = false;

 private:
  static size_t Index(int slot) { return slot >= 0 && slot < kSlots ? static_cast<size_t>(slot) : 0; }

  Registry& registry_;
  const Configuration& configuration_;
  std::array<std::string, kSlots> names_;
  std::array<bool, kSlots> defaults_{};
};

}  // namespace tnr
