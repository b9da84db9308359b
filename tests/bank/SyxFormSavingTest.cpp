// Saving a bank window on the paths a user takes: a librarian copy beside the window's own file,
// notes typed and not yet left, a window opened from an archive entry, the creation stamp of a
// new set, and the file information's line ends.
#include <zip.h>

#include <QInputDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "../support/CurrentFolder.h"
#include "../support/TempFolder.h"
#include "SyxFormTestSupport.h"
#include "bank/BankWindows.h"
#include "bank/PatchInfoForm.h"
#include "files/LibrarianFile.h"
#include "documents/ZipBrowser.h"
#include "model/PatchClipBlock.h"

namespace tnr::testing {
namespace {

namespace fs = std::filesystem;
using DetailsRig = WithDetailsPanel<FormRig>;

// The patch file of the patches, as a user's file on disk holds them.
Bytes PatchFileOf(int32_t model, const std::vector<Place>& places) {
  Bytes bytes;
  for (const Place& p : places) AppendPatchFile(bytes, *MakeBankPatch(model, p.bank, p.num, p.name));
  return bytes;
}

// A window opened from the patch file `name` in the folder, shown and active.
TestForm& FileForm(FormRig& rig, const TempFolder& folder, const std::string& name, int32_t model,
                   const std::vector<Place>& places) {
  const Bytes bytes = PatchFileOf(model, places);
  WriteFile(folder.path() / name, bytes);
  TestForm& f = rig.NewForm(model);
  SyxLoadRequest r;
  r.path = folder / name;
  r.name = name;
  r.bytes = bytes;
  EXPECT_TRUE(f.LoadSyxFile(r));
  f.show();
  f.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
  return f;
}

// Renames the selected patch through the window's Rename command.
void Rename(TestForm& f, const QString& name) {
  WhenDialogOpens<QInputDialog>([name](QInputDialog& d) {
    d.setTextValue(name);
    d.accept();
  });
  f.Commands().ExecuteCommand(kCmdRename);
}

// Ctrl+S in the window, which a modal dialog may have left inactive.
void PressSave(QWidget& w) {
  w.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
}

Targets Read(const fs::path& path, bool midiFile = false) {
  Targets t;
  CountingQuestion yes;
  EXPECT_TRUE(t.Parse(ReadFile(path), yes, false, midiFile)) << path;
  return t;
}

// A file named beyond ASCII, as the file system names it (UTF-8), shows under its name, and so
// does the question before closing (messages are UTF-8); Save writes it, and Save As writes and
// shows another such name, one that ANSI has no characters for, which the next question names
// whole.
TEST(SyxFormSaving, AFileNamedBeyondAsciiShowsAndSavesUnderItsName) {
  FormRig rig;
  TempFolder folder;
  const std::string name = "Gitarrenkl\xC3\xA4nge-\xC3\x9F.syx";
  TestForm& f = FileForm(rig, folder, name, kGT6, {{0, 0, false, "CLEAN"}, {0, 1, false, "LEAD"}});
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Patch Set - " + name));
  f.Commands().ClickPatch(0, 1);
  Rename(f, QStringLiteral("SOLO"));
  rig.messages.answer = MessageAnswer::kCancel;
  EXPECT_FALSE(f.close());
  ASSERT_EQ(rig.messages.asked.size(), 1u);
  EXPECT_EQ(rig.messages.asked[0].text, "Save Patch Set - " + name);

  PressSave(f);
  EXPECT_FALSE(f.Document().FileChanged());
  Targets back = Read(folder / name);
  ASSERT_EQ(back.patches.size(), 2u);
  EXPECT_EQ(back.patches[1]->Name(), "SOLO");

  // "Гитара-ギター.syx"
  const std::string otherName = "\xD0\x93\xD0\xB8\xD1\x82\xD0\xB0\xD1\x80\xD0\xB0-\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC.syx";
  const std::string other = folder / otherName;
  f.dialog.answerPath = other;
  f.Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_EQ(f.Document().DiskName(), other);
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Patch Set - " + otherName));
  EXPECT_EQ(Read(other).patches.size(), 2u);
  EXPECT_EQ(rig.main.recent, std::vector<std::string>{other});
  Rename(f, QStringLiteral("LEAD"));
  EXPECT_FALSE(f.close());
  ASSERT_EQ(rig.messages.asked.size(), 2u);
  EXPECT_EQ(rig.messages.asked[1].text, "Save Patch Set - " + otherName);
  rig.messages.answer = MessageAnswer::kNo;
  EXPECT_TRUE(f.close());
}

// A GT-10 librarian file is a copy for another program: after it the window still has unsaved
// edits, and its own file and type are the ones it had, so closing asks and Save writes them.
TEST(SyxFormSaving, ALibrarianFileIsACopyBesideTheWindowsOwnFile) {
  FormRig rig;
  TempFolder folder;
  TestForm& f = FileForm(rig, folder, "lead.syx", kGT10, {{0, 0, false, "CLEAN"}, {0, 1, false, "LEAD"}});
  f.Commands().ClickPatch(0, 1);
  Rename(f, "LEAD MIDI");
  const std::string mid = folder / "lead-midi.mid", gxg = folder / "lead.gxg";
  f.dialog.answerPath = mid;
  f.dialog.answerFilter = 4;  // "Midi Files" among the GT-10's types
  f.Commands().ExecuteCommand(kCmdSaveAs);
  ASSERT_EQ(f.Document().DiskName(), mid);
  ASSERT_FALSE(f.Document().FileChanged());

  Rename(f, "LEAD GXG");
  const std::string caption = f.windowTitle().toStdString();
  f.dialog.answerPath = gxg;
  f.dialog.answerFilter = 2;  // "GT10 Librarian Files"
  f.Commands().ExecuteCommand(kCmdSaveAs);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, kLibrarianCopyText);
  EXPECT_EQ(rig.messages.shown[0].icon, MessageIcon::kInformation);
  ASSERT_TRUE(fs::exists(gxg));
  EXPECT_EQ(ReadFile(gxg).size(), gxg::kHeaderSize + 2 * gxg::kRecordSize);
  EXPECT_TRUE(f.Document().FileChanged());
  EXPECT_EQ(f.Document().DiskName(), mid);
  EXPECT_EQ(f.Document().SaveFormat(), FileTypeCode::kMidi);
  EXPECT_EQ(f.windowTitle().toStdString(), caption);
  EXPECT_EQ(rig.main.recent, std::vector<std::string>{mid});

  // Closing asks; Cancel keeps the window.
  rig.messages.answer = MessageAnswer::kCancel;
  EXPECT_FALSE(f.close());
  ASSERT_EQ(rig.messages.asked.size(), 1u);
  EXPECT_EQ(rig.messages.asked[0].text, "Save " + caption);

  // Save writes the window's own file in its own type, without a question.
  const int dialogs = f.dialog.shown;
  PressSave(f);
  EXPECT_EQ(f.dialog.shown, dialogs);
  EXPECT_FALSE(f.Document().FileChanged());
  EXPECT_EQ(ReadAll(mid).substr(0, 4), "MThd");
  const Targets back = Read(mid, true);
  ASSERT_EQ(back.patches.size(), 2u);
  EXPECT_EQ(back.patches[1]->Name(), "LEAD GXG");
  EXPECT_FALSE(fs::exists(folder / "lead-midi.syx"));
  EXPECT_TRUE(f.close());
}

// Save As with the first filter left as it stood: a typed extension of another offered type writes
// that type, never a patch file under a ".mid", ".gxg" or ".xlsx" name.
TEST(SyxFormSaving, ATypedExtensionChoosesItsType) {
  struct RecordingWorkbook : WorkbookExport {
    explicit RecordingWorkbook(std::vector<std::string>& log) : log_(log) {}
    Outcome ExportWorkbook(const std::string& path, const PatchCollection&, const FileInfo&, int32_t, const std::string&,
                           double) override {
      log_.push_back(path);
      return Outcome::Done();
    }
    std::vector<std::string>& log_;
  };
  FormRig rig;
  TempFolder folder;
  std::vector<std::string> exports;
  rig.formServices.makeWorkbook = [&](SyxForm&) { return std::make_unique<RecordingWorkbook>(exports); };
  TestForm& f = FileForm(rig, folder, "lead.syx", kGT10, {{0, 0, false, "CLEAN"}, {0, 1, false, "LEAD"}});

  // A librarian file is a copy: the window keeps its own file.
  const std::string gxg = folder / "copy.GXG";
  f.dialog.answerPath = gxg;
  f.dialog.answerFilter = 1;
  f.Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_EQ(ReadFile(gxg).size(), gxg::kHeaderSize + 2 * gxg::kRecordSize);
  EXPECT_EQ(f.Document().DiskName(), folder / "lead.syx");

  const std::string xlsx = folder / "list.xlsx";
  f.dialog.answerPath = xlsx;
  f.Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_EQ(exports, std::vector<std::string>{xlsx});
  EXPECT_FALSE(fs::exists(xlsx));

  const std::string mid = folder / "lead.mid";
  f.dialog.answerPath = mid;
  f.Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_EQ(ReadAll(mid).substr(0, 4), "MThd");
  EXPECT_EQ(Read(mid, true).patches.size(), 2u);
  EXPECT_EQ(f.Document().DiskName(), mid);
  EXPECT_EQ(f.Document().SaveFormat(), FileTypeCode::kMidi);

  // A ".syx" under the MIDI filter is a patch file; raw SysEx stays raw.
  const std::string syx = folder / "again.syx";
  f.dialog.answerPath = syx;
  f.dialog.answerFilter = 4;  // "Midi Files"
  f.Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_EQ(f.Document().SaveFormat(), FileTypeCode::kPatch);
  EXPECT_EQ(Read(syx).patches.size(), 2u);
  f.dialog.answerFilter = 3;  // "Raw SysEx Files"
  f.Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_EQ(f.Document().SaveFormat(), FileTypeCode::kRawSysEx);
  // A name of no offered type keeps the filter's.
  const std::string other = folder / "lead.bak";
  f.dialog.answerPath = other;
  f.dialog.answerFilter = 1;
  f.Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_EQ(f.Document().SaveFormat(), FileTypeCode::kPatch);
  EXPECT_EQ(Read(other).patches.size(), 2u);
  f.Document().SetFileChanged(false);
}

// Notes typed into the details panel belong to the patch as soon as the window is closed, saved,
// copied or dragged from, though the box still has the focus.
TEST(SyxFormSaving, NotesBeingTypedAreKept) {
  DetailsRig rig;
  TempFolder folder;
  TestForm& f = FileForm(rig, folder, "set.syx", kGT8, {{0, 0, false, "CLEAN"}});
  f.Commands().ClickPatch(0, 0);
  QPlainTextEdit* notes = DetailsRig::Panel(f).Notes();
  notes->setFocus();
  ASSERT_TRUE(notes->hasFocus());
  QTest::keyClicks(notes, "played live");

  rig.messages.answer = MessageAnswer::kCancel;
  EXPECT_FALSE(f.close());
  EXPECT_EQ(rig.messages.asked.size(), 1u);
  EXPECT_EQ(f.Document().onePatch(1)->InfoText(), "played live");

  QTest::keyClicks(notes, ", loud");
  PressSave(*notes);
  EXPECT_FALSE(f.Document().FileChanged());
  EXPECT_EQ(Read(folder / "set.syx").patches.at(0)->InfoText(), "played live, loud");

  QTest::keyClicks(notes, " copy");
  f.Bars().MenuItem(kCmdCopy)->trigger();
  ASSERT_TRUE(rig.clipboard.HoldsBlock());
  cPatch copied;
  UnpackPatchData(copied, rig.clipboard.Block(), 0);
  EXPECT_EQ(copied.InfoText(), "played live, loud copy");

  QTest::keyClicks(notes, " drag");
  ASSERT_TRUE(f.Commands().BeginDrag(0, 0));
  cPatch dragged;
  UnpackPatchData(dragged, f.Commands().DragData(), 0);
  EXPECT_EQ(dragged.InfoText(), "played live, loud copy drag");
  rig.drag.NothingStarted();

  QTest::keyClicks(notes, " cut");
  f.Bars().MenuItem(kCmdCut)->trigger();
  UnpackPatchData(copied, rig.clipboard.Block(), 0);
  EXPECT_EQ(copied.InfoText(), "played live, loud copy drag cut");
  f.Document().SetFileChanged(false);
}

// The archive holding one member.
void MakeZip(const fs::path& path, const std::string& member, const Bytes& bytes) {
  int code = 0;
  zip_t* z = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(z, nullptr);
  zip_source_t* source = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
  ASSERT_GE(zip_file_add(z, member.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  ASSERT_EQ(zip_close(z), 0);
}

// The main window's opening of documents, with this rig's bank windows loaded as the program
// loads them.
struct FormOpener : DocumentOpener {
  FormOpener(FormRig& r, FileBuffer& b) : rig(r), buffer(b) {}
  DocumentWindow* RequestingWindow() override { return nullptr; }
  void ClearRequestingWindow() override {}
  DocumentWindow* NewBankWindow(const std::string&) override { return opened = &rig.NewForm(0); }
  bool LoadSyxFile(DocumentWindow& w, const std::string& path, const std::string& name, bool inMemory,
                   bool setCreator, FileTypeCode type) override {
    return windows.LoadSyxFile(dynamic_cast<TestForm&>(w), path, name, inMemory, setCreator, type);
  }
  void ShowWindow(DocumentWindow& w) override { dynamic_cast<TestForm&>(w).show(); }
  void UnloadWindow(DocumentWindow&) override {}
  DocumentWindow* OpenTextWindow(const std::string& realName, const std::string&, bool, bool) override {
    texts.push_back(realName);
    return nullptr;
  }
  DocumentWindow* OpenZipWindow(const std::string&, const std::string&, bool) override { return nullptr; }
  void CheckWindow(DocumentKind) override {}

  FormRig& rig;
  FileBuffer& buffer;
  int32_t newWindowFormat = 0;
  BankWindows windows{rig.formServices, buffer, newWindowFormat};
  TestForm* opened = nullptr;
  std::vector<std::string> texts;  // the text windows asked for
};

// A file without a GT patch opens no window but says so; a new set, a file of system data only,
// a file of patches and a dump received with nothing usable are no such case.
TEST(SyxFormOpening, AFileWithoutAGTPatchOpensNothing) {
  FormRig rig;
  TempFolder folder;
  FileBuffer buffer;
  DocumentNames names;
  FormOpener opener(rig, buffer);
  int32_t newWindowFormat = 0;
  OpenFileContext files{buffer, names, opener, rig.messages, newWindowFormat, folder.Str(), folder.Str()};
  auto open = [&](const std::string& name, const Bytes& bytes) {
    WriteFile(folder.path() / name, bytes);
    rig.messages.shown.clear();
    opener.opened = nullptr;
    opener.texts.clear();
    std::string shown = name, path = folder / name;
    FileTypeCode type = FileTypeCode::kUnknown;
    DocumentWindow* w = OpenFileByType(files, shown, path, false, type, false);
    EXPECT_EQ(buffer.FileBufferBusy(), FileBuffer::kFree);
    return w;
  };
  const Bytes yamaha = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case none[] = {{"synth.syx", yamaha}, {"empty.syx", {}}, {"EMPTY.MID", {}}, {"gm-reset.syx", {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}};
  for (const Case& c : none) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(open(c.name, c.bytes), nullptr);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, kNoGtPatchesText);
    EXPECT_TRUE(opener.texts.empty());
  }

  // GT-10 data at addresses the program does not know (the shape of field files that hold a patch
  // at 30 00 00 00, the unit's Quick Settings) opens nothing either: the word names the first
  // address, and the Quick Settings in the store, which that area would reach from the unit, stay
  // as they were.
  const std::vector<uint8_t> storeBefore(rig.store.Bytes().begin(), rig.store.Bytes().end());
  EXPECT_EQ(open("JC-120.syx", ReadFixture("gt10/unknown-area-2045-1.syx")), nullptr);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text,
            "This file holds GT-10 data at addresses the program does not know (the first is 30 00 00 00), "
            "so nothing was opened.");
  EXPECT_TRUE(std::equal(storeBefore.begin(), storeBefore.end(), rig.store.Bytes().begin()));
  // Beside a patch the program knows, such data does not go unsaid: the patch opens, one line says
  // that the data is kept though shown nowhere, and the store stays as it was.
  Bytes mixed = PatchFileOf(kGT10, {{1, 2, false, "LEAD"}});
  const Bytes quick = ReadFixture("gt10/unknown-area-2045-1.syx");
  mixed.insert(mixed.end(), quick.begin(), quick.end());
  auto* lead = dynamic_cast<TestForm*>(open("lead-and-quick.syx", mixed));
  ASSERT_NE(lead, nullptr);
  ASSERT_EQ(lead->Document().patchCount(), 1);
  EXPECT_EQ(lead->Document().AllPatches()[0]->Name(), "LEAD");
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text,
            "GT-10 data at addresses the program does not know (the first is 30 00 00 00) is shown nowhere but "
            "kept in the file: a save writes it back.");
  EXPECT_TRUE(std::equal(storeBefore.begin(), storeBefore.end(), rig.store.Bytes().begin()));

  // The unit's system data alone, and patches, open as before.
  TestForm* system = dynamic_cast<TestForm*>(open("system.syx", ReadFixture("gt8/system-4389-1.syx")));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->Document().PatchFormat(), kGT8);
  EXPECT_TRUE(rig.messages.shown.empty());
  TestForm* patches = dynamic_cast<TestForm*>(open("lead.syx", PatchFileOf(kGT6, {{0, 0, false, "LEAD"}})));
  ASSERT_NE(patches, nullptr);
  EXPECT_EQ(patches->Document().patchCount(), 1);
  EXPECT_TRUE(rig.messages.shown.empty());
  // An empty text file is still a text file.
  open("notes.txt", {});
  EXPECT_EQ(opener.texts, std::vector<std::string>{folder / "notes.txt"});
  EXPECT_TRUE(rig.messages.shown.empty());

  // File New makes an empty set of the model chosen.
  opener.newWindowFormat = kGT10;
  std::string none1, none2;
  FileTypeCode type = FileTypeCode::kUnknown;
  auto* fresh = dynamic_cast<TestForm*>(OpenFileByType(files, none1, none2, false, type, true));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Document().PatchFormat(), kGT10);
  // A dump that brought nothing usable opens nothing, as before, and leaves its telling to the
  // receive panel.
  ASSERT_TRUE(buffer.Acquire(FileBuffer::kMidiInput));
  ASSERT_TRUE(buffer.Resize(FileBuffer::kMidiInput, yamaha.size()));
  std::copy(yamaha.begin(), yamaha.end(), buffer.Writable(FileBuffer::kMidiInput).begin());
  EXPECT_EQ(OpenFileByType(files, none1, none2, true, type, true), nullptr);
  EXPECT_TRUE(rig.messages.shown.empty());
}

// A window opened from an archive entry has no file on disk: Save asks for one, proposing the
// entry's name beside the archive, and never writes over a file of that name in the program's
// current folder.
TEST(SyxFormSaving, AWindowFromAnArchiveEntryAsksWhereToSave) {
  FormRig rig;
  TempFolder archive, current, chosen;
  const Bytes entry = PatchFileOf(kGT6, {{0, 0, false, "ZIPPED"}, {1, 2}});
  MakeZip(archive.path() / "set.zip", "sounds/lead.syx", entry);
  const Bytes theirs = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
  WriteFile(current.path() / "lead.syx", theirs);
  InFolder in(current.path());

  FileBuffer buffer;
  DocumentNames names;
  FormOpener opener(rig, buffer);
  int32_t newWindowFormat = 0;
  OpenFileContext files{buffer, names, opener, rig.messages, newWindowFormat, archive.Str(), archive.Str()};
  struct : DocumentWindow {} zipWindow;
  ZipBrowser browser(zipWindow, rig.host, files, rig.states, ",");
  browser.LoadFile(archive / "set.zip", archive / "set.zip", false);
  ASSERT_NE(browser.OpenItem("K1"), nullptr);
  ASSERT_NE(opener.opened, nullptr);
  TestForm& f = *opener.opened;
  ASSERT_EQ(f.Document().patchCount(), 2);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

  f.dialog.cancel = true;
  PressSave(f);
  EXPECT_EQ(f.dialog.shown, 1);
  EXPECT_EQ(f.dialog.shownPath, archive / "lead.syx");  // beside the archive
  EXPECT_EQ(ReadFile(current.path() / "lead.syx"), theirs);
  EXPECT_EQ(current.FileCount(), 1u);
  EXPECT_EQ(f.Document().DiskName(), "");

  f.dialog.cancel = false;
  f.dialog.answerPath = chosen / "mine.syx";
  PressSave(f);
  EXPECT_EQ(f.dialog.shown, 2);
  EXPECT_EQ(Read(chosen.path() / "mine.syx").patches.at(0)->Name(), "ZIPPED");
  EXPECT_EQ(f.Document().DiskName(), chosen / "mine.syx");
  EXPECT_FALSE(f.Document().FileChanged());
  EXPECT_EQ(ReadFile(current.path() / "lead.syx"), theirs);
  // From now on the window has its file: Save writes there without asking.
  PressSave(f);
  EXPECT_EQ(f.dialog.shown, 2);
}

// A new set is stamped as created when it is first written under a name, and only then.
TEST(SyxFormSaving, ANewSetIsStampedCreatedOnce) {
  FormRig rig;
  TempFolder folder;
  double now = 45100.25;
  std::string user = "Ann";
  rig.services.now = [&now] { return now; };
  rig.services.userName = [&user] { return user; };
  TestForm& f = rig.UserForm(kGT6, {{0, 0, false, "FIRST"}});
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const std::string path = folder / "new.syx";
  f.dialog.answerPath = path;
  now = 45200.5;
  f.Commands().ExecuteCommand(kCmdSaveAs);
  ASSERT_EQ(f.Document().DiskName(), path);
  EXPECT_EQ(Read(path).info.createdOn, 45200.5);

  now = 45300.75;
  user = "Bob";
  f.Commands().ClickPatch(0, 0);
  Rename(f, "SECOND");
  PressSave(f);
  const Targets back = Read(path);
  EXPECT_EQ(back.patches.at(0)->Name(), "SECOND");
  EXPECT_EQ(back.info.createdOn, 45200.5);
  EXPECT_EQ(back.info.createdBy, "Ann");
  EXPECT_EQ(back.info.lastSavedOn, 45300.75);
  EXPECT_EQ(back.info.lastSavedBy, "Bob");
}

// The file information's free text as a file brings it, with CR LF line ends: opening and
// closing the window leaves the set unchanged; an edit is kept with the file's line ends.
TEST(SyxFormSaving, FileInformationWithCrLfIsNoChange) {
  DetailsRig rig;
  TempFolder folder;
  TestForm& f = FileForm(rig, folder, "set.syx", kGT8, {{0, 0}});
  f.Document().SysInfo().otherInfo = "Gig set\r\nsecond line";
  f.Commands().ClickPatch(0, 0);
  ASSERT_FALSE(f.Document().FileChanged());

  WhenDialogOpens<PatchInfoForm>([](PatchInfoForm& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  DetailsRig::Panel(f).PressButton(0);
  EXPECT_FALSE(f.Document().FileChanged());
  EXPECT_FALSE(f.Document().SaveStatus());
  EXPECT_EQ(f.Document().SysInfoText(4), "Gig set\r\nsecond line");

  WhenDialogOpens<PatchInfoForm>([](PatchInfoForm& d) {
    d.OtherInfo()->moveCursor(QTextCursor::End);
    QTest::keyClick(d.OtherInfo(), Qt::Key_Return);
    QTest::keyClicks(d.OtherInfo(), "third");
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  DetailsRig::Panel(f).PressButton(0);
  EXPECT_TRUE(f.Document().FileChanged());
  EXPECT_EQ(f.Document().SysInfoText(4), "Gig set\r\nsecond line\r\nthird");
  f.Document().SetFileChanged(false);
}

}  // namespace
}  // namespace tnr::testing
