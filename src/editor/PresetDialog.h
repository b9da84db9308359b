#pragma once
// The editor's preset list and "Add" button over the preset rules, and the modal dialog that
// stores the page as a user preset: the user picks the slot to replace and types its name.
#include <QDialog>
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "editor/PagePresets.h"
#include "foundation/SystemFont.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace tnr {

class Button;
class EditCombo;
struct Themes;

// "User presets...": one entry per user slot of the page, the name box, OK and Cancel. It keeps
// nothing but its controls; OK hands the slot and the name to the page's preset rules.
class AddUserPreset : public QDialog {
  Q_OBJECT
 public:
  static constexpr int32_t kClientWidth = 3030, kClientHeight = 4230;
  static constexpr int32_t kLineTop = 3690;

  AddUserPreset(PagePresets* editor, const ProgramFont& font, const Themes* themes, QWidget* owner = nullptr);

  // The slots of the page listed with their stored names, the first chosen and its name in the
  // box; names of at most maxLen characters; the hint names the model.
  void SetParameters(int32_t& pType, int32_t& nPre, int32_t& maxLen);

  QLabel* Label1(int i) const { return labels_[i]; }
  QListWidget* List1() const { return list_; }
  QLineEdit* Text1() const { return text_; }
  Button* OkButton() const { return ok_; }
  Button* CancelButton() const { return cancel_; }

  void OkClick();
  void CancelClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PagePresets* editor_;
  const Themes* themes_;
  QLabel* labels_[3] = {};
  QListWidget* list_ = nullptr;
  QLineEdit* text_ = nullptr;
  Button* ok_ = nullptr;
  Button* cancel_ = nullptr;
};

// The window's side of the preset rules: the list and "Add" show their state, a choice in the
// list applies it, "Add" opens the dialog.
class PresetPanel : public QObject, public PresetView {
  Q_OBJECT
 public:
  PresetPanel(PagePresets& presets, EditCombo* list, Button* add, QWidget* window, const ProgramFont& font,
              const Themes* themes);

  void ShowPresetList() override;
  void ShowPresetEntry(int index) override;
  void OpenUserPresetDialog() override;
  // Called with the dialog while it is open (tests drive it there); empty: none.
  std::function<void(AddUserPreset&)> dialogOpened;

 private:
  PagePresets& presets_;
  EditCombo* list_;
  Button* add_;
  QWidget* window_;
  const ProgramFont& font_;
  const Themes* themes_;
  bool filling_ = false;
};

}  // namespace tnr
