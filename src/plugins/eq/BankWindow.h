#pragma once
// The bank window (`SyxForm`) that runs the EQ plug-in on its selected patch, reached by the
// member names of the contract (shell/PlugInContract.h, kBankWindowMembers), never through a C++
// type of the program. A member the window lacks, or one that throws, is logged and skipped: the
// call gives its fallback and the plug-in goes on.
#include <QObject>
#include <QPointer>
#include <optional>

namespace tnr::curvex {

class BankWindow {
 public:
  explicit BankWindow(QObject* window) : window_(window) {}

  std::optional<int> PatchFormat() const;          // none when the call failed
  std::optional<int> Data(int i, int j = -1) const;  // byte i (j -1) or offset j of block i
  void SetData(int i, int j, int b) const;
  void PlugInExiting() const;

 private:
  QPointer<QObject> window_;
};

}  // namespace tnr::curvex
