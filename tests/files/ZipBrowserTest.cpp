/*
 * Checks ZipBrowser over a fake window and host. LoadFile lists an archive's members under keys
 * K1, K2, ... in archive order, leaving out folders. OpenItem hands a member to the opener through
 * the shared file buffer or a copied file, and the opener records what it received. Further tests
 * cover a buffer held by MIDI input, oversized members, and names that climb out of folders. They
 * also cover the click setting, and how closing removes copies and records the placement only for
 * an archive on disk.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "documents/ZipBrowser.h"

namespace tnr {
namespace {

using testing::Bytes;
using testing::DocumentFakeHost;
using testing::FakeWindow;
using testing::FilesBelow;
using testing::MakeZip;
using testing::OpenEnv;
using testing::RecordedStates;
using testing::Slurp;
using testing::TempFolder;
using testing::ZipEntrySpec;
namespace fs = std::filesystem;

constexpr const char* kBusy = "System is busy, try opening file again?";

Bytes BytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct BrowserEnv : OpenEnv {
  FakeWindow window;
  DocumentFakeHost host;
  RecordedStates states;
  TempFolder dir;
  ZipBrowser browser{window, host, files, states, ","};

  // The archive path is passed as both real and display name, yet the caption shows only the base
  // name.
  void Load(const std::vector<ZipEntrySpec>& entries, const std::string& name = "set.zip") {
    MakeZip(dir.path() / name, entries);
    browser.LoadFile(dir / name, dir / name, false);
  }
};

TEST(ZipBrowserTest, TheListShowsNameSizeAndLock) {
  BrowserEnv env;
  // The folder entry "docs/" gets no item, so K1 is the first file. Sizes are grouped with commas,
  // and "+" marks the password-protected member.
  env.Load({{"docs/", "", "", true},
            {"docs/big.syx", std::string(1200000, 'x'), ""},
            {"empty.txt", "", ""},
            {"lock.txt", "abc", "pw"}});
  EXPECT_EQ(env.browser.Caption(), "ZipFile - set.zip");
  const std::vector<ZipListItem> expected = {{"K1", "big.syx", "1,200,000 bytes", ""},
                                             {"K2", "empty.txt", "0 bytes", ""},
                                             {"K3", "lock.txt", "3 bytes", "+"}};
  ASSERT_EQ(env.browser.Items().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const ZipListItem& item = env.browser.Items()[i];
    EXPECT_EQ(item.key, expected[i].key);
    EXPECT_EQ(item.text, expected[i].text);
    EXPECT_EQ(item.size, expected[i].size);
    EXPECT_EQ(item.pwd, expected[i].pwd);
  }
}

TEST(ZipBrowserTest, EachMemberReachesTheWindowOfItsKindWithItsOwnBytes) {
  BrowserEnv env;
  const std::string syx = "\xF0\x41\x10\x00\x46\x12\x00\x00\x00\x00\x01\x7F\xF7";
  TempFolder inner;
  MakeZip(inner.path() / "in.zip", {{"deep.txt", "deep", ""}});
  const std::string innerZip = Slurp(inner.path() / "in.zip");
  env.Load({{"bank.syx", syx, ""},
            {"notes.txt", "hello\r\nworld", ""},
            {"inner.zip", innerZip, ""},
            {"one/same.txt", "first", ""},
            {"two/same.txt", "second", ""},
            {"empty.txt", "", ""}});

  // A sysex member goes to the loader in memory, with no path, through the buffer's zip-entry
  // slot, and the buffer is free again once the call returns.
  ASSERT_NE(env.browser.OpenItem("K1"), nullptr);
  ASSERT_EQ(env.opener.loads.size(), 1u);
  EXPECT_EQ(env.opener.loads[0].seen, BytesOf(syx));
  EXPECT_EQ(env.opener.loads[0].busy, FileBuffer::kZipEntry);
  EXPECT_EQ(env.opener.loads[0].name, "bank.syx");
  EXPECT_EQ(env.opener.loads[0].path, "");
  EXPECT_TRUE(env.opener.loads[0].inMemory);
  EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kFree);

  ASSERT_NE(env.browser.OpenItem("K2"), nullptr);
  ASSERT_TRUE(env.opener.text);
  EXPECT_EQ(env.opener.text->displayName, "notes.txt");
  EXPECT_EQ(env.opener.text->realName, "");
  EXPECT_TRUE(env.opener.text->inMemory);
  EXPECT_FALSE(env.opener.text->fixedFont);
  EXPECT_EQ(env.opener.text->seen, BytesOf("hello\r\nworld"));

  // These two members share a base name, so only the key tells them apart, and each must open with
  // its own bytes.
  for (const auto& [key, text] : {std::pair{"K4", "first"}, std::pair{"K5", "second"}}) {
    ASSERT_NE(env.browser.OpenItem(key), nullptr);
    EXPECT_EQ(env.opener.text->displayName, "same.txt");
    EXPECT_EQ(env.opener.text->seen, BytesOf(text)) << key;
  }

  // A nested archive opens from a file copied into the temp folder, with fromMemory set, so its
  // window removes that copy when it closes.
  ASSERT_NE(env.browser.OpenItem("K3"), nullptr);
  ASSERT_TRUE(env.opener.zip);
  EXPECT_TRUE(env.opener.zip->fromMemory);
  EXPECT_EQ(env.opener.zip->displayName, "inner.zip");
  EXPECT_EQ(fs::path(env.opener.zip->realName).parent_path(), env.temp.path());
  EXPECT_EQ(Slurp(env.opener.zip->realName), innerZip);

  const size_t windows = env.opener.windows.size();
  // The empty member and the keys without a member return nullptr quietly: no window, no message,
  // and the buffer left free.
  EXPECT_EQ(env.browser.OpenItem("K6"), nullptr);
  EXPECT_EQ(env.browser.OpenItem("K7"), nullptr);
  EXPECT_EQ(env.browser.OpenItem("Kx"), nullptr);
  EXPECT_EQ(env.opener.windows.size(), windows);
  EXPECT_TRUE(env.messages.shown.empty());
  EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kFree);
}

TEST(ZipBrowserTest, BadNamesOpenUnderTheirBaseNameAndWriteNothingOutside) {
  // The folders of the copies lie deep inside one folder, so that a name climbing out of them
  // would still land where the test looks.
  TempFolder root;
  // The copies' folder sits three levels below root, so a name climbing up twice would still land
  // under root, where FilesBelow can see it.
  const fs::path start = root.path() / "a" / "b" / "start";
  fs::create_directories(start);
  BrowserEnv env;
  env.files.startFolder = start.string();
  env.files.tempFolder = (root.path() / "no such folder").string();  // the copy falls back to start
  TempFolder inner;
  MakeZip(inner.path() / "in.zip", {{"x.txt", "x", ""}});
  // The names climb with forward slashes or back slashes, carry a drive prefix, or end in "..".
  // Each opens under a base name, and "Entry 4" is used for the one that has none.
  env.Load({{"../../up.txt", "up", ""},
            {"..\\..\\evil.txt", "evil", ""},
            {"C:evil.zip", Slurp(inner.path() / "in.zip"), ""},
            {"a/..", "dots", ""}});

  const std::pair<const char*, const char*> cases[] = {
      {"K1", "up.txt"}, {"K2", "evil.txt"}, {"K4", "Entry 4"}};
  for (const auto& [key, name] : cases) {
    ASSERT_NE(env.browser.OpenItem(key), nullptr) << key;
    EXPECT_EQ(env.opener.text->displayName, name);
  }
  ASSERT_NE(env.browser.OpenItem("K3"), nullptr);
  EXPECT_EQ(env.opener.zip->displayName, "evil.zip");
  EXPECT_EQ(fs::path(env.opener.zip->realName), start / "evil.zip");
  // The only file written anywhere under root is the nested archive's copy, inside start.
  EXPECT_EQ(FilesBelow(root.path()), std::vector<std::string>{"a/b/start/evil.zip"});
}

TEST(ZipBrowserTest, ABufferHeldByTheMidiInputBringsTheQuestion) {
  BrowserEnv env;
  env.Load({{"notes.txt", "text", ""}});
  ASSERT_TRUE(env.buffer.Acquire(FileBuffer::kMidiInput));
  env.buffer.Assign(FileBuffer::kMidiInput, BytesOf("\xF0\x41"));

  // The buffer is held by MIDI input, so OpenItem asks whether to retry. The fake answers no,
  // leaving the held bytes untouched and no window opened.
  EXPECT_EQ(env.browser.OpenItem("K1"), nullptr);  // cancelled
  ASSERT_EQ(env.messages.asked.size(), 1u);
  EXPECT_EQ(env.messages.asked[0].text, kBusy);
  EXPECT_EQ(env.messages.asked[0].icon, MessageIcon::kQuestion);
  EXPECT_EQ(env.messages.asked[0].help, kHelpBufferBusy);
  EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kMidiInput);
  EXPECT_EQ(env.buffer.Bytes()[1], 0x41);
  EXPECT_FALSE(env.opener.text);

  // Retry once the receive has finished.
  env.messages.retries = 1;
  // The fake now frees the buffer while asking and answers retry once, so the second attempt finds
  // the buffer free and opens the member.
  env.messages.onAsk = [&] { env.buffer.Release(FileBuffer::kMidiInput); };
  ASSERT_NE(env.browser.OpenItem("K1"), nullptr);
  EXPECT_EQ(env.opener.text->seen, BytesOf("text"));
}

TEST(ZipBrowserTest, ARefusedMemberIsReportedAndOpensNothing) {
  BrowserEnv env;
  // One byte over cUnzip::kMaxEntryBytes makes the member refused with a message, before anything
  // is loaded.
  env.Load({{"bomb.syx", std::string(cUnzip::kMaxEntryBytes + 1, '\0'), ""}});
  EXPECT_EQ(env.browser.OpenItem("K1"), nullptr);
  ASSERT_EQ(env.messages.shown.size(), 1u);
  EXPECT_EQ(env.messages.shown[0].text, "Entry larger than 32 MB doing unzip");
  EXPECT_EQ(env.messages.shown[0].help, 2007);
  EXPECT_TRUE(env.opener.loads.empty());
  EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kFree);
}

TEST(ZipBrowserTest, TheClickThatOpensFollowsTheSetting) {
  BrowserEnv env;
  for (bool single : {false, true}) {
    env.host.singleClick = single;
    // OpensOn(false) is true only with the single-click setting, and OpensOn(true) only without
    // it.
    EXPECT_EQ(env.browser.OpensOn(false), single);
    EXPECT_EQ(env.browser.OpensOn(true), !single);
  }
}

TEST(ZipBrowserTest, ClosingLeavesAnEntryOnlyForAnArchiveOnDisk) {
  const WindowPlacement at{1500, 3000, 6000, 4500, 0};
  struct Case {
    bool fromMemory, closingAll;
    std::vector<std::string> entries;
  };
  // Only an on-disk archive closed while all windows close leaves a state entry: the placement's
  // fields separated by asterisks, followed by the archive path.
  const Case cases[] = {{false, true, {"3*1500*3000*6000*4500*0*"}},
                        {false, false, {}},
                        {true, true, {}},
                        {true, false, {}}};
  for (const Case& c : cases) {
    BrowserEnv env;
    MakeZip(env.dir.path() / "set.zip", {{"a.txt", "a", ""}});
    const std::string path = env.dir / "set.zip";
    env.browser.LoadFile(path, "set.zip", c.fromMemory);
    env.host.closingAll = c.closingAll;
    env.browser.Unload(at);
    std::vector<std::string> expected = c.entries;
    if (!expected.empty()) expected[0] += path;
    EXPECT_EQ(env.states.entries, expected) << c.fromMemory << c.closingAll;
    // A temporary copy goes with its window; an archive of the user's stays.
    EXPECT_EQ(fs::exists(path), !c.fromMemory);
    // Every unload also reports this window to the host as unloaded.
    EXPECT_EQ(env.host.unloaded, std::vector<DocumentWindow*>{&env.window});
  }
}

TEST(ZipBrowserTest, ACopyGoesEvenWhenItsWindowIsNotClosed) {
  TempFolder dir;
  MakeZip(dir.path() / "copy.zip", {{"a.txt", "a", ""}});
  {
    BrowserEnv env;
    // The env is destroyed without Unload, yet a window opened from a copy still deletes that
    // file.
    env.browser.LoadFile(dir / "copy.zip", "inner.zip", true);
  }
  EXPECT_FALSE(fs::exists(dir.path() / "copy.zip"));
}

}  // namespace
}  // namespace tnr
