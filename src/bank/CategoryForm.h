#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "bank/CategoryFilter.h"
#include "controls/CheckRadio.h"
#include "files/HelpTopics.h"
#include "foundation/Appearance.h"

class QLineEdit;
class QLabel;

namespace tnr {

class Button;
class CheckGlyph;
class CheckLabel;
class HoverCapture;
class HoverHost;
class SyxForm;
struct SyxFormServices;
struct ProgramFont;
struct Themes;

// What the category window uses of the program.
struct CategoryFormServices {
  CategoryFilter& filter;
  SystemDataStore& store;
  const ValueFormatter& names;
  const Themes& themes;
  const ProgramFont& font;
  HoverCapture& hover;
  std::function<void(int32_t)> showHelp;
  CategoryNameSender send;
  // Draws every bank window's grid again.
  std::function<void()> redrawGrids;
};

// The GT-10 category window "Show categories...": a check box per category, the user categories
// on the left and the system ones on the right, All and None for each column, OK, Cancel and
// Apply. A right click on a user category's name opens a box to rename it (Enter or a click
// elsewhere takes the name, Escape keeps the old one); a system category's shows its help. One
// window for the program, modeless, beside the GT-10 bank window that showed it. While it is
// loaded it is among the program's loaded windows, so that a change of the shading reaches it.
class CategoryForm : public QWidget, public AppearanceWindow {
  Q_OBJECT
 public:
  static constexpr int32_t kHelp = kHelpCategoryWindow;

  explicit CategoryForm(CategoryFormServices& services, QWidget* owner = nullptr, LoadedWindows* loaded = nullptr);
  ~CategoryForm() override;

  CategoryChoice& Choice() { return choice_; }
  WindowKind Kind() const override { return WindowKind::Other; }
  // Paints the background again after a change of the shading colours.
  void ReDraw() override { update(); }
  void SetBackColour(OleColour colour) override;

  cCheckRadio& CheckBox(int i) { return boxes_[static_cast<size_t>(i)]; }
  CheckGlyph* CheckImage(int i) const { return images_[static_cast<size_t>(i)]; }
  CheckLabel* Label1(int i) const { return labels_[static_cast<size_t>(i)]; }
  QLineEdit* Text1() const;
  Button* ColumnButton(bool user, bool all) const;
  Button* OkButton() const { return ok_; }
  Button* CancelButton() const { return cancel_; }
  Button* ApplyButton() const { return apply_; }

  // Opens the name box over user category i (the right click on its name).
  void StartRename(int i);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class NameBox;
  void ShowBoxes();
  void HoverHelp();
  void Commit();

  CategoryFormServices& services_;
  LoadedWindows* loaded_;
  CategoryChoice choice_;
  std::array<CheckGlyph*, CategoryChoice::kCategories> images_{};
  std::array<CheckLabel*, CategoryChoice::kCategories> labels_{};
  std::array<cCheckRadio, CategoryChoice::kCategories> boxes_{};
  std::array<Button*, 4> columnButtons_{};  // user All, user None, system All, system None
  Button* ok_ = nullptr;
  Button* cancel_ = nullptr;
  Button* apply_ = nullptr;
  NameBox* text1_ = nullptr;
  // After the check boxes, so that it ends its hover first.
  std::unique_ptr<HoverHost> hoverHost_;
};

// The maker of the program's one category window for the bank windows' slot: a top-level tool
// window, placed beside the GT-10 window that asked for it and kept when that window closes;
// among `loaded` while it is open. Whoever holds the slot deletes a window still open when the
// program's windows go.
std::function<QWidget*(SyxForm& owner)> CategoryFormMaker(CategoryFormServices& services,
                                                         LoadedWindows* loaded = nullptr);
// Draws the grid of every open bank window again.
void DrawAllBankGrids(const LoadedWindows& windows);
// Every bank window made with `windows` from now on fades the categories of the services' filter
// and opens the category window from them (command "Show category..."). Without a redraw of its
// own the window draws the grids of the windows' list of open windows.
void InstallCategoryWindow(SyxFormServices& windows, CategoryFormServices& services);

}  // namespace tnr
