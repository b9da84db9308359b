#pragma once
#include "files/SavePatchFile.h"

class QWidget;

namespace tnr {

// The system's save dialog over the bank window (owner), with the filters of each dialog kind.
class QtSaveFileDialog : public SaveFileDialog {
 public:
  explicit QtSaveFileDialog(QWidget* owner) : owner_(owner) {}
  bool AskFileName(std::string& path, int kind, int& filterIndex) override;

 private:
  QWidget* owner_;
};

}  // namespace tnr
