#pragma once
// A bank document with recording stand-ins for everything it uses of the program.
#include <gtest/gtest.h>

#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../files/FilesTestSupport.h"
#include "../files/ReportTestSupport.h"
#include "../support/FixtureProgramData.h"
#include "../support/PatchMessages.h"
#include "bank/BankDocument.h"
#include "files/PatchFileWriter.h"
#include "midi/PatchSenders.h"
#include "model/PatchLayout.h"

namespace tnr::testing {

struct SentPatch {
  int32_t model;
  int32_t address;
  std::string name;
  std::array<uint8_t, kPatchBytes> bytes;
};

// Without the program's sender, the rig is the link the record judges by: its output by name.
class RecordingUnit : public UnitSender, public UnitLine {
 public:
  bool OutputChosen() const override { return forward ? forward->OutputChosen() : outputChosen; }
  bool SendPatch(const cPatch& patch, int32_t address) override {
    sent.push_back({patch.PatchFormat(), address, patch.Name(), patch.Patch()});
    if (forward) return forward->SendPatch(patch, address);
    // As the link's patch senders do: a whole patch in the temporary patch is what the unit plays,
    // nobody's patch until its sender names it.
    if (address == EditTempAddress(patch.PatchFormat())) Playing().Record(patch.PatchFormat(), patch.Patch());
    return true;
  }
  // The program's one record of what the unit plays, which the editor keeps too: the forward's,
  // or the one the rig shares with its editor, else the rig's own.
  UnitPlaying& Playing() override { return forward ? forward->Playing() : record ? *record : playing; }
  std::string OutputName() const override { return outputName; }
  bool outputChosen = true;
  std::string outputName = "Out";
  std::vector<SentPatch> sent;
  UnitSender* forward = nullptr;  // the program's sender, for tests against a unit
  UnitPlaying* record = nullptr;  // the record of an editor's link, for rigs with the editor
  UnitPlaying playing{*this};
};

// The captions of the other open windows.
class CaptionList : public WindowCaptions {
 public:
  bool CaptionInUse(const std::string& caption, const BankDocument& self) const override {
    for (const BankDocument* d : documents)
      if (d != &self && d->Caption() == caption) return true;
    return others.count(caption) > 0;
  }
  // The files of the documents listed, by their disk names, and of `otherFiles` (path: caption).
  std::string WindowShowingFile(const std::string& path, const BankDocument& self) const override {
    for (const BankDocument* d : documents)
      if (d != &self && !d->DiskName().empty() && d->DiskName() == path) return d->Caption();
    const auto it = otherFiles.find(path);
    return it == otherFiles.end() ? std::string() : it->second;
  }
  std::vector<const BankDocument*> documents;
  std::set<std::string> others;
  std::map<std::string, std::string> otherFiles;
};

// Every event, as a line of text, in order.
class EventLog : public BankObserver {
 public:
  void LayoutChanged() override { events.push_back("layout"); }
  void CaptionChanged() override { events.push_back("caption"); }
  void CurrentCellChanged(int32_t b, int32_t p) override {
    events.push_back("current from " + std::to_string(b) + "," + std::to_string(p));
  }
  void BoxChanged(int32_t b, int32_t p) override {
    events.push_back("box " + std::to_string(b) + "," + std::to_string(p));
  }
  void AllBoxesChanged() override { events.push_back("boxes"); }
  void DetailsChanged(int32_t b, int32_t p) override {
    events.push_back("details " + std::to_string(b) + "," + std::to_string(p));
  }
  void BinStateChanged(bool full) override { events.push_back(full ? "bin full" : "bin empty"); }
  void CurrentPatchChanged(const cPatch& p) override { events.push_back("changed " + p.Name()); }
  void ModelConverted(int32_t from) override {
    events.push_back("converted from " + std::to_string(from));
  }
  void CommandsChanged() override { events.push_back("commands"); }
  bool Has(const std::string& e) const {
    for (const auto& x : events)
      if (x == e) return true;
    return false;
  }
  std::vector<std::string> events;
};

// The program around bank documents: data tables, store, messages, reports, unit, captions.
struct BankRig {
  ProgramData data = MakeFixtureProgramData(4);
  SystemDataStore store;
  RecordedMessages messages;
  KeptText reports;
  RecordingUnit unit;
  CaptionList captions;
  CountingQuestion question{true};
  BankServices services{data,
                        store,
                        messages,
                        reports,
                        unit,
                        captions,
                        question,
                        [] { return std::string("Tester"); },
                        [] { return 45000.5; }};
  std::vector<std::unique_ptr<BankDocument>> docs;

  BankDocument& NewDocument() {
    docs.push_back(std::make_unique<BankDocument>(services));
    captions.documents.push_back(docs.back().get());
    return *docs.back();
  }
};

// A patch of `model` at (bank, num) named `name`, its other used bytes a pattern of the place.
inline std::unique_ptr<cPatch> MakeBankPatch(int32_t model, int32_t bank, int32_t num,
                                             const std::string& name = "") {
  auto p = std::make_unique<cPatch>();
  p->SetPatchFormat(model);
  p->SetOriginalPatchFormat(model);
  p->SetBank(bank);
  p->SetNum(num);
  for (int i = 0; i <= LastByteOf(model); ++i)
    p->SetData(i, static_cast<uint8_t>((i + bank * 7 + num) % 100));
  p->SetName(name.empty() ? "B" + std::to_string(bank) + "P" + std::to_string(num) : name);
  return p;
}

// The one patch of a fixture file, numbered (bank, num).
inline cPatch FixturePatch(const char* file, int32_t bank, int32_t num) {
  Targets t;
  CountingQuestion yes;
  EXPECT_TRUE(t.Parse(ReadFixture(file), yes));
  EXPECT_EQ(t.patches.size(), 1u);
  cPatch p = *t.patches.front();
  p.SetBank(bank);
  p.SetNum(num);
  return p;
}

// The patch written as the DT1 messages of a patch file at its user place (or the temporary
// patch for bank 128), as a patch file holds it.
inline void AppendPatchFile(Bytes& out, const cPatch& p) {
  WritePatchMessages(out, p, PatchPlaceAddress(p.PatchFormat(), p.Bank(), p.num()));
}

}  // namespace tnr::testing
