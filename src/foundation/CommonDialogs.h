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
// extension can follow a change of the file type. A dialog given a file with its folder (Save As
// of a file on disk) starts in that folder; any other starts in the dialogs' folder: the start-up
// folder until a dialog is confirmed, then the folder of the file chosen last, as the system's
// own dialogs do; with neither, the user's home folder. Qt's memory of the folder a dialog last
// looked into (also a cancelled one) never decides.
class FileDialogs {
 public:
  explicit FileDialogs(Registry& registry) : registry_(registry) {}

  // Takes the start-up folder ("Startup" "Directory") as the dialogs' folder.
  void SetDialogFolder();
  // The dialogs' folder: the start-up folder or the folder of the file chosen last; empty for
  // none (the home folder serves).
  const std::string& InitialFolder() const { return initialFolder_; }
  // The folder a dialog given `fileName` starts in: that name's own folder when it has one that
  // exists, else the dialogs' folder when it exists, else the home folder.
  std::string StartFolder(const std::string& fileName) const;

  // Shows the open dialog (isSave false, whatever the kind) or the save dialog of kind, starting
  // with fileName (its name at most 256 characters). A name typed there is taken from the
  // dialog's folder; a typed folder ("../A") is entered. On OK: true, fileName the full path (no
  // "." or ".." in it),
  // fileTitle the name without its folder, kind the 1-based filter chosen; the chosen file's folder
  // becomes the dialogs' folder. On cancel false, nothing changed.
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
