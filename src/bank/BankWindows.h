#pragma once
#include <cstdint>
#include <string>

#include "bank/SyxForm.h"
#include "files/FileBuffer.h"

namespace tnr {

// Makes the bank windows for the main window's list of documents: a new window under its key,
// its load from the file buffer, and the preset window of a model. Each window deletes itself
// when it closes.
class BankWindows {
 public:
  BankWindows(SyxFormServices& services, const FileBuffer& buffer, const int32_t& newWindowFormat)
      : services_(services), buffer_(buffer), newWindowFormat_(newWindowFormat) {}

  // A new, hidden window for the model of the next window, keyed `key`.
  SyxForm* MakeBankWindow(const std::string& key);
  // Loads what the file buffer holds (the file `path`, or data received from the unit) into the
  // window, or makes it a new set (no path, not in memory, setCreator). False when the window
  // holds nothing usable.
  bool LoadSyxFile(SyxForm& window, const std::string& path, const std::string& name,
                   bool alreadyInMemory, bool setCreator, FileTypeCode fileType);
  // The read-only preset window of the model, filled and hidden; nullptr for no model.
  SyxForm* MakePresetWindow(int32_t model, const std::string& key);

 private:
  SyxFormServices& services_;
  const FileBuffer& buffer_;
  const int32_t& newWindowFormat_;
};

}  // namespace tnr
