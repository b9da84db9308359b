#include "platform/AdminRights.h"

namespace tnr {

bool HasAdminRights(QSettings::Format format) {
  const QSettings machine(format, QSettings::SystemScope, QStringLiteral("Kelvarin"), QStringLiteral("Sonvault"));
  return machine.isWritable();
}

}  // namespace tnr
