#pragma once
#include <array>

#include "settings/FileStatusRules.h"
#include "settings/SettingsPanel.h"

class QLabel;
class QListWidget;

namespace tnr {

class PanelRegistry;

// Where the five lists, their headings, the buttons and the status line go in a panel of the
// given size (all in twips).
struct StatusListsLayout {
  int32_t versionWidth = 0;
  int32_t dateWidth = 0;
  int32_t fileWidth = 0;
  std::array<int32_t, 5> listLeft{};   // FileList, VerList1, DateList1, VerList2, DateList2
  int32_t listHeight = 0;
  int32_t heading1Width = 0;
  int32_t headingWidth = 0;            // Heading2 and Heading3
  int32_t hideLeft = 0;
  int32_t updateLeft = 0;
  int32_t buttonTop = 0;
  int32_t lineY = 0;
};
StatusListsLayout LayOutStatusLists(int32_t width, int32_t height);

// The update check panel: the installed and the available versions and dates of the program, its
// data files, its plug-ins and other files, side by side in five lists that select together; the
// status line; Update where a newer package may be installed; "<< Hide".
class FileStatusControl : public SettingsPanel {
  Q_OBJECT

 public:
  static constexpr int32_t kWidth = 6330;
  static constexpr int32_t kHeight = 4860;
  enum ListIndex { kFileList, kVerList1, kDateList1, kVerList2, kDateList2, kListCount };

  FileStatusControl(const SettingsPanelServices& services, UpdateCheckServices update, QWidget* parent = nullptr);

  FileStatusRules& Rules() { return static_cast<FileStatusRules&>(PanelRules()); }
  QListWidget* List(int index) const { return lists_[static_cast<size_t>(index)]; }
  QLabel* StatusLine() const { return status_; }
  Button* UpdateButton() const { return updateButton_; }
  Button* HideButton() const { return hideButton_; }
  Heading* ListHeading(int index) const { return headings_[static_cast<size_t>(index)]; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddStatusRow(const StatusRow& row);
  void AddBlankStatusRow();
  void SyncStatusLists(int row);
  void LayOut();
  // The design width, or more where the program font needs it.
  int32_t FittingWidth() const;

  std::array<QListWidget*, kListCount> lists_{};
  std::array<Heading*, 3> headings_{};
  QLabel* status_ = nullptr;
  Button* updateButton_ = nullptr;
  Button* hideButton_ = nullptr;
};

// Registers the update check panel by its name; a name registered already (a test's own panel)
// keeps its panel.
void RegisterUpdateCheckPanel(PanelRegistry& registry, const SettingsPanelServices& services,
                              const UpdateCheckServices& update);

}  // namespace tnr
