#pragma once
#include <QDialog>
#include <array>

#include "settings/ConfigurationNames.h"

class QLabel;
class QLineEdit;

namespace tnr {

class Button;
struct ProgramFont;
struct Themes;

// The configuration names dialog: one box per configuration slot, the current slot marked; OK
// stores the boxes the user edited, Cancel nothing.
class SystemRename : public QDialog {
  Q_OBJECT

 public:
  // Client size and the separator above the buttons, in twips.
  static constexpr int32_t kWidth = 3615;
  static constexpr int32_t kHeight = 2400;
  static constexpr int32_t kLineY = 1845;

  SystemRename(Registry& registry, const Configuration& configuration, const ProgramFont& font, const Themes& themes,
               QWidget* owner = nullptr);

  ConfigurationNames& Names() { return names_; }
  QLabel* Number(int slot) const { return label1_[Index(slot)]; }
  QLineEdit* NameBox(int slot) const { return text1_[Index(slot)]; }
  Button* OkButton() const { return okButton_; }
  Button* CancelButton() const { return cancelButton_; }

  // Shown: the focus in the current slot's box, the caret after its last character.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static size_t Index(int slot) { return slot >= 0 && slot < ConfigurationNames::kSlots ? static_cast<size_t>(slot) : 0; }

  ConfigurationNames names_;
  const Themes& themes_;
  std::array<QLabel*, ConfigurationNames::kSlots> label1_{};
  std::array<QLineEdit*, ConfigurationNames::kSlots> text1_{};
  Button* okButton_;
  Button* cancelButton_;
};

}  // namespace tnr
