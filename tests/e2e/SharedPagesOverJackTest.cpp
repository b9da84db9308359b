// The effect pages several models share, over a real MIDI bus, for every model: a patch from the
// field double-clicked in its bank window, then each shared page reached by its block and type
// selector as the user reaches it. On each page a sample of its value controls (the first, the
// last and every two-byte one, and its first check object) is set as the user sets them, to its
// maximum and then its minimum; every control of the page with TNR_FULL_SWEEP=1. The GT-5 sends
// its whole patch for every change: one change a page there. After each page the unit's
// temporary patch equals the edit buffer byte for byte and every control shows what the patch
// holds.
#include <QApplication>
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
#include "editor/EditForm.h"
#include "editor/PageLayout.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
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

class SharedPagesOverJack : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SharedPagesOverJack, EveryPageReachedAndEditedLandsInTheUnit) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const SweepCase& c = GetParam();
  const int32_t model = c.model;
  const bool every = FullSweep();
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  const QString name = QString("gtsim-pages%1").arg(model);
  e2e::SimProcess sim(model, name, MidiLink::kSysExInterval);
  ASSERT_TRUE(sim.Ready());
  RtMidiSystem midi("tnr-e2e-pages");
  MemorySettings store;
  MidiSettings settings;
  ASSERT_TRUE(e2e::ChooseOutput(midi.Output(), (name + ":in").toStdString(), settings));
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link(midi.Ports(), timers, store, settings, log, systemData);
  bool empty = false;
  link.AddQueueEmptyListener([&] { empty = true; });
  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(sim.WaitConnected());

  const gtsim::Unit unit(model);
  const auto temps = unit.TempPatchAddresses();
  const auto at = std::find(temps.begin(), temps.end(), EditTempAddress(model));
  ASSERT_NE(at, temps.end());
  const std::string query = "patch temp " + std::to_string(at - temps.begin());

  // The program's own data files: the pages' names, ranges and choices.
  FormRig rig;
  testing::LoadProgramData(rig.data);
  LinkUnitSender sender(link);
  EditForm editor(EditFormServices{link, timers, rig.data, rig.labelFont, rig.windows});
  struct Wiring {
    FormRig& rig;
    ~Wiring() {
      rig.editor.forward = nullptr;
      rig.unit.forward = nullptr;
    }
  } wiring{rig};
  rig.unit.forward = &sender;
  rig.editor.forward = &editor;

  TestForm& file = rig.NewForm(model);
  const testing::Bytes fileBytes = testing::ReadFixture(c.fixture);
  SyxLoadRequest request;
  request.path = std::string(TNR_FIXTURES_DIR) + "/" + c.fixture;
  request.name = request.path;
  request.bytes = fileBytes;
  request.newWindowFormat = model;
  ASSERT_TRUE(file.LoadSyxFile(request));
  const cPatch& patch = *file.Document().AllPatches().front();
  const int32_t line = file.Document().BankToSlot(patch.Bank());
  file.show();
  file.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&file));

  // The double click: the first click plays the patch, the second opens it in the editor.
  empty = false;
  const QPoint box = file.Grid().BoxRect(line, patch.num()).center();
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseDClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseRelease(&file.Grid(), Qt::LeftButton, {}, box);
  ASSERT_TRUE(editor.isVisible());
  EditorState& s = editor.State();
  QElapsedTimer clock;
  clock.start();
  while (!empty && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(empty);
  ASSERT_EQ(e2e::TempPatchDiff(sim, query, e2e::UnitHex(s.EditBuffer, model), model), "");
  // The type selector takes clicks once the window's lock-out after its activation is over.
  while (clock.elapsed() < 20000 && !s.SubFxChecks->Clickable())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  const auto start = std::chrono::steady_clock::now();
  int pages = 0, moves = 0;
  for (const PageRoute& r : ProgramPageRoutes()) {
    if (r.model != model || IsModelOnlyGroup(r.group) || IsAssignGroup(r.group)) continue;
    const std::string reached = testing::ReachPage(editor, r);
    if (!reached.empty()) {
      ADD_FAILURE() << "page " << r.code << ": " << reached;
      continue;
    }
    ++pages;
    moves += SetControls(editor, every);
    EXPECT_EQ(e2e::TempPatchDiff(sim, query, e2e::UnitHex(s.EditBuffer, model), model), "") << "page " << r.code;
    EXPECT_EQ(Mismatches(editor), "") << "page " << r.code;
  }
  EXPECT_GT(pages, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("GT-%d: %d pages, %d settings made (%s), %.1f s\n", model, pages, moves,
              every ? "every control" : "a sample", seconds);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, SharedPagesOverJack, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SweepCase>& i) {
                           return "GT" + std::to_string(i.param.model);
                         });

}  // namespace
}  // namespace tnr
