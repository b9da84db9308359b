#pragma once
#include <QSettings>

namespace tnr {

// May the user change machine-wide settings: true when the system scope of the program's
// settings (the machine-wide defaults) can be written. Asked before writing machine-wide
// defaults, before placing plug-ins and by the update check.
bool HasAdminRights(QSettings::Format format = QSettings::NativeFormat);

}  // namespace tnr
