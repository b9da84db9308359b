#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "files/SavePatchFile.h"
#include "platform/Registry.h"
#include "foundation/FileDialogKinds.h"
#include "foundation/Themes.h"

class QFileDialog;
class QWidget;

namespace tnr {

// The open and save dialogs of the program. Qt's own file dialog, so that the typed name's
// extension can follow a change of the file type. The initial folder is the start-up folder
// until a dialog is confirmed, then the folder the dialog remembers.
class FileDialogs {
 public:
  explicit FileDialogs(Registry& registry) : registry_(registry) {}

  // Takes the start-up folder ("Startup" "Directory") as the next dialog's initial folder.
  void SetDialogFolder();
  const std::string& InitialFolder() const { return initialFolder_; }

  // Shows the open dialog (isSave false, whatever the kind) or the save dialog of kind, starting
  // with fileName (at most 256 characters). On OK: true, fileName the full path, fileTitle the
  // name without its folder, kind the 1-based filter chosen. On cancel false, nothing changed.
  bool FileDialog(std::string& fileName, std::string& fileTitle, int& kind, QWidget* owner, bool isSave);

  // The dialog set up for a kind, not yet shown.
  std::unique_ptr<QFileDialog> MakeDialog(bool isSave, int kind, const std::string& fileName,
                                          QWidget* owner) const;

 private:
  Registry& registry_;
  std::string initialFolder_;
};

// The Qt name filters of a dialog: each description followed by its patterns, which the dialog
// keeps out of sight. Patterns match in any case ("*.syx" finds "BANK.SYX").
QStringList QtNameFilters(const FileDialogSpec& spec);
// The 1-based index of a name filter of the spec, 0 when it is none of them.
int FilterIndexOf(const FileDialogSpec& spec, const QString& nameFilter);

// The patch save dialog of the bank windows over the program's file dialogs.
class ShellSaveFileDialog : public SaveFileDialog {
 public:
  ShellSaveFileDialog(FileDialogs& dialogs, QWidget* owner) : dialogs_(dialogs), owner_(owner) {}
  bool AskFileName(std::string& path, int kind, int& filterIndex) override;

 private:
  FileDialogs& dialogs_;
  QWidget* owner_;
};

// The colour dialog starting at colour, with the program's sixteen custom colours. On OK: true,
// colour the choice and the custom colours kept; on cancel nothing changes.
bool ChooseColour(OleColour& colour, QWidget* owner, Themes& themes);

// Puts a window into the band of windows kept on top (or out of it) without moving, sizing or
// activating it.
void SetAlwaysOnTop(QWidget* window, bool onTop);

}  // namespace tnr
