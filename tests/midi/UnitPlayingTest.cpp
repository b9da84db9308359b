#include "midi/UnitPlaying.h"

#include <gtest/gtest.h>

namespace tnr {
namespace {

UnitPlaying::Bytes Filled(uint8_t b) {
  UnitPlaying::Bytes bytes;
  bytes.fill(b);
  return bytes;
}

// The link the record judges by: the output chosen and one count of writes for every unit.
struct Line : UnitLine {
  std::string output = "Out 1";
  uint64_t writes = 0;
  std::string OutputName() const override { return output; }
  uint64_t UnitWrites(int32_t) const override { return writes; }
};

// A GT-8 patch sent whole on "Out 1", the unit's count of writes being 5 after it: asked again
// with each part of the question changed.
TEST(UnitPlaying, TheUnitPlaysTheBytesOfTheLastSendUntilAnythingChanges) {
  Line line;
  UnitPlaying playing(line);
  const UnitPlaying::Bytes a = Filled(1);
  UnitPlaying::Bytes b = a;
  b[kLastPatchByte] = 2;  // one byte apart
  line.writes = 5;
  playing.Record(kGT8, a);
  const struct {
    const char* what;
    int32_t model;
    const UnitPlaying::Bytes& bytes;
    const char* output;
    uint64_t writes;
    bool plays;
  } kCases[] = {
      {"the bytes sent", kGT8, a, "Out 1", 5, true},
      {"another write since", kGT8, a, "Out 1", 6, false},
      {"another output chosen", kGT8, a, "Out 2", 5, false},
      {"other bytes", kGT8, b, "Out 1", 5, false},
      {"another model's unit", kGT6, a, "Out 1", 5, false},
      {"no model", 7, a, "Out 1", 5, false},
  };
  for (const auto& c : kCases) {
    line.output = c.output;
    line.writes = c.writes;
    EXPECT_EQ(playing.OutputName(), c.output);
    EXPECT_EQ(playing.Plays(c.model, c.bytes), c.plays) << c.what;
  }
  line.output = "Out 1";
  // Each unit has its own record: a send to the GT-6 leaves the GT-8's standing.
  line.writes = 9;
  playing.Record(kGT6, b);
  EXPECT_TRUE(playing.Plays(kGT6, b));
  line.writes = 5;
  EXPECT_TRUE(playing.Plays(kGT8, a));
  // The next send replaces the record, also at the same count (a send that wrote nothing).
  playing.Record(kGT8, b);
  EXPECT_FALSE(playing.Plays(kGT8, a));
  EXPECT_TRUE(playing.Plays(kGT8, b));
  // A model of no unit is not recorded.
  playing.Record(7, a);
  EXPECT_FALSE(playing.Plays(7, a));
  // Nothing recorded yet: the unit plays nothing known.
  Line none;
  none.output = "";
  EXPECT_FALSE(UnitPlaying(none).Plays(kGT8, Filled(0)));
}

// The editor's record stands for its buffer whatever it changed since, until anything else is
// written or recorded, or the editor takes another patch; its bytes still tell what the unit plays.
// Only the model the editor edited loses the editor's mark.
TEST(UnitPlaying, TheEditorsRecordIsItsOwnUntilAnotherSendOrPatch) {
  Line line;
  line.output = "Out";
  UnitPlaying playing(line);
  const UnitPlaying::Bytes a = Filled(3);
  EXPECT_FALSE(playing.EditorHeardLast(kGT10));
  line.writes = 4;
  playing.Record(kGT10, a, UnitPlaying::By::kEditor);
  EXPECT_TRUE(playing.EditorHeardLast(kGT10));
  EXPECT_TRUE(playing.Plays(kGT10, a));
  EXPECT_FALSE(playing.EditorHeardLast(kGT8)) << "another model";
  line.writes = 5;
  EXPECT_FALSE(playing.EditorHeardLast(kGT10)) << "another write since";
  line.writes = 4;
  line.output = "Other";
  EXPECT_FALSE(playing.EditorHeardLast(kGT10)) << "another output";
  line.output = "Out";

  playing.Record(kGT8, a, UnitPlaying::By::kEditor);
  playing.EditorMovedOn(kGT10);
  EXPECT_FALSE(playing.EditorHeardLast(kGT10));
  EXPECT_TRUE(playing.Plays(kGT10, a));
  EXPECT_TRUE(playing.EditorHeardLast(kGT8)) << "another model's mark";

  // A window's send of the same bytes at the same count is no longer the editor's.
  playing.Record(kGT10, a, UnitPlaying::By::kEditor);
  playing.Record(kGT10, a);
  EXPECT_FALSE(playing.EditorHeardLast(kGT10));
  EXPECT_TRUE(playing.Plays(kGT10, a));
}

}  // namespace
}  // namespace tnr
