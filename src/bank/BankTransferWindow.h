#pragma once
#include "bank/BankDocument.h"
#include "transfer/TransferWindow.h"

namespace tnr {

// A bank window's document as the transfer panels use it.
class BankTransferWindow : public TransferWindow {
 public:
  explicit BankTransferWindow(BankDocument& document) : document_(document) {}

  int32_t PatchFormat() const override { return document_.PatchFormat(); }
  std::string Caption() const override { return document_.Caption(); }
  bool IsPresets() const override { return document_.IsPresets(); }
  int32_t PatchIndexCount() const override { return static_cast<int32_t>(document_.AllPatches().size()); }
  const cPatch* PatchAt(int32_t position) const override;
  int32_t patchCount() const override { return document_.patchCount(); }
  // The document places the patch and says what it could not; damage found in the reply is
  // told to the user as a damaged file is.
  bool LoadPatchDone(std::span<const uint8_t> received) override;

  BankDocument& Document() { return document_; }

 private:
  BankDocument& document_;
};

}  // namespace tnr
