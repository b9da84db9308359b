#include "editor/EditForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/DblVSlider.h"
#include "controls/Heading.h"
#include "editor/PresetDialog.h"
#include "controls/HoverHost.h"
#include "controls/ImageButton.h"
#include "controls/RKnob.h"
#include "controls/VSlider.h"
#include "editor/EditorArt.h"
#include "files/HelpTopics.h"
#include "model/Ansi.h"
#include "model/ModelFacts.h"
#include "foundation/ProgramArt.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {

int32_t Tw(int pixels) { return pixels * kTwipsPerPixel; }

template <typename W>
W* Named(W* w, const char* name, int index = -1) {
  w->setObjectName(QString::fromLatin1(name));
  if (index >= 0) w->setProperty("index", index);
  return w;
}

template <typename W>
W* Place(W* w, int32_t left, int32_t top, int32_t width, int32_t height) {
  w->setGeometry(Px(left), Px(top), Px(width), Px(height));
  return w;
}

void SetTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

QLabel* MakeLabel(QWidget* parent, const char* name, int index, const QString& text, int32_t left, int32_t top,
                  int32_t width, int32_t height, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = Named(new QLabel(text, parent), name, index);
  Place(l, left, top, width, height);
  l->setAlignment(align);
  return l;
}

// The design: where the window's own parts lie (twips of the window or of their frame).
constexpr int32_t kHeadingTop = 0;
constexpr int32_t kFrameLeft = 60;
constexpr int32_t kFrameWidth = 8505;
constexpr int32_t kTypeSelectorTop = 270;
constexpr int32_t kTypeSelectorHeight = 420;
constexpr int32_t kChainAreaTop = 300;
constexpr int32_t kPageTop = 2310;
constexpr int32_t kPageHeight = 1380;
// FxLine(0): the border of the two painted bands. The page frame is centred between the type
// selector and this line; the tallest pages (3525 twips under a type selector, 3840 without one)
// just fit above it.
constexpr int32_t kDividerY = 4125;
constexpr int32_t kChainAreaWidth = 8625;
constexpr int32_t kSelectorLeft = 30;
constexpr int32_t kSelectorPitch = 570;
constexpr int32_t kSwitchTop = 4170;
constexpr int32_t kSelectorCaptionTop = 4335;
constexpr int32_t kButtonsLine = 4545;
constexpr int32_t kButtonTop = 4590;
constexpr int32_t kButtonWidth = 735;
constexpr int32_t kButtonHeight = 330;

// The name labels of the knobs and faders: their left edges stand 60 and 15 twips left of the
// control's, so that these widths centre them on it.
constexpr int32_t kKnobNameWidth = 885;
constexpr int32_t kSliderNameWidth = 1290;
// The design place of a check box's or group's caption, beside its box, twips.
constexpr int32_t kCheckCaptionWidth = 1200, kCheckCaptionHeight = 210;
// A value box holds a text of its own: a caption beside it keeps this much further from its
// border than from a line of the page, pixels, so that the two never read as touching.
constexpr int kValueBoxMargin = 2;
// The design place of a chain box's caption, twips.
constexpr int32_t kChainCaptionWidth = 1005, kChainCaptionHeight = 210;

// The assign range picture stands between the two range faders, its top and bottom level with
// the middles of the faders' caps at their ends.
constexpr int32_t kRangePictureLeft = 5340;
constexpr int32_t kRangePictureTop = 675;
// Its background, and the band from the active range to the target range.
const QColor kRangeBack(0x8C, 0x8C, 0x8C);
const QColor kRangeBand(0x2E, 0x6B, 0x3A);
const QColor kRangeEdge(0x10, 0x30, 0x18);

// The design texts of the assign page's captions.
constexpr const char* kAssignCaptions[12] = {"Trigger source", "Source",    "Target Effect", "Target Parameter",
                                              "Target",         "Min / Max", "Source",        "Min / Max",
                                              "EXP Pedal",      "EXP Pedal Switch", "CTL Pedal", "Amp Control Switch"};

// Where the ink of a label's one line of text stands in its container, pixels.
QRect TextRect(const QLabel* l) {
  const QFontMetrics m(l->font());
  const int w = m.horizontalAdvance(l->text());
  const QRect g = l->geometry();
  const Qt::Alignment a = l->alignment();
  const int left = a & Qt::AlignHCenter ? g.x() + (g.width() - w) / 2 : a & Qt::AlignRight ? g.right() + 1 - w : g.x();
  const int baseline = g.y() + (g.height() - m.height()) / 2 + m.ascent();
  const QRect ink = m.tightBoundingRect(l->text());
  return {left, baseline + ink.top(), w, ink.height()};
}

// The check objects' names, in the order of EditorState::PageChecks.
constexpr const char* kCheckNames[kPageChecks] = {"1a", "1b", "1c", "1d", "2a", "2b",
                                                   "3a", "3b", "4a", "4b", "5a", "5b"};

}  // namespace

EditForm::EditForm(const EditFormServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services), state_(services.link, services.timers, services.data) {
  state_.SetView(this);
  state_.page.geometry = {.subFxFrameTop = kTypeSelectorTop, .fxLineY = kDividerY, .innerWidth = kClientWidth,
                          .masterFrameTop = kChainAreaTop, .masterFrameHeight = 1560};
  state_.page.frame = {.visible = true, .left = kFrameLeft, .top = kPageTop, .width = kFrameWidth,
                       .height = kPageHeight, .backWidth = kFrameWidth - 30, .backHeight = kPageHeight - 120};
  setObjectName(QStringLiteral("EditForm"));
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  // The program's icon.
  setWindowIcon(ProgramIcon());
  ChainInsert = {ChainInsertPicture(0), ChainInsertPicture(1), ChainInsertPicture(2), ChainInsertPicture(3)};
  FxBoxImage = {ChainBoxPicture(0), ChainBoxPicture(1)};
  ButtPic = {BlockSwitchPicture(0), BlockSwitchPicture(1)};
  ScrollImages = {ScrollArrowPicture(0), ScrollArrowPicture(1), ScrollArrowPicture(2), ScrollArrowPicture(3)};
  Heading1 = Named(new Heading(this), "Heading1");
  Place(Heading1, 0, kHeadingTop, kClientWidth, Heading::kDesignHeight);
  MakeTypeSelector();
  MakePage();
  MakeChainArea();
  MakeSelectorAndButtons();
  if (services_.valueText) {
    for (RKnob* k : RKnob1) k->SetValueText(services_.valueText);
    for (VSlider* s : VSlider1) s->SetValueText(services_.valueText);
    DblVSlider1->SetValueText(services_.valueText);
    DblVSlider2->SetValueText(services_.valueText);
  }

  // The program font, except on the block selector captions, which keep their small font.
  SetFormFont(this, services_.font, QStringLiteral("FxSelLabel"));
  for (SkinnedControl* c : std::initializer_list<SkinnedControl*>{AddPreset, Restore, GTEdit, GoToPrev, GoToNext, Save,
                                                                  Cancel, Heading1})
    c->ApplyFont(services_.font);
  // The type selector and the check objects over their pictures and captions, the page
  // state's start values and the range picture's size.
  CheckParts typeSelector;
  for (CheckGlyph* g : SubFxImage) typeSelector.images.push_back(g);
  for (CheckLabel* l : SubFxLabel) typeSelector.labels.push_back(l);
  std::array<CheckParts, kPageChecks> checks;
  for (int i = 0; i < kPageChecks; ++i) {
    for (CheckGlyph* g : CheckImages[i]) checks[i].images.push_back(g);
    for (CheckLabel* l : CheckLabels[i]) checks[i].labels.push_back(l);
  }
  state_.SetUp(typeSelector, checks, kTwipsPerPixel, kTwipsPerPixel);
  Picture1->resize(state_.RangePictureWidth, state_.RangePictureHeight);
  // The page frame's grey.
  FXFrame->setAutoFillBackground(true);
  QPalette page = FXFrame->palette();
  page.setColor(QPalette::Window, ToQColor(kPageBack));
  FXFrame->setPalette(page);
  // Every drop marker at rest.
  for (ClickLabel* marker : FxDropImage) marker->setPixmap(ChainInsert[0]);
  // The page's controls exist: the page model may show its parts on them.
  state_.page.SetView(this);
  // Qt's event handlers of the window take the place of a hooked window procedure.
  MakeHover();
  ConnectEditing();
  ConnectCommands();
  ConnectHelp();
  // A move over the page's background counts as one over the bare window. Qt drops the moves of a
  // widget that does not track the mouse, so it tracks it.
  BackImage->setMouseTracking(true);
  BackImage->installEventFilter(this);
  // The program losing the activation ends a chain drag.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive && !state_.Unloaded()) state_.ProgramDeactivated();
  });

  services_.windows.Add(this);
  listed_ = true;
}

// The check objects refer to pictures and captions that go with the window: they go first.
EditForm::~EditForm() { Unload(); }

// What the user moves reaches the editing rules: the page model keeps the value a knob or fader
// shows, the handler writes it into the patch and sends it; the pointer over a knob or fader
// makes it the wheel's; the arrows scroll the type selector; a press on the chain area commits
// the name entries.
void EditForm::ConnectEditing() {
  editing_ = std::make_unique<EditingParts>(state_, services_.link, services_.data, services_.formatter);
  editing_->Install(this);
  LiveEditing& live = editing_->live;
  for (int i = 0; i < PageModel::kKnobs; ++i) {
    connect(RKnob1[i], &RKnob::Change, this, [this, i, &live](int32_t v) {
      state_.page.KnobTurned(i, v);
      live.RKnob1_Change(static_cast<int16_t>(i), v);
    });
    connect(RKnob1[i], &RKnob::MouseMove, this,
            [&live, i] { live.PointerOver({PageControlKind::kKnob, static_cast<int16_t>(i)}); });
  }
  for (int i = 0; i < PageModel::kSliders; ++i) {
    connect(VSlider1[i], &VSlider::Change, this, [this, i, &live](int32_t v) {
      state_.page.SliderMoved(i, v);
      live.VSlider1_Change(static_cast<int16_t>(i), v);
    });
    connect(VSlider1[i], &VSlider::MouseMove, this,
            [&live, i] { live.PointerOver({PageControlKind::kSlider, static_cast<int16_t>(i)}); });
  }
  for (int i = 0; i < PageModel::kRanges; ++i) {
    DblVSlider* d = i == 0 ? DblVSlider1 : DblVSlider2;
    connect(d, &DblVSlider::Change, this, [this, i, d] {
      state_.page.RangeMoved(i, d->MinValue(), d->MaxValue());
      if (i == 0) state_.assign.DblVSlider1_Change();
      else state_.assign.DblVSlider2_Change();
    });
    connect(d, &DblVSlider::MouseMove, this,
            [&live, i] { live.PointerOver({PageControlKind::kRange, static_cast<int16_t>(i)}); });
  }
  // The assign lists: a pick of the user, even of the entry shown, is the list's Click; what the
  // program selects reaches the list through the page model.
  for (int i = 0; i < PageModel::kCombos; ++i)
    connect(Combos()[static_cast<size_t>(i)], &QComboBox::activated, this,
            [this, i](int index) { state_.assign.UserPicked(i, index); });
  TypeSelector& types = editing_->types;
  connect(LeftScroll, &ClickLabel::Click, this, [&types] { types.LeftScroll_Click(); });
  connect(RightScroll, &ClickLabel::Click, this, [&types] { types.RightScroll_Click(); });
  connect(LeftScroll, &ClickLabel::DblClick, this, [&types] { types.LeftScroll_DblClick(); });
  connect(RightScroll, &ClickLabel::DblClick, this, [&types] { types.RightScroll_DblClick(); });
  connect(LeftScroll, &ClickLabel::MouseDown, this,
          [&types](Qt::MouseButton b) { types.Scroll_MouseDown(true, b == Qt::LeftButton); });
  connect(RightScroll, &ClickLabel::MouseDown, this,
          [&types](Qt::MouseButton b) { types.Scroll_MouseDown(false, b == Qt::LeftButton); });
  for (ClickLabel* arrow : {LeftScroll, RightScroll})
    connect(arrow, &ClickLabel::MouseUp, this, [&types] { types.Scroll_MouseUp(); });
  MasterFrame->installEventFilter(this);
}

EditTarget* EditForm::PedalTarget() { return isVisible() && !state_.Unloaded() ? this : nullptr; }

void EditForm::MakeTypeSelector() {
  SubFxFrame = Named(new QFrame(this), "SubFxFrame");
  Place(SubFxFrame, kFrameLeft, kTypeSelectorTop, kFrameWidth, kTypeSelectorHeight);
  Shape2 = Named(new BoxShape(SubFxFrame, QColor(0x20, 0x20, 0x20)), "Shape2");
  Place(Shape2, 0, 0, kFrameWidth, kTypeSelectorHeight);
  LeftScroll = Named(new ClickLabel(SubFxFrame), "LeftScroll");
  Place(LeftScroll, 15, 90, 240, 240);
  LeftScroll->setPixmap(ScrollImages[0]);
  RightScroll = Named(new ClickLabel(SubFxFrame), "RightScroll");
  Place(RightScroll, kFrameWidth - 255, 90, 240, 240);
  RightScroll->setPixmap(ScrollImages[1]);
  for (int i = 0; i < 11; ++i) {
    SubFxImage[i] = Named(new CheckGlyph(SubFxFrame), "SubFxImage", i);
    SubFxImage[i]->move(Px(300 + 720 * i), Px(120));
    SubFxLabel[i] = Named(new CheckLabel(SubFxFrame), "SubFxLabel", i);
    Place(SubFxLabel[i], 540 + 720 * i, 90, 465, 240);
    SetTextColour(SubFxLabel[i], Qt::black);
  }
  // A page shows the selector of its block; until then there is none.
  SubFxFrame->hide();
}

void EditForm::MakePage() {
  FXFrame = Named(new QFrame(this), "FXFrame");
  Place(FXFrame, kFrameLeft, kPageTop, kFrameWidth, kPageHeight);
  BackImage = Named(new QLabel(FXFrame), "BackImage");
  Place(BackImage, 15, 15, kFrameWidth - 30, kPageHeight - 120);
  BackImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The page's controls come from these pools: the page builder shows and places those it needs.
  QWidget* f = FXFrame;
  auto hidden = [](QWidget* w) {
    w->hide();
    return w;
  };
  Combo1 = Named(new EditCombo(f), "Combo1");
  Combo2 = Named(new EditCombo(f), "Combo2");
  Combo3 = Named(new EditCombo(f), "Combo3");
  Combo4 = Named(new EditCombo(f), "Combo4");
  Combo5 = Named(new EditCombo(f), "Combo5");
  constexpr int32_t kComboWidths[PageModel::kCombos] = {1905, 1905, 1905, 1695, 1695};
  for (int i = 0; i < PageModel::kCombos; ++i) {
    const ListPart& l = state_.page.combos[static_cast<size_t>(i)];
    Place(Combos()[static_cast<size_t>(i)], l.left, l.top, kComboWidths[i], 315);
    hidden(Combos()[static_cast<size_t>(i)]);
  }
  Picture1 = Named(new QLabel(f), "Picture1");
  Picture1->move(Px(kRangePictureLeft), Px(kRangePictureTop));
  hidden(Picture1);
  for (int i = 0; i < 2; ++i) {
    GoLabel[i] = Named(new CheckLabel(f), "GoLabel", i);
    Place(GoLabel[i], 0, 0, 1200, 240);
    hidden(GoLabel[i]);
    GoButton[i] = Named(new ImageButton(i == 0 ? 0 : 2, f), "GoButton", i);
    hidden(GoButton[i]);
  }
  for (int k = 0; k < kPageChecks; ++k) {
    // A group of n choices has n pictures and n + 1 captions, the last its heading; a single check
    // box one of each.
    const int n = kCheckStyles[k].numChecks;
    const int captions = n == 1 ? 1 : n + 1;
    const QByteArray image = QByteArray("CImage") + kCheckNames[k];
    const QByteArray label = QByteArray("Clabel") + kCheckNames[k];
    for (int i = 0; i < n; ++i) CheckImages[k].push_back(Named(new CheckGlyph(f), image.constData(), i));
    for (int i = 0; i < captions; ++i) {
      auto* l = Named(new CheckLabel(f), label.constData(), i);
      l->resize(Px(kCheckCaptionWidth), Px(kCheckCaptionHeight));
      CheckLabels[k].push_back(l);
    }
    for (QWidget* w : CheckImages[k]) hidden(w);
    for (QWidget* w : CheckLabels[k]) hidden(w);
  }
  for (int i = 0; i < 13; ++i) {
    RKnob1[i] = Named(new RKnob(f), "RKnob1", i);
    hidden(RKnob1[i]);
    Label1[i] = MakeLabel(f, "Label1", i, QString(), 0, 0, kKnobNameWidth, 210, Qt::AlignCenter);
    hidden(Label1[i]);
  }
  for (int i = 0; i < 11; ++i) {
    VSlider1[i] = Named(new VSlider(f), "VSlider1", i);
    hidden(VSlider1[i]);
    Label3[i] = MakeLabel(f, "Label3", i, QString(), 0, 0, kSliderNameWidth, 210, Qt::AlignCenter);
    hidden(Label3[i]);
  }
  for (int i = 0; i < 4; ++i) {
    Label2[i] = MakeLabel(f, "Label2", i, QString(), 0, 0, 1500, 210);
    hidden(Label2[i]);
    Line2[i] = Named(new LineShape(f), "Line2", i);
    hidden(Line2[i]);
    Image1[i] = Named(new BoxShape(f, QColor(0x60, 0x60, 0x60)), "Image1", i);
    hidden(Image1[i]);
  }
  for (int i : {0, 1, 2, 3, 10, 11, 12, 13}) {
    Line1[i] = Named(new LineShape(f), "Line1", i);
    hidden(Line1[i]);
  }
  Line3 = Named(new LineShape(f), "Line3");
  hidden(Line3);
  Shape1 = Named(new BoxShape(f), "Shape1");
  Place(Shape1, 0, 0, kFrameWidth, kPageHeight);
  hidden(Shape1);
  constexpr int32_t kAssHeights[PageModel::kAssLabels] = {195, 255, 255, 195, 255, 255, 255, 255, 195, 375, 195, 405};
  for (int i = 0; i < PageModel::kAssLabels; ++i) {
    const TextPart& l = state_.page.assLabels[static_cast<size_t>(i)];
    AssLabel[i] = MakeLabel(f, "AssLabel", i, QString::fromLatin1(kAssignCaptions[i]), l.left, l.top, l.width,
                            kAssHeights[i]);
    AssLabel[i]->setWordWrap(kAssHeights[i] > 300);
    hidden(AssLabel[i]);
  }
  DblVSlider1 = Named(new DblVSlider(f), "DblVSlider1");
  DblVSlider2 = Named(new DblVSlider(f), "DblVSlider2");
  for (int i = 0; i < PageModel::kRanges; ++i) {
    const RangePart& r = state_.page.ranges[static_cast<size_t>(i)];
    DblVSlider* d = i == 0 ? DblVSlider1 : DblVSlider2;
    d->move(Px(r.left), Px(r.top));
    hidden(d);
  }
  // The source range writes numbers in narrow boxes, which leave the target range's room to grow
  // into for its long value texts.
  DblVSlider1->SetLabelWidth(0);
  DblVSlider2->SetLabelWidth(DblVSliderModel::kGrowingLabel);
  BackImage->lower();
}

void EditForm::MakeChainArea() {
  MasterFrame = Named(new QFrame(this), "MasterFrame");
  Place(MasterFrame, 0, kChainAreaTop, kChainAreaWidth, 1560);
  QWidget* m = MasterFrame;
  const QColor light(0xF0, 0xF0, 0xF0);
  Shape3 = Named(new BoxShape(m, QColor(0x10, 0x10, 0x10)), "Shape3");
  Place(Shape3, 0, 0, kChainAreaWidth, 1560);
  FxLine[1] = Named(new LineShape(m, light), "FxLine", 1);
  FxLine[1]->SetEnds(60, 990, kChainAreaWidth - 60, 990);
  ChainLine[0] = Named(new LineShape(m, light), "ChainLine", 0);
  ChainLine[0]->SetEnds(345, 510, 5850, 510);
  // The branches of the GT-10's chain, through the middles of its three rows of boxes: from the
  // split up and down, along the upper and the lower branch, down and up to the merge, and on to
  // "Out". The chain drawing gives them their horizontal ends.
  constexpr int32_t kUpperLineY = 450, kMainLineY = 780, kLowerLineY = 1110;
  constexpr int32_t kBranchY[kChainLines][2] = {{kMainLineY, kMainLineY},   {kMainLineY, kUpperLineY},
                                                {kMainLineY, kLowerLineY},  {kUpperLineY, kUpperLineY},
                                                {kLowerLineY, kLowerLineY}, {kUpperLineY, kMainLineY},
                                                {kLowerLineY, kMainLineY},  {kMainLineY, kMainLineY}};
  for (int i = 1; i < kChainLines; ++i) {
    ChainLine[i] = Named(new LineShape(m, light), "ChainLine", i);
    ChainLine[i]->SetEnds(345, kBranchY[i][0], 345, kBranchY[i][1]);
    ChainLine[i]->hide();
  }
  FxIn = MakeLabel(m, "FxIn", -1, QStringLiteral("In"), 60, 405, 285, 210);
  FxOut = MakeLabel(m, "FxOut", -1, QStringLiteral("Out"), ChainOutLeft(11), 405, 435, 210);
  for (int i = 0; i < kDropMarkers; ++i) {
    FxDropImage[i] = Named(new ClickLabel(m), "FxDropImage", i);
    Place(FxDropImage[i], DropMarkerLeft(i), kDropMarkerTop, Tw(kDropMarkerWidth), Tw(kDropMarkerHeight));
  }
  for (int i = 0; i < kChainBoxes; ++i) {
    FxBox[i] = Named(new ClickLabel(m), "FxBox", i);
    Place(FxBox[i], ChainBoxLeft(i), kChainBoxTop, Tw(kChainBoxWidth), Tw(kChainBoxHeight));
    FxBox[i]->setPixmap(FxBoxImage[0]);
    FxMaster[i] = MakeLabel(m, "FxMaster", i, QString(), ChainCaptionLeft(i), ChainCaptionTop(i), 1005, 210,
                            Qt::AlignCenter);
  }
  FxMasterName = MakeLabel(m, "FxMasterName", -1, QStringLiteral("Patch name :"), 120, 1170, 1260, 240);
  NameEntry = Named(new QLineEdit(m), "NameEntry");
  Place(NameEntry, 1395, 1140, 2280, 300);
  Category = Named(new QLineEdit(m), "Category");
  Place(Category, 3795, 1140, 1305, 300);
  // A user category's name has eight characters.
  Category->setMaxLength(8);
  Category->setReadOnly(true);
  Category->hide();
  CategorySelect = Named(new QScrollBar(Qt::Vertical, m), "CategorySelect");
  Place(CategorySelect, 5100, 1110, 255, 360);
  CategorySelect->setRange(0, PatchNaming::kCategoryMax);
  CategorySelect->setPageStep(1);
  CategorySelect->hide();
  // A hint in a smaller size, over two lines where the row is short.
  FxDragInfoLabel = MakeLabel(m, "FxDragInfoLabel", -1, QStringLiteral("Drag patch boxes to change position in chain"),
                              5430, 1170, 3075, 375, Qt::AlignRight | Qt::AlignTop);
  FxDragInfoLabel->setWordWrap(true);
  QFont hint = FxDragInfoLabel->font();
  hint.setPointSizeF(7);
  FxDragInfoLabel->setFont(hint);
  for (QLabel* l : {FxIn, FxOut, FxMasterName, FxDragInfoLabel}) SetTextColour(l, light);
  for (QLabel* l : FxMaster) SetTextColour(l, light);
  // The markers lie behind the boxes; they show a picture only while a box is dragged.
  for (ClickLabel* marker : FxDropImage) marker->lower();
  Shape3->lower();
}

void EditForm::MakeSelectorAndButtons() {
  const QColor dark(0x30, 0x30, 0x30);
  FxLine[0] = Named(new LineShape(this, dark), "FxLine", 0);
  FxLine[0]->SetEnds(0, kDividerY, kClientWidth, kDividerY);
  QFont small = font();
  small.setPointSizeF(6);
  for (int i = 0; i < kEditorBlocks; ++i) {
    const int32_t left = kSelectorLeft + kSelectorPitch * i;
    OnOff2[i] = Named(new ClickLabel(this), "OnOff2", i);
    Place(OnOff2[i], left + (kSelectorPitch - Tw(kBlockSwitchWidth)) / 2 - 15, kSwitchTop, Tw(kBlockSwitchWidth),
          Tw(kBlockSwitchHeight));
    OnOff2[i]->setPixmap(ButtPic[0]);
    FxSelLabel[i] = Named(new ClickLabel(this), "FxSelLabel", i);
    Place(FxSelLabel[i], left - 15, kSelectorCaptionTop, kSelectorPitch, 195);
    FxSelLabel[i]->setAlignment(Qt::AlignCenter);
    FxSelLabel[i]->setFont(small);
    SetTextColour(FxSelLabel[i], Qt::black);
    // A click on the picture or on its caption selects the block (or switches it).
    for (ClickLabel* c : {OnOff2[i], FxSelLabel[i]})
      connect(c, &ClickLabel::Click, this, [this, i] { RunHook(state_.hooks.OnOff2_Click, static_cast<int16_t>(i)); });
  }
  FxLine[3] = Named(new LineShape(this, dark), "FxLine", 3);
  FxLine[3]->SetEnds(60, kButtonsLine, kClientWidth - 60, kButtonsLine);
  PresetSelection = Named(new EditCombo(this), "PresetSelection");
  Place(PresetSelection, 120, kButtonTop, 2070, 330);
  struct ButtonRow {
    Button** button;
    const char* name;
    const char* text;
    const char* tip;
    int32_t left;
  };
  const ButtonRow buttons[] = {
      {&AddPreset, "AddPreset", "Add", "Save as user preset", 2265},
      {&Restore, "Restore", "Restore", "Undo all changes", 3165},
      {&GTEdit, "GTEdit", "GT edit", "Edit with GT EXP/CTL pedals", 3960},
      {&GoToPrev, "GoToPrev", "<<", "Save changes and go to previous patch", 4905},
      {&GoToNext, "GoToNext", ">>", "Save changes and go to next patch", 5700},
      {&Save, "Save", "OK", "Save changes and exit editor", 6645},
      {&Cancel, "Cancel", "Cancel", "Undo changes and exit editor", 7440},
  };
  for (const ButtonRow& row : buttons) {
    *row.button = Named(new Button(this), row.name);
    Place(*row.button, row.left, kButtonTop, kButtonWidth, kButtonHeight);
    (*row.button)->SetButtonText(QString::fromLatin1(row.text));
    (*row.button)->setToolTip(QString::fromLatin1(row.tip));
  }
  FxLine[4] = Named(new LineShape(this, dark), "FxLine", 4);
  FxLine[4]->SetEnds(3075, kButtonTop, 3075, kButtonTop + kButtonHeight);
  FxLine[5] = Named(new LineShape(this, dark), "FxLine", 5);
  FxLine[5]->SetEnds(4800, kButtonTop, 4800, kButtonTop + kButtonHeight);
  FxLine[6] = Named(new LineShape(this, dark), "FxLine", 6);
  FxLine[6]->SetEnds(6540, kButtonTop, 6540, kButtonTop + kButtonHeight);
  connect(Cancel, &Button::Click, this, [this] { RunHook(state_.hooks.Cancel_Click, CancelCause::kUser); });
  // The other commands are the command rules' (ConnectCommands).
}

void EditForm::MakeHover() {
  hoverHost_ = std::make_unique<HoverHost>(this, services_.hover ? *services_.hover : ownHover_);
  hoverHost_->SetCaptionsHover(true);
  // Every choice of the page's check objects and of the type selector lights under the pointer
  // and takes its click from the window.
  const auto checks = state_.PageChecks();
  for (int k = 0; k < kPageChecks; ++k)
    for (size_t i = 0; i < CheckImages[k].size(); ++i)
      hoverHost_->AddChoice(CheckImages[k][i], i < CheckLabels[k].size() ? CheckLabels[k][i] : nullptr,
                            checks[static_cast<size_t>(k)], static_cast<int16_t>(i));
  for (size_t i = 0; i < SubFxImage.size(); ++i)
    hoverHost_->AddChoice(SubFxImage[i], SubFxLabel[i], state_.SubFxChecks.get(), static_cast<int16_t>(i));
  // The pre-amp pages' go buttons light with their captions and switch the page.
  for (int i = 0; i < PageModel::kGoButtons; ++i) {
    hoverHost_->AddImageButton(GoButton[i], GoLabel[i]);
    connect(GoButton[i], &ImageButton::Click, this,
            [this, i] { RunHook(state_.hooks.GoButton_Click, static_cast<int16_t>(i)); });
  }
  connect(hoverHost_.get(), &HoverHost::HelpRequest, this, [this](int32_t topic) {
    if (services_.showHelp) services_.showHelp(topic);
  });
}

// A right click on a control shows its help: the editor's, where the control has no topic of its
// own. The check objects' pictures and the go buttons ask through the hover.
void EditForm::ConnectHelp() {
  for (SkinnedControl* c : findChildren<SkinnedControl*>()) {
    if (c->HelpId() == 0) c->SetHelpId(kHelpEditor);
    if (qobject_cast<CheckGlyph*>(c) || qobject_cast<ImageButton*>(c)) continue;
    connect(c, &SkinnedControl::HelpRequest, this, [this](int32_t topic) {
      if (services_.showHelp) services_.showHelp(topic);
    });
  }
}

double EditForm::TextWidth(const std::string& ansi) const {
  return QFontMetricsF(Label2[0]->font()).horizontalAdvance(QString::fromStdString(AnsiToUtf8(ansi))) *
         kTwipsPerPixel;
}

// A knob's or fader's name, centred over the control at its design place; the names of the page
// are fitted to one another once it is placed.
void EditForm::ShowName(QLabel* label, const std::string& name, int32_t left, int32_t top, int32_t width) {
  label->setText(QString::fromStdString(AnsiToUtf8(name)));
  label->setProperty("designPlace", QRect(Px(left), Px(top), Px(width), label->height()));
}

// Each name, and each caption of a check box or group, in the window's font unless it would run
// into a neighbour's, another caption of the page, a line, knob or fader of the page or the page's
// edge: then smaller. A name wider than its label widens it both ways rather than lose its ends; a
// check caption, which starts beside its box, to the right.
void EditForm::FitPageNames() {
  std::vector<FittedCaption> names;
  for (QLabel* l : Label1)
    if (!l->isHidden()) names.push_back(CaptionToFit(l, l->property("designPlace").toRect(), l->text(), font()));
  for (QLabel* l : Label3)
    if (!l->isHidden()) names.push_back(CaptionToFit(l, l->property("designPlace").toRect(), l->text(), font()));
  for (const auto& labels : CheckLabels)
    for (CheckLabel* l : labels)
      if (!l->isHidden() && !l->text().isEmpty())
        names.push_back(CaptionToFit(l, QRect(l->pos(), QSize(Px(kCheckCaptionWidth), Px(kCheckCaptionHeight))),
                                     l->text(), font(), false, true));
  std::vector<QRect> others;
  auto other = [&others](const QLabel* l) {
    if (l && !l->isHidden() && !l->text().isEmpty()) others.push_back(TextRect(l));
  };
  for (const QLabel* l : Label2) other(l);
  for (const CheckLabel* l : GoLabel) other(l);
  for (const QLabel* l : AssLabel) other(l);
  std::vector<QRect> drawn;
  // `boxes`: how many of the parts, from the first given, are value boxes.
  auto parts = [&drawn](const QWidget* w, const std::vector<QRect>& own, size_t firstBox = 0, size_t boxes = 0) {
    if (w->isHidden()) return;
    for (size_t i = 0; i < own.size(); ++i) {
      const bool box = i >= firstBox && i < firstBox + boxes;
      drawn.push_back(own[i].translated(w->pos()).adjusted(box ? -kValueBoxMargin : 0, 0, box ? kValueBoxMargin : 0, 0));
    }
  };
  // A knob's and a fader's value box is their last part; a range fader's two boxes follow its groove.
  for (const RKnob* k : RKnob1) {
    const std::vector<QRect> own = k->DrawnParts();
    parts(k, own, own.size() - 1, 1);
  }
  for (const VSlider* v : VSlider1) {
    const std::vector<QRect> own = v->DrawnParts();
    parts(v, own, own.size() - 1, 1);
  }
  for (const DblVSlider* d : {DblVSlider1, DblVSlider2}) parts(d, d->DrawnParts(), 1, 2);
  for (const LineShape* l : Line1)
    if (l) parts(l, {l->rect()});
  for (const LineShape* l : Line2) parts(l, {l->rect()});
  parts(Line3, {Line3->rect()});
  for (const BoxShape* b : Image1) {
    const QRect r = b->rect();
    parts(b, {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
              QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())});
  }
  // The page's edges, which its frame draws on some pages and the window's ground meets on others.
  drawn.emplace_back(0, 0, 1, FXFrame->height());
  drawn.emplace_back(FXFrame->width() - 1, 0, 1, FXFrame->height());
  pageNameFits_.Fit(names, others, drawn, FXFrame->width());
  for (const FittedCaption& n : names) {
    n.label->setFont(n.font);
    n.label->setGeometry(CaptionLabel(n, n.place.height()));
  }
}

void EditForm::ShowKnob(int i) {
  const KnobPart& k = state_.page.knobs[static_cast<size_t>(i)];
  RKnob* knob = RKnob1[i];
  knob->MoveFace(Px(k.left), Px(k.top));
  knob->SetMin(k.min);
  knob->SetMax(k.max);
  knob->SetTFormat(k.tFormat);
  knob->SetValue(k.value);
  knob->SetOff(k.off);
  knob->SetColor(k.colour);
  knob->SetLabelWidth(k.labelWidth);
  knob->setVisible(k.visible);
  ShowName(Label1[i], k.name, k.nameLeft, k.nameTop, kKnobNameWidth);
  Label1[i]->setVisible(k.visible);
}

void EditForm::ShowSlider(int i) {
  const SliderPart& v = state_.page.sliders[static_cast<size_t>(i)];
  VSlider* slider = VSlider1[i];
  slider->move(Px(v.left), Px(v.top));
  slider->SetMax(v.max);
  slider->SetTFormat(v.tFormat);
  slider->SetValue(v.value);
  slider->SetOff(v.off);
  slider->SetLabelWidth(v.labelWidth);
  slider->setToolTip(QString::fromStdString(AnsiToUtf8(v.toolTip)));
  slider->setVisible(v.visible);
  ShowName(Label3[i], v.name, v.nameLeft, v.nameTop, kSliderNameWidth);
  Label3[i]->setVisible(v.visible);
}

void EditForm::ShowList(int i) {
  const ListPart& l = state_.page.combos[static_cast<size_t>(i)];
  EditCombo* c = Combos()[static_cast<size_t>(i)];
  // What the page model selects is no pick of the user.
  const QSignalBlocker quiet(c);
  bool same = c->count() == static_cast<int>(l.entries.size());
  for (int k = 0; same && k < c->count(); ++k) {
    const ListEntry& e = l.entries[static_cast<size_t>(k)];
    same = c->itemData(k).toInt() == e.itemData && c->itemText(k) == QString::fromStdString(AnsiToUtf8(e.text));
  }
  if (!same) {
    c->clear();
    for (const ListEntry& e : l.entries) c->addItem(QString::fromStdString(AnsiToUtf8(e.text)), e.itemData);
  }
  c->setCurrentIndex(l.listIndex);
  c->setEnabled(l.enabled);
  c->SetTag(QString::fromStdString(l.tag));
  c->move(Px(l.left), Px(l.top));
  c->setVisible(l.visible);
}

void EditForm::ShowRangePicture() {
  const PageModel& m = state_.page;
  QPixmap picture(Picture1->size());
  picture.fill(kRangeBack);
  if (m.rangeBandShown) {
    QPainter p(&picture);
    QPolygon band;
    for (const EditorState::Point& corner : state_.RangePolygon) band << QPoint(corner.x, corner.y);
    p.setBrush(kRangeBand);
    p.setPen(kRangeEdge);
    p.drawPolygon(band, Qt::OddEvenFill);
  }
  Picture1->setPixmap(picture);
  Picture1->setVisible(m.rangePictureVisible);
}

namespace {

// What the fitting of the page's names reads of a knob or fader and its name.
using NamePlace = std::tuple<QString, QRect, bool, QPoint, bool, int32_t>;

template <typename Control>
NamePlace NamePlaceOf(const Control& control, const QLabel& name) {
  return {name.text(), name.property("designPlace").toRect(), name.isHidden(), control.pos(), control.isHidden(),
          control.LabelWidth()};
}

}  // namespace

void EditForm::PartChanged(PagePart part, int index) {
  const PageModel& m = state_.page;
  const size_t at = static_cast<size_t>(index);
  auto text = [](const std::string& ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); };
  auto showLine = [](LineShape* l, const LinePart& p) {
    if (!l) return;
    l->SetEnds(p.x1, p.y1, p.x2, p.y2);
    l->setVisible(p.visible);
  };
  // A page's names are fitted once, when it is all placed and its frame shown at the build's end,
  // not at the places its parts pass through before; after that only a change of a name or of
  // where a control stands fits them again, not a new value.
  const bool building = state_.PageLoading || m.Building();
  switch (part) {
    case PagePart::kKnob: {
      const NamePlace before = NamePlaceOf(*RKnob1[at], *Label1[at]);
      ShowKnob(index);
      if (!building && NamePlaceOf(*RKnob1[at], *Label1[at]) != before) FitPageNames();
      break;
    }
    case PagePart::kSlider: {
      const NamePlace before = NamePlaceOf(*VSlider1[at], *Label3[at]);
      ShowSlider(index);
      if (!building && NamePlaceOf(*VSlider1[at], *Label3[at]) != before) FitPageNames();
      break;
    }
    case PagePart::kCheck:
      for (size_t i = 0; i < CheckImages[at].size() && i < m.choiceTips[at].size(); ++i)
        CheckImages[at][i]->setToolTip(text(m.choiceTips[at][i]));
      break;
    case PagePart::kCaption: {
      const TextPart& c = m.captions[at];
      Label2[index]->setText(text(c.text));
      // A pixel over the measured text, so that no letter is cut.
      Label2[index]->setGeometry(Px(c.left), Px(c.top), static_cast<int>(std::ceil(c.width / 15.0)) + 2,
                                 Label2[index]->height());
      Label2[index]->setVisible(c.visible);
      break;
    }
    case PagePart::kRuleLine: showLine(Line1[at], m.ruleLines[at]); break;
    case PagePart::kLine2: showLine(Line2[at], m.lines2[at]); break;
    case PagePart::kLine3: showLine(Line3, m.line3); break;
    case PagePart::kGoButton: {
      const GoButtonPart& g = m.goButtons[at];
      GoButton[index]->SetTag(g.tag);
      GoButton[index]->move(Px(g.left), Px(g.top));
      GoButton[index]->setVisible(g.visible);
      break;
    }
    case PagePart::kGoLabel: {
      const TextPart& l = m.goLabels[at];
      GoLabel[index]->setText(text(l.text));
      GoLabel[index]->move(Px(l.left), Px(l.top));
      GoLabel[index]->setVisible(l.visible);
      break;
    }
    case PagePart::kAssignLabel: {
      const TextPart& l = m.assLabels[at];
      QLabel* label = AssLabel[index];
      label->setText(text(l.text));
      // A one-line caption wider than its design place grows to the right rather than lose its end
      // (measured when it shows: a page switch hides them all).
      const int needed =
          !l.visible || label->wordWrap() ? 0 : QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2;
      label->setGeometry(Px(l.left), Px(l.top), std::max(Px(l.width), needed), label->height());
      label->setVisible(l.visible);
      break;
    }
    case PagePart::kAssignList: ShowList(index); break;
    case PagePart::kRangeSlider: {
      const RangePart& r = m.ranges[at];
      DblVSlider* d = index == 0 ? DblVSlider1 : DblVSlider2;
      d->MoveFader(Px(r.left), Px(r.top));
      d->SetMax(r.max);
      d->SetTFormat(r.tFormat);
      d->SetNonOverlap(r.nonOverlap);
      d->SetMinValue(r.minValue);
      d->SetMaxValue(r.maxValue);
      d->SetVLine(r.vLine);
      d->setVisible(r.visible);
      break;
    }
    case PagePart::kPageFrame: {
      const FramePart& f = m.frame;
      FXFrame->setGeometry(Px(f.left), Px(f.top), Px(f.width), Px(f.height));
      BackImage->resize(Px(f.backWidth), Px(f.backHeight));
      Shape1->resize(Px(f.width), Px(f.height));
      FXFrame->setVisible(f.visible);
      if (!m.Building()) FitPageNames();
      break;
    }
    case PagePart::kMasterFrame: MasterFrame->setVisible(m.masterFrameVisible); break;
    case PagePart::kRangePicture: ShowRangePicture(); break;
    case PagePart::kHeading: Heading1->SetText(text(m.heading)); break;
    case PagePart::kTypeTips:
      for (size_t i = 0; i < SubFxImage.size() && i < m.typeTips.size(); ++i) {
        SubFxImage[i]->setToolTip(text(m.typeTips[i]));
        SubFxLabel[i]->setToolTip(text(m.typeTips[i]));
      }
      break;
  }
}

void EditForm::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  const HoverCapture& hover = services_.hover ? *services_.hover : ownHover_;
  // A left press on a hovered choice is the choice's alone.
  if (hover.HoveredGroup() && event->button() == Qt::LeftButton) return;
  if (childAt(event->position().toPoint())) return;
  // A press on the bare window takes the focus from the name entries, which then commit.
  QWidget* focus = QApplication::focusWidget();
  if (focus == NameEntry || focus == Category) Heading1->setFocus(Qt::MouseFocusReason);
}

void EditForm::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  QWidget* under = childAt(event->position().toPoint());
  if (!under || under == BackImage) state_.MovedOverBareWindow();
}

bool EditForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BackImage && event->type() == QEvent::MouseMove) state_.MovedOverBareWindow();
  if (watched == MasterFrame && event->type() == QEvent::MouseButtonPress) CommitNameEntries();
  if (commands_) {
    if (watched == NameEntry || watched == Category) {
      if (EntryEvent(static_cast<QLineEdit*>(watched), event)) return true;
    } else if (auto* box = qobject_cast<ClickLabel*>(watched)) {
      const auto it = std::find(FxBox.begin(), FxBox.end(), box);
      if (it != FxBox.end() && ChainBoxEvent(static_cast<int>(it - FxBox.begin()), event)) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void EditForm::wheelEvent(QWheelEvent* event) {
  state_.WheelTurned(event->angleDelta().y());
  event->accept();
}

void EditForm::SetBackPicture(const QPixmap& picture) { BackImage->setPixmap(picture); }

void EditForm::ClearBackPicture() { BackImage->clear(); }

bool EditForm::SetSource(BankDocument& theForm, cPatch& thePatch, int32_t initFxNum) {
  if (!state_.SetSource(theForm, thePatch, initFxNum)) return false;
  // The name entry never keeps the name of the patch before.
  commands_->naming.ShowNameEntry();
  return true;
}

// A hidden editor holds nothing: OK and Cancel have dealt with its changes.
bool EditForm::HoldsEdits() {
  if (!isVisible()) return false;
  CommitNameEntries();
  return commands_->commands.Edited();
}

void EditForm::PlayLoaded() { state_.PlayLoaded(); }

void EditForm::CancelEditing() { commands_->commands.CancelEditing(); }

bool EditForm::PlayEdited(const cPatch& patch) {
  if (!isVisible()) return false;
  // A name still being typed is part of what the editor shows.
  CommitNameEntries();
  return state_.PlayEdited(patch);
}

bool EditForm::KeepEdits() { return isVisible() && commands_->commands.KeepEdits(); }

bool EditForm::ReleaseEdits() { return !isVisible() || commands_->commands.ReleaseEdits(); }

// A hidden editor is given its title with its next load.
void EditForm::OwnerCaptionChanged() {
  if (isVisible()) commands_->naming.ShowTitle();
}

// A hidden editor takes the name with its next load.
void EditForm::PatchRenamed(bool sent) {
  if (isVisible()) commands_->commands.FollowRename(sent);
}

void EditForm::ShowLoad(const EditorModelRow& row, const std::vector<std::string>& captions, bool presets,
                        bool canStep) {
  GoToPrev->SetEnabled(canStep);
  GoToNext->SetEnabled(canStep);
  for (VSlider* s : VSlider1) {
    s->SetPType(row.model);
    s->SetEnabled(!presets);
  }
  for (RKnob* k : RKnob1) {
    k->SetPType(row.model);
    k->SetDisabled(presets);
  }
  DblVSlider1->SetPType(row.model);
  DblVSlider2->SetPType(row.model);
  // A preset window's patch is only looked at.
  PresetSelection->setEnabled(!presets);
  for (Button* b : {AddPreset, Save, Restore, GTEdit}) b->SetEnabled(!presets);
  NameEntry->setReadOnly(presets);
  DblVSlider1->SetEnabled(!presets);
  DblVSlider2->SetEnabled(!presets);
  for (EditCombo* c : Combos()) c->SetLocked(presets);

  // The chain area of the model.
  const ChainAreaLayout& area = *row.chainArea;
  MasterFrame->resize(MasterFrame->width(), Px(area.frameHeight));
  FxIn->move(FxIn->x(), Px(area.inTop));
  ChainLine[0]->SetY1(area.lineY);
  for (int i = 1; i < kChainLines; ++i) ChainLine[i]->setVisible(area.branchLines);
  FxLine[1]->SetY1(area.dividerY);
  FxMasterName->move(FxMasterName->x(), Px(area.nameTop));
  Category->setVisible(area.category);
  CategorySelect->setVisible(area.category && !presets);
  if (area.placesBoxes) {
    for (int i = 0; i < kChainBoxes; ++i) {
      FxBox[i]->move(Px(ChainBoxLeft(i)), Px(kChainBoxTop));
      FxMaster[i]->move(Px(ChainCaptionLeft(i)), Px(ChainCaptionTop(i)));
      if (i < kRowDropMarkers) FxDropImage[i]->move(Px(DropMarkerLeft(i)), Px(kDropMarkerTop));
    }
  }
  FxOut->move(FxOut->x(), FxIn->y());
  ChainLine[0]->SetY2(ChainLine[0]->Y1());
  FxLine[1]->SetY2(FxLine[1]->Y1());
  const int32_t nameTop = Tw(FxMasterName->y());
  FxDragInfoLabel->move(FxDragInfoLabel->x(), Px(nameTop));
  NameEntry->move(NameEntry->x(), Px(nameTop - 30));
  Category->move(Category->x(), NameEntry->y());
  Shape3->resize(Shape3->width(), MasterFrame->height());
  CategorySelect->move(CategorySelect->x(), Px(Tw(Category->y()) - 30));

  // The selectors and chain boxes the model has; every model has at least 11 blocks and 10 boxes.
  for (int i = 11; i < kEditorBlocks; ++i) {
    OnOff2[i]->setVisible(i < row.blocks);
    FxSelLabel[i]->setVisible(i < row.blocks);
  }
  for (int i = 10; i < kChainBoxes; ++i) {
    FxBox[i]->setVisible(i < row.chainBoxes);
    FxMaster[i]->setVisible(i < row.chainBoxes);
  }
  FxOut->move(Px(ChainOutLeft(row.chainLength)), FxOut->y());
  for (int i = 11; i < kDropMarkers; ++i) FxDropImage[i]->setVisible(i < row.dropMarkers);
  if (const ModelFacts* facts = FactsOf(row.model)) NameEntry->setMaxLength(facts->nameLength);

  for (int i = 0; i < kEditorBlocks && i < static_cast<int>(captions.size()); ++i)
    FxSelLabel[i]->setText(QString::fromStdString(AnsiToUtf8(captions[static_cast<size_t>(i)])));
  ChainLine[0]->SetX2(row.chainLineEnd);
  // No block is highlighted.
  for (ClickLabel* l : FxSelLabel) {
    SetTextColour(l, Qt::black);
    l->setAutoFillBackground(false);
  }
}

void EditForm::ReleaseGTEdit() { GTEdit->SetButtonLockedDown(false); }

void EditForm::TakeFocus() {
  raise();
  activateWindow();
}

void EditForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromUtf8(caption)); }

double EditForm::Width() const { return Tw(frameGeometry().width()); }
double EditForm::Height() const { return Tw(frameGeometry().height()); }

void EditForm::ShowAt(int64_t x, int64_t y) {
  move(static_cast<int>(x / kTwipsPerPixel), static_cast<int>(y / kTwipsPerPixel));
  show();
  raise();
  activateWindow();
}

void EditForm::Unload() {
  if (state_.Unloaded()) return;
  unloading_ = true;
  // The hover refers to the check objects, which the unload releases.
  hoverHost_.reset();
  state_.page.SetView(nullptr);
  state_.Unload();
  if (listed_) {
    services_.windows.Remove(this);
    listed_ = false;
  }
  hide();
}

void EditForm::changeEvent(QEvent* event) {
  // The names fitted in the old font are of no more use.
  if (event->type() == QEvent::FontChange) pageNameFits_.Clear();
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !state_.Unloaded()) {
    state_.Activate();
    // The pedals no longer edit: no control keeps the focus highlight.
    editing_->focus.StopBlink();
    // The bank window may have deleted or brought back patches meanwhile.
    GoToPrev->SetEnabled(state_.CanStep());
    GoToNext->SetEnabled(state_.CanStep());
  }
  QWidget::changeEvent(event);
}

void EditForm::closeEvent(QCloseEvent* event) {
  // The user's close is the Cancel button's; only the program's unload closes the window.
  if (state_.CloseRequest(unloading_)) event->ignore();
  else event->accept();
}

// Keys reach the window only when no control took them; only F1 does something: the editor's help.
void EditForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && services_.showHelp) services_.showHelp(kHelpEditor);
  event->accept();
}

void EditForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int32_t top = Tw(SubFxFrame->y());
  const int32_t divider = FxLine[0]->Y1();
  const int32_t width = Tw(this->width()), height = Tw(this->height());
  PaintGradient(&p, 0, top, width, divider, kUpperBandTop, kUpperBandBottom, kGradientTopToBottom);
  PaintGradient(&p, 0, divider, width, height, kLowerBandTop, kLowerBandBottom, kGradientTopToBottom);
}

// ---- what the editing rules show ----

namespace {

// The selected block's caption and the lit assign captions: white on this blue.
constexpr OleColour kSelectedBack = 0xDF8760;

void ShowSelected(QLabel* l, bool selected) {
  SetTextColour(l, selected ? Qt::white : Qt::black);
  if (selected) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ToQColor(kSelectedBack));
    l->setPalette(p);
  }
  l->setAutoFillBackground(selected);
}

}  // namespace

void EditForm::ToggleColour(PageControlRef c) {
  if (c.kind == PageControlKind::kKnob && c.index >= 0 && c.index < PageModel::kKnobs) RKnob1[c.index]->ToggleColour();
  if (c.kind == PageControlKind::kSlider && c.index >= 0 && c.index < PageModel::kSliders)
    VSlider1[c.index]->ToggleColour();
}

void EditForm::RestoreColour(PageControlRef c) {
  if (c.kind == PageControlKind::kKnob && c.index >= 0 && c.index < PageModel::kKnobs) RKnob1[c.index]->RestoreColour();
  if (c.kind == PageControlKind::kSlider && c.index >= 0 && c.index < PageModel::kSliders)
    VSlider1[c.index]->RestoreColour();
}

void EditForm::ScrollControl(PageControlRef c, int32_t amnt) {
  switch (c.kind) {
    case PageControlKind::kKnob:
      if (c.index >= 0 && c.index < PageModel::kKnobs) RKnob1[c.index]->Scroll(amnt);
      break;
    case PageControlKind::kSlider:
      if (c.index >= 0 && c.index < PageModel::kSliders) VSlider1[c.index]->Scroll(amnt);
      break;
    case PageControlKind::kRange:
      if (c.index == 0 || c.index == 1) (c.index == 0 ? DblVSlider1 : DblVSlider2)->Scroll(amnt);
      break;
    case PageControlKind::kNone: break;
  }
}

void EditForm::CommitNameEntries() {
  QWidget* focus = focusWidget();
  if (focus != NameEntry && focus != Category) return;
  // Only an active window tells its entry that it lost the focus; an inactive one commits here.
  if (!isActiveWindow() && commands_) {
    PatchNaming& naming = commands_->naming;
    const std::string text = Utf8ToAnsi(static_cast<QLineEdit*>(focus)->text().toStdString());
    if (focus == NameEntry) naming.NameEntry_LostFocus(text);
    else naming.Category_LostFocus(text);
  }
  Heading1->setFocus(Qt::OtherFocusReason);
}

int32_t EditForm::AssignSourcePosition() const { return Combo4->currentIndex(); }

void EditForm::ShowBlockSwitch(int block, bool on) {
  if (block >= 0 && block < kEditorBlocks) OnOff2[block]->setPixmap(ButtPic[on ? 1 : 0]);
}

void EditForm::ShowBlockCaption(int block, bool selected) {
  if (block >= 0 && block < kEditorBlocks) ShowSelected(FxSelLabel[block], selected);
}

void EditForm::ShowTypeSelector(bool visible, bool arrows) {
  LeftScroll->setVisible(arrows);
  RightScroll->setVisible(arrows);
  SubFxFrame->setVisible(visible);
}

int32_t EditForm::TypeSelectorBottom() const { return Tw(SubFxFrame->y() + SubFxFrame->height()); }

void EditForm::PlaceTypeCaptions(int32_t offset, int32_t helpTopic, bool plain) {
  for (size_t i = 0; i < SubFxLabel.size(); ++i) {
    SubFxLabel[i]->move(SubFxImage[i]->x() + Px(offset), SubFxLabel[i]->y());
    SubFxImage[i]->SetHelpId(helpTopic);
    if (plain) ShowSelected(SubFxLabel[i], false);
  }
}

void EditForm::LightTypeCaption(int choice, bool lit) {
  if (choice >= 0 && choice < static_cast<int>(SubFxLabel.size())) ShowSelected(SubFxLabel[choice], lit);
}

void EditForm::ShowArrows(bool leftActive, bool rightActive) {
  LeftScroll->setPixmap(ScrollImages[leftActive ? 2 : 0]);
  RightScroll->setPixmap(ScrollImages[rightActive ? 3 : 1]);
}

// ---- the name, the category, the commands and the effect chain ----

void EditForm::ConnectCommands() {
  if (!services_.systemData) ownSystemData_ = std::make_unique<SystemDataStore>();
  SystemDataStore& store = services_.systemData ? *services_.systemData : *ownSystemData_;
  commands_ = std::make_unique<CommandParts>(state_, services_.link, services_.data, store, *editing_);
  commands_->Install(this, this, this);
  presetPanel_ = new PresetPanel(commands_->presets, PresetSelection, AddPreset, this, services_.font, services_.themes);
  EditCommands& c = commands_->commands;
  connect(GTEdit, &Button::Click, this, [&c] { c.GTEdit_Click(); });
  connect(Restore, &Button::Click, this, [&c] { c.Restore_Click(); });
  connect(GoToPrev, &Button::Click, this, [&c] { c.GoToPrev_Click(); });
  connect(GoToNext, &Button::Click, this, [&c] { c.GoToNext_Click(); });
  connect(Save, &Button::Click, this, [&c] { c.Save_Click(); });
  PatchNaming& naming = commands_->naming;
  // Also while its thumb is dragged: the category follows it.
  connect(CategorySelect, &QScrollBar::valueChanged, this, [&naming](int v) { naming.CategorySelect_Change(v); });
  NameEntry->installEventFilter(this);
  Category->installEventFilter(this);
  for (ClickLabel* box : FxBox) box->installEventFilter(this);
}

bool EditForm::EntryEvent(QLineEdit* entry, QEvent* event) {
  PatchNaming& naming = commands_->naming;
  const bool isName = entry == NameEntry;
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int ascii = key == Qt::Key_Return || key == Qt::Key_Enter ? PatchNaming::kEnter
                      : key == Qt::Key_Escape                       ? PatchNaming::kEscape
                                                                    : 0;
    if (ascii == 0) return false;
    return isName ? naming.NameEntry_KeyPress(ascii) : naming.Category_KeyPress(ascii);
  }
  if (event->type() == QEvent::FocusOut) {
    // Another window or a menu taking the activation leaves the entry its focus: nothing commits
    // while the user may still be typing.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    const std::string text = Utf8ToAnsi(entry->text().toStdString());
    if (isName) naming.NameEntry_LostFocus(text);
    else naming.Category_LostFocus(text);
  }
  return false;
}

int EditForm::DropMarkerAt(QPoint p) const {
  // The later markers lie in front of the earlier ones while a drag runs.
  for (int t = kDropMarkers - 1; t >= 0; --t)
    if (!FxDropImage[t]->isHidden() && FxDropImage[t]->geometry().contains(p)) return t;
  return -1;
}

// A box follows the mouse from its press to its release (Qt keeps the mouse with the box while a
// button is down): a move far enough starts the drag, the markers under the pointer show whether
// the box may go there, the release drops it there or, off the markers, ends the drag unchanged.
bool EditForm::ChainBoxEvent(int index, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* me = static_cast<QMouseEvent*>(event);
  const QPoint inFrame = FxBox[index]->mapTo(MasterFrame, me->position().toPoint());
  const double x = Tw(inFrame.x()), y = Tw(inFrame.y());
  EffectChain& chain = commands_->chain;
  const auto s = static_cast<int16_t>(index);
  if (type == QEvent::MouseButtonPress) {
    if (me->button() == Qt::LeftButton) chain.FxBox_MouseDown(s, x, y);
    return false;
  }
  if (type == QEvent::MouseMove) {
    const bool left = (me->buttons() & Qt::LeftButton) != 0;
    if (!state_.ChainDragging) {
      dragTarget_ = -1;
      if (!chain.FxBox_MouseMove(s, left, x, y)) return false;
    }
    const int t = DropMarkerAt(inFrame);
    if (t != dragTarget_) {
      if (dragTarget_ >= 0) chain.FxDropImage_DragLeave(static_cast<int16_t>(dragTarget_));
      dragTarget_ = t;
      if (t >= 0) chain.FxDropImage_DragEnter(static_cast<int16_t>(t), s);
    }
    return true;
  }
  // The release.
  if (me->button() != Qt::LeftButton || !state_.ChainDragging) return false;
  const int t = DropMarkerAt(inFrame);
  dragTarget_ = -1;
  if (t >= 0) chain.FxDropImage_DragDrop(static_cast<int16_t>(t), s);
  else chain.EndChainDrag();
  return true;
}

void EditForm::ShowNameText(const std::string& ansi) { NameEntry->setText(QString::fromStdString(AnsiToUtf8(ansi))); }

void EditForm::ShowCategoryText(const std::string& ansi, bool locked) {
  Category->setText(QString::fromStdString(AnsiToUtf8(ansi)));
  Category->setReadOnly(locked);
  // A fixed category's name in the system's grey text, a user category's in its blue.
  constexpr OleColour kUserCategoryColour = 0x883010;
  QPalette p = Category->palette();
  p.setColor(QPalette::Text, locked ? QApplication::palette().color(QPalette::Disabled, QPalette::Text)
                                    : ToQColor(kUserCategoryColour));
  Category->setPalette(p);
}

void EditForm::SetCategorySelectValue(int32_t value) { CategorySelect->setValue(value); }

int32_t EditForm::CategorySelectValue() const { return CategorySelect->value(); }

void EditForm::FocusToHeading() { CommitNameEntries(); }

void EditForm::ShowGTEditDown(bool down) { GTEdit->SetButtonLockedDown(down); }

void EditForm::ShowChainBox(int i, bool visible, bool on) {
  if (i < 0 || i >= kChainBoxes) return;
  FxBox[i]->setPixmap(FxBoxImage[on ? 1 : 0]);
  FxBox[i]->setVisible(visible);
  FxMaster[i]->setVisible(visible);
}

void EditForm::ShowChainCaption(int i, const std::string& ansi) {
  if (i < 0 || i >= kChainBoxes) return;
  // The full name on hover, over the box and over its caption, which may be set smaller.
  const QString text = QString::fromStdString(AnsiToUtf8(ansi));
  FxMaster[i]->setProperty("fullText", text);
  FxMaster[i]->setToolTip(text);
  FxBox[i]->setToolTip(text);
}

void EditForm::PlaceChainBox(int i, int32_t left, int32_t top) {
  if (i >= 0 && i < kChainBoxes) FxBox[i]->move(Px(left), Px(top));
}

void EditForm::PlaceChainCaption(int i, int32_t left, int32_t top) {
  if (i < 0 || i >= kChainBoxes) return;
  FxMaster[i]->move(Px(left), Px(top));
}

// The captions of the chain boxes: a long effect name is set smaller and then broken onto two
// lines, which grow away from its box, so that each stays whole and clear of the next caption
// on its side of the boxes.
void EditForm::FitChainCaptions() {
  std::vector<FittedCaption> captions;
  for (int i = 0; i < kChainBoxes; ++i) {
    QLabel* l = FxMaster[i];
    // A caption moved since it was fitted stands at its design place again.
    if (l->geometry() != l->property("fittedPlace").toRect())
      l->setProperty("designPlace", QRect(l->pos(), QSize(Px(kChainCaptionWidth), Px(kChainCaptionHeight))));
    if (l->isHidden()) continue;
    captions.push_back(
        CaptionToFit(l, l->property("designPlace").toRect(), l->property("fullText").toString(), font(), true));
  }
  FitCaptions(captions, {}, {}, MasterFrame->width());
  for (const FittedCaption& c : captions) {
    c.label->setFont(c.font);
    c.label->setText(c.shown);
    const QRect& d = c.place;
    const int lines = static_cast<int>(c.shown.count(QLatin1Char('\n'))) + 1;
    QRect fitted = CaptionLabel(c, std::max(d.height(), QFontMetrics(c.font).lineSpacing() * lines));
    // Two lines grow away from the box: upwards for a caption above it.
    const int box = static_cast<int>(std::find(FxMaster.begin(), FxMaster.end(), c.label) - FxMaster.begin());
    if (d.center().y() < FxBox[static_cast<size_t>(box)]->geometry().center().y()) fitted.moveBottom(d.bottom());
    c.label->setGeometry(fitted);
    c.label->setProperty("fittedPlace", fitted);
  }
}

void EditForm::PlaceDropMarker(int t, int32_t left, int32_t top) {
  if (t >= 0 && t < kDropMarkers) FxDropImage[t]->move(Px(left), Px(top));
}

void EditForm::ShowDropMarker(int t, ChainMarker picture) {
  if (t >= 0 && t < kDropMarkers) FxDropImage[t]->setPixmap(ChainInsert[picture]);
}

void EditForm::DropMarkersToFront(bool front) {
  for (ClickLabel* marker : FxDropImage) {
    if (front) marker->raise();
    else marker->lower();
  }
  // The frame's own background stays behind everything.
  Shape3->lower();
}

void EditForm::SetChainLineX(int i, std::optional<int32_t> x1, std::optional<int32_t> x2) {
  if (i < 0 || i >= kChainLines) return;
  if (x1) ChainLine[i]->SetX1(*x1);
  if (x2) ChainLine[i]->SetX2(*x2);
}

void EditForm::PlaceChainOut(int32_t left) { FxOut->move(Px(left), FxOut->y()); }

}  // namespace tnr
