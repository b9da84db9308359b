// Every control in every state, in one picture for a person to look at:
// pictures/gallery.png (three times enlarged) in the test's build folder.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/DblVSlider.h"
#include "controls/HSlider.h"
#include "controls/Heading.h"
#include "controls/ImageButton.h"
#include "controls/MenuControl.h"
#include "controls/ProgressBar.h"
#include "controls/RKnob.h"
#include "controls/VSlider.h"
#include "controls/XPSlider.h"
#include "model/Settings.h"
#include "platform/Registry.h"

namespace tnr {
namespace {

using testing::Gallery;
using testing::Picture;
using testing::TestWindow;

// Builds three rows, one per size and caption set, of five states each. The arrays are indexed by
// set 0..2 and by state 0..4, so the loop bounds must stay equal to their lengths. Each state gets
// a fresh TestWindow and Button, so no pointer move, press, lock or disable carries over into the
// next picture.
void AddButtons(Gallery& gallery) {
  const QSize sizes[] = {{49, 21}, {57, 21}, {65, 25}};
  const char* captions[] = {"OK", "Cancel", "Send"};
  const char* states[] = {"normal", "hover", "pressed", "held down", "disabled"};
  for (int set = 0; set < 3; ++set) {
    gallery.Row(QStringLiteral("Button, size %1").arg(set));
    for (int state = 0; state < 5; ++state) {
      TestWindow window(QSize(120, 60));
      auto* button = new Button(&window.window());
      button->setGeometry(10, 10, sizes[set].width(), sizes[set].height());
      button->SetButtonText(QString::fromLatin1(captions[set]));
      button->show();
      // Every button starts at (10, 10) and is at least 49 by 21 pixels, so the window point (20,
      // 15) lies on each of them. The pressed state presses at the point the pointer was first
      // moved to.
      if (state == 1 || state == 2) window.Move(QPoint(20, 15));
      if (state == 2) window.Press(QPoint(20, 15));
      if (state == 3) button->SetButtonLockedDown(true);
      if (state == 4) button->SetEnabled(false);
      gallery.Add(QString::fromLatin1(states[state]), Picture(*button));
    }
  }
}

// Three captions: a single character, one word, and a text with "&", which the heading shows as
// itself.
void AddHeadings(Gallery& gallery) {
  gallery.Row(QStringLiteral("Heading"));
  for (const char* text : {"-", "Harmonist", "Patch information & notes"}) {
    Heading heading;
    heading.SetText(QString::fromLatin1(text));
    gallery.Add(QString::fromLatin1(text), Picture(heading));
  }
}

void AddScrollBars(Gallery& gallery) {
  // Each picture gets its own XPSlider, 17 pixels wide, with extent, max and value written in that
  // order. ReDraw is called before the picture is taken.
  auto add = [&gallery](const QString& caption, int height, int32_t set, int32_t extent, int32_t max, int32_t value) {
    XPSlider bar;
    bar.resize(17, height);
    bar.SetVisualTheme(set);
    bar.SetExtent(extent);
    bar.SetMax(max);
    bar.SetValue(value);
    bar.ReDraw();
    gallery.Add(caption, Picture(bar));
  };
  gallery.Row(QStringLiteral("Scroll bar, sets 0-3"));
  // The four sets all use extent 16, max 8 and value 3, so only the set differs between them. The
  // cases after the loop cover an extent of 0, a value equal to max, and a bar only 50 pixels
  // high.
  for (int set = 0; set < 4; ++set) add(QStringLiteral("set %1").arg(set), 160, set, 16, 8, 3);
  add(QStringLiteral("extent 0"), 160, 0, 0, 100, 0);
  add(QStringLiteral("at max"), 160, 0, 100, 60, 60);
  add(QStringLiteral("short"), 50, 0, 0, 100, 0);
}

// Eight rows, which matches the 8 * 18 in the menu heights. The arguments that follow the text are
// passed only on some rows: whether the row is enabled (false on "Bulk load"), then a kind, and a
// check value on the two kind-2 rows. "&&" puts one literal ampersand in the text.
void FillMenu(MenuControl& menu) {
  menu.AddMenuItem(0, QStringLiteral("&Open file..."));
  menu.AddMenuItem(0, QStringLiteral("&Recent files"));
  menu.AddMenuItem(1, QStringLiteral("F&older && file"));
  menu.AddMenuItem(0, QStringLiteral("&Bulk load"), false);
  menu.AddMenuItem(0, QString(), true, 1);
  menu.AddMenuItem(0, QStringLiteral("&Logging"), true, 2, false);
  menu.AddMenuItem(0, QStringLiteral("&Tool tips"), true, 2, true);
  menu.AddMenuItem(2, QStringLiteral("E&xit"));
}

void AddMenus(Gallery& gallery) {
  // The themes are built on a Registry over two in-memory settings stores.
  MemorySettings user, machine;
  Registry registry(user, machine);
  Themes themes(registry, {});
  struct Look {
    const char* name;
    int32_t scheme;
    int select;
  } looks[] = {{"blue, none lit", 0, -1}, {"blue, row 1 lit", 0, 1},  {"disabled lit", 0, 3},
               {"separator lit", 0, 4},   {"tick lit", 0, 6},          {"green", 1, 5}};
  gallery.Row(QStringLiteral("List menu"));
  for (const Look& look : looks) {
    // The scheme is set and the colours recomputed before each MenuControl is constructed from the
    // themes.
    themes.CurrentShadingScheme = look.scheme;
    themes.SetShadingColours();
    MenuControl menu(themes);
    menu.resize(150, 2 + 8 * 18 + 6);
    FillMenu(menu);
    // Called after FillMenu, so the colour is given to the rows just added.
    menu.SetTextColour();
    // Calls SelectMenu(1) select + 1 times. With nothing current, the first call lights item 0 and
    // each later call steps one row down. So -1 lights nothing, 1 lights "Recent files", 3 the
    // disabled row, 4 the separator and 6 "Tool tips".
    for (int i = 0; i <= look.select; ++i) menu.SelectMenu(1);
    gallery.Add(QString::fromLatin1(look.name), Picture(menu));
  }
  // A dark custom shading turns the texts white.
  themes.CurrentShadingScheme = 0;
  themes.SetShadingColours();
  // The start and end colours are overwritten after SetShadingColours, which would otherwise
  // replace them.
  themes.ShadingColourMenuStart = Rgb(60, 70, 110);
  themes.ShadingColourMenuEnd = Rgb(20, 24, 50);
  MenuControl dark(themes);
  dark.resize(150, 2 + 8 * 18 + 6);
  FillMenu(dark);
  dark.SetTextColour();
  gallery.Add(QStringLiteral("dark shading"), Picture(dark));
}

void AddGlyphs(Gallery& gallery) {
  gallery.Row(QStringLiteral("Check glyphs 0 1 2 4 5 8 9"));
  for (int glyph : {0, 1, 2, 4, 5, 8, 9}) {
    CheckGlyph g;
    g.ShowGlyph(glyph);
    gallery.Add(QString::number(glyph), Picture(g));
  }
  // A radio group and a check box on a panel, as a window lays them out, choice 1 hovered.
  QWidget panel;
  panel.resize(150, 95);
  panel.setAutoFillBackground(true);
  CheckGlyph* glyphs[4];
  CheckLabel* labels[5];
  // Every glyph and label is created with the panel as parent, so the panel owns them and deletes
  // them when it goes.
  for (int i = 0; i < 4; ++i) {
    glyphs[i] = new CheckGlyph(&panel);
    labels[i] = new CheckLabel(&panel);
    labels[i]->resize(90, 15);
  }
  labels[4] = new CheckLabel(&panel);
  labels[4]->resize(120, 15);
  cCheckRadio radio;
  radio.SetMyImages({glyphs[0], glyphs[1], glyphs[2]});
  // The radio group takes three glyphs but four labels. Its fourth text, "Position", goes to the
  // wider labels[4].
  radio.SetMyTexts({labels[0], labels[1], labels[2], labels[4]});
  radio.SetStyle(3, 0, 270);
  radio.SetText({"Off", "Pre", "Post", "Position"});
  radio.SetSelected(2);
  // Left and top are in twips, 15 to a pixel. So the group and box start 10 pixels in, and the
  // box's top of 1170 is 78 pixels, near the foot of the 95-pixel panel.
  radio.SetLeft(150);
  radio.SetTop(75);
  radio.SetMouseOver(1);
  cCheckRadio box;
  box.SetMyImages({glyphs[3]});
  box.SetMyTexts({labels[3]});
  box.SetStyle(1);
  box.SetText({"Live editing"});
  box.SetSelected(1);
  box.SetLeft(150);
  box.SetTop(1170);
  gallery.Add(QStringLiteral("groups"), Picture(panel));

  gallery.Row(QStringLiteral("Image buttons 0-3"));
  for (int k : {0, 1, 2, 3}) {
    // Bit 2 of k picks the button kind and bit 0 whether the hover picture is shown: 0 is kind 0
    // plain, 1 is kind 0 hovered, 2 is kind 2 plain, and 3 is kind 2 hovered.
    ImageButton b(k & 2);
    b.ShowHoverPicture(k & 1);
    gallery.Add(QString::number(k), Picture(b));
  }
}

void AddProgress(Gallery& gallery) {
  gallery.Row(QStringLiteral("Progress bar"));
  // The values run from empty through a small fraction to almost full.
  for (float v : {0.0f, 0.3f, 20.0f, 50.0f, 99.9f}) {
    QWidget holder;
    holder.resize(250, 30);
    // Each bar sits inside its own holder, and the holder is shown before the value and caption
    // are set. Only the bar is pictured.
    auto* bar = new ProgressBar(&holder);
    bar->setGeometry(5, 5, 242, 17);
    holder.show();
    bar->SetValue(v);
    bar->SetCaption(QStringLiteral("Sending bank 3"));
    gallery.Add(QString::number(v), Picture(*bar));
  }
}

// A pan text, as the editor shows some values: long enough for the wide layouts.
std::string PanText(int32_t v, int32_t, int32_t) {
  // The two unnamed arguments are ignored. For v = 30 the text is "L70-R30".
  return "L" + std::to_string(100 - v) + "-R" + std::to_string(v);
}

// The unchanged knobs use the 0..100 range named in the row title. The 10..110 knob is set to its
// middle value, 60.
void AddKnobs(Gallery& gallery) {
  gallery.Row(QStringLiteral("Rotary knob 0..100"));
  for (auto [caption, value] : {std::pair{"min", 0}, {"middle", 50}, {"max", 100}}) {
    RKnob knob;
    knob.SetValue(value);
    gallery.Add(QString::fromLatin1(caption), Picture(knob));
  }
  RKnob off;
  off.SetValue(70);
  off.SetOff(true);
  gallery.Add(QStringLiteral("off"), Picture(off));
  RKnob min10;
  min10.SetMin(10);
  min10.SetMax(110);
  min10.SetValue(60);
  gallery.Add(QStringLiteral("10..110 at 60"), Picture(min10));
  RKnob wide;
  wide.SetValueText(PanText);
  wide.SetLabelWidth(1);
  wide.SetValue(30);
  gallery.Add(QStringLiteral("wide text"), Picture(wide));

  gallery.Row(QStringLiteral("Knob colours 0-4, blink steps"));
  for (int32_t colour = 0; colour < 5; ++colour) {
    RKnob knob;
    knob.SetColor(colour);
    // Colours 0 to 4 get the values 20, 35, 50, 65 and 80, so each knob also points a different
    // way.
    knob.SetValue(20 + 15 * colour);
    gallery.Add(QString::number(colour), Picture(knob));
  }
  RKnob blink;
  blink.SetValue(64);
  // The same knob is toggled before each picture, so "blink 2" shows it after two toggles.
  for (const char* step : {"blink 1", "blink 2"}) {
    blink.ToggleColour();
    gallery.Add(QString::fromLatin1(step), Picture(blink));
  }
}

void AddFaders(Gallery& gallery) {
  gallery.Row(QStringLiteral("Vertical fader 0..100"));
  for (auto [caption, value] : {std::pair{"min", 0}, {"middle", 50}, {"max", 100}}) {
    VSlider fader;
    fader.SetValue(value);
    gallery.Add(QString::fromLatin1(caption), Picture(fader));
  }
  VSlider off;
  off.SetValue(30);
  off.SetOff(true);
  gallery.Add(QStringLiteral("off"), Picture(off));
  VSlider blink;
  blink.SetValue(80);
  blink.ToggleColour();
  gallery.Add(QStringLiteral("blink 1"), Picture(blink));
  VSlider wide;
  wide.SetValueText(PanText);
  wide.SetLabelWidth(2);
  wide.SetValue(70);
  gallery.Add(QStringLiteral("layout 2"), Picture(wide));

  gallery.Row(QStringLiteral("Range fader 0..127"));
  struct Ends {
    const char* caption;
    int32_t lower, upper, line;
  } ends[] = {{"min", 0, 0, -1}, {"middle", 40, 88, -1}, {"max", 127, 127, -1}, {"marker 135", 20, 100, 135}};
  for (const Ends& e : ends) {
    DblVSlider range;
    range.SetMinValue(e.lower);
    range.SetMaxValue(e.upper);
    range.SetVLine(e.line);
    gallery.Add(QString::fromLatin1(e.caption), Picture(range));
  }

  gallery.Row(QStringLiteral("Horizontal slider 0..31"));
  for (auto [caption, value] : {std::pair{"min", 0}, {"middle", 16}, {"max", 31}}) {
    HSlider slider;
    slider.SetMax(31);
    slider.SetValue(value);
    gallery.Add(QString::fromLatin1(caption), Picture(slider));
  }
  HSlider coloured;
  coloured.SetMax(31);
  coloured.SetValue(8);
  // The colours are written as "&H...&" texts, whose bytes go blue, green, red.
  coloured.SetTickColour(QStringLiteral("&H00C000&"));
  coloured.SetBackColour(QStringLiteral("&HA08060&"));
  gallery.Add(QStringLiteral("ticks, back colour"), Picture(coloured));
}

// Builds the rows in the order they appear in the picture, then saves it three times enlarged. The
// only thing checked is that the save succeeds.
TEST(Gallery, EveryControlInEveryState) {
  Gallery gallery;
  AddButtons(gallery);
  AddHeadings(gallery);
  AddScrollBars(gallery);
  AddMenus(gallery);
  AddGlyphs(gallery);
  AddProgress(gallery);
  AddKnobs(gallery);
  AddFaders(gallery);
  EXPECT_TRUE(gallery.Save(QStringLiteral("gallery.png"), 3));
}

}  // namespace
}  // namespace tnr
