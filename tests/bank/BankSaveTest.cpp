#include <filesystem>
#include <functional>
#include <utility>

#include "BankCommandsTestSupport.h"
#include "files/BankListReport.h"
#include "files/LibrarianFile.h"
#include "files/PatchFileWriter.h"
#include "files/PatchReport.h"

namespace tnr::testing {
namespace {

using Window = CommandRig::Window;

PatchCollection Patches(int32_t model, const std::vector<Place>& places) {
  PatchCollection patches;
  for (const Place& p : places) patches.push_back(MakeBankPatch(model, p.bank, p.num, p.name));
  return patches;
}

// The file of the patches, in the format given.
Bytes FileOf(int32_t model, const std::vector<Place>& places, FileTypeCode type) {
  const PatchCollection patches = Patches(model, places);
  Bytes bytes;
  if (type == FileTypeCode::kMidi) {
    const Outcome built = BuildMidiFile(patches, model, 0x10, bytes);
    EXPECT_TRUE(built) << built.Reason();
  } else if (type == FileTypeCode::kLibrarian) {
    const Outcome built = BuildGxgFile(patches, model, bytes);
    EXPECT_TRUE(built) << built.Reason();
  } else {
    for (const auto& p : patches) AppendPatchFile(bytes, *p);
  }
  return bytes;
}

// A window opened from the file `name` in the folder, written with the patches first.
Window& FileWindow(CommandRig& rig, const TempFolder& folder, const std::string& name,
                   int32_t model, const std::vector<Place>& places,
                   FileTypeCode type = FileTypeCode::kPatch) {
  const Bytes bytes = FileOf(model, places, type);
  WriteFile(folder.path() / name, bytes);
  BankDocument& d = rig.NewDocument();
  SyxLoadRequest r;
  r.path = folder / name;
  r.name = name;
  r.FileFormat = type;
  r.bytes = bytes;
  EXPECT_TRUE(d.LoadSyxFile(r));
  return rig.Wrap(d);
}

// In the boxes a librarian file, which keeps no places, gives its patches too.
const std::vector<Place> kThree = {{0, 0, false, "ALPHA"}, {0, 1, false, "BETA"},
                                   {0, 2, false, "GAMMA"}};

TEST(BankSave, OutcomesOfASave) {
  const struct {
    const char* what;
    bool allDeleted;
    bool cancel;
    bool failWrite;
    bool written;
    int dialogs;
    std::string message;
  } cases[] = {
      {"written", false, false, false, true, 1, ""},
      {"dialog cancelled", false, true, false, false, 1, ""},
      {"write failed", false, false, true, false, 1,
       "Error while trying to save file\r\n(disk full)"},
      {"no live patch", true, false, false, false, 0, "No patch data to save"},
  };
  // Save As, and the first Save of a set that has no file: both name the file in the dialog, and
  // a file so named reaches the recent files.
  for (const auto& c : cases) for (const bool saveAs : {true, false}) {
    SCOPED_TRACE(::testing::Message() << c.what << (saveAs ? ", Save As" : ", Save"));
    CommandRig rig;
    TempFolder folder;
    if (c.failWrite) {
      rig.context.writeFile = [](const std::string&, std::string_view) {
        return Outcome::Failed("disk full");
      };
    }
    auto& w = rig.UserWindow(kGT8, {{0, 0, c.allDeleted}, {0, 1, c.allDeleted}});
    w.doc.AllPatches()[0]->SetModified(true);
    w.doc.AllPatches()[1]->SetNotSaved(true);
    w.doc.SetFileChanged(true);
    const std::string caption = w.doc.Caption();
    w.view.dialog.cancel = c.cancel;
    w.view.dialog.answerPath = folder / "new.syx";

    EXPECT_EQ(w.commands.SaveBankWindow(saveAs), c.written);
    EXPECT_EQ(w.view.dialog.shown, c.dialogs);
    if (c.message.empty()) {
      EXPECT_TRUE(rig.messages.shown.empty());
    } else {
      ASSERT_EQ(rig.messages.shown.size(), 1u);
      EXPECT_EQ(rig.messages.shown[0].text, c.message);
    }
    EXPECT_EQ(std::filesystem::exists(folder.path() / "new.syx"), c.written);
    EXPECT_EQ(w.doc.FileChanged(), !c.written);
    EXPECT_EQ(w.doc.AllPatches()[0]->Modified(), !c.written);
    EXPECT_EQ(w.doc.AllPatches()[1]->NotSaved(), !c.written);
    if (c.written) {
      EXPECT_EQ(w.doc.DiskName(), folder / "new.syx");
      EXPECT_EQ(w.doc.FileName(), "new.syx");
      EXPECT_EQ(w.doc.Caption(), "Patch Set - new.syx");
      EXPECT_EQ(w.doc.SaveFormat(), FileTypeCode::kPatch);
      EXPECT_EQ(rig.main.recent, (std::vector<std::string>{folder / "new.syx"}));
      EXPECT_TRUE(w.commands.UpdateCommands().Menu(kCmdSave)->enabled.value());
      EXPECT_TRUE(w.events.Has("box 0,0"));
      EXPECT_TRUE(w.events.Has("commands"));
      // A set that had no file gets its creation stamped.
      EXPECT_EQ(w.doc.SysInfo().createdBy, "Tester");
      EXPECT_EQ(w.doc.SysInfo().createdOn, 45000.5);
    } else {
      EXPECT_EQ(w.doc.DiskName(), "");
      EXPECT_EQ(w.doc.Caption(), caption);
      EXPECT_TRUE(rig.main.recent.empty());
    }
  }
}

TEST(BankSave, SaveAsProposesAPatchFileName) {
  const struct {
    const char* name;
    FileTypeCode type;
    std::string proposed;
  } cases[] = {
      {"set.gxg", FileTypeCode::kLibrarian, "set.syx"},
      {"song.MID", FileTypeCode::kMidi, "song.syx"},
      {"bank.syx", FileTypeCode::kPatch, "bank.syx"},
      {"dump", FileTypeCode::kPatch, "dump"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CommandRig rig;
    TempFolder folder;
    auto& w = FileWindow(rig, folder, c.name, kGT10, kThree, c.type);
    w.view.dialog.cancel = true;
    w.commands.ExecuteCommand(kCmdSaveAs);
    EXPECT_EQ(w.view.dialog.shownPath, folder / c.proposed);
    EXPECT_EQ(w.view.dialog.shownKind, kSaveDialogGT10Formats);
    // A cancelled Save As leaves the window's file as it was, so that the next Save writes the
    // same format to the same file.
    EXPECT_EQ(w.doc.DiskName(), folder / c.name);
    EXPECT_EQ(w.doc.SaveFormat(), c.type);
  }
}

TEST(BankSave, WhenSaveAsks) {
  CommandRig rig;
  TempFolder folder;
  // A file of known name and type is written without a question.
  auto& file = FileWindow(rig, folder, "set.syx", kGT6, kThree);
  file.doc.AllPatches()[0]->SetName("RENAMED");
  ASSERT_TRUE(file.commands.SaveBankWindow(false));
  EXPECT_EQ(file.view.dialog.shown, 0);
  Targets back;
  CountingQuestion yes;
  ASSERT_TRUE(back.Parse(ReadFile(folder.path() / "set.syx"), yes));
  EXPECT_EQ(back.patches.at(0)->Name(), "RENAMED");

  // A set without a file asks, for a patch file only.
  auto& fresh = rig.UserWindow(kGT8, {{0, 0}});
  fresh.view.dialog.cancel = true;
  EXPECT_FALSE(fresh.commands.SaveBankWindow(false));
  EXPECT_EQ(fresh.view.dialog.shownKind, kSaveDialogPatchOnly);
  fresh.commands.SaveBankWindow(true);
  EXPECT_EQ(fresh.view.dialog.shownKind, kSaveDialogFormats);

  // A converted set always asks, also after it was saved.
  file.doc.ConvertFileFormat(kGT8);
  file.view.dialog.answerPath = folder / "eight.syx";
  ASSERT_TRUE(file.commands.SaveBankWindow(false));
  EXPECT_EQ(file.view.dialog.shown, 1);
  EXPECT_EQ(file.view.dialog.shownKind, kSaveDialogFormats);
  ASSERT_TRUE(file.commands.SaveBankWindow(false));
  EXPECT_EQ(file.view.dialog.shown, 2);

  // A preset window saves nothing.
  auto& presets = rig.PresetWindow(kGT3);
  EXPECT_FALSE(presets.commands.SaveBankWindow(true));
  EXPECT_EQ(presets.view.dialog.shown, 0);
}

// A save replaces only bytes its window read: never another window's file (which that window
// would later save over without a word), and its own file, changed on disk since the window
// read or last saved it, only when the user says so.
TEST(BankSave, NeverOverAnotherWindowsFileNorOverBytesItDidNotRead) {
  enum From { kFile, kMember };
  enum Step { kNone, kOtherWindow, kChangedOnDisk, kSavedBefore, kRevertedAfterTheChange };
  const struct {
    const char* what;
    From from;
    Step step;
    bool saveAs;
    bool yes;
    bool asked;
    bool written;
  } cases[] = {
      {"plain save", kFile, kNone, false, false, false, true},
      {"Save As onto a set another window shows", kFile, kOtherWindow, true, true, false, false},
      {"an archive member's first save onto an open set", kMember, kOtherWindow, false, true, false, false},
      {"changed on disk, No", kFile, kChangedOnDisk, false, false, true, false},
      {"changed on disk, Yes", kFile, kChangedOnDisk, false, true, true, true},
      {"Save As onto its own file changed on disk, No", kFile, kChangedOnDisk, true, false, true, false},
      {"its own earlier save", kFile, kSavedBefore, false, false, false, true},
      {"reverted to the changed file", kFile, kRevertedAfterTheChange, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    TempFolder folder;
    auto& other = FileWindow(rig, folder, "other.syx", kGT6, {{0, 0, false, "OLD WINDOW"}});
    auto& w = c.from == kFile ? FileWindow(rig, folder, "set.syx", kGT6, kThree)
                              : rig.UserWindow(kGT6, {{0, 0, false, "ZIP EDIT"}});
    if (c.from == kMember) w.doc.SetFileName("member.syx");
    const std::string own = folder / "set.syx";
    std::string target = c.from == kFile ? own : folder / "other.syx";
    Bytes before = ReadFile(target);
    switch (c.step) {
      case kNone: break;
      case kOtherWindow:
        target = other.doc.DiskName();
        before = ReadFile(target);
        break;
      case kChangedOnDisk:
      case kRevertedAfterTheChange:
        before = FileOf(kGT6, {{0, 0, false, "BY HAND"}}, FileTypeCode::kPatch);
        WriteFile(own, before);
        if (c.step == kRevertedAfterTheChange) {
          w.doc.SetFileChanged(true);
          w.commands.RevertFile();
          ASSERT_EQ(NameAt(w.doc, 0, 0), "BY HAND");
        }
        break;
      case kSavedBefore:
        w.doc.AllPatches()[0]->SetName("FIRST");
        ASSERT_TRUE(w.commands.SaveBankWindow(false));
        before = ReadFile(own);
        break;
    }
    w.doc.AllPatches()[0]->SetName("MINE");
    w.doc.SetFileChanged(true);
    rig.messages.yes = c.yes;
    w.view.dialog.answerPath = target;

    EXPECT_EQ(w.commands.SaveBankWindow(c.saveAs), c.written);
    const Bytes now = ReadFile(target);
    if (c.written) {
      Targets back;
      CountingQuestion yes;
      ASSERT_TRUE(back.Parse(now, yes));
      EXPECT_EQ(back.patches.at(0)->Name(), "MINE");
    } else {
      EXPECT_EQ(now, before);
    }
    if (c.asked) {
      ASSERT_EQ(rig.messages.asked.size(), 1u);
      EXPECT_EQ(rig.messages.asked[0].text, ChangedOnDiskQuestion(own));
    } else {
      EXPECT_TRUE(rig.messages.asked.empty());
    }
    if (c.step == kOtherWindow) {
      ASSERT_EQ(rig.messages.shown.size(), 1u);
      EXPECT_EQ(rig.messages.shown[0].text, AnotherWindowsFileText(target, "Patch - other.syx"));
      // The other window's next save writes what it read over what it read.
      ASSERT_TRUE(other.commands.SaveBankWindow(false));
    } else {
      EXPECT_TRUE(rig.messages.shown.empty());
    }
    // Refused or kept, the window keeps its file and its changes.
    EXPECT_EQ(w.doc.FileChanged(), !c.written);
    EXPECT_EQ(w.doc.DiskName(), c.written ? target : c.from == kFile ? own : "");
  }
}

// A librarian set's plain save writes its own file as a copy for another program, and the window
// stays unsaved: the next save writes over those bytes, the window's own, without asking; bytes
// written there by another program after them are asked about still.
TEST(BankSave, ALibrarianSetsCopyOverItsOwnFileIsNoChangeOnDisk) {
  CommandRig rig;
  TempFolder folder;
  auto& w = FileWindow(rig, folder, "lib.gxg", kGT10, kThree, FileTypeCode::kLibrarian);
  const std::string own = folder / "lib.gxg";
  auto firstName = [&own] {
    PatchCollection read;
    PatchMap map{};
    RecordedMessages messages;
    EXPECT_TRUE(LoadGxgFile(ReadFile(own), read, map, {"User", 45000}, messages));
    return read.empty() ? std::string() : read[0]->Name();
  };
  rig.messages.yes = false;
  for (const char* name : {"ONE", "TWO"}) {
    SCOPED_TRACE(name);
    w.doc.AllPatches()[0]->SetName(name);
    EXPECT_FALSE(w.commands.SaveBankWindow(false));
    EXPECT_TRUE(rig.messages.asked.empty());
    EXPECT_EQ(firstName().substr(0, 3), name);
  }
  const Bytes byHand = FileOf(kGT10, {{0, 0, false, "BY HAND"}}, FileTypeCode::kLibrarian);
  WriteFile(own, byHand);
  w.doc.AllPatches()[0]->SetName("THREE");
  EXPECT_FALSE(w.commands.SaveBankWindow(false));
  ASSERT_EQ(rig.messages.asked.size(), 1u);
  EXPECT_EQ(rig.messages.asked[0].text, ChangedOnDiskQuestion(own));
  EXPECT_EQ(ReadFile(own), byHand);
}

// Moves the current patch of the window to (line, num) as a drag inside the window does.
void MoveCurrent(Window& w, int32_t line, int32_t num) {
  const int32_t fromLine = w.doc.CurrentBank(), fromNum = w.doc.CurrentPatch();
  ASSERT_TRUE(w.commands.BeginDrag(fromLine, fromNum));
  ASSERT_EQ(w.commands.DropOnGrid(line, num, w.commands.DragData(), DragKeys{}, true), DropEffect::kMove);
  w.commands.CompleteDropPatch(fromLine, fromNum, DropEffect::kMove);
  ASSERT_EQ(w.doc.CurrentBank(), line);
}

// The position a closing window writes for its current patch names that patch once its file is
// read again, as the next start reads it: saved after the patch moved or a patch before it went,
// changed again after the save, or not saved at all; in a SysEx, a MIDI and a librarian file (whose
// plain save writes its copy over the file and leaves the window unsaved).
TEST(BankSave, TheCurrentPatchsPositionNamesItWhenTheFileIsReadAgain) {
  const auto deleteBeta = [](Window& w) { w.commands.DeletePatchAt(2, 0, 1, false); };
  const auto moveTo = [](int32_t line, int32_t num) { return [=](Window& w) { MoveCurrent(w, line, num); }; };
  const auto none = [](Window&) {};
  const struct {
    const char* what;
    std::function<void(Window&)> before;  // before the save
    bool save;
    std::function<void(Window&)> after;   // after it, unsaved
  } cases[] = {
      {"moved, saved", moveTo(2, 1), true, none},
      {"a patch before it deleted, saved", deleteBeta, true, none},
      {"deleted before it and moved, saved, moved again", [&](Window& w) {
         deleteBeta(w);
         MoveCurrent(w, 2, 1);
       }, true, moveTo(3, 0)},
      {"moved, not saved", moveTo(2, 1), false, none},
  };
  for (const FileTypeCode type : {FileTypeCode::kPatch, FileTypeCode::kMidi, FileTypeCode::kLibrarian})
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << ", file type " << static_cast<int>(type));
      CommandRig rig;
      TempFolder folder;
      const std::string file = type == FileTypeCode::kLibrarian ? "set.gxg" : "set.syx";
      Window& w = FileWindow(rig, folder, file, kGT10, kThree, type);
      Click(w.doc, 0, 2);
      ASSERT_EQ(w.doc.onePatch()->Name(), "GAMMA");
      c.before(w);
      if (c.save) w.commands.SaveBankWindow(false);
      c.after(w);
      const int32_t position = w.doc.PositionWhenReadAgain();

      BankDocument& again = rig.NewDocument();
      SyxLoadRequest r;
      r.path = folder / file;
      r.name = file;
      r.FileFormat = type;
      const Bytes bytes = ReadFile(folder.path() / file);
      r.bytes = bytes;
      ASSERT_TRUE(again.LoadSyxFile(r));
      again.SetPatchIndex(position, false);
      ASSERT_NE(again.onePatch(), nullptr);
      EXPECT_EQ(again.onePatch()->Name(), "GAMMA") << "position " << position;
    }
}

TEST(BankRevert, RestoresTheFile) {
  const struct {
    const char* name;
    int32_t model;
    FileTypeCode type;
  } cases[] = {
      {"set.syx", kGT8, FileTypeCode::kPatch},
      {"song.mid", kGT6, FileTypeCode::kMidi},
      {"lib.gxg", kGT10, FileTypeCode::kLibrarian},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CommandRig rig;
    TempFolder folder;
    auto& w = FileWindow(rig, folder, c.name, c.model, kThree, c.type);
    ASSERT_EQ(w.doc.patchCount(), 3);
    Click(w.doc, 0, 1);
    // Renamed, deleted, added and moved since the file was read.
    w.view.answer = "CHANGED";
    w.commands.ExecuteCommand(kCmdRename);
    w.doc.SetSelectedCell(0, 2);
    w.commands.ExecuteCommand(kCmdDelete);
    w.doc.SetSelectedCell(3, 3);
    w.commands.ExecuteCommand(kCmdAdd);
    w.doc.SetSelectedCell(1, 0);
    w.commands.ExecuteCommand(kCmdInsertPatch);
    w.doc.SetSysData(5, 9);
    w.doc.SetSysData(2400, 77);
    ASSERT_TRUE(w.doc.FileChanged());
    rig.messages.shown.clear();
    rig.editor.owner = &w.doc;
    rig.log.clear();
    rig.unit.sent.clear();

    w.commands.ExecuteCommand(kCmdRevert);
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_EQ(rig.log, (Log{"editing cancelled"}));
    EXPECT_EQ(w.doc.patchCount(), 3);
    EXPECT_EQ(w.doc.AllPatches().size(), 3u);
    EXPECT_EQ(NameAt(w.doc, 0, 0), "ALPHA");
    EXPECT_EQ(NameAt(w.doc, 0, 1), "BETA");
    EXPECT_EQ(NameAt(w.doc, 0, 2), "GAMMA");
    EXPECT_EQ(NameAt(w.doc, 3, 3), "");
    EXPECT_EQ(NameAt(w.doc, 4, 0), "");
    EXPECT_FALSE(w.doc.FileChanged());
    EXPECT_EQ(w.doc.PatchFormat(), c.model);
    EXPECT_EQ(w.doc.SaveFormat(), c.type);
    EXPECT_EQ(w.doc.DiskName(), folder / c.name);
    EXPECT_EQ(w.doc.SysData(5), 0);
    EXPECT_EQ(w.doc.SysData(2400), 77);
    // The cell shown before holds a patch again: it is shown and sent.
    EXPECT_EQ(w.doc.CurrentBank(), 0);
    EXPECT_EQ(w.doc.CurrentPatch(), 1);
    EXPECT_EQ(w.doc.onePatch()->Name(), "BETA");
    ASSERT_EQ(rig.unit.sent.size(), 1u);
    EXPECT_EQ(rig.unit.sent[0].name, "BETA");
    EXPECT_TRUE(w.events.Has("layout"));
    EXPECT_TRUE(w.events.Has("bin empty"));
  }
}

TEST(BankRevert, AnAddedShownPatchLeavesNoneShown) {
  CommandRig rig;
  TempFolder folder;
  auto& w = FileWindow(rig, folder, "set.syx", kGT5, kThree);
  w.doc.SetSelectedCell(7, 4);
  w.commands.ExecuteCommand(kCmdAdd);
  Click(w.doc, 7, 4);
  ASSERT_NE(w.doc.currentPatchIndex(), 0);
  w.commands.RevertFile();
  EXPECT_EQ(w.doc.patchCount(), 3);
  EXPECT_EQ(w.doc.currentPatchIndex(), 0);
  EXPECT_EQ(w.doc.CurrentBank(), -1);
  EXPECT_EQ(w.doc.SelectedBank(), -1);
}

TEST(BankRevert, AFileThatCannotBeReadChangesNothing) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
    std::string message;
  } cases[] = {
      {"deleted", [](const std::filesystem::path& p) { std::filesystem::remove(p); },
       "Unable to open the file.\r\nThe file doesn't exist any more"},
      {"cut short", [](const std::filesystem::path& p) { WriteFile(p, Bytes(100, 0)); },
       "Unable to open the file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    TempFolder folder;
    auto& w = FileWindow(rig, folder, "lib.gxg", kGT10, kThree, FileTypeCode::kLibrarian);
    Click(w.doc, 0, 0);
    w.view.answer = "KEPT";
    w.commands.ExecuteCommand(kCmdRename);
    c.spoil(folder.path() / "lib.gxg");
    rig.editor.owner = &w.doc;
    w.commands.ExecuteCommand(kCmdRevert);
    ASSERT_FALSE(rig.messages.shown.empty());
    EXPECT_EQ(rig.messages.shown.back().text, c.message);
    EXPECT_EQ(NameAt(w.doc, 0, 0), "KEPT");
    EXPECT_EQ(w.doc.patchCount(), 3);
    EXPECT_TRUE(w.doc.FileChanged());
    EXPECT_EQ(w.doc.currentPatchIndex(), 1);
    EXPECT_EQ(rig.editor.owner, &w.doc);
  }
}

TEST(BankRevert, NothingWithoutAFileOrWithoutChanges) {
  CommandRig rig;
  TempFolder folder;
  auto& file = FileWindow(rig, folder, "set.syx", kGT8, kThree);
  WriteFile(folder.path() / "set.syx", FileOf(kGT8, {{5, 0}}, FileTypeCode::kPatch));
  file.commands.RevertFile();
  EXPECT_EQ(NameAt(file.doc, 0, 0), "ALPHA");
  auto& fresh = rig.UserWindow(kGT8, {{0, 0}});
  fresh.doc.SetFileChanged(true);
  fresh.commands.RevertFile();
  EXPECT_EQ(fresh.doc.patchCount(), 1);
  EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(BankReports, ConvertToText) {
  CommandRig rig;
  TempFolder folder;
  auto& w = FileWindow(rig, folder, "set.syx", kGT8, {{0, 0, false, "ALPHA"}, {0, 1}});
  w.commands.DeletePatchAt(BankCommands::kPatchOfCell, 0, 1, false);
  w.doc.SetSysInfoText(4, "Gig set");
  // No live patch at the selection.
  const std::pair<int32_t, int32_t> noPatch[] = {{-1, -1}, {0, 1}, {4, 2}};
  for (const auto& [line, num] : noPatch) {
    w.doc.SetSelectedCell(line, num);
    w.commands.ExecuteCommand(kCmdConvertToText);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "You need to select a patch to convert");
    EXPECT_EQ(rig.messages.shown[0].icon, MessageIcon::kExclamation);
    EXPECT_EQ(rig.messages.shown[0].help, 2022);
    rig.messages.shown.clear();
  }
  EXPECT_EQ(rig.reports.calls, 0);

  for (const bool listAll : {false, true}) {
    rig.main.listAll = listAll;
    w.doc.SetSelectedCell(0, 0);
    w.commands.ExecuteCommand(kCmdConvertToText);
    EXPECT_EQ(rig.reports.title, "GT-8 1-1 ALPHA");
    ValueFormatter formatter(rig.data, rig.store);
    const ReportFileInfo info{w.doc.SysInfoDate(0), w.doc.SysInfoText(1), 0, "", "Gig set"};
    EXPECT_EQ(rig.reports.text, PatchInfoText(formatter, *LiveAt(w.doc, 0, 0), info, listAll));
  }
  EXPECT_EQ(rig.reports.calls, 2);

  // A preset window reports the selected preset.
  auto& presets = rig.PresetWindow(kGT10);
  presets.doc.SetSelectedCell(51, 2);
  presets.commands.ExecuteCommand(kCmdConvertToText);
  EXPECT_EQ(rig.reports.title, "GT-10 P2-3 " + PlaceName(51, 2));
  EXPECT_EQ(rig.reports.calls, 3);
}

// The file system names files in UTF-8: such a name reaches the window's caption, the reports'
// titles and the editor's caption as it is, while a patch name's ANSI characters (the unit's
// arrows) reach those titles as the characters they are and the ANSI reports as ANSI.
TEST(BankReports, NamesBeyondAsciiReachTheTitlesAsTheyAre) {
  CommandRig rig;
  TempFolder folder;
  const std::string name = "Gitarrenkl\xC3\xA4nge-\xC3\x9F.syx";
  auto& w = FileWindow(rig, folder, name, kGT8, {{0, 0, false, "\xBBLEAD\xAB"}, {0, 1, false, "BETA"}});
  EXPECT_EQ(w.doc.Caption(), "Patch Set - " + name);
  w.doc.SetSelectedCell(0, 0);
  w.commands.ExecuteCommand(kCmdConvertToText);
  EXPECT_EQ(rig.reports.title, "GT-8 1-1 \xC2\xBBLEAD\xC2\xAB");
  EXPECT_NE(rig.reports.text.find("\r\nPatch  1-1: \xBBLEAD\xAB\r\n"), std::string::npos);
  w.commands.ExecuteCommand(kCmdShowPatchMap);
  EXPECT_EQ(rig.reports.title, name);
  EXPECT_EQ(rig.reports.text.substr(0, rig.reports.text.find('\r')), "File: Gitarrenkl\xE4nge-\xDF.syx (GT-8)");
  w.commands.ExecuteCommand(kCmdEdit);
  EXPECT_EQ(rig.editor.caption, "  Patch Set - " + name + "  :  Patch 1-1  :  \xC2\xBBLEAD\xC2\xAB");
}

TEST(BankReports, ShowPatchMap) {
  CommandRig rig;
  TempFolder folder;
  auto& file = FileWindow(rig, folder, "set.syx", kGT6, kThree);
  file.commands.ExecuteCommand(kCmdShowPatchMap);
  EXPECT_EQ(rig.reports.title, "set.syx");
  EXPECT_NE(rig.reports.text.find("GAMMA"), std::string::npos);
  auto& fresh = rig.UserWindow(kGT6, {{0, 0}});
  fresh.commands.ExecuteCommand(kCmdShowPatchMap);
  EXPECT_EQ(rig.reports.title, fresh.doc.Caption() + " [not saved yet]");
  EXPECT_EQ(rig.reports.calls, 2);
  auto& presets = rig.PresetWindow(kGT6);
  presets.commands.ExecuteCommand(kCmdShowPatchMap);
  EXPECT_EQ(rig.reports.calls, 2);
}

}  // namespace
}  // namespace tnr::testing
