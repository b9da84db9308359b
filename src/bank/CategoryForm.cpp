/*
 * Builds the category window on top of CategoryChoice, which holds every checked state and the
 * name being renamed. It lays out twenty check boxes in user and system columns, All/None buttons
 * for each column, OK, Cancel and Apply, and a hidden name box. A right-button release reported by
 * the hover host over a user category opens the name box, and over a system category it shows
 * help. Hiding the box, leaving it, or a press elsewhere commits the typed name. CategoryFormMaker
 * and InstallCategoryWindow connect the form to the bank windows' services.
 */
#include "bank/CategoryForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "bank/SyxForm.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/HoverHost.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {

// All sizes and positions are in twips; Px turns them into pixels.
constexpr int32_t kClientWidth = 4680, kClientHeight = 4200;
constexpr int32_t kLineTop = 3660;
const QColor kLineColour(79, 119, 192);
const QColor kUserNameColour(47, 68, 128);

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  w->setPalette(p);
}

Button* MakeButton(QWidget* parent, const char* text, int32_t left, int32_t top, int32_t width, int32_t height) {
  auto* b = new Button(parent);
  b->SetButtonText(QString::fromLatin1(text));
  b->setGeometry(Px(left), Px(top), Px(width), Px(height));
  return b;
}

}  // namespace

// The name box: Enter takes the name, Escape keeps the old one; hiding it or leaving it takes
// what it holds.
class CategoryForm::NameBox : public QLineEdit {
 public:
  explicit NameBox(CategoryForm& form) : QLineEdit(&form), form_(form) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Hiding the box triggers hideEvent, which commits the name.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      hide();
      return;
    }
    if (event->key() == Qt::Key_Escape) {
      // The rename is dropped before the hide, so the Commit that hideEvent calls finds nothing
      // being renamed and stores nothing.
      form_.choice_.AbandonRename();
      hide();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // When a commit succeeds, Commit hides the box, and hideEvent commits again. The second call
    // finds the name already stored, so nothing is sent twice.
    form_.Commit();
  }
  void hideEvent(QHideEvent* event) override {
    QLineEdit::hideEvent(event);
    form_.Commit();
  }

 private:
  CategoryForm& form_;
};

CategoryForm::CategoryForm(CategoryFormServices& services, QWidget* owner, LoadedWindows* loaded)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      services_(services),
      loaded_(loaded),
      choice_(services.filter, services.store, services.names, services.send, services.redrawGrids) {
  setWindowTitle(QStringLiteral("Show categories..."));
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  auto heading = [this](const char* text, int32_t left, int32_t top) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    l->move(Px(left), Px(top));
    SetTextColour(l, Qt::black);
    return l;
  };
  QLabel* userHead = heading("User categories", 90, 90);
  QLabel* systemHead = heading("System categories", 2460, 90);
  heading("Right-click name to edit", 120, 3300);

  for (int i = 0; i < CategoryChoice::kCategories; ++i) {
    const bool user = i < CategoryChoice::kUserCategories;
    // Each row is 240 twips lower. For example, i = 13 lies in the system column at 420 + 240 * 3
    // = 1140.
    const int32_t top = 420 + 240 * (i % CategoryChoice::kUserCategories);
    auto* image = new CheckGlyph(this);
    image->setGeometry(Px(user ? 120 : 2460), Px(top), Px(195), Px(195));
    image->SetHelpId(kHelp);
    auto* label = new CheckLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->move(Px(user ? 420 : 2760), Px(top) - 1);
    SetTextColour(label, user ? kUserNameColour : QColor(Qt::black));
    images_[static_cast<size_t>(i)] = image;
    labels_[static_cast<size_t>(i)] = label;
    cCheckRadio& box = boxes_[static_cast<size_t>(i)];
    box.SetMyImages({image});
    box.SetMyTexts({label});
    box.SetStyle(1, 720, 210);
    // The box reaches only choice_; the filter changes only on Apply or OK.
    box.Click = [this, i](int16_t checked) { choice_.SetChecked(i, checked == 1); };
  }
  const char* const columnTexts[] = {"All", "None", "All", "None"};
  const int32_t columnLefts[] = {120, 900, 2460, 3240};
  for (size_t k = 0; k < columnButtons_.size(); ++k) {
    columnButtons_[k] = MakeButton(this, columnTexts[k], columnLefts[k], 2910, 735, 315);
    // k runs 0 to 3 as user All, user None, system All, system None, matching the index used in
    // ColumnButton.
    const bool user = k < 2, all = k % 2 == 0;
    connect(columnButtons_[k], &Button::Click, this, [this, user, all] {
      choice_.CheckColumn(user, all);
      // CheckColumn changes only choice_, so the boxes are redrawn from it.
      ShowBoxes();
    });
  }
  ok_ = MakeButton(this, "OK", 1500, 3750, 975, 375);
  cancel_ = MakeButton(this, "Cancel", 2550, 3750, 975, 375);
  apply_ = MakeButton(this, "Apply", 3600, 3750, 975, 375);
  connect(apply_, &Button::Click, this, [this] { choice_.Apply(); });
  connect(ok_, &Button::Click, this, [this] {
    choice_.Apply();
    close();
  });
  connect(cancel_, &Button::Click, this, [this] {
    choice_.Cancel();
    // Cancel has already restored the filter, and the boxes are shown again to match it.
    ShowBoxes();
    close();
  });

  text1_ = new NameBox(*this);
  text1_->setGeometry(Px(375), Px(375), Px(1815), Px(285));
  // This limits typing to eight characters, the length of a stored name.
  text1_->setMaxLength(CategoryChoice::kNameLength);
  SetTextColour(text1_, kUserNameColour);
  text1_->hide();

  // The form font is set first, so the bold headings derive from it and adjustSize measures the
  // final font.
  SetFormFont(this, services_.font);
  for (QLabel* head : {userHead, systemHead}) {
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    head->adjustSize();
  }
  for (int i = 0; i < CategoryChoice::kCategories; ++i) {
    // Names are set after the font so that each label is sized to its text.
    labels_[static_cast<size_t>(i)]->SetText(choice_.Name(i));
    labels_[static_cast<size_t>(i)]->adjustSize();
  }
  ShowBoxes();

  hoverHost_ = std::make_unique<HoverHost>(this, services_.hover);
  for (int i = 0; i < CategoryChoice::kCategories; ++i) {
    hoverHost_->AddChoice(images_[static_cast<size_t>(i)], labels_[static_cast<size_t>(i)],
                          &boxes_[static_cast<size_t>(i)], 0);
    labels_[static_cast<size_t>(i)]->setMouseTracking(true);
  }
  connect(hoverHost_.get(), &HoverHost::HelpRequest, this, &CategoryForm::HoverHelp);
  // Seen before the hover's own handling: a press anywhere takes a name being typed.
  for (QWidget* w : findChildren<QWidget*>())
    if (w != text1_) w->installEventFilter(this);
  // The form is registered with the loaded windows while it lives, and the destructor removes it
  // again.
  if (loaded_) loaded_->Add(this);
}

CategoryForm::~CategoryForm() {
  if (loaded_) loaded_->Remove(this);
}

void CategoryForm::SetBackColour(OleColour colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(colour));
  setPalette(p);
}

QLineEdit* CategoryForm::Text1() const { return text1_; }

Button* CategoryForm::ColumnButton(bool user, bool all) const { return columnButtons_[(user ? 0 : 2) + (all ? 0 : 1)]; }

void CategoryForm::ShowBoxes() {
  for (int i = 0; i < CategoryChoice::kCategories; ++i)
    boxes_[static_cast<size_t>(i)].SetSelected(choice_.Checked(i) ? 1 : 0);
}

void CategoryForm::StartRename(int i) {
  if (i < 0 || i >= CategoryChoice::kUserCategories) return;
  choice_.BeginRename(i);
  CheckLabel* label = labels_[static_cast<size_t>(i)];
  // The box is placed 45 pixels above the label, over the name it replaces.
  text1_->move(Px(375), label->y() - Px(45));
  text1_->setText(label->text());
  text1_->show();
  text1_->setFocus();
}

void CategoryForm::HoverHelp() {
  // The right button released over a check box or its name.
  for (int i = 0; i < CategoryChoice::kCategories; ++i) {
    // Only the check images are compared, because a mouse move over a label starts the hover with
    // that label's image (see eventFilter).
    if (services_.hover.HoveredObject() != images_[static_cast<size_t>(i)]) continue;
    if (i < CategoryChoice::kUserCategories) StartRename(i);
    else if (services_.showHelp) services_.showHelp(kHelp);
    return;
  }
}

void CategoryForm::Commit() {
  // The index is read before the commit. CommitRename succeeds only while a rename is set, so i is
  // then a valid user index.
  const int i = choice_.Renaming();
  // When nothing changed, the label stays as it is.
  if (!choice_.CommitRename(Utf8ToAnsi(text1_->text().toStdString()))) return;
  labels_[static_cast<size_t>(i)]->SetText(choice_.Name(i));
  labels_[static_cast<size_t>(i)]->adjustSize();
  text1_->hide();
}

void CategoryForm::mousePressEvent(QMouseEvent* event) {
  // Hiding the box commits the name through hideEvent.
  if (text1_->isVisible()) text1_->hide();
  QWidget::mousePressEvent(event);
}

bool CategoryForm::eventFilter(QObject* watched, QEvent* event) {
  // The name box has no filter installed, so presses inside it do not hide it.
  if (event->type() == QEvent::MouseButtonPress && text1_->isVisible()) text1_->hide();
  if (event->type() == QEvent::MouseMove) {
    for (int i = 0; i < CategoryChoice::kCategories; ++i)
      if (watched == labels_[static_cast<size_t>(i)])
        services_.hover.BeginHover(images_[static_cast<size_t>(i)], hoverHost_.get(), labels_[static_cast<size_t>(i)],
                                   &boxes_[static_cast<size_t>(i)], 0);
  }
  return QWidget::eventFilter(watched, event);
}

void CategoryForm::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const int32_t w = width() * kTwipsPerPixel, h = height() * kTwipsPerPixel;
  const OleColour white = Rgb(255, 255, 255);
  const OleColour panelEnd = services_.themes.ShadingColourPanelEnd;
  // The area above kLineTop (3660 twips) is shaded in two halves of 1830 twips each with opposite
  // directions. The strip below it uses the menu colours.
  PaintGradient(&g, 0, 0, w, kLineTop / 2, white, panelEnd, kGradientTopToBottom);
  PaintGradient(&g, 0, kLineTop / 2, w, kLineTop, white, panelEnd, kGradientBottomToTop);
  PaintGradient(&g, 0, kLineTop, w, h, services_.themes.ShadingColourMenuStart, services_.themes.ShadingColourMenuEnd,
                kGradientTopToBottom);
  g.setPen(kLineColour);
  // The vertical line at 2340 twips separates the user column (from 120) from the system column
  // (from 2460).
  g.drawLine(Px(2340), 0, Px(2340), Px(kLineTop));
  g.drawLine(0, Px(kLineTop), width(), Px(kLineTop));
}

std::function<QWidget*(SyxForm& owner)> CategoryFormMaker(CategoryFormServices& services, LoadedWindows* loaded) {
  // No bank window is its parent: it outlives the window that asked for it and moves on to
  // another GT-10 window. It never keeps the program running by itself.
  return [&services, loaded](SyxForm&) -> QWidget* {
    auto* form = new CategoryForm(services, nullptr, loaded);
    // The form is deleted when it closes, which removes it from the loaded windows.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setAttribute(Qt::WA_QuitOnClose, false);
    return form;
  };
}

void DrawAllBankGrids(const LoadedWindows& windows) {
  for (AppearanceWindow* w : windows.All())
    if (auto* form = dynamic_cast<SyxForm*>(w)) form->Grid().DrawPatchBoxes();
}

void InstallCategoryWindow(SyxFormServices& windows, CategoryFormServices& services) {
  // Every grid drawn from now on asks this filter which categories to fade.
  windows.look.fading = &services.filter;
  // A redraw already supplied is kept. The default holds the window list by reference, so that
  // list must outlive the services.
  if (!services.redrawGrids) services.redrawGrids = [&open = windows.windows] { DrawAllBankGrids(open); };
  windows.categories.make = CategoryFormMaker(services, &windows.windows);
}

}  // namespace tnr
