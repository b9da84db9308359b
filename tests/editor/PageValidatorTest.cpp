// Every page code the editor routes, built with the program's own data files, keeps what a page
// layout must keep; and the checks find each fault they look for.
#include <utility>

#include "../bank/PictureRig.h"
#include "PageValidator.h"
#include "TestPages.h"

namespace tnr::testing {
namespace {

using namespace page;

// Every routed page is validated before any failure is reported, so one run lists the faults of
// all pages; the count of codes with a layout is only printed, never checked.
TEST(PageValidator, EveryRoutedPagePassesWithTheProgramsDataFiles) {
  PageRig rig(&ProgramTables());
  std::vector<std::string> problems;
  int laidOut = 0;
  for (const PageRoute& route : ProgramPageRoutes()) {
    // A route with no rows is still validated; it is just not counted as laid out.
    if (!PageRowsOf(route).empty()) ++laidOut;
    for (std::string& p : ValidatePage(rig, route)) problems.push_back(std::move(p));
  }
  for (const std::string& p : problems) ADD_FAILURE() << p;
  std::printf("%d of %zu page codes have their layout\n", laidOut, ProgramPageRoutes().size());
}

TEST(PageValidator, TheTestsPageOfEveryControlPasses) {
  PageRig rig(&ProgramTables());
  // The test's own page of every control must give no problem at all with the program's tables.
  EXPECT_EQ(ValidatePage(rig, kEveryControlPage), std::vector<std::string>{});
}

// One planted fault: a label for the trace, the route carrying it, and text expected in the first
// problem reported.
struct Fault {
  const char* what;
  PageRoute route;
  std::string problem;
};

TEST(PageValidator, EachFaultOfALayoutIsFound) {
  // Each layout differs from kGood in one row; here pool element 13 makes row 3 skipped.
  static constexpr PageRow kSkipped[] = {Frame(), Offset(), Base(), Knob(13, B(3), 0, 0, 0)};
  static constexpr PageRow kTwice[] = {Frame(), Offset(), Base(), Knob(2, B(3), 0, 0, 0), Knob(2, B(4), 0, 0, 0)};
  static constexpr PageRow kTwoFrames[] = {Frame(), Offset(), Base(), Frame()};
  static constexpr PageRow kNoFrame[] = {Offset(), Base(), Knob(2, B(3), 0, 0, 0)};
  static constexpr PageRow kUnnamedGroup[] = {Frame(), Offset(), Base(), Check(kCheck3a, B(3), 0, 0)};
  static constexpr PageRow kShortName[] = {Frame(), Offset(), Base(), Check(kCheck2a, B(0), 0, 0)};
  static constexpr PageRow kNoOffset[] = {Frame(), Base(), Knob(2, B(3), 0, 0, 0)};
  static constexpr PageRow kGood[] = {Frame(), Offset(), Base(), Knob(2, B(3), 0, 0, 0)};
  // With offset 0 the block's switch is byte 0, and the next switch bounds it, so byte 130 lies
  // past 1..129.
  static constexpr PageRow kNextBlock[] = {Frame(), Offset(), Base(), Knob(2, At(130), 0, 0, 0)};
  // Byte 0 is the switch itself, caught by b <= onOff.
  static constexpr PageRow kOwnSwitch[] = {Frame(), Offset(), Base(), Slider(0, At(0), 0, 0)};
  static constexpr PageRow kBoxOnAType[] = {Frame(), Offset(), Base(), Check(kCheck1a, At(2), 0, 0)};
  // B(3) lands on byte 103, whose facts minimum is 0, so a knob from 40 is reported.
  static constexpr PageRow kKnobFrom40[] = {Frame(), Offset(), Base(), Knob(2, B(3), 0, 0, 0, 0, 40)};
  // All faults share page 818 on the GT-8 with block 0; only the rows, and once the offset,
  // change.
  const std::vector<Fault> faults = {
      {"a skipped row", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kSkipped}, "page 818: row 3: skipped"},
      {"a pool element twice", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kTwice}, "row 4: places a pool element"},
      {"the frame twice", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kTwoFrames}, "sets its frame 2 times"},
      {"no frame", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kNoFrame}, "sets its frame 0 times"},
      {"a group named without choices", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kUnnamedGroup},
       "holds 0 choices for a group of 3"},
      {"a group named with more choices", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kShortName},
       "holds 3 choices for a group of 2"},
      {"an offset never set", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kNoOffset},
       "does not set its block address"},
      {"an offset of another block", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 512, kGood},
       "block offset 512, its block's switch is at 0"},
      {"a byte of the next block", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kNextBlock},
       "byte 130 outside its block's bytes 1..129"},
      {"the block's own switch", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kOwnSwitch}, "byte 0 outside"},
      {"a check box on a type", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kBoxOnAType},
       "row 3: a check box on byte 2, whose largest value is 21"},
      {"a knob that cannot reach the byte's first values", {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kKnobFrom40},
       "knob 2 on byte 103 starts at 40, the facts at 0"},
  };
  // One rig serves every fault, since ValidatePage puts the page's routes back after each call.
  PageRig rig(&ProgramTables());
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    const std::vector<std::string> problems = ValidatePage(rig, f.route);
    ASSERT_FALSE(problems.empty());
    // ValidatePage returns its problems in sorted order, so each planted fault must give the first
    // one, or the only one.
    EXPECT_NE(problems.front().find(f.problem), std::string::npos) << ::testing::PrintToString(problems);
  }
  // A control named after another byte: the program's name list with one slip, byte 103 named as
  // byte 1.
  std::string& name = rig.data.textTables[12][103];
  // Byte 103's text is swapped for byte 1's, so the knob shows "Quick FX" where the facts say
  // "HU:Sens"; it is put back before any assertion.
  const std::string kept = std::exchange(name, *rig.data.Text(12, 1));
  const std::vector<std::string> misnamed = ValidatePage(rig, {818, kGT8, 0, 14, "HU", 7095, 1800, 100, 0, kGood});
  name = kept;
  EXPECT_EQ(misnamed, std::vector<std::string>{"page 818: knob 2 on byte 103 is named \"Quick FX\", the facts name "
                                               "byte 103 \"HU:Sens\""});
  // The GT-5's switches are bits, and the pedal and assign pages address their controllers.
  EXPECT_EQ(ValidatePage(rig, {504, kGT5, 2, 7, "WAH", 1995, 1800, 44, 999, kGood}), std::vector<std::string>{});
  // Offsets 999 and 777 are no switch addresses, yet no problem is expected: these GT-5 and pedal
  // or assign routes are left out of the switch check.
  EXPECT_TRUE(ValidatePage(rig, {867, kGT8, 12, 24, "", 7875, 3525, 525, 777, kGood}).empty());
}

}  // namespace
}  // namespace tnr::testing
