#include "files/SaveDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace tnr {

bool QtSaveFileDialog::AskFileName(std::string& path, int kind, int& filterIndex) {
  const std::vector<SaveFilter> filters = SaveDialogFilters(kind);
  QStringList labels;
  QStringList extensions;
  for (const SaveFilter& f : filters) {
    labels << QString::fromLatin1(f.label.c_str());
    extensions << QString::fromLatin1(f.extension.c_str());
  }
  QFileDialog dialog(owner_, QStringLiteral("Save Patch File As"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(labels);
  dialog.selectNameFilter(labels.first());
  dialog.setDefaultSuffix(QStringLiteral("syx"));
  // A name typed without an extension takes that of the format chosen.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& label) {
    const qsizetype i = labels.indexOf(label);
    if (i >= 0) dialog.setDefaultSuffix(extensions[i]);
  });
  // Paths are kept in the file system's own coding, as std::filesystem takes them.
  if (!path.empty()) dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(path)));
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  path = QFile::encodeName(chosen.first()).toStdString();
  filterIndex = static_cast<int>(labels.indexOf(dialog.selectedNameFilter())) + 1;
  return true;
}

}  // namespace tnr
