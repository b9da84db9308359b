#pragma once
#include "settings/SettingsPanel.h"

namespace tnr {

class FileDialogs;
class PanelRegistry;
struct DocumentSettings;

// Registers the patch creator panel and the folders and files panel by their names; a name
// registered already (a test's own panel) keeps its panel.
void RegisterSettingsPanels(PanelRegistry& registry, const SettingsPanelServices& services,
                            DocumentSettings& documents, FileDialogs& dialogs);

}  // namespace tnr
