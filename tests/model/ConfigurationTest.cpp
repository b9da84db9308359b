#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "../support/TempFolder.h"
#include "model/Configuration.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

constexpr int kStore = SystemDataStore::kSize;

// A configuration file: the 32-bit version and `count` data bytes, byte i = (i * 13 + seed) % 251,
// so that every byte tells where it came from.
std::string ConfigFile(int32_t version, size_t count, int seed) {
  std::string f(4 + count, '\0');
  for (int i = 0; i < 4; ++i) f[i] = static_cast<char>((static_cast<uint32_t>(version) >> (8 * i)) & 0xFF);
  for (size_t i = 0; i < count; ++i) f[4 + i] = static_cast<char>((i * 13 + seed) % 251);
  return f;
}
uint8_t Pattern(size_t i, int seed) { return static_cast<uint8_t>((i * 13 + seed) % 251); }

class ConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("tnr-config-" + std::to_string(rd()));
    program_ = root_ / "program";
    data_ = root_ / "data";
    fs::create_directories(program_);
    fs::create_directories(data_);
    settings_.CreateSection("Multi");
    settings_.CreateSection("Multi\\SysIdTxt");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  Configuration Make() { return Configuration(store_, settings_, program_.string(), data_.string()); }
  // The store as a version-3 slot file holds it.
  std::string StoreFile() const {
    auto b = store_.Bytes();
    return ConfigFile(3, 0, 0) + std::string(b.begin(), b.end());
  }

  fs::path root_, program_, data_;
  MemorySettings settings_;
  SystemDataStore store_;
};

TEST_F(ConfigurationTest, ChoosingTheSlotFile) {
  struct Case {
    int32_t stored;
    bool fileThere;
    int slot;
  };
  for (Case c : {Case{3, true, 3}, Case{3, false, 0}, Case{9, true, 0}, Case{-1, true, 0}}) {
    fs::remove_all(data_);
    fs::create_directories(data_);
    if (c.fileThere && c.stored >= 0 && c.stored < 5)
      WriteAll(data_ / Configuration::SlotFileName(c.stored), ConfigFile(3, kStore, 1));
    settings_.SetNumber("Multi", "SysIdx", c.stored);
    Configuration config = Make();
    config.ChooseSlotFile();
    EXPECT_EQ(config.CurrentSlot(), c.slot) << c.stored;
    if (c.slot == 0) {
      EXPECT_EQ(settings_.GetNumber("Multi", "SysIdx"), 0) << c.stored;
    }
  }
}

TEST_F(ConfigurationTest, NoConfigurationAnywhere) {
  store_.Set(5, 1);
  Configuration config = Make();
  config.ChooseSlotFile();
  EXPECT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  EXPECT_EQ(store_.Get(5), 1);
  EXPECT_TRUE(fs::is_empty(data_));
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(ReadAll(data_ / "GTinit_0.dat"), StoreFile());
}

TEST_F(ConfigurationTest, Version3SlotFileFillsTheWholeStore) {
  WriteAll(data_ / "GTinit_2.dat", ConfigFile(3, kStore, 5));
  settings_.SetNumber("Multi", "SysIdx", 2);
  Configuration config = Make();
  config.ChooseSlotFile();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  for (int i : {0, 19104, 19105, 43851, 43861}) EXPECT_EQ(store_.Get(i), Pattern(i, 5)) << i;
}

TEST_F(ConfigurationTest, UnreadableConfigurationLeavesTheStore) {
  for (const std::string& file : {ConfigFile(7, kStore, 1), ConfigFile(3, kStore - 1, 1),
                                  ConfigFile(2, 100, 1), std::string("\x03\0", 2)}) {
    WriteAll(data_ / "GTinit_0.dat", file);
    store_.Clear();
    store_.Set(7, 99);
    Configuration config = Make();
    config.ChooseSlotFile();
    EXPECT_EQ(config.LoadConfiguration(), DataFilesResult::kConfigurationWrongVersion);
    EXPECT_EQ(store_.Get(7), 99);
    EXPECT_EQ(ReadAll(data_ / "GTinit_0.dat"), file);  // not rewritten
  }
}

TEST_F(ConfigurationTest, Version2WithGT10DefaultsIsWrittenToTheCurrentSlot) {
  // Slot 2 is current and its file is of version 2; "GTinit.def" supplies the GT-10 area.
  WriteAll(data_ / "GTinit_2.dat", ConfigFile(2, 19105, 1));
  WriteAll(program_ / "GTinit.def", ConfigFile(1, kStore, 2));
  settings_.SetNumber("Multi", "SysIdx", 2);
  Configuration config = Make();
  config.ChooseSlotFile();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  for (int i : {0, 4361, 19104}) EXPECT_EQ(store_.Get(i), Pattern(i, 1)) << i;
  for (int i : {19105, 30000, 43852, 43861}) EXPECT_EQ(store_.Get(i), Pattern(i, 2)) << i;
  EXPECT_EQ(ReadAll(data_ / "GTinit_2.dat"), StoreFile());
  EXPECT_FALSE(fs::exists(data_ / "GTinit_0.dat"));
}

TEST_F(ConfigurationTest, OlderFilesAreFoundInOrder) {
  // "GT3568.dat" in the data folder wins over the one in the program folder; nothing is written
  // without "GTinit.def".
  WriteAll(program_ / "GT3568.dat", ConfigFile(2, 19105, 1));
  WriteAll(data_ / "GT3568.dat", ConfigFile(2, 19105, 3));
  WriteAll(program_ / "GT3568.def", ConfigFile(2, 19105, 4));
  Configuration config = Make();
  config.ChooseSlotFile();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  EXPECT_EQ(store_.Get(1000), Pattern(1000, 3));
  EXPECT_EQ(store_.Get(19105), 0);
  EXPECT_FALSE(fs::exists(data_ / "GTinit_0.dat"));

  fs::remove(data_ / "GT3568.dat");
  fs::remove(program_ / "GT3568.dat");
  store_.Clear();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  EXPECT_EQ(store_.Get(1000), Pattern(1000, 4));
}

TEST_F(ConfigurationTest, Version1RecordsGrowByOneByte) {
  WriteAll(program_ / "GT3568.def", ConfigFile(1, 19095, 0));
  Configuration config = Make();
  config.ChooseSlotFile();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  EXPECT_EQ(store_.Get(15104), Pattern(15104, 0));
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(store_.Get(15105 + 17 * k), Pattern(15105 + 16 * k, 0)) << k;
    EXPECT_EQ(store_.Get(15120 + 17 * k), Pattern(15120 + 16 * k, 0)) << k;
    EXPECT_EQ(store_.Get(15121 + 17 * k), 100) << k;
  }
  EXPECT_EQ(store_.Get(15122), Pattern(15121, 0));  // first byte of record 1
  EXPECT_EQ(store_.Get(15275), Pattern(15265, 0));
  EXPECT_EQ(store_.Get(19104), Pattern(19094, 0));
  EXPECT_EQ(store_.Get(19105), 0);
}

TEST_F(ConfigurationTest, OldestFileIsRemovedOnlyOnceItsDataIsSaved) {
  // "GT356.dat": GT-3, GT-5, GT-6 areas; its GT-5 area is all zero and keeps the store's bytes.
  std::string oldest = ConfigFile(1, 10400, 9);
  std::fill(oldest.begin() + 4 + 4362, oldest.begin() + 4 + 7022, '\0');
  for (bool diskFull : {true, false}) {
    WriteAll(program_ / "GT356.dat", oldest);
    store_.Clear();
    store_.Set(5000, 77);  // in the GT-5 area
    Configuration config = Make();
    if (diskFull) config.SetWriteLimit(1000);
    config.ChooseSlotFile();
    ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
    EXPECT_EQ(store_.Get(0), Pattern(0, 9));
    EXPECT_EQ(store_.Get(10399), Pattern(10399, 9));
    EXPECT_EQ(store_.Get(5000), 77);
    if (diskFull) {
      EXPECT_TRUE(fs::exists(program_ / "GT356.dat")) << "removed although its data was not saved";
      EXPECT_FALSE(fs::exists(data_ / "GTinit_0.dat"));
    } else {
      EXPECT_FALSE(fs::exists(program_ / "GT356.dat"));
      EXPECT_EQ(ReadAll(data_ / "GTinit_0.dat"), StoreFile());
    }
  }
}

TEST_F(ConfigurationTest, InterruptedSaveKeepsTheOldSlotFile) {
  const std::string old = ConfigFile(3, kStore, 4);
  WriteAll(data_ / "GTinit_0.dat", old);
  Configuration config = Make();
  config.ChooseSlotFile();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  store_.Set(10, 1);
  config.SetWriteLimit(20000);
  const Outcome saved = config.SaveConfiguration();
  EXPECT_FALSE(saved);
  EXPECT_FALSE(saved.Reason().empty());
  EXPECT_EQ(ReadAll(data_ / "GTinit_0.dat"), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(data_), fs::directory_iterator()), 1)
      << "a temporary file was left behind";

  config.SetWriteLimit(SIZE_MAX);
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(ReadAll(data_ / "GTinit_0.dat"), StoreFile());
}

TEST_F(ConfigurationTest, SwitchingSlots) {
  WriteAll(data_ / "GTinit_0.dat", ConfigFile(3, kStore, 1));
  WriteAll(data_ / "GTinit_1.dat", ConfigFile(3, kStore, 2));
  WriteAll(data_ / "GTinit_3.dat", ConfigFile(2, 19105, 3));
  const std::string unknown = ConfigFile(4, kStore, 4);
  WriteAll(data_ / "GTinit_4.dat", unknown);
  settings_.SetText("Multi\\SysIdTxt", "1", "Live rig");
  Configuration config = Make();
  config.ChooseSlotFile();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);

  using S = Configuration::SlotSwitch;
  EXPECT_EQ(config.CopyConfiguration(0).outcome, S::AlreadyCurrent);
  EXPECT_EQ(config.CopyConfiguration(5).outcome, S::NoSuchSlot);
  EXPECT_EQ(config.CurrentSlot(), 0);

  // A slot with a file: its configuration is loaded.
  auto r = config.CopyConfiguration(1);
  EXPECT_EQ(r.outcome, S::Loaded);
  EXPECT_TRUE(r.information.empty());
  EXPECT_EQ(store_.Get(43861), Pattern(43861, 2));
  EXPECT_EQ(settings_.GetNumber("Multi", "SysIdx"), 1);

  // A slot without a file keeps the store, which the next save writes there.
  r = config.CopyConfiguration(2);
  EXPECT_EQ(r.outcome, S::Copied);
  EXPECT_EQ(r.information, "Live rig will be copied to Configuration 3");
  EXPECT_EQ(store_.Get(43861), Pattern(43861, 2));
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(ReadAll(data_ / "GTinit_2.dat"), ReadAll(data_ / "GTinit_1.dat").replace(0, 4, ConfigFile(3, 0, 0)));

  // An older slot file is converted as at start-up instead of being overwritten unread.
  r = config.CopyConfiguration(3);
  EXPECT_EQ(r.outcome, S::Loaded);
  EXPECT_EQ(store_.Get(19104), Pattern(19104, 3));
  EXPECT_EQ(store_.Get(19105), 0);
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(ReadAll(data_ / "GTinit_3.dat"), StoreFile());

  // A file this program cannot read is neither loaded nor made current.
  r = config.CopyConfiguration(4);
  EXPECT_EQ(r.outcome, S::Unreadable);
  EXPECT_EQ(config.CurrentSlot(), 3);
  EXPECT_EQ(settings_.GetNumber("Multi", "SysIdx"), 3);
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(ReadAll(data_ / "GTinit_4.dat"), unknown);
}

TEST_F(ConfigurationTest, SwitchingToAnOlderSlotTakesTheGT10Defaults) {
  WriteAll(data_ / "GTinit_1.dat", ConfigFile(2, 19105, 3));
  WriteAll(program_ / "GTinit.def", ConfigFile(3, kStore, 6));
  Configuration config = Make();
  config.ChooseSlotFile();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  ASSERT_EQ(config.CopyConfiguration(1).outcome, Configuration::SlotSwitch::Loaded);
  EXPECT_EQ(store_.Get(19104), Pattern(19104, 3));
  EXPECT_EQ(store_.Get(19105), Pattern(19105, 6));
  EXPECT_EQ(ReadAll(data_ / "GTinit_1.dat"), StoreFile());  // converted on the spot
}

}  // namespace
}  // namespace tnr
