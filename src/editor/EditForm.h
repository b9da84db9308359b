#pragma once
#include <QFrame>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bank/BankWindowServices.h"
#include "controls/HoverCapture.h"
#include "controls/ValueControl.h"
#include "editor/CaptionFit.h"
#include "editor/CommandParts.h"
#include "editor/EditingParts.h"
#include "editor/EditingView.h"
#include "editor/EditorShapes.h"
#include "editor/EditorState.h"
#include "foundation/Appearance.h"
#include "foundation/SystemInfo.h"
#include "midi/MidiInput.h"

class QLineEdit;
class QScrollBar;

namespace tnr {

class Button;
class CheckGlyph;
class CheckLabel;
class DblVSlider;
class Heading;
class HoverHost;
class ImageButton;
class MidiLink;
class PresetPanel;
class RKnob;
class TimerFactory;
class VSlider;
class ValueFormatter;
struct ProgramData;
struct Themes;

// What the program gives the editor window: one object each, owned by the application.
struct EditFormServices {
  MidiLink& link;
  TimerFactory& timers;
  const ProgramData& data;
  const ProgramFont& font;
  LoadedWindows& windows;
  // The value texts of the knobs and faders; empty: plain numbers.
  ValueTextFunction valueText = nullptr;
  // The program's one hover highlight (nullptr: the window keeps its own) and its help window.
  HoverCapture* hover = nullptr;
  std::function<void(int32_t topic)> showHelp = nullptr;
  // The program's value formatter, whose sign the pre-amp pages set; nullptr: none to set.
  ValueFormatter* formatter = nullptr;
  // The program's system data, where the GT-10's user category names live; nullptr: the window
  // keeps its own.
  SystemDataStore* systemData = nullptr;
  // The shading colours the user preset dialog paints with; nullptr: its own blue.
  const Themes* themes = nullptr;
};

// The one patch editor window: the type selector along the top, the parameter page in its frame
// (or the effect chain and patch name on the master pages), the block selector and the buttons
// below. It edits one patch of a bank window in its own buffer (EditorState) and is hidden, never
// destroyed, when editing ends; the program unloads it at shut-down. Its two grey bands are fixed
// and do not follow the colour theme. Every knob, fader, check box and type choice the user moves
// is written into the buffer and reaches the unit at once (EditingParts); while it is shown the
// unit's pedals edit its page.
//
// The controls are public: the page builder and the editing parts place, bind and read them. An
// array of the design's controls keeps the design's indices (missing ones are nullptr).
class EditForm : public QWidget,
                 public PatchEditorWindow,
                 public AppearanceWindow,
                 public EditTarget,
                 private EditorView,
                 private PageView,
                 private EditingView,
                 private NamingView,
                 private CommandView,
                 private ChainView {
  Q_OBJECT
 public:
  // The client area, twips.
  static constexpr int32_t kClientWidth = 8625;
  static constexpr int32_t kClientHeight = 4950;
  // The background colour of the page frame.
  static constexpr OleColour kPageBack = 0xAAAAAA;
  // The two bands: the upper from the type selector's top to the divider, the lower below it.
  static constexpr OleColour kUpperBandTop = 0x808080, kUpperBandBottom = 0x2A2A2A;
  static constexpr OleColour kLowerBandTop = 0xB8B8B8, kLowerBandBottom = 0x424242;

  // The set-up: the window is made hidden and stays so until a patch is shown.
  explicit EditForm(const EditFormServices& services, QWidget* parent = nullptr);
  ~EditForm() override;

  EditorState& State() { return state_; }
  const EditorState& State() const { return state_; }
  EditorHooks& Hooks() { return state_.hooks; }
  // The value handlers, the pedals' focus, the block selector and the type selector.
  EditingParts& Editing() { return *editing_; }
  // The patch name and category, the commands and the effect chain.
  CommandParts& Commands() { return *commands_; }
  // The preset list and "Add" over the page presets.
  PresetPanel& Presets() { return *presetPanel_; }

  // What the unit's pedals drive: this window while it is shown, else nothing.
  EditTarget* PedalTarget();
  // EditTarget: the pedals move the blinking focus over the page and set the focused control.
  void EditForwards() override { editing_->focus.EditForwards(); }
  void EditBackwards() override { editing_->focus.EditBackwards(); }
  void EditValue(uint8_t value) override { editing_->focus.EditValue(value); }

  // The bank window of the patch being edited; nullptr before the first load and after that
  // window has closed.
  BankDocument* Owner() const { return state_.OwnerForm(); }
  // The background picture of the page area ("backimage.jpg" when the program has one).
  void SetBackPicture(const QPixmap& picture);
  void ClearBackPicture();
  // The unload at shut-down: the check objects go, the update link goes off. Nothing goes back to
  // the bank window. The window is closed and no longer listed.
  void Unload();

  // PatchEditorWindow
  bool SetSource(BankDocument& theForm, cPatch& thePatch, int32_t initFxNum) override;
  bool Edits(const BankDocument& owner) const override { return state_.Edits(owner); }
  void WindowClosed(const BankDocument& owner) override { state_.OwnerClosed(owner); }
  bool IsVisible() const override { return isVisible(); }
  void TakeFocus() override;
  void CancelEditing() override;
  const cPatch* EditedPatch() const override { return state_.SourcePatch(); }
  bool HoldsEdits() override;
  void PlayLoaded() override;
  bool PlayEdited(const cPatch& patch) override;
  bool KeepEdits() override;
  bool ReleaseEdits() override;
  void PatchRenamed(bool sent) override;
  void OwnerCaptionChanged() override;
  void SetCaption(const std::string& caption) override;
  bool IsMinimized() const override { return isMinimized(); }
  void ShowNormal() override { showNormal(); }
  double Width() const override;
  double Height() const override;
  void ShowAt(int64_t x, int64_t y) override;

  // AppearanceWindow: the editor keeps its own colours.
  WindowKind Kind() const override { return WindowKind::Editor; }
  Q_INVOKABLE void ReDraw() override {}

  // The controls of the window.
  Heading* Heading1 = nullptr;
  // The type selector.
  QFrame* SubFxFrame = nullptr;
  std::array<CheckGlyph*, 11> SubFxImage{};
  std::array<CheckLabel*, 11> SubFxLabel{};
  ClickLabel* LeftScroll = nullptr;
  ClickLabel* RightScroll = nullptr;
  BoxShape* Shape2 = nullptr;
  // The parameter page.
  QFrame* FXFrame = nullptr;
  QLabel* BackImage = nullptr;
  EditCombo* Combo1 = nullptr;  // assign target block
  EditCombo* Combo2 = nullptr;  // the block's type group
  EditCombo* Combo3 = nullptr;  // target parameter
  EditCombo* Combo4 = nullptr;  // source
  EditCombo* Combo5 = nullptr;  // internal-pedal trigger
  QLabel* Picture1 = nullptr;   // the assign range picture: the band from the active to the target range
  std::array<CheckLabel*, 2> GoLabel{};
  std::array<ImageButton*, 2> GoButton{};
  // The pictures and captions of the page check objects, in the order Check1a, 1b, 1c, 1d, 2a,
  // 2b, 3a, 3b, 4a, 4b, 5a, 5b (CImage1a .. CImage5b, Clabel1a .. Clabel5b).
  std::array<std::vector<CheckGlyph*>, kPageChecks> CheckImages{};
  std::array<std::vector<CheckLabel*>, kPageChecks> CheckLabels{};
  std::array<RKnob*, 13> RKnob1{};
  std::array<QLabel*, 13> Label1{};
  std::array<VSlider*, 11> VSlider1{};
  std::array<QLabel*, 11> Label3{};
  std::array<QLabel*, 4> Label2{};
  std::array<LineShape*, 14> Line1{};  // 0..3 and 10..13
  std::array<LineShape*, 4> Line2{};
  LineShape* Line3 = nullptr;
  BoxShape* Shape1 = nullptr;
  std::array<BoxShape*, 4> Image1{};
  std::array<QLabel*, 12> AssLabel{};
  DblVSlider* DblVSlider1 = nullptr;
  DblVSlider* DblVSlider2 = nullptr;
  // The effect chain and the patch name.
  QFrame* MasterFrame = nullptr;
  std::array<ClickLabel*, kChainBoxes> FxBox{};
  std::array<QLabel*, kChainBoxes> FxMaster{};
  std::array<ClickLabel*, kDropMarkers> FxDropImage{};
  QLabel* FxIn = nullptr;
  QLabel* FxOut = nullptr;
  std::array<LineShape*, kChainLines> ChainLine{};
  std::array<LineShape*, 7> FxLine{};  // 0, 1, 3, 4, 5, 6; FxLine[0] divides the two bands
  BoxShape* Shape3 = nullptr;
  QLabel* FxMasterName = nullptr;
  QLineEdit* NameEntry = nullptr;
  QLineEdit* Category = nullptr;
  QScrollBar* CategorySelect = nullptr;
  QLabel* FxDragInfoLabel = nullptr;
  // The block selector and the buttons.
  std::array<ClickLabel*, kEditorBlocks> OnOff2{};
  std::array<ClickLabel*, kEditorBlocks> FxSelLabel{};
  EditCombo* PresetSelection = nullptr;
  Button* AddPreset = nullptr;
  Button* Restore = nullptr;
  Button* GTEdit = nullptr;
  Button* GoToPrev = nullptr;
  Button* GoToNext = nullptr;
  Button* Save = nullptr;
  Button* Cancel = nullptr;
  // The pictures the controls take theirs from.
  std::array<QPixmap, 4> ChainInsert;
  std::array<QPixmap, 2> FxBoxImage;
  std::array<QPixmap, 2> ButtPic;
  std::array<QPixmap, 4> ScrollImages;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // PageView
  void PartChanged(PagePart part, int index) override;
  double TextWidth(const std::string& ansi) const override;

  // EditorView
  void ShowLoad(const EditorModelRow& row, const std::vector<std::string>& captions, bool presets,
                bool canStep) override;
  void ReleaseGTEdit() override;

  // EditingView
  void ToggleColour(PageControlRef control) override;
  void RestoreColour(PageControlRef control) override;
  void ScrollControl(PageControlRef control, int32_t amnt) override;
  void CommitNameEntries() override;
  int32_t AssignSourcePosition() const override;
  void ShowBlockSwitch(int block, bool on) override;
  void ShowBlockCaption(int block, bool selected) override;
  void ShowTypeSelector(bool visible, bool arrows) override;
  int32_t TypeSelectorBottom() const override;
  void PlaceTypeCaptions(int32_t offset, int32_t helpTopic, bool plain) override;
  void LightTypeCaption(int choice, bool lit) override;
  void ShowArrows(bool leftActive, bool rightActive) override;
  void ConnectEditing();
  void ConnectCommands();
  void ConnectHelp();

  // NamingView
  void ShowNameText(const std::string& ansi) override;
  void ShowCategoryText(const std::string& ansi, bool locked) override;
  void SetCategorySelectValue(int32_t value) override;
  int32_t CategorySelectValue() const override;
  void FocusToHeading() override;
  void ShowTitle(const std::string& utf8) override { SetCaption(utf8); }
  // CommandView
  void ShowGTEditDown(bool down) override;
  void HideEditor() override { hide(); }
  // ChainView
  void ShowChainBox(int i, bool visible, bool on) override;
  void ShowChainCaption(int i, const std::string& ansi) override;
  void PlaceChainBox(int i, int32_t left, int32_t top) override;
  void PlaceChainCaption(int i, int32_t left, int32_t top) override;
  void PlaceDropMarker(int t, int32_t left, int32_t top) override;
  void ShowDropMarker(int t, ChainMarker picture) override;
  void DropMarkersToFront(bool front) override;
  void SetChainLineX(int i, std::optional<int32_t> x1, std::optional<int32_t> x2) override;
  void PlaceChainOut(int32_t left) override;
  void ChainDrawn() override { FitChainCaptions(); }
  // The name and category entries' keys and focus, and a chain box's press, moves and release.
  bool EntryEvent(QLineEdit* entry, QEvent* event);
  bool ChainBoxEvent(int index, QEvent* event);
  // The drop marker under a point of the chain frame (pixels), -1 none.
  int DropMarkerAt(QPoint p) const;

  void MakeTypeSelector();
  void MakePage();
  void MakeChainArea();
  void MakeSelectorAndButtons();
  void MakeHover();
  void ShowName(QLabel* label, const std::string& name, int32_t left, int32_t top, int32_t width);
  void FitPageNames();
  void FitChainCaptions();
  void ShowKnob(int i);
  void ShowSlider(int i);
  void ShowList(int i);
  void ShowRangePicture();
  std::array<EditCombo*, 5> Combos() const { return {Combo1, Combo2, Combo3, Combo4, Combo5}; }

  EditFormServices services_;
  EditorState state_;
  // The window's own system data when the program gives none (on the heap: it is large).
  std::unique_ptr<SystemDataStore> ownSystemData_;
  // Its rules refer to the state and the link; they go before the state.
  std::unique_ptr<EditingParts> editing_;
  std::unique_ptr<CommandParts> commands_;
  PresetPanel* presetPanel_ = nullptr;
  // The drop marker a dragged chain box is over, -1 none.
  int dragTarget_ = -1;
  HoverCapture ownHover_;
  // The page names as fitted on the pages shown so far.
  CaptionFitCache pageNameFits_;
  // After the check objects, which it refers to; it goes before them at the unload.
  std::unique_ptr<HoverHost> hoverHost_;
  bool listed_ = false;
  bool unloading_ = false;
};

}  // namespace tnr
