/*
 * Implements the tone-curve window. EQPicture draws its button faces from a store and an index,
 * EQPlot draws the curves held by EQRules, RestoreDialog asks which sections to send back, and
 * EQForm lays these out and routes their input. Every slider, knob, selector and plot click goes
 * to the EQRules member, which is built with the form itself. The form's show and ask methods let
 * the rules update pictures, values, timers and dialogs. Layout switches between a single-slot
 * height and a taller two-slot height, and Setup re-lays the window for the unit before the rules
 * set up.
 */
#include "plugins/eq/EQForm.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <algorithm>
#include <cmath>

#include "foundation/ShellPainting.h"
#include "plugins/common/HostFont.h"

namespace tnr::curvex {

namespace {

// The window's inside, in pixels (15 twips each): 8460 twips wide; 5985 twips high for the
// GT-3/GT-5/GT-6 layout, 6675 for the GT-8/GT-10 one, whose cut sliders are taller.
constexpr int kWidth = 564;
constexpr int kSmallHeight = 399;
constexpr int kLargeHeight = 445;
constexpr int kSmallStrip = 315;  // 4725 twips: the frames below the sliders
constexpr int kLargeStrip = 361;  // 5415 twips

// Faces of Sel pictures: kLit for a selected or shown item, kDim for one that is not.
const QColor kLit(255, 196, 72);
const QColor kDim(64, 76, 98);

// The curve rows' colours (the window writes them blue, green, red from the high byte down).
QColor CurveColour(int row) {
  // Indexed by curve row 0..7 with no bounds check. Rows 3..5 repeat the colours of rows 0..2, and
  // rows 6 and 7 share one colour.
  static const QColor kColours[] = {QColor(0xF0, 0xF0, 0x60), QColor(0x60, 0xF0, 0xF0), QColor(0xF0, 0xF0, 0xF0),
                                    QColor(0xF0, 0xF0, 0x60), QColor(0x60, 0xF0, 0xF0), QColor(0xF0, 0xF0, 0xF0),
                                    QColor(0xF0, 0x60, 0xF0), QColor(0xF0, 0x60, 0xF0)};
  return kColours[row];
}

// pxPerDb scales curve values, grid spaces the dotted lines, tick spaces the axis ticks, and
// labels lists the dB values printed. The plot spans 120 px each side of 0 dB, so 12 px/dB reaches
// ±10 dB and 3 px/dB reaches ±40 dB, each matching its outermost label.
struct ScaleInfo {
  int pxPerDb, grid, tick;
  std::initializer_list<int> labels;
};
const ScaleInfo kScales[] = {
    {12, 60, 12, {10, 5, -5, -10}},
    {8, 40, 8, {15, 10, 5, -5, -10, -15}},
    {6, 60, 12, {20, 10, -10, -20}},
    {4, 40, 20, {30, 20, 10, -10, -20, -30}},
    {3, 30, 15, {40, 30, 20, 10, -10, -20, -30, -40}},
};

// Draws a vertical gradient from top to bottom with a 1-pixel border. The rectangle is pulled in
// by half a pixel so the antialiased border falls on whole pixels inside the widget.
void Face(QPainter& g, QRectF r, const QColor& top, const QColor& bottom, const QColor& border) {
  QLinearGradient grad(r.topLeft(), r.bottomLeft());
  grad.setColorAt(0, top);
  grad.setColorAt(1, bottom);
  g.setPen(border);
  g.setBrush(grad);
  g.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

}  // namespace

// ---- pictures ----

EQPicture::EQPicture(PictureStore store, const QString& caption, QWidget* parent)
    : QWidget(parent), store_(store), caption_(caption) {}

// Changes only the look; the caption stays as it was. update() schedules the repaint.
void EQPicture::SetPicture(PictureStore store, int index) {
  store_ = store;
  index_ = index;
  update();
}

// OnOff faces draw their own On/Off text and return early. Every other store falls through to draw
// the caption centred in the chosen text colour.
void EQPicture::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  QFont f = font();
  f.setFamily(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(11);
  f.setBold(true);
  g.setFont(f);
  QColor text = Qt::white;
  switch (store_) {
    case PictureStore::OnOff: {
      // Only index 1 counts as on; any other index shows the dark LED and "Off".
      const bool on = index_ == 1;
      Face(g, r, QColor(90, 98, 112), QColor(40, 44, 52), QColor(20, 22, 26));
      g.setPen(Qt::NoPen);
      g.setBrush(on ? QColor(80, 240, 90) : QColor(30, 70, 36));
      g.drawEllipse(QPointF(9, r.height() / 2), 4, 4);
      g.setPen(on ? Qt::white : QColor(150, 156, 166));
      g.drawText(r.adjusted(14, 0, 0, 0), Qt::AlignCenter, on ? QStringLiteral("On") : QStringLiteral("Off"));
      return;
    }
    case PictureStore::Sel: {
      // 0..3 curve buttons off, 4..7 on; 8..15 the selectors, odd ones selected.
      const bool lit = index_ >= 8 ? (index_ % 2 == 1) : index_ >= 4;
      if (lit)
        Face(g, r, kLit.lighter(120), kLit.darker(125), QColor(120, 80, 20));
      else
        Face(g, r, kDim.lighter(140), kDim, QColor(24, 28, 36));
      text = lit ? QColor(40, 30, 10) : QColor(210, 216, 226);
      break;
    }
    case PictureStore::Ctrl: {
      // Indices 0..3 are the raised faces and 4..7 the pressed ones. CtrlPressed adds 4 to a
      // button's index to press it.
      const bool pressed = index_ >= 4;
      if (pressed)
        Face(g, r, QColor(40, 52, 76), QColor(86, 104, 140), QColor(16, 20, 28));
      else
        Face(g, r, QColor(112, 132, 170), QColor(44, 58, 86), QColor(16, 20, 28));
      break;
    }
    case PictureStore::GTEdit: {
      // 0: on when the window opened; 1: switched on here.
      const QColor on = index_ == 0 ? QColor(60, 170, 80) : QColor(90, 220, 100);
      Face(g, r, on.lighter(125), on.darker(130), QColor(16, 40, 20));
      break;
    }
  }
  g.setPen(text);
  g.drawText(r, Qt::AlignCenter, caption_);
}

// Positions are local to the picture. EQForm listens to Moved and Released only on its command
// buttons.
void EQPicture::mousePressEvent(QMouseEvent* event) { emit Pressed(event->button(), event->position().toPoint()); }
void EQPicture::mouseMoveEvent(QMouseEvent* event) { emit Moved(event->position().toPoint()); }
void EQPicture::mouseReleaseEvent(QMouseEvent* event) {
  emit Released(event->button(), event->position().toPoint());
}

// ---- the plot ----

EQPlot::EQPlot(const EQRules& rules, QWidget* parent) : QWidget(parent), rules_(rules) {
  // The drawing area is x 32..452 and y 10..250, with 0 dB at y 130. Each curve point takes one
  // pixel column from x 32.
  setFixedSize(468, 266);
  setCursor(Qt::CrossCursor);
}

void EQPlot::paintEvent(QPaintEvent*) {
  QPainter g(this);
  // The fixed frame: background, frequency grid, 0 dB line and the frequencies.
  g.fillRect(rect(), QColor(22, 30, 44));
  g.fillRect(QRect(32, 10, 421, 241), QColor(14, 20, 32));
  // Maps a frequency at 140 px per decade with 100 Hz at x 130. For example, 1 kHz gives 98+140 =
  // 238, so x 270. 20 Hz rounds to x 32 and 20 kHz to x 452, the two edges.
  const auto xOf = [&](double f) { return 32 + static_cast<int>(std::lround(98 + 140 * std::log10(f / 100))); };
  QFont small = font();
  small.setFamily(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(9);
  g.setFont(small);
  // Decades 10..10000 times 1..9 cover 10 Hz to 90 kHz, filtered down to 20 Hz–20 kHz. Lines at
  // the start of each decade are drawn brighter.
  for (int decade = 10; decade <= 10000; decade *= 10)
    for (int m = 1; m <= 9; ++m) {
      const double f = decade * m;
      if (f < 20 || f > 20000) continue;
      const int x = xOf(f);
      g.setPen(m == 1 ? QColor(70, 86, 112) : QColor(40, 50, 68));
      g.drawLine(x, 10, x, 250);
    }
  g.setPen(QColor(150, 160, 180));
  const std::pair<int, const char*> marks[] = {{20, "20"},   {50, "50"}, {100, "100"}, {200, "200"},  {500, "500"},
                                               {1000, "1k"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"}, {20000, "20k"}};
  for (const auto& [f, text] : marks) {
    // Each label is 30 px wide and centred on its frequency's x.
    const int x = f == 20 ? 32 : f == 20000 ? 452 : xOf(f);
    g.drawText(QRect(x - 15, 253, 30, 11), Qt::AlignCenter, QString::fromLatin1(text));
  }
  g.setPen(QColor(200, 206, 216));
  g.drawLine(32, 130, 452, 130);
  g.setPen(QColor(110, 120, 140));
  g.drawRect(31, 9, 422, 242);

  // The scale of the curves shown.
  const ScaleInfo& s = kScales[rules_.PlotScale()];
  // With scale 0 (grid 60), the dotted lines fall at y 10, 70, 190 and 250, which is every 5 dB at
  // 12 px/dB. The 0 dB line is skipped because it is already drawn solid.
  for (int y = 10; y <= 250; y += s.grid) {
    if (y == 130) continue;
    g.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (int x = 40; x <= 452; x += 4) g.drawPoint(x, y);
  }
  g.setPen(Qt::white);
  for (int y = 10; y <= 250; y += s.tick) {
    if (y == 130) continue;
    g.drawLine(30, y, 34, y);
  }
  g.setPen(QColor(220, 226, 236));
  for (int db : s.labels) {
    // The 10 px box starts one pixel above top, so its centre lands at 130 - pxPerDb*db, on the
    // line for that dB value.
    const int top = 126 - s.pxPerDb * db;
    g.drawText(QRect(1, top - 1, 28, 10), Qt::AlignRight | Qt::AlignVCenter,
               (db > 0 ? QStringLiteral("+") : QString()) + QString::number(db));
  }

  // The curves, the opening ones dotted and offset from each other.
  g.setClipRect(QRect(32, 10, 421, 241));
  const Curves& c = rules_.curves;
  const bool wide = rules_.TwoSlots();
  const auto yOf = [&](int row, int point) {
    // c(row, point) is in dB. It is scaled by the current pixels per dB and measured up from the 0
    // dB line at y 130.
    return 130 - static_cast<int>(std::trunc(s.pxPerDb * c(row, point) + 0.5f));
  };
  // Rows are drawn from last to first, so lower rows end up painted over higher ones.
  for (int row = kCurveRows - 1; row >= 0; --row) {
    if (!rules_.CurveShown[size_t(row)]) continue;
    g.setPen(CurveColour(row));
    g.drawPoint(32, yOf(row, 0));
    // Rows 0..2 and the sum row are drawn as joined lines. Every other shown row becomes dots
    // spaced 3 points apart, or 4 with two slots.
    const bool solid = row <= 2 || row == kSumRow;
    if (solid) {
      QPoint last(32, yOf(row, 0));
      for (int p = 1; p < kFreqPoints; ++p) {
        const QPoint next(32 + p, yOf(row, p));
        g.drawLine(last, next);
        last = next;
      }
      g.drawPoint(452, yOf(row, kFreqPoints - 1));
    } else {
      // The start offsets interleave the dotted rows. With one slot, rows 3, 4 and 5 start at
      // points 0, 1 and 2, and row 7 shares row 5's points. With two slots, row 7 starts at 3, so
      // rows 3, 4, 5 and 7 each get their own column.
      const int first = row == 7 ? (wide ? 3 : 2) : row - 3;
      for (int p = first; p < kFreqPoints; p += wide ? 4 : 3) g.drawPoint(32 + p, yOf(row, p));
    }
  }
}

// PlotClicked uses the x of this local point to choose the readout column.
void EQPlot::mousePressEvent(QMouseEvent* event) { emit Clicked(event->position().toPoint()); }

// ---- the restore dialog ----

namespace {

constexpr int kRestoreWidth = 168;
constexpr int kRestoreHeight = 118;
constexpr int kButtonWidth = 70;
constexpr int kButtonGap = 8;

// How wide a window must be for the window manager to show its caption whole in the title bar:
// the caption in the title bars' font (bold, as most draw it; the application's font where that
// is the larger), beside the frame's icon and its three buttons with some room around them.
int TitleBarWidth(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  // Takes whichever of the title font and the application font has the larger point size.
  if (QApplication::font().pointSizeF() > font.pointSizeF()) font = QApplication::font();
  font.setBold(true);
  const QFontMetrics m(font);
  // The icon and the three frame buttons are each counted as one line height plus 6 px, with 16 px
  // added as margin.
  return m.horizontalAdvance(caption) + 4 * (m.height() + 6) + 16;
}

}  // namespace

// ModelCode 8 or 10 means the unit has two effect slots. The dialog then shows three boxes: EQ,
// FX1 and FX2. Otherwise it shows two: EQ and SEQ.
RestoreDialog::RestoreDialog(CurvexState& state, uint8_t offered, QWidget* parent)
    : QDialog(parent), state_(state), twoSlots_(state.ModelCode == 8 || state.ModelCode == 10) {
  setObjectName(QStringLiteral("RestoreDialog"));
  setWindowTitle(QStringLiteral("Tonecurve"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  // Never narrower than 168 px, and widened when the title bar needs more room for the caption.
  setFixedSize(std::max(kRestoreWidth, TitleBarWidth(windowTitle())), kRestoreHeight);
  const char* const captions[] = {"EQ", twoSlots_ ? "FX1" : "SEQ", "FX2"};
  const char* const tips[] = {"Sends the patch EQ back to the unit as it was when the window opened",
                              "Sends this slot's SEQ back to the unit as it was when the window opened",
                              "Sends this slot's SEQ back to the unit as it was when the window opened"};
  // Which section each box stands for.
  const uint8_t bits[] = {1, uint8_t(twoSlots_ ? 4 : 2), 2};
  // Rows are 20 px apart. The label sits 22 px right of its check glyph and 2 px higher.
  for (size_t i = 0; i < 3; ++i) {
    Image1[i] = new CheckGlyph(this);
    Image1[i]->move(20, 12 + 20 * int(i));
    Image1[i]->setWhatsThis(QString::fromLatin1(tips[i]));
    Label1[i] = new CheckLabel(this);
    Label1[i]->move(42, 10 + 20 * int(i));
    Label1[i]->SetText(captions[i]);
    Label1[i]->setWhatsThis(QString::fromLatin1(tips[i]));
    boxes[i].SetMyImages({Image1[i]});
    boxes[i].SetMyTexts({Label1[i]});
    boxes[i].SetStyle(1);
    boxes[i].SetSelected(0);
    // Every box starts unchecked. A box whose bit is not set in offered stays disabled, so it
    // cannot be picked.
    boxes[i].SetEnabled((offered & bits[i]) != 0);
  }
  if (!twoSlots_) {
    Image1[2]->hide();
    Label1[2]->hide();
  }
  OKButton = new Button(this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->SetButtonText(QStringLiteral("OK"));
  CancelButton = new Button(this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->SetButtonText(QStringLiteral("Cancel"));
  // The two buttons side by side in the middle of the strip below the line.
  const int buttonsLeft = (width() - (2 * kButtonWidth + kButtonGap)) / 2;
  OKButton->setGeometry(buttonsLeft, 84, kButtonWidth, 25);
  CancelButton->setGeometry(buttonsLeft + kButtonWidth + kButtonGap, 84, kButtonWidth, 25);
  connect(OKButton, &Button::Click, this, &RestoreDialog::OKClick);
  connect(CancelButton, &Button::Click, this, &QDialog::reject);
  ApplyHostFontToForm(this, state_.hostFont, false);
  plugins::ApplyHostFontToControls(this, state_.hostFont);
  // Labels are resized after the host font is applied, so their clickable width follows that font.
  for (CheckLabel* l : Label1) l->adjustSize();
  hoverHost_ = std::make_unique<HoverHost>(this, state_.hover);
  hoverHost_->SetCaptionsHover(true);
  for (size_t i = 0; i < 3; ++i) hoverHost_->AddChoice(Image1[i], Label1[i], &boxes[i], 0);
  // Shows the hovered control's What's This text 20 px below its top-left corner.
  connect(hoverHost_.get(), &HoverHost::HelpRequest, this, [this](int32_t) {
    if (HoverPicture* hovered = state_.hover.HoveredObject())
      if (auto* w = dynamic_cast<QWidget*>(hovered)) QWhatsThis::showText(w->mapToGlobal(QPoint(0, 20)), w->whatsThis(), w);
  });
}

RestoreDialog::~RestoreDialog() {
  // Hover is ended while hoverHost_ still exists, before that host is destroyed.
  if (state_.hover.Active()) state_.hover.EndHover();
  hoverHost_.reset();
}

// Uses the same bits as the constructor's enable mask. For example, with two slots, checking EQ
// and FX1 gives 1 | 4 = 5. In the single-slot layout the third box is ignored.
void RestoreDialog::OKClick() {
  mask_ = 0;
  if (boxes[0].Selected() == 1) mask_ |= 1;
  if (twoSlots_) {
    if (boxes[1].Selected() == 1) mask_ |= 4;
    if (boxes[2].Selected() == 1) mask_ |= 2;
  } else if (boxes[1].Selected() == 1) {
    mask_ |= 2;
  }
  accept();
}

void RestoreDialog::paintEvent(QPaintEvent*) {
  QPainter g(this);
  // The check area above the line (1170 twips), the button strip below it.
  const int32_t w = width() * 15;
  const int32_t lineTwips = 78 * 15;
  PaintGradient(&g, 0, 0, w, lineTwips, 0xFFFFFF, static_cast<OleColour>(state_.host.ShadingColourPanelEnd()),
                kGradientTopToBottom);
  PaintGradient(&g, 0, lineTwips, w, height() * 15, static_cast<OleColour>(state_.host.ShadingColourMenuStart()),
                static_cast<OleColour>(state_.host.ShadingColourMenuEnd()), kGradientTopToBottom);
  g.setPen(Qt::white);
  g.drawLine(0, 78, width(), 78);
}

// ---- the window ----

EQForm::EQForm(CurvexState& state, QWidget* parent) : QDialog(parent), state_(state), rules_(state, *this) {
  setObjectName(QStringLiteral("EQForm"));
  setWindowTitle(QStringLiteral("Tonecurve"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  QFont own(QStringLiteral("Courier New"));
  own.setStyleHint(QFont::TypeWriter);
  own.setPointSizeF(8.25);
  setFont(own);

  // A single formatter, delegated to the host, turns every slider and knob value into text.
  const ValueTextFn text = [this](int v, int f) { return state_.host.ValueText(v, f); };
  EQplot = new EQPlot(rules_, this);
  EQplot->move(2, 2);
  LevelSlider = new VSlider(this);
  LevelSlider->setObjectName(QStringLiteral("LevelSlider"));
  LevelSlider->SetValueText(text);
  LevelSlider->SetTFormat(6);
  FreqSlider = new HSlider(this);
  FreqSlider->setObjectName(QStringLiteral("FreqSlider"));
  FreqSlider->SetValueText(text);
  FreqSlider->SetMax(20);
  FreqSlider->SetTFormat(80);
  CutSlider = new HSliderGT8(this);
  CutSlider->setObjectName(QStringLiteral("HSliderGT8"));
  CutSlider->SetValueText(text);
  QSlider1 = new QSlider(this);
  QSlider1->setObjectName(QStringLiteral("QSlider1"));
  QSlider1->SetValueText(text);
  QSlider1->SetTFormat(83);
  GainKnob = new RKnob(this);
  GainKnob->setObjectName(QStringLiteral("GainKnob"));
  GainKnob->SetValueText(text);
  GainKnob->SetMax(40);
  GainKnob->SetTFormat(6);

  // The middle selector's caption is empty here; Layout fills it from rules_.SlotName.
  const char* const selCaptions[] = {"EQ", "", "FX1"};
  for (int i = 0; i < 3; ++i) {
    EQSEQSel[size_t(i)] = new EQPicture(PictureStore::Sel, QString::fromLatin1(selCaptions[i]), this);
    // Only left-button presses reach the rules; other buttons are ignored.
    connect(EQSEQSel[size_t(i)], &EQPicture::Pressed, this, [this, i](Qt::MouseButton b) {
      if (b == Qt::LeftButton) rules_.PressSelector(i);
    });
  }
  EqOn = new EQPicture(PictureStore::OnOff, QString(), this);
  SeqOn = new EQPicture(PictureStore::OnOff, QString(), this);
  SEQ2On = new EQPicture(PictureStore::OnOff, QString(), this);
  EqOn->setObjectName(QStringLiteral("EqOn"));
  // Binds an EQRules member to a picture's left-button press, so the three On/Off pictures share
  // one wiring.
  const auto onPress = [this](EQPicture* p, void (EQRules::*press)()) {
    connect(p, &EQPicture::Pressed, this, [this, press](Qt::MouseButton b) {
      if (b == Qt::LeftButton) (rules_.*press)();
    });
  };
  onPress(EqOn, &EQRules::PressEqOn);
  onPress(SeqOn, &EQRules::PressSeqOn);
  onPress(SEQ2On, &EQRules::PressSEQ2On);
  const char* const graphCaptions[] = {"EQ", "SEQ", "Sum", "Opening"};
  for (int i = 0; i < 4; ++i) {
    GraphSel[size_t(i)] = new EQPicture(PictureStore::Sel, QString::fromLatin1(graphCaptions[i]), this);
    // The curve buttons open with their off faces 0..3. ShowPictures switches a button to i + 4
    // when its curve is on.
    GraphSel[size_t(i)]->SetPicture(PictureStore::Sel, i);
    connect(GraphSel[size_t(i)], &EQPicture::Pressed, this, [this, i](Qt::MouseButton b) {
      if (b == Qt::LeftButton) rules_.PressCurveButton(i);
    });
  }
  const char* const ctrlCaptions[] = {"Editor link", "Restore", "Cancel", "OK"};
  for (int i = 0; i < 4; ++i) {
    EQPicture* b = new EQPicture(PictureStore::Ctrl, QString::fromLatin1(ctrlCaptions[i]), this);
    b->setObjectName(QStringLiteral("CtrlButton%1").arg(i));
    b->SetPicture(PictureStore::Ctrl, i);
    CtrlButton[size_t(i)] = b;
    connect(b, &EQPicture::Pressed, this, [this, i](Qt::MouseButton button) {
      if (button == Qt::LeftButton) CtrlPressed(i);
    });
    // Only the command buttons track movement and release, so a press can be abandoned by dragging
    // off the button.
    connect(b, &EQPicture::Moved, this, [this, i](QPoint at) { CtrlMoved(i, at); });
    connect(b, &EQPicture::Released, this, [this, i](Qt::MouseButton) { CtrlReleased(i); });
  }

  // A read-only, non-interactive text box used as the plot readout. It stays hidden until the plot
  // is clicked and hides again 4 s later.
  EQLabel = new QPlainTextEdit(this);
  EQLabel->setObjectName(QStringLiteral("EQLabel"));
  EQLabel->setReadOnly(true);
  EQLabel->setTextInteractionFlags(Qt::NoTextInteraction);
  EQLabel->setFrameShape(QFrame::NoFrame);
  EQLabel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  EQLabel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  EQLabel->setLineWrapMode(QPlainTextEdit::NoWrap);
  EQLabel->document()->setDocumentMargin(1);
  QPalette p = EQLabel->palette();
  p.setColor(QPalette::Base, QColor(0xE0, 0xE8, 0xF0));
  p.setColor(QPalette::Text, QColor(0x4F, 0x77, 0xC0));
  EQLabel->setPalette(p);
  EQLabel->setFont(own);
  EQLabel->hide();

  for (QTimer* t : {&LEDTimer, &PlotUpdateTimer, &RemoveLabelTimer}) t->setParent(this);
  // The LED timer repeats every 600 ms to flash the selected control. The plot timer fires once,
  // 150 ms after it is started. The label timer fires once after 4 s.
  LEDTimer.setInterval(600);
  PlotUpdateTimer.setInterval(150);
  PlotUpdateTimer.setSingleShot(true);
  RemoveLabelTimer.setInterval(4000);
  RemoveLabelTimer.setSingleShot(true);
  connect(&LEDTimer, &QTimer::timeout, this, [this] { rules_.ToggleKnob(); });
  connect(&PlotUpdateTimer, &QTimer::timeout, this, [this] { rules_.PlotTimerFired(); });
  connect(&RemoveLabelTimer, &QTimer::timeout, EQLabel, &QWidget::hide);
  connect(EQplot, &EQPlot::Clicked, this, &EQForm::PlotClicked);

  // Each slider group reports which knob changed. The gain knob has only one value, so it is
  // always sent as knob 0.
  connect(LevelSlider, &SliderGroup::Change, this,
          [this](int i, int v) { rules_.Change({EQControl::Level, i}, v); });
  connect(FreqSlider, &SliderGroup::Change, this, [this](int i, int v) { rules_.Change({EQControl::Freq, i}, v); });
  connect(QSlider1, &SliderGroup::Change, this, [this](int i, int v) { rules_.Change({EQControl::Q, i}, v); });
  connect(CutSlider, &SliderGroup::Change, this, [this](int i, int v) { rules_.Change({EQControl::Cut, i}, v); });
  connect(GainKnob, &RKnob::Change, this, [this](int v) { rules_.Change({EQControl::Gain, 0}, v); });

  // As the window loads.
  ApplyHostFontToForm(this, state_.hostFont, false);
  // Sliders and the knob are given the host font explicitly, since the form itself keeps its own
  // font.
  LevelSlider->SetFont(state_.hostFont);
  CutSlider->SetFont(state_.hostFont);
  QSlider1->SetFont(state_.hostFont);
  GainKnob->SetFont(state_.hostFont);
  FreqSlider->SetFont(state_.hostFont);
  // The window first opens in the single-slot layout; Setup re-lays it once the rules know the
  // unit.
  rules_.Load();
  // With the editor link active, the LED flashes and the link button shows the darker "on at
  // opening" face.
  if (state_.host.GTEdit()) {
    LEDTimer.start();
    CtrlButton[0]->SetPicture(PictureStore::GTEdit, 0);
  }
  Layout(false);
}

EQForm::~EQForm() = default;

// Both layouts leave an 84 px strip: 399 - 315 or 445 - 361. Everything in the strip is placed
// relative to its top.
void EQForm::Layout(bool twoSlots) {
  const int strip = twoSlots ? kLargeStrip : kSmallStrip;
  setFixedSize(kWidth, twoSlots ? kLargeHeight : kSmallHeight);
  strip_ = QRect(0, strip, kWidth, height() - strip);
  LevelSlider->move(474, 2);
  QSlider1->move(470, twoSlots ? 256 : 230);
  FreqSlider->move(30, 272);
  FreqSlider->setVisible(!twoSlots);
  CutSlider->move(2, 272);
  CutSlider->setVisible(twoSlots);
  // The selectors from the top: EQ, then FX1 and FX2, or the one slot.
  const int rowH = 26;
  const int top = strip + 5;
  EQSEQSel[0]->setGeometry(13, top, 46, 22);
  EqOn->setGeometry(63, top, 36, 22);
  // With two slots, selector 2 takes the second row and selector 1 moves down to the third.
  if (twoSlots) {
    EQSEQSel[2]->setGeometry(13, top + rowH, 46, 22);
    SEQ2On->setGeometry(63, top + rowH, 36, 22);
    EQSEQSel[1]->setGeometry(13, top + 2 * rowH, 46, 22);
    SeqOn->setGeometry(63, top + 2 * rowH, 36, 22);
  } else {
    EQSEQSel[1]->setGeometry(13, top + rowH, 46, 22);
    SeqOn->setGeometry(63, top + rowH, 36, 22);
  }
  EQSEQSel[2]->setVisible(twoSlots);
  SEQ2On->setVisible(twoSlots);
  for (int i = 0; i < 4; ++i) GraphSel[size_t(i)]->setGeometry(110, top + 20 * i, 62, 18);
  GainKnob->move(288, strip + 19);
  for (int i = 0; i < 4; ++i)
    CtrlButton[size_t(i)]->setGeometry(i % 2 == 0 ? 386 : 474, strip + 4 + (i / 2) * 38, 84, 34);
  // Base face for selector 1. Its lit face is this value plus one, and both are at least 8, so the
  // odd-index rule lights it.
  slotButtonImage_ = twoSlots ? 14 : 10;
  EQSEQSel[1]->SetCaption(rules_.SlotName(false));
  GraphSel[1]->SetCaption(twoSlots ? QStringLiteral("FX") : QStringLiteral("SEQ"));
  update();
}

void EQForm::Setup() {
  // Layout runs first so the rules set up against the window's final controls.
  Layout(rules_.TwoSlots());
  rules_.Setup();
}

void EQForm::GTedit_Click(bool toggle) { rules_.GTedit_Click(toggle); }

// ---- what the rules ask ----

void EQForm::ShowValue(ControlKnob c, int value) {
  // Routes the value to the knob index within the matching slider group. Gain has a single knob
  // and ignores c.knob.
  switch (c.control) {
    case EQControl::Level: LevelSlider->SetValue(c.knob, value); break;
    case EQControl::Freq: FreqSlider->SetValue(c.knob, value); break;
    case EQControl::Q: QSlider1->SetValue(c.knob, value); break;
    case EQControl::Cut: CutSlider->SetValue(c.knob, value); break;
    case EQControl::Gain: GainKnob->SetValue(value); break;
  }
}

void EQForm::ShowPictures() {
  EqOn->SetPicture(PictureStore::OnOff, rules_.SetOn[0] ? 1 : 0);
  SeqOn->SetPicture(PictureStore::OnOff, rules_.SetOn[1] ? 1 : 0);
  SEQ2On->SetPicture(PictureStore::OnOff, rules_.SetOn[2] ? 1 : 0);
  EQSEQSel[0]->SetPicture(PictureStore::Sel, rules_.EditSet == 0 ? 9 : 8);
  // For example, with two slots and EditSet 1, this gives 14 + 1 = 15, which is odd and therefore
  // lit.
  EQSEQSel[1]->SetPicture(PictureStore::Sel, slotButtonImage_ + (rules_.EditSet == 1 ? 1 : 0));
  EQSEQSel[2]->SetPicture(PictureStore::Sel, rules_.EditSet == 2 ? 13 : 12);
  for (int i = 0; i < 4; ++i) GraphSel[size_t(i)]->SetPicture(PictureStore::Sel, rules_.GraphOn[size_t(i)] ? i + 4 : i);
}

void EQForm::StartPlotTimer() {
  // A running timer is not restarted, so a burst of changes redraws 150 ms after the first change,
  // not after the last.
  if (!PlotUpdateTimer.isActive()) PlotUpdateTimer.start();
}

void EQForm::DrawPlot() { EQplot->Redraw(); }

void EQForm::ShowSlotInUse(const QString& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Tonecurve for Tonarium"), text, QMessageBox::Ok, this);
  box.exec();
}

uint8_t EQForm::AskRestoreMask(uint8_t offered) {
  RestoreDialog d(state_, offered, this);
  // When runRestoreDialog is set, it runs the dialog in place of exec and supplies the mask
  // itself.
  if (runRestoreDialog) return runRestoreDialog(d);
  d.exec();
  return d.Mask();
}

void EQForm::CloseWindow() { accept(); }

// Escape and the close box both arrive here. The window closes only through CloseWindow, which
// accepts.
void EQForm::reject() {
  // The unit plays what was sent from here: closing without a word would leave it apart from
  // the patch.
  rules_.CloseAsked();
}

CloseAnswer EQForm::AskKeepChanges(const QString& text) {
  // When answerClose is set, it answers in place of the message box.
  if (answerClose) return answerClose(text);
  QMessageBox box(QMessageBox::Question, QStringLiteral("Tonecurve for Tonarium"), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Yes);
  // Yes keeps the changes and No discards them. Cancel, or dismissing the box, leaves the window
  // open.
  switch (box.exec()) {
    case QMessageBox::Yes: return CloseAnswer::kKeep;
    case QMessageBox::No: return CloseAnswer::kDiscard;
    default: return CloseAnswer::kStay;
  }
}

void EQForm::HighlightControl(ControlKnob c, bool toggle) {
  SliderGroup* s = nullptr;
  switch (c.control) {
    case EQControl::Level: s = LevelSlider; break;
    case EQControl::Freq: s = FreqSlider; break;
    case EQControl::Q: s = QSlider1; break;
    case EQControl::Cut: s = CutSlider; break;
    case EQControl::Gain:
      // The gain knob has a single colour state, so no knob index is passed to it.
      if (toggle)
        GainKnob->ToggleColour();
      else
        GainKnob->RestoreColour();
      return;
  }
  if (toggle)
    s->ToggleColour(c.knob);
  else
    s->RestoreColour(c.knob);
}

void EQForm::SetLEDTimer(bool on) {
  if (on)
    LEDTimer.start();
  else
    LEDTimer.stop();
}

// ---- the command buttons ----

void EQForm::ShowLinkButton() {
  if (state_.host.GTEdit())
    CtrlButton[0]->SetPicture(PictureStore::GTEdit, 1);
  else
    CtrlButton[0]->SetPicture(PictureStore::Ctrl, 0);
}

void EQForm::CtrlPressed(int index) {
  // The link button acts on the press itself and shows its link state instead of a pressed face.
  // The other buttons only show pressed until release.
  if (index == 0) {
    rules_.GTedit_Click(true);
    ShowLinkButton();
  } else {
    CtrlButton[size_t(index)]->SetPicture(PictureStore::Ctrl, index + 4);
  }
  ctrlPressed_ = true;
}

void EQForm::CtrlMoved(int index, QPoint at) {
  if (!ctrlPressed_) return;
  const QWidget* b = CtrlButton[size_t(index)];
  // The bounds check includes the right and bottom edges. Once the pointer leaves, the press is
  // dropped, and moving back in does not restore it.
  if (at.x() >= 0 && at.y() >= 0 && at.x() <= b->width() && at.y() <= b->height()) return;
  ctrlPressed_ = false;
  // The link button has no pressed face to undo.
  if (index > 0) CtrlButton[size_t(index)]->SetPicture(PictureStore::Ctrl, index);
}

void EQForm::CtrlReleased(int index) {
  // Acts only when the press was not abandoned by dragging off the button.
  if (!ctrlPressed_) return;
  ctrlPressed_ = false;
  switch (index) {
    case 1:
      rules_.AskRestore();
      // The restore dialog is modal, so the Restore face is reset after it closes.
      CtrlButton[1]->SetPicture(PictureStore::Ctrl, 1);
      break;
    case 2: rules_.CancelEdit(); break;
    case 3: rules_.ApplyToPatch(); break;
    default: break;
  }
}

// ---- the readout ----

void EQForm::PlotClicked(QPoint at) {
  raise();
  activateWindow();
  // The readout depends only on the column clicked; an empty text means nothing is shown.
  QString text = rules_.Readout(at.x());
  if (text.isEmpty()) return;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QFontMetrics m(EQLabel->font());
  // The text is measured in the label's own font, with 4 px added for the document margin on each
  // side.
  const QSize size = m.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text).size() + QSize(4, 4);
  EQLabel->setFixedSize(size);
  EQLabel->setPlainText(text);
  const QRect plot = EQplot->geometry();
  int left = at.x() + plot.left() + 4;
  // Keeps the label inside the plot's right edge. For example, with the plot at x 2 (right edge
  // 469), a click at x 450 and a label 100 px wide, left would be 456. That passes 470, so it
  // becomes 370.
  if (left + size.width() > plot.right() + 1) left = plot.right() + 1 - size.width();
  // Placed 16 px above the click, but never above the plot's top.
  const int top = std::max(at.y() + plot.top() - 16, plot.top());
  EQLabel->move(left, top);
  EQLabel->show();
  EQLabel->raise();
  RemoveLabelTimer.stop();
  // Restarting the timer gives each new click its full 4 s.
  RemoveLabelTimer.start();
}

// ---- painting, keys ----

void EQForm::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const int32_t w = width() * 15;
  // Same split as the restore dialog: a panel gradient above the strip and a menu gradient within
  // it, in twips.
  PaintGradient(&g, 0, 0, w, strip_.top() * 15, 0xFFFFFF, static_cast<OleColour>(state_.host.ShadingColourPanelEnd()),
                kGradientTopToBottom);
  PaintGradient(&g, 0, strip_.top() * 15, w, height() * 15,
                static_cast<OleColour>(state_.host.ShadingColourMenuStart()),
                static_cast<OleColour>(state_.host.ShadingColourMenuEnd()), kGradientTopToBottom);
  // The curve legend: solid for the curves now, dotted for the opening ones.
  g.setRenderHint(QPainter::Antialiasing, false);
  const int top = strip_.top() + 5;
  for (int i = 0; i < 3; ++i) {
    // Each legend line sits at the vertical centre of its 18 px curve button, which is 20 px apart
    // and just left of x 178.
    const int y = top + 20 * i + 9;
    const int row = i == 0 ? 0 : i == 1 ? 1 : kSumRow;
    g.setPen(QPen(CurveColour(row), 2));
    g.drawLine(178, y, 218, y);
    g.setPen(QPen(CurveColour(row), 2, Qt::DotLine));
    g.drawLine(226, y, 266, y);
  }
  // The level knob's title, dark on a light strip and light on a dark one.
  const QColor strip = ToQColor(static_cast<OleColour>(state_.host.ShadingColourMenuStart()));
  // Lightness above 128 means a light strip, so the title is drawn dark.
  g.setPen(strip.lightness() > 128 ? QColor(30, 40, 60) : QColor(230, 234, 240));
  QFont f = font();
  f.setFamily(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(10);
  g.setFont(f);
  g.drawText(QRect(288, strip_.top() + 3, 95, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Level"));
}

void EQForm::mousePressEvent(QMouseEvent* event) {
  raise();
  activateWindow();
  QDialog::mousePressEvent(event);
}

void EQForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowCurvexHelp(this);
    return;
  }
  QDialog::keyPressEvent(event);
}

// ---- helpers ----

void ApplyHostFontToForm(QWidget* form, const plugins::HostFont& font, bool includeForm) {
  // A null form is ignored. With includeForm false, only the children keep the host font and the
  // form gets its previous font back.
  if (!form) return;
  const QFont own = form->font();
  plugins::ApplyHostFont(form, font);
  if (!includeForm) form->setFont(own);
}

}  // namespace tnr::curvex
