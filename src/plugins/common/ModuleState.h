#pragma once
// What a plug-in library keeps while it is loaded: its root object holds one and hands it to every
// `PlugIn` object it makes, so that one object finds what an earlier one left.
#include <QObject>
#include <QPointer>

#include "plugins/common/HostFont.h"
#include "plugins/common/HostObject.h"

namespace tnr::plugins {

struct ModuleState {
  HostObject host;                 // `Interface`; cleared by `Quit`
  QPointer<QObject> ownerWindow;   // `Owner`; cleared by `Quit`
  HostFont hostFont;               // read by `Interface`
};

}  // namespace tnr::plugins
