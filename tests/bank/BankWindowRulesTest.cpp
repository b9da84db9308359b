// The window rules of a bank window without a window: scroll range, wheel, keys, stepping,
// window-state entries, the MIDI lamp and which window's patch the unit plays.
#include "BankCommandsTestSupport.h"
#include "bank/BankWindowRules.h"

namespace tnr::testing {
namespace {

TEST(BankWindowRules, ScrollRangeOfTheGrid) {
  // 36 lines of a GT-8 window are 12420 twips.
  EXPECT_EQ(GridScrollRange(3000, 36), (ScrollRange{12420 - 2970, 12420, 345, 1725}));
  // Every line fits: nothing to scroll.
  EXPECT_EQ(GridScrollRange(12451, 36), ScrollRange{});
  // Exactly as tall as the lines (after the slack): still a range of 0.
  EXPECT_EQ(GridScrollRange(12450, 36), (ScrollRange{0, 12420, 345, 1725}));
}

TEST(BankWindowRules, WheelNotchesAddUpFinerSteps) {
  WheelNotches w;
  EXPECT_EQ(w.Take(-120), -1);
  EXPECT_EQ(w.Take(240), 2);
  EXPECT_EQ(w.Take(60), 0);
  EXPECT_EQ(w.Take(59), 0);
  EXPECT_EQ(w.Take(1), 1);
  // A turn the other way forgets what was left.
  EXPECT_EQ(w.Take(100), 0);
  EXPECT_EQ(w.Take(-40), 0);
  EXPECT_EQ(w.Take(-80), -1);
}

TEST(BankWindowRules, KeyTable) {
  struct Case {
    int code, shift;
    bool presets;
    BankKeyAction action;
    int button;
    bool cleared;
  };
  using A = BankKeyAction;
  const Case cases[] = {
      {33, 0, false, A::kPageUp, -1, true},      {34, 0, true, A::kPageDown, -1, true},
      {32, 0, false, A::kShowAgain, -1, true},   {35, 0, false, A::kStepForward, -1, true},
      {35, 1, true, A::kStepBack, -1, true},     {35, 3, false, A::kStepBack, -1, true},
      {46, 0, false, A::kDelete, -1, true},      {46, 0, true, A::kPassOn, -1, false},
      {73, 0, false, A::kPressButton, 0, true},  {71, 0, false, A::kPressButton, 1, true},
      {72, 0, false, A::kPressButton, 2, true},  {65, 0, false, A::kPressButton, 3, true},
      {69, 0, true, A::kPressButton, 4, true},   {87, 2, false, A::kClose, -1, false},
      {87, 3, false, A::kIgnore, -1, false},     {87, 0, false, A::kIgnore, -1, false},
      {112, 0, false, A::kMainWindow, -1, false}, {79, 2, false, A::kMainWindow, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " shift " + std::to_string(c.shift));
    const BankKey k = ClassifyBankKey(c.code, c.shift, c.presets);
    EXPECT_EQ(k.action, c.action);
    EXPECT_EQ(k.button, c.button);
    EXPECT_EQ(k.cleared, c.cleared);
  }
}

TEST(BankWindowRules, EndStepsOverDeletedPatchesAndWraps) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0}, {0, 1, true}, {0, 2}});
  w.doc.SetPatchIndex(3);
  EXPECT_EQ(NextLivePatch(w.doc, false), 1);
  w.doc.SetPatchIndex(1);
  EXPECT_EQ(NextLivePatch(w.doc, true), 3);
  EXPECT_EQ(NextLivePatch(w.doc, false), 3);
  // One live patch: nothing to step to.
  auto& one = rig.UserWindow(kGT8, {{0, 0}, {0, 1, true}});
  one.doc.SetPatchIndex(1);
  EXPECT_EQ(NextLivePatch(one.doc, false), 0);
}

TEST(BankWindowRules, EndInAPresetWindowWalksThePresetsInLineOrder) {
  CommandRig rig;
  auto& w = rig.PresetWindow(kGT5);  // lines 20..49, five presets each
  EXPECT_EQ(PresetStep(w.doc, false), (GridPlace{20, 0}));
  EXPECT_EQ(PresetStep(w.doc, true), (GridPlace{49, 4}));
  Click(w.doc, 21, 4);
  EXPECT_EQ(PresetStep(w.doc, false), (GridPlace{22, 0}));
  EXPECT_EQ(PresetStep(w.doc, true), (GridPlace{21, 3}));
  Click(w.doc, 49, 4);
  EXPECT_EQ(PresetStep(w.doc, false), (GridPlace{20, 0}));
  Click(w.doc, 20, 0);
  EXPECT_EQ(PresetStep(w.doc, true), (GridPlace{49, 4}));
}

TEST(BankWindowRules, WindowStateEntries) {
  CommandRig rig;
  auto& presets = rig.PresetWindow(kGT5);
  Click(presets.doc, 21, 1);
  EXPECT_EQ(BankWindowStateEntry(presets.doc, {150, 300, 11790, 6000, 0}, 690),
            "5*150*300*11790*6000*0*5*106*690");

  auto& file = rig.UserWindow(kGT6, {{0, 0}, {0, 1}});
  file.doc.SetDiskName("/home/me/patches/live set.syx");
  file.doc.SetPatchIndex(2);
  EXPECT_EQ(BankWindowStateEntry(file.doc, {-30, 45, 12000, 7500, 1}, 345),
            "6*-30*45*12000*7500*1*2*345*False*/home/me/patches/live set.syx");

  // A set without a file reopens nothing.
  auto& untitled = rig.UserWindow(kGT6, {{0, 0}});
  EXPECT_EQ(BankWindowStateEntry(untitled.doc, {}, 0), "");

  // The unit plays the current patch: its mark in place of "False", after a preset window's
  // scroll value; nothing where there is no current patch to name.
  const std::string presetMark = PlayedMark(*presets.doc.onePatch());
  EXPECT_EQ(BankWindowStateEntry(presets.doc, {150, 300, 11790, 6000, 0}, 690, true),
            "5*150*300*11790*6000*0*5*106*690*" + presetMark);
  EXPECT_EQ(BankWindowStateEntry(file.doc, {-30, 45, 12000, 7500, 1}, 345, true),
            "6*-30*45*12000*7500*1*2*345*" + PlayedMark(*file.doc.onePatch(2)) + "*/home/me/patches/live set.syx");
  file.doc.ClearCurrent();
  EXPECT_EQ(BankWindowStateEntry(file.doc, {-30, 45, 12000, 7500, 1}, 345, true),
            "6*-30*45*12000*7500*1*0*345*False*/home/me/patches/live set.syx");
}

// A mark names the patch it was made of: the same model, number and bytes; another number, a
// changed byte or "False" name it not.
TEST(BankWindowRules, APlayedMarkNamesOnlyItsPatch) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0}, {0, 1}});
  const cPatch& p = *w.doc.onePatch(1);
  const std::string mark = PlayedMark(p);
  EXPECT_TRUE(mark.starts_with("Played:")) << mark;
  EXPECT_EQ(mark.size(), 15u);
  EXPECT_TRUE(MarkNames(mark, p));
  EXPECT_FALSE(MarkNames("False", p));
  EXPECT_FALSE(MarkNames("", p));
  EXPECT_FALSE(MarkNames(mark, *w.doc.onePatch(2)));
  cPatch moved = p;
  moved.SetNum(3);
  EXPECT_FALSE(MarkNames(mark, moved));
  cPatch changed = p;
  changed.SetData(5, static_cast<uint8_t>((p.Data(5) + 1) & 0x7F));
  EXPECT_FALSE(MarkNames(mark, changed));
  changed.SetData(5, p.Data(5));
  EXPECT_TRUE(MarkNames(mark, changed));
}

class FakeIndicator : public MidiIndicator {
 public:
  bool SetMidiIndicator(bool lampOff) override {
    shown.push_back(lampOff);
    return portsOpen;
  }
  bool portsOpen = true;
  std::vector<bool> shown;
};

TEST(BankWindowRules, LampBlinksWhilePortsAreOpen) {
  FakeIndicator panel;
  MidiLamp lamp;
  EXPECT_TRUE(lamp.Start(panel, false));
  EXPECT_FALSE(lamp.Start(panel, true));  // running already: nothing
  EXPECT_TRUE(lamp.Tick(panel));
  EXPECT_TRUE(lamp.Tick(panel));
  EXPECT_TRUE(lamp.Tick(panel));
  panel.portsOpen = false;
  EXPECT_FALSE(lamp.Tick(panel));
  EXPECT_EQ(panel.shown, (std::vector<bool>{false, true, false, true, false}));
  // No port open: the lamp does not start.
  EXPECT_FALSE(lamp.Start(panel, false));
}

TEST(BankWindowRules, TheWindowWhosePatchTheUnitPlays) {
  CommandRig rig;
  auto& a = rig.UserWindow(kGT8, {{0, 0}});
  auto& b = rig.UserWindow(kGT8, {{0, 1}});
  auto& other = rig.UserWindow(kGT6, {{0, 0}});
  BankWindowsState s;
  // Without a current patch nothing changes.
  EXPECT_FALSE(s.Activated(a.doc));
  EXPECT_EQ(s.LastWindowOfModel[3], nullptr);
  Click(a.doc, 0, 0);
  Click(b.doc, 0, 1);
  // An empty entry is taken without a send.
  EXPECT_FALSE(s.Activated(a.doc));
  EXPECT_EQ(s.LastWindowOfModel[3], &a.doc);
  EXPECT_FALSE(s.Activated(a.doc));
  EXPECT_TRUE(s.Activated(b.doc));
  EXPECT_EQ(s.LastWindowOfModel[3], &b.doc);
  s.PatchSent(a.doc);
  EXPECT_TRUE(s.Activated(b.doc));
  // Another model's entry is its own.
  Click(other.doc, 0, 0);
  EXPECT_FALSE(s.Activated(other.doc));
  // Leaving clears only the window's own entry.
  s.Left(a.doc, kGT8);
  EXPECT_EQ(s.LastWindowOfModel[3], &b.doc);
  s.Left(b.doc, kGT8);
  EXPECT_EQ(s.LastWindowOfModel[3], nullptr);
  EXPECT_EQ(s.HeightOf(kGT10), &s.BankWindowHeights[4]);
  EXPECT_EQ(s.HeightOf(7), nullptr);
}

}  // namespace
}  // namespace tnr::testing
