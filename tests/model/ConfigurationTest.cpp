#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#if defined(__unix__)
#include <unistd.h>
#endif

#include <chrono>

#include "../support/OrdinaryUser.h"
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
  // Nothing changed: nothing is written, and the next start gives the same.
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_TRUE(fs::is_empty(data_));
  store_.Set(6, 2);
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

// A configuration that cannot be loaded leaves the store and the file as they are, and tells which
// file it is and what is wrong with it.
TEST_F(ConfigurationTest, UnreadableConfigurationLeavesTheStoreAndIsNamed) {
  using K = ConfigurationProblem::Kind;
  struct Case {
    std::string file;
    K kind;
    const char* what;
  };
  const Case cases[] = {
      {ConfigFile(7, kStore, 1), K::kUnknownVersion, "is of an unknown version (7)"},
      {ConfigFile(3, kStore - 1, 1), K::kTooShort, "is too short (43865 bytes)"},
      {ConfigFile(2, 100, 1), K::kTooShort, "is too short (104 bytes)"},
      {std::string("\x03\0", 2), K::kTooShort, "is too short (2 bytes)"},
      {std::string(), K::kTooShort, "is too short (0 bytes)"},
      {"garbage!" + std::string(50000, 'x'), K::kUnknownVersion, "is of an unknown version (1651663207)"},
  };
  const std::string slot = (data_ / "GTinit_0.dat").string();
  for (const Case& c : cases) {
    WriteAll(slot, c.file);
    store_.Clear();
    store_.Set(7, 99);
    Configuration config = Make();
    config.ChooseSlotFile();
    EXPECT_EQ(config.LoadConfiguration(), DataFilesResult::kConfigurationWrongVersion) << c.what;
    EXPECT_EQ(config.Problem().kind, c.kind) << c.what;
    EXPECT_EQ(config.Problem().What(), c.what);
    EXPECT_EQ(config.Problem().path, slot);
    EXPECT_TRUE(config.Problem().usersOwn);
    EXPECT_EQ(store_.Get(7), 99);
    EXPECT_EQ(ReadAll(slot), c.file);  // not rewritten
  }
  // A folder where the slot file belongs is no configuration, and a save could not replace it.
  fs::remove(slot);
  fs::create_directory(slot);
  Configuration config = Make();
  config.ChooseSlotFile();
  EXPECT_EQ(config.LoadConfiguration(), DataFilesResult::kConfigurationWrongVersion);
  EXPECT_EQ(config.Problem().kind, K::kUnreadable);
  EXPECT_EQ(config.Problem().What(), "cannot be read (Is a directory)");
  // A load that succeeds clears what went wrong before.
  fs::remove(slot);
  WriteAll(slot, ConfigFile(3, kStore, 1));
  EXPECT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  EXPECT_EQ(config.Problem().kind, K::kNone);
}

// A damaged file of the program folder is the installation's, not the user's: it is named and
// never moved.
TEST_F(ConfigurationTest, ADamagedDefaultOfTheProgramFolderIsNotTheUsers) {
  const std::string def = ConfigFile(3, 100, 1);
  WriteAll(program_ / "GTinit.def", def);
  Configuration config = Make();
  config.ChooseSlotFile();
  EXPECT_EQ(config.LoadConfiguration(), DataFilesResult::kConfigurationWrongVersion);
  EXPECT_EQ(config.Problem().path, (program_ / "GTinit.def").string());
  EXPECT_FALSE(config.Problem().usersOwn);
  std::string kept;
  EXPECT_FALSE(config.SetAside(config.Problem(), kept));
  EXPECT_EQ(ReadAll(program_ / "GTinit.def"), def);
  EXPECT_EQ(std::distance(fs::directory_iterator(program_), fs::directory_iterator()), 1);

  // A data folder that is the program folder holds no file of the user's own either.
  WriteAll(program_ / "GTinit_0.dat", def);
  Configuration shared(store_, settings_, program_.string(), program_.string());
  shared.ChooseSlotFile();
  EXPECT_EQ(shared.LoadConfiguration(), DataFilesResult::kConfigurationWrongVersion);
  EXPECT_EQ(shared.Problem().path, (program_ / "GTinit_0.dat").string());
  EXPECT_FALSE(shared.Problem().usersOwn);
}

// A damaged slot file set aside keeps its bytes under a name that says so, never over one kept
// before; the configuration then loads as on a first start, from the program folder's defaults.
TEST_F(ConfigurationTest, ADamagedSlotFileIsSetAsideAndTheDefaultsLoad) {
  WriteAll(program_ / "GTinit.def", ConfigFile(3, kStore, 6));
  const std::string slot = (data_ / "GTinit_0.dat").string();
  const std::string first = "ab", second = ConfigFile(9, 10, 1);
  for (const std::string& damaged : {first, second}) {
    WriteAll(slot, damaged);
    store_.Clear();
    Configuration config = Make();
    config.ChooseSlotFile();
    ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kConfigurationWrongVersion);
    const std::string expected = Configuration::SetAsidePath(slot);
    std::string kept;
    ASSERT_TRUE(config.SetAside(config.Problem(), kept));
    EXPECT_EQ(kept, expected);
    EXPECT_FALSE(fs::exists(slot));
    EXPECT_EQ(ReadAll(kept), damaged);
    config.ChooseSlotFile();
    ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
    EXPECT_EQ(StoreFile(), ConfigFile(3, kStore, 6));
  }
  EXPECT_EQ(ReadAll(data_ / "GTinit_0.dat.damaged"), first);
  EXPECT_EQ(ReadAll(data_ / "GTinit_0.dat.damaged-2"), second);

  // A kept name taken by anything, a folder or a link that leads nowhere too, is passed over.
  fs::create_directory(data_ / "GTinit_0.dat.damaged-3");
  fs::create_symlink(data_ / "nowhere", data_ / "GTinit_0.dat.damaged-4");
  EXPECT_EQ(Configuration::SetAsidePath(slot), slot + ".damaged-5");
}

// As an ordinary user: a slot file that may not be read is named with the system's reason; it is
// set aside only where the user may change its folder, and otherwise stays as it is.
TEST_F(ConfigurationTest, ForAnOrdinaryUserAnUnreadableSlotIsNamedAndSetAsideOnlyWhereThatMayBe) {
  const std::string slot = (data_ / "GTinit_0.dat").string();
  const std::string bytes = ConfigFile(3, kStore, 1);
  WriteAll(slot, bytes);
  fs::permissions(slot, fs::perms::none);
  const auto tryIt = [&] {
    return testing::InChildAsOrdinaryUser([&] {
      Configuration config = Make();
      config.ChooseSlotFile();
      if (config.LoadConfiguration() == DataFilesResult::kOk) return std::string("loaded");
      std::string kept;
      const Outcome moved = config.SetAside(config.Problem(), kept);
      return config.Problem().What() + " | " + (moved ? "kept as " + kept : moved.Reason());
    });
  };
  // The data folder is root's: nobody may read the file, nor rename it.
  const std::optional<std::string> denied = tryIt();
  if (!denied) GTEST_SKIP() << "becoming another user needs root";
  EXPECT_EQ(*denied, "cannot be read (Permission denied) | Permission denied");
  EXPECT_EQ(ReadAll(slot), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(data_), fs::directory_iterator()), 1);

  // The data folder is nobody's own: the file is set aside whole.
  ASSERT_EQ(::chown(data_.c_str(), 65534, 65534), 0);
  EXPECT_EQ(tryIt(), "cannot be read (Permission denied) | kept as " + slot + ".damaged");
  EXPECT_FALSE(fs::exists(slot));
  EXPECT_EQ(ReadAll(slot + ".damaged"), bytes);
}

// Nothing is written that did not change: a save writes the slot file only when the store differs
// from what the file was read or last written with, or when the slot's file is still to be
// written.
TEST_F(ConfigurationTest, ASaveWritesOnlyWhatChanged) {
  const fs::path slot = data_ / "GTinit_0.dat";
  WriteAll(slot, ConfigFile(3, kStore, 1));
  const fs::file_time_type long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(slot, long_ago);
  Configuration config = Make();
  config.ChooseSlotFile();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  EXPECT_FALSE(config.Changed());
  // A save with nothing to write tries nothing: a disk that takes nothing fails nothing.
  config.SetWriteLimit(0);
  EXPECT_TRUE(config.SaveConfiguration());
  EXPECT_TRUE(config.SaveBeforeLeavingSlot());
  config.SetWriteLimit(SIZE_MAX);
  EXPECT_EQ(fs::last_write_time(slot), long_ago);
  // A change taken back is none.
  store_.Set(100, 1);
  EXPECT_TRUE(config.Changed());
  store_.Set(100, Pattern(100, 1));
  EXPECT_FALSE(config.Changed());

  // A change is written, and then the store equals the file again.
  store_.Set(43861, 1);
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(ReadAll(slot), StoreFile());
  EXPECT_NE(fs::last_write_time(slot), long_ago);
  EXPECT_FALSE(config.Changed());
  fs::last_write_time(slot, long_ago);
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(fs::last_write_time(slot), long_ago);
  // A save that failed leaves the change to be written.
  store_.Set(43861, 2);
  config.SetWriteLimit(10);
  EXPECT_FALSE(config.SaveConfiguration());
  config.SetWriteLimit(SIZE_MAX);
  EXPECT_TRUE(config.Changed());
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(ReadAll(slot), StoreFile());

  // A slot that takes the configuration over has it written at the next save, unchanged as it is.
  ASSERT_EQ(config.CopyConfiguration(2).outcome, Configuration::SlotSwitch::Copied);
  EXPECT_TRUE(config.Changed());
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(ReadAll(data_ / "GTinit_2.dat"), StoreFile());
  // A slot loaded from its file is as unchanged as that file.
  fs::last_write_time(slot, long_ago);
  ASSERT_EQ(config.CopyConfiguration(0).outcome, Configuration::SlotSwitch::Loaded);
  EXPECT_FALSE(config.Changed());
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_EQ(fs::last_write_time(slot), long_ago);
}

// A configuration from the program folder's defaults is no change, but a slot without a file is
// written before it is left, so that coming back finds it (and does not take the other over).
TEST_F(ConfigurationTest, TheDefaultsAreWrittenOnlyWhenTheirSlotIsLeft) {
  WriteAll(program_ / "GTinit.def", ConfigFile(3, kStore, 6));
  Configuration config = Make();
  config.ChooseSlotFile();
  ASSERT_EQ(config.LoadConfiguration(), DataFilesResult::kOk);
  EXPECT_FALSE(config.Changed());
  ASSERT_TRUE(config.SaveConfiguration());
  EXPECT_TRUE(fs::is_empty(data_));
  ASSERT_TRUE(config.SaveBeforeLeavingSlot());
  EXPECT_EQ(ReadAll(data_ / "GTinit_0.dat"), ConfigFile(3, kStore, 6));

  // An older file converted without being written is still to be written.
  fs::remove(program_ / "GTinit.def");
  fs::remove(data_ / "GTinit_0.dat");
  WriteAll(program_ / "GT3568.def", ConfigFile(2, 19105, 4));
  Configuration older = Make();
  older.ChooseSlotFile();
  ASSERT_EQ(older.LoadConfiguration(), DataFilesResult::kOk);
  EXPECT_TRUE(fs::is_empty(data_));
  EXPECT_TRUE(older.Changed());
  ASSERT_TRUE(older.SaveConfiguration());
  EXPECT_EQ(ReadAll(data_ / "GTinit_0.dat"), StoreFile());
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
  EXPECT_EQ(r.problem.path, (data_ / "GTinit_4.dat").string());
  EXPECT_EQ(r.problem.What(), "is of an unknown version (4)");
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
