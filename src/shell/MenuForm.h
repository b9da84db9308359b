#pragma once
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Appearance.h"
#include "shell/DetailList.h"
#include "foundation/DetailPanel.h"
#include "shell/MainMenu.h"
#include "shell/OpenCommands.h"
#include "shell/DetailListView.h"
#include "shell/SectionRows.h"

class QDialog;
class QLabel;
class QMimeData;

namespace tnr {

class Button;
class Configuration;
class DocumentWindows;
class OpenDocumentWindow;
class Favourites;
class FileDialogs;
class MenuControl;
class MidiLink;
class RecentFiles;
class Registry;
class SectionRows;
class SystemOpener;
struct ProgramFont;
struct ShutdownState;
struct Themes;

// The program-wide objects the main window works with; the application object owns them.
struct MainWindowContext {
  MidiLink& link;
  OpenFileContext& files;  // the file buffer, document names, messages and the next window's model
  DocumentWindows& windows;
  Registry& registry;
  Configuration& configuration;
  RecentFiles& recentFiles;
  Favourites& favourites;
  Themes& themes;
  LoadedWindows& loadedWindows;
  const ProgramFont& font;
  FileDialogs& dialogs;
  const PanelRegistry& panels;
  ShutdownState& shutdown;
  const SystemOpener& systemOpener;
  std::string programFolder;
};

// The tool tip of "&Load (bulk dump)" while no MIDI input was ever chosen.
inline constexpr const char* kBulkLoadNeedsInputTip =
    "Choose your unit's MIDI connections first: Tools and Settings, Connections";

// The address of the maker's home page.
inline constexpr const char* kHomePageAddress = "https://www.kelvarin.com/";

// What the user is told when a bank window starts a transfer panel while the panel titled
// `title` still occupies the main window (also once it has finished, until it is closed).
std::string InitiatedPanelOpenText(const std::string& title);

// The program's main window: four sections of menus on the left, and right of them a detail area
// with a list or one panel; the window is exactly as wide as what it shows. It opens dropped
// files, takes the program's keys from every window, and minimises and restores the other windows
// with itself.
class MenuForm : public QWidget, public AppearanceWindow, private MainMenuView, private DetailActions {
  Q_OBJECT

 public:
  // Layout of the window, in twips. The menu column and the detail area after it move right when
  // the font's captions do not fit the designed width.
  static constexpr int32_t kMenuLeft = 45;
  static constexpr int32_t kMenuWidth = 2280;
  static constexpr int32_t kDetailLeft = 2400;
  static constexpr int32_t kDetailTop = 420;
  static constexpr int32_t kInitiatedTop = 450;
  static constexpr int32_t kRightMargin = 90;
  static constexpr int32_t kBandBottom = 5265;
  static constexpr int32_t kWindowHeight = 5280;

  explicit MenuForm(MainWindowContext& context, QWidget* parent = nullptr);
  ~MenuForm() override;

  // Hooks that other parts of the program fill; each may stay empty.
  std::function<void()> showHelpContents;                  // "&Contents"
  std::function<void()> addInList;                         // fills the Add-ins list
  std::function<void(int32_t number, int32_t format)> runAddIn;
  std::function<int32_t()> systemDataAddIn;                // the system-data add-in, 0 for none
  std::function<QDialog*(QWidget* owner)> makeRenameDialog;  // the configuration names dialog
  std::function<bool()> online;                            // the update check's connection test
  std::function<bool()> closeRequested;                    // the shut-down; false keeps the window

  MainMenu& Menu() { return menu_; }
  int32_t CurrentCommand() const { return menu_.CurrentCommand(); }
  int CurrentSection() const { return menu_.CurrentSection(); }

  // The program's key table (key codes and shift states as the list menus give them); true when
  // the key was used, which then goes no further. Other windows hand it the keys they do not use.
  Q_INVOKABLE bool HandleKey(int keyCode, int shift);

  void BuildMenus(int section) { menu_.BuildMenus(section); }
  void MenuControl1Command(int position) { menu_.MenuControl1Command(position); }
  void MenuControl2Command(int position) { menu_.MenuControl2Command(position); }

  // Closes the detail area; the window shrinks to the menus.
  void ShowMenuPanel() { menu_.ShowMenuPanel(); }
  // Brings back what a bank window's panel covered.
  void RestoreMenu();
  // A bank (1), text (2) or zip (3) window opened, or 0.
  void CheckWindow(int kind) { menu_.CheckWindow(kind); }
  void UpdateRecentFiles() { menu_.UpdateRecentFiles(); }
  // The delayed refresh of the window lists (152 ms), started when a document window goes.
  void StartFormCountTimer() { formCountTimer_.start(); }
  const QTimer& FormCountTimer() const { return formCountTimer_; }
  // The MIDI connections panel (also when a saved port has gone).
  void ShowConnections();
  // The Add-ins list (a bank window's "Add-ins" command).
  void ShowAddIns();

  // A bank window's panel (loading one patch, sending a bank) over whatever the detail area
  // shows; `forLoad` keeps the window as the one the single patch goes to, else as the one being
  // sent. nullptr when none could be made, or when such a panel is shown already (the user is
  // told which one to close first).
  DetailPanel* ShowInitiatedPanel(const std::string& name, const QString& title, OpenDocumentWindow* requester,
                                  bool forLoad);
  DetailPanel* MenuPanel() const { return panels_.MenuPanel(); }
  DetailPanel* InitiatedPanel() const { return panels_.InitiatedPanel(); }
  // Stops both panels at shut-down.
  void AbortPanels() { panels_.AbortAll(); }

  // Opens every file of a drop; anything else is ignored.
  void DoDragDrop(const QMimeData* data);
  // A path handed over by a second start of the program, opened as a dropped file.
  void OpenHandedOverPath(const std::string& path);
  void OpenPresets(int32_t i) override;

  // The detail list, for lists filled elsewhere (the add-ins).
  DetailListView* FileList() const { return fileList_; }
  void SetDetailTitle(const QString& title);
  QString DetailTitle() const;
  // Fills the list; headings shown only when given.
  void SetDetailEntries(std::vector<DetailEntry> entries, const QStringList& headings = {});
  const std::vector<DetailEntry>& DetailEntries() const { return entries_; }
  void SizeListColumns(int n);
  void SizeListToFirstColumn(int32_t w);
  void LayoutDetailPanel();
  // Runs entry i (1-based) of the shown list.
  void ActivateListItem(int i) override;
  // The configuration entries, made anew or refreshed in place.
  void ConfigurationList(bool rebuild);

  int32_t MenuWidthTwips() const { return menuWidth_; }
  int32_t DetailLeftTwips() const { return detailLeft_; }
  // The width rule's result: the window's width in twips.
  int32_t WindowWidth() const { return windowWidth_; }
  bool DetailListShown() const { return !fileList_->isHidden(); }
  bool HideButtonShown() const;
  MenuControl* UpperMenu() const { return menuControl1_; }
  MenuControl* LowerMenu() const { return menuControl2_; }
  SectionRows* Sections() const { return sections_; }

  // AppearanceWindow
  WindowKind Kind() const override { return WindowKind::Main; }
  void ApplyPanelLook(const PanelLook& look) override;
  void ResetMenuHover() override { menu_.MenuHoverDraw(true); }
  void ReDraw() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // MainMenuView
  void ClearMenus() override;
  void ShowSectionHeadings(int section) override;
  void AddMenuItem(int list, const SectionItem& item) override;
  void SetMenuItemText(int list, int n, const std::string& text) override;
  void LayoutMenus(int rows) override;
  void SelectMenu(int list, int direction) override;
  void ActivateMenu(int list) override;
  void ShowSelection(int row, RowPicture picture) override;
  void SetSelectionPicture(RowPicture picture) override;
  void ShowPointer(int row) override;
  void HidePointer() override;
  void SetMenuTimer(bool on) override;
  bool MenuTimerOn() const override { return menuTimer_.isActive(); }
  MenuConditions Conditions() const override;
  bool InitiatedPanelShown() const override { return panels_.InitiatedPanel() != nullptr; }
  void AbortPanel() override { panels_.AbortPanel(); }
  void ProcessEvents() override;
  void ClearDetail() override;
  void HidePanelHeader() override;
  bool DoCommandWork(int32_t command) override;
  void PlaceDetail() override;
  void ShrinkToMenus() override;
  bool MenuPanelShown() const override;
  void HideMenuPanel() override;
  bool ShowHiddenMenuPanel() override;
  bool CoversMenuPanel() const override;
  bool MenuPanelBusy() const override;
  void UncoverDetail() override;
  bool CoverHiddenMenuPanel() override;
  void FocusMainWindow() override;
  void WarnNoMidiInput() override;
  void CloseMainWindow() override { close(); }
  void RefreshBulkReceiveList() override;
  bool DetailListVisible() const override { return DetailListShown(); }
  int DetailCount() const override { return fileList_->topLevelItemCount(); }
  int DetailSelection() const override;
  void SelectDetailEntry(int i) override;
  void NewBankWindow(int32_t model) override;

  // DetailActions
  void OpenProgramFile(const std::string& name, const std::string& path) override;
  void OpenWithSystem(const std::string& target) override;
  void OpenWebPage(const std::string& address) override;
  void ActivateWindowEntry(int i) override;
  void RunAddIn(int32_t number, int32_t format) override;
  int32_t SystemDataAddIn() const override { return systemDataAddIn ? systemDataAddIn() : 0; }
  void SwitchConfiguration(int slot) override;
  void RenameConfigurations() override;
  std::string CompletePath(const std::string& path) const override;

  void BuildLayout();
  void FitMenuColumn();
  int32_t SeparatorX() const;
  void RecolourTitles();
  void ApplyWidthRule(const QWidget* part);
  void SetWindowWidth(int32_t twips);
  void WindowList(WindowKind kind);
  void SetWindowTargets(std::vector<QPointer<QWidget>> targets);
  void FillList(const std::vector<DetailEntry>& entries);
  DetailMetrics Metrics() const;
  int32_t TextWidthTwips(const QString& text) const;
  void SetDetailHeaderWidth(int pixels);
  // Brings the window to the front once it shows a panel.
  void ComeForward();
  void MenuTimerTick();
  void MinimiseTogether(bool minimised);
  bool InsidePanel(QObject* watched) const;
  // The tool tip of item `row` of a menu list; empty for none.
  QString MenuToolTip(int list, int row) const;

  MainWindowContext& context_;
  MainMenu menu_{*this};
  PanelHost panels_;
  OpenCommands openCommands_;
  MenuControl* menuControl1_ = nullptr;
  MenuControl* menuControl2_ = nullptr;
  SectionRows* sections_ = nullptr;
  QLabel* menuHeaderTitle_ = nullptr;
  QLabel* menuHeaderLabel_[2] = {nullptr, nullptr};
  QLabel* detailHeaderTitle_ = nullptr;
  QWidget* detailHeader_ = nullptr;
  DetailListView* fileList_ = nullptr;
  Button* hideButton_ = nullptr;
  QTimer menuTimer_;
  QTimer formCountTimer_;
  std::vector<DetailEntry> entries_;
  std::vector<QPointer<QWidget>> windowTargets_;
  std::vector<QMetaObject::Connection> targetTitles_;  // the listed windows' title changes
  PanelLook look_{};
  int32_t windowWidth_ = 0;
  int32_t menuWidth_ = kMenuWidth;
  int32_t detailLeft_ = kDetailLeft;
  int32_t lowerHeadingTop_ = 0;
  bool lowerListShown_ = true;
  bool bandShown_ = false;
  int savedDetailState_ = 0;
  QString savedHeaderTitle_;
  QString hiddenPanelTitle_;  // the title of the menu panel hidden while another section is shown
};

}  // namespace tnr
