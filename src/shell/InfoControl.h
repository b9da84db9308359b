#pragma once
#include <QString>

#include "foundation/DetailPanel.h"
#include "foundation/ProgramVersion.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"

class QLabel;
class QPlainTextEdit;

namespace tnr {

class Button;
class PanelRegistry;

// The information page: the program's name and version, its notice, the libraries it is built
// on with their notices, the no-warranty notice and the logo, closed with "<< Hide".
class InfoControl : public DetailPanel {
  Q_OBJECT

 public:
  // Panel size in twips; the painted band below the line holds the hide button.
  static constexpr int32_t kWidth = 6300;
  static constexpr int32_t kHeight = 4845;
  static constexpr int32_t kLineY = 4320;

  InfoControl(const ProgramFont& font, const Themes& themes, const ProgramVersion& version, QWidget* parent = nullptr);

  // Ends the page as "<< Hide" does.
  void Abort() override { Finish(); }

  QString TitleText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyFont(const ProgramFont& font);

  const Themes& themes_;
  QLabel* label4_;   // the title line
  QLabel* label3_;   // the legal notice
  QLabel* label7_;   // "All rights reserved."
  QLabel* label2_[2];  // the libraries' notices
  QPlainTextEdit* text2_;  // no warranty
  QLabel* image1_;
  Button* hideButton_;
};

// The title line: "Tonarium  Version " and the version.
QString InfoTitle(const ProgramVersion& version);

// Registers the shell's own panels (the information page) by their names.
void RegisterShellPanels(PanelRegistry& registry, const ProgramFont& font, const Themes& themes);

}  // namespace tnr
