// The effect pages several models share, built from the program's own layouts and data files:
// the bytes their controls edit where the layouts bind something other than the obvious, the
// pre-amp page following its channel switch and the delay page its delay type.
#include <map>
#include <string>

#include "../bank/PictureRig.h"
#include "PageRig.h"

namespace tnr::testing {
namespace {

// A control and its byte: "knob 2:164", with " min 1" for a knob whose minimum is not 0 and
// " off"/" hidden" where it applies.
std::string KnobText(const PageModel& p, int i) {
  // The number after the colon is the knob's tFormat, the patch byte it edits, so knob 2 bound to
  // byte 164 reads "knob 2:164"; " min N" is added only when the knob's minimum is non-zero.
  const KnobPart& k = p.knobs[static_cast<size_t>(i)];
  return "knob " + std::to_string(i) + ":" + std::to_string(k.tFormat) + (k.min ? " min " + std::to_string(k.min) : "");
}
// A fader that is not visible still has its byte listed, with " hidden" added, so the delay cases
// can expect "slider 2:446 hidden" rather than dropping the entry.
std::string SliderText(const PageModel& p, int i) {
  const SliderPart& v = p.sliders[static_cast<size_t>(i)];
  return "slider " + std::to_string(i) + ":" + std::to_string(v.tFormat) + (v.visible ? "" : " hidden");
}

// The page's knobs and faders in the pedals' order, then its check objects in pool order.
std::vector<std::string> Bindings(PageRig& rig) {
  // Knobs and faders come interleaved, in the order the page's value-control list holds them,
  // followed by the check boxes that are shown.
  std::vector<std::string> out;
  const PageModel& p = rig.state.page;
  // Only the first PageValueCount entries of PageValueControls count. Each entry names a kind and
  // an index into the page's knobs or sliders, which lets a fader sit between knobs, as in "slider
  // 0:113", "knob 0:114".
  for (int i = 0; i < rig.state.PageValueCount; ++i) {
    const PageControlRef& r = rig.state.PageValueControls[static_cast<size_t>(i)];
    out.push_back(r.kind == PageControlKind::kKnob ? KnobText(p, r.index) : SliderText(p, r.index));
  }
  // Check boxes are listed in index order k, and only those whose checkShown flag is set. Each is
  // named from kPageCheckNames and bound by its check object's TFormat, as in "Check1a:119".
  for (int k = 0; k < kPageChecks; ++k)
    if (p.checkShown[static_cast<size_t>(k)])
      out.push_back(std::string(kPageCheckNames[k]) + ":" + std::to_string(rig.CheckObject(PageCheck(k)).TFormat()));
  return out;
}

// Each case writes kKept into BlockAddress before the page is built, so a case that expects kKept
// afterwards proves the build left the address alone.
constexpr int32_t kKept = 0x1234;  // BlockAddress before the build: kept by a page without an offset
// When a case's base or address equals kAny, that check is skipped.
constexpr int32_t kAny = -999;

// A case opens a model, writes a few patch bytes, shows one page code and compares the resulting
// bindings and block position with what it expects.
struct Case {
  const char* what;
  int32_t model, code;
  // These are (index, value) pairs written into the edit buffer before the build; for example
  // {160, 1} sets the GT-8 pre-amp's channel switch to channel B.
  std::vector<std::pair<int, int>> bytes;  // the patch, all zeros but these
  std::vector<std::string> bound;          // among the bindings, or all of them in order
  bool whole;                              // `bound` is every binding, in order
  int32_t base = kAny;                     // BlockBaseIndex after the build
  int32_t address = kAny;                  // BlockAddress after the build, kKept when unchanged
};

// Each expected binding ties a control to the patch byte it edits. Many cases pin the bytes the
// layouts bind out of the obvious run, such as the GT-6 feedbacker's knob 1 on byte 25 and knob 2
// on byte 24.
TEST(SharedPages, TheBytesTheirControlsEdit) {
  const std::vector<Case> cases = {
      {"GT-8 compressor: the limiter's bytes between are skipped", kGT8, 822, {},
       {"knob 0:133", "knob 1:134", "knob 2:137", "knob 3:138"}, true, 132, 0x0D000200},
      {"GT-8 limiter lowers its base to the block's", kGT8, 823, {}, {"knob 0:135", "knob 3:138"}, false, 132},
      {"GT-5 compressor keeps the block address", kGT5, 502, {},
       {"knob 0:34", "knob 1:35", "knob 2:36", "knob 3:37"}, true, 34, kKept},
      {"GT-10 overdrive's two rows: twelve knobs and faders", kGT10, 1002, {},
       {"slider 0:113", "knob 0:114", "knob 1:115", "knob 2:116", "knob 3:117", "knob 4:118", "knob 5:120",
        "slider 1:121", "knob 6:122", "knob 7:123", "knob 8:124", "knob 9:125", "Check1a:119"},
       true, 113, 0x60000000 | 112},
      {"GT-8 overdrive has one knob more", kGT8, 826, {}, {"knob 3:155", "knob 4:156"}, false},
      {"GT-6 feedbacker: fundamental and harmonic crosswise", kGT6, 606, {},
       {"knob 0:23", "knob 1:25", "knob 2:24", "knob 3:26", "knob 4:27", "knob 5:28", "Check2a:22"}, true},
      {"GT-6 phaser: the check box moves the lower knobs on", kGT6, 615, {},
       {"knob 4:102", "knob 5:103", "knob 6:104", "Check1a:101", "Check4a:96"}, false},
      {"GT-8 phaser has no check box", kGT8, 807, {}, {"knob 4:46", "knob 5:47", "knob 6:48"}, false},
      {"GT-10 harmonist: its voices' bytes in another order, no fader", kGT10, 1022, {},
       {"knob 0:356", "knob 1:357", "knob 2:364", "knob 3:359", "knob 4:360", "knob 5:361", "knob 6:363",
        "knob 7:365"},
       false},
      {"GT-8 harmonist's direct level fader", kGT8, 851, {}, {"slider 0:350"}, false},
      {"GT-10 pitch shift in FX2", kGT10, 1055, {}, {"knob 3:873", "knob 9:874", "Check4b:867"}, false, 860},
      {"GT-10 guitar simulator: the body, then the level under \"Effect\"", kGT10, 1014, {},
       {"knob 2:679", "knob 3:680"}, false},
      {"GT-8 guitar simulator", kGT8, 805, {}, {"knob 2:36", "knob 3:37"}, false},
      {"touch wah: the focus reaches B+5 before B+6", kGT8, 802, {},
       {"knob 0:16", "knob 1:17", "knob 2:18", "knob 4:19", "knob 3:20", "Check2a:14", "Check2b:15"}, true, 14,
       0x0D000000},
      {"wave synth: the lower knobs first", kGT10, 1051, {},
       {"knob 0:914", "knob 1:915", "knob 2:916", "knob 3:917", "knob 4:918", "knob 5:919", "knob 6:920",
        "Check2a:913"},
       true, 913, 0x60000600},
      {"GT-8 pre-amp on channel A", kGT8, 827, {},
       {"knob 0:161", "knob 1:162", "slider 0:163", "knob 2:164", "knob 9:173", "Check2a:160", "Check4a:159"},
       false, 163, 0x0D000700},
      {"GT-8 pre-amp on channel B", kGT8, 827, {{160, 1}},
       {"knob 0:161", "knob 1:162", "slider 0:180", "knob 2:181", "knob 8:194", "Check1b:189"}, false, 180},
      {"GT-10 pre-amp on channel B", kGT10, 1003, {{130, 1}},
       {"slider 0:176", "slider 1:187", "slider 2:188", "knob 9:186", "Check1b:185", "Check2b:189", "Check3a:184"},
       false, 176, 0x60000100},
      {"GT-10 equaliser block: an offset inside block 1", kGT10, 1005, {},
       {"knob 0:241", "knob 1:242", "knob 2:243", "knob 3:244", "knob 4:245", "knob 5:246", "knob 6:247",
        "knob 7:248", "knob 8:249", "knob 9:250", "knob 10:251"},
       true, 241, 0x60000170},
      {"GT-8 sub-equaliser of FX1", kGT8, 821, {}, {"knob 0:119", "knob 10:129"}, false, 119, 0x0D000000},
      {"GT-8 delay: the pedals' order", kGT8, 862, {},
       {"slider 0:432", "knob 0:433", "knob 1:436", "slider 1:437", "knob 2:435", "knob 5:443", "knob 6:445",
        "slider 2:446", "knob 7:447", "knob 8:448", "knob 9:449", "knob 3:454", "knob 4:455", "Check1a:450"},
       true, 432, 0x0D000B00},
      {"GT-10 delay: times from 0 ms", kGT10, 1074, {},
       {"knob 0:1212", "knob 5:1222", "knob 8:1231", "knob 9:1232", "knob 3:1233", "knob 4:1234",
        "Check1a:1227"},
       false, 1211, 0x60000A00},
      {"GT-10 chorus block, 32 above the delay's", kGT10, 1075, {}, {"knob 0:1244", "Check3a:1243"}, false, 1243,
       0x60000A20},
      {"GT-8 chorus block, 256 above the delay's", kGT8, 863, {}, {"slider 1:463", "knob 3:464"}, false, 458,
       0x0D000C00},
      {"GT-10 short delay from 0 ms", kGT10, 1039, {}, {"knob 0:423", "slider 0:426"}, false},
      {"GT-8 short delay from 0", kGT8, 861, {}, {"knob 0:426", "knob 1:428", "knob 2:429"}, true},
      {"GT-10 auto-riff without the second fader", kGT10, 1057, {}, {"slider 0:938", "knob 4:945", "Check1b:943"},
       false},
      {"GT-8 auto-riff", kGT8, 857, {}, {"slider 0:390", "slider 1:394", "knob 4:398"}, false},
      {"GT-10 synthesiser swaps its first two", kGT10, 1018, {}, {"knob 0:452", "Check4a:451"}, false},
      {"GT-3 synthesiser uses the whole pool", kGT3, 322, {}, {"knob 0:154", "knob 12:170", "Check1b:168"}, false},
      {"GT-5 humaniser's vowels", kGT5, 516, {}, {"Check5a:129", "Check5b:130"}, false, 128, kKept},
      {"GT-6 sub-equaliser", kGT6, 630, {}, {"knob 0:208", "knob 8:216"}, false, 208, 0x0B000500},
      {"GT-10 slow gear in FX2", kGT10, 1049, {}, {"knob 0:788", "knob 1:789"}, true, 788, 0x60000600},
      {"GT-10 tremolo in FX2", kGT10, 1064, {}, {"knob 0:753", "knob 1:754", "knob 2:755"}, true, 753, 0x60000600},
      {"GT-6 fixed wah", kGT6, 611, {}, {"slider 0:56", "knob 0:57", "knob 1:58"}, true, 56, 0x0B000100},
      {"GT-6 pitch shift's second pre-delay", kGT6, 618, {}, {"knob 7:135", "knob 2:128"}, false},
  };
  // A single rig serves every case, so each case reopens its model and resets the state that the
  // previous case's page left behind.
  PageRig rig(&ProgramTables());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.Edit(c.model);
    // The bytes go in after Edit, so the patch the model opens holds them when the page is built.
    for (auto [i, v] : c.bytes) rig.state.EditBuffer[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
    rig.state.BlockAddress = kKept;
    // PageCode is set to -1 before Show, the same step the pre-amp test takes before it wants the
    // page built afresh. Cases that show the same code one after another, as the two GT-8 pre-amp
    // cases for 827 do, rely on it.
    rig.state.PageCode = -1;
    rig.Show(c.code);
    // Every step of the build must have run; on failure the message prints the step's row and its
    // reason.
    for (const PageBuildStep& s : rig.state.page.LastBuild()) EXPECT_FALSE(s.skipped) << s.row << " " << s.why;
    const std::vector<std::string> bound = Bindings(rig);
    // With whole set, the list must match exactly, order included. Without it, each expected entry
    // only has to appear somewhere, and the page may bind more.
    if (c.whole) {
      EXPECT_EQ(bound, c.bound);
    } else {
      for (const std::string& b : c.bound)
        EXPECT_NE(std::find(bound.begin(), bound.end(), b), bound.end()) << b << " in " << ::testing::PrintToString(bound);
    }
    // For example, the GT-8 compressor expects base 132 and address 0x0D000200, while the GT-5
    // compressor expects its address to stay at kKept.
    if (c.base != kAny) {
      EXPECT_EQ(rig.state.BlockBaseIndex, c.base);
    }
    if (c.address != kAny) {
      EXPECT_EQ(rig.state.BlockAddress, c.address);
    }
  }
}

// Pages that share a code number differ by model in title, frame or caption.
TEST(SharedPages, TitlesFramesAndCaptionsThatDifferByCode) {
  PageRig rig(&ProgramTables());
  struct Frame {
    int32_t model, code;
    const char* heading;
    int32_t width, height;
  };
  // The same heading can come with different frames: "SDD : Short Delay" is 4605 wide on the GT-10
  // (1039) but 2895 on the GT-8 (861).
  for (const Frame& f : {Frame{kGT6, 611, "WAH : Fixed Wah", 3210, 1710}, Frame{kGT6, 609, "WAH : Wah Pedal", 3210, 1710},
                         Frame{kGT8, 828, "EQ : Equaliser", 5715, 3435}, Frame{kGT8, 821, "SEQ : Equaliser", 5715, 3435},
                         Frame{kGT6, 630, "SEQ : Sub-Equaliser", 4875, 3435}, Frame{kGT10, 1039, "SDD : Short Delay", 4605, 1920},
                         Frame{kGT8, 861, "SDD : Short Delay", 2895, 1920}, Frame{kGT10, 1002, "OD/DS : Overdrive / Distortion", 7545, 3435},
                         Frame{kGT8, 826, "OD/DS : Overdrive / Distortion", 5865, 1710}}) {
    SCOPED_TRACE(f.code);
    rig.Edit(f.model);
    rig.Show(f.code);
    // PageTitle is compared with the full "block : type" text.
    EXPECT_EQ(rig.state.PageTitle, f.heading);
    EXPECT_EQ(rig.state.page.frame.width, f.width);
    EXPECT_EQ(rig.state.page.frame.height, f.height);
  }
  // The GT-6 flanger is a knob shorter, its caption as much further left.
  rig.Edit(kGT8);
  // The GT-8 flanger's first caption position is kept as the reference for the GT-6 page shown
  // next.
  rig.Show(808);
  const int32_t gt8Caption = rig.state.page.captions[0].left;
  EXPECT_TRUE(rig.state.page.knobs[7].visible);
  rig.Edit(kGT6);
  rig.Show(616);
  // The GT-6 page 616 drops knob 7, which leaves seven value controls, and its first caption sits
  // 840 further left.
  EXPECT_EQ(rig.state.page.captions[0].left, gt8Caption - 840);
  EXPECT_FALSE(rig.state.page.knobs[7].visible);
  EXPECT_EQ(rig.ValueControls().size(), 7u);
  // The auto-wah's and humaniser's rates take the tall value box of the note values on the GT-5
  // as on the GT-6.
  rig.Show(610);
  // The rig still has the GT-6 open from the Edit just above, so 610 is a GT-6 page; the GT-5
  // pages 505 and 516 follow after the rig reopens on the GT-5.
  EXPECT_EQ(rig.state.page.knobs[5].labelWidth, RKnobModel::kTallLabel);
  rig.Edit(kGT5);
  rig.Show(505);
  EXPECT_EQ(rig.state.page.knobs[5].labelWidth, RKnobModel::kTallLabel);
  rig.Show(516);
  EXPECT_EQ(rig.state.page.knobs[1].labelWidth, RKnobModel::kTallLabel);
}

// The published facts describe no limiter type, so the program's list has no descriptions; with
// a list that has them, each choice picture tells its own type's.
TEST(SharedPages, TheLimitersTypesEachTellWhatTheyDo) {
  // The program tables are copied so this test can alter them without touching the tables the
  // other tests use.
  ProgramData described = ProgramTables();
  // On the GT-10, byte 733 is given format code 131, and text table 25 gets three entries, two of
  // which have a part after a backslash.
  described.models[static_cast<size_t>(ModelSlot(kGT10))].formatCodes[733] = 131;
  described.textTables[25][0] = "A\\soft";
  described.textTables[25][1] = "B";
  described.textTables[25][2] = "C\\hard";
  PageRig rig(&described);
  rig.Edit(kGT10);
  rig.state.EditBuffer[733] = 2;
  rig.Show(1044);
  const auto& tips = rig.state.page.choiceTips[kCheck3a];
  // Only the first three tips are compared. The part after the backslash becomes the tip, wrapped
  // in one space on each side, and the entry "B", which has no backslash, gives an empty tip.
  EXPECT_EQ((std::vector<std::string>(tips.begin(), tips.begin() + 3)), (std::vector<std::string>{" soft ", "", " hard "}));
}

// What a page shows of each control: enough to see that nothing moved.
std::vector<std::string> Shown(PageRig& rig) {
  // Unlike Bindings, this also records each control's value, its name and its off or disabled
  // state. Comparing two of these lists therefore shows whether the page moved or rebound
  // anything.
  std::vector<std::string> out;
  const PageModel& p = rig.state.page;
  // Only visible knobs are listed, each with value/max; faders carry no maximum here.
  for (int i = 0; i < PageModel::kKnobs; ++i) {
    const KnobPart& k = p.knobs[static_cast<size_t>(i)];
    if (k.visible)
      out.push_back(KnobText(p, i) + " =" + std::to_string(k.value) + "/" + std::to_string(k.max) + " " + k.name +
                    (k.off ? " off" : ""));
  }
  for (int i = 0; i < PageModel::kSliders; ++i) {
    const SliderPart& v = p.sliders[static_cast<size_t>(i)];
    if (v.visible) out.push_back(SliderText(p, i) + " =" + std::to_string(v.value) + " " + v.name + (v.off ? " off" : ""));
  }
  // Each shown check box adds its selected choice and, when it is not enabled, " disabled".
  for (int k = 0; k < kPageChecks; ++k) {
    if (!p.checkShown[static_cast<size_t>(k)]) continue;
    cCheckRadio& c = rig.CheckObject(PageCheck(k));
    out.push_back(std::string(kPageCheckNames[k]) + ":" + std::to_string(c.TFormat()) + " =" +
                  std::to_string(c.Selected()) + (c.Enabled() ? "" : " disabled"));
  }
  return out;
}

TEST(SharedPages, ThePreampPageFollowsItsChannelSwitch) {
  struct Case {
    int32_t model, code, switchByte, a, b;
  };
  // switchByte is the channel switch, and a and b are where channel A's and channel B's bytes
  // start. On the GT-8 these are 160, 163 and 180, matching the pre-amp cases of the first test.
  for (const Case& c : {Case{kGT8, 827, 160, 163, 180}, Case{kGT10, 1003, 130, 144, 176}}) {
    SCOPED_TRACE(c.code);
    PageRig rig(&ProgramTables());
    rig.Edit(c.model);
    // Each channel's bytes tell which channel a control shows.
    for (int k = 0; k < 17; ++k) {
      // Seventeen bytes per channel are filled, the first with 3 on A and 5 on B, the rest with 1
      // on A and 2 on B. Any shown value then gives away which channel a control reads.
      rig.state.EditBuffer[static_cast<size_t>(c.a + k)] = static_cast<uint8_t>(k == 0 ? 3 : 1);
      rig.state.EditBuffer[static_cast<size_t>(c.b + k)] = static_cast<uint8_t>(k == 0 ? 5 : 2);
    }
    rig.Show(c.code);
    const std::vector<std::string> onA = Shown(rig);
    // The page built on channel B, as the channel's controls show it.
    rig.state.EditBuffer[static_cast<size_t>(c.switchByte)] = 1;
    rig.state.PageCode = -1;
    rig.Show(c.code);
    const std::vector<std::string> builtOnB = Shown(rig);
    // If both builds looked the same, the checks below could not tell the channels apart; the
    // assertion stops this case rather than let them pass.
    ASSERT_NE(onA, builtOnB);

    // The user switches A to B: the page is not built again but bound to the other channel.
    rig.state.EditBuffer[static_cast<size_t>(c.switchByte)] = 0;
    rig.state.PageCode = -1;
    rig.Show(c.code);
    // Clearing the recorded calls makes Count("presets") below count only what the channel switch
    // itself calls.
    rig.calls.clear();
    rig.state.EditBuffer[static_cast<size_t>(c.switchByte)] = 1;
    // As a user's click would, the switch byte and the check box are both set before the hook
    // runs.
    rig.CheckObject(kCheck2a).SetSelected(1);
    rig.state.hooks.ShowPreampChannel();
    // On the GT-8, after the switch the base is 180, knob 2 edits 181 and slider 0 edits 180,
    // while knob 0 stays on 161, the byte after the switch, as in the channel B case of the first
    // test.
    EXPECT_EQ(rig.state.BlockBaseIndex, c.b);
    EXPECT_EQ(rig.state.PreampChannelShown, 1);
    EXPECT_EQ(rig.state.page.knobs[2].tFormat, c.b + 1);
    EXPECT_EQ(rig.state.page.sliders[0].tFormat, c.b);
    EXPECT_EQ(rig.state.page.knobs[0].tFormat, c.switchByte + 1);  // the block's own bytes stay
    EXPECT_EQ(Shown(rig), builtOnB);
    // The switch makes exactly one "presets" call.
    EXPECT_EQ(rig.Count("presets"), 1);
    // Once more with the same switch: nothing changes.
    rig.state.hooks.ShowPreampChannel();
    EXPECT_EQ(Shown(rig), builtOnB);
    // And back.
    rig.state.EditBuffer[static_cast<size_t>(c.switchByte)] = 0;
    rig.CheckObject(kCheck2a).SetSelected(0);
    rig.state.hooks.ShowPreampChannel();
    // Switching back gives exactly the list from the channel A build, and the base returns to a.
    EXPECT_EQ(Shown(rig), onA);
    EXPECT_EQ(rig.state.PreampChannelShown, 0);
    EXPECT_EQ(rig.state.BlockBaseIndex, c.a);
  }
}

// A switch to a channel of the custom type shows the "Edit" button that the other channel's type
// hid: the page refreshes after the channel switch.
TEST(SharedPages, TheEditButtonsFollowTheChannelShown) {
  PageRig rig(&ProgramTables());
  rig.Edit(kGT10);
  // Channel A (bytes from 144) gets type 3 and channel B (bytes from 176) gets type 39. With the
  // switch at 0 the page builds on A and hides the button; setting byte 130 and running the hook
  // moves it to B.
  rig.state.EditBuffer[144] = 3;
  rig.state.EditBuffer[176] = 39;
  rig.Show(1003);
  EXPECT_FALSE(rig.state.page.goButtons[0].visible);
  rig.state.EditBuffer[130] = 1;
  rig.state.hooks.ShowPreampChannel();
  EXPECT_TRUE(rig.state.page.goButtons[0].visible);
  EXPECT_TRUE(rig.state.page.goLabels[0].visible);
}

TEST(SharedPages, TheGT10PreampPagesEditButtons) {
  struct Case {
    int channel, type, speaker;
    bool upper, lower;
  };
  for (const Case& c : {Case{0, 39, 3, true, false}, Case{0, 39, 9, true, true}, Case{1, 38, 9, false, true},
                        Case{1, 39, 0, true, false}}) {
    // The trace reads channel × 100 + type, so channel B with type 39 shows as 139.
    SCOPED_TRACE(c.channel * 100 + c.type);
    PageRig rig(&ProgramTables());
    rig.Edit(kGT10);
    // The type is the channel's first byte and the speaker the byte 11 after it.
    const int32_t base = c.channel ? 176 : 144;
    rig.state.EditBuffer[130] = static_cast<uint8_t>(c.channel);
    rig.state.EditBuffer[static_cast<size_t>(base)] = static_cast<uint8_t>(c.type);
    rig.state.EditBuffer[static_cast<size_t>(base + 11)] = static_cast<uint8_t>(c.speaker);
    rig.Show(1003);
    const PageModel& p = rig.state.page;
    // In these four cases, the upper button shows exactly when the type is 39 and the lower one
    // exactly when the speaker is 9; type 39 with speaker 9 shows both.
    EXPECT_EQ(p.goButtons[0].visible, c.upper);
    EXPECT_EQ(p.goLabels[0].visible, c.upper);
    EXPECT_EQ(p.goButtons[1].visible, c.lower);
    EXPECT_EQ(p.goLabels[1].visible, c.lower);
    // Positions are checked whether or not the button is visible, so they stay fixed and only
    // visibility changes.
    EXPECT_EQ((std::array{p.goButtons[0].left, p.goButtons[0].top, p.goLabels[0].left, p.goLabels[0].top}),
              (std::array{1185, 1620, 1515, 1650}));
    EXPECT_EQ((std::array{p.goButtons[1].left, p.goButtons[1].top, p.goLabels[1].left, p.goLabels[1].top}),
              (std::array{2520, 3420, 2850, 3450}));
    EXPECT_EQ(p.goButtons[0].tag, 0);
    EXPECT_EQ(p.goButtons[1].tag, 0);
    EXPECT_EQ(p.goLabels[0].text, "Edit");
    EXPECT_EQ(p.goLabels[1].text, "Edit");
  }
  // The GT-8's page has none.
  PageRig rig(&ProgramTables());
  rig.Edit(kGT8);
  // Byte 163 is where channel A's bytes start on the GT-8 and 174 is eleven past it, the type-39
  // and speaker-9 pair that shows both buttons on the GT-10; the GT-8 page still shows neither.
  rig.state.EditBuffer[163] = 39;
  rig.state.EditBuffer[174] = 9;
  rig.Show(827);
  EXPECT_FALSE(rig.state.page.goButtons[0].visible || rig.state.page.goButtons[1].visible);
}

TEST(SharedPages, TheDelayPageFollowsItsDelayType) {
  struct Case {
    int32_t model, code, type;
    std::vector<std::string> bound;
    int32_t knob2Colour;
  };
  // Compared with the first case (type 0), GT-10 type 4 rebinds knobs 0 to 2 to 1217 onward and
  // turns knob 2's colour to 1. Type 9 instead rebinds knobs 5 to 7 to 1228 onward and hides
  // slider 2. GT-8 types 3 and 9 follow the same pattern from 438 and 451.
  const std::vector<Case> cases = {
      {kGT10, 1074, 0,
       {"slider 0:1211", "knob 0:1212", "knob 1:1215", "slider 1:1216", "knob 2:1214", "knob 5:1222",
        "knob 6:1224", "slider 2:1225", "knob 7:1226", "knob 8:1231", "knob 9:1232", "knob 3:1233", "knob 4:1234",
        "Check1a:1227"},
       0},
      {kGT10, 1074, 4,
       {"slider 0:1211", "knob 0:1217", "knob 1:1219", "slider 1:1220", "knob 2:1221", "knob 5:1222",
        "knob 6:1224", "slider 2:1225", "knob 7:1226", "knob 8:1231", "knob 9:1232", "knob 3:1233", "knob 4:1234",
        "Check1a:1227"},
       1},
      {kGT10, 1074, 9,
       {"slider 0:1211", "knob 0:1212", "knob 1:1215", "slider 1:1216", "knob 2:1214", "knob 5:1228",
        "knob 6:1229", "slider 2:1225 hidden", "knob 7:1230", "knob 8:1231", "knob 9:1232", "knob 3:1233",
        "knob 4:1234", "Check1a:1227"},
       0},
      {kGT8, 862, 3,
       {"slider 0:432", "knob 0:438", "knob 1:440", "slider 1:441", "knob 2:442", "knob 5:443", "knob 6:445",
        "slider 2:446", "knob 7:447", "knob 8:448", "knob 9:449", "knob 3:454", "knob 4:455", "Check1a:450"},
       1},
      {kGT8, 862, 9,
       {"slider 0:432", "knob 0:433", "knob 1:436", "slider 1:437", "knob 2:435", "knob 5:451", "knob 6:452",
        "slider 2:446 hidden", "knob 7:453", "knob 8:448", "knob 9:449", "knob 3:454", "knob 4:455", "Check1a:450"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " type " + std::to_string(c.type));
    PageRig rig(&ProgramTables());
    rig.Edit(c.model);
    // The type is the delay block's first byte, 1211 on the GT-10 and 432 on the GT-8, the same
    // byte as BlockBaseIndex used below.
    rig.state.EditBuffer[static_cast<size_t>(c.code == 1074 ? 1211 : 432)] = static_cast<uint8_t>(c.type);
    rig.Show(c.code);
    EXPECT_EQ(Bindings(rig), c.bound);
    EXPECT_EQ(rig.state.page.knobs[2].colour, c.knob2Colour);
    EXPECT_EQ(rig.state.page.sliders[2].visible, c.type != 9);
    // The same bindings when the user moves the type fader there from another type.
    const std::vector<std::string> built = Shown(rig);
    // The case's type is swapped for another that binds differently: 9 for every type but 9, and 4
    // for 9.
    rig.state.EditBuffer[static_cast<size_t>(rig.state.BlockBaseIndex)] = static_cast<uint8_t>(c.type == 9 ? 4 : 9);
    // UpdateSliderRanges is the path a fader move takes, so the page is rebound in place rather
    // than rebuilt through Show.
    rig.state.hooks.UpdateSliderRanges();
    EXPECT_NE(Shown(rig), built);
    rig.state.EditBuffer[static_cast<size_t>(rig.state.BlockBaseIndex)] = static_cast<uint8_t>(c.type);
    rig.state.hooks.UpdateSliderRanges();
    // Going back to the original type restores both the shown values and the bindings that the
    // full build gave.
    EXPECT_EQ(Shown(rig), built);
    EXPECT_EQ(Bindings(rig), c.bound);
  }
}

// Times are two bytes, high seven bits first: a dual delay's on the GT-10 (from 0 ms), and the GT-6
// pitch shifter's second pre-delay.
TEST(SharedPages, TimeKnobsReadTwoBytes) {
  PageRig rig(&ProgramTables());
  rig.Edit(kGT10);
  std::array<uint8_t, kPatchBytes>& b = rig.state.EditBuffer;
  // Type 4 puts knob 0 on bytes 1217 and 1218, as in the delay cases above.
  b[1211] = 4;
  b[1217] = 3;
  b[1218] = 16;
  rig.Show(1074);
  const KnobPart& k = rig.state.page.knobs[0];
  EXPECT_EQ(k.tFormat, 1217);
  // The high byte counts 128, so 3 and 16 read as 3 × 128 + 16 = 400.
  EXPECT_EQ(k.value, 3 * 128 + 16);
  EXPECT_EQ(k.min, 0);
  EXPECT_EQ(k.max, 1683);
  // b refers to the rig's own edit buffer, which stays the same array, so the writes below, made
  // after Edit, land in the GT-6 patch.
  rig.Edit(kGT6);
  b[135] = 2;
  b[136] = 5;
  rig.Show(618);
  EXPECT_EQ(rig.state.page.knobs[7].tFormat, 135);
  // Bytes 135 and 136, holding 2 and 5, read as 2 × 128 + 5 = 261.
  EXPECT_EQ(rig.state.page.knobs[7].value, 261);
}

}  // namespace
}  // namespace tnr::testing
