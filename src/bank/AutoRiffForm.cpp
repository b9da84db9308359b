/*
 * Lays out a grid of 12 note columns by 8 step rows, with row heads, a scroll bar over the steps
 * and a hidden Fill in button, all placed in twips and turned into pixels through Px. SetInfo
 * binds the form to a bank window by making a new AutoRiffPhrase, which does all reading and
 * writing of the phrase. Each user action (FX choice, scroll, box click, popup command, Fill in)
 * goes to that phrase, and ShowBoxes then refills the title and all 96 box texts from it. Until
 * SetInfo runs, phrase_ is null and the handlers return at once.
 */
#include "bank/AutoRiffForm.h"

#include <QLabel>
#include <QPainter>

#include "bank/BankDocument.h"
#include "controls/Button.h"
#include "controls/XPSlider.h"
#include "files/HelpTopics.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

constexpr int32_t kHelp = kHelpAutoRiffValues;
// Column c starts at 750 + 630 * c twips; for example column 11 (B) starts at 7680 and ends at
// 8295, left of the scroll bar at 8340.
constexpr int32_t kBoxLeft = 750, kColumnStep = 630;
// Row r starts at 900 + 300 * r; row 7 starts at 3000 and ends at 3255, which is where the scroll
// bar (900 plus 2355) ends.
constexpr int32_t kBoxTop = 900, kRowStep = 300;
// The input notes in column order, so kColumns[c] heads box column c.
const char* const kColumns[] = {"C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab", "A", "A#/Bb", "B"};

// A black label whose text is centred vertically, placed on parent at a rectangle given in twips;
// the Qt parent owns it.
QLabel* Text(QWidget* parent, const QString& text, const QRect& twips, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(Px(twips.x()), Px(twips.y()), Px(twips.width()), Px(twips.height()));
  l->setAlignment(align | Qt::AlignVCenter);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  return l;
}

}  // namespace

AutoRiffForm::AutoRiffForm(const StepWindowServices& services, QWidget* owner)
    : StepWindow(services,
                 Layout{QSize(9030, 4020), QRect(15, 270, 9000, 3150), 3480, QRect(7920, 3570, 975, 375), 210,
                        3540, kHelp},
                 QStringLiteral("Auto-Riff Phrase"), owner) {
  // The title starts empty; ShowBoxes fills it from the phrase.
  title_ = Text(this, QString(), QRect(90, 330, 2475, 255), Qt::AlignLeft);
  Text(this, QStringLiteral("In"), QRect(4470, 450, 420, 240), Qt::AlignHCenter);
  for (int c = 0; c < AutoRiffPhrase::kColumns; ++c)
    Text(this, QString::fromLatin1(kColumns[c]), QRect(kBoxLeft + kColumnStep * c, 660, 615, 225), Qt::AlignHCenter);
  // The heads start at Step 1 to Step 8, and ARScroll_Change rewrites them from the phrase's
  // scroll position.
  for (int r = 0; r < AutoRiffPhrase::kRows; ++r)
    heads_[static_cast<size_t>(r)] = Text(this, QStringLiteral("Step %1").arg(r + 1),
                                          QRect(90, kBoxTop + kRowStep * r, 645, 255), Qt::AlignLeft);
  // Box 8 * c + r: row r of column c.
  for (int c = 0; c < AutoRiffPhrase::kColumns; ++c)
    for (int r = 0; r < AutoRiffPhrase::kRows; ++r)
      AddBox(QRect(kBoxLeft + kColumnStep * c, kBoxTop + kRowStep * r, 615, 255));
  scroll_ = new XPSlider(this);
  scroll_->setGeometry(Px(8340), Px(900), Px(285), Px(2355));
  scroll_->SetHelpId(kHelp);
  Text(this, QStringLiteral("Steps"), QRect(8130, 660, 720, 225), Qt::AlignHCenter);
  QLabel* upper = Text(this, QStringLiteral(" 1-8"), QRect(8610, 900, 420, 225), Qt::AlignLeft);
  QLabel* lower = Text(this, QStringLiteral(" 9-16"), QRect(8610, 3060, 420, 225), Qt::AlignLeft);
  fillIn_ = new Button(this);
  fillIn_->SetButtonText(QStringLiteral("Fill in"));
  fillIn_->setGeometry(Px(1380), Px(3570), Px(765), Px(315));
  fillIn_->setToolTip(QStringLiteral("Copy phrase from note \"C\" column to other notes"));
  // The button stays hidden unless SetInfo finds a GT-10 patch.
  fillIn_->hide();
  connect(fillIn_, &Button::Click, this, &AutoRiffForm::ARautoFillIn_Click);
  Finish();
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  FitLabelFont(upper);
  FitLabelFont(lower);
  ReDraw();
  // A range of 0 to 8 with an extent of 8 covers the 16 steps eight at a time, and each move of
  // the slider shifts the rows by one step.
  scroll_->SetMax(AutoRiffPhrase::kMaxScroll);
  scroll_->SetExtent(AutoRiffPhrase::kSteps);
  scroll_->SetSmallChange(1);
  scroll_->SetLargeChange(1);
  scroll_->ReDraw();
  connect(scroll_, &XPSlider::Change, this, &AutoRiffForm::ARScroll_Change);
}

AutoRiffForm::~AutoRiffForm() = default;

void AutoRiffForm::ReDraw() {
  scroll_->SetVisualTheme(services_.themes.CurrentSystemTheme - 1);
  scroll_->ReDraw();
  update();
}

void AutoRiffForm::SetInfo(BankDocument& window) {
  setWindowTitle(QStringLiteral(" ") + QString::fromUtf8(window.Caption()));
  // A new phrase on each SetInfo starts with FX-1, scroll 0 and box 0 selected.
  phrase_ = std::make_unique<AutoRiffPhrase>(window);
  // Patches other than GT-10 only get their box texts, with no FX choice and no Fill in.
  if (!phrase_->GT10()) {
    ShowBoxes();
    return;
  }
  // The C column is the source of Fill in.
  for (int r = 0; r < AutoRiffPhrase::kRows; ++r) {
    // By the 8 * c + r numbering, boxes 0 to 7 make up column C.
    QPalette p = Box(r)->palette();
    p.setColor(QPalette::Window, Qt::white);
    Box(r)->setPalette(p);
  }
  ShowFxChoice();
  fillIn_->show();
  // Starts on FX-1 and fills the boxes for it.
  FXsel_Click(0);
}

void AutoRiffForm::FXsel_Click(int16_t index) {
  if (!phrase_) return;
  phrase_->SetFx(index);
  ShowBoxes();
}

void AutoRiffForm::ARScroll_Change(int32_t t) {
  if (!phrase_) return;
  // The phrase clamps t to 0..8, and the heads are read back from it, so they always show the
  // clamped position.
  phrase_->SetScroll(t);
  for (int r = 0; r < AutoRiffPhrase::kRows; ++r)
    SetFitted(heads_[static_cast<size_t>(r)], phrase_->StepHead(r));
  ShowBoxes();
}

void AutoRiffForm::ARautoFillIn_Click() {
  if (!phrase_) return;
  phrase_->FillIn();
  ShowBoxes();
}

void AutoRiffForm::ShowBoxes() {
  SetTitleOf(title_, phrase_->Title());
  // ShowBoxes itself does not test phrase_; every caller either tests it first or has just set it.
  for (int k = 0; k < AutoRiffPhrase::kBoxes; ++k) SetFitted(Box(k), phrase_->BoxText(k));
}

void AutoRiffForm::BoxClicked(int box) {
  if (!phrase_) return;
  // Only a GT-10 phrase gives a menu, and asking for it also makes this box the target of the next
  // Execute.
  if (std::optional<StepMenu> menu = phrase_->Menu(box)) ShowStepMenu(*menu);
}

void AutoRiffForm::Execute(int32_t id) {
  if (!phrase_) return;
  phrase_->Execute(id);
  ShowBoxes();
}

void AutoRiffForm::PaintLines(QPainter& painter) {
  // The two lines flank the "In" label, which spans 4470 to 4890.
  painter.drawLine(Px(1050), Px(570), Px(4470), Px(570));
  painter.drawLine(Px(4890), Px(570), Px(8010), Px(570));
}

}  // namespace tnr
