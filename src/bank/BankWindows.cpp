/*
 * Builds bank windows on the shared services; the new-window format is held by reference, so each
 * call reads its current value. A load packs its arguments and the file buffer's bytes into one
 * request for the window.
 */
#include "bank/BankWindows.h"

#include "model/ModelCodes.h"

namespace tnr {

SyxForm* BankWindows::MakeBankWindow(const std::string& key) {
  auto* w = new SyxForm(services_, newWindowFormat_);
  w->Document().MyKey = key;
  return w;
}

bool BankWindows::LoadSyxFile(SyxForm& window, const std::string& path, const std::string& name,
                              bool alreadyInMemory, bool setCreator, FileTypeCode fileType) {
  SyxLoadRequest r;
  r.path = path;
  r.name = name;
  r.AlreadyInMemory = alreadyInMemory;
  r.SetCreator = setCreator;
  r.FileFormat = fileType;
  r.newWindowFormat = newWindowFormat_;
  r.bytes = buffer_.Bytes();
  return window.LoadSyxFile(r);
}

SyxForm* BankWindows::MakePresetWindow(int32_t model, const std::string& key) {
  if (!IsModelCode(model)) return nullptr;
  // The format is the negated model code, for example -4 for model 4.
  auto* w = new SyxForm(services_, -model);
  w->Document().MyKey = key;
  // The half-built window is deleted here, so a failed load leaves nothing for the caller to own.
  if (!w->LoadPresets()) {
    delete w;
    return nullptr;
  }
  return w;
}

}  // namespace tnr
