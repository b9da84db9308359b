/*
 * Builds the common frame of a settings panel, measured in twips. The constructor sizes the panel
 * and connects the rules' finished callback to the panel's Finish. Subclasses then call the Add
 * methods to place headings, choices and OK/Cancel while laying themselves out. SetHelpTopic and
 * WatchOption register controls with the event filter, which turns a right-button release into
 * ShowHelp and a mouse move over a caption into the hover of its picture. ApplyFont walks the
 * children that exist when it is called, so it belongs after the controls are made.
 */
#include "settings/SettingsPanel.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/Heading.h"
#include "controls/HoverHost.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

namespace {


// OK and Cancel: their size, the gap between them and the margin to the panel's right edge.
constexpr int32_t kButtonWidth = 975;
constexpr int32_t kButtonHeight = 375;
constexpr int32_t kButtonGap = 255;
constexpr int32_t kButtonMargin = 225;
// The buttons' top lies this far below the separator, lineY_.
constexpr int32_t kButtonDrop = 90;
// A caption starts this far right of its picture.
constexpr int32_t kCaptionGap = 240;

// True when the widget belongs to any kind whose bit is set in kinds; a label passed only
// kListsFont, say, is left alone.
bool OfKind(const QWidget* w, unsigned kinds) {
  if (kinds & kLabelsFont && qobject_cast<const QLabel*>(w)) return true;
  if (kinds & kListsFont && qobject_cast<const QAbstractItemView*>(w)) return true;
  if (kinds & kTextBoxesFont &&
      (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)))
    return true;
  return false;
}

}  // namespace

SettingsPanel::SettingsPanel(const SettingsPanelServices& services, std::unique_ptr<SettingsPanelRules> rules,
                             int32_t widthTwips, int32_t heightTwips, int32_t lineY, QWidget* parent)
    : DetailPanel(parent), services_(services), rules_(std::move(rules)), lineY_(lineY) {
  resize(Px(widthTwips), Px(heightTwips));
  // Nothing of the panel runs after this: the main window removes the panel while it hears it.
  rules_->finished = [this] { Finish(); };
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::Abort() { rules_->Abort(); }

Heading* SettingsPanel::AddHeading(const char* text, int32_t left, int32_t top, int32_t width) {
  auto* h = new Heading(this);
  h->SetText(QString::fromUtf8(text));
  h->setGeometry(Px(left), Px(top), Px(width), Px(Heading::kDesignHeight));
  return h;
}

void SettingsPanel::AddChoice(OptionParts& parts, int32_t left, int32_t top, const char* caption, int32_t helpTopic) {
  auto* glyph = new CheckGlyph(this);
  auto* label = new CheckLabel(this);
  glyph->move(Px(left), Px(top));
  glyph->SetHelpId(helpTopic);
  label->setText(QString::fromUtf8(caption));
  // The caption sits 240 twips right of its picture and one pixel higher, so a choice at left 600
  // has its caption at 840.
  label->move(Px(left + kCaptionGap), Px(top) - 1);
  label->setMouseTracking(true);
  SetHelpTopic(label, helpTopic);
  parts.images.push_back(glyph);
  parts.labels.push_back(label);
}

void SettingsPanel::AddOkCancel() {
  okButton_ = new Button(this);
  cancelButton_ = new Button(this);
  okButton_->SetButtonText(QStringLiteral("OK"));
  cancelButton_->SetButtonText(QStringLiteral("Cancel"));
  // Both buttons are placed from the panel's right edge. A panel 6000 twips wide puts Cancel at
  // 6000 - 225 - 975 = 4800 and OK at 4800 - 255 - 975 = 3570, both 90 twips below the separator.
  const int32_t cancelLeft = width() * kTwipsPerPixel - kButtonMargin - kButtonWidth;
  const int32_t top = lineY_ + kButtonDrop;
  cancelButton_->setGeometry(Px(cancelLeft), Px(top), Px(kButtonWidth), Px(kButtonHeight));
  okButton_->setGeometry(Px(cancelLeft - kButtonGap - kButtonWidth), Px(top), Px(kButtonWidth), Px(kButtonHeight));
  // Only Cancel is connected here, to the rules' Cancel; OK gets no connection in this method.
  connect(cancelButton_, &Button::Click, this, [this] { rules_->Cancel(); });
}

void SettingsPanel::SetHelpTopic(QWidget* control, int32_t topic) {
  // A list or text box gets its mouse events on its viewport.
  QWidget* target = control;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) target = area->viewport();
  // The topic is keyed by the widget the filter will see, so eventFilter finds a list's topic
  // under its viewport, not under the list itself.
  helpTopics_[target] = topic;
  target->installEventFilter(this);
  if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractScrollArea*>(control))
    control->setContextMenuPolicy(Qt::NoContextMenu);  // the right click is the help's
}

void SettingsPanel::ApplyFont(unsigned kinds) {
  const ProgramFont& font = services_.font;
  SetFormFont(this, font);
  auto sized = [&font](QWidget* w) {
    // A size of zero or less leaves every widget's size untouched. Only the point size of the
    // widget's current font changes, so its bold and family stay.
    if (font.FontSize <= 0) return;
    QFont f = w->font();
    f.setPointSizeF(font.FontSize);
    w->setFont(f);
  };
  sized(this);
  for (QWidget* w : findChildren<QWidget*>())
    if (OfKind(w, kinds)) sized(w);
  for (SkinnedControl* c : findChildren<SkinnedControl*>()) c->ApplyFont(font);
  // Captions as wide as their texts in this font.
  for (CheckLabel* label : findChildren<CheckLabel*>()) label->adjustSize();
}

void SettingsPanel::WatchOption(const OptionParts& parts, cCheckRadio& option) {
  // The hover host is made on the first call only and shared by every option watched afterwards;
  // its help requests go to ShowHelp.
  if (!hoverHost_) {
    hoverHost_ = std::make_unique<HoverHost>(this, services_.hover);
    connect(hoverHost_.get(), &HoverHost::HelpRequest, this, [this](int32_t topic) { ShowHelp(topic); });
  }
  for (size_t i = 0; i < parts.images.size(); ++i) {
    auto* picture = dynamic_cast<CheckGlyph*>(parts.images[i]);
    auto* caption = i < parts.labels.size() ? dynamic_cast<CheckLabel*>(parts.labels[i]) : nullptr;
    // An image that is not a CheckGlyph is skipped, but later images keep their own position as
    // index, so indices stay in choice order; a missing caption becomes null.
    if (!picture) continue;
    const auto index = static_cast<int16_t>(i);
    hoverHost_->AddChoice(picture, caption, &option, index);
    choices_.push_back({picture, caption, &option, index});
  }
}

void SettingsPanel::ShowHelp(int32_t topic) const {
  if (topic > 0 && services_.showHelp) services_.showHelp(topic);
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // A caption lights its choice as the picture does.
    for (const Choice& c : choices_)
      if (watched == c.caption && hoverHost_)
        services_.hover.BeginHover(c.picture, hoverHost_.get(), c.caption, c.option, c.index);
    return DetailPanel::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // Only controls given a topic by SetHelpTopic answer; for them the release is consumed, so
    // nothing else handles it.
    auto it = helpTopics_.find(watched);
    if (it != helpTopics_.end()) {
      ShowHelp(it->second);
      return true;
    }
  }
  return DetailPanel::eventFilter(watched, event);
}

void SettingsPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const Themes& themes = services_.themes;
  const int32_t w = width() * kTwipsPerPixel;
  // The band runs from the separator down to the bottom edge, shaded from the menu start colour to
  // the menu end colour.
  PaintGradient(&p, 0, lineY_, w, height() * kTwipsPerPixel, themes.ShadingColourMenuStart,
                themes.ShadingColourMenuEnd, kGradientTopToBottom);
  p.setPen(QColor(178, 178, 178));
  for (const TwipsRect& f : frames_) {
    PaintGradient(&p, f.left, f.top, f.left + f.width, f.top + f.height, kWhite, themes.ShadingColourPanelEnd,
                  kGradientTopToBottom);
    // One pixel is taken off the width and height so that the border's right and bottom edges fall
    // inside the frame's rectangle.
    p.drawRect(Px(f.left), Px(f.top), Px(f.width) - 1, Px(f.height) - 1);
  }
  p.setPen(QColor(128, 128, 128));
  for (int32_t y : lines_) p.drawLine(0, Px(y), width(), Px(y));
  p.drawLine(0, Px(lineY_), width(), Px(lineY_));
}

}  // namespace tnr
