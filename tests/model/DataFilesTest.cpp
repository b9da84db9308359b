#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "../support/TempFolder.h"
#include "model/Configuration.h"
#include "model/DataFiles.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

struct TempFolder : testing::TempFolder {
  TempFolder() : testing::TempFolder("tnr-datafiles-") {}
  fs::path operator/(const std::string& name) const { return path() / name; }
};

std::string Int16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

std::string BuiltFile(const char* name) { return ReadAll(fs::path(TNR_DATA_FILES_DIR) / name); }

// Sizes of the tables of "GTinit.sys" in file order, as the unit layouts give them.
constexpr size_t kSysTableSizes[] = {5361, 74800, 5108, 52950, 5288,  78800, 4783,
                                     132000, 374, 748,  353,   706,   394,   788,
                                     660,  1320,  45860, 338600, 1693, 3386};

// Every table filled with a pattern that tells the tables and their entries apart.
ProgramData PatternedData() {
  ProgramData d;
  d.sysVersion = kMinSystemDataVersion;
  d.uiVersion = kMinSystemInfoVersion;
  for (int slot = 0; slot < 5; ++slot) {
    const ModelFileLayout& l = FileLayoutOfSlot(slot);
    ModelTables& m = d.models[slot];
    m.romBlock.resize(l.romSize);
    for (size_t i = 0; i < m.romBlock.size(); ++i) m.romBlock[i] = static_cast<uint8_t>(i * 7 + slot);
    m.presetBanks.resize(l.PresetTableSize());
    for (size_t i = 0; i < m.presetBanks.size(); ++i) m.presetBanks[i] = static_cast<uint8_t>((i + slot) % 128);
    m.formatCodes.resize(l.tableSize);
    m.maxValues.resize(l.tableSize);
    for (int i = 0; i < l.tableSize; ++i) {
      m.formatCodes[i] = static_cast<uint8_t>(i % 227);
      m.maxValues[i] = static_cast<int16_t>(i * 3 - 100);
    }
  }
  for (int n = 1; n <= ProgramData::kTextTableCount; ++n)
    d.textTables[n] = {"table " + std::to_string(n), "\xE9\x80 entry", ""};
  return d;
}

TEST(DataFilesTest, SystemDataFileLayoutAndRoundTrip) {
  ProgramData d = PatternedData();
  std::string sys;
  ASSERT_TRUE(WriteSystemDataFile(d, sys));
  size_t total = 2;
  for (size_t s : kSysTableSizes) total += s;
  ASSERT_EQ(sys.size(), total);

  // Spot checks of the raw layout: GT-3 format codes follow the four rom/preset pairs; the GT-10
  // largest values are the last table, low byte first.
  size_t gt3Formats = 2 + 5361 + 74800 + 5108 + 52950 + 5288 + 78800 + 4783 + 132000;
  EXPECT_EQ(static_cast<uint8_t>(sys[gt3Formats + 5]), d.models[0].formatCodes[5]);
  size_t gt10Max = sys.size() - 3386;
  int16_t v = static_cast<int16_t>(static_cast<uint8_t>(sys[gt10Max + 2 * 1000]) |
                                   static_cast<uint8_t>(sys[gt10Max + 2 * 1000 + 1]) << 8);
  EXPECT_EQ(v, d.models[4].maxValues[1000]);

  ProgramData back;
  std::vector<uint8_t> bytes(sys.begin(), sys.end());
  ASSERT_EQ(ParseSystemDataFile(bytes, back), DataFilesResult::kOk);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(back.models[slot].romBlock, d.models[slot].romBlock) << slot;
    EXPECT_EQ(back.models[slot].presetBanks, d.models[slot].presetBanks) << slot;
    EXPECT_EQ(back.models[slot].formatCodes, d.models[slot].formatCodes) << slot;
    EXPECT_EQ(back.models[slot].maxValues, d.models[slot].maxValues) << slot;
  }
  // Preset byte of GT-5 bank 21, patch 3, byte 352 lies at (21 - 20) + 30 * (3 + 5 * 352).
  const ModelTables* gt5 = back.Tables(kGT5);
  EXPECT_EQ(gt5->PresetByte(21, 3, 352), d.models[1].presetBanks[1 + 30 * (3 + 5 * 352)]);
  EXPECT_EQ(gt5->PresetByte(21, 3, 353), 255);  // the GT-5's last byte is not stored
  EXPECT_EQ(gt5->PresetByte(19, 0, 0), 255);    // a user bank
}

TEST(DataFilesTest, WriterRefusesTablesOfTheWrongLength) {
  ProgramData d = PatternedData();
  d.models[3].maxValues.pop_back();
  std::string out;
  const Outcome sys = WriteSystemDataFile(d, out);
  EXPECT_FALSE(sys);
  EXPECT_NE(sys.Reason().find("GT-8"), std::string::npos) << sys.Reason();

  d = PatternedData();
  d.textTables[40].clear();
  EXPECT_FALSE(WriteSystemInfoFile(d, out));
}

TEST(DataFilesTest, ReadTextTable) {
  // Upper bound 0 holds exactly one text; a length of 0 is the empty text.
  std::string one = Int16(0) + Int16(0) + "tail";
  std::vector<uint8_t> bytes(one.begin(), one.end());
  std::vector<std::string> table{"old", "older"};
  size_t pos = 0;
  ASSERT_TRUE(ReadTextTable(bytes, pos, table));
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0], "");
  EXPECT_EQ(pos, 4u);

  std::string two = Int16(1) + Int16(3) + "ab\x80" + Int16(0);
  bytes.assign(two.begin(), two.end());
  pos = 0;
  ASSERT_TRUE(ReadTextTable(bytes, pos, table));
  EXPECT_EQ(table, (std::vector<std::string>{"ab\x80", ""}));

  // Broken tables leave the array and the position as they were.
  const std::string broken[] = {
      Int16(-1),                          // negative upper bound
      Int16(2) + Int16(1) + "a",          // fewer entries than the bound
      Int16(0) + Int16(10) + "short",     // entry runs past the end
      Int16(0) + Int16(-3),               // negative length
      std::string(1, '\0'),               // bound cut in half
  };
  for (const std::string& b : broken) {
    bytes.assign(b.begin(), b.end());
    pos = 0;
    table = {"kept"};
    EXPECT_FALSE(ReadTextTable(bytes, pos, table));
    EXPECT_EQ(table, std::vector<std::string>{"kept"});
    EXPECT_EQ(pos, 0u);
  }
}

// One start-up per case: a program folder, a data folder and the settings.
struct StartUp {
  TempFolder program;
  TempFolder data;
  MemorySettings settings;
  SystemDataStore store;
  ProgramData tables;
  // The result's number, which the start-up's message depends on.
  int Load() {
    Configuration config(store, settings, program.Str(), data.Str());
    return static_cast<int>(LoadDataFiles(tables, config));
  }
};

TEST(DataFilesTest, LoadDataFilesResults) {
  const std::string sys = BuiltFile("GTinit.sys");
  const std::string ui = BuiltFile("GTinit.ui");
  ASSERT_GT(sys.size(), 2u);
  ASSERT_GT(ui.size(), 2u);
  auto withVersion = [](std::string file, int v) { return Int16(v) + file.substr(2); };
  // A GTinit.ui that ends after table 122, without the lists of the patch bytes that follow.
  size_t end122 = 2;
  const std::vector<uint8_t> uiBytes(ui.begin(), ui.end());
  std::vector<std::string> scratch;
  for (int n = 1; n <= 122; ++n) ASSERT_TRUE(ReadTextTable(uiBytes, end122, scratch)) << n;
  ASSERT_LT(end122, ui.size());

  struct Case {
    const char* what;
    std::function<void(StartUp&)> setup;
    int result;
  };
  const Case cases[] = {
      {"both files", [&](StartUp& s) { WriteAll(s.program / "GTinit.sys", sys); WriteAll(s.program / "GTinit.ui", ui); }, 0},
      {"no GTinit.sys", [&](StartUp& s) { WriteAll(s.program / "GTinit.ui", ui); }, -1},
      {"no GTinit.ui, even with a GTinit.sys of a wrong version",
       [&](StartUp& s) { WriteAll(s.program / "GTinit.sys", Int16(9)); }, -2},
      {"GTinit.sys version 9", [&](StartUp& s) {
         WriteAll(s.program / "GTinit.sys", withVersion(sys, 9)); WriteAll(s.program / "GTinit.ui", ui); }, -3},
      // Built before the GT-5 page presets of blocks 6 and 7 moved one byte lower.
      {"GTinit.sys version 10", [&](StartUp& s) {
         WriteAll(s.program / "GTinit.sys", withVersion(sys, 10)); WriteAll(s.program / "GTinit.ui", ui); }, -3},
      {"GTinit.sys of a later version", [&](StartUp& s) {
         WriteAll(s.program / "GTinit.sys", withVersion(sys, 12)); WriteAll(s.program / "GTinit.ui", ui); }, 0},
      {"GTinit.sys cut short", [&](StartUp& s) {
         WriteAll(s.program / "GTinit.sys", sys.substr(0, sys.size() - 1)); WriteAll(s.program / "GTinit.ui", ui); }, -3},
      {"GTinit.ui version 18", [&](StartUp& s) {
         WriteAll(s.program / "GTinit.sys", sys); WriteAll(s.program / "GTinit.ui", withVersion(ui, 18)); }, -4},
      {"GTinit.ui cut short", [&](StartUp& s) {
         WriteAll(s.program / "GTinit.sys", sys); WriteAll(s.program / "GTinit.ui", ui.substr(0, ui.size() - 1)); }, -4},
      {"GTinit.ui ending after table 122", [&](StartUp& s) {
         WriteAll(s.program / "GTinit.sys", sys); WriteAll(s.program / "GTinit.ui", ui.substr(0, end122)); }, -4},
      {"configuration of version 7", [&](StartUp& s) {
         WriteAll(s.program / "GTinit.sys", sys); WriteAll(s.program / "GTinit.ui", ui);
         WriteAll(s.data / "GTinit_0.dat", std::string("\x07\0\0\0", 4) + std::string(SystemDataStore::kSize, '\x11')); }, -5},
  };
  for (const Case& c : cases) {
    StartUp s;
    c.setup(s);
    s.store.Set(100, 42);  // the store is left alone unless a configuration loads
    EXPECT_EQ(s.Load(), c.result) << c.what;
    EXPECT_EQ(s.store.Get(100), 42) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(Int16(s.tables.sysVersion), ReadAll(s.program / "GTinit.sys").substr(0, 2)) << c.what;
      EXPECT_GE(s.tables.sysVersion, 11) << c.what;
      EXPECT_EQ(s.tables.uiVersion, 19);
      EXPECT_EQ(s.tables.Tables(kGT10)->romBlock.size(), 45860u);
      EXPECT_EQ(s.tables.Tables(kGT5)->formatCodes.size(), 353u);
      ASSERT_NE(s.tables.Text(122, 0), nullptr);
    } else if (c.result == -3 || c.result == -4) {
      EXPECT_EQ(s.tables.sysVersion, 0) << c.what << ": tables filled although loading failed";
    }
  }
}

TEST(DataFilesTest, LoadDataFilesTakesTheFilesOfTheTestItself) {
  // A text table with upper bound 0 and an empty entry, and a GTinit.sys of exactly the least version.
  ProgramData d = PatternedData();
  d.textTables[7] = {""};
  d.textTables[8] = {"a", "", "c"};
  std::string sys, ui;
  ASSERT_TRUE(WriteSystemDataFile(d, sys));
  ASSERT_TRUE(WriteSystemInfoFile(d, ui));
  StartUp s;
  WriteAll(s.program / "GTinit.sys", sys);
  WriteAll(s.program / "GTinit.ui", ui);
  ASSERT_EQ(s.Load(), 0);
  EXPECT_EQ(s.tables.textTables[7], std::vector<std::string>{""});
  EXPECT_EQ(s.tables.textTables[8], (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(*s.tables.Text(1, 1), "\xE9\x80 entry");
  EXPECT_EQ(s.tables.Text(1, 3), nullptr);
  EXPECT_EQ(s.tables.models[2].maxValues, d.models[2].maxValues);
}

}  // namespace
}  // namespace tnr
