#pragma once
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "bank/SyxDetails.h"
#include "bank/UserSteps.h"
#include "controls/CheckRadio.h"

class QLabel;
class QMenu;

namespace tnr {

class Button;
class CheckGlyph;
class CheckLabel;
class Heading;
class HoverCapture;
class HoverHost;

// What the harmonist and auto-riff windows use of the program.
struct StepWindowServices {
  const Themes& themes;
  const ProgramFont& font;
  HoverCapture& hover;
  std::function<void(int32_t)> showHelp;
};

// What the harmonist and auto-riff windows share: a title strip, a panel of step boxes (a left
// click asks for the box's popup, a right click for its help), the choice of the GT-10 patch's FX
// block, the popup of steps, whose entries reach Execute, and Close (or Escape). They write the
// window's current patch, which only notes the change: the details panel hands it on.
class StepWindow : public InfoSubWindow {
  Q_OBJECT
 public:
  bool EditsPatch() const override { return true; }

  cCheckRadio& FXsel() { return fxsel_; }
  CheckGlyph* FxImage(int i) const { return images_[static_cast<size_t>(i)]; }
  CheckLabel* FxLabel(int i) const { return labels_[static_cast<size_t>(i)]; }
  QLabel* Box(int i) const { return boxes_[static_cast<size_t>(i)]; }
  Button* CloseButton() const { return close_; }

 protected:
  struct Layout {
    QSize client;      // twips
    QRect panel;       // the shaded frame of the boxes
    int32_t stripTop;  // the line above the button strip
    QRect closeButton;
    int32_t fxLeft, fxTop;  // the FX choice, FX-2 210 twips below FX-1
    int32_t help;           // the help topic of the boxes and the FX choice
  };
  StepWindow(const StepWindowServices& services, const Layout& layout, const QString& heading, QWidget* owner);
  ~StepWindow() override;

  // A value box at the place (twips); its index is the order of the calls.
  QLabel* AddBox(const QRect& twips);
  // After the controls are made: the program font, and the hover of the FX choice.
  void Finish();
  void ShowFxChoice();
  void SetTitleOf(QLabel* label, const std::string& text);
  // The text in the window's font, made smaller when it would not fit the label.
  void SetFitted(QLabel* label, const std::string& text);
  // Builds the popup and shows it at the pointer.
  void ShowStepMenu(const StepMenu& menu);
  // Shows the popup until it is closed; an entry chosen calls Execute.
  virtual void PopUp(QMenu& menu);
  virtual void BoxClicked(int box) = 0;
  virtual void FxChosen(int32_t f) = 0;
  // Lines of the window's own, drawn over the background.
  virtual void PaintLines(QPainter& painter) { (void)painter; }

  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  const StepWindowServices& services_;

 private:
  Layout layout_;
  Heading* heading_ = nullptr;
  Button* close_ = nullptr;
  std::vector<QLabel*> boxes_;
  std::array<CheckGlyph*, 2> images_{};
  std::array<CheckLabel*, 2> labels_{};
  QMenu* popup_ = nullptr;
  // While the popup's loop runs.
  bool inPopup_ = false;
  cCheckRadio fxsel_;
  // After the group, so that it ends its hover first.
  std::unique_ptr<HoverHost> hoverHost_;
};

// The window of the details panel's info button 2 (harmonist) or 3 (auto riff); nullptr for any
// other button.
std::unique_ptr<InfoSubWindow> MakeStepWindow(const StepWindowServices& services, int32_t button, QWidget* owner);

}  // namespace tnr
