// The root object of the Linkboard library: it keeps the library's state for as long as the
// library is loaded and hands it to every `PlugIn` it makes.
#include <QObject>

#include "plugins/weblinks/LinkboardPlugIn.h"
#include "shell/PlugInContract.h"

namespace tnr::linkboard {
namespace {

class Factory : public QObject, public PlugInFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TNR_PLUGIN_IID FILE "plugin.json")
  Q_INTERFACES(tnr::PlugInFactory)

 public:
  QObject* CreatePlugIn() override { return new PlugIn(state_); }

 private:
  LinkboardState state_;
};

}  // namespace
}  // namespace tnr::linkboard

#include "LinkboardModule.moc"
