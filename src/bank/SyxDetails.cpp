#include "bank/SyxDetails.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>

#include "bank/BankCommands.h"
#include "bank/BankDocument.h"
#include "bank/PatchDetailRows.h"
#include "bank/PatchMime.h"
#include "controls/Button.h"
#include "files/HelpTopics.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"
#include "foundation/Themes.h"

namespace tnr {

namespace {


QRect TwipsBox(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

const char* const kDesignNames[] = {"SFX", "CS/LM", "Wah", "OD/DS", "Preamp",
                                    "EQ",  "MOD",   "Delay", "Chorus", "Reverb"};
const char* const kButtonTexts[] = {"&Info", "&Globals", "&Harmonist", "&Auto-riff", "&Errors"};
constexpr int32_t kButtonTops[] = {1440, 1860, 2280, 2700, 3150};

// Makes a value line's font smaller, a quarter point at a time down to 6 points, until the line
// stands whole inside its border: its text as wide as the room less a pixel at each side, and the
// line as high as the room. The letters sit in the line, so a larger system font, where the line
// would be higher than the box, no longer cuts their tops and tails off.
void FitValueLine(QLabel* label) {
  QFont f = label->font();
  const QRect room = label->contentsRect();
  const auto fits = [&](const QFont& font) {
    const QFontMetrics m(font);
    return m.horizontalAdvance(label->text()) <= room.width() - 2 && m.height() <= room.height();
  };
  while (f.pointSizeF() > 6 && !fits(f)) f.setPointSizeF(std::max(6.0, f.pointSizeF() - 0.25));
  label->setFont(f);
}

// The notes box shows two whole lines: its letters are set smaller, a quarter point at a time,
// until two lines stand in the box, so that the second line is not cut through.
void FitNotesLines(QPlainTextEdit* notes, QFont f) {
  constexpr int kLines = 2;
  notes->document()->setDocumentMargin(1);
  const int room = notes->contentsRect().height();
  const auto fits = [&](const QFont& font) {
    return kLines * QFontMetricsF(font).lineSpacing() + 2 * notes->document()->documentMargin() <= room;
  };
  while (f.pointSizeF() > 6 && !fits(f)) f.setPointSizeF(std::max(6.0, f.pointSizeF() - 0.25));
  notes->setFont(f);
}

// A value shown on one line: a byte that is no character (below 32, or 127) shows as "?", so that
// a line break in a text from a file or the unit cannot push it out of its line. (A patch's name
// already reads such bytes as blanks.)
QString OneLine(QString text) {
  for (QChar& c : text)
    if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char('?');
  return text;
}

QLabel* CaptionLabel(QWidget* parent, const QRect& box, const QString& text, QColor colour,
                     Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(box);
  l->setAlignment(align | Qt::AlignVCenter);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  return l;
}

}  // namespace

// The MIDI lamp: dark, or lit in the colour of the open ports (input, output, both).
class SyxDetails::Picture : public QWidget {
 public:
  using QWidget::QWidget;
  int32_t picture = -1;  // -1 cleared
  void SetPicture(int32_t p) {
    picture = p;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture < 0) return;
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    static constexpr QRgb kColours[] = {qRgb(40, 52, 40), qRgb(60, 200, 60), qRgb(230, 60, 40),
                                        qRgb(245, 190, 40)};
    const QColor c(kColours[std::clamp(picture, 0, 3)]);
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    QRadialGradient shine(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() / 2);
    shine.setColorAt(0, picture == 0 ? c.lighter(130) : c.lighter(170));
    shine.setColorAt(1, c);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(shine);
    g.drawEllipse(r);
  }
};

// The dustbin: empty or full; patches dropped on it leave their window.
class SyxDetails::Bin : public QWidget {
 public:
  explicit Bin(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }
  bool full = false;
  void SetFull(bool f) {
    full = f;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    QPainterPath body;
    body.moveTo(w * 0.22, h * 0.30);
    body.lineTo(w * 0.78, h * 0.30);
    body.lineTo(w * 0.70, h * 0.94);
    body.lineTo(w * 0.30, h * 0.94);
    body.closeSubpath();
    if (full) {
      g.setPen(QPen(Qt::black, 1));
      g.setBrush(QColor(250, 250, 235));
      g.drawRect(QRectF(w * 0.30, h * 0.10, w * 0.22, h * 0.24));
      g.setBrush(QColor(220, 235, 250));
      g.drawRect(QRectF(w * 0.46, h * 0.14, w * 0.22, h * 0.20));
    }
    g.setPen(QPen(QColor(40, 40, 40), 1.2));
    g.setBrush(QColor(150, 160, 175));
    g.drawPath(body);
    for (double x : {0.40, 0.50, 0.60}) g.drawLine(QPointF(w * x, h * 0.38), QPointF(w * x, h * 0.86));
    g.drawRect(QRectF(w * 0.16, h * 0.24, w * 0.68, h * 0.07));
  }
  // Only the program's own patch data may be dropped; the drag source deletes what it moved.
  void dragEnterEvent(QDragEnterEvent* e) override { Offer(e); }
  void dragMoveEvent(QDragMoveEvent* e) override { Offer(e); }
  void dropEvent(QDropEvent* e) override {
    const PatchClipBlock block = BlockOfMime(e->mimeData());
    if (BankCommands::DustbinDropEffect(block) == DropEffect::kMove) {
      e->setDropAction(Qt::MoveAction);
      e->accept();
    } else {
      e->setDropAction(Qt::IgnoreAction);
      e->ignore();
    }
  }

 private:
  static void Offer(QDropEvent* e) {
    if (e->mimeData() && e->mimeData()->hasFormat(kPatchClipMimeType)) e->acceptProposedAction();
    else e->ignore();
  }
};

SyxDetails::SyxDetails(SyxDetailsServices& services, BankDocument& window, QWidget* parent)
    : BankDetailsPanel(parent), services_(services), window_(window) {
  setFixedSize(Px(kWidthTwips), Px(kHeightTwips));
  auto help = [this](QWidget* w, int32_t topic) { SetHelpTopic(w, topic, this); };
  caption_ = CaptionLabel(this, TwipsBox(90, 60, 2295, 225), QStringLiteral("Notes / Date / Patch ID"),
                          Qt::white, Qt::AlignLeft);
  notes_ = new QPlainTextEdit(this);
  // Ends where the date line begins, so that the date's border does not hide the box's.
  notes_->setGeometry(TwipsBox(90, 270, 2910, 450));
  notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  help(notes_, kHelpPatchNotes);
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] { notesChanged_ = true; });
  date_ = MakeValueBox(this, TwipsBox(90, 720, 2910, 255), Qt::AlignHCenter);
  help(date_, kHelpPatchDate);
  name_ = MakeValueBox(this, TwipsBox(90, 1020, 2910, 240), Qt::AlignLeft);
  help(name_, kHelpPatchNumberName);
  // A name such as "<i>Lead" is a name, not markup.
  name_->setTextFormat(Qt::PlainText);
  for (int i = 0; i < kRows; ++i) {
    names_[i] = CaptionLabel(this, TwipsBox(60, 1560 + 330 * i, 645, 255), kDesignNames[i],
                             Qt::white, Qt::AlignRight);
    states_[i] = MakeValueBox(this, TwipsBox(780, 1530 + 330 * i, 1065, 255), Qt::AlignHCenter);
    help(names_[i], kHelpBlockStates);
    help(states_[i], kHelpBlockStates);
    labelBlocks_[i] = i;
  }
  for (int i = 0; i < kButtons; ++i) {
    buttons_[i] = new Button(this);
    buttons_[i]->setGeometry(TwipsBox(2070, kButtonTops[i], 855, 315));
    buttons_[i]->SetButtonText(kButtonTexts[i]);
    connect(buttons_[i], &Button::Click, this, [this, i] { ButtonClicked(i); });
    help(buttons_[i], kHelpInfoButton + i);
  }
  QFont bold = WithProgramFont(font(), services_.font);
  bold.setPointSize(12);
  bold.setBold(true);
  model_ = CaptionLabel(this, TwipsBox(2055, 3630, 960, 315), QString(), Qt::black, Qt::AlignHCenter);
  model_->setFont(bold);
  presets_ = CaptionLabel(this, TwipsBox(2040, 3930, 960, 315), QStringLiteral("presets"), Qt::black,
                          Qt::AlignHCenter);
  presets_->setFont(bold);
  presets_->hide();
  lamp_ = new Picture(this);
  lamp_->setGeometry(TwipsBox(1995, 4380, 390, 390));
  lamp_->hide();
  help(lamp_, kHelpMidiLamp);
  bin_ = new Bin(this);
  bin_->setGeometry(TwipsBox(2580, 4335, 480, 480));
  help(bin_, kHelpDustbin);
  SetFormFont(this, services_.font);
  FitNotesLines(notes_, font());
  FitLabelFont(caption_);
  model_->setFont(bold);
  presets_->setFont(bold);
}

SyxDetails::~SyxDetails() = default;

void SyxDetails::Clear() {
  for (QLabel* l : states_) l->clear();
  notes_->blockSignals(true);
  notes_->clear();
  notes_->blockSignals(false);
  notesChanged_ = false;
  notes_->setEnabled(false);
  date_->clear();
  name_->clear();
  for (int i = 2; i < kButtons; ++i) buttons_[i]->hide();
}

void SyxDetails::SetPatchFormat(int32_t model) {
  const DetailLabelSet* set = DetailLabelsOf(model);
  if (!set) return;
  model_->setText(set->model);
  FitLabelFont(model_);
  for (int i = 0; i < kRows; ++i) {
    const QString name = set->names[static_cast<size_t>(i)];
    names_[i]->setText(name);
    FitLabelFont(names_[i]);
    states_[i]->setVisible(!name.isEmpty());
    labelBlocks_[i] = set->blocks[static_cast<size_t>(i)];
  }
}

void SyxDetails::SetIsPresets(bool presets) {
  notes_->setReadOnly(presets);
  bin_->setVisible(!presets);
  buttons_[0]->setVisible(!presets);
  buttons_[1]->setVisible(!presets);
  presets_->setVisible(presets);
  // Fitted once it shows: measuring the sizes it tries loads fonts that a bank window never uses.
  if (presets) FitLabelFont(presets_);
}

void SyxDetails::SetPatchInfo(const QString& text) {
  FitNotesLines(notes_, font());
  notes_->blockSignals(true);
  notes_->setPlainText(text);
  notes_->blockSignals(false);
  notesChanged_ = false;
  notes_->setEnabled(true);
}

void SyxDetails::SetPatchDate(const QString& text) {
  // A long month name and the system's time format can be wider than the box at the panel's font.
  date_->setFont(font());
  date_->setText(OneLine(text));
  FitValueLine(date_);
}

void SyxDetails::SetInfoTip(const QString& text) { date_->setToolTip(text); }

void SyxDetails::SetPatchName(const QString& text) {
  name_->setFont(font());
  name_->setText(OneLine(text));
  FitValueLine(name_);
}

void SyxDetails::SetLabels(const std::vector<std::string>& states) {
  const size_t n = std::min(states.size(), states_.size());
  for (size_t i = 0; i < n; ++i) {
    states_[i]->setFont(font());
    states_[i]->setText(OneLine(QString::fromStdString(states[i])));
    FitValueLine(states_[i]);
  }
}

bool SyxDetails::SetMidiIndicator(bool toggle) {
  const int32_t state = services_.portStates() & 3;
  lamp_->setVisible(state != 0);
  if (state == 0) {
    lamp_->SetPicture(-1);
    return false;
  }
  lamp_->SetPicture(toggle ? 0 : state);
  return true;
}

QWidget* SyxDetails::Lamp() const { return lamp_; }
QWidget* SyxDetails::Dustbin() const { return bin_; }

int32_t SyxDetails::LampPicture() const { return lamp_->picture; }
bool SyxDetails::BinFull() const { return bin_->full; }

void SyxDetails::SetBinState(bool full) { bin_->SetFull(full); }

void SyxDetails::PressButton(int i) {
  if (i < 0 || i >= kButtons || buttons_[i]->isHidden()) return;
  ButtonClicked(i);
}

void SyxDetails::SetButtonVisible(int i, bool visible) {
  if (i >= 0 && i < kButtons) buttons_[i]->setVisible(visible);
}

void SyxDetails::ReDraw() {
  update();
  if (popUpForm_) popUpForm_->ReDraw();
}

bool SyxDetails::KeepsKeys() const { return notesFocused_; }

void SyxDetails::CommitNotes() {
  if (!notesChanged_) return;
  notesChanged_ = false;
  emit InfoText(notes_->toPlainText());
}

void SyxDetails::ButtonClicked(int i) {
  if (i == 4) {
    emit ShowErrors();
    return;
  }
  // A window of the panel is still in its loop below: a key, or a click that comes once the window
  // has closed but before its loop has returned (the rest of a double click), must not replace it
  // there. The open window comes forward; a closed one is left to return.
  if (popUpForm_) {
    if (popUpForm_->isVisible()) {
      popUpForm_->raise();
      popUpForm_->activateWindow();
    }
    return;
  }
  if (!services_.makeSubWindow) return;
  popUpForm_ = services_.makeSubWindow(i, window());
  if (!popUpForm_) return;
  // The harmonist and auto-riff windows write the patch through the window's bytes, which only
  // note the change: the window takes it on as an outside change, so that the patch is marked,
  // sent again and closing asks to save. The note is cleared first so that only this window's
  // writes count; what it noted before is noted again afterwards.
  const bool notedBefore = window_.SaveStatus();
  window_.SetSaveStatus(false);
  popUpForm_->SetInfo(window_);
  popUpForm_->exec();
  const bool editsPatch = popUpForm_->EditsPatch();
  popUpForm_.reset();
  const bool written = window_.SaveStatus();
  if (written && editsPatch) {
    window_.PlugInExiting();
    return;
  }
  window_.SetSaveStatus(notedBefore || written);
}

void SyxDetails::RowReleased(int i) {
  const int32_t block = labelBlocks_[static_cast<size_t>(i)];
  if (block != -1) emit EditPatch(block);
}

bool SyxDetails::eventFilter(QObject* watched, QEvent* event) {
  if (watched == notes_ && event->type() == QEvent::FocusIn) notesFocused_ = true;
  if (watched == notes_ && event->type() == QEvent::FocusOut) {
    notesFocused_ = false;
    CommitNotes();
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (HelpOnRightRelease(watched, event, services_.showHelp)) return true;
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      for (int i = 0; i < kRows; ++i)
        if (watched == names_[i] || watched == states_[i]) {
          RowReleased(i);
          return true;
        }
      if (watched == name_) {
        emit RenamePatch();
        return true;
      }
      if (watched == bin_) {
        emit Undelete();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SyxDetails::paintEvent(QPaintEvent*) {
  QPainter g(this);
  PaintGradient(&g, 0, 0, kWidthTwips, kHeightTwips, Rgb(255, 255, 255),
                services_.themes.ShadingColourPanelEnd, kGradientTopToBottom);
  // The frames carry the white captions of the notes area and of the block rows.
  g.setPen(QColor(40, 70, 130));
  g.setBrush(QColor(79, 119, 192));
  g.drawRect(TwipsBox(30, 30, 3045, 1305).adjusted(0, 0, -1, -1));
  g.drawRect(TwipsBox(30, 1440, 1905, 3405).adjusted(0, 0, -1, -1));
}

void SyxDetails::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

}  // namespace tnr

namespace tnr {

void FitLabelFont(QLabel* label) {
  QFont f = label->font();
  const QString text = label->text().remove(QLatin1Char('&'));
  const int margin = label->margin();
  const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
  const bool toASide = (QStyle::visualAlignment(label->layoutDirection(), label->alignment()) &
                        (Qt::AlignLeft | Qt::AlignRight)) != 0;
  const auto fits = [&](const QFont& font) {
    // A label with a frame keeps half an "x" from the side its text is aligned to, as it draws it.
    int indent = label->indent();
    if (indent < 0)
      indent = label->frameWidth() > 0 ? QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2 - margin : 0;
    const QFontMetricsF m(font);
    return m.horizontalAdvance(text) <= room.width() - 2 - (toASide ? std::max(indent, 0) : 0) &&
           m.height() <= room.height();
  };
  while (f.pointSizeF() > 6 && !fits(f)) f.setPointSizeF(std::max(6.0, f.pointSizeF() - 0.25));
  label->setFont(f);
}

namespace {
const char* const kHelpProperty = "tnrHelpTopic";
}

void PaintSubWindowBackground(QPainter& painter, const Themes& themes, const QRect& panelTwips,
                              int32_t stripTop, const QSize& clientTwips, int32_t lineRight) {
  const QColor outline(79, 119, 192);
  if (!panelTwips.isEmpty()) {
    PaintGradient(&painter, panelTwips.left(), panelTwips.top(), panelTwips.left() + panelTwips.width(),
                  panelTwips.top() + panelTwips.height(), Rgb(255, 255, 255), themes.ShadingColourPanelEnd,
                  kGradientTopToBottom);
  }
  PaintGradient(&painter, 0, stripTop, clientTwips.width(), clientTwips.height(),
                themes.ShadingColourMenuStart, themes.ShadingColourMenuEnd, kGradientTopToBottom);
  painter.setPen(outline);
  painter.setBrush(Qt::NoBrush);
  if (!panelTwips.isEmpty())
    painter.drawRect(QRect(Px(panelTwips.left()), Px(panelTwips.top()), Px(panelTwips.width()) - 1,
                           Px(panelTwips.height()) - 1));
  painter.drawLine(0, Px(stripTop), Px(lineRight), Px(stripTop));
}

QLabel* MakeValueBox(QWidget* parent, const QRect& box, Qt::Alignment align) {
  auto* l = new QLabel(parent);
  l->setGeometry(box);
  l->setFrameShape(QFrame::Box);
  l->setAlignment(align | Qt::AlignVCenter);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Base));
  p.setColor(QPalette::WindowText, p.color(QPalette::Text));
  l->setPalette(p);
  return l;
}

void SetHelpTopic(QWidget* control, int32_t topic, QObject* filter) {
  control->setProperty(kHelpProperty, topic);
  control->installEventFilter(filter);
}

bool HelpOnRightRelease(QObject* watched, QEvent* event, const std::function<void(int32_t)>& show) {
  if (event->type() != QEvent::MouseButtonRelease ||
      static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
    return false;
  const QVariant topic = watched->property(kHelpProperty);
  if (!topic.isValid()) return false;
  if (show) show(topic.toInt());
  return true;
}

}  // namespace tnr
