#pragma once
// Root writes to read-only files and folders: a test that needs one to refuse a write acts as an
// ordinary user for a while. Unix only.
#if defined(__unix__)
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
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

// Runs `body` in a child process that is the ordinary user (without root's groups), for whom
// permissions hold as they do for a user, and gives what it returned; nothing when this process
// cannot become another user (it is no root) or the child did not end well. Only what is safe
// after a fork belongs in `body`: files and the core, no Qt windows.
inline std::optional<std::string> InChildAsOrdinaryUser(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return std::nullopt;
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGid) != 0 || ::setuid(kOrdinaryUid) != 0) ::_exit(2);
    const std::string text = body();
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(out[1], text.data() + done, text.size() - done);
      if (n <= 0) ::_exit(3);
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char chunk[512];
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return text;
}

}  // namespace tnr::testing
#endif
