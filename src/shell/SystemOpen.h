#pragma once
#include <QString>
#include <QUrl>
#include <functional>

namespace tnr {

// The system's "open" for web addresses and the program's information documents. Everything
// else (a program, a script, an unknown file, any other kind of address) is refused, whatever a
// web shortcut or the recent files hold.
class SystemOpener {
 public:
  // What really opens; tests record instead. The default is the desktop's URL handler.
  using Launcher = std::function<bool(const QUrl&)>;

  explicit SystemOpener(Launcher launcher = {});

  // An http or https address, or the full path of an existing ".htm", ".html", ".pdf" or ".doc"
  // file. False when refused or when the system could not open it.
  bool Open(const QString& target) const;

 private:
  Launcher launcher_;
};

// Whether the system says it is online; an unknown state counts as offline.
bool InternetConnected();

}  // namespace tnr
