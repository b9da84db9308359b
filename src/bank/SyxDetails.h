#pragma once
#include <QDialog>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bank/BankDetailsPanel.h"
#include "bank/BankWindowServices.h"

class QLabel;
class QPainter;
class QPlainTextEdit;

namespace tnr {

class BankDocument;
class Button;
struct ProgramFont;
struct Themes;

// A window opened from an info button of the details panel: made anew for each opening, bound to
// its bank window by SetInfo, shown modally and dropped when it has closed.
class InfoSubWindow : public QDialog, public BankSubWindow {
 public:
  using QDialog::QDialog;
  virtual void SetInfo(BankDocument& window) = 0;
  // Paints the background again after a change of the shading colours.
  virtual void ReDraw() { update(); }
  // True for the windows that write the current patch through the window's bytes (harmonist,
  // auto riff): their writes only note the change, which the panel then hands on.
  virtual bool EditsPatch() const { return false; }
  // The popup commands of the window; most have none.
  void Execute(int32_t id) override { (void)id; }
};

// What the panel uses of the program.
struct SyxDetailsServices {
  const Themes& themes;
  const ProgramFont& font;
  // The MIDI ports: 1 when the input is open, plus 2 when the output is.
  std::function<int32_t()> portStates = [] { return 0; };
  // Shows a help topic (a right click on a control).
  std::function<void(int32_t)> showHelp = [](int32_t) {};
  // The sub-window of info button 0 (file information) to 3 (auto riff); nullptr: none.
  std::function<std::unique_ptr<InfoSubWindow>(int32_t button, QWidget* owner)> makeSubWindow;
};

// The details panel beside a bank window's grid: the model, the current patch's number, name,
// notes and creation date, the state of each effect block, the MIDI lamp, the dustbin (which
// takes patches dropped on it) and the buttons of the info windows. It holds no patch data: the
// window tells it what to show and hears of the user's actions by its signals. Its layout is
// fixed.
class SyxDetails : public BankDetailsPanel {
  Q_OBJECT
 public:
  static constexpr int32_t kWidthTwips = 3105;
  static constexpr int32_t kHeightTwips = 4875;
  static constexpr int kRows = 10;
  static constexpr int kButtons = 5;

  SyxDetails(SyxDetailsServices& services, BankDocument& window, QWidget* parent = nullptr);
  ~SyxDetails() override;

  // Empties the patch part: block states, notes (disabled), date and name; hides buttons 2 to 4.
  void Clear();
  // The model's caption, row names and block numbers; any other code changes nothing.
  void SetPatchFormat(int32_t model);
  void SetIsPresets(bool presets);
  void SetPatchInfo(const QString& text);
  void SetPatchDate(const QString& text);
  void SetInfoTip(const QString& text);
  void SetPatchName(const QString& text);
  // The captions of the first block states, at most ten; the rows after them keep theirs.
  void SetLabels(const std::vector<std::string>& states);
  // Shows the lamp dark (toggle) or in the picture of the open ports; false, with the lamp
  // hidden, when no port is open.
  bool SetMidiIndicator(bool toggle) override;
  void SetBinState(bool full);
  // Acts as a click on info button i when it is visible.
  void PressButton(int i) override;
  void SetButtonVisible(int i, bool visible);
  void ReDraw() override;
  // The sub-window being shown, or nullptr.
  BankSubWindow* popUpForm() override { return popUpForm_.get(); }
  // While the notes box has the focus the window's key commands are off.
  bool KeepsKeys() const override;
  // Hands on the notes typed since they were shown or last handed on (InfoText), as leaving the
  // box does.
  void CommitNotes();

  const std::array<int32_t, kRows>& LabelBlocks() const { return labelBlocks_; }
  // For the window's tests and pictures.
  QLabel* RowName(int i) const { return names_[static_cast<size_t>(i)]; }
  QLabel* RowState(int i) const { return states_[static_cast<size_t>(i)]; }
  Button* InfoButton(int i) const { return buttons_[static_cast<size_t>(i)]; }
  QPlainTextEdit* Notes() const { return notes_; }
  QLabel* DateLine() const { return date_; }
  QLabel* NameLine() const { return name_; }
  QLabel* ModelCaption() const { return model_; }
  QLabel* PresetMark() const { return presets_; }
  QWidget* Lamp() const;
  QWidget* Dustbin() const;
  int32_t LampPicture() const;
  bool BinFull() const;

 signals:
  void InfoText(const QString& text);
  void ShowErrors();
  void EditPatch(int32_t block);
  void RenamePatch();
  void Undelete();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Picture;
  class Bin;
  void ButtonClicked(int i);
  void RowReleased(int i);

  SyxDetailsServices& services_;
  BankDocument& window_;
  std::array<QLabel*, kRows> names_{};
  std::array<QLabel*, kRows> states_{};
  std::array<Button*, kButtons> buttons_{};
  std::array<int32_t, kRows> labelBlocks_{};
  QPlainTextEdit* notes_ = nullptr;
  QLabel* caption_ = nullptr;
  QLabel* date_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* model_ = nullptr;
  QLabel* presets_ = nullptr;
  Picture* lamp_ = nullptr;
  Bin* bin_ = nullptr;
  std::unique_ptr<InfoSubWindow> popUpForm_;
  bool notesChanged_ = false;
  bool notesFocused_ = false;
};

}  // namespace tnr

namespace tnr {

// The background of the info windows and dialogs: a panel shaded from white to the panel end
// colour inside its outline (panelTwips; an empty rectangle paints none), and below stripTop the
// button strip shaded in the menu colours under a line that runs to lineRight. Positions in twips
// of the window.
void PaintSubWindowBackground(QPainter& painter, const Themes& themes, const QRect& panelTwips,
                              int32_t stripTop, const QSize& clientTwips, int32_t lineRight);

// Makes the label's font smaller, a quarter point at a time down to 6 points, until its text
// stands whole inside it: as wide as the room less a pixel at each side (and less the indent of a
// framed label's aligned side), and a line as high as the room. System fonts wider than the one the
// layout was made for, or set larger, would cut captions and values off.
void FitLabelFont(QLabel* label);

// A box that shows a value: a thin border, the window colour, the window-text colour.
QLabel* MakeValueBox(QWidget* parent, const QRect& box, Qt::Alignment align);

// The What's This help of a control: `filter` sees its mouse events, and a right-button release
// over it shows the topic (HelpOnRightRelease, called from the filter).
void SetHelpTopic(QWidget* control, int32_t topic, QObject* filter);
// True, the event taken, for a right-button release over a control that has a topic.
bool HelpOnRightRelease(QObject* watched, QEvent* event, const std::function<void(int32_t)>& show);

}  // namespace tnr
