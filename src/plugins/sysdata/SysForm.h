#pragma once
// The system-settings window: model buttons, tabs and the four command buttons around the page on
// screen, which it draws from the page model (SysPages) on its fixed stock of knobs, faders,
// switches, boxes, option groups, the sub-page selector and the note grid. Every user action goes
// to the page model or the commands, and the window draws the page again from the model.
#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>
#include <memory>

#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/CheckRadio.h"
#include "controls/HoverHost.h"
#include "controls/RKnob.h"
#include "controls/VSlider.h"
#include "plugins/sysdata/RackdataState.h"
#include "plugins/sysdata/SysDataCommands.h"
#include "plugins/sysdata/SysDataView.h"
#include "plugins/sysdata/SysPages.h"

class QMenu;

namespace tnr::rackdata {

// The value texts of the window's knobs and faders: the host's `ValueText` of value, format code
// and model, so that the program's formatter decides how they read.
ValueTextFunction HostValueText(const plugins::HostObject& host);

// The three families of pictures that take presses.
enum class FaceFamily { kModel, kTab, kCommand };

// A model button, tab or command button. Its face is the element number of the window's picture
// store: model buttons i, 10 + i pressed, 20 + i selected; tabs i, 20 + i pressed, 40 + i
// selected; command buttons 4..7, 8..11 pressed, 12 and 13 the green faces of a transmission.
class SysPicture : public QWidget {
  Q_OBJECT
 public:
  SysPicture(FaceFamily family, int index, QWidget* parent);
  int Face() const { return face_; }
  void SetFace(int face);
  FaceFamily Family() const { return family_; }
  // The caption the face shows, and the font it is drawn in.
  QString Caption() const;
  QFont CaptionFont() const;

 signals:
  // Positions in twips of the picture.
  void Pressed(int index, QPoint at);
  void Moved(int index, QPoint at);
  void Released(int index, QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  FaceFamily family_;
  int index_;
  int face_ = 0;
};

// A switch of a page: its on or off picture; a left click toggles it.
class SwitchPicture : public QWidget {
  Q_OBJECT
 public:
  SwitchPicture(int index, QWidget* parent);
  bool On() const { return on_; }
  void SetOn(bool on);

 signals:
  void Clicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
  bool on_ = false;
};

// A box of the note grid; a left click opens its popup.
class GridBox : public QLabel {
  Q_OBJECT
 public:
  GridBox(int index, QWidget* parent);

 signals:
  void Clicked(int index);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
};

class SysForm : public QDialog, public SysDataView, public SysDataMessages {
  Q_OBJECT
 public:
  // The window as it loads: its stock, the host font on its labels, the command buttons' and
  // tabs' normal faces.
  explicit SysForm(RackdataState& state, QWidget* parent = nullptr);
  ~SysForm() override;

  // The working copy from the host, the groups wired, the faders enabled, the popup's theme read;
  // called once, right after the window is made.
  void Setup();
  // Selects the model (anything but 3, 5, 6, 8 and 10 is the GT-10): model buttons, tab row and
  // caption. Shows no page.
  void SetFormat(int32_t model);
  // Shows page `page` (nothing when it is the page shown).
  void ShowTab(int page);
  // Shows the window modally; a copy that could not be read from the host is told instead.
  void ShowModal();

  SysPages& Pages() { return pages_; }
  const SysDataCommands& Commands() const { return commands_; }
  // The popup's command-bar theme, from the machine-wide "ColourSchemeX2" (2 without one).
  int32_t MenuTheme() const { return menuTheme_; }
  // The help asked for by the last right click on a choice: its text, empty for none.
  QString LastHelp() const { return lastHelp_; }

  std::array<SysPicture*, 5> ModeButton{};
  std::array<SysPicture*, kTabCount> TabButton{};
  std::array<SysPicture*, 4> CButton{};
  QLabel* TxWarning = nullptr;
  QLabel* TxProgress = nullptr;
  std::array<RKnob*, kKnobCount> RKnob1{};
  std::array<QLabel*, kKnobCount> KnobLabel{};
  std::array<VSlider*, kSliderCount> VSlider1{};
  std::array<QLabel*, kSliderCount> SliderLabel{};
  std::array<SwitchPicture*, kSwitchCount> OnOff{};
  std::array<QLabel*, kSwitchCount> OnOffLabel{};
  std::array<QLabel*, kBoxCount> TabLabel{};
  std::array<CheckGlyph*, 23> Check2{};
  std::array<CheckLabel*, 23> CheckLabels{};  // "CheckLabel" i
  std::array<CheckGlyph*, 10> Check10{};
  std::array<CheckLabel*, 10> CheckLabels10{};  // "CheckLabel10" i
  std::array<CheckLabel*, 10> CheckTitle{};
  std::array<GridBox*, kGridBoxes> ARBox{};
  std::array<QLabel*, kGridRows> StepLabel{};
  std::array<QLabel*, 13> ARKeyLabel{};
  Button* ARautoFill = nullptr;
  // The nine option groups by number (OptionGroupNumber), then the sub-page selector.
  std::array<cCheckRadio, kOptionGroupCount> groups;
  cCheckRadio selector;

  // Tests answer here; empty: the popup and the message boxes are shown.
  std::function<int(QMenu&)> runNoteMenu;            // the chosen action's id, 0 for none
  std::function<bool(const QString&)> answerQuestion;  // Yes
  std::function<void(const QString&)> showNotice;      // the text of a notice

  // A popup of the page model's entries with the window's theme; each action carries its id.
  static void FillNoteMenu(QMenu& menu, const std::vector<NoteMenuEntry>& entries);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void done(int result) override;
  // The close box and Esc: Cancel, with its questions, and one for changes never transmitted.
  void reject() override;

 private:
  // SysDataView
  void ShowTxWarning(bool shown) override;
  void ShowTxProgress(bool shown) override;
  void SetTxProgress(const QString& text) override;
  void SetTransmitFace(TransmitFace face) override;
  void RebuildPage() override;
  void CloseWindow() override;
  // SysDataMessages
  bool AskYesNo(const QString& title, const QString& text) override;
  void Tell(const QString& title, const QString& text) override;

  void MakeStock();
  void LayModelButtons();
  void WireGroups();
  // The page model's page on the stock.
  void ShowPage();
  void ShowGroup(cCheckRadio& group, const ControlPlacement& p);
  void ShowGrid();
  // The page's captions kept off every control's click area.
  void KeepCaptionsClear();

  void ModePress(int i);
  void ModeMove(int i, QPoint at);
  void ModeRelease(int i);
  void CommandPress(int i);
  void CommandMove(int i, QPoint at);
  void CommandRelease(int i);
  void TabPress(int i);
  void TabMove(int i, QPoint at);
  void TabRelease(int i);
  int ModelButtonOf() const;
  void GridClick(int box);
  void HelpFor(int32_t helpId);

  RackdataState& state_;
  SysPages pages_;
  SysDataCommands commands_;
  bool modePressed_ = false;
  bool commandPressed_ = false;
  bool tabPressed_ = false;
  int32_t menuTheme_ = 2;
  int selectorCount_ = -1;
  bool selectorVertical_ = false;
  QString lastHelp_;
  std::unique_ptr<HoverHost> hoverHost_;  // after the groups it serves
};

}  // namespace tnr::rackdata
