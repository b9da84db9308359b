// The system-settings window as the pointer meets it: on every page and sub-page of every model,
// at the program font and at one a quarter larger, no caption lies over a control, every caption
// shows its whole text (the model buttons' too, clear of their borders), and a click at the centre
// or a corner of a control's face or value text reaches that control and changes it and nothing
// else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QStyle>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

#include "../support/LabelText.h"
#include "../support/PlugInRig.h"
#include "../support/ProgramDataFiles.h"
#include "../support/QtTestSupport.h"
#include "controls/Button.h"
#include "foundation/ShellPainting.h"
#include "platform/QtLinkTimers.h"
#include "plugins/sysdata/RackdataPlugIn.h"
#include "plugins/sysdata/SysForm.h"

namespace tnr::rackdata {
namespace {

// The first widget a mouse press is delivered to, whoever the press then goes on to.
class PressWitness : public QObject {
 public:
  PressWitness() { qApp->installEventFilter(this); }
  ~PressWitness() override { qApp->removeEventFilter(this); }
  QWidget* Take() {
    QWidget* w = first_;
    first_ = nullptr;
    return w;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && !first_)
      if (auto* w = qobject_cast<QWidget*>(watched); w && !w->isWindow()) first_ = w;
    return false;
  }

 private:
  QWidget* first_ = nullptr;
};

// One page of one model, with the sub-page its selector shows (0 for the first or none).
struct Sheet {
  int32_t model = 0;
  int page = 0;
  int sub = 0;
};

std::string NameOf(const Sheet& s) {
  return "GT-" + std::to_string(s.model) + " page " + std::to_string(s.page) + " sub-page " + std::to_string(s.sub);
}

std::string NameOf(const QWidget* w) {
  if (!w) return "nothing";
  std::string name = w->objectName().toStdString();
  if (const auto* l = qobject_cast<const QLabel*>(w)) name += " \"" + l->text().toStdString() + "\"";
  return name.empty() ? w->metaObject()->className() : name;
}

// A window's rectangle of a part of a child, given in the child's pixels.
QRect InWindow(const QWidget* w, const QRect& part) { return part.translated(w->pos()); }

// The centre and the four corners of a face; the corners of a round one are the points of it
// nearest to the corners of its box.
std::vector<QPoint> Probes(const QRegion& face) {
  const QRect r = face.boundingRect();
  std::vector<QPoint> out{r.center()};
  for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
    QPoint p = corner;
    for (int step = 1; step <= 64 && !face.contains(p); ++step)
      p = corner + (r.center() - corner) * step / 64;
    out.push_back(p);
  }
  return out;
}

using testing::DrawnText;
using testing::DrawnTextF;

// The part of a label's text that shows.
QRect TextRect(const QLabel* l) { return DrawnText(l) & l->geometry(); }

class RackdataHits : public ::testing::Test {
 protected:
  RackdataHits() {
    rig.font.FontName = "DejaVu Sans";
    rig.font.FontItalic = false;
    rig.font.FontStrikethrough = false;
    testing::LoadProgramData(rig.data);
    // Every model's data seeded with small values, so that options and switches show both ways.
    uint32_t x = 0x7AC3u;
    for (int i = 0; i < kSysDataBufferSize; ++i) {
      x = x * 1664525u + 1013904223u;
      rig.systemData.Set(i, static_cast<uint8_t>((x >> 24) % 2));
    }
    state.openStore = [](SettingsScope scope) -> std::unique_ptr<SettingsStore> {
      return std::make_unique<QtSettingsStore>(
          scope == SettingsScope::kUser ? QSettings::UserScope : QSettings::SystemScope, QSettings::IniFormat);
    };
  }
  ~RackdataHits() override {
    if (plugIn) plugIn->Quit();
    QApplication::setFont(programFont);
  }

  // A window made at the program font scaled by `scale`.
  SysForm& Open(double scale) {
    if (plugIn) plugIn->Quit();
    state.window.reset();
    QFont font = programFont;
    font.setPointSizeF(programFont.pointSizeF() * scale);
    QApplication::setFont(font);
    rig.font.FontSize = 9 * static_cast<float>(scale);
    plugIn = std::make_unique<PlugIn>(state);
    plugIn->Interface(&rig.host);
    plugIn->Format(10);
    SysForm& w = *state.window;
    w.runNoteMenu = [this](QMenu&) {
      ++menus;
      return 0;
    };
    w.move(40, 40);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    return w;
  }

  // Every page and sub-page of every model.
  std::vector<Sheet> Sheets(SysForm& w) {
    std::vector<Sheet> sheets;
    for (int32_t model : {3, 5, 6, 8, 10}) {
      plugIn->Format(model);
      w.Pages().ModelChanged();
      for (int tab = 0; tab < kTabCount; ++tab) {
        if (!w.TabButton[size_t(tab)]->isVisibleTo(&w) || !w.Pages().TabAvailable(tab)) continue;
        w.ShowTab(PageOfTab(tab));
        const ControlPlacement& sel = w.Pages().Selector();
        for (int sub = 0; sub < (sel.visible ? sel.count : 1); ++sub) sheets.push_back({model, PageOfTab(tab), sub});
      }
    }
    return sheets;
  }

  // The sheet on screen, drawn from `data` (unless it is on screen from them already).
  void Show(SysForm& w, const Sheet& s, const SysDataBuffer& data) {
    const ControlPlacement& sel = w.Pages().Selector();
    if (state.currentModel == s.model && w.Pages().CurrentPage() == s.page && (sel.visible ? sel.selected : 0) == s.sub &&
        state.buffer == data)
      return;
    if (state.currentModel != s.model) {
      plugIn->Format(s.model);
      w.Pages().ModelChanged();
    }
    state.buffer = data;
    if (w.Pages().CurrentPage() != s.page) w.ShowTab(s.page);
    static_cast<SysDataView&>(w).RebuildPage();
    // Some pages keep the sub-page last chosen.
    if (w.Pages().Selector().visible && w.Pages().Selector().selected != s.sub)
      w.selector.ClickOn(static_cast<int16_t>(s.sub));
    ASSERT_EQ(w.Pages().CurrentPage(), s.page);
    ASSERT_EQ(w.Pages().Selector().visible ? w.Pages().Selector().selected : 0, s.sub);
  }

  // A press and release of the left button at `at` in the window, through the window as the
  // platform delivers them, after the pointer came there.
  void ClickAt(SysForm& w, QPoint at) {
    QTest::mouseMove(w.windowHandle(), at);
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, at);
  }

  testing::TempSettings settings;
  QtTimerFactory timers;
  testing::HostRig rig{timers};
  RackdataState state;
  std::unique_ptr<PlugIn> plugIn;
  const QFont programFont = QApplication::font();
  int menus = 0;
};

// The window's captions: every label with a text but the grid's boxes, which take clicks.
std::vector<QLabel*> Captions(SysForm& w) {
  std::vector<QLabel*> out;
  for (QLabel* l : w.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (!qobject_cast<GridBox*>(l) && l->isVisibleTo(&w) && !l->text().isEmpty()) out.push_back(l);
  return out;
}

// The window's controls: whatever takes a click for itself.
std::vector<QWidget*> Controls(SysForm& w) {
  std::vector<QWidget*> out;
  for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (c->isVisibleTo(&w) && (qobject_cast<RKnob*>(c) || qobject_cast<VSlider*>(c) || qobject_cast<SwitchPicture*>(c) ||
                               qobject_cast<CheckGlyph*>(c) || qobject_cast<GridBox*>(c) || qobject_cast<Button*>(c) ||
                               qobject_cast<SysPicture*>(c)))
      out.push_back(c);
  return out;
}

// Where a control takes clicks: its rectangle, or as much of it as its mask lets through.
QRegion ClickArea(const QWidget* c) {
  return c->mask().isEmpty() ? QRegion(c->geometry()) : c->mask().translated(c->pos());
}

// The frames the page draws, its boxes' and the grid's: the rectangles whose outermost pixels
// are the frame's lines.
std::vector<QRect> Frames(SysForm& w) {
  const auto drawn = [](const QRect& twips) {
    return QRect(Px(twips.left()), Px(twips.top()), Px(twips.width()), Px(twips.height()));
  };
  std::vector<QRect> out;
  for (int i = 0; i < kBoxCount; ++i)
    if (w.Pages().Box(i).visible) out.push_back(drawn(FrameOf(w.Pages().Box(i))));
  if (w.Pages().Grid().mode != GridMode::kHidden) out.push_back(drawn(GridFrame()));
  return out;
}

// The innermost frame a caption lies in, by its middle; an empty rectangle for none.
QRect BoxOf(const QLabel* l, const std::vector<QRect>& frames) {
  QRect box;
  for (const QRect& f : frames)
    if (f.contains(l->geometry().center()) && (box.isNull() || box.contains(f))) box = f;
  return box;
}

// Every caption shows its whole text at a readable size, apart from the others (a blank one shows
// nothing to run into), and lies over no control. It lies inside its box, clear of the box's
// lines, with a blank pixel at least between its text and them. Two captions on one line stand at
// least two spaces apart, so that they do not read as one phrase.
void ExpectCaptionsClear(SysForm& w, const std::string& where) {
  const std::vector<QLabel*> captions = Captions(w);
  const auto shows = [](const QLabel* l) { return !l->text().trimmed().isEmpty(); };
  for (size_t i = 0; i < captions.size(); ++i)
    for (size_t j = i + 1; j < captions.size(); ++j) {
      const QLabel* a = captions[i];
      const QLabel* b = captions[j];
      if (!shows(a) || !shows(b)) continue;
      EXPECT_FALSE(a->geometry().intersects(b->geometry())) << where << ": " << NameOf(a) << " runs into " << NameOf(b);
      const QRectF ta = DrawnTextF(a) & QRectF(a->geometry());
      const QRectF tb = DrawnTextF(b) & QRectF(b->geometry());
      if (ta.bottom() <= tb.top() || tb.bottom() <= ta.top()) continue;
      const qreal gap = std::max(ta.left(), tb.left()) - std::min(ta.right(), tb.right());
      const qreal spaces = 2 * std::max(QFontMetricsF(a->font()).horizontalAdvance(QLatin1Char(' ')),
                                        QFontMetricsF(b->font()).horizontalAdvance(QLatin1Char(' ')));
      EXPECT_GE(gap, spaces) << where << ": " << NameOf(a) << " and " << NameOf(b) << " read as one";
    }
  const std::vector<QRect> frames = Frames(w);
  for (QLabel* l : captions) {
    const QFontMetrics m(l->font());
    const QRect text = DrawnText(l);
    EXPECT_GE(text.left(), l->geometry().left()) << where << ": " << NameOf(l) << " is cut at its left";
    EXPECT_LE(text.right(), l->geometry().right()) << where << ": " << NameOf(l) << " is cut at its right";
    EXPECT_LE(m.height(), l->contentsRect().height()) << where << ": " << NameOf(l) << " is cut";
    EXPECT_GE(QFontInfo(l->font()).pixelSize(), 9) << where << ": " << NameOf(l) << " is too small to read";
    EXPECT_TRUE(w.rect().contains(l->geometry())) << where << ": " << NameOf(l) << " runs out of the window";
    if (const QRect box = BoxOf(l, frames); !box.isNull() && shows(l)) {
      EXPECT_TRUE(box.adjusted(1, 1, -1, -1).contains(l->geometry()))
          << where << ": " << NameOf(l) << " lies over the lines of its box";
      EXPECT_TRUE(box.adjusted(2, 2, -2, -2).contains(TextRect(l)))
          << where << ": " << NameOf(l) << " runs into the lines of its box";
    }
    for (QWidget* c : Controls(w))
      EXPECT_FALSE(ClickArea(c).intersects(l->geometry())) << where << ": " << NameOf(l) << " lies over " << NameOf(c);
  }
}

// The model buttons' captions (GT-3 to GT-10) stand inside their faces, clear of the border line
// with a blank pixel at least between: the text's width in the caption font, centred as the face
// draws it, and a line's height centred up and down.
void ExpectModelCaptionsClear(SysForm& w, const std::string& where) {
  for (const SysPicture* b : w.ModeButton) {
    const QFontMetricsF m(b->CaptionFont(), b);
    const QSizeF size(m.horizontalAdvance(b->Caption()), m.height());
    const QRectF face(b->geometry());
    const QRectF text(face.center() - QPointF(size.width(), size.height()) / 2, size);
    EXPECT_TRUE(face.adjusted(2, 2, -2, -2).contains(text))
        << where << ": \"" << b->Caption().toStdString() << "\" runs into the border of its button (text "
        << text.left() << " to " << text.right() << ", face " << face.left() << " to " << face.right() << ")";
    EXPECT_GE(QFontInfo(b->CaptionFont()).pixelSize(), 9) << where << ": \"" << b->Caption().toStdString()
                                                          << "\" is too small to read";
  }
}

TEST_F(RackdataHits, NoCaptionLiesOverAControlAndEveryCaptionShowsWhole) {
  for (double scale : {1.0, 1.25}) {
    SysForm& w = Open(scale);
    ExpectModelCaptionsClear(w, "at " + std::to_string(qRound(scale * 100)) + " %");
    const SysDataBuffer data = state.buffer;
    for (const Sheet& s : Sheets(w)) {
      ASSERT_NO_FATAL_FAILURE(Show(w, s, data));
      const std::string where = NameOf(s) + " at " + std::to_string(qRound(scale * 100)) + " %";
      ExpectCaptionsClear(w, where);
      // A screen scaled (QT_SCALE_FACTOR) gives pictures of its own.
      const int screen = qRound(w.devicePixelRatioF() * 100);
      testing::SavePicture(w, QStringLiteral("rackdata-hits-gt%1-page%2-sub%3-font%4%5.png")
                                  .arg(s.model)
                                  .arg(s.page)
                                  .arg(s.sub)
                                  .arg(qRound(scale * 100))
                                  .arg(screen == 100 ? QString() : QStringLiteral("-screen%1").arg(screen)));
    }
  }
}

// A place to click and what the click there must do.
struct Target {
  enum class Kind { kKnob, kFader, kSwitch, kChoice, kSelector, kGridBox };
  Kind kind;
  int index = 0;   // knob, fader, switch or grid box; the group of a choice
  int option = 0;  // a choice's or the selector's option
  QWidget* control = nullptr;
  QWidget* caption = nullptr;  // a choice's caption, which clicks it too
  std::vector<QPoint> at;      // window pixels
  bool onText = false;         // the value text of a knob or fader
  std::string name;
};

// The glyph and caption elements of option `k` of group `g`, by the window's wiring.
int ChoiceElement(int g, int k) { return (g < 6 ? 2 * g : g == 6 ? 12 : g == 7 ? 16 : 19) + k; }

std::vector<Target> TargetsOf(SysForm& w, const Sheet& s) {
  std::vector<Target> out;
  SysPages& pages = w.Pages();
  for (int i = 0; i < kKnobCount; ++i) {
    RKnob* k = w.RKnob1[size_t(i)];
    if (!pages.Knob(i).visible) continue;
    const std::vector<QRect> parts = k->DrawnParts();
    QRegion face;
    for (size_t r = 0; r + 1 < parts.size(); ++r) face += InWindow(k, parts[r]);
    const std::string name = "knob " + std::to_string(i) + " \"" + pages.Knob(i).caption.toStdString() + "\"";
    out.push_back({Target::Kind::kKnob, i, 0, k, nullptr, Probes(face), false, name + " face"});
    out.push_back({Target::Kind::kKnob, i, 0, k, nullptr, Probes(InWindow(k, parts.back())), true, name + " value"});
  }
  for (int i = 0; i < kSliderCount; ++i) {
    VSlider* f = w.VSlider1[size_t(i)];
    if (!pages.Slider(i).visible) continue;
    const std::vector<QRect> parts = f->DrawnParts();
    const std::string name = "fader " + std::to_string(i) + " \"" + pages.Slider(i).caption.toStdString() + "\"";
    out.push_back({Target::Kind::kFader, i, 0, f, nullptr, Probes(InWindow(f, parts.front())), false, name + " face"});
    out.push_back({Target::Kind::kFader, i, 0, f, nullptr, Probes(InWindow(f, parts.back())), true, name + " value"});
  }
  for (int i = 0; i < kSwitchCount; ++i) {
    if (!pages.Switch(i).visible) continue;
    SwitchPicture* p = w.OnOff[size_t(i)];
    out.push_back({Target::Kind::kSwitch, i, 0, p, nullptr, Probes(p->geometry()), false,
                   "switch " + std::to_string(i) + " \"" + pages.Switch(i).caption.toStdString() + "\""});
  }
  for (int g = 0; g < kOptionGroupCount; ++g) {
    const ControlPlacement& p = pages.Group(g);
    if (!p.visible) continue;
    for (int k = 0; k < static_cast<int>(p.options.size()); ++k) {
      CheckGlyph* glyph = w.Check2[size_t(ChoiceElement(g, k))];
      CheckLabel* caption = w.CheckLabels[size_t(ChoiceElement(g, k))];
      const std::string name = "\"" + p.caption.toStdString() + "\" option \"" + p.options[k].toStdString() + "\"";
      out.push_back({Target::Kind::kChoice, g, k, glyph, caption, Probes(glyph->geometry()), false, name});
      if (!caption->text().isEmpty())
        out.push_back({Target::Kind::kChoice, g, k, glyph, caption, Probes(TextRect(caption)), true, name + " caption"});
    }
  }
  const ControlPlacement& sel = pages.Selector();
  if (sel.visible)
    for (int k = 0; k < sel.count; ++k) {
      if (k == s.sub) continue;  // the marked one: a click changes nothing
      CheckGlyph* glyph = w.Check10[size_t(k)];
      CheckLabel* caption = w.CheckLabels10[size_t(k)];
      const std::string name = "sub-page \"" + sel.options.value(k).toStdString() + "\"";
      out.push_back({Target::Kind::kSelector, 0, k, glyph, caption, Probes(glyph->geometry()), false, name});
      if (!caption->text().isEmpty())
        out.push_back({Target::Kind::kSelector, 0, k, glyph, caption, Probes(TextRect(caption)), true, name + " caption"});
    }
  // The grid's boxes are the same on every sub-page: met once, on the first.
  if (pages.Grid().mode != GridMode::kHidden && s.sub == 0)
    for (int b = 0; b < kGridBoxes; ++b)
      out.push_back({Target::Kind::kGridBox, b, 0, w.ARBox[size_t(b)], nullptr, Probes(w.ARBox[size_t(b)]->geometry()),
                     false, "grid box " + std::to_string(b)});
  return out;
}

// The bytes of the working copy a target edits.
std::vector<int> BytesOf(SysForm& w, const Target& t) {
  const ControlPlacement* p = nullptr;
  switch (t.kind) {
    case Target::Kind::kKnob: p = &w.Pages().Knob(t.index); break;
    case Target::Kind::kFader: p = &w.Pages().Slider(t.index); break;
    case Target::Kind::kSwitch: p = &w.Pages().Switch(t.index); break;
    case Target::Kind::kChoice: p = &w.Pages().Group(t.index); break;
    default: return {};
  }
  if (p->twoBytes) return {p->memLoc, p->memLoc + 1};
  return {p->memLoc};
}

// The bytes that differ between two copies.
std::vector<int> ChangedBytes(const SysDataBuffer& a, const SysDataBuffer& b) {
  std::vector<int> out;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) out.push_back(static_cast<int>(i));
  return out;
}

// At each of these places the window finds the control itself, and a left click there reaches it
// and changes it (a knob at the still centre of its face, a control that is off and a disabled
// group excepted) and nothing else: no other byte, no sub-page, no page.
TEST_F(RackdataHits, AClickOnAControlsFaceOrValueChangesThatControlAndNothingElse) {
  // (The window draws its captions at sizes of its own, whatever the program font: the pages lie
  // out the same at a larger one, as the test of the captions shows.)
  SysForm& w = Open(1.0);
  // Nothing here is judged by what is painted: the window is not painted again after each of
  // the many clicks.
  w.setUpdatesEnabled(false);
  const SysDataBuffer data = state.buffer;
  PressWitness witness;
  for (const Sheet& s : Sheets(w)) {
    ASSERT_NO_FATAL_FAILURE(Show(w, s, data));
    for (const Target& t : TargetsOf(w, s)) {
      const std::string where = NameOf(s) + ", " + t.name + " at ";
      const std::vector<int> own = BytesOf(w, t);
      for (const QPoint at : t.at) {
        const std::string here = where + std::to_string(at.x()) + "," + std::to_string(at.y());
        SCOPED_TRACE(here);
        QWidget* found = w.childAt(at);
        const bool ownPart = found == t.control || (t.caption && found == t.caption);
        EXPECT_TRUE(ownPart) << "found " << NameOf(found);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
          QWidget* underPointer = QApplication::widgetAt(w.mapToGlobal(at));
          EXPECT_EQ(underPointer, found) << "the display finds " << NameOf(underPointer);
        }
        if (!ownPart) continue;  // told once; a click there would only repeat it

        // The starts that let the click show a change, tried until one does: a knob or fader
        // from the middle of its range, or from either end (a knob at one end does not jump
        // across its gap to the other), a choice from another option.
        std::vector<std::function<void()>> starts;
        const ControlPlacement* value = t.kind == Target::Kind::kKnob    ? &w.Pages().Knob(t.index)
                                        : t.kind == Target::Kind::kFader ? &w.Pages().Slider(t.index)
                                                                         : nullptr;
        if (value) {
          for (int v : {(value->min + value->max) / 2, value->min, value->max})
            starts.push_back([&, v] {
              SysDataBuffer from = data;
              WriteParam(from, value->memLoc, s.model, v);
              Show(w, s, from);
            });
        } else if (t.kind == Target::Kind::kChoice) {
          starts.push_back([&] {
            SysDataBuffer from = data;
            from[size_t(own.front())] = static_cast<uint8_t>(t.option == 0 ? 1 : 0);
            Show(w, s, from);
          });
        } else {
          starts.push_back([&] { Show(w, s, data); });
        }
        const bool live = !(value && value->off) && !(t.kind == Target::Kind::kChoice && !w.Pages().Group(t.index).enabled);
        const bool still = t.kind == Target::Kind::kKnob && !t.onText && at == t.at.front();
        bool changed = false;
        for (const auto& start : starts) {
          if (changed) break;
          ASSERT_NO_FATAL_FAILURE(start());
          const SysDataBuffer before = state.buffer;
          const int menusBefore = menus;
          witness.Take();
          ClickAt(w, at);
          QWidget* took = witness.Take();
          EXPECT_TRUE(took == t.control || (t.caption && took == t.caption)) << "the press went to " << NameOf(took);
          EXPECT_EQ(w.Pages().CurrentPage(), s.page);
          for (int b : ChangedBytes(before, state.buffer))
            EXPECT_NE(std::find(own.begin(), own.end(), b), own.end()) << "byte " << b << " changed";
          switch (t.kind) {
            case Target::Kind::kKnob:
            case Target::Kind::kFader:
            case Target::Kind::kSwitch:
              changed |= ReadParam(before, own.front(), s.model) != ReadParam(state.buffer, own.front(), s.model);
              EXPECT_EQ(w.Pages().Selector().visible ? w.Pages().Selector().selected : 0, s.sub);
              break;
            case Target::Kind::kChoice:
              changed |= state.buffer[size_t(own.front())] == t.option;
              EXPECT_EQ(w.Pages().Selector().visible ? w.Pages().Selector().selected : 0, s.sub);
              break;
            case Target::Kind::kSelector:
              changed |= w.Pages().Selector().selected == t.option;
              break;
            case Target::Kind::kGridBox:
              changed |= menus == menusBefore + 1;
              EXPECT_EQ(w.Pages().Selector().selected, s.sub);
              break;
          }
        }
        if (live && !still)
          EXPECT_TRUE(changed) << "the click left the control as it was";
        else
          EXPECT_FALSE(changed) << "the click changed what takes no click there";
      }
    }
    ASSERT_NO_FATAL_FAILURE(Show(w, s, data));
  }
}

}  // namespace
}  // namespace tnr::rackdata
