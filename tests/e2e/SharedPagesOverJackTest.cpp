// The editor's pages over a real MIDI bus, for every model: a patch from the field double-clicked
// in its bank window, then each page reached by its block and type selector as the user reaches
// it (the pages several models share, then those only one model has). On each page a sample of
// its value controls (the first, the last and every two-byte one, and its first check object) is
// set as the user sets them, to its maximum and then its minimum; every control of the page with
// TNR_FULL_SWEEP=1. The GT-5 sends its whole patch for every change: one change a page there.
// After each page the unit's temporary patch equals the edit buffer byte for byte and every
// control shows what the patch holds.
#include <QApplication>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>

#include "../bank/PictureRig.h"
#include "../bank/SyxFormTestSupport.h"
#include "../editor/PageNavigation.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "UnitPatch.h"
#include "bank/UnitSender.h"
#include "controls/RKnob.h"
#include "controls/VSlider.h"
#include "controls/ImageButton.h"
#include "editor/EditForm.h"
#include "editor/TypeSelector.h"
#include "editor/PageLayout.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "model/TwoByteParameters.h"
#include "platform/QtLinkTimers.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

using testing::FormRig;
using testing::TestForm;

struct SweepCase {
  int32_t model;
  const char* fixture;
};

constexpr SweepCase kCases[] = {
    {kGT3, "gt3/patch-650-1.syx"},  {kGT5, "gt5/patch-654-1.syx"},   {kGT6, "gt6/patch-898-1.syx"},
    {kGT8, "gt8/patch-1241-1.syx"}, {kGT10, "gt10/patch-2045-1.syx"},
};

bool FullSweep() {
  const char* v = std::getenv("TNR_FULL_SWEEP");
  return v && std::string(v) == "1";
}

// The controls of the page that do not show what the patch holds.
std::string Mismatches(EditForm& e) {
  const EditorState& s = e.State();
  const auto byte = [&](int32_t i) { return static_cast<int32_t>(s.EditBuffer[static_cast<size_t>(i)]); };
  std::string out;
  for (size_t i = 0; i < e.RKnob1.size(); ++i) {
    const RKnob* k = e.RKnob1[i];
    if (k->isHidden() || k->TFormat() < 0 || k->TFormat() >= kPatchBytes) continue;
    const int32_t b = k->TFormat();
    const int32_t want = IsTwoByteParameter(b, s.Model) ? byte(b) * 128 + byte(b + 1) : byte(b);
    if (k->Value() != want)
      out += "knob " + std::to_string(i) + " on byte " + std::to_string(b) + " shows " + std::to_string(k->Value()) +
             ", the patch holds " + std::to_string(want) + "; ";
  }
  for (size_t i = 0; i < e.VSlider1.size(); ++i) {
    const VSlider* v = e.VSlider1[i];
    if (v->isHidden() || v->TFormat() < 0 || v->TFormat() >= kPatchBytes) continue;
    if (v->Value() != byte(v->TFormat()))
      out += "fader " + std::to_string(i) + " on byte " + std::to_string(v->TFormat()) + " shows " +
             std::to_string(v->Value()) + ", the patch holds " + std::to_string(byte(v->TFormat())) + "; ";
  }
  const auto checks = s.PageChecks();
  for (size_t i = 0; i < checks.size(); ++i) {
    const cCheckRadio* c = checks[i];
    if (!c || e.CheckImages[i].empty() || e.CheckImages[i][0]->isHidden()) continue;
    if (c->TFormat() < 0 || c->TFormat() >= kPatchBytes) continue;
    const int32_t b = byte(c->TFormat());
    const int32_t want = c->Last() < 1 ? (b != 0 ? 1 : 0) : std::min(b, c->Last());
    if (c->Selected() != want)
      out += "check " + std::to_string(i) + " on byte " + std::to_string(c->TFormat()) + " shows " +
             std::to_string(c->Selected()) + ", the patch holds " + std::to_string(b) + "; ";
  }
  return out;
}

// A knob or fader turned all the way up, then all the way down, as the wheel or a pedal turns it.
template <typename Control>
void UpThenDown(Control* c) {
  const int32_t span = c->Max() - c->Min();
  c->Scroll(span);
  c->Scroll(-span);
}

// A check box ticked then cleared; a radio group's last choice, then its first.
void LastThenFirst(cCheckRadio* c) {
  if (c->Last() < 1) {
    if (c->Selected() == 0) c->ClickOn(0);
    c->ClickOn(0);
    return;
  }
  c->ClickOn(static_cast<int16_t>(c->Last()));
  c->ClickOn(0);
}

// The controls set on the page; the number of settings made.
int SetControls(EditForm& e, bool every) {
  EditorState& s = e.State();
  int changes = 0;
  const auto before = s.EditBuffer;
  const auto moved = [&] { return s.EditBuffer != before; };
  // The GT-5 gets its whole patch for each change: the first value control, once.
  if (s.Model == kGT5) {
    const PageControlRef first = s.PageValueControls[0];
    if (s.PageValueCount > 0 && first.kind == PageControlKind::kKnob) {
      RKnob* k = e.RKnob1[static_cast<size_t>(first.index)];
      k->Scroll(k->Value() < k->Max() ? 1 : -1);
    } else if (s.PageValueCount > 0 && first.kind == PageControlKind::kSlider) {
      VSlider* v = e.VSlider1[static_cast<size_t>(first.index)];
      v->Scroll(v->Value() < v->Max() ? 1 : -1);
    }
    return moved() ? 1 : 0;
  }
  const int32_t count = s.PageValueCount;
  for (int32_t i = 0; i < count; ++i) {
    const PageControlRef c = s.PageValueControls[static_cast<size_t>(i)];
    const bool twoByte = c.kind == PageControlKind::kKnob &&
                         IsTwoByteParameter(e.RKnob1[static_cast<size_t>(c.index)]->TFormat(), s.Model);
    if (!every && i != 0 && i != count - 1 && !twoByte) continue;
    if (c.kind == PageControlKind::kKnob) UpThenDown(e.RKnob1[static_cast<size_t>(c.index)]);
    if (c.kind == PageControlKind::kSlider) UpThenDown(e.VSlider1[static_cast<size_t>(c.index)]);
    changes += 2;
  }
  const auto checks = s.PageChecks();
  for (size_t i = 0; i < checks.size(); ++i) {
    if (!checks[i] || e.CheckImages[i].empty() || e.CheckImages[i][0]->isHidden()) continue;
    if (checks[i]->TFormat() < 0) continue;  // "Edit" and "Back"
    LastThenFirst(checks[i]);
    changes += 2;
    if (!every) break;
  }
  return changes;
}

void PrintTo(const SweepCase& c, std::ostream* os) { *os << "GT-" << c.model; }

// The program over a real MIDI bus to a simulated unit of the model: its data files, a bank
// window holding a patch from the field (or those bytes as the test changed them), and the editor
// that the patch's double click opened, once the patch reached the unit's temporary patch.
// The messages the program sent, as its MIDI log writes them.
struct SentLines : MidiLogSink {
  std::vector<std::string> lines;
  void AddText(const std::string& line) override { lines.push_back(line); }
};

struct PagesSession {
  int argc = 1;
  char arg0[9] = "test_e2e";
  char* argv[1] = {arg0};
  QApplication app{argc, argv};
  int32_t model;
  QString name;
  e2e::SimProcess sim;
  RtMidiSystem midi{"tnr-e2e-pages"};
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  SentLines sent;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link{midi.Ports(), timers, store, settings, log, systemData};
  bool empty = false;
  std::string query;
  FormRig rig;
  LinkUnitSender sender{link};
  std::unique_ptr<EditForm> editor;
  TestForm* file = nullptr;
  QElapsedTimer clock;

  explicit PagesSession(int32_t m)
      : model(m), name(QString("gtsim-pages%1").arg(m)), sim(m, name, MidiLink::kSysExInterval) {}
  ~PagesSession() {
    rig.editor.forward = nullptr;
    rig.unit.forward = nullptr;
  }
  EditorState& S() { return editor->State(); }

  // The bus, the window of `bytes` and the editor on its first patch (fatal failures on the way).
  void Start(const std::vector<uint8_t>& bytes, const std::string& path) {
    ASSERT_TRUE(sim.Ready());
    log.window = &sent;
    log.logOut = true;
    ASSERT_TRUE(e2e::ChooseOutput(midi.Output(), (name + ":in").toStdString(), settings));
    link.AddQueueEmptyListener([this] { empty = true; });
    ASSERT_TRUE(link.OpenMIDIOutput());
    ASSERT_TRUE(sim.WaitConnected());
    const gtsim::Unit unit(model);
    const auto temps = unit.TempPatchAddresses();
    const auto at = std::find(temps.begin(), temps.end(), EditTempAddress(model));
    ASSERT_NE(at, temps.end());
    query = "patch temp " + std::to_string(at - temps.begin());

    // The program's own data files: the pages' names, ranges and choices.
    testing::LoadProgramData(rig.data);
    editor = std::make_unique<EditForm>(EditFormServices{link, timers, rig.data, rig.labelFont, rig.windows});
    rig.unit.forward = &sender;
    rig.editor.forward = editor.get();

    file = &rig.NewForm(model);
    SyxLoadRequest request;
    request.path = path;
    request.name = request.path;
    request.bytes = bytes;
    request.newWindowFormat = model;
    ASSERT_TRUE(file->LoadSyxFile(request));
    file->show();
    file->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(file));
    Open(0);
    // The type selector takes clicks once the window's lock-out after its activation is over.
    while (clock.elapsed() < 20000 && !S().SubFxChecks->Clickable())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  // The double click on the window's patch k: the first click plays the patch, the second opens
  // it in the editor; then every message of it is out and the unit holds it.
  void Open(size_t k) {
    const cPatch& patch = *file->Document().AllPatches()[k];
    const int32_t line = file->Document().BankToSlot(patch.Bank());
    empty = false;
    const QPoint box = file->Grid().BoxRect(line, patch.num()).center();
    QTest::mouseClick(&file->Grid(), Qt::LeftButton, {}, box);
    QTest::mouseDClick(&file->Grid(), Qt::LeftButton, {}, box);
    QTest::mouseRelease(&file->Grid(), Qt::LeftButton, {}, box);
    ASSERT_TRUE(editor->isVisible());
    clock.start();
    while (!empty && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(empty);
    ASSERT_EQ(e2e::TempPatchDiff(sim, query, e2e::UnitHex(S().EditBuffer, model), model), "");
  }

  // The messages the program sent to one patch byte's address while it ran for `ms` milliseconds
  // (the live value's wait and the queue's pace), counted from the last call.
  int SentTo(int32_t index, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const uint32_t a = static_cast<uint32_t>(ParamIndexToAddress(index, S().PatchBaseAddress, model));
    char text[24];
    std::snprintf(text, sizeof text, "12 %02X %02X %02X %02X ", a >> 24, (a >> 16) & 0x7F, (a >> 8) & 0x7F, a & 0x7F);
    const auto n = std::count_if(sent.lines.begin(), sent.lines.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; });
    sent.lines.clear();
    return static_cast<int>(n);
  }
};

// The page of a route, as the user reaches it: by its block and type or controller choice; the
// GT-10 customize page by the pre-amp page's "Edit" button, shown once the user moved the
// pre-amp type to the custom one.
std::string ReachAnyPage(EditForm& e, const PageRoute& r) {
  EditorState& s = e.State();
  if (r.code == 1004) {
    const PageRoute* preamp = FindPageRoute(ProgramPageRoutes(), 1003);
    if (std::string reached = testing::ReachPage(e, *preamp); !reached.empty()) return reached;
    if (e.GoButton[0]->isHidden()) {
      VSlider* type = e.VSlider1[0];
      type->Scroll(type->Max() - type->Value());
    }
    if (e.GoButton[0]->isHidden()) return "1003 shows no \"Edit\" button for the custom pre-amp";
    QTest::mouseClick(e.GoButton[0], Qt::LeftButton);
    return s.PageCode == 1004 ? "" : "the \"Edit\" button shows " + std::to_string(s.PageCode);
  }
  const TypeSelectorKind* k = nullptr;
  if (s.SelectedBlock != r.block || !(k = TypeSelectorKindOf(s.TypeSelectorKind)) || k->typeByte >= 0)
    return testing::ReachPage(e, r);
  // A controller choice: the one that shows the page.
  for (int32_t c = 0; c < testing::TypeChoiceCount(e) && s.PageCode != r.code; ++c)
    if (std::string clicked = testing::ClickTypeChoice(e, c); !clicked.empty()) return clicked;
  return s.PageCode == r.code ? "" : "no controller choice shows " + std::to_string(r.code);
}

void SweepPages(PagesSession& p, bool modelOnly) {
  EditForm& editor = *p.editor;
  EditorState& s = p.S();
  const bool every = FullSweep();
  const auto start = std::chrono::steady_clock::now();
  int pages = 0, moves = 0;
  for (const PageRoute& r : ProgramPageRoutes()) {
    if (r.model != p.model || IsAssignGroup(r.group) || IsModelOnlyGroup(r.group) != modelOnly) continue;
    // The assign block's pages are reached through its selector: select the block first.
    if (modelOnly && s.SelectedBlock != r.block) QTest::mouseClick(editor.OnOff2[static_cast<size_t>(r.block)], Qt::LeftButton);
    const std::string reached = modelOnly ? ReachAnyPage(editor, r) : testing::ReachPage(editor, r);
    if (!reached.empty()) {
      ADD_FAILURE() << "page " << r.code << ": " << reached;
      continue;
    }
    ++pages;
    moves += SetControls(editor, every);
    EXPECT_EQ(e2e::TempPatchDiff(p.sim, p.query, e2e::UnitHex(s.EditBuffer, p.model), p.model), "") << "page " << r.code;
    EXPECT_EQ(Mismatches(editor), "") << "page " << r.code;
  }
  EXPECT_GT(pages, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("GT-%d: %d %s pages, %d settings made (%s), %.1f s\n", p.model, pages,
              modelOnly ? "model-only" : "shared", moves, every ? "every control" : "a sample", seconds);
}

class SharedPagesOverJack : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SharedPagesOverJack, EveryPageReachedAndEditedLandsInTheUnit) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const SweepCase& c = GetParam();
  PagesSession p(c.model);
  p.Start(testing::ReadFixture(c.fixture), std::string(TNR_FIXTURES_DIR) + "/" + c.fixture);
  if (HasFatalFailure()) return;
  SweepPages(p, false);
}

// The pages only one model has, the same way: the master pages with their chain, the pedal and
// assign pages, the GT-10 customize page.
class ModelPagesOverJack : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ModelPagesOverJack, EveryPageReachedAndEditedLandsInTheUnit) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const SweepCase& c = GetParam();
  PagesSession p(c.model);
  p.Start(testing::ReadFixture(c.fixture), std::string(TNR_FIXTURES_DIR) + "/" + c.fixture);
  if (HasFatalFailure()) return;
  SweepPages(p, true);
}

// A GT-10 file of user patches 1, 2, ... made from one patch's messages, byte 16 (the category)
// of each patch set: every message moved to the patch's user address, its checksum made again.
std::vector<uint8_t> WithCategories(const std::vector<uint8_t>& one, const std::vector<int>& categories) {
  constexpr size_t kAddress = 7;                 // after F0 41 dev 00 00 2F 12
  constexpr size_t kCategoryAt = kAddress + 4 + 16;  // the first message's 17th data byte
  std::vector<uint8_t> out;
  for (size_t k = 0; k < categories.size(); ++k) {
    std::vector<uint8_t> patch = one;
    patch[kCategoryAt] = static_cast<uint8_t>(categories[k]);
    for (size_t start = 0; start < patch.size();) {
      const size_t end = static_cast<size_t>(std::find(patch.begin() + static_cast<std::ptrdiff_t>(start), patch.end(), 0xF7) -
                                             patch.begin());
      if (end >= patch.size()) break;
      patch[start + kAddress] = 0x10;
      patch[start + kAddress + 1] = static_cast<uint8_t>(k);
      int sum = 0;
      for (size_t i = start + kAddress; i + 1 < end; ++i) sum += patch[i];
      patch[end - 1] = static_cast<uint8_t>((128 - sum % 128) % 128);
      start = end + 1;
    }
    out.insert(out.end(), patch.begin(), patch.end());
  }
  return out;
}

// The noise suppressor page sets the category selector to the patch's category and sends nothing:
// the unit has the category with the patch, on every open, also a category the selector cannot
// stand for (a file's 25).
TEST(ModelPagesOverJack, TheNoiseSuppressorPageShowsTheCategoryAndSendsNothing) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  PagesSession p(kGT10);
  const char* fixture = "gt10/patch-2045-1.syx";
  p.Start(WithCategories(testing::ReadFixture(fixture), {5, 3, 25}), "categories.syx");
  if (HasFatalFailure()) return;
  ASSERT_EQ(p.file->Document().AllPatches().size(), 3u);
  EditForm& e = *p.editor;
  const auto tempCategory = [&p] { return p.sim.Ask("read 60000010 1"); };
  constexpr int kBlock = 12, kCategory = 16;
  p.SentTo(kCategory, 0);
  QTest::mouseClick(e.OnOff2[kBlock], Qt::LeftButton);
  ASSERT_EQ(p.S().PageCode, 1080);
  EXPECT_EQ(e.CategorySelect->value(), 14);
  EXPECT_EQ(p.SentTo(kCategory, 1500), 0);
  EXPECT_EQ(tempCategory(), "05");
  QTest::mouseClick(e.OnOff2[0], Qt::LeftButton);
  QTest::mouseClick(e.OnOff2[kBlock], Qt::LeftButton);
  EXPECT_EQ(p.SentTo(kCategory, 1500), 0);
  // The next patch opens on the same page: the selector moves and sends nothing.
  p.Open(1);
  if (HasFatalFailure()) return;
  ASSERT_EQ(p.S().PageCode, 1080);
  EXPECT_EQ(p.SentTo(kCategory, 1500), 0);
  EXPECT_EQ(tempCategory(), "03");
  EXPECT_EQ(e.CategorySelect->value(), 16);
  // A patch of category 25: the unit has it with the patch, and the page sends nothing of it.
  p.Open(2);
  if (HasFatalFailure()) return;
  ASSERT_EQ(p.S().PageCode, 1080);
  EXPECT_EQ(p.SentTo(kCategory, 1500), 0);
  EXPECT_EQ(tempCategory(), "19");
  EXPECT_EQ(p.S().EditBuffer[16], 25);
  EXPECT_EQ(e.CategorySelect->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, SharedPagesOverJack, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SweepCase>& i) {
                           return "GT" + std::to_string(i.param.model);
                         });
INSTANTIATE_TEST_SUITE_P(EveryModel, ModelPagesOverJack, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SweepCase>& i) {
                           return "GT" + std::to_string(i.param.model);
                         });

}  // namespace
}  // namespace tnr
