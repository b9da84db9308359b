#include <gtest/gtest.h>

#include <QGroupBox>
#include <QSignalSpy>

#include "ControlsTestSupport.h"
#include "controls/CheckGlyph.h"
#include "controls/HoverCapture.h"
#include "controls/HoverHost.h"
#include "controls/ImageButton.h"

namespace tnr {
namespace {

struct FakeHoverPicture : HoverPicture {
  TwipsRect bounds;
  TwipsPoint offset;
  int hoverShown = 0, normalShown = 0;
  TwipsRect Bounds() const override { return bounds; }
  TwipsPoint FrameOffset() const override { return offset; }
  void ShowHoverPicture(bool hovered) override { ++(hovered ? hoverShown : normalShown); }
};

struct FakeLabel : CheckRadioLabel {
  TwipsRect bounds;
  void SetTop(int32_t) override {}
  void SetLeft(int32_t) override {}
  void SetVisible(bool) override {}
  void SetText(const std::string&) override {}
  TwipsRect Bounds() const override { return bounds; }
};

struct FakeWindow : HoverWindow {
  int captures = 0, releases = 0;
  void CaptureMouse() override { ++captures; }
  void ReleaseMouse() override { ++releases; }
};

TEST(HoverCapture, RectangleOfPictureAndLabel) {
  struct Case {
    TwipsRect picture;
    bool label;
    TwipsPoint frame;
    HoverCapture::Rect area;
  } cases[] = {
      {{240, 660, 195, 195}, true, {0, 0}, {240, 660, 885, 885}},
      {{240, 660, 195, 195}, false, {0, 0}, {240, 660, 435, 855}},
      {{240, 660, 195, 195}, true, {1000, 2000}, {1240, 2660, 1885, 2885}},
      {{600, 700, 195, 300}, true, {0, 0}, {570, 660, 885, 1000}},  // the label left of and above the picture
  };
  for (const Case& c : cases) {
    FakeHoverPicture img;
    img.bounds = c.picture;
    img.offset = c.frame;
    FakeLabel lbl;
    lbl.bounds = {570, 660, 315, 225};
    HoverCapture hover;
    hover.BeginHover(&img, nullptr, c.label ? &lbl : nullptr, nullptr, 0);
    EXPECT_EQ(hover.Area(), c.area) << c.picture.left << "," << c.picture.top << " label " << c.label;
  }
}

TEST(HoverCapture, EdgesCountAsInside) {
  FakeHoverPicture img;
  img.bounds = {240, 660, 195, 195};
  FakeLabel lbl;
  lbl.bounds = {570, 660, 315, 225};
  FakeWindow window;
  HoverCapture hover;
  hover.BeginHover(&img, &window, &lbl, nullptr, 0);
  EXPECT_EQ(window.captures, 1);
  EXPECT_EQ(img.hoverShown, 1);
  for (auto [x, y] : {std::pair{885.f, 885.f}, {240.f, 660.f}, {500.f, 700.f}}) {
    hover.CheckHover(x, y);
    EXPECT_TRUE(hover.Active()) << x << "," << y;
  }
  hover.CheckHover(886, 700);
  EXPECT_FALSE(hover.Active());
  EXPECT_EQ(img.normalShown, 1);
  EXPECT_EQ(window.releases, 1);
  for (auto [x, y] : {std::pair{239.f, 700.f}, {300.f, 659.f}, {300.f, 885.5f}}) {
    hover.BeginHover(&img, &window, &lbl, nullptr, 0);
    hover.CheckHover(x, y);
    EXPECT_FALSE(hover.Active()) << x << "," << y;
  }
  // Idle: a check does nothing, an end only lets the capture go.
  const int shown = img.normalShown;
  hover.CheckHover(0, 0);
  hover.EndHover();
  EXPECT_EQ(img.normalShown, shown);
}

TEST(HoverCapture, ChoicesOfAGroupAndImageButtons) {
  FakeHoverPicture a, b;
  a.bounds = {0, 0, 195, 195};
  b.bounds = {0, 240, 195, 195};
  struct Glyphs : CheckRadioPicture {
    int32_t glyph = -1;
    void ShowGlyph(int32_t g) override { glyph = g; }
    void SetTop(int32_t) override {}
    void SetLeft(int32_t) override {}
    void SetVisible(bool) override {}
    bool Visible() const override { return true; }
    void ClearToolTip() override {}
  } g0, g1;
  cCheckRadio cr;
  cr.SetMyImages({&g0, &g1});
  cr.SetStyle(2);
  cr.SetSelected(1);
  HoverCapture hover;
  hover.BeginHover(&a, nullptr, nullptr, &cr, 0);
  EXPECT_EQ(g0.glyph, 4);
  EXPECT_EQ(a.hoverShown, 0);  // the group paints its own hover
  // Straight on to the next choice: the first ends, then the second starts.
  hover.CheckHover(50, 300);
  EXPECT_EQ(g0.glyph, 0);
  hover.BeginHover(&b, nullptr, nullptr, &cr, 1);
  EXPECT_EQ(g1.glyph, 5);
  EXPECT_EQ(hover.HoveredGroup(), &cr);
  hover.EndHover();
  EXPECT_EQ(g1.glyph, 1);
  EXPECT_EQ(hover.HoveredGroup(), nullptr);
  EXPECT_EQ(hover.HoveredObject(), nullptr);

  ImageButton back(2);
  back.setGeometry(10, 10, 16, 16);
  hover.BeginHover(&back, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(back.Picture(), 3);
  hover.EndHover();
  EXPECT_EQ(back.Picture(), 2);
}

// A panel with a radio group of three, one choice inside a frame, and an image button; the one
// hover of the program is passed in.
class HoverPanel {
 public:
  explicit HoverPanel(HoverCapture& hover) : window_(QSize(220, 160)) {
    QWidget& w = window_.window();
    auto* frame = new QGroupBox(&w);
    frame->setGeometry(100, 60, 100, 40);
    for (int i = 0; i < 3; ++i) {
      QWidget* parent = i == 2 ? frame : &w;
      glyphs_[i] = new CheckGlyph(parent);
      labels_[i] = new CheckLabel(parent);
      labels_[i]->setGeometry(0, 0, 60, 15);
      glyphs_[i]->SetHelpId(3000 + i);
    }
    group_.SetMyImages({glyphs_[0], glyphs_[1], glyphs_[2]});
    group_.SetMyTexts({labels_[0], labels_[1], labels_[2]});
    group_.SetStyle(3, 210, 300);
    group_.SetSelected(0);
    group_.SetText({"Pre", "Post", "Off"});
    group_.Click = [this](int16_t i) { clicks.push_back(i); };
    // Choices 0 and 1 above each other on the panel; choice 2 in the frame.
    group_.SetLeft(150);
    group_.SetTop(300);
    glyphs_[2]->move(10, 10);
    labels_[2]->move(26, 10);
    go_ = new ImageButton(0, &w);
    go_->move(20, 120);
    host_ = std::make_unique<HoverHost>(&w, hover);
    for (int16_t i = 0; i < 3; ++i) host_->AddChoice(glyphs_[i], labels_[i], &group_, i);
    host_->AddImageButton(go_);
    // The window is up already: what is added to it shows when told to.
    for (QWidget* child : w.findChildren<QWidget*>()) child->show();
  }
  testing::TestWindow& window() { return window_; }
  CheckGlyph& glyph(int i) { return *glyphs_[i]; }
  ImageButton& go() { return *go_; }
  HoverHost& host() { return *host_; }
  cCheckRadio& group() { return group_; }
  // A point on a widget, in the window.
  QPoint On(QWidget& w, QPoint at = QPoint(5, 5)) { return w.mapTo(&window_.window(), at); }

  std::vector<int16_t> clicks;

 private:
  testing::TestWindow window_;
  CheckGlyph* glyphs_[3];
  CheckLabel* labels_[3];
  ImageButton* go_;
  cCheckRadio group_;
  std::unique_ptr<HoverHost> host_;
};

TEST(HoverHost, PointerOverChoices) {
  HoverCapture hover;
  HoverPanel panel(hover);
  // Choice 1 lies above choice 0: the last choice is placed first.
  ASSERT_LT(panel.glyph(1).y(), panel.glyph(0).y());
  panel.window().Move(panel.On(panel.glyph(1)));
  EXPECT_EQ(panel.glyph(1).Glyph(), 4);
  EXPECT_TRUE(panel.host().HoldsCapture());
  // Over its label the hover stays.
  panel.window().Move(panel.On(panel.glyph(1), QPoint(40, 6)));
  EXPECT_EQ(panel.glyph(1).Glyph(), 4);
  // Straight down to choice 0: the first hover ends before the next starts.
  panel.window().Move(panel.On(panel.glyph(0)));
  EXPECT_EQ(panel.glyph(1).Glyph(), 0);
  EXPECT_EQ(panel.glyph(0).Glyph(), 5);
  // Off every choice: the hover ends.
  panel.window().Move(QPoint(5, 5));
  EXPECT_EQ(panel.glyph(0).Glyph(), 1);
  EXPECT_FALSE(hover.Active());
  EXPECT_FALSE(panel.host().HoldsCapture());

  // A choice in a frame: its rectangle is shifted by the frame's place.
  panel.window().Move(panel.On(panel.glyph(2)));
  EXPECT_EQ(panel.glyph(2).Glyph(), 4);
  EXPECT_EQ(hover.Area().left, (100 + 10) * 15);
  EXPECT_EQ(hover.Area().top, (60 + 10) * 15);
  panel.window().Move(panel.On(panel.glyph(2), QPoint(20, 5)));  // on its label
  EXPECT_EQ(panel.glyph(2).Glyph(), 4);
}

TEST(HoverHost, ClicksHelpAndLeaving) {
  HoverCapture hover;
  HoverPanel panel(hover);
  QSignalSpy help(&panel.host(), &HoverHost::HelpRequest);
  const QPoint on1 = panel.On(panel.glyph(1));
  panel.window().Move(on1);
  panel.window().Press(on1);
  EXPECT_EQ(panel.glyph(1).Glyph(), 8);
  panel.window().Release(on1);
  EXPECT_EQ(panel.clicks, std::vector<int16_t>{1});
  EXPECT_EQ(panel.glyph(1).Glyph(), 1);  // selected, hover ended
  EXPECT_EQ(panel.glyph(0).Glyph(), 0);
  EXPECT_FALSE(hover.Active());

  // Pressing on the label works as on the picture.
  const QPoint on0 = panel.On(panel.glyph(0));
  panel.window().Move(on0);
  const QPoint label0 = panel.On(panel.glyph(0), QPoint(40, 6));
  panel.window().Move(label0);
  panel.window().Click(label0);
  EXPECT_EQ(panel.clicks, (std::vector<int16_t>{1, 0}));

  // The right button asks for the help of the hovered control.
  panel.window().Move(on1);
  panel.window().Click(on1, Qt::RightButton);
  ASSERT_EQ(help.count(), 1);
  EXPECT_EQ(help.at(0).at(0).toInt(), 3001);
  EXPECT_EQ(panel.clicks.size(), 2u);

  // Leaving the window ends its hover.
  panel.window().Move(on1 + QPoint(1, 1));
  EXPECT_EQ(panel.glyph(1).Glyph(), 4);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&panel.window().window(), &leave);
  EXPECT_EQ(panel.glyph(1).Glyph(), 0);
  EXPECT_FALSE(hover.Active());

  // A disabled group shows no hover and takes no click.
  panel.group().SetEnabled(false);
  panel.window().Move(panel.On(panel.glyph(1)));
  panel.window().Click(panel.On(panel.glyph(1)));
  EXPECT_EQ(panel.glyph(1).Glyph(), 0);
  EXPECT_EQ(panel.clicks.size(), 2u);
}

TEST(HoverHost, ImageButtonLightsAndClicks) {
  HoverCapture hover;
  HoverPanel panel(hover);
  QSignalSpy clicks(&panel.go(), &ImageButton::Click);
  const QPoint on = panel.On(panel.go());
  panel.window().Move(on);
  EXPECT_EQ(panel.go().Picture(), 1);
  panel.window().Click(on);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(panel.go().Picture(), 0);
  panel.window().Move(on + QPoint(1, 0));
  EXPECT_EQ(panel.go().Picture(), 1);
  panel.window().Move(QPoint(150, 140));
  EXPECT_EQ(panel.go().Picture(), 0);
}

}  // namespace
}  // namespace tnr
