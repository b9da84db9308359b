/*
 * Tests loading data into a BankDocument: files of each format and model, dumps received from the
 * unit, new empty sets, and single patches the unit sends back after a request. Each test builds a
 * BankRig, opens a document from it and hands a SyxLoadRequest to LoadSyxFile, or raw bytes to
 * LoadPatchDone. It then checks the returned BankLoadResult and the document's patches, map,
 * caption and flags. It also checks what the rig's checksum question, message list, observer log
 * and unit recorded. FileRequest, Received and NewSet shape the three kinds of request, and FileOf
 * writes patches back out as file bytes.
 */
#include "BankTestSupport.h"
#include "convert/ConversionPath.h"
#include "files/FileBuffer.h"
#include "files/FileHelpers.h"
#include "files/LibrarianFile.h"

namespace tnr::testing {
namespace {

// Builds a request as if the file had been opened from disk. newWindowFormat is kGT8 for every
// file, yet EveryFixtureLoads expects each document to take the model of its file, so this field
// does not decide the model of a loaded file.
SyxLoadRequest FileRequest(const std::string& name, const Bytes& bytes,
                           FileTypeCode type = FileTypeCode::kPatch) {
  SyxLoadRequest r;
  // DiskName and the checksum question's file are compared against this exact folder plus name.
  r.path = "/home/user/sets/" + name;
  r.name = name;
  r.FileFormat = type;
  r.bytes = bytes;
  r.newWindowFormat = kGT8;
  return r;
}

// Data already in memory from the unit, with no path or name. Loads of it are expected to start
// unsaved, stamped with the rig's creator, and captioned "from" the model.
SyxLoadRequest Received(const Bytes& bytes) {
  SyxLoadRequest r;
  r.AlreadyInMemory = true;
  r.SetCreator = true;
  r.bytes = bytes;
  return r;
}

// A request with no bytes, only a model. ANewSetLeavesAHeldFileBufferAlone shows that any bytes
// set on it are ignored.
SyxLoadRequest NewSet(int32_t model) {
  SyxLoadRequest r;
  r.SetCreator = true;
  r.newWindowFormat = model;
  return r;
}

// Reads names in list order, deleted patches included; the LoadPatchDone tests rely on seeing
// replaced patches still listed.
std::vector<std::string> Names(const BankDocument& d) {
  std::vector<std::string> names;
  for (const auto& p : d.AllPatches()) names.push_back(p->Name());
  return names;
}

// Each row gives a file, the model it must load as, its patch count, the first name, the last
// patch's number ("tmp" for the temporary patch) and how many checksum questions it raises. Rows
// with 1 still load because the rig's default answer lets the load go on.
TEST(BankLoading, EveryFixtureLoads) {
  const struct {
    const char* file;
    int32_t model;
    size_t count;
    const char* first;
    const char* lastNumber;
    int asked;  // checksum questions
  } cases[] = {
      {"gt3/patch-650-1.syx", kGT3, 1, "69 MARSHALL", "1-1", 0},
      {"gt3/patch-650-2.syx", kGT3, 1, "Sup Santana", "3-3", 0},
      {"gt3/patch-650-3.syx", kGT3, 1, "Parisienne", "1-1", 0},
      {"gt3/patch-650-4.syx", kGT3, 1, "CACHARROnew", "1-1", 0},
      {"gt3/patch-650-5.syx", kGT3, 1, "DeVille Drv", "1-1", 0},
      {"gt5/patch-654-1.syx", kGT5, 1, "default", "tmp", 0},
      {"gt6/patch-670-1.syx", kGT6, 1, "BRIAN MAY", "1-1", 0},
      {"gt6/patch-670-2.syx", kGT6, 1, "GT CRUNCH", "30-2", 0},
      {"gt6/patch-670-3.syx", kGT6, 1, "Cho CRUNCH", "30-1", 0},
      {"gt6/patch-670-4.syx", kGT6, 1, "PS-VOX-Tremolo", "1-2", 0},
      {"gt6/patch-670-5.syx", kGT6, 1, "OPETH", "1-1", 0},
      {"gt6/patch-898-1.syx", kGT6, 1, "GNR DONT CRY", "1-2", 0},
      {"gt8/patch-1010-1.syx", kGT8, 1, "", "tmp", 0},
      {"gt8/patch-1010-2.syx", kGT8, 1, "EZ LEAD5", "tmp", 0},
      {"gt8/patch-1010-3.syx", kGT8, 1, "TriAmp Clean", "tmp", 0},
      {"gt8/patch-1010-4.syx", kGT8, 1, "EZ CRUNCH4", "tmp", 0},
      {"gt8/patch-1010-5.syx", kGT8, 1, "Pro Crunch", "tmp", 0},
      {"gt8/patch-1241-1.syx", kGT8, 1, "default", "tmp", 1},
      {"gt8/patch-141400-1.syx", kGT8, 140, "Beatles", "35-4", 0},
      {"gt10/patch-1763-1.syx", kGT10, 1, "VANHALEN HEADPHO", "tmp", 1},
      {"gt10/patch-1763-2.syx", kGT10, 1, "ANDY SUMMERS", "tmp", 1},
      {"gt10/patch-1763-3.syx", kGT10, 1, "ANTHRAX", "tmp", 1},
      {"gt10/patch-1784-1.syx", kGT10, 1, "Tube Screamer", "tmp", 0},
      {"gt10/patch-1862-1.syx", kGT10, 1, "ANTONY", "tmp", 1},
      {"gt10/patch-1862-2.syx", kGT10, 1, "STREETS NO NAME", "tmp", 1},
      {"gt10/patch-2045-1.syx", kGT10, 1, "Rectifier Mdn I", "tmp", 1},
      {"gt10/patch-2045-2.syx", kGT10, 1, "Boogie Rhythm", "tmp", 1},
      {"gt10/patch-2045-3.syx", kGT10, 1, "Rectifier Raw", "tmp", 1},
  };
  // A fresh rig per case keeps the question count at zero and the caption free of a "(1)" suffix,
  // which other windows in the same rig would cause.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    BankRig rig;
    BankDocument& d = rig.NewDocument();
    const Bytes bytes = ReadFixture(c.file);
    ASSERT_FALSE(bytes.empty());
    // FileNameOfPath drops the folder, so "gt3/patch-650-1.syx" is requested as "patch-650-1.syx";
    // the caption check below uses the same cut.
    const BankLoadResult r = d.LoadSyxFile(FileRequest(FileNameOfPath(c.file), bytes));
    // A BankLoadResult tests true only for a load that succeeded.
    ASSERT_TRUE(r);
    EXPECT_EQ(r.refusedPatches, 0);
    EXPECT_TRUE(r.moved.empty());
    EXPECT_FALSE(r.parsed.Damaged());
    EXPECT_EQ(d.PatchFormat(), c.model);
    ASSERT_EQ(d.AllPatches().size(), c.count);
    EXPECT_EQ(d.patchCount(), static_cast<int32_t>(c.count));
    EXPECT_EQ(d.AllPatches().front()->Name(), c.first);
    EXPECT_EQ(d.AllPatches().back()->Number(), c.lastNumber);
    EXPECT_EQ(rig.question.asked, c.asked);
    EXPECT_FALSE(d.FileChanged());
    EXPECT_FALSE(d.WasConverted());
    // One patch gives "Patch - ", more give "Patch Set - ". For example, the 140-patch file gives
    // "Patch Set - patch-141400-1.syx".
    EXPECT_EQ(d.Caption(),
              std::string(c.count == 1 ? "Patch - " : "Patch Set - ") + FileNameOfPath(c.file));
    // After a load the first patch is current but no bank is current or selected, which the
    // document reports as -1.
    EXPECT_EQ(d.currentPatchIndex(), 0);
    EXPECT_EQ(d.CurrentBank(), -1);
    EXPECT_EQ(d.SelectedBank(), -1);
    // The grid's line count and last patch per bank come from the model's shape, not from the
    // file.
    EXPECT_EQ(d.BankLineCount(), GridShapeOf(c.model)->userLines);
    EXPECT_EQ(d.LastPatchInBank(), GridShapeOf(c.model)->lastPatchInBank);
    // Every patch holds its cell.
    for (size_t k = 0; k < d.AllPatches().size(); ++k) {
      const cPatch& p = *d.AllPatches()[k];
      // PatchDataPresent returns the 1-based list position of the patch at a grid line and number.
      // BankToSlot turns the patch's bank into its line, so this ties the map to list order.
      EXPECT_EQ(d.PatchDataPresent(d.BankToSlot(p.Bank()), p.num()), static_cast<int32_t>(k + 1));
    }
  }
}

// A file cut short still opens; the load hands the damage on for the window to tell.
TEST(BankLoading, ADamagedFileLoadsAndNamesItsIncompletePatch) {
  BankRig rig;
  BankDocument& d = rig.NewDocument();
  Bytes bytes = ReadFixture("gt6/patch-670-4.syx");
  // Dropping the last byte cuts the final message short, leaving the patch incomplete.
  bytes.pop_back();
  const BankLoadResult r = d.LoadSyxFile(FileRequest("cut.syx", bytes));
  ASSERT_TRUE(r);
  ASSERT_EQ(d.AllPatches().size(), 1u);
  // The damage travels only in r.parsed: one damaged message and one incomplete patch, whose place
  // matches the loaded patch and whose loaded flag shows it still reached the document.
  EXPECT_EQ(r.parsed.damagedMessages, 1);
  ASSERT_EQ(r.parsed.incompletePatches.size(), 1u);
  const IncompletePatch& incomplete = r.parsed.incompletePatches[0];
  EXPECT_EQ(incomplete.model, kGT6);
  EXPECT_EQ(incomplete.bank, d.AllPatches()[0]->Bank());
  EXPECT_EQ(incomplete.num, d.AllPatches()[0]->num());
  EXPECT_TRUE(incomplete.loaded);

  // A whole file reports nothing.
  BankDocument& whole = rig.NewDocument();
  const BankLoadResult ok =
      whole.LoadSyxFile(FileRequest("whole.syx", ReadFixture("gt6/patch-670-4.syx")));
  EXPECT_FALSE(ok.parsed.Damaged());
  // Neither load shows a message itself.
  EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(BankLoading, SystemDataFilesKeepTheirModelAndData) {
  const struct {
    const char* file;
    int32_t model;
  } cases[] = {
      {"gt3/system-5258-1.syx", kGT3},
      {"gt6/system-4206-1.syx", kGT6},
      {"gt8/system-4389-1.syx", kGT8},
      {"gt10/system-2340-1.syx", kGT10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes bytes = ReadFixture(c.file);
    // What the file holds, read by the parser alone.
    Targets alone;
    CountingQuestion yes;
    ASSERT_TRUE(alone.Parse(bytes, yes));
    // The file's image must differ from a default one, or the equality check further down would
    // prove nothing.
    ASSERT_NE(alone.image, SystemImage());

    BankRig rig;
    // The program's own system data differs from the file's: the window must not take it.
    for (int i = 0; i < SystemDataStore::kSize; ++i) rig.store.Set(i, 1);
    BankDocument& d = rig.NewDocument();
    SyxLoadRequest r = FileRequest(FileNameOfPath(c.file), bytes);
    // GT-5 differs from every case's model, so the model check that follows shows the file's own
    // model wins.
    r.newWindowFormat = kGT5;
    ASSERT_TRUE(d.LoadSyxFile(r));
    EXPECT_EQ(d.PatchFormat(), c.model);
    EXPECT_TRUE(d.AllPatches().empty());
    EXPECT_EQ(d.SysDataImage(), alone.image);
    // A file holding only system data opens with no patches and a "New " caption.
    EXPECT_EQ(d.Caption(), "New " + FileNameOfPath(c.file));
    EXPECT_FALSE(d.FileChanged());
    // Bytes of the unit's system area that no table names (the GT-10 dump's 00 00 03 00) are the
    // unit's own: opening a real dump raises no word about them.
    EXPECT_TRUE(rig.messages.shown.empty()) << rig.messages.shown[0].text;
  }
}

TEST(BankLoading, NoToTheChecksumQuestionFailsTheLoad) {
  BankRig rig;
  // A question that answers no makes the load fail after exactly one question, and nothing is
  // opened, so the caption stays empty.
  rig.question = CountingQuestion(false);
  BankDocument& d = rig.NewDocument();
  EXPECT_FALSE(d.LoadSyxFile(FileRequest("patch-1241-1.syx", ReadFixture("gt8/patch-1241-1.syx"))));
  EXPECT_EQ(rig.question.asked, 1);
  EXPECT_EQ(d.Caption(), "");
}

// The checksum question names what it asks about, whichever load reads it: a file by its path, an
// archive's entry by the name it is shown by, a file loaded into a window that holds a set; data
// from the unit it asks about as it is.
TEST(BankLoading, TheChecksumQuestionNamesTheFileItAsksAbout) {
  // This GT-8 file raises one checksum question, as in the table above; the rig's default answer
  // lets each load go on.
  const Bytes bad = ReadFixture("gt8/patch-1241-1.syx");
  SyxLoadRequest entry = FileRequest("patch-1241-1.syx", bad);
  // With the path cleared and the data marked in memory, the question names the entry by its name
  // alone.
  entry.path.clear();
  entry.AlreadyInMemory = true;
  const struct {
    const char* what;
    SyxLoadRequest request;
    bool intoASet;
    const char* file;
  } cases[] = {
      {"a file", FileRequest("patch-1241-1.syx", bad), false, "/home/user/sets/patch-1241-1.syx"},
      {"an archive's entry", entry, false, "patch-1241-1.syx"},
      {"a file into a set", FileRequest("patch-1241-1.syx", bad), true, "/home/user/sets/patch-1241-1.syx"},
      {"the unit's data", Received(bad), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BankRig rig;
    // A marker value, so a question that is never asked is seen; the unit's data must overwrite it
    // with an empty string.
    rig.question.file = "<not asked>";
    BankDocument& d = rig.NewDocument();
    if (c.intoASet) {
      // A clean file loaded first (no question) makes the second load go into a window that
      // already holds a set.
      ASSERT_TRUE(d.LoadSyxFile(FileRequest("patch-1010-1.syx", ReadFixture("gt8/patch-1010-1.syx"))));
      ASSERT_EQ(rig.question.asked, 0);
    }
    ASSERT_TRUE(d.LoadSyxFile(c.request));
    EXPECT_EQ(rig.question.asked, 1);
    // The question names the source, even when the load goes into a window that already holds
    // other data.
    EXPECT_EQ(rig.question.file, c.file);
  }
}

TEST(BankLoading, ANewSetLeavesAHeldFileBufferAlone) {
  BankRig rig;
  // Values run 1 to 7 and repeat (index 7 gives 1 again), so the store differs from a default
  // image and the image built from it further down is recognisable.
  for (int i = 0; i < SystemDataStore::kSize; ++i)
    rig.store.Set(i, static_cast<uint8_t>(i % 7 + 1));
  FileBuffer buffer;
  const Bytes dump = ReadFixture("gt6/patch-670-1.syx");
  // The buffer is held for MIDI input with a dump in it; the new set must neither take nor free
  // it.
  ASSERT_TRUE(buffer.Acquire(FileBuffer::kMidiInput));
  ASSERT_TRUE(buffer.Assign(FileBuffer::kMidiInput, dump));

  BankDocument& d = rig.NewDocument();
  EventLog log;
  d.AddObserver(log);
  SyxLoadRequest r = NewSet(kGT8);
  r.bytes = buffer.Bytes();  // whatever the caller hands in, a new set reads nothing
  ASSERT_TRUE(d.LoadSyxFile(r));
  // Still held by MIDI input, with its bytes unchanged.
  EXPECT_EQ(buffer.FileBufferBusy(), FileBuffer::kMidiInput);
  EXPECT_EQ(Bytes(buffer.Bytes().begin(), buffer.Bytes().end()), dump);

  EXPECT_EQ(d.PatchFormat(), kGT8);
  EXPECT_TRUE(d.AllPatches().empty());
  EXPECT_EQ(d.Caption(), "New GT-8");
  EXPECT_TRUE(d.IsUntitled());
  EXPECT_FALSE(d.FileChanged());
  // The date and creator text come from the rig's setup, not the request; a received dump shows
  // the same values.
  EXPECT_EQ(d.SysInfoDate(0), 45000.5);
  EXPECT_EQ(d.SysInfoText(1), "Tester");
  SystemImage programs;
  // Unlike a file load, a new set takes the program's own system data: the image built from the
  // store for the GT-8.
  BuildMemoryImage(kGT8, programs, rig.store);
  EXPECT_EQ(d.SysDataImage(), programs);
  // Observers see the layout, then the caption, then details with no cell (-1,-1), then an empty
  // dustbin, in that order.
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"layout", "caption", "details -1,-1", "bin empty"}));
  EXPECT_TRUE(rig.unit.sent.empty());
}

TEST(BankLoading, ReceivedDataWithoutPatchesIsRefused) {
  BankRig rig;
  BankDocument& d = rig.NewDocument();
  // Received data must hold patches: a system dump or a bare F0 F7 message is refused, though a
  // system file from disk opens.
  EXPECT_FALSE(d.LoadSyxFile(Received(ReadFixture("gt6/system-4206-1.syx"))));
  EXPECT_FALSE(d.LoadSyxFile(Received(Bytes{0xF0, 0xF7})));
}

TEST(BankLoading, Captions) {
  const Bytes one = ReadFixture("gt6/patch-670-1.syx");
  const Bytes bulk = ReadFixture("gt8/patch-141400-1.syx");
  const Bytes system = ReadFixture("gt6/system-4206-1.syx");
  BankRig rig;
  // Every call opens a new document in the same rig, so earlier captions count toward the suffixes
  // below.
  auto load = [&](SyxLoadRequest r) {
    BankDocument& d = rig.NewDocument();
    EXPECT_TRUE(d.LoadSyxFile(r));
    return d.Caption();
  };
  auto named = [](const std::string& name, const Bytes& b) {
    SyxLoadRequest r = FileRequest(name, b);
    r.name = r.path;  // a full path shows its last part
    return r;
  };
  EXPECT_EQ(load(NewSet(kGT8)), "New GT-8");
  // A repeated caption gains " (1)", then " (2)". The GT-10 caption has no suffix because no
  // earlier caption matches it.
  EXPECT_EQ(load(NewSet(kGT8)), "New GT-8 (1)");
  EXPECT_EQ(load(NewSet(kGT8)), "New GT-8 (2)");
  EXPECT_EQ(load(NewSet(kGT10)), "New GT-10");
  EXPECT_EQ(load(named("sys.syx", system)), "New sys.syx");
  EXPECT_EQ(load(named("one.syx", one)), "Patch - one.syx");
  EXPECT_EQ(load(named("bulk.syx", bulk)), "Patch Set - bulk.syx");
  EXPECT_EQ(load(named("bulk.syx", bulk)), "Patch Set - bulk.syx (1)");
  // Received data is named by the model it came from.
  EXPECT_EQ(load(Received(one)), "Patch - from GT-6");
  EXPECT_EQ(load(Received(bulk)), "Patch Set - from GT-8");
  EXPECT_EQ(load(Received(bulk)), "Patch Set - from GT-8 (1)");
  // Windows of other kinds count as well.
  rig.captions.others = {"Patch - from GT-6", "Patch - from GT-6 (1)"};
  // The other kinds already hold the plain caption and "(1)", so the next free suffix is "(2)".
  EXPECT_EQ(load(Received(one)), "Patch - from GT-6 (2)");

  // A Windows path from a setting is cut at its last separator too.
  SyxLoadRequest windowsPath = FileRequest("x", one);
  // The request's name, not its path, decides the caption, cut after the last backslash here.
  windowsPath.name = "C:\\Sets\\Live\\clean.syx";
  EXPECT_EQ(load(windowsPath), "Patch - clean.syx");
}

TEST(BankLoading, AReceivedDumpStartsUnsaved) {
  BankRig rig;
  BankDocument& d = rig.NewDocument();
  // A received dump has no file behind it, so it starts changed, untitled and with each checked
  // patch marked unsaved.
  ASSERT_TRUE(d.LoadSyxFile(Received(ReadFixture("gt8/patch-141400-1.syx"))));
  EXPECT_EQ(d.AllPatches().size(), 140u);
  EXPECT_TRUE(d.FileChanged());
  EXPECT_TRUE(d.IsUntitled());
  EXPECT_TRUE(d.AllPatches()[0]->NotSaved());
  EXPECT_EQ(d.AllPatches()[0]->Creator(), "Tester");
  EXPECT_EQ(d.SysInfoText(1), "Tester");
  EXPECT_EQ(d.SysInfoDate(0), 45000.5);
}

TEST(BankLoading, EveryFileFormat) {
  PatchCollection gt10;
  // Six GT-10 patches over two banks: k / 4 and k % 4 put k = 5 at bank 1, number 1.
  for (int k = 0; k < 6; ++k)
    gt10.push_back(MakeBankPatch(kGT10, k / 4, k % 4, "Gxg " + std::to_string(k)));
  PatchCollection gt6;
  for (int k = 0; k < 3; ++k) gt6.push_back(MakeBankPatch(kGT6, 2, k, "Six " + std::to_string(k)));
  Bytes syx, mid, gxg;
  FileInfo info;
  // A patch file of the three GT-6 patches in bank 2, with an empty system image.
  ASSERT_TRUE(BuildPatchFile(gt6, SystemImage{}, info, kGT6, true, {}, syx));
  ASSERT_TRUE(BuildMidiFile(gt6, kGT6, 0x10, mid));
  ASSERT_TRUE(BuildGxgFile(gt10, kGT10, gxg));
  const struct {
    const char* name;
    const Bytes& bytes;
    FileTypeCode type;
    int32_t model;
    std::vector<std::string> names;
  } cases[] = {
      {"set.syx", syx, FileTypeCode::kPatch, kGT6, {"Six 0", "Six 1", "Six 2"}},
      {"set.mid", mid, FileTypeCode::kMidi, kGT6, {"Six 0", "Six 1", "Six 2"}},
      {"set.gxg",
       gxg,
       FileTypeCode::kLibrarian,
       kGT10,
       {"Gxg 0", "Gxg 1", "Gxg 2", "Gxg 3", "Gxg 4", "Gxg 5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BankRig rig;
    BankDocument& d = rig.NewDocument();
    // The type tells the loader how to read the bytes, and SaveFormat keeps it so a save writes
    // the same format.
    ASSERT_TRUE(d.LoadSyxFile(FileRequest(c.name, c.bytes, c.type)));
    EXPECT_EQ(d.PatchFormat(), c.model);
    EXPECT_EQ(Names(d), c.names);
    EXPECT_EQ(d.SaveFormat(), c.type);
    EXPECT_EQ(d.DiskName(), std::string("/home/user/sets/") + c.name);
  }
  // A librarian file that is not one is refused, and the user is told.
  BankRig rig;
  BankDocument& d = rig.NewDocument();
  Bytes wrong = gxg;
  // Changing the first byte makes the data fail the librarian format check.
  wrong[0] = 'X';
  EXPECT_FALSE(d.LoadSyxFile(FileRequest("bad.gxg", wrong, FileTypeCode::kLibrarian)));
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, "File format different to expected");
}

// The patches of a file, written one after the other.
Bytes FileOf(const std::vector<const cPatch*>& patches) {
  // Patches are written in the order given; the first one decides the model of a mixed file.
  Bytes out;
  for (const cPatch* p : patches) AppendPatchFile(out, *p);
  return out;
}

// The GT-8 patch comes first, so the GT-6 patches are converted to the GT-8 and the document
// counts as converted.
TEST(BankLoading, MixedFilesBecomeTheFirstPatchsModel) {
  BankRig rig;
  auto gt8 = MakeBankPatch(kGT8, 0, 0, "Eight");
  cPatch six = FixturePatch("gt6/patch-670-3.syx", 0, 1);
  cPatch sixTmp = FixturePatch("gt6/patch-670-1.syx", kTempBank, 0);
  BankDocument& d = rig.NewDocument();
  const BankLoadResult r =
      d.LoadSyxFile(FileRequest("mix.syx", FileOf({gt8.get(), &six, &sixTmp})));
  ASSERT_TRUE(r);
  EXPECT_EQ(r.refusedPatches, 0);
  EXPECT_EQ(d.PatchFormat(), kGT8);
  ASSERT_EQ(d.AllPatches().size(), 3u);
  EXPECT_TRUE(d.WasConverted());
  EXPECT_EQ(d.Caption(), "Patch Set - mix.syx");
  EXPECT_TRUE(rig.messages.shown.empty());
  // The GT-6 patches as the converter makes them, marked as coming from the GT-6.
  for (const cPatch* source : {&six, &sixTmp}) {
    // The expected result converts a copy the way the loader does, as a record, so bytes, error
    // flags and the single step's warning flags can be compared.
    cPatch expected = *source;
    const ConversionResult conversion =
        ConvertToModel(expected, kGT8, rig.store, OriginalFormat::kRecord);
    // The converted patch is found by the place of its source, which converting leaves unchanged.
    const int32_t k = d.PatchDataPresent(d.BankToSlot(source->Bank()), source->num());
    ASSERT_GT(k, 0);
    const cPatch* got = d.AllPatches()[k - 1].get();
    EXPECT_EQ(got->PatchFormat(), kGT8);
    EXPECT_EQ(got->OriginalPatchFormat(), kGT6);
    EXPECT_EQ(got->Patch(), expected.Patch());
    EXPECT_EQ(got->ErrorFlags(), expected.ErrorFlags());
    ASSERT_EQ(got->WarningWords().size(), 1u);
    EXPECT_EQ(got->WarningWords()[0], conversion.steps[0].flags);
  }
  EXPECT_EQ(d.AllPatches()[0]->Name(), "Eight");
  // The patch that needed no conversion carries no warning words.
  EXPECT_TRUE(d.AllPatches()[0]->WarningWords().empty());
}

// The GT-3 patch comes first; the GT-10 and GT-8 patches have no converter to it, so both are
// refused and the load still succeeds.
TEST(BankLoading, PatchesWithoutConverterAreNotTaken) {
  BankRig rig;
  auto three = MakeBankPatch(kGT3, 0, 0, "Three");
  auto ten = MakeBankPatch(kGT10, 1, 0, "Ten");
  auto eight = MakeBankPatch(kGT8, 2, 0, "Eight");
  BankDocument& d = rig.NewDocument();
  const BankLoadResult r =
      d.LoadSyxFile(FileRequest("mix.syx", FileOf({three.get(), ten.get(), eight.get()})));
  ASSERT_TRUE(r);
  EXPECT_EQ(r.refusedPatches, 2);
  EXPECT_EQ(d.PatchFormat(), kGT3);
  EXPECT_EQ(Names(d), std::vector<std::string>{"Three"});
  // The cell where the refused GT-10 patch would have gone stays empty.
  EXPECT_EQ(d.PatchMap()[1][0], 0);
  EXPECT_TRUE(d.WasConverted());  // saving must not write over the file unasked
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, "Some patches have not been loaded");
  // One message with an exclamation icon covers both refusals.
  EXPECT_EQ(rig.messages.shown[0].icon, MessageIcon::kExclamation);
}

// With the GT-10 first, each patch runs through the models in between. One warning word is kept
// per run, so the GT-6 patch ends with two and the GT-3 patch with three.
TEST(BankLoading, AConversionThroughMiddleModelsKeepsTheWarningsOfEachRun) {
  BankRig rig;
  auto ten = MakeBankPatch(kGT10, 0, 0, "Ten");
  // A GT-6 patch whose wah type the GT-10 has no counterpart for, and whose CTL pedal the GT-8
  // can't take; and a GT-3 patch with both CS/LM and SFX on, which the GT-6 can't have.
  cPatch six = FixturePatch("gt6/patch-670-3.syx", 0, 1);
  six.SetData(45, 20);
  cPatch three = FixturePatch("gt3/patch-650-3.syx", 0, 2);
  three.SetData(26, 1);
  BankDocument& d = rig.NewDocument();
  ASSERT_TRUE(d.LoadSyxFile(FileRequest("mix.syx", FileOf({ten.get(), &six, &three}))));
  ASSERT_EQ(d.AllPatches().size(), 3u);
  const cPatch& fromSix = *d.AllPatches()[1];
  const cPatch& fromThree = *d.AllPatches()[2];
  EXPECT_EQ(fromSix.WarningWords().size(), 2u);
  EXPECT_EQ(PatchWarningText(fromSix),
            "CTL Pedal target not supported\r\nValues out of range -> default values\r\n");
  EXPECT_TRUE(PatchHasWarnings(fromSix));
  EXPECT_EQ(fromThree.WarningWords().size(), 3u);
  EXPECT_EQ(PatchWarningText(fromThree),
            "CS/LM and SFX together -> only SFX selected\r\nCTL Pedal target not supported\r\n");
  EXPECT_EQ(fromThree.OriginalPatchFormat(), kGT3);
  EXPECT_EQ(fromThree.PatchFormat(), kGT10);
}

// GT-3 banks 20 and 34 have no place in the GT-5 grid, so those patches move.
TEST(BankLoading, PatchesNumberedOutsideTheGridMove) {
  // A GT-5 set of whose first patch takes GT-3 patches of banks the GT-5 lacks.
  BankRig rig;
  auto five = MakeBankPatch(kGT5, 0, 0, "Five");
  auto bank20 = MakeBankPatch(kGT3, 20, 1, "Twenty");
  auto bank34 = MakeBankPatch(kGT3, 34, 3, "ThirtyFour");
  auto tmp = MakeBankPatch(kGT3, kTempBank, 0, "Temp");
  BankDocument& d = rig.NewDocument();
  const BankLoadResult r = d.LoadSyxFile(
      FileRequest("mix.syx", FileOf({five.get(), bank20.get(), bank34.get(), tmp.get()})));
  ASSERT_TRUE(r);
  EXPECT_EQ(d.PatchFormat(), kGT5);
  ASSERT_EQ(r.moved.size(), 2u);
  // Numbers are shown 1-based: bank 20, number 1 reads "21-2", and bank 34, number 3 reads "35-4".
  EXPECT_EQ(r.moved[0].from, "21-2");
  EXPECT_EQ(r.moved[1].from, "35-4");
  // A free box was found, so the patch did not go to the dustbin.
  EXPECT_FALSE(r.moved[0].toDustbin);
  // The first free boxes, in line order; the temporary patch stays the temporary patch.
  auto at = [&](int32_t line, int32_t num) {
    const int32_t k = d.PatchDataPresent(line, num);
    return k > 0 ? d.AllPatches()[k - 1]->Name() : std::string();
  };
  EXPECT_EQ(at(0, 0), "Five");
  EXPECT_EQ(at(0, 1), "Twenty");
  EXPECT_EQ(at(0, 2), "ThirtyFour");
  EXPECT_EQ(at(20, 0), "Temp");
  EXPECT_EQ(d.patchCount(), 4);
}

TEST(BankLoading, LoadPatchDoneReplacesThePatchOfTheRequestedCell) {
  BankRig rig;
  BankDocument& d = rig.NewDocument();
  const Bytes file =
      FileOf({MakeBankPatch(kGT6, 0, 0, "First").get(), MakeBankPatch(kGT6, 0, 1, "Second").get(),
              MakeBankPatch(kGT6, 1, 0, "Third").get()});
  ASSERT_TRUE(d.LoadSyxFile(FileRequest("set.syx", file)));
  // A system value set after the load shows that the window's system data survives a reply from
  // the unit.
  d.SetSysData(100, 42);
  d.SetPatchIndex(2);
  // Sends from the load are cleared so the later check sees only what this reply sends.
  rig.unit.sent.clear();
  EventLog log;
  d.AddObserver(log);

  // The unit answers with its patch 1-2; it sorts before the window's third patch.
  const Bytes reply = FileOf({MakeBankPatch(kGT6, 0, 1, "Arrived").get()});
  d.SetRequestedCell(0, 1);
  const BankLoadResult r = d.LoadPatchDone(reply);
  ASSERT_TRUE(r);
  EXPECT_EQ(Names(d), (std::vector<std::string>{"First", "Second", "Third", "Arrived"}));
  EXPECT_TRUE(d.AllPatches()[1]->Deleted());
  EXPECT_EQ(d.PatchMap()[0][1], 4);
  EXPECT_EQ(d.PatchMap()[1][0], 3);
  EXPECT_EQ(d.currentPatchIndex(), 4);  // the shown cell shows what arrived
  EXPECT_EQ(d.PatchNumName(), "1-2: Arrived");
  const cPatch& arrived = *d.AllPatches()[3];
  EXPECT_TRUE(arrived.NotSaved());
  EXPECT_EQ(arrived.Creator(), "Tester");
  EXPECT_TRUE(d.FileChanged());
  // Taking the reply clears the requested cell back to -1.
  EXPECT_EQ(d.RequestedBank(), -1);
  EXPECT_EQ(d.RequestedPatch(), -1);
  EXPECT_EQ(d.SysData(100), 42);  // the window keeps the system data of its file
  EXPECT_TRUE(rig.unit.sent.empty());
  // The current cell changes from 0,1, its details are refreshed, and the dustbin now holds the
  // replaced patch.
  EXPECT_EQ(log.events, (std::vector<std::string>{"current from 0,1", "details 0,1", "bin full"}));

  // Into an empty cell of the temporary line it only adds; that cell is the current one now, shown
  // but not sent.
  d.SetRequestedCell(35, 0);
  ASSERT_TRUE(d.LoadPatchDone(FileOf({MakeBankPatch(kGT6, kTempBank, 0, "Temp").get()})));
  EXPECT_EQ(d.AllPatches().back()->Name(), "Temp");
  EXPECT_EQ(d.AllPatches().back()->Bank(), kTempBank);
  EXPECT_EQ(d.AllPatches().back()->num(), 0);
  EXPECT_EQ(d.PatchMap()[35][0], 5);
  EXPECT_EQ(d.patchCount(), 4);
  EXPECT_EQ(d.currentPatchIndex(), 5);
  EXPECT_EQ(d.CurrentBank(), 35);
  EXPECT_EQ(d.CurrentPatch(), 0);
  EXPECT_EQ(d.SelectedBank(), 35);
  EXPECT_EQ(d.SelectedPatch(), 0);
  // The new current patch is shown but has not been sent to the unit.
  EXPECT_TRUE(d.CurrentUnplayed());
  EXPECT_TRUE(rig.unit.sent.empty());
}

TEST(BankLoading, LoadPatchDoneTakesOnlyThePatchOfThePlaceAskedFor) {
  BankRig rig;
  BankDocument& d = rig.NewDocument();
  ASSERT_TRUE(d.LoadSyxFile(FileRequest("set.syx", FileOf({MakeBankPatch(kGT6, 0, 0, "First").get(),
                                                           MakeBankPatch(kGT6, 2, 1, "Mine").get()}))));
  // The unit's patch 1-1 came in with the one asked for (part of a dump, say): only 3-2 is taken.
  const Bytes both =
      FileOf({MakeBankPatch(kGT6, 0, 0, "Dumped").get(), MakeBankPatch(kGT6, 2, 1, "Asked").get()});
  // Only the requested place is taken; "Dumped" at 1-1 is ignored, so "First" stays live.
  d.SetRequestedCell(2, 1);
  ASSERT_TRUE(d.LoadPatchDone(both));
  EXPECT_EQ(Names(d), (std::vector<std::string>{"First", "Mine", "Asked"}));
  EXPECT_FALSE(d.AllPatches()[0]->Deleted());
  EXPECT_TRUE(d.AllPatches()[1]->Deleted());
  EXPECT_EQ(d.PatchMap()[0][0], 1);
  EXPECT_EQ(d.PatchMap()[2][1], 3);
  EXPECT_TRUE(rig.messages.shown.empty());

  // Data without the place asked for changes nothing, and the user is told.
  d.SetFileChanged(false);
  d.SetRequestedCell(0, 0);
  EXPECT_FALSE(d.LoadPatchDone(FileOf({MakeBankPatch(kGT6, 2, 1, "Elsewhere").get()})));
  EXPECT_EQ(Names(d), (std::vector<std::string>{"First", "Mine", "Asked"}));
  EXPECT_EQ(d.PatchMap()[0][0], 1);
  EXPECT_FALSE(d.FileChanged());
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text,
            "The unit sent no patch for the place asked for. The cell was left as it was.");
}

TEST(BankLoading, LoadPatchDoneTakesNothingUnusable) {
  const Bytes gt10 = FileOf({MakeBankPatch(kGT10, 0, 1, "Ten").get()});
  const Bytes nothing = ReadFixture("gt6/system-4206-1.syx");
  BankRig rig;
  BankDocument& d = rig.NewDocument();
  ASSERT_TRUE(
      d.LoadSyxFile(FileRequest("set.syx", FileOf({MakeBankPatch(kGT6, 0, 1, "Mine").get()}))));
  d.SetRequestedCell(0, 1);
  // A system-only dump and a GT-10 patch that cannot be converted for this GT-6 window both fail
  // and leave the window unchanged.
  for (const Bytes* b : {&nothing, &gt10}) {
    const BankLoadResult r = d.LoadPatchDone(*b);
    EXPECT_FALSE(r);
    EXPECT_EQ(Names(d), std::vector<std::string>{"Mine"});
    EXPECT_FALSE(d.AllPatches()[0]->Deleted());
    EXPECT_FALSE(d.FileChanged());
  }
  // The two failed loads together raise a single message.
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, "Some patches have not been loaded");

  BankDocument& presets = rig.NewDocument();
  // A window of presets refuses a reply from the unit and keeps its two patches.
  ASSERT_TRUE(presets.LoadPresets(-kGT6));
  EXPECT_FALSE(presets.LoadPatchDone(FileOf({MakeBankPatch(kGT6, 0, 1, "Six").get()})));
  EXPECT_EQ(presets.AllPatches().size(), 2u);
}

}  // namespace
}  // namespace tnr::testing
