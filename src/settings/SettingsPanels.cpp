/*
 * Registers factories for the two settings panels, except where a panel of that name exists
 * already.
 */
#include "settings/SettingsPanels.h"

#include "settings/FileFolderControl.h"
#include "settings/UserInfoControl.h"
#include "foundation/PanelNames.h"

namespace tnr {

void RegisterSettingsPanels(PanelRegistry& registry, const SettingsPanelServices& services,
                            DocumentSettings& documents, FileDialogs& dialogs) {
  if (!registry.Has(kUserInfoPanel))
    registry.Register(kUserInfoPanel,
                      [services](QWidget* parent) -> DetailPanel* { return new UserInfoControl(services, parent); });
  if (!registry.Has(kFolderFilePanel))
    registry.Register(kFolderFilePanel, [services, &documents, &dialogs](QWidget* parent) -> DetailPanel* {
      return new FileFolderControl(services, documents, dialogs, parent);
    });
}

}  // namespace tnr
