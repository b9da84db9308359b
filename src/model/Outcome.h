#pragma once
#include <string>
#include <utility>

namespace tnr {

// What a step that can fail tells its caller: done, or failed and why. Every step of the core that
// reports a reason reports it this way, so a caller never has to guess whether a failure comes as
// false with a text beside it, as a code or as a special value. The reason is a text for the user
// (or the log); it is empty when whoever failed has told the user already.
class [[nodiscard]] Outcome {
 public:
  Outcome() = default;  // done
  static Outcome Done() { return {}; }
  static Outcome Failed(std::string reason) { return Outcome(std::move(reason)); }
  // Failed, and the user has been told already: the caller shows nothing more.
  static Outcome Told() { return Outcome(std::string()); }

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Empty when done.
  const std::string& Reason() const { return reason_; }

 private:
  explicit Outcome(std::string reason) : ok_(false), reason_(std::move(reason)) {}

  bool ok_ = true;
  std::string reason_;
};

}  // namespace tnr
