#pragma once
// What the plug-in host's tests share besides tests/support/PlugInRig.h: the call log of a loaded
// variant of the test plug-in.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QPluginLoader>
#include <QStringList>
#include <string>
#include <vector>

#include "../support/PlugInRig.h"

namespace tnr::testing {

// The calls that the plug-in objects of a loaded variant received, oldest first; the log is
// emptied, so that the next look shows only what came after.
inline std::vector<std::string> TakeCalls(const QString& file) {
  QPluginLoader loader(file);
  QObject* root = loader.instance();
  if (!root) {
    ADD_FAILURE() << "not loaded: " << file.toStdString();
    return {};
  }
  QStringList calls;
  EXPECT_TRUE(QMetaObject::invokeMethod(root, "Calls", Q_RETURN_ARG(QStringList, calls)));
  EXPECT_TRUE(QMetaObject::invokeMethod(root, "ClearCalls"));
  std::vector<std::string> out;
  for (const QString& c : calls) out.push_back(c.toStdString());
  return out;
}

// Whether any code of the variant `name` ever ran in this process.
inline bool EverLoaded(const char* name) {
  return qEnvironmentVariableIsSet((std::string("TNR_LOADED_") + name).c_str());
}

}  // namespace tnr::testing
