#pragma once
// Root writes to read-only files and folders: a test that needs one to refuse a write acts as an
// ordinary user for a while. Unix only.
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tnr::testing {

constexpr uid_t kOrdinaryUid = 65534;
constexpr gid_t kOrdinaryGid = 65534;

// Makes `path` the ordinary user's own, as the user's own settings are (as root; else it is ours).
inline bool GiveToOrdinaryUser(const std::string& path) {
  return ::geteuid() != 0 || ::chown(path.c_str(), kOrdinaryUid, kOrdinaryGid) == 0;
}

// While it lives, files are reached with the ordinary user's rights (as root; else with ours).
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() : root_(::geteuid() == 0) {
    if (root_) ok_ = ::setegid(kOrdinaryGid) == 0 && ::seteuid(kOrdinaryUid) == 0;
  }
  ~AsOrdinaryUser() {
    if (!root_) return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();  // the tests after it would run as another user
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool root_;
  bool ok_ = true;
};

}  // namespace tnr::testing
#endif
