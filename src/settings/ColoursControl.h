#pragma once
#include <QLabel>
#include <array>
#include <functional>

#include "settings/ColourSettings.h"
#include "settings/SettingsPanel.h"

namespace tnr {

class PanelRegistry;

// A colour box that is clicked to change its colour: its back colour (or the panel through it)
// with its caption centred in its own text colour, inside a thin frame.
class ColourSwatch : public QLabel {
  Q_OBJECT
 public:
  explicit ColourSwatch(QWidget* parent = nullptr);

  OleColour BackColour() const { return back_; }
  void SetBackColour(OleColour colour);
  OleColour TextColour() const { return text_; }
  void SetTextColour(OleColour colour);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

 signals:
  // The left button pressed and released over it.
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  OleColour back_ = kWhite;
  OleColour text_ = kBlack;
  bool transparent_ = false;
  bool pressed_ = false;
};

// What the appearance panel changes besides the settings every panel reads: the program's
// appearance state, the main window's way of showing it in every open window, and the redraw of
// every open bank window's patch boxes.
struct ColoursPanelServices {
  Themes& themes;
  Appearance& appearance;
  std::function<void()> redrawPatchBoxes;
};

// The appearance panel: patch box colours and font, shading, themes, the menu bars and toolbars
// of the document windows, and keep the main window on top. Each choice but keep-on-top shows at
// once in every open window; OK stores, Cancel puts back what the panel opened with.
class ColoursControl : public SettingsPanel {
  Q_OBJECT

 public:
  static constexpr int32_t kWidth = 7590;
  static constexpr int32_t kHeight = 4860;
  static constexpr int32_t kLineY = 4245;
  // The captions of the panel, by their numbers; 14 is none.
  static constexpr int kCaptionCount = 30;

  ColoursControl(const SettingsPanelServices& services, const ColoursPanelServices& colours,
                 QWidget* parent = nullptr);

  ColourSettings& Rules() { return static_cast<ColourSettings&>(PanelRules()); }
  CheckGlyph* Picture(ColourSettings::Option o, int index = 0) const;
  // Caption k (nullptr for 14).
  CheckLabel* Caption(int k) const { return k >= 0 && k < kCaptionCount ? label4_[static_cast<size_t>(k)] : nullptr; }
  // "Empty", "Stored", "Current", "Copy & Move", "Presets".
  ColourSwatch* BoxSwatch(int i) const { return label3_[static_cast<size_t>(i)]; }
  // Beside "Added" (0) and "Modified" (1).
  ColourSwatch* MarkSwatch(int i) const { return patchModColour_[static_cast<size_t>(i)]; }
  // "start" (0) and "end" (1) of the custom shading.
  ColourSwatch* ShadeSwatch(int i) const { return shadeColour_[static_cast<size_t>(i)]; }
  Button* DefaultsButton() const { return setDefaults_; }
  Button* FontButton() const { return modifyFont_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddOptionChoice(ColourSettings::Option o, int32_t left, int32_t top, int caption, const char* text,
                       int32_t help);
  CheckLabel* AddCaption(int k, const char* text, int32_t left, int32_t top);
  ColourSwatch* AddSwatch(const char* text, int32_t left, int32_t top, int32_t width);
  void RefreshSwatches();
  void LayOutMenuGroup();

  ColoursPanelServices colours_;
  ColourSettings::Parts parts_;
  std::array<CheckLabel*, kCaptionCount> label4_{};
  std::array<ColourSwatch*, ColourSettings::kSwatchCount> label3_{};
  std::array<ColourSwatch*, 2> patchModColour_{};
  std::array<ColourSwatch*, 2> shadeColour_{};
  Button* setDefaults_ = nullptr;
  Button* modifyFont_ = nullptr;
};

// Registers the appearance panel by its name; a name registered already (a test's own panel)
// keeps its panel.
void RegisterColoursPanel(PanelRegistry& registry, const SettingsPanelServices& services,
                          const ColoursPanelServices& colours);

}  // namespace tnr
