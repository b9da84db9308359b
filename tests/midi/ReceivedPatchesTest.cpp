/*
 * Tests two helpers. KeepWholePatches filters a received byte stream: it keeps all messages that
 * are not patch data, and keeps patch messages only for patches whose every block arrived.
 * CutDataText turns the dropped patches and a count of lost messages into the text shown to the
 * user. A simulated gtsim::Unit answers a request with a patch's messages, and Join concatenates
 * messages into the stream the filter sees.
 */
#include "midi/ReceivedPatches.h"

#include <gtest/gtest.h>

#include "GtSim.h"
#include "midi/SysExMessage.h"

namespace tnr {
namespace {

using Bytes = std::vector<uint8_t>;

// The messages a unit sends for one of its user patches.
std::vector<Bytes> PatchMessages(gtsim::Unit& unit, int n) {
  // Builds a request for user patch n's address and collects every message the simulated unit
  // sends in reply.
  const int32_t address = unit.UserPatchAddress(n);
  std::vector<Bytes> out;
  const Bytes request = BuildSysExMessage(address, std::vector<uint8_t>{0, 0, 0x40, 0}, unit.Model(), kRQ1, 0);
  for (const auto& o : unit.Receive(request, 0)) out.push_back(o.bytes);
  return out;
}

// Concatenates the parts in order, with nothing between them.
Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The stream mixes a system data set, the whole first patch, a foreign maker's message, some or
// all of the second patch, a truncated message and the whole third patch.
TEST(KeepWholePatches, KeepsPatchesWhoseEveryBlockArrivedAndEverythingThatIsNoPatch) {
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(model);
    gtsim::Unit unit(model);
    unit.Fill(1);
    const auto first = PatchMessages(unit, 0), second = PatchMessages(unit, 1), third = PatchMessages(unit, 2);
    const Bytes system = unit.DataSet(0x00000000, Bytes(4, 3));
    const Bytes foreign = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7};
    const Bytes broken = {0xF0, 0x41, 0x00, 0x13};  // cut short by the next message

    struct Case {
      const char* name;
      std::vector<Bytes> second;  // what arrived of the second patch
      bool whole;
    };
    // Three damaged versions of the second patch: last message missing, middle message missing, or
    // only the first message.
    std::vector<Bytes> noLast(second.begin(), second.end() - 1);
    std::vector<Bytes> noMiddle = second;
    noMiddle.erase(noMiddle.begin() + static_cast<long>(second.size() / 2));
    const Case cases[] = {
        {"whole", second, true}, {"without its last message", noLast, false},
        {"without a middle message", noMiddle, false}, {"only its first message", {second.front()}, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The second patch sits between non-patch bytes, so removing it must leave the foreign and
      // broken messages in place.
      const Bytes received = Join({system, Join(first), foreign, Join(c.second), broken, Join(third)});
      const WholePatches got = KeepWholePatches(received);
      if (c.whole) {
        EXPECT_EQ(got.bytes, received);
        EXPECT_EQ(got.wholePatches, 3);
        EXPECT_TRUE(got.cut.empty());
      } else {
        // Only the second patch's messages are removed; everything else, broken bytes included, is
        // kept byte for byte.
        EXPECT_EQ(got.bytes, Join({system, Join(first), foreign, broken, Join(third)}));
        EXPECT_EQ(got.wholePatches, 2);
        // The cut list names the patch by model, bank 0 and number 1, matching PatchMessages(unit,
        // 1).
        EXPECT_EQ(got.cut, (std::vector<CutPatch>{{model, 0, 1}}));
      }
    }
  }
}

TEST(KeepWholePatches, ThePatchesOfADumpAreJudgedEachOnItsOwn) {
  gtsim::Unit unit(kGT8);
  unit.Fill(2);
  // Two whole GT-8 patches; patch 1 is then sent again.
  const Bytes whole = Join({Join(PatchMessages(unit, 0)), Join(PatchMessages(unit, 1))});
  // The same patch sent twice counts once; the temporary patch is a patch of its own.
  gtsim::Unit temp(kGT8);
  const Bytes tempPart = temp.DataSet(0x0D000000, Bytes(20, 1));
  // A 20-byte data set for the temporary patch alone does not make that patch whole, so it is cut
  // and listed under kTempBank.
  const WholePatches got = KeepWholePatches(Join({whole, Join(PatchMessages(unit, 1)), tempPart}));
  EXPECT_EQ(got.wholePatches, 2);
  EXPECT_EQ(got.cut, (std::vector<CutPatch>{{kGT8, kTempBank, 0}}));
  EXPECT_EQ(got.bytes, Join({whole, Join(PatchMessages(unit, 1))}));
  // Empty input gives empty output.
  EXPECT_TRUE(KeepWholePatches({}).bytes.empty());

  // Bytes on either side of a message taken out never join into a message: here they would make
  // a data set for the temporary patch.
  const Bytes fragment = {0xF0, 0x41, 0x00, 0x00, 0x00, 0x06};
  const Bytes stray = {0x12, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x72, 0xF7};
  // A lone first block of patch 3 sits between a fragment and stray bytes. The block is removed,
  // and the stray bytes are dropped with it rather than appended to the fragment.
  const WholePatches split = KeepWholePatches(Join({fragment, PatchMessages(unit, 3).front(), stray}));
  EXPECT_EQ(split.bytes, fragment);
  EXPECT_EQ(split.cut, (std::vector<CutPatch>{{kGT8, 0, 3}}));
}

TEST(CutDataText, NamesTheCutPatchesAndCountsWhatWasLost) {
  // No cut patches and no lost messages give no text at all.
  EXPECT_EQ(CutDataText({}, 0), "");
  // One name per line after a heading, joined by CR LF; the temporary patch shows as tmp.
  EXPECT_EQ(CutDataText({{kGT5, 7, 2}, {kGT10, kTempBank, 0}}, 0),
            "The data from the unit was cut off. These patches did not arrive whole and were not loaded:"
            "\r\n2-3-3\r\ntmp");
  std::vector<CutPatch> many;
  for (int32_t n = 0; n < 14; ++n) many.push_back({kGT8, n, 0});
  // With 14 cut patches the list ends in "and 2 more", followed by a blank line and the count of
  // lost messages.
  const std::string text = CutDataText(many, 3);
  EXPECT_NE(text.find("\r\n12-1\r\nand 2 more\r\n\r\n3 messages from the unit could not be kept."), std::string::npos) << text;
  // With no cut patches only the count line remains, singular for one message.
  EXPECT_EQ(CutDataText({}, 1), "1 message from the unit could not be kept.");
}

}  // namespace
}  // namespace tnr
