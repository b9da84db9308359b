/*
 * Builds and paints the fixed-size information panel. An upper widget holds the logo, the title,
 * the notices and a read-only no-warranty text, and the band below the divider line holds the hide
 * button. The constructor sets fonts in a fixed order so that the title stays bold and each
 * label's point size wins over the program font. RegisterShellPanels gives the registry a factory
 * that builds the panel when it is asked for.
 */
#include "shell/InfoControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controls/Button.h"
#include "shell/MainMenuTables.h"
#include "foundation/ProgramArt.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {

const char* const kLegalNotice = "Copyright \u00A9 Kelvarin";

const char* const kLibraries =
    "Tonarium is built on these libraries, with thanks to their authors: "
    "Qt 6, \u00A9 2016-2022 The Qt Company Ltd., used under the GNU Lesser General Public License "
    "version 3; RtMidi, \u00A9 2003-2021 Gary P. Scavone; libzip, \u00A9 1999-2017 Dieter Baron and "
    "Thomas Klausner; libxlsxwriter, \u00A9 2014-2021 John McNamara.";

const char* const kNoWarranty =
    "This program is provided as it is, without warranty of any kind, express or implied. Its maker "
    "accepts no liability for any damage, loss of data or other loss arising from its use or from "
    "being unable to use it. Keep copies of your patches.";


}  // namespace

QString InfoTitle(const ProgramVersion& version) {
  return QStringLiteral("Tonarium  Version ") + QString::fromStdString(VersionText(version));
}

InfoControl::InfoControl(const ProgramFont& font, const Themes& themes, const ProgramVersion& version, QWidget* parent)
    : DetailPanel(parent), themes_(themes) {
  setFixedSize(Px(kWidth), Px(kHeight));

  auto* above = new QWidget(this);
  // The upper widget spans the full width and ends at kLineY (4320 of 4845 twips). That leaves a
  // 525-twip band below it for the painted gradient and the hide button.
  above->setGeometry(0, 0, Px(kWidth), Px(kLineY));
  auto* column = new QVBoxLayout(above);
  column->setContentsMargins(Px(150), Px(150), Px(150), Px(90));
  column->setSpacing(Px(60));

  auto* top = new QHBoxLayout;
  image1_ = new QLabel(above);
  image1_->setPixmap(ProgramLogo(QSize(Px(900), Px(900))));
  image1_->setFixedSize(Px(900), Px(900));
  top->addWidget(image1_, 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  label4_ = new QLabel(InfoTitle(version), above);
  label3_ = new QLabel(QString::fromUtf8(kLegalNotice), above);
  label7_ = new QLabel(QStringLiteral("All rights reserved."), above);
  for (QLabel* l : {label4_, label3_, label7_}) names->addWidget(l);
  names->addStretch();
  top->addLayout(names, 1);
  column->addLayout(top);

  label2_[0] = new QLabel(QString::fromUtf8(kLibraries), above);
  label2_[0]->setWordWrap(true);
  label2_[1] = new QLabel(QStringLiteral("All rights reserved."), above);
  column->addWidget(label2_[0]);
  column->addWidget(label2_[1]);

  text2_ = new QPlainTextEdit(QString::fromUtf8(kNoWarranty), above);
  text2_->setReadOnly(true);
  text2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text2_->setFocusPolicy(Qt::NoFocus);
  // Stretch factor 1 lets the no-warranty text take whatever height the labels leave; it scrolls
  // only vertically.
  column->addWidget(text2_, 1);

  hideButton_ = new Button(this);
  hideButton_->SetButtonText(QStringLiteral("<< Hide"));
  // In twips, left is 6300-1140 = 5160 and top is 4320+90 = 4410, so the 975 by 375 button ends at
  // 6135 across and 4785 down, inside the 4845-high panel.
  hideButton_->setGeometry(Px(kWidth - 1140), Px(kLineY + 90), Px(975), Px(375));
  connect(hideButton_, &Button::Click, this, &InfoControl::Abort);

  // Bold is set before ApplyFont because ApplyFont keeps each widget's weight. The 10 and 12 point
  // sizes come after it, since a positive program font size would otherwise overwrite them.
  QFont title = label4_->font();
  title.setBold(true);
  label4_->setFont(title);
  ApplyFont(font);
  for (QLabel* l : {label3_, label7_}) {
    QFont f = l->font();
    f.setPointSizeF(10);
    l->setFont(f);
  }
  QFont f = label4_->font();
  f.setPointSizeF(12);
  label4_->setFont(f);
}

QString InfoControl::TitleText() const { return label4_->text(); }

void InfoControl::ApplyFont(const ProgramFont& font) {
  // With no font name nothing is changed, and the widgets keep their default faces.
  if (font.FontName.empty()) return;
  // The program font's face and size, but each text keeps its own weight.
  auto apply = [&font](QWidget* w) {
    QFont f = WithProgramFont(w->font(), font);
    // A size of zero or less leaves each widget's own point size in place.
    if (font.FontSize > 0) f.setPointSizeF(font.FontSize);
    w->setFont(f);
  };
  apply(this);
  for (QWidget* w : {static_cast<QWidget*>(label4_), static_cast<QWidget*>(label3_), static_cast<QWidget*>(label7_),
                     static_cast<QWidget*>(label2_[0]), static_cast<QWidget*>(label2_[1]), static_cast<QWidget*>(text2_)})
    apply(w);
  hideButton_->ApplyFont(font);
}

void InfoControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // The widget's pixel size is multiplied back into twips so that the gradient's extent is in the
  // same unit as kLineY.
  PaintGradient(&p, 0, kLineY, width() * kTwipsPerPixel, height() * kTwipsPerPixel, themes_.ShadingColourMenuStart,
                themes_.ShadingColourMenuEnd, kGradientTopToBottom);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(0, Px(kLineY), width(), Px(kLineY));
}

void RegisterShellPanels(PanelRegistry& registry, const ProgramFont& font, const Themes& themes) {
  // The factory captures font and themes by reference, so both must outlive any use of it. Each
  // call builds a new panel with the current program version.
  registry.Register(kInfoPanel, [&font, &themes](QWidget* parent) {
    return new InfoControl(font, themes, CurrentProgramVersion(), parent);
  });
}

}  // namespace tnr
