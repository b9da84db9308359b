// Messages of a file that the program neither reads nor writes itself (another editor's, data at
// addresses no window takes) stay in the file through every save of its window.
#include <algorithm>
#include <filesystem>

#include "BankCommandsTestSupport.h"
#include "files/FileHelpers.h"
#include "files/PatchFileWriter.h"
#include "midi/SysExMessage.h"

namespace tnr::testing {
namespace unread {

using Window = CommandRig::Window;

// The messages of a file of whole messages, each from its F0 to its F7.
std::vector<Bytes> SplitMessages(const Bytes& file) {
  std::vector<Bytes> out;
  for (size_t p = 0; p < file.size(); ++p) {
    if (file[p] != 0xF0) continue;
    const auto f7 = std::find(file.begin() + static_cast<std::ptrdiff_t>(p), file.end(), 0xF7);
    if (f7 == file.end()) break;
    out.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(p), f7 + 1);
    p = static_cast<size_t>(f7 - file.begin());
  }
  return out;
}

// How often `part` stands in `whole`.
int Occurrences(const Bytes& whole, const Bytes& part) {
  int n = 0;
  for (auto it = whole.begin();; ++it) {
    it = std::search(it, whole.end(), part.begin(), part.end());
    if (it == whole.end()) return n;
    ++n;
  }
}

Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The messages as SysEx events of a MIDI file track, each after a delta time of 20 ticks (the
// count of the bytes after F0 in one or two bytes).
Bytes AsMidiEvents(const std::vector<Bytes>& messages) {
  Bytes events;
  for (const Bytes& m : messages) {
    events.insert(events.end(), {0x14, 0xF0});
    const size_t count = m.size() - 1;
    if (count >= 128) events.push_back(static_cast<uint8_t>(0x80 | count >> 7));
    events.push_back(static_cast<uint8_t>(count & 0x7F));
    events.insert(events.end(), m.begin() + 1, m.end());
  }
  return events;
}

// A bank window opened from the file at `path`, which is written with `bytes` first.
Window& Opened(CommandRig& rig, const std::string& path, const Bytes& bytes,
               FileTypeCode type = FileTypeCode::kPatch) {
  WriteFile(path, bytes);
  BankDocument& d = rig.NewDocument();
  SyxLoadRequest r;
  r.path = path;
  r.name = FileNameOfPath(path);
  r.FileFormat = type;
  r.bytes = bytes;
  EXPECT_TRUE(d.LoadSyxFile(r));
  return rig.Wrap(d);
}

// The window's patches as the writer makes them, with the system data and the file information
// (`withInformation`) or alone, and nothing else: a save as it was before any message was kept.
Bytes WrittenByTheProgram(CommandRig& rig, const BankDocument& d, bool withInformation) {
  FileInfo info = d.SysInfo();
  const int32_t model = d.PatchFormat();
  const PatchFileOptions options{DeviceIdForModel(model, rig.midi.deviceId, rig.store), "Tester",
                                 45000.5, false, {}};
  Bytes out;
  const Outcome built =
      BuildPatchFile(d.AllPatches(), d.SysDataImage(), info, model, withInformation, options, out);
  EXPECT_TRUE(built) << built.Reason();
  return out;
}

// A file saved from `saved`'s window, opened again from `path` as `type`, gives the same patches
// and the same messages of theirs, and its save the same bytes.
void ReopensAndSavesTheSame(CommandRig& rig, const std::string& path, const Bytes& bytes,
                            FileTypeCode type, const BankDocument& saved, const Bytes& theirs) {
  auto& again = Opened(rig, path, bytes, type);
  EXPECT_EQ(again.doc.UnreadMessages(), SplitMessages(theirs));
  ASSERT_EQ(again.doc.AllPatches().size(), saved.AllPatches().size());
  for (size_t k = 0; k < saved.AllPatches().size(); ++k)
    EXPECT_EQ(again.doc.AllPatches()[k]->Bytes(), saved.AllPatches()[k]->Bytes());
  ASSERT_TRUE(again.commands.SaveBankWindow(false));
  EXPECT_EQ(ReadFile(path), bytes);
}

// Patch files from the field that end with another editor's messages: a patch description and
// "patch created by", shaped like the program's information but not well formed as it (the GT-8
// file's with one byte more before 1B).
struct FieldFile {
  const char* file;
  int32_t model;
  size_t theirsFrom;  // where their messages begin; they run to the end
  size_t theirCount;
};
const FieldFile kFieldFiles[] = {
    {"gt6/patch-898-1.syx", kGT6, 670, 3},
    {"gt5/patch-654-1.syx", kGT5, 426, 3},
    {"gt8/patch-1241-1.syx", kGT8, 1010, 3},
};

Bytes TheirMessages(const FieldFile& f) {
  const Bytes original = ReadFixture(f.file);
  return Bytes(original.begin() + static_cast<std::ptrdiff_t>(f.theirsFrom), original.end());
}

// A window opened from the GT-6 file of the field, and their messages in it.
class BankUnreadMessagesOfTheGT6File : public ::testing::Test {
 protected:
  const FieldFile& c = kFieldFiles[0];
  CommandRig rig;
  TempFolder folder;
  const Bytes theirs = TheirMessages(c);
  Window& w = Opened(rig, folder / "set.syx", ReadFixture(c.file));
};

TEST(BankUnreadMessages, ASaveKeepsThemAfterThePatchesAndAgainAfterTheNextOpen) {
  for (const FieldFile& c : kFieldFiles) {
    SCOPED_TRACE(c.file);
    CommandRig rig;
    TempFolder folder;
    const Bytes original = ReadFixture(c.file);
    const Bytes theirs = TheirMessages(c);
    ASSERT_EQ(SplitMessages(theirs).size(), c.theirCount);
    auto& w = Opened(rig, folder / "set.syx", original);
    ASSERT_EQ(w.doc.PatchFormat(), c.model);
    EXPECT_EQ(w.doc.UnreadMessages(), SplitMessages(theirs));

    ASSERT_TRUE(w.commands.SaveBankWindow(false));
    const Bytes saved = ReadFile(folder.path() / "set.syx");
    // The patches, the system data and the file information as the program writes them, their
    // messages byte for byte between the patches and the rest.
    const Bytes patches = WrittenByTheProgram(rig, w.doc, false);
    const Bytes whole = WrittenByTheProgram(rig, w.doc, true);
    ASSERT_TRUE(std::equal(patches.begin(), patches.end(), whole.begin()));
    Bytes expected = Joined(patches, theirs);
    expected.insert(expected.end(), whole.begin() + static_cast<std::ptrdiff_t>(patches.size()),
                    whole.end());
    EXPECT_EQ(saved, expected);

    ReopensAndSavesTheSame(rig, folder / "again.syx", saved, FileTypeCode::kPatch, w.doc, theirs);
  }
}

// A patch file, a raw SysEx file and a MIDI file carry them after the patches; each reads back to
// the same messages.
TEST_F(BankUnreadMessagesOfTheGT6File, EveryFormatOfSysExCarriesThem) {

  w.view.dialog.answerPath = folder / "raw.syx";
  w.view.dialog.answerFilter = 2;
  ASSERT_TRUE(w.commands.SaveBankWindow(true));
  ASSERT_EQ(w.doc.SaveFormat(), FileTypeCode::kRawSysEx);
  const Bytes raw = ReadFile(folder.path() / "raw.syx");
  EXPECT_EQ(raw, Joined(WrittenByTheProgram(rig, w.doc, false), theirs));
  // The program opens a ".syx" file as a patch file, whose save writes more than a raw file.
  EXPECT_EQ(Opened(rig, folder / "again-raw.syx", raw).doc.UnreadMessages(), SplitMessages(theirs));

  w.view.dialog.answerPath = folder / "song.mid";
  w.view.dialog.answerFilter = 3;
  ASSERT_TRUE(w.commands.SaveBankWindow(true));
  ASSERT_EQ(w.doc.SaveFormat(), FileTypeCode::kMidi);
  const Bytes mid = ReadFile(folder.path() / "song.mid");
  // Each of their messages is a SysEx event after the patches' events, before the end of the
  // track, whose length counts them.
  const Bytes events = Joined(AsMidiEvents(SplitMessages(theirs)), {0x14, 0xFF, 0x2F, 0x00});
  ASSERT_GT(mid.size(), events.size());
  EXPECT_TRUE(std::equal(events.rbegin(), events.rend(), mid.rbegin()));
  const size_t length = static_cast<size_t>(mid[18]) << 24 | mid[19] << 16 | mid[20] << 8 | mid[21];
  EXPECT_EQ(length, mid.size() - 22);
  ReopensAndSavesTheSame(rig, folder / "again.mid", mid, FileTypeCode::kMidi, w.doc, theirs);
}

// Only the program's own information that is well formed is read; a message that begins like it
// and is not stays as it is, and a read one is written once, as before.
TEST(BankUnreadMessages, OnlyWellFormedInformationIsRewritten) {
  const Bytes otherInfo = {0xF0, 0x00, 0x00, 0x00, 0x1B, 0x12, 0x04, 0x07, 0x00, 0x00, 0x00,
                           'G',  'i',  'g',  ' ',  's',  'e',  't',  0xF7};
  // An item 11 whose length runs far past its end.
  const Bytes malformed = {0xF0, 0x00, 0x00, 0x00, 0x1B, 0x12, 0x0B, 0x00, 0x17,
                           0x00, 0x2A, 0x2A, 0x20, 0x50, 0x61, 0xF7};
  Bytes syx;
  AppendPatchFile(syx, *MakeBankPatch(kGT6, 0, 0, "INFO"));
  const size_t patchEnd = syx.size();
  syx = Joined(Joined(syx, otherInfo), malformed);
  const Bytes events = AsMidiEvents(SplitMessages(syx));
  Bytes mid = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60, 'M', 'T', 'r', 'k'};
  const auto n = static_cast<uint32_t>(events.size() + 4);
  mid.insert(mid.end(), {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                         static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
  mid = Joined(Joined(mid, events), {0x14, 0xFF, 0x2F, 0x00});

  for (const FileTypeCode type : {FileTypeCode::kPatch, FileTypeCode::kMidi}) {
    const bool midi = type == FileTypeCode::kMidi;
    SCOPED_TRACE(midi ? "MIDI file" : "patch file");
    CommandRig rig;
    TempFolder folder;
    const std::string path = folder / (midi ? "set.mid" : "set.syx");
    auto& w = Opened(rig, path, midi ? mid : syx, type);
    EXPECT_EQ(w.doc.SysInfo().otherInfo, "Gig set");
    EXPECT_EQ(w.doc.UnreadMessages(), std::vector<Bytes>{malformed});
    ASSERT_TRUE(w.commands.SaveBankWindow(false));
    const Bytes saved = ReadFile(path);
    const Bytes malformedBody(malformed.begin() + 1, malformed.end());
    EXPECT_EQ(Occurrences(saved, malformedBody), 1);
    // A MIDI file holds no information; a patch file holds it once, where the program writes it,
    // and their message right after the patch.
    const Bytes otherInfoBody(otherInfo.begin() + 1, otherInfo.end());
    EXPECT_EQ(Occurrences(saved, otherInfoBody), midi ? 0 : 1);
    if (!midi) {
      EXPECT_TRUE(std::equal(malformed.begin(), malformed.end(),
                             saved.begin() + static_cast<std::ptrdiff_t>(patchEnd)));
      EXPECT_EQ(Bytes(saved.end() - static_cast<std::ptrdiff_t>(otherInfo.size()), saved.end()),
                otherInfo);
    }
  }
}

// A revert reads the file again, their messages as the file holds them now.
TEST_F(BankUnreadMessagesOfTheGT6File, ARevertReadsThemAgain) {
  Click(w.doc, 0, 1);
  w.view.answer = "RENAMED";
  w.commands.ExecuteCommand(kCmdRename);
  ASSERT_TRUE(w.doc.FileChanged());
  const Bytes more = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
  WriteFile(folder.path() / "set.syx", Joined(ReadFixture(c.file), more));

  w.commands.ExecuteCommand(kCmdRevert);
  EXPECT_EQ(NameAt(w.doc, 0, 1), "GNR DONT CRY");
  EXPECT_EQ(w.doc.UnreadMessages(), SplitMessages(Joined(theirs, more)));
  ASSERT_TRUE(w.commands.SaveBankWindow(false));
  EXPECT_EQ(Occurrences(ReadFile(folder.path() / "set.syx"), Joined(theirs, more)), 1);
}

// They belong to the window's file: data received from the unit brings none, into a new window or
// this one; patches dropped in from another file's window bring none of that file's; a conversion
// to another model keeps them.
TEST_F(BankUnreadMessagesOfTheGT6File, OnlyTheWindowsFileBringsThem) {
  const std::vector<Bytes> theirMessages = SplitMessages(theirs);

  const Bytes fromUnit = {0xF0, 0x7E, 0x10, 0x06, 0x02, 0x41, 0x46, 0x00, 0xF7};
  Bytes dump;
  AppendPatchFile(dump, *MakeBankPatch(kGT6, 1, 0, "RECEIVED"));
  dump = Joined(dump, fromUnit);
  SyxLoadRequest received;
  received.AlreadyInMemory = true;
  received.SetCreator = true;
  received.bytes = dump;
  BankDocument& fresh = rig.NewDocument();
  ASSERT_TRUE(fresh.LoadSyxFile(received));
  EXPECT_TRUE(fresh.UnreadMessages().empty());
  ASSERT_TRUE(w.doc.LoadSyxFile(received));
  EXPECT_EQ(NameAt(w.doc, 1, 0), "RECEIVED");
  EXPECT_EQ(w.doc.UnreadMessages(), theirMessages);

  const Bytes otherEditor = {0xF0, 0x00, 0x20, 0x33, 0x01, 0x00, 0x7F, 0xF7};
  Bytes otherFile;
  AppendPatchFile(otherFile, *MakeBankPatch(kGT6, 0, 0, "DROPPED"));
  auto& other = Opened(rig, folder / "other.syx", Joined(otherFile, otherEditor));
  ASSERT_EQ(other.doc.UnreadMessages(), std::vector<Bytes>{otherEditor});
  ASSERT_TRUE(other.commands.BeginDrag(0, 0));
  const PatchClipBlock block = other.commands.DragData();
  const DropEffect effect = w.commands.DropOnGrid(2, 0, block, DragKeys{}, false);
  ASSERT_NE(effect, DropEffect::kNone);
  other.commands.CompleteDropPatch(0, 0, rig.drag.CompletedEffect(effect));
  EXPECT_EQ(NameAt(w.doc, 2, 0), "DROPPED");
  EXPECT_EQ(w.doc.UnreadMessages(), theirMessages);

  w.doc.ConvertFileFormat(kGT8);
  ASSERT_EQ(w.doc.PatchFormat(), kGT8);
  EXPECT_EQ(w.doc.UnreadMessages(), theirMessages);
  w.view.dialog.answerPath = folder / "eight.syx";
  ASSERT_TRUE(w.commands.SaveBankWindow(false));
  const Bytes saved = ReadFile(folder.path() / "eight.syx");
  EXPECT_EQ(Occurrences(saved, theirs), 1);
  EXPECT_EQ(Occurrences(saved, fromUnit), 0);
  EXPECT_EQ(Occurrences(saved, otherEditor), 0);
  // The other window's file keeps its own.
  ASSERT_TRUE(other.commands.SaveBankWindow(false));
  EXPECT_EQ(Occurrences(ReadFile(folder.path() / "other.syx"), otherEditor), 1);
}

// What an open says of data at addresses the program does not know is what a save then does:
// whole messages a window of their own file keeps are written back, damaged ones and those
// that come into a window holding a set already are left out, each in its own words.
TEST(BankUnreadMessages, WhatAnOpenSaysOfDataAtUnknownAddressesIsWhatASaveWrites) {
  const Bytes quick = ReadFixture("gt10/unknown-area-2045-1.syx");
  // A message at 31 00 00 00 cut short (its F7 lost) by the message after it.
  Bytes cut;
  ASSERT_TRUE(WriteDT1ToFile(cut, RolandAddress(0x31, 0x00, 0x00, 0x00), Bytes{0x11, 0x22, 0x33}, kGT10, 0x10,
                             Dt1FileForm::kSysEx));
  cut.pop_back();
  const std::string kept =
      "GT-10 data at addresses the program does not know (the first is 30 00 00 00) is shown nowhere but kept in "
      "the file: a save writes it back.";
  const std::string damaged =
      "Damaged GT-10 data at addresses the program does not know (the first is 31 00 00 00) was left out.";
  const std::string leftOut =
      "GT-10 data at addresses the program does not know (the first is 30 00 00 00) was left out.";
  struct Case {
    const char* what;
    bool intoASet;  // loaded into a window that holds a set already
    Bytes after;    // after the file's patch
    std::string told;
    bool quickSaved;
  } cases[] = {
      {"whole messages", false, quick, kept, true},
      {"a damaged message", false, Joined(cut, quick), kept + "\r\n" + damaged, true},
      {"a damaged message alone", false, Joined(cut, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}),
       damaged, false},
      {"whole messages into a set", true, quick, leftOut, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    TempFolder folder;
    Bytes file;
    AppendPatchFile(file, *MakeBankPatch(kGT10, 0, 1, "LEAD"));
    file = Joined(file, c.after);
    Window* w = nullptr;
    if (c.intoASet) {
      Bytes own;
      AppendPatchFile(own, *MakeBankPatch(kGT10, 0, 0, "OWN"));
      w = &Opened(rig, folder / "set.syx", own);
      rig.messages.shown.clear();
      SyxLoadRequest r;
      r.path = folder / "lead.syx";
      r.name = "lead.syx";
      r.bytes = file;
      ASSERT_TRUE(w->doc.LoadSyxFile(r));
    } else {
      w = &Opened(rig, folder / "lead.syx", file);
    }
    EXPECT_EQ(NameAt(w->doc, 0, 1), "LEAD");
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, c.told);

    w->view.dialog.answerPath = folder / "saved.syx";
    ASSERT_TRUE(w->commands.SaveBankWindow(true));
    const Bytes saved = ReadFile(folder.path() / "saved.syx");
    EXPECT_EQ(Occurrences(saved, quick), c.quickSaved ? 1 : 0);
    EXPECT_EQ(Occurrences(saved, cut), 0);
  }
}

}  // namespace unread
}  // namespace tnr::testing
