/*
 * Builds and drives the main window. On the left is a menu column of two MenuControl lists over a
 * SectionRows strip. On the right is a detail area that shows either a DetailListView of entries
 * or a DetailPanel held by PanelHost. Clicks, hover, timer ticks and keys go to menu_, and the
 * form provides the widget-level steps such as AddMenuItem, LayoutMenus, ShowSelection and
 * DoCommandWork. Positions are worked out in twips and converted with Px and Tw, and the window
 * width follows the shown part through ApplyWidthRule. A panel started from another window covers
 * the detail area, and savedDetailState_ and savedHeaderTitle_ record what RestoreMenu brings
 * back.
 */
#include "shell/MenuForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDragEnterEvent>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QUrl>
#include <algorithm>

#include "controls/Button.h"
#include "controls/KeyCodes.h"
#include "controls/MenuControl.h"
#include "files/FileHelpers.h"
#include "midi/MidiLink.h"
#include "model/Ansi.h"
#include "model/Configuration.h"
#include "foundation/CommonDialogs.h"
#include "shell/DetailIcons.h"
#include "shell/DetailListSources.h"
#include "documents/DocumentWindows.h"
#include "documents/OpenRules.h"
#include "documents/RecentFiles.h"
#include "documents/WindowScreens.h"
#include "foundation/ShellPainting.h"
#include "shell/ShutdownState.h"
#include "shell/StartupRules.h"
#include "foundation/SystemFont.h"
#include "shell/SystemOpen.h"

namespace tnr {

namespace {

// Converts pixels to twips by multiplying by kTwipsPerPixel. Px does the reverse.
int32_t Tw(int pixels) { return pixels * kTwipsPerPixel; }

// Paths are kept as std::string in the file system's 8-bit coding. These two helpers convert
// through QFile's local name coding, one in each direction.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Layout of the menu column, in twips.
constexpr int32_t kHeaderHeight = 405;
constexpr int32_t kUpperHeadingTop = 435;
constexpr int32_t kHeadingHeight = 255;
// This is kUpperHeadingTop plus kHeadingHeight (435 + 255 = 690), so the upper list starts right
// under its heading.
constexpr int32_t kUpperListTop = 690;
// Height of the upper list when the section has no lower list.
constexpr int32_t kWholeColumn = 2505;
// 2235 + kHeadingHeight 255 + a 15 gap = kWholeColumn 2505. With a lower list shown, the two lists
// therefore end where the single list would.
constexpr int32_t kListsHeight = 2235;
// LayoutMenus sizes the upper list as rows * 270 + 30, so 5 rows give 1380 twips.
constexpr int32_t kMenuRowHeight = 270;
constexpr int32_t kSectionsTop = 3240;
constexpr int32_t kSectionsHeight = 1950;
constexpr int32_t kSeparatorFromMenu = 30;  // the separator, right of the menu column
constexpr int32_t kMenuTextLeft = 330;      // where a list menu's item text starts
// The detail list and the band under it.
constexpr int32_t kListBottom = 4725;
// The line above the band sits 30 twips under the list's bottom (4725 + 30).
constexpr int32_t kLineY = 4755;
constexpr int32_t kHideButtonFromRight = 1140;
constexpr int32_t kHideButtonTop = 4830;
constexpr int32_t kHideButtonWidth = 975;
constexpr int32_t kHideButtonHeight = 375;
// How far below the list's top the rename dialog is placed.
constexpr int32_t kRenameDialogDrop = 900;

// Dynamic property that MinimiseTogether sets on other top-level windows to remember their state
// before minimising.
const char* const kMinimiseTag = "tnrStateBeforeMinimise";

QColor ToColour(OleColour c) { return ToQColor(c); }

}  // namespace

// Used when a second initiated panel is asked for. The title is the text in the detail header.
std::string InitiatedPanelOpenText(const std::string& title) {
  return "The main window still shows the panel \"" + title + "\".\r\nClose it first, with Done or Cancel.";
}

// ---------------------------------------------------------------------------------------------
// The main window

MenuForm::MenuForm(MainWindowContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      panels_(context.panels, *this),
      openCommands_(context.windows, context.files, context.recentFiles, panels_) {
  setWindowTitle(QStringLiteral("Tonarium"));
  // Drops on the form itself reach dropEvent. The lists report their drops through DataDropped.
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  // Must come before the font and layout steps below, which use the widgets it creates.
  BuildLayout();

  // panels_ calls these when its panels finish. The destructor clears them, so a finish after this
  // form is destroyed does not call into it.
  panels_.menuPanelFinished = [this] { menu_.MenuPanelFinished(); };
  panels_.initiatedPanelFinished = [this] { RestoreMenu(); };
  openCommands_.askFile = [this](std::string& path, std::string& title, int& kind) {
    return context_.dialogs.FileDialog(path, title, kind, this, false);
  };
  openCommands_.openMidiInput = [this] { return context_.link.OpenMIDIInput(); };
  // The online test can be replaced by setting online. Otherwise InternetConnected decides.
  openCommands_.online = [this] { return online ? online() : InternetConnected(); };
  context_.link.onShowConnections = [this] { ShowConnections(); };
  context_.windows.windowOpened = [this](int kind) { CheckWindow(kind); };
  context_.recentFiles.SetListener([this] { UpdateRecentFiles(); });

  // A repeating hover poll, started and stopped through SetMenuTimer.
  menuTimer_.setInterval(156);
  connect(&menuTimer_, &QTimer::timeout, this, &MenuForm::MenuTimerTick);
  formCountTimer_.setInterval(152);
  // Single shot, so each start leads to one FormCountTick.
  formCountTimer_.setSingleShot(true);
  connect(&formCountTimer_, &QTimer::timeout, this, [this] { menu_.FormCountTick(); });

  // The load: program font, the fixed height, the menus of the File section, the panel theme.
  SetFormFont(this, context_.font);
  for (MenuControl* m : {menuControl1_, menuControl2_}) m->ApplyFont(context_.font);
  hideButton_->ApplyFont(context_.font);
  // Both titles keep the program font's size but use a bold Arial face.
  for (QLabel* title : {menuHeaderTitle_, detailHeaderTitle_}) {
    QFont f = title->font();
    f.setFamilies({QStringLiteral("Arial")});
    f.setBold(true);
    title->setFont(f);
  }
  // Must come before ApplyWidthRule(menuControl1_), because the width is read from the list's
  // geometry that FitMenuColumn sets.
  FitMenuColumn();
  ApplyWidthRule(menuControl1_);
  menuControl1_->SetTextColour();
  menuControl2_->SetTextColour();
  menu_.Load();
  context_.dialogs.SetDialogFolder();
  // A theme number with no look falls back to look 0.
  const PanelLook* look = PanelLookOf(context_.themes.CurrentPanelTheme);
  ApplyPanelLook(look ? *look : *PanelLookOf(0));
  ResetMenuHover();
  RecolourTitles();
  context_.loadedWindows.Add(this);
  int32_t onTop = 0;
  // The window stays above others only when the registry value is present and non-zero.
  if (context_.registry.GetRegValue(RegRoot::CurrentUser, "Multi", "CtlPnlOnTop", onTop) && onTop != 0)
    SetAlwaysOnTop(this, true);
}

// Clears every callback the constructor installed on the shared context objects, which outlive
// this form.
MenuForm::~MenuForm() {
  context_.loadedWindows.Remove(this);
  context_.link.onShowConnections = nullptr;
  context_.windows.windowOpened = nullptr;
  context_.recentFiles.SetListener(nullptr);
  panels_.menuPanelFinished = nullptr;
  panels_.initiatedPanelFinished = nullptr;
}

// Creates the child widgets at fixed twip positions and wires their signals. FitMenuColumn later
// sets the widths that depend on the font.
void MenuForm::BuildLayout() {
  setFixedHeight(Px(kWindowHeight));

  menuHeaderTitle_ = new QLabel(this);
  menuHeaderTitle_->move(Px(90), Px(45));
  for (int k = 0; k < 2; ++k) {
    menuHeaderLabel_[k] = new QLabel(this);
    // Both headings start at the upper heading's place. LayoutMenus moves the lower one when a
    // lower list is shown.
    menuHeaderLabel_[k]->move(Px(kMenuLeft + 90), Px(kUpperHeadingTop + 30));
  }

  menuControl1_ = new MenuControl(context_.themes, this);
  menuControl1_->setObjectName(QStringLiteral("MenuControl1"));
  menuControl2_ = new MenuControl(context_.themes, this);
  menuControl2_->setObjectName(QStringLiteral("MenuControl2"));
  // Each list reports its row number to its own menu_ handler, so the two lists are told apart by
  // the signal's source.
  connect(menuControl1_, &MenuControl::MenuClick, this, [this](int32_t n) { menu_.MenuControl1Command(n); });
  connect(menuControl2_, &MenuControl::MenuClick, this, [this](int32_t n) { menu_.MenuControl2Command(n); });
  for (MenuControl* m : {menuControl1_, menuControl2_}) {
    // Arrow keys that reach a list (not used by the key table) come back to the key handling.
    connect(m, &MenuControl::CursorPress, this, [this](int16_t key, int16_t shift) { HandleKey(key, shift); });
    connect(m, &MenuControl::DataDropped, this, &MenuForm::DoDragDrop);
  }

  sections_ = new SectionRows(this);
  connect(sections_, &SectionRows::LabelMoved, this, [this](int row) { menu_.LabelMouseMove(row); });
  connect(sections_, &SectionRows::LabelClicked, this, [this](int row) { menu_.LabelClick(row); });
  // The pointer position is passed along with the rows' width and height, all in twips.
  connect(sections_, &SectionRows::PanelMoved, this, [this](double x, double y) {
    menu_.PanelMouseMove(x, y, Tw(sections_->width()), Tw(sections_->height()));
  });
  connect(sections_, &SectionRows::PanelPressed, this, [this](double y) { menu_.PanelMouseDown(y); });

  detailHeader_ = new QWidget(this);
  detailHeader_->resize(Px(kListMinimumWidth), Px(kHeaderHeight));
  // The header only carries the title and sets the width of the painted strip, so it lets mouse
  // events through.
  detailHeader_->setAttribute(Qt::WA_TransparentForMouseEvents);
  detailHeaderTitle_ = new QLabel(detailHeader_);
  detailHeaderTitle_->move(Px(90), Px(75));

  fileList_ = new DetailListView(this);
  fileList_->setObjectName(QStringLiteral("FileList"));
  fileList_->resize(Px(kListMinimumWidth), Px(kListBottom - kDetailTop));
  // Stays hidden until a command fills it and a sizing step shows it.
  fileList_->hide();
  connect(fileList_, &DetailListView::EntryReleased, this, [this](int entry) { ActivateListItem(entry); });

  hideButton_ = new Button(this);
  hideButton_->SetButtonText(QStringLiteral("<< Hide"));
  hideButton_->resize(Px(kHideButtonWidth), Px(kHideButtonHeight));
  hideButton_->hide();
  connect(hideButton_, &Button::Click, this, [this] { menu_.HideButtonClick(); });

  // The key preview: every key pressed in the main window's own parts passes the key table first.
  for (QWidget* w : std::initializer_list<QWidget*>{menuControl1_, menuControl2_, fileList_, fileList_->viewport(),
                                                     hideButton_, sections_})
    w->installEventFilter(this);
}

// With menuWidth_ equal to kMenuWidth, the separator sits 30 twips right of the column's right
// edge.
int32_t MenuForm::SeparatorX() const { return kMenuLeft + menuWidth_ + kSeparatorFromMenu; }

void MenuForm::FitMenuColumn() {
  // The column is as wide as designed unless the font's captions need more room; the detail
  // area moves along with it.
  int32_t needed = kMenuWidth;
  const QFontMetrics items(menuControl1_->font());
  // Measures with the add-in row included, so the column does not change width when the add-in
  // appears.
  MenuConditions all;
  all.systemDataAddIn = 1;
  for (int section = 0; section < kSectionCount; ++section) {
    for (int list : {kUpperList, kLowerList})
      for (const SectionItem& item : SectionItems(section, list, all))
        needed = std::max(needed, kMenuTextLeft + Tw(items.size(Qt::TextShowMnemonic, QString::fromLatin1(item.text)).width()) + 120);
    const QRect caption = sections_->CaptionRect(section);
    needed = std::max(needed, Tw(caption.right()) + 120);
  }
  // Rounds up to a whole pixel, so the twip width converts to pixels without a fraction.
  needed = (needed + kTwipsPerPixel - 1) / kTwipsPerPixel * kTwipsPerPixel;
  menuWidth_ = needed;
  // The detail area moves right by exactly the extra width the column gained.
  detailLeft_ = kDetailLeft + (needed - kMenuWidth);

  // The upper list first takes the whole column. LayoutMenus splits it once a section is built.
  menuControl1_->setGeometry(Px(kMenuLeft), Px(kUpperListTop), Px(menuWidth_), Px(kWholeColumn));
  sections_->setGeometry(Px(kMenuLeft), Px(kSectionsTop), Px(menuWidth_), Px(kSectionsHeight));
  menuHeaderTitle_->resize(Px(SeparatorX() - 120), Px(kHeaderHeight - 90));
  for (QLabel* l : menuHeaderLabel_) l->resize(Px(menuWidth_ - 120), Px(210));
  detailHeader_->move(Px(detailLeft_), 0);
  fileList_->move(Px(detailLeft_), Px(kDetailTop));
}

// ---- keys

bool MenuForm::HandleKey(int keyCode, int shift) {
  // A code that is zero after the call counts as handled, and the return value reports that.
  menu_.HandleKey(keyCode, shift);
  return keyCode == 0;
}

// Walks up the parent chain, stopping at this form. Keys typed inside a DetailPanel stay with the
// panel instead of going through the key table.
bool MenuForm::InsidePanel(QObject* watched) const {
  for (QObject* o = watched; o && o != this; o = o->parent())
    if (qobject_cast<DetailPanel*>(o)) return true;
  return false;
}

// Gives an empty string for rows out of range and for every item except a greyed bulk load.
QString MenuForm::MenuToolTip(int list, int row) const {
  const std::vector<SectionItem>& items = menu_.Items(list);
  if (row < 0 || row >= static_cast<int>(items.size())) return {};
  const SectionItem& item = items[static_cast<size_t>(row)];
  // Greyed until a MIDI input was chosen: a first start shows why.
  if (item.command == kCmdBulkLoad && !item.enabled) return QString::fromLatin1(kBulkLoadNeedsInputTip);
  return {};
}

// Tool tips over the two lists come from MenuToolTip, and the row is found from the pointer's y in
// twips. These events are consumed, so the lists' own tips never show.
bool MenuForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip && (watched == menuControl1_ || watched == menuControl2_)) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int list = watched == menuControl2_ ? kLowerList : kUpperList;
    const QString tip = MenuToolTip(list, MenuControlModel::RowAt(Tw(help->pos().y())));
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, static_cast<QWidget*>(watched));
    return true;
  }
  // Key preview for the filtered child widgets. A key the table does not use goes on to its
  // widget.
  if (event->type() == QEvent::KeyPress && !InsidePanel(watched)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = WindowsKeyCode(*key);
    if (code != 0 && HandleKey(code, ShiftState(*key))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Keys that reach the form itself go through the same key table as its children's keys.
void MenuForm::keyPressEvent(QKeyEvent* event) {
  const int code = WindowsKeyCode(*event);
  if (code != 0 && HandleKey(code, ShiftState(*event))) return;
  QWidget::keyPressEvent(event);
}

// ---- the menu lists and section rows

void MenuForm::ClearMenus() {
  // Both lists are emptied before a section's items are added again.
  menuControl1_->ClearMenu();
  menuControl2_->ClearMenu();
}

void MenuForm::ShowSectionHeadings(int section) {
  const MenuSectionInfo& info = SectionInfo(section);
  menuHeaderTitle_->setText(QString::fromLatin1(info.title));
  menuHeaderLabel_[0]->setText(QString::fromLatin1(info.upperHeading));
  // SectionInfo clamps the section number. A section without a lower heading gets an empty label.
  menuHeaderLabel_[1]->setText(info.lowerHeading ? QString::fromLatin1(info.lowerHeading) : QString());
}

// Any list number other than kLowerList picks the upper control. SetMenuItemText, SelectMenu and
// ActivateMenu follow the same rule.
void MenuForm::AddMenuItem(int list, const SectionItem& item) {
  (list == kLowerList ? menuControl2_ : menuControl1_)->AddMenuItem(0, QString::fromLatin1(item.text), item.enabled);
}

void MenuForm::SetMenuItemText(int list, int n, const std::string& text) {
  (list == kLowerList ? menuControl2_ : menuControl1_)->SetMenuItemText(n, QString::fromLatin1(text));
}

// Example for rows = 5: upper height 5*270+30 = 1380 and b = 2070. The painted heading is at 2085
// and the label at 2115. The lower list starts at 2340 with height 2235-1380 = 855.
void MenuForm::LayoutMenus(int rows) {
  if (rows == kNoLowerListRows) {
    menuControl1_->setGeometry(Px(kMenuLeft), Px(kUpperListTop), Px(menuWidth_), Px(kWholeColumn));
    menuControl2_->hide();
    menuHeaderLabel_[1]->hide();
    // paintEvent reads lowerListShown_ to decide whether it draws the lower heading strip.
    lowerListShown_ = false;
  } else {
    const int32_t h = rows * kMenuRowHeight + 30;
    const int32_t b = kUpperListTop + h;
    menuControl1_->setGeometry(Px(kMenuLeft), Px(kUpperListTop), Px(menuWidth_), Px(h));
    lowerHeadingTop_ = b + 15;
    menuHeaderLabel_[1]->move(Px(kMenuLeft + 90), Px(b + 45));
    menuControl2_->setGeometry(Px(kMenuLeft), Px(b + kHeadingHeight + 15), Px(menuWidth_), Px(kListsHeight - h));
    menuControl2_->show();
    menuHeaderLabel_[1]->show();
    lowerListShown_ = true;
  }
  update();
}

void MenuForm::SelectMenu(int list, int direction) {
  (list == kLowerList ? menuControl2_ : menuControl1_)->SelectMenu(direction);
}

void MenuForm::ActivateMenu(int list) { (list == kLowerList ? menuControl2_ : menuControl1_)->ActivateMenu(); }

void MenuForm::ShowSelection(int row, RowPicture picture) { sections_->ShowSelection(row, picture); }
void MenuForm::SetSelectionPicture(RowPicture picture) { sections_->SetSelectionPicture(picture); }
void MenuForm::ShowPointer(int row) { sections_->ShowPointer(row); }
void MenuForm::HidePointer() { sections_->HidePointer(); }

void MenuForm::SetMenuTimer(bool on) {
  if (on)
    menuTimer_.start();
  else
    menuTimer_.stop();
}

// Maps the current global cursor position into the rows, so each tick works wherever the pointer
// is.
void MenuForm::MenuTimerTick() {
  const QPoint pos = sections_->mapFromGlobal(QCursor::pos());
  menu_.MenuTimerTick(true, Tw(pos.x()), Tw(pos.y()), Tw(sections_->width()));
}

// Builds fresh conditions from the MIDI settings, the add-in state and the open window counts. The
// counts are stored in Bank, Text, Zip order, which SectionItems reads as kinds 1..3.
MenuConditions MenuForm::Conditions() const {
  MenuConditions c;
  c.midiInPort = context_.link.Settings().inPort;
  c.systemDataAddIn = SystemDataAddIn();
  c.windowCounts = {context_.windows.Count(WindowKind::Bank), context_.windows.Count(WindowKind::Text),
                    context_.windows.Count(WindowKind::Zip)};
  return c;
}

// Heading labels are white over header images and black otherwise, matching the two heading styles
// paintEvent draws.
void MenuForm::ApplyPanelLook(const PanelLook& look) {
  look_ = look;
  sections_->SetLook(context_.themes.CurrentPanelTheme, look);
  for (QLabel* l : menuHeaderLabel_) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, look.headerImagesShown ? QColor(Qt::white) : QColor(Qt::black));
    l->setPalette(pal);
  }
  update();
}

void MenuForm::ReDraw() {
  menuControl1_->Paint();
  menuControl2_->Paint();
  RecolourTitles();
  update();
}

void MenuForm::RecolourTitles() {
  // The titles stand on the menu shading.
  const QColor colour = ToColour(ContrastText(context_.themes.ShadingColourMenuStart));
  for (QLabel* title : {menuHeaderTitle_, detailHeaderTitle_}) {
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, colour);
    title->setPalette(pal);
  }
}

// ---- the detail area

void MenuForm::ProcessEvents() {
  // Also delivers deferred deletes, so widgets queued with deleteLater are gone when this returns.
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns the list to its empty single-column state: header hidden, sorting and alternating
// colours off, column 0 at the minimum width and the rest at zero. It also drops the window
// targets and their title connections.
void MenuForm::ClearDetail() {
  fileList_->hide();
  HidePanelHeader();
  fileList_->clear();
  entries_.clear();
  SetWindowTargets({});
  fileList_->setSortingEnabled(false);
  fileList_->header()->hide();
  fileList_->setAlternatingRowColors(false);
  fileList_->setColumnWidth(0, Px(kListMinimumWidth));
  for (int c = 1; c < kListColumns; ++c) fileList_->setColumnWidth(c, 0);
}

void MenuForm::HidePanelHeader() {
  bandShown_ = false;
  hideButton_->hide();
  update();
}

bool MenuForm::HideButtonShown() const { return !hideButton_->isHidden(); }

void MenuForm::SetWindowWidth(int32_t twips) {
  windowWidth_ = twips;
  const int width = Px(twips);
  // A list or panel widens the window to the right: the panel's buttons stay on the screen.
  MakeRoomToWiden(*this, width);
  setFixedWidth(width);
}

// The window width becomes the part's right edge in twips plus kRightMargin.
void MenuForm::ApplyWidthRule(const QWidget* part) { SetWindowWidth(Tw(part->x()) + Tw(part->width()) + kRightMargin); }

void MenuForm::SetDetailHeaderWidth(int pixels) { detailHeader_->resize(pixels, detailHeader_->height()); }

// Only the menu column's width is kept, and the list is hidden.
void MenuForm::ShrinkToMenus() {
  ApplyWidthRule(menuControl1_);
  fileList_->hide();
}

bool MenuForm::MenuPanelShown() const {
  const DetailPanel* panel = panels_.MenuPanel();
  return panel && !panel->isHidden();
}

// Keeps the title so ShowHiddenMenuPanel can put it back. The panel stays with panels_ and is only
// hidden.
void MenuForm::HideMenuPanel() {
  DetailPanel* panel = panels_.MenuPanel();
  if (!panel) return;
  hiddenPanelTitle_ = DetailTitle();
  panel->hide();
  ShrinkToMenus();
}

// Returns false when there is no menu panel to show again.
bool MenuForm::ShowHiddenMenuPanel() {
  if (!panels_.MenuPanel()) return false;
  ClearDetail();
  SetDetailTitle(hiddenPanelTitle_);
  PlaceDetail();
  return true;
}

bool MenuForm::MenuPanelBusy() const {
  const DetailPanel* panel = panels_.MenuPanel();
  return panel && panel->Busy();
}

// A savedDetailState_ of 2 means an initiated panel is covering the menu panel.
bool MenuForm::CoversMenuPanel() const { return savedDetailState_ == 2 && panels_.MenuPanel(); }

// If a menu panel was covered, its title moves back to hiddenPanelTitle_ for a later
// ShowHiddenMenuPanel. After the reset, RestoreMenu shows only the menus.
void MenuForm::UncoverDetail() {
  if (savedDetailState_ == 2) hiddenPanelTitle_ = savedHeaderTitle_;
  savedDetailState_ = 0;
  savedHeaderTitle_.clear();
}

// Marks the hidden menu panel as covered, so RestoreMenu shows it again under this title. Returns
// false when no menu panel exists.
bool MenuForm::CoverHiddenMenuPanel() {
  if (!panels_.MenuPanel()) return false;
  savedDetailState_ = 2;
  savedHeaderTitle_ = hiddenPanelTitle_;
  return true;
}

void MenuForm::FocusMainWindow() { setFocus(); }

// With the list hidden, places and shows the menu panel beside the menus. Otherwise it sizes the
// window to the list and shows the band with the hide button.
void MenuForm::PlaceDetail() {
  if (fileList_->isHidden()) {
    // Held as a QPointer because showing the panel can run events that delete it.
    const QPointer<DetailPanel> panel = panels_.MenuPanel();
    if (!panel) return;
    panel->move(Px(detailLeft_), Px(kDetailTop));
    panel->show();
    // Ended as it showed: its finish has closed the detail area already.
    if (panels_.MenuPanel() != panel) return;
    ApplyWidthRule(panel);
    SetDetailHeaderWidth(panel->width());
    ComeForward();
  } else {
    ApplyWidthRule(fileList_);
    SetDetailHeaderWidth(fileList_->width());
    LayoutDetailPanel();
  }
}

// Places the hide button relative to the window's current right edge, so the window width must
// already be set.
void MenuForm::LayoutDetailPanel() {
  hideButton_->move(Px(Tw(width()) - kHideButtonFromRight), Px(kHideButtonTop));
  hideButton_->show();
  hideButton_->raise();
  bandShown_ = true;
  update();
}

// Undoes what ShowInitiatedPanel covered, using savedDetailState_. 1 shows the list again, 2 shows
// the menu panel if it still exists, and any other value leaves only the menus.
void MenuForm::RestoreMenu() {
  switch (savedDetailState_) {
    case 1:
      fileList_->show();
      ApplyWidthRule(fileList_);
      SetDetailHeaderWidth(fileList_->width());
      LayoutDetailPanel();
      break;
    case 2:
      if (DetailPanel* panel = panels_.MenuPanel()) {
        panel->show();
        SetWindowWidth(detailLeft_ + Tw(panel->width()) + kRightMargin);
        SetDetailHeaderWidth(panel->width());
      } else {
        ApplyWidthRule(menuControl1_);
      }
      break;
    default:
      ApplyWidthRule(menuControl1_);
      break;
  }
  detailHeaderTitle_->setText(savedHeaderTitle_);
  detailHeaderTitle_->adjustSize();
  DocumentWindows& windows = context_.windows;
  // The window the panel served comes forward again unless everything is closing. The load window
  // is checked before the bulk send window, and the one found is cleared.
  if (OpenDocumentWindow* target = windows.LoadOneWindow()) {
    if (!context_.shutdown.Closing) DocumentWindows::Activate(target->Widget(), false);
    windows.SetLoadOneWindow(nullptr);
  } else if (OpenDocumentWindow* sent = windows.BulkSendWindow()) {
    if (!context_.shutdown.Closing) DocumentWindows::Activate(sent->Widget(), false);
    windows.SetBulkSendWindow(nullptr);
  }
}

DetailPanel* MenuForm::ShowInitiatedPanel(const std::string& name, const QString& title, OpenDocumentWindow* requester,
                                          bool forLoad) {
  if (panels_.InitiatedPanel()) {
    // One such panel at a time; a finished one stays until the user closes it, so say which.
    context_.files.messages.ShowMessage(InitiatedPanelOpenText(detailHeaderTitle_->text().toStdString()),
                                        MessageIcon::kInformation, 0);
    return nullptr;
  }
  DocumentWindows& windows = context_.windows;
  // The panel may look at the window it serves while it is being made.
  forLoad ? windows.SetLoadOneWindow(requester) : windows.SetBulkSendWindow(requester);
  // Ended while it was being made (its first view lets events run, and a click may cancel it):
  // as cancelled, nothing is shown and the window is served no longer.
  const QPointer<DetailPanel> panel = panels_.Add(PanelHost::Slot::Initiated, name);
  if (!panel) {
    forLoad ? windows.SetLoadOneWindow(nullptr) : windows.SetBulkSendWindow(nullptr);
    return nullptr;
  }
  // Records what the panel covers: 1 for the list, 2 for the menu panel, 0 for nothing.
  DetailPanel* menuPanel = panels_.MenuPanel();
  if (!fileList_->isHidden()) {
    savedDetailState_ = 1;
    fileList_->hide();
  } else if (menuPanel && !menuPanel->isHidden()) {
    savedDetailState_ = 2;
    menuPanel->hide();
  } else {
    savedDetailState_ = 0;
  }
  HidePanelHeader();
  // All that the panel's end restores is kept before it shows: it may end as it shows (a click
  // while events run), and its end then brings back what it covered.
  savedHeaderTitle_ = detailHeaderTitle_->text();
  SetDetailTitle(title);
  panel->move(Px(detailLeft_), Px(kInitiatedTop));
  SetDetailHeaderWidth(panel->width());
  ApplyWidthRule(panel);
  panel->show();
  // Raising and activating can each let events run and end the panel, so it is checked again
  // before each step.
  if (panels_.InitiatedPanel() == panel) panel->raise();
  if (panels_.InitiatedPanel() == panel) ComeForward();
  // Ended meanwhile: as cancelled.
  return panels_.InitiatedPanel() == panel ? panel.data() : nullptr;
}

// A panel started from another window (a bank window's command or key) would otherwise open
// behind that window, where the command looks dead.
void MenuForm::ComeForward() {
  if (isVisible() && !isActiveWindow()) DocumentWindows::Activate(this, false);
}

// Switches to the Tools section and runs row 0 of its lower list, which kCommands makes
// Connections. processEvents lets the panel show before the caller goes on.
void MenuForm::ShowConnections() {
  menu_.LabelMouseMove(kToolsSection);
  menu_.BuildMenus(kToolsSection);
  menu_.MenuControl2Command(0);
  QApplication::processEvents();
}

void MenuForm::ShowAddIns() {
  menu_.LabelMouseMove(kToolsSection);
  menu_.BuildMenus(kToolsSection);
  // "Add-ins" is the second entry of the section's upper list, whatever else is set.
  menu_.MenuControl1Command(1);
}

void MenuForm::SetDetailTitle(const QString& title) {
  detailHeaderTitle_->setText(title);
  detailHeaderTitle_->adjustSize();
}

QString MenuForm::DetailTitle() const { return detailHeaderTitle_->text(); }

void MenuForm::WarnNoMidiInput() {
  context_.files.messages.ShowMessage("Can't bulk load - no MIDI device selected", MessageIcon::kExclamation, 0);
}

// Only the menu panel is asked to rebuild its file list. With no menu panel, nothing happens.
void MenuForm::RefreshBulkReceiveList() {
  if (DetailPanel* panel = panels_.MenuPanel()) panel->MakeFileList();
}

// The model is handed over through context_.files.newWindowFormat before OpenFileByType runs with
// an empty name and path.
void MenuForm::NewBankWindow(int32_t model) {
  context_.files.newWindowFormat = model;
  std::string name, path;
  FileTypeCode type = FileTypeCode::kUnknown;
  OpenFileByType(context_.files, name, path, false, type, true);
}

// ---- the commands' own work

bool MenuForm::DoCommandWork(int32_t command) {
  // Returns false when the command did not complete and can be chosen again. The first switch
  // handles the commands that show nothing in the detail area, before the title is set.
  const QString title = QString::fromLatin1(CommandTitle(command));
  switch (command) {
    case kCmdOpen:
      openCommands_.OpenFileCommand(this);
      return true;
    case kCmdHelpContents:
      if (showHelpContents) showHelpContents();
      return true;
    case kCmdHomePage:
      context_.systemOpener.Open(QString::fromLatin1(kHomePageAddress));
      return true;
    default:
      break;
  }
  // Set before filling, so Metrics includes the title width when the list is sized.
  SetDetailTitle(title);
  switch (command) {
    case kCmdNew:
      FillList(NewPatchFileEntries());
      SizeListToFirstColumn(kListMinimumWidth);
      break;
    case kCmdBulkLoad:
      // Cancelled, or the input would not open: another try must be possible.
      if (!openCommands_.ShowBulkReceive()) return false;
      break;
    case kCmdRecentFiles:
      fileList_->setAlternatingRowColors(true);
      FillList(RecentFileEntries(context_.recentFiles));
      SizeListColumns(4);
      break;
    case kCmdBankWindows:
      WindowList(WindowKind::Bank);
      break;
    case kCmdTextWindows:
      WindowList(WindowKind::Text);
      break;
    case kCmdZipWindows:
      WindowList(WindowKind::Zip);
      break;
    case kCmdCheckUpdates:
      // "No" to going online, or a busy buffer: the command can be chosen again.
      if (!openCommands_.ShowUpdateCheck()) return false;
      break;
    case kCmdAddIns:
      if (addInList) addInList();
      break;
    case kCmdConnections:
    case kCmdUserInfo:
    case kCmdFolderFile:
    case kCmdColours:
    case kCmdAbout:
      // The panel's registered name comes from the command table. An unknown command would give
      // "".
      panels_.Add(PanelHost::Slot::Menu, CommandPanel(command));
      break;
    case kCmdPresets:
      FillList(PresetEntries());
      SizeListToFirstColumn(kListMinimumWidth);
      break;
    case kCmdSystemData:
      FillList(SystemDataEntries());
      SizeListToFirstColumn(kListMinimumWidth);
      break;
    case kCmdConfiguration:
      ConfigurationList(true);
      SizeListToFirstColumn(kListMinimumWidth);
      break;
    case kCmdWebPages:
      FillList(WebPageEntries(context_.favourites));
      SizeListColumns(1);
      break;
    case kCmdDocuments:
      FillList(DocumentEntries(FromPath(context_.programFolder)));
      SizeListColumns(1);
      break;
    default:
      break;
  }
  return true;
}

// The width is the icon plus each caption with two extra characters, and at least
// kListMinimumWidth. targets holds one widget per entry, in list order, for ActivateWindowEntry.
void MenuForm::WindowList(WindowKind kind) {
  std::vector<QPointer<QWidget>> targets;
  std::vector<DetailEntry> entries = WindowEntries(context_.windows, kind, targets);
  int32_t w = kListMinimumWidth;
  for (const DetailEntry& e : entries)
    w = std::max(w, Tw(kDetailIconPixels) + TextWidthTwips(QString::fromUtf8(e.text) + QStringLiteral("xx")));
  FillList(entries);
  SetWindowTargets(std::move(targets));
  SizeListToFirstColumn(w);
}

// Disconnects the previous title connections first, so windows listed earlier no longer trigger
// refreshes.
void MenuForm::SetWindowTargets(std::vector<QPointer<QWidget>> targets) {
  for (const QMetaObject::Connection& c : targetTitles_) disconnect(c);
  targetTitles_.clear();
  windowTargets_ = std::move(targets);
  // A listed window that takes another title (Save As, a load, a conversion) is listed anew at
  // once, as one that opens or closes is.
  for (const QPointer<QWidget>& w : windowTargets_)
    if (w) targetTitles_.push_back(connect(w, &QWidget::windowTitleChanged, this, [this] { menu_.FormCountTick(); }));
}

// Headings are padded with empty strings up to kListColumns, so two headings fill columns 0 and 1
// and leave the rest blank.
void MenuForm::SetDetailEntries(std::vector<DetailEntry> entries, const QStringList& headings) {
  FillList(entries);
  if (!headings.isEmpty()) {
    QStringList labels = headings;
    while (labels.size() < kListColumns) labels << QString();
    fileList_->setHeaderLabels(labels);
    fileList_->header()->show();
  }
}

// entries_ keeps a copy in row order, which the sizing and activation code read by index. Column 0
// gets the icon, bold and colour, and columns 1..3 get the extra texts. The last entry marked
// selected becomes current.
void MenuForm::FillList(const std::vector<DetailEntry>& entries) {
  fileList_->clear();
  entries_ = entries;
  for (const DetailEntry& e : entries_) {
    auto* item = new QTreeWidgetItem(fileList_);
    item->setText(0, QString::fromUtf8(e.text));
    for (int c = 0; c < 3; ++c) item->setText(c + 1, QString::fromUtf8(e.columns[static_cast<size_t>(c)]));
    item->setIcon(0, DetailIconPicture(e.icon));
    if (e.bold) {
      QFont f = item->font(0);
      f.setBold(true);
      item->setFont(0, f);
    }
    item->setForeground(0, ToColour(e.colour));
    if (e.selected) {
      fileList_->setCurrentItem(item);
      item->setSelected(true);
    }
  }
}

// Measured with the form's font, not the list's.
int32_t MenuForm::TextWidthTwips(const QString& text) const { return Tw(fontMetrics().horizontalAdvance(text)); }

DetailMetrics MenuForm::Metrics() const {
  DetailMetrics m;
  m.iconAllowance = Tw(kDetailIconPixels);
  m.scrollBarWidth = Tw(fileList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, fileList_));
  m.titleWidth = Tw(detailHeaderTitle_->sizeHint().width());
  return m;
}

// Measures each cell with four extra characters of room, then lets the shared sizing rule pick
// column and list widths using n, the current first column and Metrics. After that it shows the
// list and the band.
void MenuForm::SizeListColumns(int n) {
  std::vector<std::array<int32_t, kListColumns>> widths;
  for (const DetailEntry& e : entries_) {
    std::array<int32_t, kListColumns> row{};
    row[0] = TextWidthTwips(QString::fromUtf8(e.text) + QStringLiteral("xxxx"));
    for (int c = 1; c < kListColumns; ++c)
      row[static_cast<size_t>(c)] =
          TextWidthTwips(QString::fromUtf8(e.columns[static_cast<size_t>(c - 1)]) + QStringLiteral("xxxx"));
    widths.push_back(row);
  }
  const DetailSizing s = ::tnr::SizeListColumns(n, widths, Tw(fileList_->columnWidth(0)), Metrics());
  for (int c = 0; c < kListColumns; ++c) fileList_->setColumnWidth(c, Px(s.columnWidths[static_cast<size_t>(c)]));
  fileList_->resize(Px(s.listWidth), fileList_->height());
  fileList_->show();
  SetDetailHeaderWidth(fileList_->width());
  LayoutDetailPanel();
}

// Sizes from one first-column width and the number of rows, without measuring each entry.
void MenuForm::SizeListToFirstColumn(int32_t w) {
  const DetailSizing s = ::tnr::SizeListToFirstColumn(w, fileList_->topLevelItemCount(), Metrics());
  for (int c = 0; c < kListColumns; ++c) fileList_->setColumnWidth(c, Px(s.columnWidths[static_cast<size_t>(c)]));
  fileList_->resize(Px(s.listWidth), fileList_->height());
  fileList_->show();
  SetDetailHeaderWidth(fileList_->width());
  LayoutDetailPanel();
}

// Gives the 1-based index of the selected entry, or 0 for none. A current item that is not
// selected also gives 0.
int MenuForm::DetailSelection() const {
  QTreeWidgetItem* item = fileList_->currentItem();
  return item && item->isSelected() ? fileList_->indexOfTopLevelItem(item) + 1 : 0;
}

// i is 1-based like DetailSelection, and an index out of range does nothing. Every row's
// background is cleared first, so only one entry carries the highlight.
void MenuForm::SelectDetailEntry(int i) {
  QTreeWidgetItem* item = fileList_->topLevelItem(i - 1);
  if (!item) return;
  // The drop highlight: the entry stands out even while the list has no focus.
  const QBrush highlight = palette().brush(QPalette::Active, QPalette::Highlight);
  for (int k = 0; k < fileList_->topLevelItemCount(); ++k)
    for (int c = 0; c < kListColumns; ++c) fileList_->topLevelItem(k)->setBackground(c, QBrush());
  for (int c = 0; c < kListColumns; ++c) item->setBackground(c, highlight);
  fileList_->setCurrentItem(item);
  item->setSelected(true);
  fileList_->scrollToItem(item);
}

// ---- running an entry

void MenuForm::ActivateListItem(int i) { ::tnr::ActivateListItem(menu_.CurrentCommand(), entries_, i, *this); }

// A file already open is brought forward instead of being opened a second time. OpenFileByType
// works on copies of name and path.
void MenuForm::OpenProgramFile(const std::string& name, const std::string& path) {
  DocumentWindows& windows = context_.windows;
  if (windows.IsFileOpen(path)) {
    windows.ActivateOpenFile(path);
    return;
  }
  std::string n = name, p = path;
  FileTypeCode type = FileTypeCode::kUnknown;
  OpenFileByType(context_.files, n, p, false, type, false);
}

void MenuForm::OpenWithSystem(const std::string& target) {
  // Paths are kept in the file system's coding, addresses as typed.
  const QString text = target.find("://") != std::string::npos ? QString::fromUtf8(target) : FromPath(target);
  context_.systemOpener.Open(text);
}

// A message appears only when opening fails. ClassifyOpenTarget decides whether the message says a
// web address failed or that the address kind is not opened.
void MenuForm::OpenWebPage(const std::string& address) {
  if (context_.systemOpener.Open(QString::fromUtf8(address))) return;
  context_.files.messages.ShowMessage(
      ClassifyOpenTarget(address) == OpenTarget::WebAddress
          ? "The web page could not be opened:\r\n" + address
          : "Only http:// and https:// addresses are opened, not:\r\n" + address,
      MessageIcon::kExclamation, 0);
}

// i is 1-based into windowTargets_, and values outside 1..size are ignored.
void MenuForm::ActivateWindowEntry(int i) {
  if (i < 1 || i > static_cast<int>(windowTargets_.size())) return;
  DocumentWindows::Activate(windowTargets_[static_cast<size_t>(i - 1)], true);
}

void MenuForm::RunAddIn(int32_t number, int32_t format) {
  if (runAddIn) runAddIn(number, format);
}

void MenuForm::OpenPresets(int32_t i) { context_.windows.OpenPresets(i); }

std::string MenuForm::CompletePath(const std::string& path) const {
  return MakeFilePath(path, "", context_.programFolder);
}

// With rebuild, the list is refilled. Otherwise the existing rows are updated in place, up to the
// slot count or the rows present, whichever is smaller, and entries_ is kept in step.
void MenuForm::ConfigurationList(bool rebuild) {
  std::vector<DetailEntry> entries = ConfigurationEntries(context_.configuration);
  if (rebuild) {
    FillList(entries);
    return;
  }
  for (int slot = 0; slot < Configuration::kSlotCount && slot < fileList_->topLevelItemCount(); ++slot) {
    const DetailEntry& e = entries[static_cast<size_t>(slot)];
    entries_[static_cast<size_t>(slot)] = e;
    QTreeWidgetItem* item = fileList_->topLevelItem(slot);
    item->setText(0, QString::fromUtf8(e.text));
    QFont f = item->font(0);
    f.setBold(e.bold);
    item->setFont(0, f);
    item->setForeground(0, ToColour(e.colour));
    item->setSelected(e.selected);
    if (e.selected) fileList_->setCurrentItem(item);
  }
}

// If the save fails, the switch stops with a message. If it succeeds, the slot is copied in, and
// any information text and an unreadable slot are reported.
void MenuForm::SwitchConfiguration(int slot) {
  Configuration& configuration = context_.configuration;
  UserMessages& messages = context_.files.messages;
  // Another configuration is loaded over the one in memory only once that one is safe on disk.
  if (const Outcome saved = configuration.SaveBeforeLeavingSlot(); !saved) {
    messages.ShowMessage("Error while trying to save the configuration\r\n(" + saved.Reason() + ")",
                         MessageIcon::kExclamation, 0);
  } else {
    const Configuration::SlotSwitchResult result = configuration.CopyConfiguration(slot);
    // The configurations' names are ANSI.
    if (!result.information.empty())
      messages.ShowMessage(AnsiToUtf8(result.information), MessageIcon::kInformation, 0);
    if (result.outcome == Configuration::SlotSwitch::Unreadable)
      messages.ShowMessage(AnsiToUtf8(configuration.SlotName(slot)) + " cannot be read and stays as it is: its file\r\n" +
                               result.problem.path + "\r\n" + result.problem.What(),
                           MessageIcon::kExclamation, 0);
  }
  // Refreshed whichever way the switch went, so the rows show the configuration state after the
  // attempt.
  ConfigurationList(false);
  hideButton_->setFocus();
}

// makeRenameDialog may be unset or return nullptr, and then only the refresh runs. Otherwise the
// dialog is centred on the list, kRenameDialogDrop below its top, run modally and deleted here.
void MenuForm::RenameConfigurations() {
  if (makeRenameDialog) {
    if (QDialog* dialog = makeRenameDialog(this)) {
      const QPoint listTop = fileList_->mapToGlobal(QPoint(0, 0));
      dialog->move(listTop.x() + (fileList_->width() - dialog->width()) / 2, listTop.y() + Px(kRenameDialogDrop));
      dialog->exec();
      delete dialog;
    }
  }
  ConfigurationList(false);
  hideButton_->setFocus();
}

// ---- files dropped or handed over

void MenuForm::DoDragDrop(const QMimeData* data) {
  // Only local files are opened, each one in turn. Other URLs in the same drop are skipped.
  if (!data || !data->hasUrls()) return;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    OpenDroppedFile(ToPath(url.toLocalFile()), context_.windows, context_.files, context_.recentFiles);
  }
}

// An empty path is ignored.
void MenuForm::OpenHandedOverPath(const std::string& path) {
  if (path.empty()) return;
  OpenDroppedFile(path, context_.windows, context_.files, context_.recentFiles);
}

// Every drag is accepted as a copy. The data is checked only when it is dropped.
void MenuForm::dragEnterEvent(QDragEnterEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MenuForm::dragMoveEvent(QDragMoveEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MenuForm::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  DoDragDrop(event->mimeData());
}

// ---- the frame

void MenuForm::MinimiseTogether(bool minimised) {
  // When the main window is minimised, every other visible top-level window is minimised and
  // tagged with its former state (0 normal, 1 minimised, 2 maximised). On restore, each tagged
  // window gets that state back and loses the tag, and untagged windows are left alone.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this) continue;
    if (minimised) {
      if (!w->isVisible()) continue;
      const Qt::WindowStates s = w->windowState();
      const int state = s.testFlag(Qt::WindowMinimized) ? 1 : s.testFlag(Qt::WindowMaximized) ? 2 : 0;
      w->setProperty(kMinimiseTag, QString::number(state));
      w->setWindowState(s | Qt::WindowMinimized);
    } else {
      const QString tag = w->property(kMinimiseTag).toString();
      if (tag.isEmpty()) continue;
      // Both flags are removed before the saved one is put back, so tag 2 gives a maximised window
      // that is not minimised.
      Qt::WindowStates s = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
      if (tag == QLatin1String("1")) s |= Qt::WindowMinimized;
      if (tag == QLatin1String("2")) s |= Qt::WindowMaximized;
      w->setWindowState(s);
      w->setProperty(kMinimiseTag, QString());
    }
  }
}

// Runs on every window state change, using whether the form is minimised after the change.
void MenuForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) MinimiseTogether(isMinimized());
  QWidget::changeEvent(event);
}

// closeRequested, when set, can refuse the close by returning false. Without it, the close is
// always accepted.
void MenuForm::closeEvent(QCloseEvent* event) {
  if (closeRequested && !closeRequested()) {
    event->ignore();
    return;
  }
  event->accept();
}

// Paints the shaded title strips, the list headings, the separator and the band under the list.
// Coordinates for PaintGradient are given in twips.
void MenuForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Themes& themes = context_.themes;
  p.fillRect(rect(), palette().window());
  // The title strips over the menus and over the detail area.
  PaintGradient(&p, 0, 0, SeparatorX(), kHeaderHeight, themes.ShadingColourMenuStart, themes.ShadingColourMenuEnd,
                kGradientLeftToRight);
  // The detail strip follows detailHeader_'s width, which SetDetailHeaderWidth sets to the width
  // of the list or panel shown.
  const int32_t detailRight = detailLeft_ + Tw(detailHeader_->width());
  PaintGradient(&p, detailLeft_, 0, detailRight, kHeaderHeight, themes.ShadingColourMenuStart,
                themes.ShadingColourMenuEnd, kGradientLeftToRight);

  // The list headings: a shaded strip or a framed shape, as the panel look says.
  auto heading = [&](int32_t top) {
    const QRect r(Px(kMenuLeft), Px(top), Px(menuWidth_), Px(kHeadingHeight));
    if (look_.headerImagesShown) {
      PaintGradient(&p, kMenuLeft, top, kMenuLeft + menuWidth_, top + kHeadingHeight, Rgb(89, 135, 214),
                    Rgb(3, 56, 147), kGradientTopToBottom);
    } else {
      p.setPen(ToColour(look_.borderColour));
      p.setBrush(look_.headerShapesShown ? ToColour(look_.panelBack) : palette().window().color());
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
  };
  // The lower heading is drawn only while LayoutMenus shows a lower list, at the top it stored.
  heading(kUpperHeadingTop);
  if (lowerListShown_) heading(lowerHeadingTop_);

  // The separator between the menus and the detail area.
  p.setPen(ToColour(look_.borderColour));
  // A border-coloured line with a grey line one pixel to its left.
  p.drawLine(Px(SeparatorX()), 0, Px(SeparatorX()), height());
  p.setPen(QColor(128, 128, 128));
  p.drawLine(Px(SeparatorX()) - 1, 0, Px(SeparatorX()) - 1, height());

  // The band under the list is painted from kLineY to kBandBottom only while bandShown_ is set,
  // and reaches the list's right edge.
  if (bandShown_) {
    const int32_t right = Tw(fileList_->x() + fileList_->width());
    PaintGradient(&p, detailLeft_, kLineY, right, kBandBottom, themes.ShadingColourMenuStart,
                  themes.ShadingColourMenuEnd, kGradientTopToBottom);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(Px(detailLeft_), Px(kLineY), Px(right), Px(kLineY));
  }
}

}  // namespace tnr
