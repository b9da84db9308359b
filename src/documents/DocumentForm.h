#pragma once
#include <QMainWindow>

#include "documents/DocumentBars.h"
#include "documents/DocumentServices.h"
#include "documents/DocumentWindows.h"

class QToolBar;

namespace tnr {

// What the text and zip windows share: their command bars with the themes and the switches of
// menu bar and toolbar (kept per window kind), the smallest size, the keys that go to the main
// window, activation, and the place that a closing window remembers.
class DocumentForm : public QMainWindow, public OpenDocumentWindow, public AppearanceWindow {
  Q_OBJECT
 public:
  // kind: WindowKind::Text or WindowKind::Zip.
  DocumentForm(DocumentServices& services, WindowKind kind, int32_t minWidthTwips,
               int32_t minHeightTwips);
  ~DocumentForm() override;

  WindowKind Kind() const override { return kind_; }
  QWidget* Widget() override { return this; }
  void SetCommandBarOptions() override;
  void ReDraw() override {}
  void SetBackColour(OleColour colour) override;
  void SetMenuBarVisible(bool shown) override;
  void SetMenusButtonToolTip(const std::string& tip) override;
  void SetToolbarVisible(bool shown) override;
  void SetToolbarItemChecked(bool checked) override;

  // The commands by their ids; this part takes the themes, "&Toolbar" and the menus button.
  virtual void Command(int id);

  QToolBar* myToolBar() const { return bars_.ToolBar(); }
  DocumentBars& Bars() { return bars_; }
  // Position and size in twips, and the window state.
  WindowPlacement Placement() const;

 protected:
  // View > Theme and "&Toolbar", then any view items of the window's own.
  void AddViewBar();
  // The toolbar's menus button; `group` starts a group.
  void AddMenusButton(bool group);
  // Shows the bars as the settings of this kind of window say, with the program font.
  void FinishLoad();
  // Out of the program's list of windows; true the first time, false when it was done already.
  bool LeaveWindowList();

  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  virtual void Activated() {}

  DocumentServices& services_;
  DocumentBars bars_;

 private:
  bool& MenusShown();
  bool& ToolbarShown();
  int32_t BarsKind() const { return kind_ == WindowKind::Text ? kBarsText : kBarsZip; }

  WindowKind kind_;
  bool listed_ = true;
};

}  // namespace tnr
