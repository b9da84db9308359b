// The root object of the Rackdata library: it keeps the library's state for as long as the library
// is loaded and hands it to every `PlugIn` it makes. The library opens the program's settings as
// the program does, in the native format.
#include <QObject>

#include "platform/QtSettingsStore.h"
#include "plugins/sysdata/RackdataPlugIn.h"
#include "shell/PlugInContract.h"

namespace tnr::rackdata {
namespace {

class Factory : public QObject, public PlugInFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TNR_PLUGIN_IID FILE "plugin.json")
  Q_INTERFACES(tnr::PlugInFactory)

 public:
  Factory() {
    state_.openStore = [](SettingsScope scope) -> std::unique_ptr<SettingsStore> {
      return std::make_unique<QtSettingsStore>(scope == SettingsScope::kUser ? QSettings::UserScope
                                                                              : QSettings::SystemScope);
    };
  }
  QObject* CreatePlugIn() override { return new PlugIn(state_); }

 private:
  RackdataState state_;
};

}  // namespace
}  // namespace tnr::rackdata

#include "RackdataModule.moc"
