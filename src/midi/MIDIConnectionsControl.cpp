/*
 * Builds the MIDI connections panel from twip positions: the input and output port lists, the
 * device-id choice row, the option switches, five sliders and OK and Cancel. The panel holds no
 * settings logic of its own. Slider changes, list clicks and the buttons go to rules_, which calls
 * listsChanged, deviceSliderChanged and finished to have the lists, the device slider or the
 * panel's end shown. The glyphs and captions are gathered in parts_, indexed by option, and handed
 * both to rules_.Start and to the hover host. eventFilter routes caption hovers, list clicks and
 * the labels' help requests.
 */
#include "midi/MIDIConnectionsControl.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QWhatsThis>

#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/Heading.h"
#include "controls/HoverHost.h"
#include "controls/HSlider.h"
#include "controls/ValueControl.h"
#include "model/Ansi.h"
#include "shell/MainMenuTables.h"
#include "shell/ShellPainting.h"
#include "shell/SystemFont.h"

namespace tnr {

namespace {

using Rules = MidiConnections;

// Every layout figure in this file is in twips, and each is converted here where a widget is
// placed.
int Px(int32_t twips) { return TwipsToPixels(twips); }

// The boxes around the groups of the panel, in twips: below the two lists the bulk-dump and
// list-all switches and the two logging switches; in the settings column the device ids, the
// pedal controllers, the channels and the patch-number switch.
constexpr TwipsRect kFrames[8] = {
    {45, 3180, 2430, 420},    {2520, 3180, 2430, 420},  {45, 3840, 2430, 420},   {2520, 3840, 2430, 420},
    {4995, 345, 4215, 1140},  {4995, 1530, 4215, 1050}, {4995, 2625, 4215, 1140}, {4995, 3840, 4215, 420},
};

// The device-id row: the left edge of each choice's picture.
constexpr int32_t kSlotLefts[Rules::kSlots] = {5130, 6090, 6735, 7380, 8025, 8670};
// The captions of the six device-id choices, in the order of kSlotLefts.
constexpr const char* kSlotCaptions[Rules::kSlots] = {"Global", "3", "5", "6", "8", "10"};
constexpr int32_t kSlotTop = 420;
// A caption starts this far right of its picture.
constexpr int32_t kCaptionGap = 240;

constexpr int32_t kSliderWidth = 2565;

// A slider's place in twips; its index also selects its maximum and format from Rules.
struct SliderPlace {
  Rules::Slider slider;
  int32_t left, top;
};
constexpr SliderPlace kSliderPlaces[] = {
    {Rules::kDeviceSlider, 6510, 750},    {Rules::kCtlSlider, 6540, 1590},       {Rules::kExpSlider, 6540, 1920},
    {Rules::kInChannelSlider, 6540, 2670}, {Rules::kOutChannelSlider, 6540, 3360},
};

struct LabelPlace {
  const char* text;
  int32_t left, top;
};
// Label3(0) to Label3(4).
constexpr LabelPlace kLabels[] = {
    {"Device ID", 5115, 810},  {"MIDI Out Channel", 4995, 3405}, {"CTL CC#", 5475, 1650},
    {"EXP CC#", 5475, 1980},   {"MIDI In Channel", 4995, 2715},
};

// Label3(0) to Label3(4) end where their sliders begin.
constexpr int32_t kLabelRooms[] = {6510, 6540, 6540, 6540, 6540};

// The texts here are ANSI and are converted to UTF-8 for Qt.
QString FromAnsi(const char* s) { return QString::fromUtf8(AnsiToUtf8(s)); }

// A caption sized to its text; one that would run into the next control or over its frame's edge
// (a program font wider than the design's) is shortened with an ellipsis and shows whole as a tip.
void FitCaption(QLabel* label, int32_t rightTwips) {
  // The full text is saved first, because an elided caption replaces it.
  const QString text = label->text();
  label->adjustSize();
  // Room runs from the label's left edge to two pixels before the limit. Example: with the limit
  // at pixel 614 and the label at 342, room is 270, and a 300-pixel caption is cut to 270.
  const int room = Px(rightTwips) - label->x() - 2;
  // A label already at or past its limit (room 0 or less) is left as it is.
  if (label->width() <= room || room <= 0) return;
  label->setToolTip(text);
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, room));
  label->resize(room, label->height());
}

}  // namespace

MIDIConnectionsControl::MIDIConnectionsControl(const MidiConnectionsContext& context, QWidget* parent)
    : DetailPanel(parent),
      context_(context),
      rules_(context.link, context.settings, context.log, context.systemData, context.store) {
  resize(Px(kWidth), Px(kHeight));

  // The headings share a top of 45 twips; only the left edge and width differ.
  auto heading = [this](const char* text, int32_t left, int32_t width) {
    auto* h = new Heading(this);
    h->SetText(FromAnsi(text));
    h->setGeometry(Px(left), Px(45), Px(width), Px(Heading::kDesignHeight));
    return h;
  };
  heading("MIDI Input ports", 45, 2430);
  heading("MIDI Output ports", 2520, 2430);
  heading("MIDI Setup", 4995, 4215);

  auto list = [this](int32_t left, const char* help) {
    auto* l = new QListWidget(this);
    l->setGeometry(Px(left), Px(300), Px(2430), Px(2820));
    l->setWhatsThis(FromAnsi(help));
    // The filter goes on the viewport, which receives the list's mouse events; eventFilter
    // compares against viewport() for that reason.
    l->viewport()->installEventFilter(this);
    return l;
  };
  list1_ = list(45, "The MIDI input the unit's MIDI OUT is connected to. Click a port to choose it.");
  list2_ = list(2520, "The MIDI output the unit's MIDI IN is connected to. Click a port to choose it.");

  for (const LabelPlace& place : kLabels) {
    auto* label = new QLabel(FromAnsi(place.text), this);
    label->move(Px(place.left), Px(place.top));
    // The label's own text serves as its what's-this help, which eventFilter shows on a right
    // click.
    label->setWhatsThis(label->text());
    label->installEventFilter(this);
    labels3_.push_back(label);
  }

  // The device-id row is built here rather than with AddOption because its option has six choices,
  // one per slot.
  for (int s = 0; s < Rules::kSlots; ++s) {
    auto* glyph = new CheckGlyph(this);
    auto* caption = new CheckLabel(this);
    glyph->move(Px(kSlotLefts[s]), Px(kSlotTop));
    caption->move(Px(kSlotLefts[s] + kCaptionGap), Px(kSlotTop));
    caption->SetText(kSlotCaptions[s]);
    parts_[Rules::kDevSelect].images.push_back(glyph);
    parts_[Rules::kDevSelect].labels.push_back(caption);
  }
  // AddOption assigns rather than appends, so each of these options ends up with one glyph and one
  // caption.
  AddOption(Rules::kAutoID, 5130, 1170, "Auto detect Device ID");
  AddOption(Rules::kGlobalDevice, 7380, 1170, "Use global setting");
  AddOption(Rules::kAutoCC, 5130, 2280, "Auto detect CTL CC and EXP CC");
  AddOption(Rules::kOmniMode, 5130, 3015, "Accept input on any channel (Omni mode)");
  AddOption(Rules::kAutoEnd, 150, 3255, "Auto-detect end of Bulk Dump");
  AddOption(Rules::kListAll, 2640, 3255, "List all ports");
  AddOption(Rules::kLogIn, 150, 3915, "Log MIDI in messages");
  AddOption(Rules::kLogOut, 2640, 3915, "Log MIDI out messages");
  AddOption(Rules::kSyncMode, 5130, 3915, "Keep selected patch number synchronised");
  // Where each caption's room ends: the next picture, the slider or the frame's edge.
  const std::pair<CheckLabel*, int32_t> captionRooms[] = {
      {Caption(Rules::kAutoID), 7380},  {Caption(Rules::kGlobalDevice), 9210}, {Caption(Rules::kAutoCC), 9210},
      {Caption(Rules::kOmniMode), 9210}, {Caption(Rules::kAutoEnd), 2475},     {Caption(Rules::kListAll), 4950},
      {Caption(Rules::kLogIn), 2475},    {Caption(Rules::kLogOut), 4950},      {Caption(Rules::kSyncMode), 9210},
  };

  const ValueTextFunction valueText = ProgramValueText(context.formatter);
  for (const SliderPlace& place : kSliderPlaces) {
    auto* slider = new HSlider(this);
    slider->setGeometry(Px(place.left), Px(place.top), Px(kSliderWidth), Px(HSliderModel::kHeight));
    slider->SetTickColour(QStringLiteral("&H808080&"));
    slider->SetMax(Rules::kSliderMax[place.slider]);
    slider->SetTFormat(Rules::kSliderFormat[place.slider]);
    slider->SetValueText(valueText);
    const Rules::Slider which = place.slider;
    // which is copied into the lambda, so each slider reports its own index.
    connect(slider, &HSlider::Change, this, [this, which](int32_t v) { rules_.SliderChanged(which, v); });
    sliders_[which] = slider;
  }

  okButton_ = new Button(this);
  cancelButton_ = new Button(this);
  okButton_->SetButtonText(QStringLiteral("OK"));
  cancelButton_->SetButtonText(QStringLiteral("Cancel"));
  okButton_->setGeometry(Px(6825), Px(4410), Px(975), Px(375));
  cancelButton_->setGeometry(Px(8055), Px(4410), Px(975), Px(375));
  connect(okButton_, &Button::Click, this, [this] { rules_.Ok(); });
  connect(cancelButton_, &Button::Click, this, [this] { rules_.Cancel(); });

  // The program font on the panel, its labels and lists, and the skinned controls' captions.
  SetFormFont(this, context.font);
  // Fonts are applied before the captions are fitted, since fitting measures the text in the
  // current font.
  for (SkinnedControl* c : findChildren<SkinnedControl*>()) c->ApplyFont(context.font);
  // Each limit is a frame's right edge or the next control's left edge: 2475 = 45 + 2430 and 4950
  // = 2520 + 2430 end the two left boxes, and 9210 = 4995 + 4215 ends the settings column. The
  // table comes after the AddOption calls because Caption returns null for an option with no
  // captions yet.
  for (const auto& [caption, right] : captionRooms) FitCaption(caption, right);
  for (int s = 0; s < Rules::kSlots; ++s)
    FitCaption(Caption(Rules::kDevSelect, s), s + 1 < Rules::kSlots ? kSlotLefts[s + 1] : 9210);
  // kLabelRooms follows the order of kLabels, so each labels3_[i] ends where the slider beside it
  // starts.
  for (size_t i = 0; i < labels3_.size(); ++i) FitCaption(labels3_[i], kLabelRooms[i]);

  // The callbacks are assigned before rules_.Start receives parts_.
  rules_.listsChanged = [this] { ShowLists(); };
  rules_.deviceSliderChanged = [this] { ShowDeviceSlider(); };
  rules_.finished = [this] { emit Finished(); };
  rules_.Start(parts_);

  // Each choice of each option is registered with its picture, caption, option object and index
  // within the option, so the device-id choices get indexes 0..5.
  hoverHost_ = std::make_unique<HoverHost>(this, context.hover);
  for (int o = 0; o < Rules::kOptionCount; ++o) {
    const auto option = static_cast<Rules::Option>(o);
    for (size_t i = 0; i < parts_[o].images.size(); ++i) {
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

  // Every slider starts enabled; ShowDeviceSlider then sets the device slider's enabled state from
  // rules_.
  for (int s = 0; s < Rules::kSliderCount; ++s) {
    sliders_[s]->SetValue(rules_.SliderValue(static_cast<Rules::Slider>(s)));
    sliders_[s]->SetEnabled(true);
  }
  ShowDeviceSlider();
  ShowLists();
}

MIDIConnectionsControl::~MIDIConnectionsControl() = default;

void MIDIConnectionsControl::AddOption(Rules::Option o, int32_t left, int32_t top, const char* caption) {
  auto* glyph = new CheckGlyph(this);
  auto* label = new CheckLabel(this);
  glyph->move(Px(left), Px(top));
  label->move(Px(left + kCaptionGap), Px(top));
  label->SetText(caption);
  // The assignment replaces any parts the option had before.
  parts_[o].images = {glyph};
  parts_[o].labels = {label};
}

CheckGlyph* MIDIConnectionsControl::Picture(Rules::Option o, int index) const {
  const auto& images = parts_[o].images;
  // An index outside the option's list gives null, as does an option with no parts.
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
    // Signals are blocked so that clearing and refilling the list reports no selection changes.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const PortListItem& item : rules_.List(input)) {
      auto* row = new QListWidgetItem(QString::fromUtf8(AnsiToUtf8(item.name)), list);
      // The port's data is kept under Qt::UserRole, while a click reports only the row index to
      // rules_.
      row->setData(Qt::UserRole, item.data);
    }
    const int selected = rules_.ListSelection(input);
    list->setCurrentRow(selected);
    // A negative selection leaves no row selected.
    if (selected < 0) list->clearSelection();
  }
}

void MIDIConnectionsControl::ShowDeviceSlider() {
  HSlider* slider = sliders_[Rules::kDeviceSlider];
  slider->SetValue(rules_.SliderValue(Rules::kDeviceSlider));
  slider->SetEnabled(rules_.DeviceSliderEnabled());
  slider->update();
}

bool MIDIConnectionsControl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // Searches every caption; the one under the mouse starts the hover of its picture with the
    // same option object and index the hover host was given.
    for (int o = 0; o < Rules::kOptionCount; ++o)
      for (size_t i = 0; i < parts_[o].labels.size(); ++i)
        if (watched == Caption(static_cast<Rules::Option>(o), static_cast<int>(i)))
          context_.hover.BeginHover(Picture(static_cast<Rules::Option>(o), static_cast<int>(i)), hoverHost_.get(),
                                    parts_[o].labels[i], &rules_.OptionObject(static_cast<Rules::Option>(o)),
                                    static_cast<int16_t>(i));
    return DetailPanel::eventFilter(watched, event);
  }
  if (event->type() != QEvent::MouseButtonRelease) return DetailPanel::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  for (bool input : {true, false}) {
    QListWidget* list = List(input);
    if (watched != list->viewport()) continue;
    if (mouse->button() == Qt::LeftButton) {
      const bool chosen = !list->selectedItems().isEmpty();
      // -1 is passed when the click left no row selected.
      rules_.ListMouseUp(input, MouseButton::Left, chosen ? list->currentRow() : -1);
    } else {
      // Any button other than the left one shows the list's help at the mouse.
      QWhatsThis::showText(mouse->globalPosition().toPoint(), list->whatsThis(), list);
    }
    // Returning false lets the list handle the release itself as well.
    return false;
  }
  for (QLabel* label : labels3_)
    if (watched == label && mouse->button() == Qt::RightButton)
      QWhatsThis::showText(mouse->globalPosition().toPoint(), label->whatsThis(), label);
  return DetailPanel::eventFilter(watched, event);
}

void MIDIConnectionsControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const Themes& themes = context_.themes;
  // The gradient runs from kLineY to the bottom; widget pixels are multiplied by kTwipsPerPixel
  // because PaintGradient takes twips.
  PaintGradient(&p, 0, kLineY, width() * kTwipsPerPixel, height() * kTwipsPerPixel, themes.ShadingColourMenuStart,
                themes.ShadingColourMenuEnd, kGradientTopToBottom);
  p.setPen(QColor(178, 178, 178));
  for (const TwipsRect& f : kFrames) {
    // Each group box is shaded from white at its top to the theme's panel end colour.
    PaintGradient(&p, f.left, f.top, f.left + f.width, f.top + f.height, kWhite, themes.ShadingColourPanelEnd,
                  kGradientTopToBottom);
    // Width and height less one keep the outline inside the box's own pixels.
    p.drawRect(Px(f.left), Px(f.top), Px(f.width) - 1, Px(f.height) - 1);
  }
  p.setPen(QColor(128, 128, 128));
  p.drawLine(0, Px(kLineY), width(), Px(kLineY));
}

void RegisterMidiPanels(PanelRegistry& registry, const MidiConnectionsContext& context) {
  // The factory holds its own copy of context and builds a new panel under the given parent each
  // time it is called.
  registry.Register(kConnectionsPanel,
                    [context](QWidget* parent) -> DetailPanel* { return new MIDIConnectionsControl(context, parent); });
}

}  // namespace tnr
