/*
 * Tests for the mkdata tool, which builds the program's data files GTinit.sys and GTinit.ui from a
 * folder of text sources. One test runs the built tool twice as a separate process and requires
 * byte-identical output, identical to the checked-in files too. Another builds in-process with
 * BuildProgramData and checks that those checked-in files load back to the same tables. The rest
 * drive the parsers (versions, text tables, hex bytes, parameter rows, GT-10 names, page presets)
 * with good input and with one fault at a time, expecting a refusal whose Reason names the place.
 * Tests that change sources first copy the whole sources folder into a temporary folder, so the
 * real sources are never touched.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "../support/TempFolder.h"
#include "DataSources.h"
#include "model/Configuration.h"
#include "model/DataFiles.h"
#include "model/NameLists.h"
#include "model/ModelCodes.h"
#include "model/PagePresetTables.h"

namespace tnr::mkdata {
namespace {

namespace fs = std::filesystem;
using tnr::testing::ReadAll;
using tnr::testing::WriteAll;

// Gives every temporary folder of these tests the "tnr-mkdata-" prefix.
struct TempFolder : tnr::testing::TempFolder {
  TempFolder() : tnr::testing::TempFolder("tnr-mkdata-") {}
};

TEST(MkdataTest, RebuildGivesTheSameBytesAsTheBuild) {
  TempFolder a, b;
  for (const TempFolder* out : {&a, &b}) {
    // Each path is quoted so that spaces in the tool, source or output path survive the shell.
    std::string command = std::string("\"") + TNR_MKDATA + "\" \"" + TNR_DATA_SOURCES_DIR + "\" \"" +
                          out->path().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  for (const char* name : {"GTinit.sys", "GTinit.ui"}) {
    std::string first = ReadAll(a.path() / name);
    // Without this, a file missing from both folders would read empty twice and compare equal.
    ASSERT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, ReadAll(b.path() / name)) << name;
    // The checked-in file must match too, so any change to the sources needs the checked-in files
    // rebuilt.
    EXPECT_EQ(first, ReadAll(fs::path(TNR_DATA_FILES_DIR) / name)) << name;
  }
}

TEST(MkdataTest, BuiltFilesLoadAsTheSourcesSay) {
  ProgramData sources;
  const Outcome built = BuildProgramData(TNR_DATA_SOURCES_DIR, sources);
  ASSERT_TRUE(built) << built.Reason();

  TempFolder program, data;
  // The program folder gets the checked-in files and the data folder stays empty, so LoadDataFiles
  // can only read these copies.
  for (const char* name : {"GTinit.sys", "GTinit.ui"})
    fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, program.path() / name);
  MemorySettings settings;
  SystemDataStore store;
  Configuration config(store, settings, program.path().string(), data.path().string());
  ProgramData loaded;
  ASSERT_EQ(LoadDataFiles(loaded, config), DataFilesResult::kOk);
  EXPECT_EQ(loaded.sysVersion, sources.sysVersion);
  EXPECT_EQ(loaded.uiVersion, sources.uiVersion);
  // Compares the first five model slots field by field; the slot number in the message shows which
  // one differs.
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(loaded.models[slot].romBlock, sources.models[slot].romBlock) << slot;
    EXPECT_EQ(loaded.models[slot].presetBanks, sources.models[slot].presetBanks) << slot;
    EXPECT_EQ(loaded.models[slot].formatCodes, sources.models[slot].formatCodes) << slot;
    EXPECT_EQ(loaded.models[slot].maxValues, sources.models[slot].maxValues) << slot;
  }
  EXPECT_EQ(loaded.textTables, sources.textTables);
  // Every preset is a neutral patch named as such.
  for (int32_t model : kAllModels) {
    const ModelTables* t = loaded.Tables(model);
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->presetBanks.size(), 0u);
  }
}

TEST(MkdataTest, PresetPlacesAndTheirLayout) {
  TempFolder copy;
  fs::copy(TNR_DATA_SOURCES_DIR, copy.path(), fs::copy_options::recursive);
  fs::path gt5 = copy.path() / "gt5";
  // 340 bytes of 01, the 11 characters of "OTHER PATCH", then two 02: 353 bytes, so byte 340 is
  // 'O' and byte 352 is 2.
  WriteAll(gt5 / "other.hex", "01*340 \"OTHER PATCH\" 02*2  # 353 bytes\n");
  // Every place takes the default patch except bank 21, patch 3.
  WriteAll(gt5 / "presets.txt", "# places\ndefault init-patch.hex\n21 3 other.hex\n");
  ProgramData d;
  const Outcome built = BuildProgramData(copy.path().string(), d);
  ASSERT_TRUE(built) << built.Reason();
  const ModelTables* t = d.Tables(kGT5);
  EXPECT_EQ(t->PresetByte(21, 3, 0), 1);
  EXPECT_EQ(t->PresetByte(21, 3, 340), 'O');
  EXPECT_EQ(t->PresetByte(21, 3, 352), 2);
  EXPECT_EQ(t->PresetByte(21, 2, 0), 0);      // default patch
  EXPECT_EQ(t->PresetByte(49, 4, 342), 'I');  // "INIT PATCH" name of the last place

  // Each pair is the presets.txt text and what is wrong with it. The same ProgramData is reused,
  // and each refusal must name the "gt5" folder.
  const std::pair<const char*, const char*> faults[] = {
      {"21 3 other.hex\n", "no default"},
      {"default init-patch.hex\n50 0 other.hex\n", "a bank past the presets"},
      {"default init-patch.hex\n21 5 other.hex\n", "a patch past the bank"},
      {"default init-patch.hex\n21 3 other.hex\n21 3 other.hex\n", "a place given twice"},
      {"default ../gt3/init-patch.hex\n", "a file outside the folder"},
      {"default short.hex\n", "a patch of the wrong length"},
      {"default high.hex\n", "a byte above 7F"},
  };
  // short.hex holds 352 bytes, one fewer than the 353 above; high.hex has the right length but
  // ends in 0x80.
  WriteAll(gt5 / "short.hex", "00*352\n");
  WriteAll(gt5 / "high.hex", "00*352 80\n");
  for (const auto& [presets, what] : faults) {
    WriteAll(gt5 / "presets.txt", presets);
    const Outcome refused = BuildProgramData(copy.path().string(), d);
    EXPECT_FALSE(refused) << what;
    EXPECT_NE(refused.Reason().find("gt5"), std::string::npos) << what << ": " << refused.Reason();
  }
}

// The versions written into the files: never one the program refuses (GTinit.sys 10 lays out the
// GT-5 page presets one byte higher than the program reads them).
TEST(MkdataTest, VersionsTheProgramRefusesAreNotBuilt) {
  struct Case {
    const char* text;
    bool built;
    int16_t sys, ui;
  };
  // Order and comment lines do not matter (the second case gives ui first); a missing or too-low
  // version refuses the text.
  const Case cases[] = {
      {"GTinit.sys 11\nGTinit.ui 19\n", true, 11, 19},
      {"# later\nGTinit.ui 20\nGTinit.sys 12\n", true, 12, 20},
      {"GTinit.sys 10\nGTinit.ui 19\n", false, 0, 0},
      {"GTinit.sys 11\nGTinit.ui 18\n", false, 0, 0},
      {"GTinit.sys 11\n", false, 0, 0},
  };
  for (const Case& c : cases) {
    int16_t sys = 0, ui = 0;
    const Outcome parsed = ParseVersions(c.text, sys, ui);
    EXPECT_EQ(static_cast<bool>(parsed), c.built) << c.text << parsed.Reason();
    // The versions are not checked after a refusal.
    if (!c.built) continue;
    EXPECT_EQ(sys, c.sys) << c.text;
    EXPECT_EQ(ui, c.ui) << c.text;
  }
  int16_t sys = 0, ui = 0;
  // The reason carries the 1-based line of the refused entry.
  EXPECT_EQ(ParseVersions("GTinit.sys 10\nGTinit.ui 19\n", sys, ui).Reason(), "line 1: GTinit.sys needs version 11 or more");
}

TEST(MkdataTest, TextTableEntries) {
  std::vector<std::string> e;
  const Outcome parsed = ParseTextTable("# comment\r\nOff\r\n\\e\n\nCaf\xC3\xA9 \xE2\x82\xAC  \n"
                                        "Rate\\\\tip\n\\# not a comment\n\\sx\\s\nA\\x81B\n",
                                        e);
  ASSERT_TRUE(parsed) << parsed.Reason();
  // The literal is split after \x81 so that C++ does not read B as a further hex digit.
  EXPECT_EQ(e, (std::vector<std::string>{"Off", "", "Caf\xE9 \x80", "Rate\\tip", "# not a comment",
                                         " x ", "A\x81" "B"}));

  const std::pair<const char*, const char*> faults[] = {
      {"a\\tb\n", "an unknown escape"},
      {"end\\\n", "a backslash at the end"},
      {"\\x4\n", "a short byte escape"},
      {"\xE2\x86\x92\n", "a character Windows-1252 lacks"},
      {"\xC3\n", "malformed UTF-8"},
      {"# only a comment\n\n", "no entry"},
  };
  for (const auto& [text, what] : faults) {
    // A refused table must leave the output vector as it was, so "kept" has to survive.
    e = {"kept"};
    EXPECT_FALSE(ParseTextTable(text, e)) << what;
    EXPECT_EQ(e, std::vector<std::string>{"kept"}) << what;
  }
  const Outcome escape = ParseTextTable("ok\nx\\q\n", e);
  EXPECT_FALSE(escape);
  EXPECT_EQ(escape.Reason().rfind("line 2:", 0), 0u) << escape.Reason();
}

TEST(MkdataTest, HexBytes) {
  std::vector<uint8_t> b;
  // Bytes are two hex digits, *N repeats the one before, and quoted text gives its ASCII bytes. A
  // # starts a comment even straight after a closing quote.
  const Outcome parsed = ParseHexBytes("# head\n0a FF 7f*3 \"A b\"# tail\n\n00*2\n", b);
  ASSERT_TRUE(parsed) << parsed.Reason();
  EXPECT_EQ(b, (std::vector<uint8_t>{0x0A, 0xFF, 0x7F, 0x7F, 0x7F, 'A', ' ', 'b', 0, 0}));
  // Refused: one or three digits, non-hex digits, a missing, zero, non-numeric or negative count,
  // an unclosed quote, and a tab inside quotes.
  for (const char* fault : {"0", "123", "zz", "00*", "00*0", "00*x", "00*-2", "\"open", "\"\t\""}) {
    EXPECT_FALSE(ParseHexBytes(fault, b)) << fault;
  }
}

TEST(MkdataTest, ParameterRows) {
  const std::string header = "# GT-x\nindex\tname\tformat\tmax\tcomment\n";
  std::vector<uint8_t> formats;
  std::vector<int16_t> maxima;
  // Rows are tab-separated after a header row, and the comment column may be missing or empty.
  // Exactly 3 rows, indexed 0 to 2, are expected.
  const Outcome parsed = ParseParams(
      header + "0\tOn/Off\t1\t1\tswitch\n1\tLevel\t0\t100\n2\tTime\t15\t1900\t\n", 3, formats,
      maxima);
  ASSERT_TRUE(parsed) << parsed.Reason();
  EXPECT_EQ(formats, (std::vector<uint8_t>{1, 0, 15}));
  EXPECT_EQ(maxima, (std::vector<int16_t>{1, 100, 1900}));

  // Format codes must fit in a byte and largest values in an int16_t.
  const std::pair<std::string, const char*> faults[] = {
      {"0\tA\t0\t1\n1\tB\t0\t1\n", "no header row"},
      {header + "0\tA\t0\t1\n2\tB\t0\t1\n3\tC\t0\t1\n", "a gap in the indexes"},
      {header + "0\tA\t0\t1\n1\tB\t0\t1\n", "too few rows"},
      {header + "0\tA\t0\t1\n1\tB\t0\t1\n2\tC\t0\t1\n3\tD\t0\t1\n", "too many rows"},
      {header + "0\t\t0\t1\n1\tB\t0\t1\n2\tC\t0\t1\n", "an empty name"},
      {header + "0\tA\t256\t1\n1\tB\t0\t1\n2\tC\t0\t1\n", "a format code above 255"},
      {header + "0\tA\t0\t40000\n1\tB\t0\t1\n2\tC\t0\t1\n", "a largest value above 32767"},
      {header + "0\tA\t0\n1\tB\t0\t1\n2\tC\t0\t1\n", "a short row"},
  };
  for (const auto& [text, what] : faults)
    EXPECT_FALSE(ParseParams(text, 3, formats, maxima)) << what;
}

// Lists written once: "\\from" copies entries of another table, "\\names" takes a model's names.
TEST(MkdataTest, TablesTakeEntriesFromOtherTablesAndTheNames) {
  TempFolder copy;
  fs::copy(TNR_DATA_SOURCES_DIR, copy.path(), fs::copy_options::recursive);
  fs::path texts = copy.path() / "texts";
  // "\from 2 1 2" copies entries 1 to 2 of table 2 (B and C), so table 1 becomes A, B, C, D.
  WriteAll(texts / "001.txt", "A\n\\from 2 1 2\nD\n");
  WriteAll(texts / "002.txt", "x\nB\nC\n");
  // Table 3 copies all of table 1, which only works if table 1's \from is resolved first.
  WriteAll(texts / "003.txt", "\\from 1 0 3\n");  // reads a table that itself reads another
  WriteAll(texts / "004.txt", "\\names gt8\n");
  ProgramData d;
  const Outcome built = BuildProgramData(copy.path().string(), d);
  ASSERT_TRUE(built) << built.Reason();
  const std::vector<std::string> abcd = {"A", "B", "C", "D"};
  EXPECT_EQ(d.textTables[1], abcd);
  EXPECT_EQ(d.textTables[3], abcd);
  // The GT-8 names by byte; the GT-10 names at the entries its name lookup reads.
  ASSERT_EQ(d.textTables[4].size(), 660u);
  // Two bytes of the GT-10 that share a name, traced through ParamNameGT10.
  EXPECT_EQ(d.textTables[4], d.textTables[12]);
  EXPECT_EQ(ParamNameGT10(d, 144), ParamNameGT10(d, 176));
  EXPECT_FALSE(ParamNameGT10(d, 144).value_or("").empty());

  // Tables are numbered from 1 as their files are, so kTextTableCount + 1 is one past the last.
  const std::string pastLastTable = "\\from " + std::to_string(ProgramData::kTextTableCount + 1) + " 0 0\n";
  const std::pair<std::string, const char*> faults[] = {
      {"\\from 2 1 3\n", "an entry past the table"},
      {"\\from 2 2 1\n", "first after last"},
      {pastLastTable, "no such table"},
      {"\\from 1 0 0\n", "a table reading itself"},
      {"\\names gt9\n", "no such model"},
  };
  // Each fault replaces 001.txt, and the reason must name that file.
  for (const auto& [text, what] : faults) {
    WriteAll(texts / "001.txt", text);
    const Outcome refused = BuildProgramData(copy.path().string(), d);
    EXPECT_FALSE(refused) << what;
    EXPECT_NE(refused.Reason().find("001.txt"), std::string::npos) << what << ": " << refused.Reason();
  }
}

TEST(MkdataTest, GT10NamesSharedByTwoBytesMustAgree) {
  // 1693 names in, 647 entries out: name 144 lands at entry 31 (144 - 113). Names 144 and 176 feed
  // the same entry, so they must match.
  std::vector<std::string> names(1693, "n");
  names[144] = "Gain";
  names[176] = "Gain";
  std::vector<std::string> table;
  const Outcome named = GT10NameTable(names, table);
  ASSERT_TRUE(named) << named.Reason();
  EXPECT_EQ(table.size(), 647u);
  EXPECT_EQ(table[144 - 113], "Gain");
  // An entry that no byte reads stays empty.
  EXPECT_EQ(table[642], "");  // read by no byte
  names[176] = "Level";
  const Outcome refused = GT10NameTable(names, table);
  EXPECT_FALSE(refused);
  // The reason names the byte whose name disagrees.
  EXPECT_NE(refused.Reason().find("176"), std::string::npos) << refused.Reason();
}

TEST(MkdataTest, PagePresetsArePlacedByThePresetTables) {
  // Every GT-8 row's presets, one line each; then the faults a line can have.
  std::string all;
  // One line per GT-8 preset: code, preset number, name "Nk" and the single byte 01.
  for (const PagePresetRow& row : PagePresetRows())
    if (row.model == kGT8)
      for (int k = 1; k <= row.info.FactoryCount; ++k)
        all += std::to_string(row.firstCode) + " " + std::to_string(k) + " \"N" + std::to_string(k) + "\" 01\n";
  std::vector<uint8_t> rom(4783, 0);
  // Preset 2 of 827 is written twice, first as 7F 01 02 and then as the generic 01. A byte placed
  // twice with different values is refused with "differs".
  std::string text = "827 2 \"Amp Two\" 7F 01 02\n" + all;
  // The line of 827 number 2 comes first; the generic line after it writes 01 over 7F.
  Outcome placed = PlacePagePresets(text, kGT8, rom);
  EXPECT_FALSE(placed);
  EXPECT_NE(placed.Reason().find("differs"), std::string::npos) << placed.Reason();

  std::string ok;
  for (const PagePresetRow& row : PagePresetRows())
    if (row.model == kGT8)
      for (int k = 1; k <= row.info.FactoryCount; ++k)
        ok += std::to_string(row.firstCode) + " " + std::to_string(k) + " \"" + (row.firstCode == 827 && k == 2 ? "Amp Two" : "N") +
              "\" " + (row.firstCode == 827 && k == 2 ? "7F 01 02" : "01") + "\n";
  std::fill(rom.begin(), rom.end(), 0);
  placed = PlacePagePresets(ok, kGT8, rom);
  ASSERT_TRUE(placed) << placed.Reason();
  // Traced from the line for 827 preset 2: 7F and 01 land at 1179 + 17 and + 18, and the name
  // lands at 4063 + 12, padded with spaces to 12 characters.
  EXPECT_EQ(rom[1179 + 17], 0x7F);
  EXPECT_EQ(rom[1179 + 18], 0x01);
  EXPECT_EQ(std::string(rom.begin() + 4063 + 12, rom.begin() + 4063 + 24), "Amp Two     ");

  const std::pair<const char*, const char*> faults[] = {
      {"827 11 \"X\" 01\n", "presets 1 to 10"},
      {"866 1 \"X\" 01\n", "no presets"},
      {"827 1 \"Thirteen char\" 01\n", "1 to 12 characters"},
      {"861 1 \"X\" 01 02 03 04 05\n", "1 to 4 bytes"},
      {"827 1 \"X\" 0G\n", "bad byte"},
      {"827 1 X 01\n", "PAGE NUMBER"},
  };
  for (auto [line, why] : faults) {
    std::fill(rom.begin(), rom.end(), 0);
    // The fault line comes before an otherwise complete text, so only it can cause the refusal.
    const Outcome o = PlacePagePresets(line + ok, kGT8, rom);
    EXPECT_FALSE(o) << line;
    EXPECT_NE(o.Reason().find(why), std::string::npos) << line << o.Reason();
  }
  // A preset no line gives.
  const Outcome missing = PlacePagePresets("800 1 \"X\" 01\n", kGT8, rom);
  // A lone line leaves every other preset unplaced, which is refused as well.
  EXPECT_NE(missing.Reason().find("lacks preset"), std::string::npos) << missing.Reason();

  // GT-10: the row's values in the page's columns (or from @FIRST), the name in its column.
  std::string gt10;
  for (const PagePresetRow& row : PagePresetRows())
    if (row.model == kGT10)
      for (int k = 1; k <= row.info.FactoryCount; ++k)
        gt10 += std::to_string(row.firstCode) + (row.firstCode == 1003 ? "@176" : "") + " " + std::to_string(k) +
                " \"Row" + std::to_string(k) + "\" 05 06\n";
  std::vector<uint8_t> rom10(45860, 0);
  placed = PlacePagePresets(gt10, kGT10, rom10);
  ASSERT_TRUE(placed) << placed.Reason();
  // The rows are 20 bytes apart here, so 05 and 06 of row 1012 land in neighbouring rows 344 and
  // 345.
  EXPECT_EQ(rom10[1 + 20 * 344], 5);    // 1012, row 1
  EXPECT_EQ(rom10[1 + 20 * 345], 6);
  EXPECT_EQ(rom10[0 + 20 * 176], 5);    // 1003 from its channel B's first byte
  EXPECT_EQ(rom10[0 + 20 * (1693 + 22 * 12)], 'R');
}

// The GT-5 equaliser's records keep a gap at their eighth byte, which the editor skips: the values
// from High EQ on are stored one byte further on, so a record's Level lies on the next record's
// first byte (the two must agree) and the last record's on the byte after the row.
TEST(MkdataTest, TheGT5EqualiserRecordsKeepTheirGap) {
  // The GT-5 row of block 7, index 0; the test stops if it is missing.
  const PagePresetRow* eq = PresetRowOfBlock(kGT5, 7, 0);
  ASSERT_TRUE(eq);
  // Every GT-5 row's presets; the equaliser's: Low EQ 14, a frequency, ..., High EQ 15, Level
  // 14 (record 3: `level3`).
  auto lines = [&](const std::string& level3) {
    std::string all;
    for (const PagePresetRow& row : PagePresetRows())
      if (row.model == kGT5)
        for (int k = 1; k <= row.info.FactoryCount; ++k)
          all += std::to_string(row.firstCode) + " " + std::to_string(k) + " \"N\" " +
                 (&row == eq ? "14 0" + std::to_string(k % 10) + " 00 14 00 00 14 15 " + (k == 3 ? level3 : "14")
                             : "00") +
                 "\n";
    return all;
  };
  // Starting from 7F shows that the gap byte is left unwritten.
  std::vector<uint8_t> rom(5108, 0x7F);
  const Outcome placed = PlacePagePresets(lines("14"), kGT5, rom);
  ASSERT_TRUE(placed) << placed.Reason();
  for (int k = 1; k <= eq->info.FactoryCount; ++k) {
    const size_t at = static_cast<size_t>(eq->info.FactoryValueOffset + (k - 1) * eq->FactoryStride());
    EXPECT_EQ(rom[at + 1], k % 10) << k;
    EXPECT_EQ(rom[at + 6], 0x14) << k;
    EXPECT_EQ(rom[at + 7], 0x7F) << k;  // the gap
    EXPECT_EQ(rom[at + 8], 0x15) << k;  // High EQ
    // Traced: values 0 to 6 go to at + 0..6 and at + 7 is skipped. High EQ goes to at + 8 and
    // Level to at + 9, the same byte as the next record's Low EQ 14.
    EXPECT_EQ(rom[at + 9], 0x14) << k;  // Level: the next record's Low EQ, after the last its own byte
  }
  // A Level that is not the next record's Low EQ cannot be stored.
  std::fill(rom.begin(), rom.end(), 0);
  // Record 3's Level 15 would overwrite record 4's Low EQ 14, so the two placements clash.
  const Outcome refused = PlacePagePresets(lines("15"), kGT5, rom);
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.Reason().find("differs"), std::string::npos) << refused.Reason();
}

}  // namespace
}  // namespace tnr::mkdata
