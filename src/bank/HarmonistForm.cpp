/*
 * Builds the harmonist scale window on StepWindow and fills its 24 note boxes from a
 * HarmonistScales made in each SetInfo. The constructor lays out two panels of captions, notes and
 * arrows at fixed twips and adds the boxes in the order HarmonistScales numbers them. SetInfo
 * replaces the scales object; for the GT-10 it also whitens the C boxes, shows the FX choice and
 * selects FX1. A box click asks the scales for a step menu, a chosen id comes back through
 * Execute, and then every box is read again. The click and execute handlers return early until
 * SetInfo has run.
 */
#include "bank/HarmonistForm.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "bank/BankDocument.h"
#include "files/HelpTopics.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

constexpr int32_t kHelp = kHelpHarmonyValues;
// The two panels: HR1 from the left, HR2 from 3000 twips on; in each the first six notes in one
// column and the last six in the next.
constexpr int32_t kPanelLeft[] = {0, 3000};
// A box's left edge is its panel's left plus its column's; HR2's second column is at 3000 + 2250 =
// 5250 twips.
constexpr int32_t kBoxLeft[] = {810, 2250};
constexpr int32_t kRowTop = 1200;
constexpr int32_t kRowStep = 300;
const char* const kNotes[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

// Places a label from a twips rectangle, converted with Px, with black text on its own palette.
QLabel* FixedText(QWidget* parent, const QString& text, const QRect& twips, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(Px(twips.x()), Px(twips.y()), Px(twips.width()), Px(twips.height()));
  l->setAlignment(align);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  return l;
}

}  // namespace

HarmonistForm::HarmonistForm(const StepWindowServices& services, QWidget* owner)
    : StepWindow(services,
                 Layout{QSize(5955, 3720), QRect(15, 275, 5925, 2845), 3180, QRect(4800, 3270, 975, 375), 210,
                        3240, kHelp},
                 QStringLiteral("Harmonist Scale"), owner) {
  // The heads are collected here so that their fonts can be made smaller after Finish.
  std::vector<QLabel*> heads;
  for (int v = 0; v < 2; ++v) {
    titles_[static_cast<size_t>(v)] =
        FixedText(this, QString(), QRect(210 + 3000 * v, 300, 2655, 255), Qt::AlignLeft | Qt::AlignVCenter);
    for (int col = 0; col < 2; ++col) {
      const int32_t box = kPanelLeft[v] + kBoxLeft[col];
      // Each column's two heads sit side by side above it: Direct from box - 720 and Effect from
      // box - 30, bottom-aligned so their text ends just above the first row.
      heads.push_back(FixedText(this, QStringLiteral(" Direct (input)"), QRect(box - 720, 660, 660, 480),
                                Qt::AlignHCenter | Qt::AlignBottom));
      heads.push_back(FixedText(this, QStringLiteral(" Effect (output)"), QRect(box - 30, 660, 675, 480),
                                Qt::AlignHCenter | Qt::AlignBottom));
      for (int row = 0; row < 6; ++row) {
        const int32_t top = kRowTop + kRowStep * row;
        // Column 1 holds the last six notes, so row 0 there reads kNotes[6], "Gb".
        FixedText(this, QString::fromLatin1(kNotes[6 * col + row]), QRect(box - 600, top, 270, 255),
                  Qt::AlignRight | Qt::AlignVCenter);
        FixedText(this, QStringLiteral("-->"), QRect(box - 300, top, 285, 255), Qt::AlignHCenter | Qt::AlignVCenter);
      }
    }
  }
  // Boxes 0 to 23 in order: HR1 C to B, then HR2.
  for (int k = 0; k < HarmonistScales::kBoxes; ++k) {
    // For example, box 17 is v 1, n 5: column 0, row 5, at left 3000 + 810 = 3810 and top 1200 + 5
    // × 300 = 2700.
    const int v = k / 12, n = k % 12;
    AddBox(QRect(kPanelLeft[v] + kBoxLeft[n / 6], kRowTop + kRowStep * (n % 6), 615, 255));
  }
  Finish();
  // Two lines over each column, a point smaller, so that the heads of neighbouring columns keep
  // apart.
  for (QLabel* h : heads) {
    QFont f = h->font();
    // One point smaller, but never below 6 points.
    f.setPointSizeF(std::max(6.0, f.pointSizeF() - 1));
    h->setFont(f);
    h->setWordWrap(true);
  }
  for (QLabel* t : titles_) {
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
  }
}

HarmonistForm::~HarmonistForm() = default;

void HarmonistForm::SetInfo(BankDocument& window) {
  setWindowTitle(QStringLiteral(" ") + QString::fromUtf8(window.Caption()));
  // A new scales object is made for each window shown, and the old one is freed.
  scales_ = std::make_unique<HarmonistScales>(window);
  // Other models only show the scales: no FX choice and no white C boxes.
  if (!scales_->GT10()) {
    ShowBoxes();
    return;
  }
  // The C boxes are the sources of fill-in.
  for (int k : {0, 12}) {
    QPalette p = Box(k)->palette();
    p.setColor(QPalette::Window, Qt::white);
    Box(k)->setPalette(p);
  }
  ShowFxChoice();
  // Selects FX1, which also fills the boxes.
  FXsel_Click(0);
}

void HarmonistForm::FXsel_Click(int16_t index) {
  if (!scales_) return;
  scales_->SetFx(index);
  ShowBoxes();
}

void HarmonistForm::ShowBoxes() {
  for (int v = 0; v < 2; ++v) SetTitleOf(titles_[static_cast<size_t>(v)], scales_->Title(v));
  for (int k = 0; k < HarmonistScales::kBoxes; ++k) SetFitted(Box(k), scales_->BoxText(k));
}

void HarmonistForm::BoxClicked(int box) {
  if (!scales_) return;
  // Only the GT-10 returns a menu, so on other models a click does nothing.
  if (std::optional<StepMenu> menu = scales_->Menu(box)) ShowStepMenu(*menu);
}

void HarmonistForm::Execute(int32_t id) {
  if (!scales_) return;
  scales_->Execute(id);
  // What the window now holds, read back.
  ShowBoxes();
}

void HarmonistForm::PaintLines(QPainter& painter) {
  // The vertical line at 3030 twips separates the HR1 and HR2 panels.
  painter.drawLine(Px(3030), Px(300), Px(3030), Px(3100));
}

}  // namespace tnr
