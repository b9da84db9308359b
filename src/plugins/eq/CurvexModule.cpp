// The root object of the Curvex library: it keeps the library's state for as long as the library
// is loaded and hands it to every `PlugIn` it makes.
#include <QObject>

#include "plugins/eq/CurvexPlugIn.h"
#include "shell/PlugInContract.h"

namespace tnr::curvex {
namespace {

class Factory : public QObject, public PlugInFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TNR_PLUGIN_IID FILE "plugin.json")
  Q_INTERFACES(tnr::PlugInFactory)

 public:
  QObject* CreatePlugIn() override { return new PlugIn(state_); }

 private:
  CurvexState state_;
};

}  // namespace
}  // namespace tnr::curvex

#include "CurvexModule.moc"
