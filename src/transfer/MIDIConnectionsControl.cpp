/*
 * Builds the MIDI connections panel over MidiConnections: two port lists, a settings column of
 * check boxes, labelled sliders, and OK and Cancel. The constructor creates the widgets, applies
 * the program font, lays everything out to fit it, connects the rules' callbacks and starts the
 * rules with the filled parts_, and only then registers every check picture and caption with the
 * hover host. From then on ShowLists and ShowDeviceSlider redraw what the rules report, while
 * eventFilter passes list clicks, caption hovers and right-click help back to the rules or to
 * What's This. paintEvent draws the gradients and the frames at the places Layout computed.
 */
#include "transfer/MIDIConnectionsControl.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWhatsThis>

#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/Heading.h"
#include "controls/HoverHost.h"
#include "controls/HSlider.h"
#include "controls/ValueControl.h"
#include "model/Ansi.h"
#include "foundation/PanelNames.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {

using Rules = MidiConnections;


// The boxes around the groups of the panel, in twips: below the two lists the bulk-dump and
// list-all switches and the two logging switches; in the settings column the device ids, the
// pedal controllers, the channels and the patch-number switch. Each spans its column.
constexpr TwipsRect kFrames[8] = {
    {45, 3180, 2430, 420},    {2520, 3180, 2430, 420},  {45, 3840, 2430, 420},   {2520, 3840, 2430, 420},
    {4995, 345, 4215, 1140},  {4995, 1530, 4215, 1050}, {4995, 2625, 4215, 1140}, {4995, 3840, 4215, 420},
};

// The three columns: the input list, the output list and the settings, in twips.
constexpr int32_t kColumnLefts[3] = {45, 2520, 4995};
// Design widths; Layout only ever widens them.
constexpr int32_t kColumnWidths[3] = {2430, 2430, 4215};
constexpr int32_t kListTop = 315;  // right below the headings
// The lists' full height; ShowLists shortens them while the no-ports message shows.
constexpr int32_t kListHeight = 2805;

// The device-id row: the left edge of each choice's picture.
constexpr int32_t kSlotLefts[Rules::kSlots] = {5130, 6090, 6735, 7380, 8025, 8670};
// One caption per device-id slot, in the order of kSlotLefts; the index is the slot number given
// to the rules.
constexpr const char* kSlotCaptions[Rules::kSlots] = {"Global", "3", "5", "6", "8", "10"};
// The design top of the whole device-id row.
constexpr int32_t kSlotTop = 420;
// A caption starts this far right of its picture.
constexpr int32_t kCaptionGap = 240;

// Sliders move sideways in Layout but keep this width.
constexpr int32_t kSliderWidth = 2565;
// Room right of the sliders, inside their frames.
constexpr int32_t kSliderMargin = 105;

// The check boxes: where their pictures sit at design, in twips.
struct OptionPlace {
  Rules::Option option;
  int32_t left, top;
  const char* caption;
};
// One entry per single check box; kDevSelect has none because its kSlots pictures are placed from
// kSlotLefts. Layout looks options up here by option, not by position.
constexpr OptionPlace kOptionPlaces[] = {
    {Rules::kAutoID, 5130, 1170, "Auto detect Device ID"},
    {Rules::kGlobalDevice, 7380, 1170, "Use global setting"},
    {Rules::kAutoCC, 5130, 2280, "Auto detect CTL CC and EXP CC"},
    {Rules::kOmniMode, 5130, 3015, "Accept input on any channel (Omni mode)"},
    {Rules::kAutoEnd, 150, 3255, "Auto-detect end of Bulk Dump"},
    {Rules::kListAll, 2640, 3255, "List all ports"},
    {Rules::kLogIn, 150, 3915, "Log MIDI in messages"},
    {Rules::kLogOut, 2640, 3915, "Log MIDI out messages"},
    {Rules::kSyncMode, 5130, 3915, "Keep selected patch number synchronised"},
};

struct SliderPlace {
  Rules::Slider slider;
  int32_t left, top;
};
// Design places; Layout adds the column's shift and one shared slider shift to each left edge.
constexpr SliderPlace kSliderPlaces[] = {
    {Rules::kDeviceSlider, 6510, 750},    {Rules::kCtlSlider, 6540, 1590},       {Rules::kExpSlider, 6540, 1920},
    {Rules::kInChannelSlider, 6540, 2670}, {Rules::kOutChannelSlider, 6540, 3360},
};

struct LabelPlace {
  const char* text;
  int32_t left, top;
  Rules::Slider slider;  // the slider the label names, on its right
};
// Label3(0) to Label3(4); the channel labels start where "Device ID" does, off their frame's edge.
constexpr LabelPlace kLabels[] = {
    {"Device ID", 5115, 810, Rules::kDeviceSlider},        {"MIDI Out Channel", 5115, 3405, Rules::kOutChannelSlider},
    {"CTL CC#", 5475, 1650, Rules::kCtlSlider},            {"EXP CC#", 5475, 1980, Rules::kExpSlider},
    {"MIDI In Channel", 5115, 2715, Rules::kInChannelSlider},
};

// Pixels kept between a caption and the next control on its row, and inside a frame's right edge.
constexpr int kRowGap = 10;
// Added after a caption's right end when the enclosing column or frame is widened to hold it.
constexpr int kEdgeGap = 6;

// The panel's fixed texts go through the ANSI-to-UTF-8 conversion before becoming QStrings.
QString FromAnsi(const char* s) { return QString::fromUtf8(AnsiToUtf8(s)); }

// A label exactly as large as its text in its font, so that it shows the whole text.
int FitText(QLabel* label) {
  // Takes the larger of the size hint and the measured advance and height, so the whole text shows
  // even where the hint is short; the returned width lets callers find the caption's right end.
  const QFontMetrics metrics(label->font());
  const QSize hint = label->sizeHint();
  label->resize(std::max(hint.width(), metrics.horizontalAdvance(label->text())),
                std::max(hint.height(), metrics.height()));
  return label->width();
}

QRect PxRect(const TwipsRect& r) { return QRect(Px(r.left), Px(r.top), Px(r.width), Px(r.height)); }

}  // namespace

MIDIConnectionsControl::MIDIConnectionsControl(const MidiConnectionsContext& context, QWidget* parent)
    : DetailPanel(parent),
      context_(context),
      rules_(context.link, context.settings, context.log, context.systemData, context.store) {
  // The headings are stored in column order; Layout gives headings_[c] the left and width of
  // column c.
  for (const char* text : {"MIDI Input ports", "MIDI Output ports", "MIDI Setup"}) {
    auto* h = new Heading(this);
    h->SetText(FromAnsi(text));
    headings_.push_back(h);
  }

  auto list = [this](const char* help) {
    auto* l = new QListWidget(this);
    l->setWhatsThis(FromAnsi(help));
    // A list's mouse events arrive at its viewport, so the filter is installed there and
    // eventFilter compares against the viewport.
    l->viewport()->installEventFilter(this);
    return l;
  };
  list1_ = list("The MIDI input the unit's MIDI OUT is connected to. Click a port to choose it.");
  list2_ = list("The MIDI output the unit's MIDI IN is connected to. Click a port to choose it.");

  // Said in place of the lists' lower part while no port leads to the unit.
  noPorts_ = new QLabel(
      QStringLiteral("No MIDI ports were found for the unit. Check that the MIDI interface (or the unit's USB "
                     "cable) is plugged in and the unit switched on, and that the interface's driver is "
                     "installed. The lists fill as soon as the ports appear."),
      this);
  noPorts_->setWordWrap(true);
  noPorts_->setFrameShape(QFrame::Box);
  noPorts_->setMargin(4);
  noPorts_->setAutoFillBackground(true);
  QPalette note = noPorts_->palette();
  // The note takes the tool-tip colours so that it stands out from the lists around it.
  note.setColor(QPalette::Window, note.color(QPalette::ToolTipBase));
  note.setColor(QPalette::WindowText, note.color(QPalette::ToolTipText));
  noPorts_->setPalette(note);
  noPorts_->hide();

  for (const LabelPlace& place : kLabels) {
    auto* label = new QLabel(FromAnsi(place.text), this);
    // The label's own text is also what a right click on it shows.
    label->setWhatsThis(label->text());
    label->installEventFilter(this);
    labels3_.push_back(label);
  }

  // The device-id choice gets kSlots picture and caption pairs, where the pair's index is the
  // slot.
  for (int s = 0; s < Rules::kSlots; ++s) {
    auto* glyph = new CheckGlyph(this);
    auto* caption = new CheckLabel(this);
    caption->SetText(kSlotCaptions[s]);
    parts_[Rules::kDevSelect].images.push_back(glyph);
    parts_[Rules::kDevSelect].labels.push_back(caption);
  }
  for (const OptionPlace& place : kOptionPlaces) {
    auto* glyph = new CheckGlyph(this);
    auto* caption = new CheckLabel(this);
    caption->SetText(place.caption);
    // Every other option has exactly one pair, at index 0.
    parts_[place.option].images = {glyph};
    parts_[place.option].labels = {caption};
  }

  const ValueTextFunction valueText = ProgramValueText(context.formatter);
  for (const SliderPlace& place : kSliderPlaces) {
    auto* slider = new HSlider(this);
    slider->SetTickColour(QStringLiteral("&H808080&"));
    slider->SetMax(Rules::kSliderMax[place.slider]);
    slider->SetTFormat(Rules::kSliderFormat[place.slider]);
    slider->SetValueText(valueText);
    const Rules::Slider which = place.slider;
    // which is captured by value, so each slider reports its own entry to the rules.
    connect(slider, &HSlider::Change, this, [this, which](int32_t v) { rules_.SliderChanged(which, v); });
    // sliders_ is indexed by Rules::Slider; the loop further down reads all kSliderCount entries,
    // so each slider needs an entry in kSliderPlaces.
    sliders_[which] = slider;
  }

  okButton_ = new Button(this);
  cancelButton_ = new Button(this);
  okButton_->SetButtonText(QStringLiteral("OK"));
  cancelButton_->SetButtonText(QStringLiteral("Cancel"));
  connect(okButton_, &Button::Click, this, [this] { rules_.Ok(); });
  connect(cancelButton_, &Button::Click, this, [this] { rules_.Cancel(); });

  // The program font, its size too, on the panel, its labels and lists, and the skinned controls.
  SetFormFont(this, context.font);
  // Only a positive size overrides the point size, and only on the panel and its direct child
  // labels and lists.
  if (context.font.FontSize > 0) {
    QList<QWidget*> texts{this};
    for (QLabel* l : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) texts << l;
    for (QListWidget* l : findChildren<QListWidget*>(Qt::FindDirectChildrenOnly)) texts << l;
    for (QWidget* w : texts) {
      QFont f = w->font();
      f.setPointSizeF(context.font.FontSize);
      w->setFont(f);
    }
  }
  // Skinned controls at any depth, not only direct children, take the font here.
  for (SkinnedControl* c : findChildren<SkinnedControl*>()) c->ApplyFont(context.font);
  // Layout measures the captions, so it runs after all fonts are applied.
  Layout();

  // The callbacks are set before Start so that anything Start reports already reaches the panel.
  rules_.listsChanged = [this] { ShowLists(); };
  rules_.deviceSliderChanged = [this] { ShowDeviceSlider(); };
  rules_.finished = [this] { Finish(); };
  rules_.Start(parts_);

  // Made after Start, so the hover choices are registered against the parts the rules were started
  // with.
  hoverHost_ = std::make_unique<HoverHost>(this, context.hover);
  for (int o = 0; o < Rules::kOptionCount; ++o) {
    const auto option = static_cast<Rules::Option>(o);
    for (size_t i = 0; i < parts_[o].images.size(); ++i) {
      // Each picture and caption pair is registered with its option's object and its index, the
      // same index the rules use.
      CheckLabel* caption = Caption(option, static_cast<int>(i));
      hoverHost_->AddChoice(Picture(option, static_cast<int>(i)), caption, &rules_.OptionObject(option),
                            static_cast<int16_t>(i));
      // The caption lights its choice as the picture does.
      caption->setMouseTracking(true);
      caption->installEventFilter(this);
    }
  }
  connect(hoverHost_.get(), &HoverHost::HelpRequest, this, [this] {
    QWhatsThis::showText(QCursor::pos(), QStringLiteral("Click to switch this setting; OK applies it."), this);
  });

  // Every slider starts enabled; ShowDeviceSlider below then enables or disables the device slider
  // as the rules say.
  for (int s = 0; s < Rules::kSliderCount; ++s) {
    sliders_[s]->SetValue(rules_.SliderValue(static_cast<Rules::Slider>(s)));
    sliders_[s]->SetEnabled(true);
  }
  ShowDeviceSlider();
  ShowLists();
}

MIDIConnectionsControl::~MIDIConnectionsControl() = default;

// The design's places, moved and widened where the program font needs more room than the design
// gave: each column grows to its widest caption, the columns right of it move along, and on a row
// a control moves right of the caption before it. The rows keep their heights (the main window
// is as high as the design).
void MIDIConnectionsControl::Layout() {
  // A check box at its row's top, the picture level with the middle of its caption.
  auto place = [this](Rules::Option o, int index, int left, int top) {
    // The caption sits kCaptionGap right of the picture's left edge; the picture is centred on it:
    // a caption 6 pixels taller than the glyph puts the picture 3 pixels lower.
    CheckLabel* caption = Caption(o, index);
    caption->move(left + Px(kCaptionGap), top);
    const int end = caption->x() + FitText(caption);
    Picture(o, index)->move(left, top + std::max(0, (caption->height() - CheckGlyph::kSize) / 2));
    return end;
  };
  auto designPlace = [](Rules::Option o) {
    for (const OptionPlace& p : kOptionPlaces)
      if (p.option == o) return p;
    // An option missing from kOptionPlaces gets a zeroed place, at the panel's top-left corner.
    return OptionPlace{};
  };

  // The two list columns: their check boxes below the lists set their widths.
  std::array<int, 3> columnLeft{}, columnWidth{};
  // x is where the next column starts, moved right by however much earlier columns grew.
  int x = Px(kColumnLefts[0]);
  const Rules::Option below[2][2] = {{Rules::kAutoEnd, Rules::kLogIn}, {Rules::kListAll, Rules::kLogOut}};
  for (int c = 0; c < 2; ++c) {
    columnLeft[c] = x;
    columnWidth[c] = Px(kColumnWidths[c]);
    // How far this column has moved from its design place; its captions move with it.
    const int shift = x - Px(kColumnLefts[c]);
    for (Rules::Option o : below[c]) {
      const OptionPlace p = designPlace(o);
      // The column is as wide as its design or as its farthest caption plus kEdgeGap, whichever is
      // wider.
      columnWidth[c] = std::max(columnWidth[c], place(o, 0, Px(p.left) + shift, Px(p.top)) + kEdgeGap - x);
    }
    // The design gap between columns is kept: 2520 - 45 - 2430 = 45 between the first two, so a
    // first column grown by 30 pixels moves the second one 30 pixels right.
    x += columnWidth[c] + Px(kColumnLefts[c + 1] - kColumnLefts[c] - kColumnWidths[c]);
  }

  // The settings column.
  columnLeft[2] = x;
  const int shift = x - Px(kColumnLefts[2]);
  // The settings column's right edge starts at its design edge, moved with the column, and only
  // grows from there.
  int right = Px(kColumnLefts[2] + kColumnWidths[2]) + shift;
  int rowEnd = 0;
  for (int s = 0; s < Rules::kSlots; ++s) {
    // The first slot keeps its design place; each later one goes to its design place or kRowGap
    // past the previous caption's end, whichever lies further right.
    const int at = s == 0 ? Px(kSlotLefts[s]) + shift : std::max(Px(kSlotLefts[s]) + shift, rowEnd + kRowGap);
    rowEnd = place(Rules::kDevSelect, s, at, Px(kSlotTop));
  }
  right = std::max(right, rowEnd + kEdgeGap);
  const OptionPlace autoId = designPlace(Rules::kAutoID);
  const int autoIdEnd = place(Rules::kAutoID, 0, Px(autoId.left) + shift, Px(autoId.top));
  const OptionPlace useGlobal = designPlace(Rules::kGlobalDevice);
  // Use global setting shares its row with Auto detect Device ID, so it moves right of that
  // caption when the caption is long.
  right = std::max(right, place(Rules::kGlobalDevice, 0, std::max(Px(useGlobal.left) + shift, autoIdEnd + kRowGap),
                                Px(useGlobal.top)) +
                              kEdgeGap);
  for (Rules::Option o : {Rules::kAutoCC, Rules::kOmniMode, Rules::kSyncMode}) {
    const OptionPlace p = designPlace(o);
    right = std::max(right, place(o, 0, Px(p.left) + shift, Px(p.top)) + kEdgeGap);
  }
  // The sliders stay in one line, right of the longest of their labels.
  int sliderShift = 0;
  // A single shift moves every slider, so all five stay in one line even when only one label is
  // long.
  for (size_t i = 0; i < labels3_.size(); ++i) {
    const LabelPlace& p = kLabels[i];
    labels3_[i]->move(Px(p.left) + shift, Px(p.top));
    const int labelEnd = labels3_[i]->x() + FitText(labels3_[i]);
    for (const SliderPlace& sp : kSliderPlaces)
      if (sp.slider == p.slider) sliderShift = std::max(sliderShift, labelEnd + kRowGap - (Px(sp.left) + shift));
  }
  for (const SliderPlace& p : kSliderPlaces) {
    sliders_[p.slider]->setGeometry(Px(p.left) + shift + sliderShift, Px(p.top), Px(kSliderWidth),
                                    Px(HSliderModel::kHeight));
    // The column widens until the rightmost slider plus its margin fits inside.
    right = std::max(right, sliders_[p.slider]->geometry().right() + 1 + Px(kSliderMargin));
  }
  columnWidth[2] = right - columnLeft[2];

  // How far the settings column grew past its design; the panel widens and OK and Cancel move
  // right by this much.
  const int grown = right - Px(kColumnLefts[2] + kColumnWidths[2]);
  resize(Px(kWidth) + grown, Px(kHeight));
  for (int c = 0; c < 3; ++c)
    headings_[c]->setGeometry(columnLeft[c], Px(45), columnWidth[c], Px(Heading::kDesignHeight));
  list1_->setGeometry(columnLeft[0], Px(kListTop), columnWidth[0], Px(kListHeight));
  list2_->setGeometry(columnLeft[1], Px(kListTop), columnWidth[1], Px(kListHeight));
  for (size_t f = 0; f < frames_.size(); ++f) {
    // The first four frames alternate between the two list columns and the last four belong to the
    // settings column; each takes its column's width and keeps its design height.
    const int c = f < 4 ? static_cast<int>(f % 2) : 2;
    const QRect design = PxRect(kFrames[f]);
    frames_[f] = QRect(columnLeft[c], design.y(), columnWidth[c], design.height());
  }
  okButton_->setGeometry(Px(6825) + grown, Px(4410), Px(975), Px(375));
  cancelButton_->setGeometry(Px(8055) + grown, Px(4410), Px(975), Px(375));
}

CheckGlyph* MIDIConnectionsControl::Picture(Rules::Option o, int index) const {
  const auto& images = parts_[o].images;
  // An index outside the option's pictures gives nullptr, as Caption does for captions.
  return index >= 0 && static_cast<size_t>(index) < images.size() ? static_cast<CheckGlyph*>(images[index]) : nullptr;
}

CheckLabel* MIDIConnectionsControl::Caption(Rules::Option o, int index) const {
  const auto& labels = parts_[o].labels;
  return index >= 0 && static_cast<size_t>(index) < labels.size() ? static_cast<CheckLabel*>(labels[index]) : nullptr;
}

void MIDIConnectionsControl::RefreshLists() { rules_.RefreshLists(); }

void MIDIConnectionsControl::Abort() { rules_.Abort(); }

void MIDIConnectionsControl::ShowLists() {
  for (bool input : {true, false}) {
    QListWidget* list = List(input);
    // Blocked so that clearing and refilling the list raises no selection signals.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const PortListItem& item : rules_.List(input)) {
      auto* row = new QListWidgetItem(QString::fromUtf8(AnsiToUtf8(item.name)), list);
      row->setData(Qt::UserRole, item.data);
    }
    const int selected = rules_.ListSelection(input);
    // A selection of -1 leaves no current row; clearSelection then makes sure no row is left
    // highlighted.
    list->setCurrentRow(selected);
    if (selected < 0) list->clearSelection();
  }
  // The message takes the lower part of the lists' place while it shows.
  const QRect lists = list1_->geometry().united(list2_->geometry());
  const int full = Px(kListHeight);
  int listHeight = full;
  // For example, a message 60 pixels high at the lists' joint width leaves each list its full
  // height minus 60 and minus kEdgeGap.
  if (rules_.NoPortsFound()) {
    const int messageHeight = noPorts_->heightForWidth(lists.width());
    noPorts_->setGeometry(lists.x(), lists.y() + full - messageHeight, lists.width(), messageHeight);
    listHeight = full - messageHeight - kEdgeGap;
  }
  noPorts_->setVisible(rules_.NoPortsFound());
  // Without the message each list gets its full height back.
  for (QListWidget* list : {list1_, list2_}) list->resize(list->width(), listHeight);
}

void MIDIConnectionsControl::ShowDeviceSlider() {
  HSlider* slider = sliders_[Rules::kDeviceSlider];
  slider->SetValue(rules_.SliderValue(Rules::kDeviceSlider));
  slider->SetEnabled(rules_.DeviceSliderEnabled());
  // Repainted at once so the new value and enabled state show.
  slider->update();
}

bool MIDIConnectionsControl::eventFilter(QObject* watched, QEvent* event) {
  // A mouse move over a caption lights its picture as if the pointer were on the picture; the
  // event then goes on as usual.
  if (event->type() == QEvent::MouseMove) {
    for (int o = 0; o < Rules::kOptionCount; ++o)
      for (size_t i = 0; i < parts_[o].labels.size(); ++i)
        if (watched == Caption(static_cast<Rules::Option>(o), static_cast<int>(i)))
          context_.hover.BeginHover(Picture(static_cast<Rules::Option>(o), static_cast<int>(i)), hoverHost_.get(),
                                    parts_[o].labels[i], &rules_.OptionObject(static_cast<Rules::Option>(o)),
                                    static_cast<int16_t>(i));
    return DetailPanel::eventFilter(watched, event);
  }
  // From here on only mouse releases are handled.
  if (event->type() != QEvent::MouseButtonRelease) return DetailPanel::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  for (bool input : {true, false}) {
    QListWidget* list = List(input);
    if (watched != list->viewport()) continue;
    // A left release passes the current row only while a row is selected, -1 otherwise; any other
    // button shows the list's help.
    if (mouse->button() == Qt::LeftButton) {
      const bool chosen = !list->selectedItems().isEmpty();
      rules_.ListMouseUp(input, MouseButton::Left, chosen ? list->currentRow() : -1);
    } else {
      QWhatsThis::showText(mouse->globalPosition().toPoint(), list->whatsThis(), list);
    }
    // False lets the list handle the release itself as well.
    return false;
  }
  // A right click on a slider label shows its help text.
  for (QLabel* label : labels3_)
    if (watched == label && mouse->button() == Qt::RightButton)
      QWhatsThis::showText(mouse->globalPosition().toPoint(), label->whatsThis(), label);
  return DetailPanel::eventFilter(watched, event);
}

void MIDIConnectionsControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const Themes& themes = context_.themes;
  // The painting helpers take twips, so pixel sizes are multiplied by kTwipsPerPixel; the gradient
  // runs from kLineY down to the panel's bottom.
  PaintGradient(&p, 0, kLineY, width() * kTwipsPerPixel, height() * kTwipsPerPixel, themes.ShadingColourMenuStart,
                themes.ShadingColourMenuEnd, kGradientTopToBottom);
  p.setPen(QColor(178, 178, 178));
  for (const QRect& f : frames_) {
    PaintGradient(&p, f.left() * kTwipsPerPixel, f.top() * kTwipsPerPixel, (f.right() + 1) * kTwipsPerPixel,
                  (f.bottom() + 1) * kTwipsPerPixel, kWhite, themes.ShadingColourPanelEnd, kGradientTopToBottom);
    // Shrunk by one pixel so the outline falls inside the frame's rectangle.
    p.drawRect(f.adjusted(0, 0, -1, -1));
  }
  p.setPen(QColor(128, 128, 128));
  // The dividing line drawn on the same kLineY where the gradient begins.
  p.drawLine(0, Px(kLineY), width(), Px(kLineY));
}

void RegisterMidiPanels(PanelRegistry& registry, const MidiConnectionsContext& context) {
  // The lambda keeps its own copy of the context object, so the panel can be built whenever the
  // registry asks.
  registry.Register(kConnectionsPanel,
                    [context](QWidget* parent) -> DetailPanel* { return new MIDIConnectionsControl(context, parent); });
}

}  // namespace tnr
