#include "midi/UnitPlaying.h"

#include <gtest/gtest.h>

namespace tnr {
namespace {

UnitPlaying::Bytes Filled(uint8_t b) {
  UnitPlaying::Bytes bytes;
  bytes.fill(b);
  return bytes;
}

// A GT-8 patch sent whole on "Out 1", the unit's count of writes being 5 after it: asked again
// with each part of the question changed.
TEST(UnitPlaying, TheUnitPlaysTheBytesOfTheLastSendUntilAnythingChanges) {
  UnitPlaying playing;
  const UnitPlaying::Bytes a = Filled(1);
  UnitPlaying::Bytes b = a;
  b[kLastPatchByte] = 2;  // one byte apart
  playing.Record(kGT8, a, "Out 1", 5);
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
  for (const auto& c : kCases)
    EXPECT_EQ(playing.Plays(c.model, c.bytes, c.output, c.writes), c.plays) << c.what;
  // Each unit has its own record: a send to the GT-6 leaves the GT-8's standing.
  playing.Record(kGT6, b, "Out 1", 9);
  EXPECT_TRUE(playing.Plays(kGT8, a, "Out 1", 5));
  EXPECT_TRUE(playing.Plays(kGT6, b, "Out 1", 9));
  // The next send replaces the record, also at the same count (a send that wrote nothing).
  playing.Record(kGT8, b, "Out 1", 5);
  EXPECT_FALSE(playing.Plays(kGT8, a, "Out 1", 5));
  EXPECT_TRUE(playing.Plays(kGT8, b, "Out 1", 5));
  // A model of no unit is not recorded.
  playing.Record(7, a, "Out 1", 5);
  EXPECT_FALSE(playing.Plays(7, a, "Out 1", 5));
  // Nothing recorded yet: the unit plays nothing known.
  EXPECT_FALSE(UnitPlaying().Plays(kGT8, Filled(0), "", 0));
}

// The editor's record stands for its buffer whatever it changed since, until anything else is
// written or recorded, or the editor takes another patch; its bytes still tell what the unit plays.
TEST(UnitPlaying, TheEditorsRecordIsItsOwnUntilAnotherSendOrPatch) {
  UnitPlaying playing;
  const UnitPlaying::Bytes a = Filled(3);
  EXPECT_FALSE(playing.EditorHeardLast(kGT10, "Out", 0));
  playing.Record(kGT10, a, "Out", 4, UnitPlaying::By::kEditor);
  EXPECT_TRUE(playing.EditorHeardLast(kGT10, "Out", 4));
  EXPECT_TRUE(playing.Plays(kGT10, a, "Out", 4));
  EXPECT_FALSE(playing.EditorHeardLast(kGT10, "Out", 5)) << "another write since";
  EXPECT_FALSE(playing.EditorHeardLast(kGT10, "Other", 4)) << "another output";
  EXPECT_FALSE(playing.EditorHeardLast(kGT8, "Out", 4)) << "another model";

  playing.EditorMovedOn();
  EXPECT_FALSE(playing.EditorHeardLast(kGT10, "Out", 4));
  EXPECT_TRUE(playing.Plays(kGT10, a, "Out", 4));

  // A window's send of the same bytes at the same count is no longer the editor's.
  playing.Record(kGT10, a, "Out", 4, UnitPlaying::By::kEditor);
  playing.Record(kGT10, a, "Out", 4);
  EXPECT_FALSE(playing.EditorHeardLast(kGT10, "Out", 4));
  EXPECT_TRUE(playing.Plays(kGT10, a, "Out", 4));
}

}  // namespace
}  // namespace tnr
