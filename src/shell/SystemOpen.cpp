/*
 * Opens web addresses and local documents through the launcher, once ClassifyOpenTarget has sorted
 * the target and each kind has passed its own checks; InternetConnected asks Qt's network
 * information whether the system is reachable.
 */
#include "shell/SystemOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QNetworkInformation>

#include "documents/OpenRules.h"

namespace tnr {

SystemOpener::SystemOpener(Launcher launcher) : launcher_(std::move(launcher)) {
  // An empty launcher falls back to the desktop's URL handler.
  if (!launcher_) launcher_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool SystemOpener::Open(const QString& target) const {
  switch (ClassifyOpenTarget(target.toStdString())) {
    case OpenTarget::WebAddress: {
      const QUrl url(target, QUrl::StrictMode);
      const QString scheme = url.scheme().toLower();
      // A classified web address is still refused unless it parses strictly, has a host and uses
      // http or https.
      if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
      return launcher_(url);
    }
    case OpenTarget::LocalDocument: {
      const QFileInfo info(target);
      if (!info.isFile()) return false;
      return launcher_(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    case OpenTarget::Refused:
      break;
  }
  return false;
}

bool InternetConnected() {
  // Loads a reachability backend only when none is loaded yet; if none loads, the state counts as
  // offline.
  if (!QNetworkInformation::instance() &&
      !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
    return false;
  const QNetworkInformation* info = QNetworkInformation::instance();
  return info && info->reachability() == QNetworkInformation::Reachability::Online;
}

}  // namespace tnr
