#pragma once
#include <QString>

#include "settings/FileFolderSettings.h"
#include "settings/SettingsPanel.h"

class QFileSystemModel;
class QPlainTextEdit;
class QToolButton;
class QTreeView;

namespace tnr {

class FileDialogs;
struct DocumentSettings;

// The folders and files panel: the folder the file dialogs start in, the save prompts, keep the
// main window on top, and how zip entries open. The folder list is one tree of the computer's
// folders (drives at the top on Windows), placed once at the start-up folder; OK stores the folder
// last chosen in it.
class FileFolderControl : public SettingsPanel {
  Q_OBJECT

 public:
  static constexpr int32_t kWidth = 6240;
  static constexpr int32_t kHeight = 4860;
  static constexpr int32_t kLineY = 4245;

  // `documents`: the program's flags of the document windows, which follow OK at once.
  FileFolderControl(const SettingsPanelServices& services, DocumentSettings& documents, FileDialogs& dialogs,
                    QWidget* parent = nullptr);

  FileFolderSettings& Rules() { return static_cast<FileFolderSettings&>(PanelRules()); }
  QTreeView* FolderList() const { return dir1_; }
  QFileSystemModel* Folders() const { return model_; }
  // "Drive not ready", shown in the folder list's place.
  QPlainTextEdit* NotReady() const { return text1_; }
  QToolButton* UpButton() const { return up_; }
  CheckGlyph* Picture(FileFolderSettings::Option o, int index = 0) const;
  CheckLabel* Caption(FileFolderSettings::Option o, int index = 0) const;

  // A folder chosen as a click in the folder list chooses it.
  void ChooseFolder(const QString& folder);
  // Shows and highlights a folder in the list (without choosing it).
  void ShowFolder(const QString& folder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Up();
  void FollowHighlighted();

  DocumentSettings& documents_;
  FileDialogs& dialogs_;
  FileFolderSettings::Parts parts_;
  QFileSystemModel* model_;
  QTreeView* dir1_;
  QPlainTextEdit* text1_;
  QToolButton* up_;
  // The list scrolls to its highlighted folder as folders load, until the user picks one.
  bool following_ = true;
};

}  // namespace tnr
