// A dump from the unit received into a bank window the user has been working in.
#include <algorithm>
#include <functional>
#include <map>

#include "BankCommandsTestSupport.h"

namespace tnr::testing {
namespace {

using Window = CommandRig::Window;

// The patches as the unit sends them, one after the other.
Bytes DumpOf(const std::vector<std::unique_ptr<cPatch>>& patches) {
  Bytes out;
  for (const auto& p : patches) AppendPatchFile(out, *p);
  return out;
}

// The unit's patches of `model` at its first `count` places, named "Dump" and their number.
std::vector<std::unique_ptr<cPatch>> UnitPatches(int32_t model, int count) {
  const int perBank = model == kGT5 ? 5 : 4;
  std::vector<std::unique_ptr<cPatch>> out;
  for (int n = 0; n < count; ++n) {
    out.push_back(MakeBankPatch(model, n / perBank, n % perBank));
    out.back()->SetName("Dump " + out.back()->Number());
  }
  return out;
}

SyxLoadRequest Received(const Bytes& bytes) {
  SyxLoadRequest r;
  r.AlreadyInMemory = true;
  r.SetCreator = true;
  r.bytes = bytes;
  return r;
}

// A window opened from a file holding the patches.
Window& Opened(CommandRig& rig, const std::vector<std::unique_ptr<cPatch>>& patches) {
  BankDocument& d = rig.NewDocument();
  SyxLoadRequest r;
  r.path = "/home/user/sets/mine.syx";
  r.name = "mine.syx";
  const Bytes file = DumpOf(patches);
  r.bytes = file;
  EXPECT_TRUE(d.LoadSyxFile(r));
  return rig.Wrap(d);
}

std::vector<std::unique_ptr<cPatch>> Own(int32_t model, const std::vector<Place>& places) {
  std::vector<std::unique_ptr<cPatch>> out;
  for (const Place& p : places) out.push_back(MakeBankPatch(model, p.bank, p.num, p.name));
  return out;
}

// A record as the window holds it.
struct Record {
  std::string name;
  int32_t bank, num;
  bool deleted;
  int32_t model;
  bool operator==(const Record&) const = default;
};

std::vector<Record> Records(const BankDocument& d) {
  std::vector<Record> out;
  for (const auto& p : d.AllPatches()) out.push_back({p->Name(), p->Bank(), p->num(), p->Deleted(), p->PatchFormat()});
  return out;
}

// The position of the one record of that name; 0 when there is none or more than one.
int32_t PositionOf(const BankDocument& d, const std::string& name) {
  int32_t found = 0;
  for (size_t i = 0; i < d.AllPatches().size(); ++i) {
    if (d.AllPatches()[i]->Name() != name) continue;
    if (found != 0) return 0;
    found = static_cast<int32_t>(i + 1);
  }
  return found;
}

// Every live patch is alone in its place and is what the map shows there.
void ExpectOneLivePatchPerPlace(const BankDocument& d) {
  std::map<std::pair<int32_t, int32_t>, std::string> seen;
  for (size_t i = 0; i < d.AllPatches().size(); ++i) {
    const cPatch& p = *d.AllPatches()[i];
    if (p.Deleted()) continue;
    const auto place = std::make_pair(d.BankToSlot(p.Bank()), p.num());
    const auto [at, fresh] = seen.emplace(place, p.Name());
    EXPECT_TRUE(fresh) << "two live patches at " << p.Number() << ": " << at->second << ", " << p.Name();
    EXPECT_EQ(d.PatchDataPresent(place.first, place.second), static_cast<int32_t>(i + 1)) << p.Name();
  }
}

// A move of one patch inside the window, as a drag without keys makes it.
void MoveInside(CommandRig& rig, Window& w, int32_t fromLine, int32_t fromNum, int32_t toLine, int32_t toNum) {
  ASSERT_TRUE(w.commands.BeginDrag(fromLine, fromNum));
  const PatchClipBlock block = w.commands.DragData();
  const DropEffect effect = w.commands.DropOnGrid(toLine, toNum, block, DragKeys{}, true);
  ASSERT_EQ(effect, DropEffect::kMove);
  w.commands.CompleteDropPatch(fromLine, fromNum, rig.drag.CompletedEffect(effect));
}

TEST(BankReceive, ADumpIntoAWindowReplacesEachPlaceWhateverTheUserDidBefore) {
  const struct {
    const char* what;
    std::function<void(CommandRig&, Window&)> act;
  } cases[] = {
      {"nothing", [](CommandRig&, Window&) {}},
      {"Add in 1-2",
       [](CommandRig&, Window& w) {
         Click(w.doc, 0, 1);
         w.commands.ExecuteCommand(kCmdAdd);
         w.doc.AllPatches().back()->SetName("Added 1-2");
       }},
      {"a move of 4-1 onto 1-4",
       [](CommandRig& rig, Window& w) { MoveInside(rig, w, 3, 0, 0, 3); }},
      {"Insert patch at 1-1",
       [](CommandRig&, Window& w) {
         Click(w.doc, 0, 0);
         w.commands.ExecuteCommand(kCmdInsertPatch);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    Window& w = Opened(rig, Own(kGT8, {{0, 0, false, "Own 1-1"}, {0, 2, false, "Own 1-3"},
                                       {1, 1, false, "Own 2-2"}, {3, 0, false, "Own 4-1"}}));
    c.act(rig, w);
    // What was live where before the dump.
    std::vector<Record> before;
    for (const Record& r : Records(w.doc))
      if (!r.deleted) before.push_back(r);

    ASSERT_TRUE(w.doc.LoadSyxFile(Received(DumpOf(UnitPatches(kGT8, 8)))));
    EXPECT_EQ(w.doc.PatchFormat(), kGT8);
    ExpectOneLivePatchPerPlace(w.doc);
    for (int n = 0; n < 8; ++n) {
      const cPatch* p = LiveAt(w.doc, n / 4, n % 4);
      ASSERT_NE(p, nullptr) << n;
      EXPECT_EQ(p->Name(), "Dump " + p->Number());
      EXPECT_TRUE(p->NotSaved());
    }
    // The window's own patches: those the dump replaced are in the dustbin, the others live on.
    int keptLive = 0;
    for (const Record& was : before) {
      const int32_t position = PositionOf(w.doc, was.name);
      ASSERT_GT(position, 0) << was.name;
      const cPatch& p = *w.doc.AllPatches()[position - 1];
      EXPECT_EQ(p.Bank(), was.bank);
      EXPECT_EQ(p.num(), was.num);
      EXPECT_EQ(p.Deleted(), was.bank < 2) << was.name;
      keptLive += !p.Deleted();
    }
    EXPECT_EQ(w.doc.patchCount(), 8 + keptLive);
    EXPECT_TRUE(w.doc.FileChanged());
    EXPECT_TRUE(rig.messages.shown.empty());

    // Each replaced patch comes back from the dustbin in its place.
    for (const Record& was : before) {
      if (was.bank >= 2) continue;
      w.doc.UndeletePatch(PositionOf(w.doc, was.name));
      EXPECT_EQ(NameAt(w.doc, was.bank, was.num), was.name);
      ExpectOneLivePatchPerPlace(w.doc);
    }
  }
}

TEST(BankReceive, TheWindowKeepsItsModelAndConvertsOrRefusesOnlyWhatArrives) {
  {
    SCOPED_TRACE("GT-3 dump into a GT-10 window");
    CommandRig rig;
    Window& w = Opened(rig, Own(kGT10, {{2, 0, false, "Ten 3-1"}, {3, 1, false, "Ten 4-2"}, {0, 1, false, "Ten 1-2"}}));
    const std::vector<Record> own = Records(w.doc);
    const auto dump = UnitPatches(kGT3, 4);
    const BankLoadResult r = w.doc.LoadSyxFile(Received(DumpOf(dump)));
    ASSERT_TRUE(r);
    EXPECT_EQ(r.refusedPatches, 0);
    EXPECT_EQ(w.doc.PatchFormat(), kGT10);
    ASSERT_EQ(w.doc.AllPatches().size(), 7u);
    // Its own GT-10 patches stay GT-10 with their bytes; the one at 1-2 went to the dustbin.
    for (const Record& was : own) {
      const int32_t position = PositionOf(w.doc, was.name);
      ASSERT_GT(position, 0) << was.name;
      const cPatch& p = *w.doc.AllPatches()[position - 1];
      EXPECT_EQ(p.PatchFormat(), kGT10);
      EXPECT_EQ(p.Patch(), MakeBankPatch(kGT10, was.bank, was.num, was.name)->Patch());
      EXPECT_EQ(p.Deleted(), was.bank == 0);
    }
    for (int n = 0; n < 4; ++n) {
      const cPatch* p = LiveAt(w.doc, 0, n);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->PatchFormat(), kGT10);
      EXPECT_EQ(p->OriginalPatchFormat(), kGT3);
    }
    ExpectOneLivePatchPerPlace(w.doc);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "4 patches were converted to the GT-10 of this window");
  }
  {
    SCOPED_TRACE("GT-5 dump into a GT-6 window, which has four boxes a line");
    CommandRig rig;
    Window& w = Opened(rig, Own(kGT6, {{0, 0, false, "Six 1-1"}}));
    ASSERT_TRUE(w.doc.LoadSyxFile(Received(DumpOf(UnitPatches(kGT5, 5)))));
    EXPECT_EQ(w.doc.PatchFormat(), kGT6);
    EXPECT_EQ(NameAt(w.doc, 0, 0), "Dump 1-1-1");
    EXPECT_EQ(NameAt(w.doc, 0, 3), "Dump 1-1-4");
    EXPECT_EQ(NameAt(w.doc, 1, 0), "Dump 1-1-5");  // the first free box
    EXPECT_EQ(DeletedNames(w.doc), std::vector<std::string>{"Six 1-1"});
    ExpectOneLivePatchPerPlace(w.doc);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text,
              "5 patches were converted to the GT-6 of this window\r\n"
              "1 patch was numbered where the GT-6 has no place: moved to the first free one");
  }
  {
    SCOPED_TRACE("GT-10 dump into a GT-8 window");
    CommandRig rig;
    Window& w = Opened(rig, Own(kGT8, {{0, 0, false, "Eight 1-1"}}));
    Click(w.doc, 0, 0);
    const std::vector<Record> own = Records(w.doc);
    const BankLoadResult r = w.doc.LoadSyxFile(Received(DumpOf(UnitPatches(kGT10, 3))));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.refusedPatches, 3);
    EXPECT_EQ(Records(w.doc), own);
    EXPECT_EQ(w.doc.PatchFormat(), kGT8);
    EXPECT_EQ(w.doc.Caption(), "Patch - mine.syx");
    EXPECT_EQ(w.doc.CurrentBank(), 0);
    EXPECT_FALSE(w.doc.FileChanged());
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text,
              "Some patches have not been loaded\r\n(3 of a model that cannot be converted to the GT-8)");
  }
}

// A file of GT-10 data at addresses the program does not know, loaded into a window that holds a
// set, says so and leaves the window and the store as they were.
TEST(BankReceive, DataAtUnknownAddressesLeavesTheWindowAsItWas) {
  CommandRig rig;
  Window& w = Opened(rig, Own(kGT10, {{0, 0, false, "Own 1-1"}, {0, 2, false, "Own 1-3"}}));
  w.doc.SetFileChanged(false);
  const std::vector<Record> own = Records(w.doc);
  const std::vector<uint8_t> store(rig.store.Bytes().begin(), rig.store.Bytes().end());
  SyxLoadRequest r;
  r.path = "/home/user/sets/JC-120.syx";
  r.name = "JC-120.syx";
  const Bytes file = ReadFixture("gt10/unknown-area-2045-1.syx");
  r.bytes = file;
  EXPECT_FALSE(w.doc.LoadSyxFile(r));
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text,
            "This file holds GT-10 data at addresses the program does not know (the first is 30 00 00 00), "
            "so nothing was opened.");
  EXPECT_EQ(Records(w.doc), own);
  EXPECT_EQ(w.doc.FileName(), "mine.syx");
  EXPECT_FALSE(w.doc.FileChanged());
  EXPECT_TRUE(std::equal(store.begin(), store.end(), rig.store.Bytes().begin()));

  // Beside a patch it can place, the load takes the patch and says what it left out in the same
  // words as the conversion; the store stays as it was.
  Bytes mixed = DumpOf(Own(kGT3, {{0, 1, false, "Three 1-2"}}));
  mixed.insert(mixed.end(), file.begin(), file.end());
  r.name = "mixed.syx";
  r.bytes = mixed;
  rig.messages.shown.clear();
  ASSERT_TRUE(w.doc.LoadSyxFile(r));
  EXPECT_EQ(NameAt(w.doc, 0, 1), "Three 1-2");
  EXPECT_EQ(NameAt(w.doc, 0, 0), "Own 1-1");
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text,
            "1 patch was converted to the GT-10 of this window\r\n"
            "GT-10 data at addresses the program does not know (the first is 30 00 00 00) was left out.");
  EXPECT_TRUE(std::equal(store.begin(), store.end(), rig.store.Bytes().begin()));
}

TEST(BankReceive, ARefusedChecksumLeavesTheWindowAsItWas) {
  CommandRig rig;
  rig.question = CountingQuestion(false);
  Window& w = Opened(rig, Own(kGT8, {{0, 0, false, "Own 1-1"}, {0, 2, false, "Own 1-3"}, {1, 1, false, "Own 2-2"}}));
  Click(w.doc, 0, 1);
  w.commands.ExecuteCommand(kCmdAdd);
  Click(w.doc, 0, 1);
  ASSERT_GT(w.doc.currentPatchIndex(), 0);
  w.doc.SetFileChanged(false);
  const std::vector<Record> own = Records(w.doc);
  const BankDocument::Map map = w.doc.PatchMap();

  // Patches 1-1 to 1-4 arrive whole; a message of 2-1 is damaged.
  const auto dump = UnitPatches(kGT8, 8);
  Bytes bytes;
  for (size_t k = 0; k < dump.size(); ++k) {
    Bytes one;
    AppendPatchFile(one, *dump[k]);
    if (k == 4) {
      const size_t end = std::find(one.begin(), one.end(), 0xF7) - one.begin();
      one[end - 1] = static_cast<uint8_t>((one[end - 1] + 1) & 0x7F);
    }
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  EXPECT_FALSE(w.doc.LoadSyxFile(Received(bytes)));
  EXPECT_EQ(rig.question.asked, 1);
  EXPECT_EQ(Records(w.doc), own);
  EXPECT_EQ(w.doc.PatchMap(), map);
  EXPECT_EQ(w.doc.FileName(), "mine.syx");
  EXPECT_EQ(w.doc.DiskName(), "/home/user/sets/mine.syx");
  EXPECT_EQ(w.doc.Caption(), "Patch Set - mine.syx");
  EXPECT_FALSE(w.doc.FileChanged());
  // The selected box still names and acts on the patch it shows.
  EXPECT_EQ(w.doc.currentPatchIndex(), w.doc.PatchDataPresent(0, 1));
}

}  // namespace
}  // namespace tnr::testing
