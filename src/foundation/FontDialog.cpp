/*
 * Builds a Qt font dialog over a FontChoice: controls for face, style, size, strikeout, underline
 * and colour, with a sample label that each change redraws. Choice reads the controls back into a
 * FontChoice. ChooseFontDialog wraps the dialog for a LogFont and colour, and converts points at
 * one screen resolution both ways.
 */
#include "foundation/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

// The order matches the style box's items, so a box index is its style: index 3 is bold and
// italic.
enum Style { kRegular, kItalic, kBold, kBoldItalic };

// A 14-pixel square of the colour, used as the icon of its entry in the colour box.
QPixmap Swatch(OleColour c) {
  QPixmap p(14, 14);
  p.fill(ToQColor(c));
  return p;
}

// Without an owner it falls back to the primary screen, and with no screen either it uses 96.
int ScreenDpi(const QWidget* w) {
  if (w) return w->logicalDpiY();
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? qRound(s->logicalDotsPerInchY()) : 96;
}

}  // namespace

FontDialog::FontDialog(const FontChoice& start, QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Font"));
  face_ = new QFontComboBox(this);
  style_ = new QComboBox(this);
  style_->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                    QStringLiteral("Bold Italic")});
  size_ = new QComboBox(this);
  // Each size item carries its point value as data, which findData and Choice use instead of the
  // index.
  for (int pt = kFontDialogSmallest; pt <= kFontDialogLargest; ++pt) size_->addItem(QString::number(pt), pt);

  auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
  strikeOut_ = new QCheckBox(QStringLiteral("Strikeout"), effects);
  underline_ = new QCheckBox(QStringLiteral("Underline"), effects);
  colour_ = new QComboBox(effects);
  bool known = false;
  for (const NamedColour& c : FontDialogColours()) {
    colour_->addItem(Swatch(c.colour), QString::fromLatin1(c.name), QVariant::fromValue(c.colour));
    known = known || c.colour == start.colour;
  }
  // A colour from the settings that is none of the sixteen stays choosable.
  if (!known) colour_->addItem(Swatch(start.colour), QStringLiteral("Custom"), QVariant::fromValue(start.colour));
  auto* effectsLayout = new QVBoxLayout(effects);
  effectsLayout->addWidget(strikeOut_);
  effectsLayout->addWidget(underline_);
  effectsLayout->addWidget(new QLabel(QStringLiteral("Colour:"), effects));
  effectsLayout->addWidget(colour_);

  auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
  sample_ = new QLabel(QStringLiteral("AaBbYyZz"), sampleBox);
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumSize(180, 50);
  (new QVBoxLayout(sampleBox))->addWidget(sample_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Font style:"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Size:"), this), 0, 2);
  grid->addWidget(face_, 1, 0);
  grid->addWidget(style_, 1, 1);
  grid->addWidget(size_, 1, 2);
  grid->addWidget(effects, 2, 0);
  grid->addWidget(sampleBox, 2, 1, 1, 2);
  grid->addWidget(buttons, 3, 0, 1, 3);

  // The face name is kept in ANSI and converted for Qt here; Choice converts it back.
  face_->setCurrentFont(QFont(QString::fromUtf8(AnsiToUtf8(start.face))));
  style_->setCurrentIndex(start.bold ? (start.italic ? kBoldItalic : kBold) : (start.italic ? kItalic : kRegular));
  // Points clamped by FontChoice::From always have an item here.
  size_->setCurrentIndex(size_->findData(start.points));
  strikeOut_->setChecked(start.strikeOut);
  underline_->setChecked(start.underline);
  // This is always found, because the start colour is either one of the sixteen or the Custom
  // entry just added.
  colour_->setCurrentIndex(colour_->findData(QVariant::fromValue(start.colour)));

  // These are connected only after the start values are set, so setting them does not redraw the
  // sample six times; the one explicit call below draws it.
  connect(face_, &QFontComboBox::currentFontChanged, this, &FontDialog::ShowSample);
  connect(style_, &QComboBox::currentIndexChanged, this, &FontDialog::ShowSample);
  connect(size_, &QComboBox::currentIndexChanged, this, &FontDialog::ShowSample);
  connect(strikeOut_, &QCheckBox::toggled, this, &FontDialog::ShowSample);
  connect(underline_, &QCheckBox::toggled, this, &FontDialog::ShowSample);
  connect(colour_, &QComboBox::currentIndexChanged, this, &FontDialog::ShowSample);
  ShowSample();
}

FontChoice FontDialog::Choice() const {
  FontChoice c;
  c.face = Utf8ToAnsi(face_->currentFont().family().toStdString());
  c.points = size_->currentData().toInt();
  const int style = style_->currentIndex();
  c.bold = style == kBold || style == kBoldItalic;
  c.italic = style == kItalic || style == kBoldItalic;
  c.underline = underline_->isChecked();
  c.strikeOut = strikeOut_->isChecked();
  c.colour = colour_->currentData().value<OleColour>();
  return c;
}

void FontDialog::ShowSample() {
  const FontChoice c = Choice();
  QFont f(QString::fromUtf8(AnsiToUtf8(c.face)));
  f.setPointSize(c.points);
  f.setBold(c.bold);
  f.setItalic(c.italic);
  f.setUnderline(c.underline);
  f.setStrikeOut(c.strikeOut);
  sample_->setFont(f);
  QPalette p = sample_->palette();
  // The label's text colour comes from the WindowText role of its palette.
  p.setColor(QPalette::WindowText, ToQColor(c.colour));
  sample_->setPalette(p);
}

bool ChooseFontDialog(LogFont& logFont, OleColour& colour, QWidget* owner) {
  // One resolution serves both conversions: the pixel height into points here, and the points back
  // into a height below.
  const int dpi = ScreenDpi(owner);
  FontDialog dialog(FontChoice::From(logFont, colour, dpi), owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  const FontChoice chosen = dialog.Choice();
  // The choice is built over the old logFont, so its character set, and a weight whose boldness
  // did not change, carry over.
  logFont = chosen.ToLogFont(logFont, dpi);
  colour = chosen.colour;
  return true;
}

}  // namespace tnr
