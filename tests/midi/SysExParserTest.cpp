/*
 * Drives the SysEx parser through the test helper Targets, whose Parse walks a buffer and fills
 * its patch list, result, system image, system store and information. It asks a CountingQuestion
 * when checksums are bad. Real fixture files pin down what each one loads, how often the question
 * is asked and what is kept when it is refused. Files built with the writer check round trips,
 * MIDI-file events, duplicate and neighbouring records, device ids and the messages a walk leaves
 * unread. Damaged, cut and random input checks the reported damage and that every walk ends with
 * sane records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "SysExTestUtil.h"
#include "midi/SysExParser.h"
#include "model/ModelCodes.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

using testing::Bytes;
using testing::CountingQuestion;
using testing::Targets;

// The data bytes of every DT1 message of a file, one after the other.
Bytes DataOfMessages(const Bytes& file, size_t headerLength) {
  Bytes data;
  size_t p = 0;
  while (p < file.size()) {
    if (file[p] != 0xF0) {
      ++p;
      continue;
    }
    size_t e = p;
    while (e < file.size() && file[e] != 0xF7) ++e;
    // headerLength counts F0, and the 5 adds the command and four address bytes. The copy stops
    // before the checksum. A message without F7 runs to the buffer's end and loses its last byte.
    data.insert(data.end(), file.begin() + p + headerLength + 5, file.begin() + e - 1);
    p = e + 1;
  }
  return data;
}

// Fills every used byte of the model's layout with random seven-bit values, which a read must give
// back unchanged.
cPatch RandomPatch(int32_t model, std::mt19937& rng) {
  cPatch p;
  p.SetPatchFormat(model);
  for (int i = 0; i < LayoutOf(model)->bytesUsed; ++i) p.SetData(i, static_cast<uint8_t>(rng() % 128));
  return p;
}

// A GT-6 patch holding only a name, written from the given base address as plain SysEx messages
// with the given device id.
Bytes GT6Name(const std::string& name, int32_t base, uint8_t device = 0x10) {
  cPatch p;
  p.SetPatchFormat(kGT6);
  p.SetName(name);
  Bytes out;
  testing::WritePatchMessages(out, p, base, Dt1FileForm::kSysEx, device);
  return out;
}

// One fixture file and what a walk of it must give when the checksum question is answered yes.
// Bank and number belong to the first patch, and an empty lastName is not checked.
struct FixtureCase {
  const char* path;
  int32_t model;
  size_t patches;
  const char* firstName;
  const char* lastName;
  int32_t bank, number;  // of the first patch
  int questions;         // times the checksum question is asked
  size_t keptWhenRefused;
};

// Bank 128 is what these tests expect for a patch that arrives at the temporary place rather than
// a numbered one.
const FixtureCase kFixtures[] = {
    {"gt3/patch-650-1.syx", kGT3, 1, "69 MARSHALL", "", 0, 0, 0, 0},
    {"gt3/patch-650-2.syx", kGT3, 1, "Sup Santana", "", 2, 2, 0, 0},
    {"gt3/patch-650-3.syx", kGT3, 1, "Parisienne", "", 0, 0, 0, 0},
    {"gt3/patch-650-4.syx", kGT3, 1, "CACHARROnew", "", 0, 0, 0, 0},
    {"gt3/patch-650-5.syx", kGT3, 1, "DeVille Drv", "", 0, 0, 0, 0},
    {"gt3/system-5258-1.syx", kGT3, 0, "", "", 0, 0, 0, 0},
    // Written by another editor to the edit buffer's second address 0B 00, followed by that
    // editor's private messages: the patch comes in as the temporary patch.
    {"gt5/patch-654-1.syx", kGT5, 1, "default", "", 128, 0, 0, 0},
    {"gt6/patch-670-1.syx", kGT6, 1, "BRIAN MAY", "", 0, 0, 0, 0},
    {"gt6/patch-670-2.syx", kGT6, 1, "GT CRUNCH", "", 29, 1, 0, 0},
    {"gt6/patch-670-3.syx", kGT6, 1, "Cho CRUNCH", "", 29, 0, 0, 0},
    {"gt6/patch-670-4.syx", kGT6, 1, "PS-VOX-Tremolo", "", 0, 1, 0, 0},
    {"gt6/patch-670-5.syx", kGT6, 1, "OPETH", "", 0, 0, 0, 0},
    {"gt6/patch-898-1.syx", kGT6, 1, "GNR DONT CRY", "", 0, 1, 0, 0},
    {"gt6/system-4206-1.syx", kGT6, 0, "", "", 0, 0, 0, 0},
    {"gt8/patch-1010-1.syx", kGT8, 1, "", "", 128, 0, 0, 0},
    {"gt8/patch-1010-2.syx", kGT8, 1, "EZ LEAD5", "", 128, 0, 0, 0},
    {"gt8/patch-1010-3.syx", kGT8, 1, "TriAmp Clean", "", 128, 0, 0, 0},
    {"gt8/patch-1010-4.syx", kGT8, 1, "EZ CRUNCH4", "", 128, 0, 0, 0},
    {"gt8/patch-1010-5.syx", kGT8, 1, "Pro Crunch", "", 128, 0, 0, 0},
    {"gt8/patch-1241-1.syx", kGT8, 1, "default", "", 128, 0, 1, 1},
    {"gt8/patch-141400-1.syx", kGT8, 140, "Beatles", "CLEAN", 0, 0, 0, 0},
    {"gt8/system-4389-1.syx", kGT8, 0, "", "", 0, 0, 0, 0},
    {"gt10/patch-1763-1.syx", kGT10, 1, "VANHALEN HEADPHO", "", 128, 0, 1, 1},
    {"gt10/patch-1763-2.syx", kGT10, 1, "ANDY SUMMERS", "", 128, 0, 1, 1},
    {"gt10/patch-1763-3.syx", kGT10, 1, "ANTHRAX", "", 128, 0, 1, 1},
    {"gt10/patch-1784-1.syx", kGT10, 1, "Tube Screamer", "", 128, 0, 0, 0},
    {"gt10/patch-1862-1.syx", kGT10, 1, "ANTONY", "", 128, 0, 1, 1},
    {"gt10/patch-1862-2.syx", kGT10, 1, "STREETS NO NAME", "", 128, 0, 1, 1},
    {"gt10/patch-2045-1.syx", kGT10, 1, "Rectifier Mdn I", "", 128, 0, 1, 0},
    {"gt10/patch-2045-2.syx", kGT10, 1, "Boogie Rhythm", "", 128, 0, 1, 0},
    {"gt10/patch-2045-3.syx", kGT10, 1, "Rectifier Raw", "", 128, 0, 1, 0},
    {"gt10/system-2340-1.syx", kGT10, 0, "", "", 0, 0, 1, 0},
};

TEST(SysExParserTest, EveryFixtureLoadsItsPatches) {
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE(c.path);
    const Bytes file = testing::ReadFixture(c.path);
    ASSERT_FALSE(file.empty());
    Targets t;
    CountingQuestion yes(true);
    ASSERT_TRUE(t.Parse(file, yes));
    EXPECT_FALSE(t.result.Damaged());
    EXPECT_EQ(yes.asked, c.questions);
    EXPECT_EQ(t.result.model, c.model);
    // Every fixture holds at least one message the walk uses, so a device id is always reported.
    EXPECT_TRUE(t.result.ReceivedDeviceId.has_value());
    ASSERT_EQ(t.patches.size(), c.patches);
    EXPECT_EQ(t.result.patchesAdded, static_cast<int>(c.patches));
    if (c.patches == 0) continue;
    const cPatch& first = *t.patches.front();
    EXPECT_EQ(first.Name(), c.firstName);
    EXPECT_EQ(first.Bank(), c.bank);
    EXPECT_EQ(first.num(), c.number);
    // lastName is compared only when it is not empty.
    if (*c.lastName) {
      EXPECT_EQ(t.patches.back()->Name(), c.lastName);
    }
    for (const auto& p : t.patches) {
      EXPECT_EQ(p->PatchFormat(), c.model);
      EXPECT_EQ(p->OriginalPatchFormat(), c.model);
      EXPECT_FALSE(p->Deleted());
      // Patches read from a file count as saved, unlike those received from the unit.
      EXPECT_FALSE(p->NotSaved());
      for (uint8_t b : p->Bytes()) ASSERT_LT(b, 0x80);
    }
  }
}

TEST(SysExParserTest, RefusingChecksumErrorsStopsAndKeepsWhatWasRead) {
  for (const FixtureCase& c : kFixtures) {
    if (c.questions == 0) continue;
    SCOPED_TRACE(c.path);
    Targets t;
    CountingQuestion no(false);
    // A refusal ends the walk with false after one question. The fixtures differ in whether the
    // patch begun before the first bad message is kept.
    EXPECT_FALSE(t.Parse(testing::ReadFixture(c.path), no));
    EXPECT_EQ(no.asked, 1);
    EXPECT_EQ(t.patches.size(), c.keptWhenRefused);
  }
}

TEST(SysExParserTest, BulkDumpComesInOrder) {
  Targets t;
  CountingQuestion q;
  ASSERT_TRUE(t.Parse(testing::ReadFixture("gt8/patch-141400-1.syx"), q));
  ASSERT_EQ(t.patches.size(), 140u);
  for (size_t i = 0; i < t.patches.size(); ++i) {
    // 140 patches fill banks 0 to 34, four per bank, in file order.
    EXPECT_EQ(t.patches[i]->Bank(), static_cast<int>(i / 4));
    EXPECT_EQ(t.patches[i]->num(), static_cast<int>(i % 4));
  }
}

// The unit sends a GT-10 patch as seven long messages that start in the middle of blocks and run
// across them; they must fill the 1693 bytes without gap or overlap.
TEST(SysExParserTest, GT10PatchSentByTheUnitComesInWhole) {
  const Bytes file = testing::ReadFixture("gt10/patch-1784-1.syx");
  // GT-10 messages have a six-byte header, F0 included.
  const Bytes expected = DataOfMessages(file, 6);
  ASSERT_EQ(expected.size(), static_cast<size_t>(kPatchBytes));
  Targets t;
  CountingQuestion q;
  ASSERT_TRUE(t.Parse(file, q));
  ASSERT_EQ(t.patches.size(), 1u);
  // The joined data bytes must equal the patch from its first byte onward, which holds only when
  // the messages meet without gap or overlap.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), t.patches[0]->Bytes().begin()));

  // A file of one message per block fills bytes 0..1593 and leaves the last block alone.
  const Bytes blocks = testing::ReadFixture("gt10/patch-1763-1.syx");
  Targets b;
  ASSERT_TRUE(b.Parse(blocks, q));
  ASSERT_EQ(b.patches.size(), 1u);
  const Bytes data = DataOfMessages(blocks, 6);
  ASSERT_EQ(data.size(), 1594u);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), b.patches[0]->Bytes().begin()));
  // With one message per block only bytes 0 to 1593 are written, so the last block's 99 bytes stay
  // 0.
  EXPECT_TRUE(std::all_of(b.patches[0]->Bytes().begin() + 1594, b.patches[0]->Bytes().end(),
                          [](uint8_t v) { return v == 0; }));
}

TEST(SysExParserTest, SystemFilesFillTheSameImageFromAFileAsFromTheUnit) {
  // For these three models the image must come out the same whether the system data is read from a
  // file or from the unit.
  for (const char* path : {"gt3/system-5258-1.syx", "gt6/system-4206-1.syx", "gt8/system-4389-1.syx"}) {
    SCOPED_TRACE(path);
    const Bytes file = testing::ReadFixture(path);
    CountingQuestion q;
    Targets fromFile, fromUnit;
    // The third Parse argument marks a walk of the unit's messages rather than of a file.
    ASSERT_TRUE(fromFile.Parse(file, q, false));
    ASSERT_TRUE(fromUnit.Parse(file, q, true));
    // The image must be filled at all, and equal in both walks.
    EXPECT_NE(fromFile.image, SystemImage{});
    EXPECT_EQ(fromFile.image, fromUnit.image);
    // From a file the store is not touched.
    const auto& s = fromFile.store.Bytes();
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](uint8_t b) { return b == 0; }));
  }
  // From the unit the GT-10 system data fills the store; from a file the image takes the same
  // bytes 2470..2488 that the unit's copy gives it.
  const Bytes gt10 = testing::ReadFixture("gt10/system-2340-1.syx");
  Targets t, f;
  CountingQuestion q;
  ASSERT_TRUE(t.Parse(gt10, q, true));
  int set = 0;
  // Store indices 19105 to 19897 take the GT-10 system area; more than 100 nonzero bytes show that
  // it arrived.
  for (int i = 19105; i <= 19897; ++i) set += t.store.Get(i) != 0;
  EXPECT_GT(set, 100);
  // The whole programme-change map, to 00 02 08 7F, lands in the store.
  int map = 0;
  for (int i = 19898; i <= 20920; ++i) map += t.store.Get(i) != 0;
  EXPECT_GT(map, 100);
  // Image bytes 2470 to 2488 mirror store bytes 19169 to 19187. This is the same 19-byte run that
  // BuildMemoryImage copies for the GT-10 further down.
  for (int i = 0; i < 19; ++i) EXPECT_EQ(t.image.Get(2470 + i), t.store.Get(19169 + i));
  ASSERT_TRUE(f.Parse(gt10, q, false));
  EXPECT_EQ(f.image, t.image);
}

// A patch written with the file writer's messages and information blocks reads back whole.
TEST(SysExParserTest, WrittenPatchesReadBackWhole) {
  struct Case {
    int32_t model;
    int32_t base;
    int32_t bank, number;
  };
  // Base addresses and the bank and number each must read back as. Bank 128 is the temporary
  // place: 0B 00 00 00 on the GT-3, 0A 00 00 00 on the GT-5, 0D 00 00 00 on the GT-8 and 60 00 00
  // 00 on the GT-10.
  const Case cases[] = {
      {kGT3, 0x07000000, 0, 0},  {kGT3, 0x08050000, 33, 1}, {kGT3, 0x0B000000, 128, 0},
      {kGT5, 0x07630000, 19, 4}, {kGT5, 0x0A000000, 128, 0}, {kGT6, 0x07000000, 32, 0},
      {kGT8, 0x090B0000, 34, 3}, {kGT8, 0x0D000000, 128, 0}, {kGT10, 0x11470000, 49, 3},
      {kGT10, 0x60000000, 128, 0},
  };
  std::mt19937 rng(3);
  // Each case runs as plain SysEx and as a MIDI file, which the fourth Parse argument announces.
  for (Dt1FileForm form : {Dt1FileForm::kSysEx, Dt1FileForm::kMidiEvent}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.model << " " << std::hex << c.base);
      const cPatch written = RandomPatch(c.model, rng);
      const bool midi = form == Dt1FileForm::kMidiEvent;
      Bytes body;
      testing::WritePatchMessages(body, written, c.base, form);
      Bytes info;
      // A fractional date and a 247-character text check that the fraction and the long text both
      // survive the round trip.
      WritePatchInfoBlocks(info, 44000.5, "Creator", "Song", std::string(247, 'x'));
      if (midi) {
        // In a MIDI file the information blocks are SysEx events like the rest.
        const Bytes events = testing::SysExToMidiEvents(info);
        body.insert(body.end(), events.begin(), events.end());
      } else {
        body.insert(body.end(), info.begin(), info.end());
      }
      const Bytes buffer = midi ? testing::MidiFileWithEvents(body) : body;
      Targets t;
      CountingQuestion q;
      ASSERT_TRUE(t.Parse(buffer, q, false, midi));
      // The writer's checksums are right, so no question is asked.
      EXPECT_EQ(q.asked, 0);
      ASSERT_EQ(t.patches.size(), 1u);
      const cPatch& read = *t.patches[0];
      EXPECT_EQ(read.Bank(), c.bank);
      EXPECT_EQ(read.num(), c.number);
      EXPECT_EQ(read.Bytes(), written.Bytes());
      EXPECT_EQ(read.CreateDate(), 44000.5);
      EXPECT_EQ(read.Creator(), "Creator");
      EXPECT_EQ(read.SongID(), "Song");
      EXPECT_EQ(read.InfoText(), std::string(247, 'x'));
    }
  }
}

TEST(SysExParserTest, MidiFileGivesTheSameAsSysExWithChannelMessagesBetween) {
  const Bytes syx = testing::ReadFixture("gt8/patch-1241-1.syx");
  const Bytes mid = testing::MidiFileWithEvents(testing::SysExToMidiEvents(syx));
  Targets a, b;
  CountingQuestion qa, qb;
  ASSERT_TRUE(a.Parse(syx, qa));
  ASSERT_TRUE(b.Parse(mid, qb, false, true));
  // This fixture has bad checksums, so each walk asks once.
  EXPECT_EQ(qa.asked, 1);
  EXPECT_EQ(qb.asked, 1);
  ASSERT_EQ(a.patches.size(), 1u);
  ASSERT_EQ(b.patches.size(), 1u);
  EXPECT_EQ(a.patches[0]->Bytes(), b.patches[0]->Bytes());
  // Channel and real-time messages between the messages of a ".syx" file are passed over too.
  Bytes mixed;
  for (uint8_t byte : syx) {
    // Before each F0 go a program change, a timing clock and a note on, which the walk must pass
    // over without counting damage.
    if (byte == 0xF0) mixed.insert(mixed.end(), {0xC0, 0x05, 0xF8, 0x90, 0x3C, 0x40});
    mixed.push_back(byte);
  }
  Targets c;
  CountingQuestion qc;
  ASSERT_TRUE(c.Parse(mixed, qc));
  EXPECT_FALSE(c.result.Damaged());
  EXPECT_EQ(qc.asked, 1);
  ASSERT_EQ(c.patches.size(), 1u);
  EXPECT_EQ(c.patches[0]->Bytes(), a.patches[0]->Bytes());
}

TEST(SysExParserTest, ChecksumQuestionIsAskedOncePerWalkAndNeverForTheGT5) {
  Bytes file = GT6Name("First", 0x06000000);
  // good marks where the first, intact patch ends.
  const size_t good = file.size();
  Bytes bad = GT6Name("Second", 0x06010000);
  // Spoil the checksums of the name message (block 11) and of the last message (block 22).
  for (size_t p = 0; p < bad.size(); ++p) {
    // p + 8 is the third address byte of a GT-6 message, the block number: 0B holds the name, and
    // 16h (22) is the last block.
    if (bad[p] != 0xF0 || (bad[p + 8] != 0x0B && bad[p + 8] != 0x16)) continue;
    size_t e = p;
    while (bad[e] != 0xF7) ++e;
    bad[e - 1] ^= 1;
  }
  file.insert(file.end(), bad.begin(), bad.end());
  {
    Targets t;
    CountingQuestion yes(true);
    ASSERT_TRUE(t.Parse(file, yes));
    // Two bad messages but one question: a yes covers the rest of the walk.
    EXPECT_EQ(yes.asked, 1);
    ASSERT_EQ(t.patches.size(), 2u);
    EXPECT_EQ(t.patches[1]->Name(), "Second");
  }
  {
    Targets t;
    CountingQuestion no(false);
    // A no stops the walk, and Parse returns false.
    EXPECT_FALSE(t.Parse(file, no));
    EXPECT_EQ(no.asked, 1);
    ASSERT_EQ(t.patches.size(), 2u);  // the second record began before its first bad message
    EXPECT_EQ(t.patches[0]->Name(), "First");
    EXPECT_EQ(t.patches[1]->Data(261), 0);  // its name message was refused
  }
  {
    Targets t;
    CountingQuestion no(false);
    // The first patch alone has no bad checksum, so no question is asked and the walk succeeds.
    EXPECT_TRUE(t.Parse(Bytes(file.begin(), file.begin() + good), no));
    EXPECT_EQ(no.asked, 0);
  }
  // GT-5 messages are used whatever their checksum.
  cPatch p;
  p.SetPatchFormat(kGT5);
  p.SetName("Five");
  Bytes gt5;
  testing::WritePatchMessages(gt5, p, 0x07000000);
  // The byte before each F7 is the checksum; flipping its lowest bit spoils every one.
  for (size_t i = 1; i < gt5.size(); ++i)
    if (gt5[i] == 0xF7) gt5[i - 1] ^= 0x01;
  Targets t;
  CountingQuestion no(false);
  ASSERT_TRUE(t.Parse(gt5, no));
  EXPECT_EQ(no.asked, 0);
  ASSERT_EQ(t.patches.size(), 1u);
  EXPECT_EQ(t.patches[0]->Name(), "Five");
}

TEST(SysExParserTest, DuplicatePatchesKeepTheNewestAndMarkTheOlderDeleted) {
  Bytes file = GT6Name("Old", 0x06000000);
  const Bytes other = GT6Name("Other", 0x06010000);
  const Bytes renewed = GT6Name("New", 0x06000000);
  file.insert(file.end(), other.begin(), other.end());
  file.insert(file.end(), renewed.begin(), renewed.end());
  Targets t;
  CountingQuestion q;
  ASSERT_TRUE(t.Parse(file, q));
  // The renewed patch at 06 00 00 00 goes right after its older copy, which stays in the list
  // marked deleted, and both come before Other.
  ASSERT_EQ(t.patches.size(), 3u);
  EXPECT_EQ(t.patches[0]->Name(), "Old");
  EXPECT_TRUE(t.patches[0]->Deleted());
  EXPECT_EQ(t.patches[1]->Name(), "New");
  EXPECT_FALSE(t.patches[1]->Deleted());
  EXPECT_EQ(t.patches[2]->Name(), "Other");
  EXPECT_FALSE(t.patches[2]->Deleted());

  // A received patch goes next to the window's copy of the same place, and before the first
  // patch when its place comes first.
  Targets w;
  // A window already holding GT-6 records at bank 0 number 1, bank 1 number 0 and bank 2 number 3.
  for (auto [bank, number] : {std::pair{0, 1}, {1, 0}, {2, 3}}) {
    auto rec = std::make_unique<cPatch>();
    rec->SetPatchFormat(kGT6);
    rec->SetBank(bank);
    rec->SetNum(number);
    w.patches.push_back(std::move(rec));
  }
  // 06 04 00 00 is bank 1, number 0, so Again follows that record and marks it deleted. 06 00 00
  // 00 comes before every record, so Front goes first.
  ASSERT_TRUE(w.Parse(GT6Name("Again", RolandAddress(6, 4, 0, 0)), q, true));
  ASSERT_TRUE(w.Parse(GT6Name("Front", RolandAddress(6, 0, 0, 0)), q, true));
  ASSERT_EQ(w.patches.size(), 5u);
  EXPECT_EQ(w.patches[0]->Name(), "Front");
  EXPECT_TRUE(w.patches[2]->Deleted());
  EXPECT_EQ(w.patches[3]->Name(), "Again");
  EXPECT_EQ(w.patches[4]->Bank(), 2);
}

TEST(SysExParserTest, PatchesFromTheUnitCarryTheirArrival) {
  Targets t;
  CountingQuestion q;
  ASSERT_TRUE(t.Parse(GT6Name("Live", 0x0A000000), q, true));
  ASSERT_EQ(t.patches.size(), 1u);
  // A patch from the unit is not yet saved, and the temporary address 0A 00 00 00 gives it bank
  // 128. Its date and creator are the fixed arrival values this test expects.
  EXPECT_TRUE(t.patches[0]->NotSaved());
  EXPECT_EQ(t.patches[0]->CreateDate(), 45000.25);
  EXPECT_EQ(t.patches[0]->Creator(), "Tester");
  EXPECT_EQ(t.patches[0]->Bank(), 128);
}

TEST(SysExParserTest, PatchItemsBelongToThePatchReadLast) {
  Bytes file;
  WritePatchInfoBlocks(file, 0, "Early", "", "");
  const Bytes one = GT6Name("One", 0x06000000);
  const Bytes two = GT6Name("Two", 0x06010000);
  file.insert(file.end(), one.begin(), one.end());
  file.insert(file.end(), two.begin(), two.end());
  WritePatchInfoBlocks(file, 0, "Late", "", "");
  Targets t;
  CountingQuestion q;
  ASSERT_TRUE(t.Parse(file, q));
  ASSERT_EQ(t.patches.size(), 2u);
  // The Early blocks come before any patch and attach to none. The Late blocks follow Two and
  // attach to it alone.
  EXPECT_EQ(t.patches[0]->Creator(), "");
  EXPECT_EQ(t.patches[1]->Creator(), "Late");
}

TEST(SysExParserTest, AnotherModelAtTheSameNumberStartsItsOwnRecord) {
  Bytes file = GT6Name("Six", 0x06000000);
  cPatch eight;
  eight.SetPatchFormat(kGT8);
  eight.SetName("Eight");
  testing::WritePatchMessages(file, eight, 0x08000000);
  Targets t;
  CountingQuestion q;
  // Both patches sit at the first place of their unit. A different model still makes a separate
  // record rather than a duplicate.
  ASSERT_TRUE(t.Parse(file, q));
  ASSERT_EQ(t.patches.size(), 2u);
  EXPECT_EQ(t.patches[0]->PatchFormat(), kGT6);
  EXPECT_EQ(t.patches[0]->Name(), "Six");
  EXPECT_EQ(t.patches[1]->PatchFormat(), kGT8);
  EXPECT_EQ(t.patches[1]->Name(), "Eight");
}

// Each walk starts without a model: one that recognises nothing copies nobody's system data
// and reports no device id.
TEST(SysExParserTest, AWalkThatRecognisesNothingCopiesNothing) {
  Targets t;
  CountingQuestion q;
  ASSERT_TRUE(t.Parse(testing::ReadFixture("gt8/system-4389-1.syx"), q, true));
  EXPECT_EQ(t.result.model, kGT8);
  EXPECT_NE(t.image, SystemImage{});

  const Bytes foreign = {0xF0, 0x41, 0x17, 0x00, 0x00, 0x00, 0x1B, 0x12, 0x10, 0x00, 0x00, 0x00,
                         0x01, 0x6F, 0xF7, 0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
  // The image is cleared so that any copy made by the second walk would show.
  t.image = SystemImage{};
  // Neither message names a unit's model: the first is Roland's but carries no unit's model id,
  // and the second is another maker's.
  ASSERT_TRUE(t.Parse(foreign, q, true));
  EXPECT_EQ(t.result.model, 0);
  EXPECT_FALSE(t.result.ReceivedDeviceId.has_value());
  EXPECT_EQ(t.image, SystemImage{});
}

TEST(SysExParserTest, DeviceIdComesFromTheLastMessageUsed) {
  Bytes file = GT6Name("A", 0x06000000, 0x05);
  const Bytes later = GT6Name("B", 0x06010000, 0x07);
  file.insert(file.end(), later.begin(), later.end());
  // A request and a message too short to use, with other ids, come last.
  const Bytes tail = {0xF0, 0x41, 0x1A, 0x00, 0x46, 0x11, 0x06, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0x01, 0x00, 0x79, 0xF7, 0xF0, 0x41, 0x1B, 0x00,
                      0x00, 0x06, 0x12, 0x08, 0x00, 0x00, 0x00, 0xF7};
  file.insert(file.end(), tail.begin(), tail.end());
  Targets t;
  CountingQuestion q;
  ASSERT_TRUE(t.Parse(file, q));
  ASSERT_TRUE(t.result.ReceivedDeviceId.has_value());
  // The request (device 1A) and the short GT-8 message (device 1B) are not used, so the id is that
  // of the last patch's messages, 07.
  EXPECT_EQ(*t.result.ReceivedDeviceId, 0x07);
  EXPECT_EQ(q.asked, 0);
}

TEST(SysExParserTest, MalformedInputEndsCleanly) {
  const Bytes good = GT6Name("Whole", 0x06000000);
  // The first 30 bytes of a whole patch file, ending inside a message.
  const Bytes cut(good.begin(), good.begin() + 30);
  Bytes cutThenWhole = cut;
  cutThenWhole.insert(cutThenWhole.end(), good.begin(), good.end());
  struct Case {
    const char* name;
    Bytes buffer;
    bool midi;
    bool result;
    size_t patches;
  };
  // Only the empty buffer and the lone F0 make Parse return false. Every other case returns true
  // without asking the question, and no patch loads except the whole one that follows a cut one.
  const Case cases[] = {
      {"empty", {}, false, false, 0},
      {"one F0", {0xF0}, false, false, 0},
      {"two zero bytes", {0, 0}, false, true, 0},
      {"F0 without F7", {0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x06, 0x00, 0x0B, 0x00, 0x41, 0x42},
       false, true, 0},
      {"F0 at the end", {0x00, 0x00, 0xF0}, false, true, 0},
      {"seven-byte SysEx", {0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0xF7}, false, true, 0},
      {"address without checksum",
       {0xF0, 0x41, 0x10, 0x00, 0x00, 0x06, 0x12, 0x08, 0x00, 0x00, 0x00, 0xF7}, false, true, 0},
      {"truncated message", cut, false, true, 0},
      {"truncated, then a whole one", cutThenWhole, false, true, 1},
      {"status byte inside",
       {0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x06, 0x00, 0x0B, 0x00, 0x90, 0x41, 0x00, 0xF7},
       false, true, 0},
      {"information text of huge length",
       {0xF0, 0x00, 0x00, 0x00, 0x1B, 0x12, 0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0xF7}, false, true, 0},
      {"information text past the end",
       {0xF0, 0x00, 0x00, 0x00, 0x1B, 0x12, 0x04, 0x10, 0x00, 0x00, 0x00, 0x41, 0x42, 0xF7}, false,
       true, 0},
      {"information date cut short", {0xF0, 0x00, 0x00, 0x00, 0x1B, 0x12, 0x00, 0x01, 0xF7}, false,
       true, 0},
      {"huge MIDI-file length", {0xF0, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x10, 0xF7}, true, true, 0},
      {"five-byte MIDI-file length", {0xF0, 0x81, 0x80, 0x80, 0x80, 0x00, 0x41, 0xF7}, true, true, 0},
      {"MIDI-file length past the end", {0xF0, 0x20, 0x41, 0x10, 0xF7}, true, true, 0},
      {"MIDI-file length zero", {0xF0, 0x00, 0xF7, 0x00}, true, true, 0},
      {"MIDI-file count at the end", {0x00, 0xF0, 0x81}, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Targets t;
    // otherInfo is preset so that a broken information block overwriting it would show.
    t.info.otherInfo = "kept";
    CountingQuestion q;
    EXPECT_EQ(t.Parse(c.buffer, q, false, c.midi), c.result);
    EXPECT_EQ(t.patches.size(), c.patches);
    EXPECT_EQ(q.asked, 0);
    EXPECT_EQ(t.info.otherInfo, "kept");
    if (c.patches) {
      EXPECT_EQ(t.patches[0]->Name(), "Whole");
    }
  }
}

// The messages of a file, each from its F0 to its F7.
std::vector<Bytes> MessagesOf(const Bytes& file) {
  std::vector<Bytes> out;
  for (size_t p = 0; p < file.size(); ++p) {
    if (file[p] != 0xF0) continue;
    // Used only on buffers where each F0 has an F7 after it; the scan then resumes after that F7.
    size_t e = p;
    while (file[e] != 0xF7) ++e;
    out.emplace_back(file.begin() + p, file.begin() + e + 1);
    p = e;
  }
  return out;
}

// Concatenates whole messages, undoing MessagesOf.
Bytes Joined(const std::vector<Bytes>& messages) {
  Bytes out;
  for (const Bytes& m : messages) out.insert(out.end(), m.begin(), m.end());
  return out;
}

// The whole messages a walk does not read come back as they stand, in file order, for a save to
// write back; what it reads (patches, system data, the program's information) and damaged data
// sets of the five units do not.
TEST(SysExParserTest, WholeMessagesItDoesNotReadComeBackInOrder) {
  const Bytes patch = GT6Name("Kept", 0x06000000);
  // The program's own information block, whose text abc the walk must take as otherInfo.
  const Bytes otherInfo = {0xF0, 0x00, 0x00, 0x00, 0x1B, 0x12, 0x04, 0x03, 0x00, 0x00, 0x00,
                           'a',  'b',  'c',  0xF7};
  const struct {
    const char* what;
    Bytes message;
    bool unread;
  } cases[] = {
      {"another maker's", {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}, true},
      {"another Roland model's", {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}, true},
      {"a GT-6 data request", BuildSysExMessage(0x06000000, Bytes{0, 0, 0, 0x10}, kGT6, kRQ1, 0x10), true},
      {"information-like, its length past its end",
       {0xF0, 0x00, 0x00, 0x00, 0x1B, 0x12, 0x0B, 0x00, 0x17, 0x00, 0x2A, 0x2A, 0x20, 0xF7}, true},
      {"information-like, an item the program has not",
       {0xF0, 0x00, 0x00, 0x00, 0x1B, 0x12, 0x05, 0x01, 0x00, 0x00, 0x00, 'x', 0xF7}, true},
      {"the program's information", otherInfo, false},
      {"GT-6 data where no window takes any", BuildSysExMessage(0x20000000, Bytes{1, 2, 3}, kGT6, kDT1, 0x10), true},
      {"GT-10 Quick Settings", BuildSysExMessage(0x30000000, Bytes(20, 5), kGT10, kDT1, 0x10), true},
      {"GT-6 system data", BuildSysExMessage(0x01000000, Bytes{7}, kGT6, kDT1, 0x10), false},
      {"a damaged GT-6 data set", {0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x06, 0x00, 0x00, 0xF7}, false},
  };
  // unread collects, in file order, exactly the messages expected back.
  Bytes syx = patch;
  std::vector<Bytes> unread;
  for (const auto& c : cases) {
    syx.insert(syx.end(), c.message.begin(), c.message.end());
    if (c.unread) unread.push_back(c.message);
  }
  // In a MIDI file each message is an event; a foreign event with a status byte inside is whole by
  // its length but no message that could be written or sent as it stands.
  Bytes events;
  for (const Bytes& m : MessagesOf(syx)) {
    // Delta time 14h, then F0 and the count of bytes after it.
    events.insert(events.end(), {0x14, 0xF0});
    testing::AppendVariableLength(events, static_cast<uint32_t>(m.size() - 1));
    events.insert(events.end(), m.begin() + 1, m.end());
  }
  // This event's count of 4 covers 43 90 10 F7, so it ends where its length says, yet it holds the
  // status byte 90.
  events.insert(events.end(), {0x14, 0xF0, 0x04, 0x43, 0x90, 0x10, 0xF7});
  const Bytes mid = testing::MidiFileWithEvents(events);

  for (const bool midi : {false, true}) {
    SCOPED_TRACE(midi ? "MIDI file" : "SysEx file");
    Targets t;
    CountingQuestion q;
    ASSERT_TRUE(t.Parse(midi ? mid : syx, q, false, midi));
    ASSERT_EQ(t.patches.size(), 1u);
    EXPECT_EQ(t.patches[0]->Name(), "Kept");
    EXPECT_EQ(t.info.otherInfo, "abc");
    EXPECT_EQ(t.image.Get(1), 7);
    // Only the cut GT-6 data set counts as damaged.
    EXPECT_EQ(t.result.damagedMessages, 1);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(std::count(t.result.unreadMessages.begin(), t.result.unreadMessages.end(), c.message),
                c.unread ? 1 : 0);
    }
    // The whole list must match in file order, so the foreign MIDI event with a status byte inside
    // must not appear in it.
    EXPECT_EQ(t.result.unreadMessages, unread);
  }
}

// A message passed over as damaged is counted, and the patch it belonged to is named: loaded with
// zeros where the message's bytes belong, or not loaded at all when no message of it was whole.
TEST(SysExParserTest, DamagedMessagesAreReportedWithTheirPatches) {
  // A GT-6 patch at 1-1 (06 00 00 00) and one at 2-2 (06 05 00 00), one message per address
  // block; the name is in block 0B, message 11.
  const std::vector<Bytes> first = MessagesOf(GT6Name("Middle", 0x06000000));
  const std::vector<Bytes> second = MessagesOf(GT6Name("Other", 0x06050000));
  ASSERT_EQ(first.size(), 23u);
  const size_t kData = 10;  // first data byte of a GT-6 message

  // Puts 9Ah, above 7Fh, in the third data byte of message k.
  auto withHighByte = [&](std::vector<Bytes> m, size_t k) {
    m[k][kData + 2] = 0x9A;
    return m;
  };
  auto cut = [](Bytes m, size_t n) {
    m.resize(n);
    return m;
  };
  auto midi = [](const Bytes& syx) {
    return testing::MidiFileWithEvents(testing::SysExToMidiEvents(syx));
  };

  const Bytes whole = Joined(first);
  // A message of the second patch cut to 16 bytes, with no F7, placed right before the next
  // patch's first F0.
  const Bytes lone = cut(second[3], 16);
  Bytes loneBetween = Joined(first);
  loneBetween.insert(loneBetween.end(), lone.begin(), lone.end());
  const Bytes third = GT6Name("Third", 0x06010000);
  loneBetween.insert(loneBetween.end(), third.begin(), third.end());
  std::vector<Bytes> allDamaged = second;
  // 9Ah in every message's first data byte damages all 23. The patch at 2-2 is then named but
  // never loaded.
  for (Bytes& m : allDamaged) m[kData] = 0x9A;
  Bytes allDamagedThenWhole = Joined(allDamaged);
  allDamagedThenWhole.insert(allDamagedThenWhole.end(), whole.begin(), whole.end());
  std::vector<Bytes> firstCut = first;
  // The first message cut to 20 bytes; the patch still loads, with zeros in that message's place.
  firstCut[0] = cut(first[0], 20);
  const Bytes midiWhole = midi(whole);
  // The first event's length (one byte after its F0, the first in the file) one short: its F7 is
  // not where the length says.
  Bytes midiShortLength = midiWhole;
  const auto event = std::find(midiShortLength.begin(), midiShortLength.end(), 0xF0);
  ASSERT_NE(event, midiShortLength.end());
  --event[1];
  // Cut inside the last event: its checksum, its F7, the bytes after it.
  const size_t afterLastEvent = 3 + 4 + 4;  // a program change, a note off, the end of track
  const Bytes midiCutEnd(midiWhole.begin(), midiWhole.end() - afterLastEvent - 2);

  // 1-1 and 2-2 appear as bank and number (0, 0) and (1, 1). The flag is true for a patch loaded
  // with zeros and false for one not loaded.
  const IncompletePatch middle{kGT6, 0, 0, true, "Middle"};
  const IncompletePatch secondNotLoaded{kGT6, 1, 1, false, ""};
  struct Case {
    const char* name;
    Bytes buffer;
    bool midiFile;
    int damaged;
    std::vector<IncompletePatch> incomplete;
    size_t patches;
  };
  // A GT-6 address cut short names no patch. A GT-8 message at 08 00 00 00 without a checksum
  // names the GT-8 patch at (0, 0) as not loaded. Cut messages of another maker, or of a model
  // that is not a unit, are not counted at all.
  const Case cases[] = {
      {"whole patch", whole, false, 0, {}, 1},
      {"whole patch in a MIDI file", midiWhole, true, 0, {}, 1},
      {"a data byte above 7Fh", Joined(withHighByte(first, 2)), false, 1, {middle}, 1},
      {"first message cut short", Joined(firstCut), false, 1, {middle}, 1},
      {"file cut inside the last message", Bytes(whole.begin(), whole.end() - 5), false, 1,
       {middle}, 1},
      {"a lone damaged message between two patches", loneBetween, false, 1, {secondNotLoaded}, 2},
      {"every message of a patch damaged", allDamagedThenWhole, false, 23, {secondNotLoaded}, 1},
      {"address cut", {0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x06, 0x00, 0xF7}, false, 1, {}, 0},
      {"address without a checksum",
       {0xF0, 0x41, 0x10, 0x00, 0x00, 0x06, 0x12, 0x08, 0x00, 0x00, 0x00, 0xF7}, false, 1,
       {{kGT8, 0, 0, false, ""}}, 0},
      {"system data cut short",
       {0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x02, 0x00, 0x00, 0x00, 0x05, 0x90}, false, 1, {}, 0},
      {"another maker's and another model's messages cut short",
       {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0x90, 0xF7,
        0xF0, 0x41, 0x10, 0x00, 0x2A, 0x12, 0x06, 0x00, 0x00, 0x00, 0x05, 0x90, 0xF7},
       false, 0, {}, 0},
      {"a data byte above 7Fh in a MIDI file", midi(Joined(withHighByte(first, 2))), true, 1,
       {middle}, 1},
      {"MIDI-file event whose F7 is not where its length says", midiShortLength, true, 1,
       {middle}, 1},
      {"MIDI file cut inside an event", midiCutEnd, true, 1, {middle}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Targets t;
    CountingQuestion q;
    EXPECT_TRUE(t.Parse(c.buffer, q, false, c.midiFile));
    EXPECT_EQ(t.result.damagedMessages, c.damaged);
    EXPECT_EQ(t.result.Damaged(), c.damaged > 0);
    EXPECT_EQ(t.result.incompletePatches, c.incomplete);
    EXPECT_EQ(t.patches.size(), c.patches);
  }
}

// A MIDI file's length count takes at most four bytes, padded or not.
TEST(SysExParserTest, MidiFileLengthCountsOfUpToFourBytes) {
  const Bytes syx = GT6Name("Padded", 0x06000000);
  for (int padding : {0, 1, 3, 4, 6}) {
    SCOPED_TRACE(padding);
    Bytes events;
    for (size_t p = 0; p < syx.size();) {
      size_t e = p;
      while (syx[e] != 0xF7) ++e;
      events.insert(events.end(), {0x00, 0xF0});
      // Each 80h is a continuation byte that adds nothing, so p padding bytes give a count of p +
      // 1 bytes with the same value.
      events.insert(events.end(), static_cast<size_t>(padding), 0x80);
      // e - p counts the bytes after F0 up to and including F7.
      events.push_back(static_cast<uint8_t>(e - p));
      events.insert(events.end(), syx.begin() + p + 1, syx.begin() + e + 1);
      p = e + 1;
    }
    Targets t;
    CountingQuestion q;
    ASSERT_TRUE(t.Parse(testing::MidiFileWithEvents(events), q, false, true));
    EXPECT_EQ(q.asked, 0);
    // Up to three padding bytes make a count of at most four bytes, and the patch loads. With four
    // or six padding bytes the count is refused and nothing loads.
    if (padding <= 3) {
      ASSERT_EQ(t.patches.size(), 1u);
      EXPECT_EQ(t.patches[0]->Name(), "Padded");
    } else {
      EXPECT_TRUE(t.patches.empty());
    }
  }
}

// Random bytes, rich in the bytes the walk looks for, and every cut and many corruptions of real
// files: the walk always ends, reads nothing outside the buffer (the sanitizer build checks) and
// only ever makes records of real models.
TEST(SysExParserTest, RandomAndDamagedInputEndsCleanly) {
  std::mt19937 rng(11);
  // Half of the random bytes are drawn from this list, so the walk's framing and header checks are
  // reached often.
  const uint8_t interesting[] = {0xF0, 0xF7, 0x41, 0x00, 0x12, 0x1B, 0x04, 0x46, 0x06, 0x2F,
                                 0x60, 0x08, 0x81, 0xFF, 0x7F, 0x01};
  auto check = [](Targets& t) {
    for (const auto& p : t.patches) {
      ASSERT_TRUE(IsModelCode(p->PatchFormat()));
      // Bank 128, or a real bank below 50.
      ASSERT_TRUE(p->Bank() == 128 || (p->Bank() >= 0 && p->Bank() < 50));
    }
    // Every patch named incomplete comes from a damaged message; a loaded one is a record.
    ASSERT_LE(t.result.incompletePatches.size(), static_cast<size_t>(t.result.damagedMessages));
    for (const IncompletePatch& i : t.result.incompletePatches) {
      if (!i.loaded) continue;
      ASSERT_TRUE(std::any_of(t.patches.begin(), t.patches.end(), [&](const auto& p) {
        return p->PatchFormat() == i.model && p->Bank() == i.bank && p->num() == i.num &&
               p->Name() == i.name;
      }));
    }
  };
  for (int round = 0; round < 400; ++round) {
    // Buffers of 0 to 599 bytes, so the case of fewer than two bytes comes up too.
    Bytes buffer(rng() % 600);
    for (uint8_t& b : buffer)
      b = rng() % 2 ? interesting[rng() % std::size(interesting)] : static_cast<uint8_t>(rng());
    for (bool midi : {false, true}) {
      Targets t;
      CountingQuestion q(rng() % 2);
      // The question's answer, the unit flag and the MIDI flag are random too.
      const bool ok = t.Parse(buffer, q, rng() % 2, midi);
      if (buffer.size() < 2) {
        EXPECT_FALSE(ok);
      }
      // However many checksums are bad, one walk asks at most once.
      EXPECT_LE(q.asked, 1);
      check(t);
    }
  }
  for (const char* path : {"gt10/patch-1784-1.syx", "gt8/patch-1010-2.syx", "gt5/patch-654-1.syx"}) {
    const Bytes file = testing::ReadFixture(path);
    // Every prefix of the file, from empty to whole, loads at most its one patch.
    for (size_t n = 0; n <= file.size(); ++n) {
      Targets t;
      CountingQuestion q;
      t.Parse(Bytes(file.begin(), file.begin() + n), q);
      ASSERT_LE(t.patches.size(), 1u) << path << " cut at " << n;
      check(t);
    }
    for (int round = 0; round < 200; ++round) {
      Bytes damaged = file;
      // Four bytes of each copy are replaced from the list.
      for (int k = 0; k < 4; ++k) damaged[rng() % damaged.size()] = interesting[rng() % std::size(interesting)];
      for (bool midi : {false, true}) {
        Targets t;
        CountingQuestion q;
        t.Parse(damaged, q, false, midi);
        check(t);
      }
    }
  }
}

TEST(SysExParserTest, FindSysExEnd) {
  const Bytes b = {0xF0, 0x41, 0xF7, 0x00, 0xF7, 0x12};
  // Gives the index of the first F7 at or after the start. With none, or with a start past the
  // end, it gives the last index, and an empty buffer gives 0.
  EXPECT_EQ(FindSysExEnd(b, 0), 2u);
  EXPECT_EQ(FindSysExEnd(b, 2), 2u);
  EXPECT_EQ(FindSysExEnd(b, 3), 4u);
  EXPECT_EQ(FindSysExEnd(b, 5), 5u);   // none: the last index
  EXPECT_EQ(FindSysExEnd(b, 40), 5u);
  EXPECT_EQ(FindSysExEnd(Bytes{}, 0), 0u);
}

TEST(SysExParserTest, BuildMemoryImageCopiesTheModelsAreasOnly) {
  SystemDataStore store;
  // Store values run from 1 to 100 and are never EEh, so each byte that BuildMemoryImage copies
  // changes the sentinel.
  for (int i = 0; i < SystemDataStore::kSize; ++i) store.Set(i, static_cast<uint8_t>(i % 100 + 1));
  struct Case {
    int32_t model;
    int copied;
    int image, storeIndex;  // one byte of a run
  };
  // Model 7 names no unit and copies nothing. For the GT-6, image byte 1 comes from store byte
  // 7024.
  const Case cases[] = {{kGT3, 2273, 2274, 3315}, {kGT5, 388, 2308, 5531},
                        {kGT6, 2325, 1, 7024},    {kGT8, 2377, 2369, 10411},
                        {kGT10, 19, 2488, 19187}, {7, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    SystemImage image;
    // The image's whole range is filled with the sentinel EEh.
    for (int i = SystemImage::kFirst; i <= SystemImage::kLast; ++i) image.Set(i, 0xEE);
    BuildMemoryImage(c.model, image, store);
    int copied = 0;
    for (int i = SystemImage::kFirst; i <= SystemImage::kLast; ++i) copied += image.Get(i) != 0xEE;
    EXPECT_EQ(copied, c.copied);
    if (c.copied) {
      // One byte of a copied run must equal the store byte it came from.
      EXPECT_EQ(image.Get(c.image), store.Get(c.storeIndex));
    }
  }
}

}  // namespace
}  // namespace tnr
