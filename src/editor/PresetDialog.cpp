/*
 * Builds the modal "User presets..." dialog and the panel that connects the editor window's preset
 * combo and "Add" button to the page's PagePresets rules. PresetPanel registers itself as the
 * rules' view, passes combo choices and Add clicks to them, and redraws the list from their
 * PresetEntries and PresetListIndex. OpenUserPresetDialog builds an AddUserPreset, fills it
 * through SetParameters and runs it. In the dialog, OK hands the chosen row and the typed name to
 * AddPresetUpdateName and closes; Cancel and Esc close without storing. Every position is given in
 * the design's units and turned into pixels by Px.
 */
#include "editor/PresetDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>

#include "controls/Button.h"
#include "editor/EditorShapes.h"
#include "foundation/ShellPainting.h"
#include "foundation/Themes.h"
#include "model/Ansi.h"

namespace tnr {
namespace {

// Names are held as ANSI bytes, and Qt reads a std::string as UTF-8. Converting first keeps bytes
// above 127 from being read as broken UTF-8 sequences.
QString PresetText(const std::string& ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }

// Converts the design coordinates with Px and returns the control with the type it was given. This
// lets one expression create, place and store a control in a typed member.
template <typename W>
W* PlacePresetControl(W* w, int32_t left, int32_t top, int32_t width, int32_t height) {
  w->setGeometry(Px(left), Px(top), Px(width), Px(height));
  return w;
}

}  // namespace

// The flags leave only a title and a close button on the frame. The size is fixed, so the absolute
// positions below stay valid.
AddUserPreset::AddUserPreset(PagePresets* editor, const ProgramFont& font, const Themes* themes, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      editor_(editor),
      themes_(themes) {
  setWindowTitle(QStringLiteral("User presets..."));
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  setModal(true);
  // The array order is not the order on screen. labels_[0] is the list caption, labels_[1] the
  // hint (filled in SetParameters) and labels_[2] the name caption.
  labels_[0] = PlacePresetControl(new QLabel(QStringLiteral("Select preset to replace :"), this), 60, 90, 1770, 195);
  list_ = PlacePresetControl(new QListWidget(this), 60, 330, 2910, 2160);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  labels_[2] = PlacePresetControl(new QLabel(QStringLiteral("New preset name :"), this), 60, 2550, 1335, 225);
  text_ = PlacePresetControl(new QLineEdit(this), 60, 2790, 2910, 315);
  // The hint takes three lines between the name box and the buttons.
  labels_[1] = PlacePresetControl(new QLabel(this), 60, 3135, 2910, 540);
  labels_[1]->setWordWrap(true);
  ok_ = PlacePresetControl(new Button(this), 900, 3780, 975, 375);
  ok_->SetButtonText(QStringLiteral("OK"));
  cancel_ = PlacePresetControl(new Button(this), 1950, 3780, 975, 375);
  cancel_->SetButtonText(QStringLiteral("Cancel"));
  // All three labels take a transparent background so paintEvent's gradient shows through them.
  // They also take black text, whatever palette the theme gives.
  for (QLabel* l : labels_) {
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
  }
  // Choosing a slot offers its stored name for editing.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when the list has no current item, and then the box keeps its text.
    if (row >= 0) text_->setText(list_->item(row)->text());
  });
  connect(ok_, &Button::Click, this, [this] { OkClick(); });
  connect(cancel_, &Button::Click, this, [this] { CancelClick(); });
  // Both filters route Enter and Esc through eventFilter before the controls see them.
  text_->installEventFilter(this);
  list_->installEventFilter(this);
  SetFormFont(this, font);
  // The hint in a smaller size, as the editor's other hints.
  QFont hint = labels_[1]->font();
  hint.setPointSizeF(7);
  labels_[1]->setFont(hint);
  // The captions keep their places; a wider program font than the design's widens them rather
  // than cutting their words off.
  for (QLabel* l : {labels_[0], labels_[2]}) l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
}

// The three references are only read. Slots are listed as rows 0 to nPre-1, each with
// UserPresetName of its index. For example, nPre 3 gives the names of slots 0, 1 and 2. Without
// rules, the rows are blank. With nPre 0 or less, the list stays empty and no row is chosen.
void AddUserPreset::SetParameters(int32_t& pType, int32_t& nPre, int32_t& maxLen) {
  for (int32_t n = 1; n <= nPre; ++n) list_->addItem(PresetText(editor_ ? editor_->UserPresetName(n - 1) : std::string()));
  // Choosing row 0 raises currentRowChanged, whose handler in the constructor copies the first
  // slot's name into the box.
  if (list_->count() > 0) list_->setCurrentRow(0);
  // setMaxLength comes after the first name was copied in, so a stored name longer than maxLen is
  // cut in the box.
  text_->setMaxLength(maxLen);
  // The presets live in the system data: the hint names the program's system data editor and
  // where the main window offers it.
  labels_[1]->setText(QStringLiteral("Use Rackdata to send the data to the GT-") + QString::number(pType) +
                      QStringLiteral(" (in the main window: GT System Data, then System Data)"));
}

// With no row chosen (an empty list), nothing is stored, but the dialog still closes as accepted.
// The name goes back from UTF-8 to the ANSI bytes the rules keep.
void AddUserPreset::OkClick() {
  if (editor_) {
    int32_t slot = list_->currentRow();
    if (slot >= 0) editor_->AddPresetUpdateName(slot, Utf8ToAnsi(text_->text().toStdString()));
  }
  accept();
}

void AddUserPreset::CancelClick() { reject(); }

void AddUserPreset::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The base showEvent runs first so the window exists when it takes the focus. The user starts on
  // the slot list, not the name.
  list_->setFocus(Qt::ActiveWindowFocusReason);
}

// Enter commits only from the name box; Esc cancels from either watched control. Returning true
// keeps the key from the control. Other events go on to QDialog.
bool AddUserPreset::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == text_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      OkClick();
      return true;
    }
    if ((watched == text_ || watched == list_) && key == Qt::Key_Escape) {
      CancelClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The width and height are turned back into design units for PaintGradient. Above kLineTop, two
// halves shade white to panel end and back, so the band is lightest at its edges. From kLineTop
// down, the menu shading fills the area where the buttons sit (top 3780). Without themes, fixed
// fallback colours are used.
void AddUserPreset::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const int32_t w = width() * kTwipsPerPixel, h = height() * kTwipsPerPixel;
  const OleColour white = Rgb(255, 255, 255);
  const OleColour panelEnd = themes_ ? themes_->ShadingColourPanelEnd : Rgb(192, 208, 240);
  const OleColour start = themes_ ? themes_->ShadingColourMenuStart : Rgb(220, 230, 250);
  const OleColour end = themes_ ? themes_->ShadingColourMenuEnd : Rgb(150, 170, 220);
  PaintGradient(&g, 0, 0, w, kLineTop / 2, white, panelEnd, kGradientTopToBottom);
  PaintGradient(&g, 0, kLineTop / 2, w, kLineTop, white, panelEnd, kGradientBottomToTop);
  PaintGradient(&g, 0, kLineTop, w, h, start, end, kGradientTopToBottom);
  g.setPen(QColor(79, 119, 192));
  // The divider is drawn in pixels, so kLineTop is converted with Px here, unlike in the gradient
  // calls.
  g.drawLine(0, Px(kLineTop), width(), Px(kLineTop));
}

// The window is the QObject parent, so the panel goes with the window. SetView makes the rules
// call this panel's Show... and Open... methods.
PresetPanel::PresetPanel(PagePresets& presets, EditCombo* list, Button* add, QWidget* window, const ProgramFont& font,
                         const Themes* themes)
    : QObject(window), presets_(presets), list_(list), add_(add), window_(window), font_(font), themes_(themes) {
  presets_.SetView(this);
  connect(list_, &QComboBox::activated, this, [this](int index) {
    // filling_ ignores any activation raised while ShowPresetList rebuilds the combo.
    if (!filling_) presets_.PresetSelection_Click(index);
  });
  connect(add_, &Button::Click, this, [this] { presets_.AddPreset_Click(); });
}

// The combo is cleared and refilled only when its count differs from PresetEntries or the index is
// 0 or less. For example, with the same 12 entries and index 3, only the current index moves. The
// signal blocker keeps setCurrentIndex from raising the combo's own change signals.
void PresetPanel::ShowPresetList() {
  filling_ = true;
  const QSignalBlocker quiet(list_);
  if (list_->count() != static_cast<int>(presets_.PresetEntries.size()) || presets_.PresetListIndex <= 0) {
    list_->clear();
    for (const std::string& e : presets_.PresetEntries) list_->addItem(PresetText(e));
  }
  list_->setCurrentIndex(presets_.PresetListIndex);
  add_->SetEnabled(presets_.AddPresetEnabled);
  filling_ = false;
}

// An index outside either the combo or PresetEntries is ignored, so a stale index cannot reach
// past the list.
void PresetPanel::ShowPresetEntry(int index) {
  if (index >= 0 && index < list_->count() && static_cast<size_t>(index) < presets_.PresetEntries.size())
    list_->setItemText(index, PresetText(presets_.PresetEntries[static_cast<size_t>(index)]));
}

// The dialog lives on the stack and is destroyed on return. SetParameters takes references, so the
// rules' values are copied into locals first.
void PresetPanel::OpenUserPresetDialog() {
  AddUserPreset dialog(&presets_, font_, themes_, window_);
  int32_t model = presets_.PresetModel();
  int32_t count = presets_.UserPresetCount, length = presets_.PresetNameLength;
  dialog.SetParameters(model, count, length);
  // With the hook set, the dialog is shown modeless and the hook drives it before it is destroyed.
  // Otherwise exec blocks until OK, Cancel or Esc closes it.
  if (dialogOpened) {
    dialog.show();
    dialogOpened(dialog);
    return;
  }
  dialog.exec();
}

}  // namespace tnr
