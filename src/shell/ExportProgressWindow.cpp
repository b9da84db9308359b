/*
 * Shows a `ProgressForm` over the owner from `Open` to `Close`. `Open` does nothing while a form
 * is open, and `UpdateStatus` is ignored while none is. The destructor closes any form that
 * remains.
 */
#include "shell/ExportProgressWindow.h"

#include "model/Ansi.h"

namespace tnr {

ExportProgressWindow::ExportProgressWindow(QWidget* owner, const Themes& themes, const ProgramFont& font)
    : owner_(owner), themes_(themes), font_(font) {}

ExportProgressWindow::~ExportProgressWindow() { Close(); }

void ExportProgressWindow::Open() {
  if (form_) return;
  form_ = new ProgressForm(owner_, themes_, font_);
  // The closed form deletes itself, and the guarded `form_` then reads nullptr.
  form_->setAttribute(Qt::WA_DeleteOnClose);
  form_->show();
}

void ExportProgressWindow::UpdateStatus(const std::string& text, int32_t done, int32_t total) {
  if (!form_) return;
  form_->UpdateStatus(QString::fromStdString(AnsiToUtf8(text)), done, total);
}

void ExportProgressWindow::Close() {
  if (form_) form_->close();
  form_ = nullptr;
}

}  // namespace tnr
