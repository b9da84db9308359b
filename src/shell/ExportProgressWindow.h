#pragma once
#include <QPointer>

#include "files/ExportProgress.h"
#include "shell/ProgressForm.h"

namespace tnr {

// A long export's progress shown in the program's progress window, over the window that runs it.
// The window lives from Open to Close only.
class ExportProgressWindow : public ExportProgress {
 public:
  ExportProgressWindow(QWidget* owner, const Themes& themes, const ProgramFont& font);
  ~ExportProgressWindow() override;

  void Open() override;
  void UpdateStatus(const std::string& text, int32_t done, int32_t total) override;
  void Close() override;

  // The window while it is open (nullptr otherwise); tests read its label and bar.
  ProgressForm* Form() const { return form_; }

 private:
  QPointer<QWidget> owner_;
  const Themes& themes_;
  const ProgramFont& font_;
  QPointer<ProgressForm> form_;
};

}  // namespace tnr
