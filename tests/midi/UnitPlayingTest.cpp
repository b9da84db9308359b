#include "midi/UnitPlaying.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "midi/PatchSenders.h"
#include "model/AddressMap.h"
#include "model/ModelFacts.h"

namespace tnr {
namespace {

UnitPlaying::Bytes Filled(uint8_t b) {
  UnitPlaying::Bytes bytes;
  bytes.fill(b);
  return bytes;
}

// The link the record judges by: the output chosen.
struct Line : UnitLine {
  std::string output = "Out 1";
  std::string OutputName() const override { return output; }
};

// Two patch records of a window, as the record names them.
const int kWindow = 0, kPatchA = 0, kPatchB = 0;
const UnitPlaying::Source kA{&kWindow, &kPatchA};
const UnitPlaying::Source kB{&kWindow, &kPatchB};

// Where a write of a GT-8 patch byte lands in the unit's temporary patch.
int32_t TempByte(int i) { return ParamIndexToAddress(i, EditTempAddress(kGT8), kGT8); }

// A GT-8 patch sent whole on "Out 1" as patch A of a window, then one thing written or chosen: what
// the record tells afterwards of the bytes the unit holds and of the patch it plays a version of.
TEST(UnitPlaying, FollowsEveryWriteToTheUnitAndEndsWhereItCannotTellWhatTheUnitHolds) {
  const UnitPlaying::Bytes sent = Filled(1);
  UnitPlaying::Bytes named = sent;  // byte 500 (the name's first) written as 0x41
  named[500] = 0x41;
  UnitPlaying::Bytes fourteenBit = sent;  // a two-byte value over bytes 16 and 17
  fourteenBit[16] = 0x02;
  fourteenBit[17] = 0x03;
  const uint8_t a = 0x41, two[] = {0x02, 0x03};
  struct Case {
    const char* what;
    std::function<void(UnitPlaying&, Line&)> then;
    const UnitPlaying::Bytes* plays;  // nullptr: the record ended
    bool sameBytesAgain;              // the bytes sent still count, unknown ones aside
  };
  const Case kCases[] = {
      {"nothing", [](UnitPlaying&, Line&) {}, &sent, true},
      {"a live change of the patch", [&](UnitPlaying& p, Line&) { p.Wrote(kGT8, TempByte(500), {&a, 1}); }, &named,
       false},
      {"a two-byte value", [&](UnitPlaying& p, Line&) { p.Wrote(kGT8, TempByte(16), two); }, &fourteenBit, false},
      {"the system data", [&](UnitPlaying& p, Line&) { p.Wrote(kGT8, RolandAddress(0, 0, 0, 0), two); }, &sent, true},
      {"a user patch",
       [&](UnitPlaying& p, Line&) { p.Wrote(kGT8, PatchPlaceAddress(kGT8, 0, 0) + 0x1300, two); }, &sent, true},
      {"another model's temporary patch",
       [&](UnitPlaying& p, Line&) { p.Wrote(kGT6, EditTempAddress(kGT6), two); }, &sent, true},
      {"a patch change to another model's unit", [](UnitPlaying& p, Line&) { p.End(kGT10); }, &sent, true},
      {"a patch change to every unit", [](UnitPlaying& p, Line&) { p.End(0); }, nullptr, false},
      {"a temporary address of no patch byte",
       [&](UnitPlaying& p, Line&) { p.Wrote(kGT8, RolandAddress(0x0D, 0, 5, 0), {&a, 1}); }, nullptr, false},
      {"the unit's other temporary patch",
       [&](UnitPlaying& p, Line&) { p.Wrote(kGT8, PatchPlaceAddress(kGT8, kTempBank, 0), {&a, 1}); }, nullptr, false},
      {"another output chosen", [](UnitPlaying&, Line& l) { l.output = "Out 2"; }, nullptr, false},
      {"queued bytes dropped", [](UnitPlaying& p, Line&) { p.Dropped(kGT8, TempByte(500), 1); }, nullptr, true},
      {"dropped, then written again",
       [&](UnitPlaying& p, Line&) {
         p.Dropped(kGT8, TempByte(500), 1);
         p.Wrote(kGT8, TempByte(500), {&a, 1});
       },
       &named, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Line line;
    UnitPlaying playing(line);
    playing.Record(kGT8, sent, kA);
    c.then(playing, line);
    const bool dropped = !c.plays && c.sameBytesAgain;
    // The unit still plays a version of patch A, unless the record ended.
    EXPECT_EQ(playing.PlaysPatchOf(kGT8, kA), c.plays != nullptr || dropped);
    EXPECT_FALSE(playing.PlaysPatchOf(kGT8, kB)) << "another patch record";
    if (c.plays) {
      EXPECT_TRUE(playing.Plays(kGT8, *c.plays));
    }
    EXPECT_EQ(playing.Plays(kGT8, sent), c.plays && c.sameBytesAgain);
  }
}

// A GT-5 takes its temporary patch only when told, by a byte written past it: that byte changes no
// patch byte. The unit's second temporary-patch address may be the patch it plays: a write there
// ends the record.
TEST(UnitPlaying, TheGT5sTakeByteChangesNothingAndItsOtherAddressEndsTheRecord) {
  const uint8_t zero = 0;
  Line line;
  UnitPlaying playing(line);
  playing.Record(kGT5, Filled(1), kA);
  playing.Wrote(kGT5, EditTempAddress(kGT5) + FactsFor(kGT5).takeOffset, {&zero, 1});
  EXPECT_TRUE(playing.Plays(kGT5, Filled(1)));
  playing.Wrote(kGT5, RolandAddress(FactsFor(kGT5).tempAliasByte, 0, 0, 0), {&zero, 1});
  EXPECT_FALSE(playing.PlaysPatchOf(kGT5, kA));
  EXPECT_FALSE(playing.Plays(kGT5, Filled(1)));
}

// Each unit has its own record; one recorded without a patch names none; a model of no unit is
// never recorded; a window that lets go of its patches leaves the bytes standing.
TEST(UnitPlaying, EachUnitHasItsOwnRecordAndAWindowThatGoesLeavesItsBytes) {
  Line line;
  UnitPlaying playing(line);
  EXPECT_FALSE(playing.Plays(kGT8, Filled(0))) << "nothing recorded yet";
  playing.Record(kGT8, Filled(1), kA);
  playing.Record(kGT6, Filled(2));
  EXPECT_TRUE(playing.Plays(kGT8, Filled(1)));
  EXPECT_TRUE(playing.Plays(kGT6, Filled(2)));
  EXPECT_FALSE(playing.PlaysPatchOf(kGT6, {})) << "no patch named";
  EXPECT_FALSE(playing.PlaysPatchOf(kGT6, kA));
  playing.Record(7, Filled(1), kA);
  EXPECT_FALSE(playing.Plays(7, Filled(1)));
  playing.Forget(&kWindow);
  EXPECT_FALSE(playing.PlaysPatchOf(kGT8, kA));
  EXPECT_TRUE(playing.Plays(kGT8, Filled(1)));
}

// The editor's record stands for its buffer whatever it changed since, until anything else is
// written into the patch or recorded, or the editor takes another patch; a write elsewhere leaves it.
TEST(UnitPlaying, TheEditorsRecordIsItsOwnUntilThePatchHearsAnythingElse) {
  const uint8_t a = 0x41;
  const struct {
    const char* what;
    std::function<void(UnitPlaying&, Line&)> then;
    bool stands;
  } kCases[] = {
      {"nothing", [](UnitPlaying&, Line&) {}, true},
      {"a write into the patch", [&](UnitPlaying& p, Line&) { p.Wrote(kGT10, EditTempAddress(kGT10), {&a, 1}); },
       false},
      {"the system data", [&](UnitPlaying& p, Line&) { p.Wrote(kGT10, RolandAddress(0, 0, 0, 0), {&a, 1}); }, true},
      {"another model's patch", [&](UnitPlaying& p, Line&) { p.Wrote(kGT8, EditTempAddress(kGT8), {&a, 1}); }, true},
      {"another output", [](UnitPlaying&, Line& l) { l.output = "Other"; }, false},
      {"a window's send of the same bytes", [](UnitPlaying& p, Line&) { p.Record(kGT10, Filled(3), kA); }, false},
      {"another patch taken", [](UnitPlaying& p, Line&) { p.EditorMovedOn(kGT10); }, false},
      {"another model's patch taken", [](UnitPlaying& p, Line&) { p.EditorMovedOn(kGT8); }, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Line line;
    UnitPlaying playing(line);
    EXPECT_FALSE(playing.EditorHeardLast(kGT10));
    playing.Record(kGT10, Filled(3), kA, UnitPlaying::By::kEditor);
    EXPECT_FALSE(playing.EditorHeardLast(kGT8));
    c.then(playing, line);
    EXPECT_EQ(playing.EditorHeardLast(kGT10), c.stands);
  }
}

}  // namespace
}  // namespace tnr
