/*
 * The window of the system-data plug-in. The constructor builds a fixed stock of pictures, labels,
 * knobs, faders, switches, option groups and note-grid boxes once, all hidden. After that,
 * ShowPage shows, fills and places the ones the page model pages_ asks for, and it runs after
 * every change. Model, tab and command pictures work as buttons through press, move and release
 * handlers, which change faces and act only on release; a move outside cancels the press. SysForm
 * also implements the view and message-box calls of the commands object and passes itself for
 * both. Setup must run before the window is used, because it fills the copy from the host and
 * wires the groups and the hover. ShowModal opens the window only after the read succeeds.
 */
#include "plugins/sysdata/SysForm.h"

#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QWhatsThis>
#include <algorithm>
#include <cmath>

#include "foundation/BarThemes.h"
#include "foundation/ShellPainting.h"
#include "plugins/common/HostFont.h"

namespace tnr::rackdata {

namespace {

// The window's inside: 8985 x 7050 twips.
constexpr int kClientWidth = 8985;
constexpr int kClientHeight = 7050;

// Parallel to kModelCodes: model button i shows kModelNames[i] and stands for model code
// kModelCodes[i]. ModelButtonOf searches the codes, and Caption indexes the names by face % 10, so
// faces 3, 13 and 23 all read "GT-8".
const char* const kModelNames[] = {"GT-3", "GT-5", "GT-6", "GT-8", "GT-10"};
constexpr int32_t kModelCodes[] = {3, 5, 6, 8, 10};
// Indexed by face % 20, so the pressed face 20+t and the selected face 40+t show the same name as
// the normal face t. For example, face 43 gives kTabNames[3], "AR".
const char* const kTabNames[kTabCount] = {"Sys", "Midi", "HR", "AR", "OD", "Pre", "Wah",
                                          "Sys", "Pre", "In", "Out", "Exp", "Ctl"};
// Command button i has normal face 4+i and pressed face 8+i, and face % 4 gives i back. For
// example, face 10 is the pressed Cancel.
const char* const kCommandNames[] = {"Transmit", "Restore", "Cancel", "Exit"};

// The option groups by number: their first Check2 element, how many options, their title; the
// selector has Check10 0..9 and title 7.
struct GroupWiring {
  // first is an index into Check2 and CheckLabels, and title is an index into CheckTitle.
  int first, count, title;
};
// For example, group 6 uses Check2 12..15 and CheckTitle 6, and group 7 uses Check2 16..18 and
// CheckTitle 8. Title 7 is left for the selector. The last group ends at 19+4 = 23, the count of
// Check2 glyphs made in MakeStock.
constexpr GroupWiring kGroupWiring[kOptionGroupCount] = {{0, 2, 0},  {2, 2, 1},  {4, 2, 2},  {6, 2, 3}, {8, 2, 4},
                                                         {10, 2, 5}, {12, 4, 6}, {16, 3, 8}, {19, 4, 9}};

// The size of the page's captions, and the smallest one a caption takes to keep off a control.
constexpr int kCaptionPixels = 11;
// KeepCaptionsClear's shrinking loop stops at this size even when a caption still touches a
// control.
constexpr int kSmallestCaption = 9;

// Each of the four values goes through Px on its own, so the right edge is Px(left)+Px(width)
// rather than Px(left+width).
QRect Twips(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }
QPoint TwipsPoint(QPoint twips) { return {Px(twips.x()), Px(twips.y())}; }

// A vertical gradient from top to bottom. The half-pixel inset puts the one-pixel antialiased
// border on pixel centres, so the border is not cut at the widget's edge.
void RoundedFace(QPainter& g, const QRectF& r, const QColor& top, const QColor& bottom, const QColor& border) {
  QLinearGradient grad(r.topLeft(), r.bottomLeft());
  grad.setColorAt(0, top);
  grad.setColorAt(1, bottom);
  g.setPen(border);
  g.setBrush(grad);
  g.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// A negative index gives the bare name; otherwise the index is appended, as in "KnobLabel3". The
// label stays hidden until something places it.
QLabel* MakeLabel(QWidget* parent, const QString& name, int index) {
  auto* l = new QLabel(parent);
  l->setObjectName(index < 0 ? name : name + QString::number(index));
  l->hide();
  return l;
}

// A caption of the page at its place, as wide as its text; a caption wider than `fit` twips (the
// step to the next knob) takes a smaller size rather than run into its neighbour's.
void PlaceCaption(QLabel* label, QPoint twips, const QString& text, int fit = 0) {
  label->setText(text);
  QFont f = label->font();
  f.setPixelSize(kCaptionPixels);
  // Each call starts again from 11 pixels. With fit 0 nothing shrinks. Otherwise the size drops
  // one step at a time while the text is wider than Px(fit), and never below 8. For example, text
  // too wide at 11 but fitting at 10 leaves the font at 10.
  for (int size = kCaptionPixels; fit > 0 && size > 8 && QFontMetrics(f).horizontalAdvance(text) > Px(fit); --size)
    f.setPixelSize(size - 1);
  label->setFont(f);
  // The label becomes as wide as its text. KeepCaptionsClear later tests this geometry against the
  // controls.
  label->adjustSize();
  label->move(TwipsPoint(twips));
  label->show();
}

// A control takes the pointer only where it draws (a knob's round face and its value text, a
// fader's groove and its value text): the rest of its rectangle passes clicks on to the caption
// beside it. The area is the control's mask, so it keeps a pixel round each part, where a scaled
// screen may still paint its edge.
void ClickOnlyOn(QWidget* control, const std::vector<QRect>& parts) {
  QRegion area;
  // Each part grows by one pixel on every side.
  for (const QRect& r : parts) area += r.adjusted(-1, -1, 1, 1);
  // ShowPage calls this on every refresh; the comparison leaves an unchanged mask alone.
  if (control->mask() != area) control->setMask(area);
}

// Where a control takes clicks, in its parent.
QRegion ClickArea(const QWidget* control) {
  const QRegion mask = control->mask();
  // An empty mask means none is set, so the whole geometry takes clicks. A mask is in the
  // control's own coordinates and is moved by the control's position into the parent's.
  return mask.isEmpty() ? QRegion(control->geometry()) : mask.translated(control->pos());
}

// The option groups take std::string texts, so each caption is converted with plugins::AnsiOf.
std::vector<std::string> AnsiTexts(const QStringList& texts) {
  std::vector<std::string> out;
  for (const QString& t : texts) out.push_back(plugins::AnsiOf(t));
  return out;
}

}  // namespace

// The function holds a reference to host, so host has to outlive every knob or fader given it.
// MakeStock passes state_.host.
ValueTextFunction HostValueText(const plugins::HostObject& host) {
  return [&host](int32_t value, int32_t format, int32_t model) {
    return plugins::AnsiOf(host.ValueText(value, format, model));
  };
}

// ---- pictures ----

SysPicture::SysPicture(FaceFamily family, int index, QWidget* parent)
    : QWidget(parent), family_(family), index_(index) {
  // The geometry set here is the starting place only. LayModelButtons widens the model buttons,
  // and SetFormat moves the tabs.
  switch (family) {
    case FaceFamily::kModel:
      setObjectName(QStringLiteral("ModeButton%1").arg(index));
      face_ = index;
      // The face starts as the normal face: index for models and tabs, 4+index for commands.
      setGeometry(Twips(60 + 495 * index, 6300, 495, 300));
      break;
    case FaceFamily::kTab:
      setObjectName(QStringLiteral("TabButton%1").arg(index));
      face_ = index;
      setGeometry(Twips(index == 7 ? 555 : index == 8 ? 1050 : 60, 6660, 495, 300));
      break;
    case FaceFamily::kCommand:
      setObjectName(QStringLiteral("CButton%1").arg(index));
      face_ = 4 + index;
      // Even indices go to the left column and odd ones to the right; the first two go to the top
      // row. For example, index 3 (Exit) lands at 7755, 6570.
      setGeometry(Twips(index % 2 == 0 ? 6600 : 7755, index < 2 ? 6165 : 6570, 1155, 405));
      break;
  }
}

// Repaints only when the face really changes.
void SysPicture::SetFace(int face) {
  if (face == face_) return;
  face_ = face;
  update();
}

QString SysPicture::Caption() const {
  switch (family_) {
    case FaceFamily::kModel: return QString::fromLatin1(kModelNames[face_ % 10]);
    case FaceFamily::kTab: return QString::fromLatin1(kTabNames[face_ % 20]);
    // Any face of 12 or above is one of the green transmission faces, and both read "Stop".
    case FaceFamily::kCommand: return face_ >= 12 ? QStringLiteral("Stop") : QString::fromLatin1(kCommandNames[face_ % 4]);
  }
  return {};
}

// Both the painting and LayModelButtons use this font, so the measured width matches the drawn
// caption.
QFont SysPicture::CaptionFont() const {
  QFont f = font();
  f.setPixelSize(family_ == FaceFamily::kCommand ? 12 : 11);
  f.setBold(true);
  return f;
}

void SysPicture::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  g.setFont(CaptionFont());
  QColor text(40, 48, 60);
  if (family_ == FaceFamily::kCommand && face_ >= 12) {
    // The green faces of a running transmission; 13 is the one it keeps, 12 the released one.
    const QColor green = face_ == 13 ? QColor(46, 160, 70) : QColor(80, 200, 100);
    RoundedFace(g, r, green.lighter(125), green.darker(125), QColor(20, 70, 30));
    text = Qt::white;
  } else {
    // This picks normal, pressed or selected. A model face divided by 10 and a tab face divided by
    // 20 give 0, 1 or 2; for example, tab face 43 gives 2 (selected) and 23 gives 1 (pressed). A
    // command face of 8 or above counts as pressed.
    const int kind = family_ == FaceFamily::kCommand ? (face_ >= 8 ? 1 : 0) : face_ / (family_ == FaceFamily::kModel ? 10 : 20);
    switch (kind) {
      case 0:  // normal
        RoundedFace(g, r, QColor(250, 251, 253), QColor(206, 212, 222), QColor(130, 138, 152));
        break;
      case 1:  // pressed
        RoundedFace(g, r, QColor(170, 178, 192), QColor(222, 226, 234), QColor(90, 98, 112));
        text = QColor(20, 24, 30);
        break;
      default:  // selected
        RoundedFace(g, r, QColor(96, 136, 210), QColor(46, 82, 156), QColor(30, 52, 100));
        text = Qt::white;
        break;
    }
  }
  g.setPen(text);
  g.drawText(r, Qt::AlignCenter, Caption());
}

void SysPicture::mousePressEvent(QMouseEvent* event) {
  // Positions go out in twips, scaled by kTwipsPerPixel, and Outside compares them with the
  // picture's size scaled the same way.
  emit Pressed(index_, event->position().toPoint() * kTwipsPerPixel);
}
void SysPicture::mouseMoveEvent(QMouseEvent* event) { emit Moved(index_, event->position().toPoint() * kTwipsPerPixel); }
void SysPicture::mouseReleaseEvent(QMouseEvent* event) {
  emit Released(index_, event->position().toPoint() * kTwipsPerPixel);
}

SwitchPicture::SwitchPicture(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("OnOff%1").arg(index));
  // Only the size is set here; ShowPage moves the switch to its place.
  resize(Px(600), Px(300));
}

void SwitchPicture::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  update();
}

void SwitchPicture::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  RoundedFace(g, r, QColor(90, 98, 112), QColor(40, 44, 52), QColor(20, 22, 26));
  g.setPen(Qt::NoPen);
  g.setBrush(on_ ? QColor(255, 60, 50) : QColor(80, 30, 28));
  // The lamp sits 8 pixels in from the left, and the text is centred in the rest past 14 pixels.
  g.drawEllipse(QPointF(8, r.height() / 2), 3.5, 3.5);
  QFont f = font();
  f.setPixelSize(10);
  f.setBold(true);
  g.setFont(f);
  g.setPen(on_ ? Qt::white : QColor(150, 156, 166));
  g.drawText(r.adjusted(14, 0, 0, 0), Qt::AlignCenter, on_ ? QStringLiteral("On") : QStringLiteral("Off"));
}

void SwitchPicture::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts only for the left button released inside the switch, so dragging off it
  // cancels.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked(index_);
}

// The first kGridRows boxes get a white background and the rest a grey one. Each box sits where
// GridBoxAt puts it, in twips.
GridBox::GridBox(int index, QWidget* parent) : QLabel(parent), index_(index) {
  setObjectName(QStringLiteral("ARBox%1").arg(index));
  setAlignment(Qt::AlignCenter);
  const QRect r = GridBoxAt(index);
  setGeometry(Twips(r.left(), r.top(), r.width(), r.height()));
  setStyleSheet(QStringLiteral("QLabel { color: #008000; background: %1; border: 1px solid #808080; }")
                    .arg(index < kGridRows ? QStringLiteral("#FFFFFF") : QStringLiteral("#E0E0E0")));
  hide();
}

void GridBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked(index_);
}

// ---- the window ----

SysForm::SysForm(RackdataState& state, QWidget* parent)
    : QDialog(parent), state_(state), pages_(state), commands_(state, *this, *this) {
  setObjectName(QStringLiteral("SysForm"));
  // A dialog with only a title bar and a close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  QFont f = font();
  f.setPixelSize(11);
  setFont(f);
  // The stock must exist before the load steps below give it fonts and faces.
  MakeStock();
  // Load: the host font on the labels, the normal faces of the command buttons and tabs.
  plugins::ApplyHostFont(this, state_.hostFont);
  plugins::ApplyHostFontToControls(this, state_.hostFont);
  for (int i = 0; i < 4; ++i) CButton[size_t(i)]->SetFace(4 + i);
  for (int i = 0; i < kTabCount; ++i) TabButton[size_t(i)]->SetFace(i);
  // This runs after the fonts are applied, because it measures each caption in its button's font.
  LayModelButtons();
}

SysForm::~SysForm() {
  // The hover goes before the groups and glyphs it refers to.
  hoverHost_.reset();
}

// The model buttons side by side, each as wide as the widest caption needs in its face's font
// with a blank pixel and more between it and the border at each side ("GT-10" in bold is wider
// than a tab), and never narrower than a tab.
void SysForm::LayModelButtons() {
  // For example, a widest caption of 40.3 pixels gives 41 + 8 = 49 pixels, unless Px(495) is
  // larger. The buttons follow one another without a gap from Px(60).
  constexpr int kSide = 4;  // border, blank pixel and room, in pixels
  qreal widest = 0;
  for (const SysPicture* b : ModeButton)
    widest = std::max(widest, QFontMetricsF(b->CaptionFont(), b).horizontalAdvance(b->Caption()));
  const int width = std::max(Px(495), static_cast<int>(std::ceil(widest)) + 2 * kSide);
  for (int i = 0; i < 5; ++i) ModeButton[size_t(i)]->setGeometry(Px(60) + width * i, Px(6300), width, Px(300));
}

void SysForm::MakeStock() {
  for (int i = 0; i < 5; ++i) {
    // Press and release drop the position; only a move needs it, to tell when the pointer leaves
    // the button.
    ModeButton[size_t(i)] = new SysPicture(FaceFamily::kModel, i, this);
    connect(ModeButton[size_t(i)], &SysPicture::Pressed, this, [this](int k, QPoint) { ModePress(k); });
    connect(ModeButton[size_t(i)], &SysPicture::Moved, this, &SysForm::ModeMove);
    connect(ModeButton[size_t(i)], &SysPicture::Released, this, [this](int k, QPoint) { ModeRelease(k); });
  }
  for (int i = 0; i < kTabCount; ++i) {
    TabButton[size_t(i)] = new SysPicture(FaceFamily::kTab, i, this);
    // Tabs 7 and 8 start hidden; SetFormat shows them for the models that use them.
    if (i == 7 || i == 8) TabButton[size_t(i)]->hide();
    connect(TabButton[size_t(i)], &SysPicture::Pressed, this, [this](int k, QPoint) { TabPress(k); });
    connect(TabButton[size_t(i)], &SysPicture::Moved, this, &SysForm::TabMove);
    connect(TabButton[size_t(i)], &SysPicture::Released, this, [this](int k, QPoint) { TabRelease(k); });
  }
  for (int i = 0; i < 4; ++i) {
    CButton[size_t(i)] = new SysPicture(FaceFamily::kCommand, i, this);
    connect(CButton[size_t(i)], &SysPicture::Pressed, this, [this](int k, QPoint) { CommandPress(k); });
    connect(CButton[size_t(i)], &SysPicture::Moved, this, &SysForm::CommandMove);
    connect(CButton[size_t(i)], &SysPicture::Released, this, [this](int k, QPoint) { CommandRelease(k); });
  }
  const QString red = QStringLiteral("QLabel { color: #FF0000; }");
  // The transmission labels stay hidden, as MakeLabel leaves them, until the engine shows them
  // through ShowTxWarning and ShowTxProgress.
  TxWarning = MakeLabel(this, QStringLiteral("TxWarning"), -1);
  TxWarning->setGeometry(Twips(4320, 6270, 1395, 225));
  TxWarning->setText(QStringLiteral("Transmitting..."));
  TxWarning->setStyleSheet(red);
  TxProgress = MakeLabel(this, QStringLiteral("TxProgress"), -1);
  TxProgress->setGeometry(Twips(5700, 6270, 705, 225));
  TxProgress->setText(QStringLiteral("0%"));
  TxProgress->setStyleSheet(red);

  // The grid first, so that the page's controls lie above it.
  for (int s = 0; s < kGridRows; ++s) {
    StepLabel[size_t(s)] = MakeLabel(this, QStringLiteral("StepLabel"), s);
    // The rows are 270 twips apart, starting at 675.
    StepLabel[size_t(s)]->setGeometry(Twips(180, 675 + 270 * s, 615, 225));
    StepLabel[size_t(s)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StepLabel[size_t(s)]->setStyleSheet(QStringLiteral("QLabel { color: black; background: #E0E8F0; }"));
    // The style sheet gives the label a frame, and with it an indent of half an "x" that would
    // cut "Scale 1 " at the left; the row texts end in a blank that keeps them off the right.
    StepLabel[size_t(s)]->setIndent(0);
    QFont small = StepLabel[size_t(s)]->font();
    small.setPixelSize(10);  // "Scale 1 " within the label's 615 twips
    StepLabel[size_t(s)]->setFont(small);
  }
  const QStringList heads = GridColumnHeads();
  // The thirteen heads: the first twelve stand over grid columns, each at the left edge of box
  // 16*k. The last one, right-aligned, stands over the step labels.
  for (int k = 0; k < 13; ++k) {
    QLabel* l = ARKeyLabel[size_t(k)] = MakeLabel(this, QStringLiteral("ARKeyLabel"), k);
    l->setText(heads.value(k));
    l->setStyleSheet(QStringLiteral("QLabel { color: white; background: #404040; }"));
    if (k < 12) {
      l->setGeometry(Twips(GridBoxAt(16 * k).left(), 420, 615, 195));
      l->setAlignment(Qt::AlignCenter);
    } else {
      l->setGeometry(Twips(180, 420, 615, 195));
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  // The boxes are made after the labels.
  for (int b = 0; b < kGridBoxes; ++b) {
    ARBox[size_t(b)] = new GridBox(b, this);
    connect(ARBox[size_t(b)], &GridBox::Clicked, this, &SysForm::GridClick);
  }
  ARautoFill = new Button(this);
  ARautoFill->setObjectName(QStringLiteral("ARautoFill"));
  ARautoFill->SetButtonText(QStringLiteral("Fill in"));
  ARautoFill->setGeometry(Twips(840, 5010, 675, 255));
  ARautoFill->hide();
  // Fill in goes through the page model and then redraws the whole page from it.
  connect(ARautoFill, &Button::Click, this, [this] {
    pages_.FillIn();
    ShowPage();
  });

  // TabLabel holds the captions of the page's framed boxes, pages_.Box.
  for (int i = 0; i < kBoxCount; ++i) TabLabel[size_t(i)] = MakeLabel(this, QStringLiteral("TabLabel"), i);
  for (int i = 0; i < kKnobCount; ++i) {
    RKnob* k = RKnob1[size_t(i)] = new RKnob(this);
    k->setObjectName(QStringLiteral("RKnob1_%1").arg(i));
    k->hide();
    k->SetValueText(HostValueText(state_.host));
    // Every control change follows this pattern: it goes to pages_ with the control's slot, and
    // ShowPage then rebuilds every visible control from the model.
    connect(k, &RKnob::Change, this, [this, i](int32_t v) {
      pages_.ChangeKnob(i, v);
      ShowPage();
    });
    KnobLabel[size_t(i)] = MakeLabel(this, QStringLiteral("KnobLabel"), i);
  }
  for (int i = 0; i < kSliderCount; ++i) {
    VSlider* s = VSlider1[size_t(i)] = new VSlider(this);
    s->setObjectName(QStringLiteral("VSlider1_%1").arg(i));
    s->hide();
    s->SetValueText(HostValueText(state_.host));
    connect(s, &VSlider::Change, this, [this, i](int32_t v) {
      pages_.ChangeSlider(i, v);
      ShowPage();
    });
    SliderLabel[size_t(i)] = MakeLabel(this, QStringLiteral("SliderLabel"), i);
  }
  for (int i = 0; i < kSwitchCount; ++i) {
    OnOff[size_t(i)] = new SwitchPicture(i, this);
    OnOff[size_t(i)]->hide();
    connect(OnOff[size_t(i)], &SwitchPicture::Clicked, this, [this](int k) {
      pages_.ClickSwitch(k);
      ShowPage();
    });
    OnOffLabel[size_t(i)] = MakeLabel(this, QStringLiteral("OnOffLabel"), i);
  }
  auto glyph = [this](const QString& name, int i) {
    auto* g = new CheckGlyph(this);
    g->setObjectName(name + QString::number(i));
    g->hide();
    return g;
  };
  auto label = [this](const QString& name, int i) {
    auto* l = new CheckLabel(this);
    l->setObjectName(name + QString::number(i));
    l->resize(Px(1500), Px(210));
    l->hide();
    return l;
  };
  // 23 glyphs and captions, as many as the option groups in kGroupWiring use between them.
  for (int i = 0; i < 23; ++i) {
    Check2[size_t(i)] = glyph(QStringLiteral("Check2_"), i);
    CheckLabels[size_t(i)] = label(QStringLiteral("CheckLabel"), i);
  }
  for (int i = 0; i < 10; ++i) {
    Check10[size_t(i)] = glyph(QStringLiteral("Check10_"), i);
    CheckLabels10[size_t(i)] = label(QStringLiteral("CheckLabel10_"), i);
    // Ten titles, one per option group plus title 7 for the selector, wider than the option
    // captions.
    CheckTitle[size_t(i)] = label(QStringLiteral("CheckTitle"), i);
    CheckTitle[size_t(i)]->resize(Px(2400), Px(210));
  }
}

// Wires the option groups, the selector and the hover to the stock made in MakeStock; Setup calls
// it.
void SysForm::WireGroups() {
  for (int g = 0; g < kOptionGroupCount; ++g) {
    const GroupWiring& w = kGroupWiring[g];
    std::vector<CheckRadioPicture*> images;
    for (int k = 0; k < w.count; ++k) images.push_back(Check2[size_t(w.first + k)]);
    // Each group gets the glyphs of its slice of Check2. Its texts below are its option captions
    // followed by its title as the last entry.
    groups[size_t(g)].SetMyImages(images);
  }
  std::vector<CheckRadioPicture*> selectorImages(Check10.begin(), Check10.end());
  selector.SetMyImages(selectorImages);
  for (int g = 0; g < kOptionGroupCount; ++g) {
    const GroupWiring& w = kGroupWiring[g];
    std::vector<CheckRadioLabel*> labels;
    for (int k = 0; k < w.count; ++k) labels.push_back(CheckLabels[size_t(w.first + k)]);
    labels.push_back(CheckTitle[size_t(w.title)]);
    groups[size_t(g)].SetMyTexts(labels);
  }
  std::vector<CheckRadioLabel*> selectorLabels(CheckLabels10.begin(), CheckLabels10.end());
  selectorLabels.push_back(CheckTitle[7]);
  selector.SetMyTexts(selectorLabels);
  // The groups take the arguments ShowPage uses for a vertical selector. The selector starts with
  // five options and the horizontal arguments, and selectorCount_ records that count, so ShowPage
  // restyles it only when the page asks for another count or direction.
  for (int g = 0; g < kOptionGroupCount; ++g) groups[size_t(g)].SetStyle(kGroupWiring[g].count, 0, 210);
  selector.SetStyle(5, 630, 0);
  selectorCount_ = 5;

  // Like the controls, a choice goes to pages_ and the whole page is shown again.
  for (int g = 0; g < kOptionGroupCount; ++g)
    groups[size_t(g)].Click = [this, g](int16_t option) {
      pages_.ClickOption(g, option);
      ShowPage();
    };
  selector.Click = [this](int16_t option) {
    pages_.ClickSelector(option);
    ShowPage();
  };

  // Choices are clicked through the hover: a move over a glyph or its caption lights it.
  hoverHost_ = std::make_unique<HoverHost>(this, state_.hover);
  hoverHost_->SetCaptionsHover(true);
  for (int g = 0; g < kOptionGroupCount; ++g) {
    const GroupWiring& w = kGroupWiring[g];
    for (int k = 0; k < w.count; ++k)
      hoverHost_->AddChoice(Check2[size_t(w.first + k)], CheckLabels[size_t(w.first + k)], &groups[size_t(g)],
                            static_cast<int16_t>(k));
  }
  for (int k = 0; k < 10; ++k)
    hoverHost_->AddChoice(Check10[size_t(k)], CheckLabels10[size_t(k)], &selector, static_cast<int16_t>(k));
  // Each choice's What's This help is its caption.
  for (int i = 0; i < 23; ++i) Check2[size_t(i)]->SetHelpId(i);
  for (int i = 0; i < 10; ++i) Check10[size_t(i)]->SetHelpId(100 + i);
  connect(hoverHost_.get(), &HoverHost::HelpRequest, this, &SysForm::HelpFor);
}

void SysForm::Setup() {
  // The copy is filled from the host before the groups are wired and the page is shown.
  commands_.FillFromHost();
  WireGroups();
  for (VSlider* s : VSlider1) s->SetEnabled(true);
  int32_t theme = 2;
  // If the setting can't be read, the popup look uses scheme 2. GridClick passes menuTheme_ to
  // ApplyPopupLook.
  menuTheme_ = ReadRegValue(state_.openStore, SettingsScope::kSystem, QStringLiteral("ColourSchemeX2"), theme) ? theme : 2;
}

// Returns -1 when the current model is none of the five codes.
int SysForm::ModelButtonOf() const {
  for (int i = 0; i < 5; ++i)
    if (kModelCodes[i] == state_.currentModel) return i;
  return -1;
}

// Sets the model buttons' faces and the tab layout for a model. For example, model 8 selects
// button 3 with face 23. A code that has no button, and 10 itself, select the GT-10 button with
// face 24 and set the current model to 10.
void SysForm::SetFormat(int32_t model) {
  for (int i = 0; i < 5; ++i) ModeButton[size_t(i)]->SetFace(i);
  state_.currentModel = model;
  const int button = ModelButtonOf();
  if (button >= 0 && model != 10) {
    ModeButton[size_t(button)]->SetFace(20 + button);
  } else {
    ModeButton[4]->SetFace(24);
    state_.currentModel = 10;
  }
  auto place = [this](int tab, int left) {
    // The tab keeps its height on the window and takes a new left edge, in twips.
    TabButton[size_t(tab)]->move(Px(left), TabButton[size_t(tab)]->y());
    TabButton[size_t(tab)]->show();
  };
  auto hide = [this](std::initializer_list<int> tabs) {
    for (int t : tabs) TabButton[size_t(t)]->hide();
  };
  switch (state_.currentModel) {
    case 3:
    case 5:
    case 6:
      hide({7, 8, 9, 10, 11, 12});
      // Tabs 1..6 sit at 555, 1050 and onwards; tab 0 keeps its place at 60.
      for (int i = 1; i <= 6; ++i) place(i, 60 + 495 * i);
      break;
    case 8:
      hide({9, 10, 11, 12});
      place(7, 555);
      place(8, 1050);
      // Tabs 7 and 8 take the second and third places, and tabs 1..6 start at 1545.
      for (int i = 1; i <= 6; ++i) place(i, 1050 + 495 * i);
      break;
    default:
      // For GT-10 the row reads tab 0 at 60, then 1, 8, 5, and then 9..12 from 2040 to 3525.
      hide({2, 3, 4, 6, 7});
      place(8, 1050);
      place(1, 555);
      place(5, 1545);
      for (int i = 9; i <= 12; ++i) place(i, 2040 + 495 * (i - 9));
      break;
  }
  setWindowTitle(QStringLiteral("System: GT-") + QString::number(state_.currentModel));
}

void SysForm::ShowTab(int page) {
  pages_.ShowTab(page);
  ShowPage();
}

// ---- the page on the stock ----

void SysForm::ShowGroup(cCheckRadio& group, const ControlPlacement& p) {
  // A hidden group only hides; its texts and place are left as they were.
  if (!p.visible) {
    group.SetVisible(false);
    return;
  }
  QStringList texts = p.options;
  while (texts.size() < 10) texts << QString();
  texts << p.caption;
  group.SetTextEx(AnsiTexts(texts), 0);
  group.SetLeft(p.left);
  group.SetTop(p.top);
  group.SetEnabled(p.enabled);
  group.SetSelected(p.selected);
  group.SetVisible(true);
}

// Rebuilds the screen from pages_: every slot is shown and placed or hidden, so a control the page
// no longer uses never keeps an old place.
void SysForm::ShowPage() {
  const int32_t model = state_.currentModel;
  for (int i = 0; i < kBoxCount; ++i) {
    const ControlPlacement& p = pages_.Box(i);
    if (p.visible)
      PlaceCaption(TabLabel[size_t(i)], CaptionAt(p), p.caption);
    else
      TabLabel[size_t(i)]->hide();
  }
  for (int i = 0; i < kKnobCount; ++i) {
    const ControlPlacement& p = pages_.Knob(i);
    RKnob* k = RKnob1[size_t(i)];
    if (!p.visible) {
      k->hide();
      KnobLabel[size_t(i)]->hide();
      continue;
    }
    // A model of 0 in the placement falls back to the current model.
    k->SetPType(p.model ? p.model : model);
    k->SetTFormat(p.format);
    k->SetColor(p.color);
    k->SetMax(p.max);
    k->SetMemLoc(p.memLoc);
    k->SetLabelWidth(p.labelWidth);
    k->SetValue(p.value);
    k->SetOff(p.off);
    k->move(TwipsPoint(ControlAt(p)));
    ClickOnlyOn(k, k->DrawnParts());
    k->show();
    // Knob captions may shrink to fit 1035 twips, the step to the next knob.
    PlaceCaption(KnobLabel[size_t(i)], CaptionAt(p), p.caption, 1035);
  }
  for (int i = 0; i < kSliderCount; ++i) {
    const ControlPlacement& p = pages_.Slider(i);
    VSlider* s = VSlider1[size_t(i)];
    if (!p.visible) {
      s->hide();
      SliderLabel[size_t(i)]->hide();
      continue;
    }
    s->SetPType(p.model ? p.model : model);
    s->SetTFormat(p.format);
    // The range first, widest, so that neither end pulls the value in on the way.
    s->SetMin(std::min(p.min, s->Min()));
    // For example, with an old range of 0..10 and a new one of 20..30, the maximum reaches 30
    // while the minimum is still 0, and only then does the minimum rise to 20.
    s->SetMax(p.max);
    s->SetMin(p.min);
    s->SetMemLoc(p.memLoc);
    s->SetLabelWidth(p.labelWidth);
    s->SetValue(p.value);
    s->SetOff(p.off);
    s->move(TwipsPoint(ControlAt(p)));
    ClickOnlyOn(s, s->DrawnParts());
    s->show();
    PlaceCaption(SliderLabel[size_t(i)], CaptionAt(p), p.caption);
  }
  for (int i = 0; i < kSwitchCount; ++i) {
    const ControlPlacement& p = pages_.Switch(i);
    if (!p.visible) {
      OnOff[size_t(i)]->hide();
      OnOffLabel[size_t(i)]->hide();
      continue;
    }
    OnOff[size_t(i)]->SetOn(p.on);
    OnOff[size_t(i)]->move(TwipsPoint(ControlAt(p)));
    OnOff[size_t(i)]->show();
    PlaceCaption(OnOffLabel[size_t(i)], CaptionAt(p), p.caption);
  }
  for (int g = 0; g < kOptionGroupCount; ++g) ShowGroup(groups[size_t(g)], pages_.Group(g));
  const ControlPlacement& sel = pages_.Selector();
  // The selector is restyled only when it is shown and its count or direction has changed.
  if (sel.visible && (sel.count != selectorCount_ || sel.vertical != selectorVertical_)) {
    if (sel.vertical)
      selector.SetStyle(sel.count, 0, 210);
    else
      selector.SetStyle(sel.count, 630, 0);
    selectorCount_ = sel.count;
    selectorVertical_ = sel.vertical;
  }
  ShowGroup(selector, sel);
  ShowGrid();
  // This must come after every control is placed and shown, because it measures the click areas of
  // the visible ones.
  KeepCaptionsClear();
  for (int t = 0; t < kTabCount; ++t)
    TabButton[size_t(t)]->SetFace(pages_.TabFaceOf(t) == TabFace::kSelected ? 40 + t : t);
  update();
}

// In hidden mode the boxes, row labels and heads all hide, and Fill in shows only with a visible
// grid.
void SysForm::ShowGrid() {
  const GridState& grid = pages_.Grid();
  const bool shown = grid.mode != GridMode::kHidden;
  for (int b = 0; b < kGridBoxes; ++b) {
    ARBox[size_t(b)]->setText(grid.boxes[size_t(b)]);
    ARBox[size_t(b)]->setVisible(shown);
  }
  for (int s = 0; s < kGridRows; ++s) {
    StepLabel[size_t(s)]->setText(grid.rows[size_t(s)]);
    StepLabel[size_t(s)]->setVisible(shown);
  }
  for (QLabel* l : ARKeyLabel) l->setVisible(shown);
  ARautoFill->setVisible(shown && grid.fillInShown);
}

// Shrinks any label that overlaps a visible control's click area, so the label can't take that
// control's clicks.
void SysForm::KeepCaptionsClear() {
  QRegion controls;
  for (QObject* child : children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // Labels are skipped, so the captions don't count as controls.
    if (!w || w->isHidden() || qobject_cast<QLabel*>(w) != nullptr) continue;
    controls += ClickArea(w);
  }
  // GridBox is a QLabel, so the loop above skipped it; visible boxes are added here.
  for (GridBox* b : ARBox)
    if (!b->isHidden()) controls += ClickArea(b);

  // Each label just as wide as its text: a wider one would lie over the control beside it and
  // take the clicks meant for that control. One that still reaches a control takes a smaller
  // size, down to one still easy to read; the choices of a group keep one size between them.
  const auto fit = [&controls](const std::vector<QLabel*>& labels, int size) {
    // For example, a group's captions start at 11. If any of them touches a control, all of them
    // go to 10 and are tested again. At 9 the loop stops whatever the result. Hidden or empty
    // labels count as clear.
    for (;; --size) {
      bool clear = true;
      for (QLabel* l : labels) {
        if (l->font().pixelSize() != size) {
          QFont f = l->font();
          f.setPixelSize(size);
          l->setFont(f);
        }
        l->adjustSize();
        clear = clear && (l->isHidden() || l->text().isEmpty() || !controls.intersects(l->geometry()));
      }
      if (clear || size <= kSmallestCaption) return;
    }
  };
  for (const GroupWiring& g : kGroupWiring) {
    fit({CheckLabels.begin() + g.first, CheckLabels.begin() + g.first + g.count}, kCaptionPixels);
    fit({CheckTitle[size_t(g.title)]}, kCaptionPixels);
  }
  fit({CheckLabels10.begin(), CheckLabels10.end()}, kCaptionPixels);
  fit({CheckTitle[7]}, kCaptionPixels);
  // The page's captions are placed at their size already.
  for (QLabel* l : KnobLabel) fit({l}, l->font().pixelSize());
  for (QLabel* l : SliderLabel) fit({l}, l->font().pixelSize());
  for (QLabel* l : OnOffLabel) fit({l}, l->font().pixelSize());
  for (QLabel* l : TabLabel) fit({l}, l->font().pixelSize());
}

void SysForm::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter g(this);
  // The box shading runs from a colour mixed from white and the host's panel end colour down to
  // the end colour itself.
  const OleColour end = static_cast<OleColour>(state_.host.ShadingColourPanelEnd());
  const OleColour start = BlendColours(0xFFFFFF, end, 700);
  for (int i = 0; i < kBoxCount; ++i) {
    const ControlPlacement& p = pages_.Box(i);
    if (!p.visible) continue;
    const QRect r = FrameOf(p);
    PaintGradient(&g, r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), start, end,
                  kGradientTopToBottom);
    g.setPen(QColor(0x80, 0x80, 0x80));
    g.setBrush(Qt::NoBrush);
    // The frame is one pixel smaller than the box, so its right and bottom lines fall inside the
    // box.
    g.drawRect(QRect(Px(r.left()), Px(r.top()), Px(r.width()) - 1, Px(r.height()) - 1));
  }
  const GridState& grid = pages_.Grid();
  // Without a grid there is no frame, line or bracket.
  if (grid.mode == GridMode::kHidden) return;
  g.setPen(QColor(0x4F, 0x77, 0xC0));
  const QRect frame = GridFrame();
  g.drawRect(QRect(Px(frame.left()), Px(frame.top()), Px(frame.width()) - 1, Px(frame.height()) - 1));
  g.setPen(QColor(0x40, 0x40, 0x40));
  g.drawLine(Px(1560), Px(420), Px(1560), Px(4950));
  if (!grid.fillInShown) return;
  // The bracket under the columns that "Fill in" fills.
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QColor(0x80, 0x80, 0xFF));
  g.drawLine(Px(1440), Px(5190), Px(8565), Px(5190));
  g.setBrush(QColor(0x80, 0x80, 0xFF));
  // Eleven ticks with a dot on each, from 1950 to 8550 twips in steps of 660.
  for (int j = 0; j <= 10; ++j) {
    g.drawLine(Px(1950 + 660 * j), Px(5070), Px(1950 + 660 * j), Px(5190));
    g.drawEllipse(QRectF(Px(1920 + 660 * j), Px(5040), 5, 5));
  }
}

// ---- presses ----

void SysForm::mousePressEvent(QMouseEvent* event) {
  // A press anywhere on the window brings it to the front.
  raise();
  QDialog::mousePressEvent(event);
}

namespace {
// Compares in twips, the units the pictures report positions in. Points on the edge still count as
// inside.
bool Outside(const QWidget* w, QPoint at) {
  return at.x() < 0 || at.y() < 0 || at.x() > w->width() * kTwipsPerPixel || at.y() > w->height() * kTwipsPerPixel;
}
}  // namespace

void SysForm::ModePress(int i) {
  // Pressing the button of the current model does nothing, and since modePressed_ stays false, its
  // release is ignored too.
  if (i == ModelButtonOf()) return;
  ModeButton[size_t(i)]->SetFace(10 + i);
  modePressed_ = true;
}

void SysForm::ModeMove(int i, QPoint at) {
  if (!modePressed_ || !Outside(ModeButton[size_t(i)], at)) return;
  ModeButton[size_t(i)]->SetFace(i);
  modePressed_ = false;
}

// The release position is not checked, because a move outside has already cancelled the press.
void SysForm::ModeRelease(int i) {
  if (!modePressed_) return;
  modePressed_ = false;
  SetFormat(kModelCodes[i]);
  pages_.ModelChanged();
  ShowPage();
}

void SysForm::CommandPress(int i) {
  // While a transmission runs, only Transmit changes face, to 13. The other buttons keep their
  // face, but their release still runs their command.
  if (!state_.engine.Running())
    CButton[size_t(i)]->SetFace(8 + i);
  else if (i == 0)
    CButton[0]->SetFace(13);
  commandPressed_ = true;
}

void SysForm::CommandMove(int i, QPoint at) {
  if (!commandPressed_ || !Outside(CButton[size_t(i)], at)) return;
  CButton[size_t(i)]->SetFace(i == 0 && state_.engine.Running() ? 12 : 4 + i);
  commandPressed_ = false;
}

void SysForm::CommandRelease(int i) {
  if (!commandPressed_) return;
  commandPressed_ = false;
  // For example, Cancel released while idle goes from face 10 back to 6 before AskCancelSysData
  // runs. Transmit while running takes face 12.
  CButton[size_t(i)]->SetFace(i == 0 && state_.engine.Running() ? 12 : 4 + i);
  switch (i) {
    case 0: commands_.TransmitOrStop(); break;
    case 1: commands_.ReloadSysData(); break;
    case 2: commands_.AskCancelSysData(); break;
    default: commands_.WriteBackSysData(); break;
  }
}

void SysForm::TabPress(int i) {
  // The current tab and tabs the page model doesn't offer take no press, so their release is
  // ignored.
  if (i == pages_.CurrentTab() || !pages_.TabAvailable(i)) return;
  TabButton[size_t(i)]->SetFace(20 + i);
  tabPressed_ = true;
}

void SysForm::TabMove(int i, QPoint at) {
  if (!tabPressed_ || !Outside(TabButton[size_t(i)], at)) return;
  TabButton[size_t(i)]->SetFace(i);
  tabPressed_ = false;
}

void SysForm::TabRelease(int i) {
  if (!tabPressed_) return;
  tabPressed_ = false;
  // PageOfTab maps the tab to its page; only a different page is shown.
  if (PageOfTab(i) != pages_.CurrentPage()) ShowTab(PageOfTab(i));
}

// ---- the note grid ----

void SysForm::FillNoteMenu(QMenu& menu, const std::vector<NoteMenuEntry>& entries) {
  // An entry with id 0 is a submenu filled from its own entries, recursively. Any other entry is
  // an action carrying its id. A separator goes before each entry that begins a group.
  for (const NoteMenuEntry& e : entries) {
    if (e.beginGroup) menu.addSeparator();
    if (e.id == 0) {
      QMenu* sub = menu.addMenu(e.caption);
      FillNoteMenu(*sub, e.entries);
    } else {
      menu.addAction(e.caption)->setData(e.id);
    }
  }
}

void SysForm::GridClick(int box) {
  const std::vector<NoteMenuEntry> entries = pages_.ClickGridBox(box);
  // A box the page model gives no entries for opens no menu.
  if (entries.empty()) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("NotePopup"));
  FillNoteMenu(menu, entries);
  ApplyPopupLook(menu, menuTheme_);
  int id = 0;
  // When the runNoteMenu hook is set, it chooses in place of exec. Both paths give 0 when nothing
  // is chosen, and 0 leaves the page unchanged.
  if (runNoteMenu) {
    id = runNoteMenu(menu);
  } else if (QAction* chosen = menu.exec(QCursor::pos())) {
    id = chosen->data().toInt();
  }
  if (id == 0) return;
  pages_.ChooseNote(id);
  ShowPage();
}

void SysForm::HelpFor(int32_t helpId) {
  // Ids from 100 up name selector captions, so 103 is CheckLabels10[3]; lower ids name option
  // captions. The modulo keeps the index within each array.
  const QLabel* caption = helpId >= 100 ? static_cast<QLabel*>(CheckLabels10[size_t(helpId - 100) % 10])
                                        : static_cast<QLabel*>(CheckLabels[size_t(helpId) % 23]);
  lastHelp_ = caption->text();
  // lastHelp_ still records an empty caption, but nothing is shown.
  if (lastHelp_.isEmpty()) return;
  QWhatsThis::showText(caption->mapToGlobal(QPoint(0, caption->height())), lastHelp_, this);
}

// ---- what the engine and commands show ----

void SysForm::ShowTxWarning(bool shown) { TxWarning->setVisible(shown); }
void SysForm::ShowTxProgress(bool shown) { TxProgress->setVisible(shown); }
void SysForm::SetTxProgress(const QString& text) { TxProgress->setText(text); }
// The enum's values are the face numbers, 4 for idle and 13 for transmitting.
void SysForm::SetTransmitFace(TransmitFace face) { CButton[0]->SetFace(static_cast<int>(face)); }

void SysForm::RebuildPage() {
  pages_.Rebuild();
  ShowPage();
}

// Closing goes through done, so this close also remembers the page.
void SysForm::CloseWindow() { done(QDialog::Accepted); }

bool SysForm::AskYesNo(const QString& title, const QString& text) {
  // The answerQuestion hook, when set, answers in place of the box; it gets only the text. The
  // box's default button is No.
  if (answerQuestion) return answerQuestion(text);
  return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

void SysForm::Tell(const QString& title, const QString& text) {
  // The showNotice hook, when set, takes only the text, and no box is shown.
  if (showNotice) {
    showNotice(text);
    return;
  }
  QMessageBox::information(this, title, text);
}

void SysForm::ShowModal() {
  // A window over bytes that never came would show them as settings and could send them.
  if (!commands_.CopyRead()) {
    Tell(RackdataTitle(), ReadFailedText());
    return;
  }
  // The window runs modally only after the copy was read.
  exec();
}

// Esc and the close box ask through the commands object instead of closing at once.
void SysForm::reject() { commands_.AskCloseSysData(); }

void SysForm::done(int result) {
  // Every close, by a command, the close box or Esc, remembers the page for this model.
  if (isVisible() && state_.currentModel != 0)
    WriteRegValue(state_.openStore, SettingsScope::kUser, LastPageName(state_.currentModel), pages_.CurrentPage());
  // Any hover still running is ended before the dialog closes.
  if (state_.hover.Active()) state_.hover.EndHover();
  QDialog::done(result);
}

}  // namespace tnr::rackdata
