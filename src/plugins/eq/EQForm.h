#pragma once
// The EQ window: the response plot of the patch EQ and of the SEQ effects with its curve buttons
// and readout, the sliders and the level knob of the section set being edited, the selectors and
// switches of the three sets, and the editor-link, Restore, Cancel and OK buttons. What it does is
// EQRules'; the window shows it and hands it the user's actions.
#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <array>
#include <memory>

#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/CheckRadio.h"
#include "controls/HoverHost.h"
#include "plugins/eq/CurvexState.h"
#include "plugins/eq/EQControls.h"
#include "plugins/eq/EQRules.h"
#include "plugins/eq/EQWindow.h"

namespace tnr::curvex {

// The window's pictures, each state its own: which store and which index of it.
enum class PictureStore { Sel, Ctrl, GTEdit, OnOff };

// A picture of the window that takes presses: selectors, switches, curve and command buttons.
class EQPicture : public QWidget {
  Q_OBJECT
 public:
  EQPicture(PictureStore store, const QString& caption, QWidget* parent);
  void SetPicture(PictureStore store, int index);
  PictureStore Store() const { return store_; }
  int Picture() const { return index_; }
  QString Caption() const { return caption_; }
  void SetCaption(const QString& text) {
    caption_ = text;
    update();
  }

 signals:
  void Pressed(Qt::MouseButton button, QPoint at);
  void Moved(QPoint at);
  void Released(Qt::MouseButton button, QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PictureStore store_;
  int index_ = 0;
  QString caption_;
};

// The 468 x 266 pixel plot: frame, frequency grid, 0 dB line, the scale's grid dots, ticks and
// labels, and the curves shown.
class EQPlot : public QWidget {
  Q_OBJECT
 public:
  EQPlot(const EQRules& rules, QWidget* parent);
  void Redraw() { update(); }

 signals:
  void Clicked(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const EQRules& rules_;
};

// The sections Restore sends back: a check box for the EQ and for each slot that holds the SEQ.
class RestoreDialog : public QDialog {
  Q_OBJECT
 public:
  RestoreDialog(CurvexState& state, uint8_t offered, QWidget* parent);
  ~RestoreDialog() override;
  // The sections chosen; 0 until OK.
  uint8_t Mask() const { return mask_; }

  std::array<CheckGlyph*, 3> Image1{};
  std::array<CheckLabel*, 3> Label1{};
  Button* OKButton = nullptr;
  Button* CancelButton = nullptr;
  std::array<cCheckRadio, 3> boxes;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OKClick();

  CurvexState& state_;
  bool twoSlots_;
  uint8_t mask_ = 0;
  std::unique_ptr<HoverHost> hoverHost_;
};

class EQForm : public QDialog, public EQWindow, public EQView {
  Q_OBJECT

 public:
  explicit EQForm(CurvexState& state, QWidget* parent = nullptr);
  ~EQForm() override;

  // EQWindow
  QWidget& Widget() override { return *this; }
  void Setup() override;
  void ShowModal() override { exec(); }
  void RestoreKnob() override { rules_.RestoreKnob(); }
  void ToggleKnob() override { rules_.ToggleKnob(); }
  void SetKnob(uchar v) override { rules_.SetKnob(v); }
  void GTedit_Click(bool toggle) override;
  int maxLiveEditControl() const override { return rules_.maxLiveEditControl(); }

  EQRules& Rules() { return rules_; }
  const EQRules& Rules() const { return rules_; }

  EQPlot* EQplot = nullptr;
  VSlider* LevelSlider = nullptr;
  HSlider* FreqSlider = nullptr;
  HSliderGT8* CutSlider = nullptr;  // HSliderGT8
  QSlider* QSlider1 = nullptr;
  RKnob* GainKnob = nullptr;
  std::array<EQPicture*, 3> EQSEQSel{};
  EQPicture* EqOn = nullptr;
  EQPicture* SeqOn = nullptr;
  EQPicture* SEQ2On = nullptr;
  std::array<EQPicture*, 4> GraphSel{};
  std::array<EQPicture*, 4> CtrlButton{};
  QPlainTextEdit* EQLabel = nullptr;
  QTimer LEDTimer, PlotUpdateTimer, RemoveLabelTimer;
  // Tests answer the restore dialog here; by default the dialog is shown modally.
  std::function<uint8_t(RestoreDialog&)> runRestoreDialog;
  // Tests answer the question of the close box and Esc here; by default a message box asks.
  std::function<CloseAnswer(const QString&)> answerClose;

  // The close box and Esc: as Cancel, or asked when something was sent to the unit.
  void reject() override;

  // The readout of a click on the plot at (x, y) pixels of the plot.
  void PlotClicked(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // EQView
  void ShowValue(ControlKnob c, int value) override;
  void ShowPictures() override;
  void StartPlotTimer() override;
  void DrawPlot() override;
  void ShowSlotInUse(const QString& text) override;
  uint8_t AskRestoreMask(uint8_t offered) override;
  void CloseWindow() override;
  CloseAnswer AskKeepChanges(const QString& text) override;
  void HighlightControl(ControlKnob c, bool toggle) override;
  void SetLEDTimer(bool on) override;

  void Layout(bool twoSlots);
  void CtrlPressed(int index);
  void CtrlMoved(int index, QPoint at);
  void CtrlReleased(int index);
  void ShowLinkButton();

  CurvexState& state_;
  EQRules rules_;
  bool ctrlPressed_ = false;
  int slotButtonImage_ = 10;
  bool linkSwitchedHere_ = false;
  QRect strip_;  // the band of the frames below the sliders
};

// The host font on the window's labels; the window's own font only with includeForm.
void ApplyHostFontToForm(QWidget* form, const plugins::HostFont& font, bool includeForm);

// The library's help page, shown in a window of its own.
void ShowCurvexHelp(QWidget* parent);
QString CurvexHelpHtml();

}  // namespace tnr::curvex
