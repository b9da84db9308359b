#include "bank/SyxForm.h"

#include <QCloseEvent>
#include <QCursor>
#include <QScreen>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSizeGrip>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "bank/PatchPopupMenu.h"
#include "bank/PatchScrollStrips.h"
#include "bank/SyxDetails.h"
#include "bank/UndeleteForm.h"
#include "controls/KeyCodes.h"
#include "controls/XPSlider.h"
#include "documents/WindowScreens.h"
#include "files/DamagedFileReport.h"
#include "files/HelpTopics.h"
#include "model/Ansi.h"
#include "model/ModelCodes.h"
#include "foundation/ProgramArt.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {

// The details panel's size, kept free even while no panel is shown.
constexpr int32_t kDetailsWidth = 3105;
constexpr int32_t kDetailsHeight = 4875;
// The drag strips above the grid (under the column headings) and below it.
constexpr int32_t kUpperStripHeight = BankWindowLayout::kGridTop;
constexpr int32_t kLowerStripHeight = 255;
constexpr int32_t kScrollBarWidth = 255;
constexpr int32_t kGridLeft = 0;
constexpr int32_t kModelLabelLeft = 105;

// Column headings per model (lefts in twips); the fifth shows in GT-5 windows only.
struct Headings {
  int32_t model;
  std::array<int32_t, 5> lefts;
  bool fifth;
};
constexpr Headings kHeadings[] = {
    {kGT3, {990, 2460, 3930, 5400, 0}, false},   {kGT5, {990, 2460, 3930, 5400, 6870}, true},
    {kGT6, {1185, 3030, 4875, 6720, 0}, false},  {kGT8, {1185, 3030, 4875, 6720, 0}, false},
    {kGT10, {1185, 3030, 4875, 6720, 0}, false},
};


// The program's services with the window's own sender in place of the program's.
BankServices WithSender(const BankServices& s, UnitSender& unit) {
  return {s.data, s.store, s.messages, s.reports, unit, s.captions, s.checksumQuestion,
          s.userName, s.now};
}
int32_t Tw(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace

// The unit sender of the window: the program's, noting that this window's patch is the one the
// unit plays now.
class SyxForm::Sender : public UnitSender {
 public:
  Sender(UnitSender& inner, BankWindowsState& shared) : inner_(inner), shared_(shared) {}
  void Watch(const BankDocument& doc) { doc_ = &doc; }
  bool OutputChosen() const override { return inner_.OutputChosen(); }
  bool SendPatch(const cPatch& patch, int32_t address) override {
    const bool sent = inner_.SendPatch(patch, address);
    if (doc_) shared_.PatchSent(*doc_);
    return sent;
  }
  UnitPlaying& Playing() override { return inner_.Playing(); }

 private:
  UnitSender& inner_;
  BankWindowsState& shared_;
  const BankDocument* doc_ = nullptr;
};

// The area below the bars: painted in the theme's shading colours; the window lays out its
// controls whenever it changes size, which is also when the bars are shown or hidden.
class SyxForm::Client : public QWidget {
 public:
  Client(SyxForm& form, Themes& themes) : QWidget(&form), form_(form), themes_(themes) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintGradient(&p, 0, 0, Tw(width()), Tw(height()), themes_.ShadingColourMenuStart,
                  themes_.ShadingColourMenuEnd, kGradientTopToBottom);
  }
  void resizeEvent(QResizeEvent*) override { form_.LayoutBelowBars(); }

 private:
  SyxForm& form_;
  Themes& themes_;
};

// The "Patch imported from" line, in the strip below the grid: written over the shading in white
// or black, whichever reads better over the colours of the rows behind it, in every colour scheme,
// and centred in the strip by its letters, set smaller where the strip is too low for them.
class SyxForm::ImportedFromLabel : public QLabel {
 public:
  ImportedFromLabel(const QString& text, Themes& themes, QWidget* parent) : QLabel(text, parent), themes_(themes) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(ToQColor(ReadableTextOver(GroundRows())));
    QFont f = font();
    QRect ink = QFontMetrics(f).tightBoundingRect(text());
    // A pixel of the ground kept above and below the letters.
    for (int tries = 0; ink.height() + 2 > height() && f.pointSizeF() > 1 && tries < 8; ++tries) {
      f.setPointSizeF(f.pointSizeF() * (height() - 2) / ink.height() * 0.97);
      ink = QFontMetrics(f).tightBoundingRect(text());
    }
    p.setFont(f);
    p.drawText(QPoint(contentsRect().left(), (height() - ink.height()) / 2 - ink.top()), text());
  }

 private:
  // The shading's colour in each of the label's rows, as the area below the bars paints it from
  // its top row to its bottom row.
  std::vector<OleColour> GroundRows() const {
    std::vector<OleColour> rows;
    const int h = parentWidget()->height();
    const OleColour top = themes_.ShadingColourMenuStart, bottom = themes_.ShadingColourMenuEnd;
    for (int y = std::max(0, this->y()); y < std::min(h, this->y() + height()); ++y) {
      const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0;
      auto mix = [t](int32_t a, int32_t b) { return static_cast<int32_t>(std::lround(a + (b - a) * t)); };
      rows.push_back(Rgb(mix(RedPart(top), RedPart(bottom)), mix(GreenPart(top), GreenPart(bottom)),
                         mix(BluePart(top), BluePart(bottom))));
    }
    return rows;
  }

  Themes& themes_;
};

// What a patch plug-in run from the window works with: the window itself as its owner, which it
// calls by name.
class SyxForm::AddInSide : public AddInBankWindow {
 public:
  explicit AddInSide(SyxForm& form) : form_(form) {}
  QObject* AddInOwner() override { return &form_; }
  std::string Caption() const override { return form_.doc_.Caption(); }
  std::string PatchNumName() const override { return form_.doc_.PatchNumName(); }
  uint8_t Data(int i, int j) const override { return form_.doc_.Data(i, j); }
  void PlayCurrentPatch() override { form_.doc_.PlayCurrent(); }
  BankWindowFrame Frame() const override { return form_.Frame(); }
  void RestoreFocus() override {
    form_.activateWindow();
    form_.setFocus();
  }

 private:
  SyxForm& form_;
};

SyxForm::SyxForm(SyxFormServices& services, int32_t newWindowFormat, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      sender_(std::make_unique<Sender>(services.bank.unit, services.shared)),
      bankServices_(WithSender(services.bank, *sender_)),
      doc_(bankServices_),
      commands_(doc_, *this, services.commands),
      newWindowFormat_(newWindowFormat) {
  sender_->Watch(doc_);
  addIns_ = std::make_unique<AddInSide>(*this);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(ProgramIcon());

  BankBarsSetup setup;
  setup.presets = newWindowFormat < 0;
  setup.menusShown = services.themes.Bars.BankMenus;
  setup.toolbarShown = services.themes.Bars.BankToolbar;
  if (services.plugIns) setup.plugIns = services.plugIns();
  bars_ = std::make_unique<BankBars>(*this, setup, [this](int id) { commands_.ExecuteCommand(id); });

  client_ = new Client(*this, services.themes);
  setCentralWidget(client_);
  bar_ = new XPSlider(client_);
  grid_ = new PatchList(commands_, services.look, client_);
  strips_ = new PatchScrollStrips(*bar_, client_);
  for (int i = 0; i < 5; ++i) {
    headings_[i] = new QLabel(QStringLiteral("Patch %1").arg(i + 1), client_);
    // The strip under the headings takes drags, so the headings let the pointer through.
    headings_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    headings_[i]->hide();
    modelLabels_[i] = new ImportedFromLabel(QStringLiteral("Patch imported from GT-%1").arg(kAllModels[i]),
                                            services.themes, client_);
    modelLabels_[i]->hide();
    SetHelpTopic(modelLabels_[i], kHelpImportedFrom, this);
  }
  if (services.makeDetails) details_ = services.makeDetails(*this, client_);
  grip_ = new QSizeGrip(client_);
  grip_->resize(grip_->sizeHint());

  connect(bar_, &XPSlider::Change, grid_, &PatchList::ScrollPatches);
  connect(grid_, &PatchList::ClickPatch, this,
          [this](int32_t bank, int32_t patch) { commands_.ClickPatch(bank, patch); });
  connect(grid_, &PatchList::DblClickPatch, this,
          [this](int32_t bank, int32_t patch) { commands_.DblClickPatch(bank, patch); });
  connect(grid_, &PatchList::ShowPopUp, this, [this](int32_t bank, int32_t patch) {
    ShowPatchPopup(commands_, bank, patch, this, PopupAt(QCursor::pos()));
  });
  lampTimer_.setInterval(MidiLamp::kIntervalMs);
  connect(&lampTimer_, &QTimer::timeout, this, &SyxForm::LampTick);
  // The bars' size changes move the controls below them.
  bars_->MenuBar()->installEventFilter(this);
  bars_->ToolBar()->installEventFilter(this);

  doc_.AddObserver(*this);
  services.windows.Add(this);

  SetFormFont(this, services.font);
  layoutSuspended_ = false;
  SetCommandBarOptions();
  SetMenuBarVisible(services.themes.Bars.BankMenus);
  SetToolbarVisible(services.themes.Bars.BankToolbar);
  SetScrollBarTheme(services.themes.CurrentSystemTheme - 1);
  // Until a set is loaded the window has the width and height of the first layout.
  client_->setFixedWidth(Px(BankWindowLayout::kStartWidth));
  setFixedWidth(Px(BankWindowLayout::kStartWidth));
  resize(Px(BankWindowLayout::kStartWidth),
         Px(BankWindowLayout::kDetailsTop + kDetailsHeight + BankWindowLayout::kBelowDetails));
}

SyxForm::~SyxForm() {
  doc_.RemoveObserver(*this);
  // The grid is a child widget that watches the document: it must go while the document is still
  // here, not after the members, when QWidget deletes its children.
  delete grid_;
  grid_ = nullptr;
  // So must the details panel, whose side of the window watches the document too.
  delete details_;
  details_ = nullptr;
  if (!unloaded_) {
    services_.shared.Left(doc_, doc_.PatchFormat());
    services_.commands.drag.WindowClosed(doc_);
    services_.commands.editor.WindowClosed(doc_);
    services_.windows.Remove(this);
  }
}

AddInBankWindow& SyxForm::AddIns() { return *addIns_; }

SyxForm* SyxForm::Find(const LoadedWindows& windows, const BankDocument& document) {
  for (AppearanceWindow* w : windows.All())
    if (auto* form = dynamic_cast<SyxForm*>(w); form && &form->doc_ == &document) return form;
  return nullptr;
}

bool SyxForm::LoadSyxFile(const SyxLoadRequest& request) {
  const size_t before = doc_.AllPatches().size();
  BankLoadResult result = doc_.LoadSyxFile(request);
  lastParse_ = std::move(result.parsed);
  if (!result) return false;
  ReportDamagedFile(lastParse_, doc_.Services().messages);
  UpdateCommands();
  GiveRememberedHeight();
  ShowFirstLoadedPatch(before);
  return true;
}

// The first patch the load brought becomes the current one and its line is scrolled into view:
// a file of one patch on the temporary line would otherwise open on bank 1 looking empty. Nothing
// is sent to the unit: opening a file plays nothing.
void SyxForm::ShowFirstLoadedPatch(size_t before) {
  if (doc_.IsPresets()) return;
  const PatchCollection& all = doc_.AllPatches();
  for (size_t i = before; i < all.size(); ++i) {
    const cPatch& p = *all[i];
    const int32_t line = doc_.BankToSlot(p.Bank());
    const auto position = static_cast<int32_t>(i + 1);
    if (p.Deleted() || doc_.PatchDataPresent(line, p.num()) != position) continue;
    doc_.ShowUnplayed(position);
    revealLine_ = line;
    if (isVisible()) RevealLine();
    return;
  }
}

// Scrolls the grid so that the line to show is at its top, or as near as the grid goes.
void SyxForm::RevealLine() {
  if (revealLine_ < 0) return;
  const int64_t value = static_cast<int64_t>(revealLine_) * BankWindowLayout::kLineHeight;
  bar_->SetValue(static_cast<int32_t>(std::min<int64_t>(value, std::max(0, bar_->Max()))));
  revealLine_ = -1;
}

bool SyxForm::LoadPresets() {
  if (!doc_.LoadPresets(newWindowFormat_)) return false;
  UpdateCommands();
  GiveRememberedHeight();
  return true;
}

// Patch bytes are 7-bit: a byte above 127 would make a patch that can't be copied, pasted,
// dragged or sent, so a plug-in's write of one is ignored.
void SyxForm::SetData(int i, int j, int b) {
  if (b >= 0 && b <= 127) doc_.SetData(i, j, static_cast<uint8_t>(b));
}

int SyxForm::PatchIndex() const {
  return doc_.PatchIndexCount() * 256 + doc_.PatchIndexPosition();
}

void SyxForm::ScrollTo(int line) {
  const int64_t value = static_cast<int64_t>(line) * BankWindowLayout::kLineHeight;
  if (value >= 0 && value <= bar_->Max()) bar_->SetValue(static_cast<int32_t>(value));
}

void SyxForm::RestoreView(int32_t patchIndex, int32_t scrollValue, const std::string& playedMark) {
  // The patch comes back shown, and is sent below only where the unit played it.
  if (doc_.IsPresets()) {
    // A preset window wrote the cell it showed, not a position.
    doc_.SetPatchIndex(PresetPositionOfEntry(doc_, patchIndex), false);
  } else {
    // The patch the last run had current is made current again as a selection makes it,
    // whatever the load chose; a window closed without one comes back without one.
    doc_.ClearCurrent();
    if (patchIndex > 0) doc_.SetPatchIndex(patchIndex, false);
    else doc_.ShowPatchDetails(-1, 0, false);
  }
  revealLine_ = -1;
  bar_->SetValue(std::clamp(scrollValue, 0, std::max(0, bar_->Max())));
  // Nothing is left for a plug-in's end to send.
  doc_.PlugInExiting(false);
  // The unit played this patch as the program closed: it plays it again, unless the patch is not
  // the one it played (the file changed since, or its changes were not saved) or another window of
  // the model had the unit play already (of the entries of one model only one names its patch).
  const cPatch* current = doc_.currentPatchIndex() > 0 ? doc_.onePatch() : nullptr;
  const BankDocument* playing = services_.shared.WindowOfModel(doc_.PatchFormat());
  if (current && !current->Deleted() && MarkNames(playedMark, *current) && (!playing || playing == &doc_))
    doc_.ReSendData();
}

const std::string& SyxForm::DiskName() const {
  diskName_ = doc_.DiskName();
  return diskName_;
}

QObject* SyxForm::myToolBar() const { return bars_->ToolBar(); }

// The window's own bars and its scroll bar in the program's themes.
void SyxForm::SetCommandBarOptions() { bars_->ApplyTheme(services_.themes.CurrentMenuTheme); }

void SyxForm::ReDraw() {
  client_->update();
  if (details_) details_->ReDraw();
}

void SyxForm::UpdateCommands() { bars_->Apply(commands_.UpdateCommands()); }

void SyxForm::SetScrollBarTheme(int32_t theme) { bar_->SetVisualTheme(theme); }

void SyxForm::SetMenuBarVisible(bool shown) { bars_->MenuBar()->setVisible(shown); }

void SyxForm::SetMenusButtonToolTip(const std::string& tip) {
  bars_->SetMenusTip(QString::fromStdString(tip));
}

void SyxForm::SetToolbarVisible(bool shown) { bars_->ToolBar()->setVisible(shown); }

void SyxForm::SetToolbarItemChecked(bool checked) { bars_->SetToolbarItemChecked(checked); }

// Heights are the window's own, without the frame the desktop puts round it: a frame some
// desktops add only after the window shows would otherwise be counted into the height once more at
// every start.
int32_t SyxForm::HeightTwips() const { return Tw(height()); }

void SyxForm::SetHeightTwips(int32_t height) { resize(width(), Px(height)); }

int32_t SyxForm::GridTopTwips() const {
  return Tw(client_->geometry().top() + grid_->geometry().top());
}

WindowPlacement SyxForm::Placement() const {
  const QRect frame = frameGeometry();
  WindowPlacement p{Tw(frame.x()), Tw(frame.y()), Tw(frame.width()), Tw(frame.height()),
                    isMinimized() ? 1 : isMaximized() ? 2 : 0};
  // A window with a file is reopened at its model's height.
  if (!doc_.IsPresets())
    if (const int32_t* h = services_.shared.HeightOf(doc_.PatchFormat()); h && *h > 0) p.height = *h;
  return p;
}

std::string SyxForm::WindowStateEntry(bool played) const {
  return BankWindowStateEntry(doc_, Placement(), bar_->Value(), played);
}

BankWindowFrame SyxForm::Frame() const {
  const QRect frame = frameGeometry();
  const QRect area = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
  return {static_cast<double>(Tw(frame.x())), static_cast<double>(Tw(frame.y())),
          static_cast<double>(Tw(frame.height())),
          static_cast<double>(Tw(details_ ? details_->x() : client_->width())),
          static_cast<double>(Tw(area.width())), static_cast<double>(Tw(area.height()))};
}

SaveFileDialog& SyxForm::SaveDialog() {
  if (!saveDialog_) saveDialog_ = std::make_unique<ShellSaveFileDialog>(services_.dialogs, this);
  return *saveDialog_;
}

WorkbookExport* SyxForm::Workbook() {
  if (!workbook_ && services_.makeWorkbook) workbook_ = services_.makeWorkbook(*this);
  return workbook_.get();
}

std::string SyxForm::InputBox(const std::string& prompt, const std::string& defaultText) {
  bool ok = false;
  const QString answer = QInputDialog::getText(
      this, QStringLiteral("Tonarium"), QString::fromUtf8(AnsiToUtf8(prompt)), QLineEdit::Normal,
      QString::fromUtf8(AnsiToUtf8(defaultText)), &ok);
  return ok ? Utf8ToAnsi(answer.toStdString()) : std::string();
}

void SyxForm::ShowUndeleteDialog() {
  UndeleteForm dialog(doc_, services_.themes, services_.font, this);
  dialog.exec();
}

void SyxForm::ShowImportedFrom(int32_t model) {
  for (size_t i = 0; i < modelLabels_.size(); ++i) modelLabels_[i]->setVisible(kAllModels[i] == model);
}

void SyxForm::ShowCategoryFilter() {
  CategoryWindowSlot& slot = services_.categories;
  if (!slot.FilterForm) {
    if (!slot.make) return;
    slot.FilterForm = slot.make(*this);
    if (!slot.FilterForm) return;
  }
  PlaceFilterForm();
  slot.FilterForm->show();
}

void SyxForm::PlaceFilterForm() {
  QWidget* filter = services_.categories.FilterForm;
  if (!filter || doc_.PatchFormat() != kGT10) return;
  // Beside the window's right edge, level with the top of the area below the bars.
  const QRect frame = frameGeometry();
  filter->move(frame.x() + frame.width(), mapToGlobal(client_->geometry().topLeft()).y());
}

void SyxForm::ReattachFilterForm() {
  if (!services_.categories.FilterForm || doc_.PatchFormat() != kGT10) return;
  for (AppearanceWindow* w : services_.windows.All()) {
    auto* form = dynamic_cast<SyxForm*>(w);
    // A closing window hands the category window on to another.
    if (!form || (unloaded_ && form == this)) continue;
    if (form->doc_.PatchFormat() == kGT10) {
      form->AttachFilterForm();
      return;
    }
  }
}

// Activation: an open editor stays in front, the window becomes the active document, the unit
// plays its patch again when it played another window's of the model, and the commands follow
// the window's state.
void SyxForm::Activated() {
  if (PatchEditorWindow& editor = services_.commands.editor; editor.IsVisible()) editor.TakeFocus();
  if (services_.categories.FilterForm) PlaceFilterForm();
  services_.shared.ActiveWindowIsGT10 = doc_.PatchFormat() == kGT10;
  if (services_.shared.ActiveWindowIsGT10Set) services_.shared.ActiveWindowIsGT10Set(services_.shared.ActiveWindowIsGT10);
  services_.host.WindowActivated(*this);
  // A patch only shown by the load is not the unit's to play until the user picks it.
  if (!doc_.CurrentUnplayed() && services_.shared.Activated(doc_)) doc_.ReSendData();
  UpdateCommands();
}

void SyxForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && listed_) {
    if (isActiveWindow()) Activated();
    else services_.host.WindowDeactivated(*this);
  } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
    ReattachFilterForm();
  }
  QMainWindow::changeEvent(event);
}

bool SyxForm::eventFilter(QObject* watched, QEvent* event) {
  if (HelpOnRightRelease(watched, event, services_.showHelp)) return true;
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) LayoutBelowBars();
  return QMainWindow::eventFilter(watched, event);
}

void SyxForm::LayoutBelowBars() {
  // The area below the bars is the central widget: its top is the bars' bottom.
  strips_->ScrollUpDown(0)->move(0, 0);
  for (QLabel* l : headings_) l->move(l->x(), Px(BankWindowLayout::kHeadingsTop));
  grid_->move(Px(kGridLeft), Px(BankWindowLayout::kGridTop));
  bar_->move(bar_->x(), Px(BankWindowLayout::kGridTop));
  if (details_) details_->move(details_->x(), Px(BankWindowLayout::kDetailsTop));
  FormResize();
}

void SyxForm::FormResize() {
  if (layoutSuspended_) return;
  if (isMinimized()) {
    ReattachFilterForm();
    return;
  }
  const int h = client_->height();
  const int w = client_->width();
  ScrollStrip* lower = strips_->ScrollUpDown(1);
  lower->resize(lower->width(), Px(kLowerStripHeight));
  lower->move(0, h - lower->height());
  // The lines fill the strip below the grid, so that their letters keep off the grid's last line.
  // Only the one shown is measured (a line that shows brings a layout: the form sees its show).
  for (QLabel* l : modelLabels_)
    if (!l->isHidden()) l->setGeometry(Px(kModelLabelLeft), lower->y(), l->sizeHint().width(), lower->height());

  const int gridHeight = std::max(0, h - grid_->y() - lower->height());
  grid_->resize(Px(grid_->Layout() ? grid_->Layout()->ControlWidth() : 0), gridHeight);
  bar_->setGeometry(grid_->x() + grid_->width(), grid_->y(), Px(kScrollBarWidth), gridHeight);
  const ScrollRange range = GridScrollRange(Tw(gridHeight), grid_->NumBankLines());
  bar_->SetMax(range.max);
  if (range.max > 0) {
    bar_->SetExtent(range.extent);
    bar_->SetSmallChange(range.smallChange);
    bar_->SetLargeChange(range.largeChange);
  }
  bar_->ReDraw();
  grid_->ScrollPatches(bar_->Value());

  const int stripWidth = bar_->x() + bar_->width();
  strips_->ScrollUpDown(0)->resize(stripWidth, Px(kUpperStripHeight));
  lower->resize(stripWidth, lower->height());
  if (details_) details_->move(stripWidth + Px(BankWindowLayout::kDetailsGap), details_->y());
  grip_->move(w - grip_->width(), h - grip_->height());
  grip_->raise();

  // No taller than the grid's lines, the bars as they are now included.
  setMaximumHeight(client_->maximumHeight() + (height() - h));
  // A window remembers its model's height once it has been given it.
  if (heightGiven_ && !isMaximized())
    if (int32_t* height = services_.shared.HeightOf(doc_.PatchFormat())) *height = HeightTwips();
}

// The grid's width fixes the window's; the details panel sets the least height, the grid's
// lines the greatest.
void SyxForm::FitToGrid() {
  const auto& layout = grid_->Layout();
  if (!layout) return;
  const int32_t gridWidth = layout->ControlWidth();
  const int32_t width = kGridLeft + gridWidth + kScrollBarWidth + BankWindowLayout::kDetailsGap +
                        kDetailsWidth + BankWindowLayout::kWidthSpare;
  client_->setFixedWidth(Px(width));
  // The user changes only the height. A window that a conversion widens stays on the screen,
  // its details panel with it.
  MakeRoomToWiden(*this, Px(width));
  setFixedWidth(Px(width));
  client_->setMinimumHeight(
      Px(BankWindowLayout::kDetailsTop + kDetailsHeight + BankWindowLayout::kBelowDetails));
  client_->setMaximumHeight(Px(BankWindowLayout::kGridTop + kLowerStripHeight) +
                            Px(grid_->MaxHeight()));

  for (const Headings& row : kHeadings) {
    if (row.model != layout->model) continue;
    for (int i = 0; i < 5; ++i) {
      headings_[i]->move(Px(row.lefts[i]), Px(BankWindowLayout::kHeadingsTop));
      headings_[i]->adjustSize();
      headings_[i]->setVisible(i < 4 || row.fifth);
    }
  }
  if (details_) details_->resize(Px(kDetailsWidth), Px(kDetailsHeight));
  // The category filter belongs to the GT-10.
  bars_->SetVisible(kCmdCategories, doc_.PatchFormat() == kGT10);
}

// The height the model's windows had last (the window's own, without its frame), or the least
// the details panel needs.
void SyxForm::GiveRememberedHeight() {
  const int32_t* remembered = services_.shared.HeightOf(doc_.PatchFormat());
  const int least = client_->minimumHeight() + (height() - client_->height());
  resize(width(), std::max(remembered && *remembered > 0 ? Px(*remembered) : 0, least));
  heightGiven_ = true;
}

void SyxForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The grid's scroll range is known once the window is laid out to be shown.
  RevealLine();
}

void SyxForm::LayoutChanged() {
  FitToGrid();
  LayoutBelowBars();
}

void SyxForm::CaptionChanged() {
  setWindowTitle(QString::fromUtf8(doc_.Caption()));
  if (PatchEditorWindow& editor = services_.commands.editor; editor.Edits(doc_)) editor.OwnerCaptionChanged();
}

void SyxForm::DetailsChanged(int32_t, int32_t) { UpdateCommands(); }

// A visible editor that edits this window's patch takes the patch as it is now, on the block it
// shows; changes it holds are asked about first, and Cancel leaves it as it is, playing on the
// unit: the window's patch is then not sent over it. Taken, the patch plays as the editor shows
// it, as a patch the editor opens does, unless the window only shows it (nobody played it).
bool SyxForm::CurrentPatchChangedKeepsUnit(const cPatch& patch) {
  PatchEditorWindow& editor = services_.commands.editor;
  if (!editor.IsVisible() || !editor.Edits(doc_)) return false;
  if (!editor.ReleaseEdits()) return true;
  for (const auto& p : doc_.AllPatches())
    if (p.get() == &patch && editor.SetSource(doc_, *p, -1)) {
      if (!doc_.CurrentUnplayed()) editor.PlayLoaded();
      return true;
    }
  return false;
}

void SyxForm::ModelConverted(int32_t fromModel) {
  services_.shared.Left(doc_, fromModel);
  LayoutChanged();
}

void SyxForm::ScrollBy(int32_t twips) {
  bar_->SetValue(std::clamp(bar_->Value() + twips, 0, std::max(0, bar_->Max())));
}

void SyxForm::wheelEvent(QWheelEvent* event) {
  const int32_t notches = wheel_.Take(event->angleDelta().y());
  if (notches != 0) ScrollBy(-bar_->SmallChange() * notches);
  event->accept();
}

void SyxForm::moveEvent(QMoveEvent* event) {
  if (services_.categories.FilterForm) PlaceFilterForm();
  QMainWindow::moveEvent(event);
}

void SyxForm::StepPatch(bool back) {
  if (doc_.IsPresets()) {
    const GridPlace next = PresetStep(doc_, back);
    if (next.bank < 0) return;
    doc_.SetSelectedCell(next.bank, next.patch);
    doc_.SelectPatch();
    return;
  }
  const int32_t i = NextLivePatch(doc_, back);
  if (i == 0) return;
  const cPatch& p = *doc_.AllPatches()[static_cast<size_t>(i - 1)];
  const int32_t bank = doc_.BankToSlot(p.Bank()), patch = p.num();
  doc_.SetSelectedCell(bank, patch);
  doc_.SetCurrentPatchIndex(i);
  doc_.SetCurrentCell(bank, patch);
  doc_.ShowPatchDetails(-1, 0, true);
}

void SyxForm::keyPressEvent(QKeyEvent* event) {
  int code = WindowsKeyCode(*event);
  const int shift = ShiftState(*event);
  // Shift, Ctrl and Alt alone are no command: they come with the key they modify.
  if (code == 0 || code == 16 || code == 17 || code == 18) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  // Notes typed in the details panel are no commands of the window.
  if (details_ && details_->KeepsKeys()) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  const BankKey key = ClassifyBankKey(code, shift, doc_.IsPresets());
  const bool current = doc_.patchCount() > 0 && doc_.currentPatchIndex() > 0;
  switch (key.action) {
    case BankKeyAction::kPageUp: ScrollBy(-BankWindowLayout::kScrollPage); break;
    case BankKeyAction::kPageDown: ScrollBy(BankWindowLayout::kScrollPage); break;
    case BankKeyAction::kShowAgain:
      if (current) doc_.ShowPatchDetails(-1, 0, true);
      break;
    case BankKeyAction::kStepForward: StepPatch(false); break;
    case BankKeyAction::kStepBack: StepPatch(true); break;
    case BankKeyAction::kDelete:
      if (const cPatch* p = current ? doc_.onePatch() : nullptr; p && !p->Deleted())
        commands_.DeletePatchAt(doc_.currentPatchIndex(), doc_.CurrentBank(), doc_.CurrentPatch(),
                                true);
      break;
    case BankKeyAction::kPressButton:
      if (details_) details_->PressButton(key.button);
      break;
    case BankKeyAction::kClose: close(); return;
    case BankKeyAction::kMainWindow:
      services_.host.HandleKey(code, shift);
      if (code == 0) {
        event->accept();
        return;
      }
      break;
    case BankKeyAction::kPassOn:
    case BankKeyAction::kIgnore: break;
  }
  if (key.cleared) event->accept();
  else QMainWindow::keyPressEvent(event);
}

void SyxForm::ShowMIDIIO() {
  if (details_ && lamp_.Start(*details_, lampTimer_.isActive())) lampTimer_.start();
}

void SyxForm::LampTick() {
  if (!details_ || !lamp_.Tick(*details_)) lampTimer_.stop();
}

// Closing asks to save a changed set; changes the editor holds of the window's patch count as
// changes of the set. Yes writes them into the patch and closes only when the file was written: a
// save that was cancelled or failed keeps the window open, still changed, and stops a running
// shut-down. The editing ends only when the window goes.
bool SyxForm::QueryUnload() {
  PatchEditorWindow& editor = services_.commands.editor;
  const bool editing = editor.Edits(doc_);
  // Notes still being typed are an edit like any other.
  doc_.CommitTyping();
  const bool edits = editing && editor.HoldsEdits();
  if (doc_.FileChanged() || edits) {
    const MessageAnswer answer = doc_.Services().messages.AskYesNoCancel(
        "Save " + windowTitle().toStdString(), MessageIcon::kQuestion,
        kHelpTextSavePrompt);
    if (answer == MessageAnswer::kYes && edits) editor.KeepEdits();
    if (answer == MessageAnswer::kCancel ||
        (answer == MessageAnswer::kYes && !commands_.SaveBankWindow(true))) {
      services_.host.SetCloseCancelled();
      return false;
    }
  }
  if (editing) editor.CancelEditing();
  return true;
}

void SyxForm::Unload() {
  unloaded_ = true;
  // Asked before the window leaves its model: the entry says whether the unit plays its patch.
  const bool played = doc_.UnitPlaysAsNamed();
  doc_.Closed();
  ReattachFilterForm();
  services_.shared.Left(doc_, doc_.PatchFormat());
  // A drag that started here or dropped here last must not reach back into a closed window;
  // nor may the editor.
  services_.commands.drag.WindowClosed(doc_);
  services_.commands.editor.WindowClosed(doc_);
  lampTimer_.stop();
  if (services_.host.ClosingAll())
    if (const std::string entry = WindowStateEntry(played); !entry.empty())
      services_.states.WriteWindowState(entry);
  listed_ = false;
  services_.windows.Remove(this);
  services_.host.WindowUnloaded(*this);
}

void SyxForm::closeEvent(QCloseEvent* event) {
  if (unloaded_) {
    event->accept();
    return;
  }
  if (!QueryUnload()) {
    event->ignore();
    return;
  }
  Unload();
  event->accept();
}

}  // namespace tnr
