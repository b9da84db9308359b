#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../support/FactsNames.h"
#include "../support/HwFacts.h"
#include "ValueTextFixture.h"
#include "model/NameLists.h"
#include "model/ParamRemap.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

// The assign target numbers each unit offers: 0 up to these.
struct TargetRange {
  int32_t model;
  int32_t lastTarget;
  int32_t lastBlock;
};

const TargetRange kTargets[] = {
    {kGT3, 206, 10}, {kGT5, 125, 13}, {kGT6, 236, 9}, {kGT8, 480, 11}, {kGT10, 618, 16},
};

TEST(RemapTest, EveryTargetDesignatesAByteOfItsModelOrAMark) {
  for (const TargetRange& t : kTargets) {
    for (int32_t n = 0; n <= t.lastTarget; ++n) {
      int32_t i = RemapParamIndex(n, t.model);
      bool mark = t.model == kGT5 && (i == kNoParamByte || i == kGT5SpecialTarget);
      EXPECT_TRUE(mark || (i >= 0 && i <= LastByteOf(t.model)))
          << "model " << t.model << " target " << n << " -> " << i;
    }
  }
}

// No patch byte is reached from two effect blocks: a byte belongs to the block that the block
// lookup names for every target that designates it. (Past 600 the GT-10 targets are switches and
// pedal functions with no byte of their own; they are left out.)
TEST(RemapTest, EveryDesignatedByteBelongsToOneBlock) {
  for (const TargetRange& t : kTargets) {
    const int32_t last = t.model == kGT10 ? 600 : t.lastTarget;
    std::map<int32_t, std::pair<int32_t, int32_t>> owner;  // byte -> (block, first target)
    for (int32_t n = 0; n <= last; ++n) {
      int32_t i = RemapParamIndex(n, t.model);
      if (i < 0) continue;
      int32_t block = BlockOfParam(n, t.model);
      auto [it, fresh] = owner.try_emplace(i, block, n);
      EXPECT_EQ(it->second.first, block) << "model " << t.model << ": byte " << i << " from target "
                                         << it->second.second << " and target " << n;
    }
  }
}

TEST(RemapTest, BlocksRunInOrderOverTheTargets) {
  for (const TargetRange& t : kTargets) {
    int32_t previous = BlockOfParam(-1000, t.model);
    EXPECT_EQ(previous, 0);
    for (int32_t n = -1; n <= t.lastTarget + 50; ++n) {
      int32_t b = BlockOfParam(n, t.model);
      EXPECT_TRUE(b == previous || b == previous + 1) << "model " << t.model << " target " << n;
      previous = b;
    }
    EXPECT_EQ(previous, t.lastBlock) << "model " << t.model;
  }
  EXPECT_EQ(BlockOfParam(5, 4), 0);
}

// The GT-10's second effect block repeats the first one's layout 228 targets and 470 bytes on.
TEST(RemapTest, GT10SecondEffectBlockMirrorsTheFirst) {
  for (int32_t n = 68; n <= 295; ++n) {
    EXPECT_EQ(RemapParamIndex(n + 228, kGT10), RemapParamIndex(n, kGT10) + 470) << n;
    ASSERT_TRUE(SectionOfParamGT10(n).has_value()) << n;
    EXPECT_EQ(SectionOfParamGT10(n + 228), SectionOfParamGT10(n)) << n;
    EXPECT_EQ(BlockOfParam(n, kGT10), 4);
    EXPECT_EQ(BlockOfParam(n + 228, kGT10), 5);
  }
  // Sections follow each other without a gap from 0 to 34.
  int16_t previous = 0;
  for (int32_t n = 68; n <= 295; ++n) {
    int16_t s = *SectionOfParamGT10(n);
    EXPECT_TRUE(s == previous || s == previous + 1) << n;
    previous = s;
  }
  EXPECT_EQ(previous, 34);
}

TEST(RemapTest, NamedTargets) {
  const struct {
    int32_t model;
    int32_t target;
    int32_t byte;
  } cases[] = {
      {kGT3, -4, -4},   {kGT3, 85, 86},     {kGT3, 200, 204},  {kGT5, 0, -1},   {kGT5, 102, -2},
      {kGT5, 121, 198}, {kGT6, 75, 82},     {kGT6, 76, 84},    {kGT6, 77, 85},  {kGT6, 78, 86},
      {kGT6, 226, 249}, {kGT8, 464, 485},   {kGT10, 68, 256},  {kGT10, 296, 726}, {kGT10, 593, 1323},
      {4, 10, 0},
      {kGT3, INT32_MAX, INT32_MAX},  // beyond every run: unchanged, no overflow
  };
  for (const auto& c : cases)
    EXPECT_EQ(RemapParamIndex(c.target, c.model), c.byte) << c.model << " " << c.target;
  int32_t n = 85;
  RemapIndexGT3(n);
  EXPECT_EQ(n, 86);
  EXPECT_EQ(BlockOfParam(456, kGT8), 11);
  EXPECT_EQ(SectionOfParamGT10(300), 1);
  EXPECT_EQ(SectionOfParamGT10(524), std::nullopt);
  EXPECT_EQ(SectionOfParamGT10(67), std::nullopt);
}

TEST(RemapTest, FormatCodeOfATarget) {
  ProgramData d = testing::MakeProgramData();
  d.models[ModelSlot(kGT3)].formatCodes[86] = 123;
  EXPECT_EQ(RemappedFormatCode(d, 85, kGT3), 123);
  EXPECT_EQ(RemappedFormatCode(d, 0, kGT5), 30);
  EXPECT_EQ(RemappedFormatCode(d, 102, kGT5), 33);
  EXPECT_EQ(RemappedFormatCode(d, 370, kGT3), std::nullopt);  // byte 374: past the table
  EXPECT_EQ(RemappedFormatCode(d, -1, kGT3), std::nullopt);
  EXPECT_EQ(RemappedFormatCode(d, 3, 4), 0);
}

TEST(RemapTest, MinAndMaxOfAList) {
  const std::vector<int32_t> a = {4, -7, 12, 0};
  EXPECT_EQ(MinOfArray(a), -7);
  EXPECT_EQ(MaxOfArray(a), 12);
  EXPECT_EQ(MinOfArray({}), INT32_MAX);
  EXPECT_EQ(MaxOfArray({}), INT32_MIN);
}

// ---- every target against the published facts ----

using testing::BlockDifference;
using testing::FactsTargetNames;
using testing::NameDifference;

struct TargetFacts {
  int32_t model;
  int32_t firstFunction;  // targets from here on are the unit's functions, without a byte of their own
};

const TargetFacts kTargetFacts[] = {{kGT3, 204}, {kGT5, 122}, {kGT6, 227}, {kGT8, 465}, {kGT10, 601}};

// Each target reaches the byte whose facts carry its name, in the block it names, or is listed in
// the facts' exceptions with the reason (the facts name one byte twice over); a listed target that
// matches is listed for nothing.
TEST(RemapTest, EveryTargetReachesTheByteTheFactsNameIt) {
  for (const TargetFacts& m : kTargetFacts) {
    SCOPED_TRACE(m.model);
    const std::map<int, testing::FactsRow> rows = testing::ReadFactsRows(m.model);
    const std::map<int32_t, std::string> names = FactsTargetNames(rows);
    ASSERT_EQ(static_cast<int32_t>(names.size()), LastTarget(m.model) + 1);
    std::map<int32_t, std::string> listed;
    for (const std::vector<std::string>& e : testing::ReadFactsExceptions(m.model, "target")) {
      ASSERT_EQ(e.size(), 3u) << "a target exception needs its number, name and reason";
      EXPECT_EQ(names.at(std::stoi(e[0])), e[1]);
      listed[std::stoi(e[0])] = e[2];
    }
    int compared = 0;
    for (const auto& [n, name] : names) {
      if (n >= m.firstFunction) break;
      const int32_t i = RemapParamIndex(n, m.model);
      if (m.model == kGT5 && (i == kNoParamByte || i == kGT5SpecialTarget)) continue;  // switch bits
      const auto row = rows.find(i);
      ASSERT_NE(row, rows.end()) << "target " << n << " (" << name << ") reaches byte " << i << ", which has no facts";
      const std::string difference = NameDifference(name, row->second) + BlockDifference(name, row->second);
      ++compared;
      if (listed.count(n)) {
        EXPECT_NE(difference, "") << "target " << n << " (" << name << ") matches its byte but is listed";
        continue;
      }
      EXPECT_EQ(difference, "") << "target " << n << " \"" << name << "\" reaches byte " << i << " \""
                                << row->second.block << " " << row->second.param << "\"";
    }
    EXPECT_GT(compared, 50);
  }
}

// Targets the facts name under one block ("Loop: On/Off", "Loop: Send Level") lie in one block
// of the lookup, unless their bytes lie in different blocks of the facts (the GT-10's "PDL:"
// names three pedal blocks).
TEST(RemapTest, TargetsOfOneFactsBlockLieInOneBlock) {
  for (const TargetFacts& m : kTargetFacts) {
    SCOPED_TRACE(m.model);
    const std::map<int, testing::FactsRow> rows = testing::ReadFactsRows(m.model);
    const std::map<int32_t, std::string> names = FactsTargetNames(rows);
    auto prefix = [&](int32_t n) {
      const std::string& name = names.at(n);
      const size_t colon = name.find(':');
      return colon == std::string::npos ? std::string() : name.substr(0, colon);
    };
    auto factsBlock = [&](int32_t n) {
      const auto row = rows.find(RemapParamIndex(n, m.model));
      return row == rows.end() ? std::string() : row->second.block;
    };
    for (int32_t n = 0; n + 1 < m.firstFunction; ++n) {
      if (prefix(n).empty() || prefix(n) != prefix(n + 1)) continue;
      const std::string a = factsBlock(n), b = factsBlock(n + 1);
      if (!a.empty() && !b.empty() && a != b) continue;
      EXPECT_EQ(BlockOfParam(n, m.model), BlockOfParam(n + 1, m.model))
          << "targets " << n << " \"" << names.at(n) << "\" and " << n + 1 << " \"" << names.at(n + 1) << "\"";
    }
  }
}

// The block table that the lookup and the assign page's lists share: each block's targets follow
// the one before, up to the model's last target.
TEST(RemapTest, EachBlocksTargetsAreTheOnesTheLookupNamesIt) {
  for (const TargetRange& t : kTargets) {
    SCOPED_TRACE(t.model);
    EXPECT_EQ(LastTarget(t.model), t.lastTarget);
    int32_t next = 0;
    for (int32_t block = 0; block <= t.lastBlock; ++block) {
      const TargetRun run = TargetsOfBlock(block, t.model);
      EXPECT_EQ(run.first, next) << block;
      EXPECT_GE(run.last, run.first) << block;
      for (int32_t n = run.first; n <= run.last; ++n) ASSERT_EQ(BlockOfParam(n, t.model), block) << n;
      next = run.last + 1;
    }
    EXPECT_EQ(next, t.lastTarget + 1);
    EXPECT_LT(TargetsOfBlock(t.lastBlock + 1, t.model).last, TargetsOfBlock(t.lastBlock + 1, t.model).first);
    EXPECT_LT(TargetsOfBlock(-1, t.model).last, TargetsOfBlock(-1, t.model).first);
  }
  EXPECT_EQ(LastTarget(4), -1);
}

}  // namespace
}  // namespace tnr
