// The effect chain on the real editor window: captions and on states from the edit buffer, the
// reordering drops of every kind (the GT-10's branches and its pre-amp channels), the distance a
// press must move to start a drag, and boxes dragged with the mouse on the chain frame; pictures
// of the GT-10's and the GT-8's chain.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <fstream>
#include <sstream>

#include "../bank/PictureRig.h"
#include "EditorRig.h"
#include "midi/PatchSenders.h"

namespace tnr::testing {
namespace {

bool Shows(const QLabel* l, const QPixmap& p) { return l->pixmap().toImage() == p.toImage(); }

// A patch of `model` in the editor with its chain bytes set to `chain`, the chain drawn and its
// frame shown.
template <typename Rig = EditorRig>
struct Chain {
  Rig rig;
  TestForm* form = nullptr;
  Chain(int32_t model, std::vector<uint8_t> chain, std::vector<std::pair<int, uint8_t>> bytes = {}) {
    form = &rig.UserForm(model, {{0, 0, false, "CHAIN"}});
    cPatch& p = *form->Document().AllPatches().front();
    const ChainBytes* c = ChainBytesOf(model);
    for (size_t i = 0; i < chain.size(); ++i) p.SetData(c->first + static_cast<int>(i), chain[i]);
    for (auto [i, v] : bytes) p.SetData(i, v);
    rig.Open(*form, 0, 0);
    E().show();
    E().MasterFrame->show();
    RunHook(E().Hooks().DrawEffectChain);
  }
  EditForm& E() { return rig.editor; }
  EditorState& S() { return rig.editor.State(); }
  EffectChain& C() { return rig.editor.Commands().chain; }
  std::vector<uint8_t> Order() const {
    const ChainBytes* c = ChainBytesOf(rig.editor.State().Model);
    auto b = rig.editor.State().EditBuffer.begin() + c->first;
    return {b, b + c->positions};
  }
  // The marker a drag of box s over marker t shows.
  int MarkerOver(int16_t t, int16_t s) {
    C().FxDropImage_DragEnter(t, s);
    for (int k = 0; k < 4; ++k)
      if (Shows(E().FxDropImage[t], E().ChainInsert[k])) return k;
    return -1;
  }
};

std::vector<uint8_t> Iota(int n) {
  std::vector<uint8_t> v;
  for (int i = 0; i < n; ++i) v.push_back(static_cast<uint8_t>(i));
  return v;
}

TEST(EffectChain, RowDropsMoveTheBoxBeforeTheMarker) {
  struct Row {
    int16_t s, t;
    std::vector<uint8_t> order;
    int marker;
  } rows[] = {
      {2, 6, {0, 1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11}, kMarkerInsert},
      {5, 2, {0, 1, 5, 2, 3, 4, 6, 7, 8, 9, 10, 11}, kMarkerInsert},
      {4, 4, Iota(12), kMarkerNoChange},
      {4, 5, Iota(12), kMarkerNoChange},
      {4, 3, {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11}, kMarkerInsert},
      {0, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}, kMarkerInsert},
  };
  for (const Row& r : rows) {
    Chain w(kGT3, Iota(12));
    EXPECT_EQ(w.MarkerOver(r.t, r.s), r.marker) << r.s << " " << r.t;
    w.C().FxDropImage_DragDrop(r.t, r.s);
    EXPECT_EQ(w.Order(), r.order) << r.s << " " << r.t;
    EXPECT_FALSE(w.S().ChainDragging);
    EXPECT_TRUE(Shows(w.E().FxDropImage[r.t], w.E().ChainInsert[0]));
  }
}

// Captions name the block's effect (its type for blocks with types) from the model's effect name
// table; the GT-5's switches are bits.
TEST(EffectChain, CaptionsAndOnStatesFollowTheEditBuffer) {
  Chain w(kGT5, Iota(15), {{2, 2}, {3, 0}, {24, 1}});
  EditForm& e = w.E();
  EXPECT_EQ(e.FxMaster[0]->text(), "T6.1");   // block 0, type 1
  EXPECT_EQ(e.FxMaster[4]->text(), "T6.7");   // c + 3
  EXPECT_EQ(e.FxMaster[14]->text(), "T6.27");
  // Block 5 is bit value 2 of byte 2.
  EXPECT_TRUE(Shows(e.FxBox[5], e.FxBoxImage[1]));
  EXPECT_TRUE(Shows(e.FxBox[4], e.FxBoxImage[0]));
  EXPECT_TRUE(Shows(e.FxBox[0], e.FxBoxImage[0]));
  // The element without a switch is always on.
  EXPECT_TRUE(Shows(e.FxBox[14], e.FxBoxImage[1]));
  // The name entry shows the name, set while the page counts as loading.
  EXPECT_EQ(e.NameEntry->text(), "CHAIN");
  EXPECT_FALSE(w.S().PageLoading);
}

// The GT-10's chain: comp, OD, split, pre-amp A, EQ | pre-amp B, FX1 on the lower branch, merge,
// then the rest on the main line.
const std::vector<uint8_t> kGT10Chain{0, 1, 16, 2, 4, 67, 69, 17, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(EffectChain, GT10DrawsItsBranchesWithCaptionsRestartingAboveAtEachRow) {
  Chain w(kGT10, kGT10Chain);
  EXPECT_EQ(w.C().SplitPosition, 2);
  EXPECT_EQ(w.C().BranchBStart, 5);
  EXPECT_EQ(w.C().MergePosition, 7);
  EditForm& e = w.E();
  EXPECT_FALSE(e.FxBox[2]->isVisibleTo(&e));
  EXPECT_FALSE(e.FxBox[7]->isVisibleTo(&e));
  // Rows: main line, upper branch, lower branch, main line again.
  const int rowOf[] = {645, 645, 0, 315, 315, 975, 975, 0, 645, 645};
  const bool above[] = {true, false, false, true, false, true, false, false, true, false};
  for (int i : {0, 1, 3, 4, 5, 6, 8, 9}) {
    EXPECT_EQ(e.FxBox[i]->y(), rowOf[i] / kTwipsPerPixel) << i;
    EXPECT_EQ(e.FxMaster[i]->y(), (rowOf[i] + (above[i] ? -225 : 300)) / kTwipsPerPixel) << i;
  }
  // The lower branch starts where the upper one does.
  EXPECT_EQ(e.FxBox[5]->x(), e.FxBox[3]->x());
  // Channel B's caption is its own entry (code 3 without the branch bit).
  EXPECT_EQ(e.FxMaster[5]->text(), "T110.4");
}

TEST(EffectChain, GT10DropsSetAndClearTheBranchBitAndKeepThePreampChannelsOnTheirBranches) {
  struct Row {
    int16_t s, t;
    std::vector<uint8_t> order;
  };
  std::vector<uint8_t> eqLower = kGT10Chain;
  eqLower[4] = 67, eqLower[5] = 4 | 64;
  std::vector<uint8_t> fx1Upper = kGT10Chain;
  fx1Upper[5] = 5, fx1Upper[6] = 67;
  const Row rows[] = {
      {4, 6, eqLower},           // onto the lower branch: the bit set
      {6, 19, fx1Upper},         // the end of the upper branch: the bit cleared
      {3, 6, kGT10Chain},        // channel A not onto the lower branch
      {3, 0, kGT10Chain},        // nor onto the main line
      {5, 3, kGT10Chain},        // channel B not onto the upper branch
      {5, 18, kGT10Chain},       // nor past the end of the chain
  };
  for (const Row& r : rows) {
    Chain w(kGT10, kGT10Chain);
    const bool refused = r.order == kGT10Chain;
    EXPECT_EQ(w.MarkerOver(r.t, r.s), refused ? kMarkerRefused : kMarkerInsert) << r.s << " " << r.t;
    w.C().FxDropImage_DragDrop(r.t, r.s);
    EXPECT_EQ(w.Order(), r.order) << r.s << " " << r.t;
  }
  // Channel B may go to the end of the lower branch (the merge's marker).
  Chain w(kGT10, kGT10Chain);
  EXPECT_TRUE(w.C().ChainMoveAllowed(5, 7));
  EXPECT_TRUE(w.C().ChainMoveAllowed(3, 4));
}

// With nothing on the lower branch, it still begins at the merge: an effect dropped there goes
// onto it, and the end of the upper branch keeps its own marker.
TEST(EffectChain, GT10EmptyLowerBranchStillTakesADrop) {
  const std::vector<uint8_t> chain{0, 1, 16, 2, 4, 5, 17, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 3};
  Chain w(kGT10, chain);
  EXPECT_EQ(w.C().BranchBStart, 6);
  EXPECT_EQ(w.C().MergePosition, 6);
  EXPECT_EQ(w.E().FxDropImage[6]->y(), (975 - 345) / kTwipsPerPixel);
  w.C().FxDropImage_DragDrop(6, 8);
  std::vector<uint8_t> want = chain;
  want[6] = 7 | 64, want[7] = 17, want[8] = 6;
  EXPECT_EQ(w.Order(), want);
}

// The address of a parameter in the unit's temporary patch, as the published facts of the model
// give it (-1 when they have no such row).
int32_t FactAddress(int32_t model, const std::string& block, const std::string& parameter) {
  std::ifstream in(std::string(TNR_HWFACTS_DIR) + "/gt" + std::to_string(model) + ".tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string address, b, p;
    std::getline(row, address, '\t');
    std::getline(row, b, '\t');
    std::getline(row, p, '\t');
    if (b != block || p != parameter) continue;
    int32_t a = 0;
    std::istringstream bytes(address);
    for (std::string x; bytes >> x;) a = a << 8 | std::stoi(x, nullptr, 16);
    return a;
  }
  return -1;
}

// The messages that left the output since the last call, the queue run empty.
template <typename Rig>
std::vector<std::vector<uint8_t>> SentSince(Rig& rig) {
  rig.midi.clock.Advance(MidiLink::kLiveMs);
  rig.midi.clock.RunUntilIdle(60000);
  std::vector<std::vector<uint8_t>> out;
  for (const auto& m : rig.midi.bus.SentMessages()) out.push_back(m.bytes);
  rig.midi.bus.ClearSent();
  return out;
}

// A drop that changes the order reaches the unit at once, as every other edit does: one data set
// of the whole chain at the chain's address in the unit's temporary patch, through the queue. A
// drop that changes nothing sends nothing.
TEST(EffectChain, ADropSendsTheNewOrderToTheUnit) {
  {
    Chain w(kGT10, kGT10Chain);
    SentSince(w.rig);
    const int32_t address = FactAddress(kGT10, "CHAIN", "Chain position 1");
    ASSERT_EQ(address, 0x60000B00);
    ASSERT_EQ(FactAddress(kGT10, "CHAIN", "Chain position 18"), address + 17);
    // The mouse drags the EQ onto the lower branch.
    EditForm& e = w.E();
    QWidget* box = e.FxBox[4];
    QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
    const QPoint over = box->mapFrom(e.MasterFrame, e.FxDropImage[6]->geometry().center() + QPoint(0, 8));
    QTest::mouseMove(box, over);
    ASSERT_TRUE(w.S().ChainDragging);
    // Until the release nothing goes.
    EXPECT_EQ(w.rig.midi.link.TxQueueCount(), 0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, over);
    std::vector<uint8_t> order = kGT10Chain;
    order[4] = 67, order[5] = 4 | 64;
    ASSERT_EQ(w.Order(), order);
    EXPECT_EQ(SentSince(w.rig),
              (std::vector<std::vector<uint8_t>>{w.rig.midi.link.BuildMessage(address, order, kGT10, kDT1)}));
    // Refused, or onto its own place: nothing.
    w.C().FxDropImage_DragDrop(6, 3);
    w.C().FxDropImage_DragDrop(9, 9);
    EXPECT_EQ(w.Order(), order);
    EXPECT_EQ(SentSince(w.rig), std::vector<std::vector<uint8_t>>{});
  }
  {
    Chain w(kGT8, Iota(14));
    SentSince(w.rig);
    const int32_t address = FactAddress(kGT8, "CHAIN", "Chain position 1");
    ASSERT_EQ(address, 0x0D001100);
    ASSERT_EQ(FactAddress(kGT8, "CHAIN", "Chain position 14"), address + 13);
    w.C().FxDropImage_DragDrop(1, 5);
    const std::vector<uint8_t> order{0, 5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13};
    ASSERT_EQ(w.Order(), order);
    EXPECT_EQ(SentSince(w.rig),
              (std::vector<std::vector<uint8_t>>{w.rig.midi.link.BuildMessage(address, order, kGT8, kDT1)}));
  }
  {
    // The GT-5 takes its whole temporary patch, as at its other live edits.
    Chain w(kGT5, Iota(15));
    SentSince(w.rig);
    w.C().FxDropImage_DragDrop(0, 3);
    std::vector<uint8_t> order = Iota(15);
    std::rotate(order.begin(), order.begin() + 3, order.begin() + 4);
    ASSERT_EQ(w.Order(), order);
    LoopLink expected;
    SendTempPatchGT5(expected.link, w.S().EditBuffer, EditTempAddress(kGT5));
    EXPECT_TRUE(expected.link.OpenMIDIOutput());
    expected.clock.RunUntilIdle(60000);
    std::vector<std::vector<uint8_t>> want;
    for (const auto& m : expected.bus.SentMessages()) want.push_back(m.bytes);
    ASSERT_GT(want.size(), 1u);
    EXPECT_EQ(SentSince(w.rig), want);
  }
}

TEST(EffectChain, ADragStartsFortyFiveTwipsAwayAndNotOnAPreset) {
  Chain w(kGT8, Iota(14));
  EffectChain& c = w.C();
  c.FxBox_MouseDown(3, 1000, 500);
  EXPECT_FALSE(c.FxBox_MouseMove(3, true, 1030, 500));
  EXPECT_FALSE(c.FxBox_MouseMove(3, false, 1040, 540));
  EXPECT_TRUE(c.FxBox_MouseMove(3, true, 1040, 540));
  EXPECT_TRUE(w.S().ChainDragging);
  c.EndChainDrag();
  EXPECT_FALSE(w.S().ChainDragging);

  EditorRig rig;
  TestForm& presets = rig.PresetForm(kGT8);
  rig.Open(presets, presets.Document().FirstPresetBank(), 0);
  EffectChain& p = rig.editor.Commands().chain;
  p.FxBox_MouseDown(3, 1000, 500);
  EXPECT_FALSE(p.FxBox_MouseMove(3, true, 1100, 600));
}

QPoint Centre(QWidget* w, QWidget* in) { return w->mapTo(in, w->rect().center()); }

// The mouse on the chain frame: the GT-10's EQ dragged onto the lower branch, the marker under the
// pointer showing the move is allowed; a release off the markers ends the drag unchanged.
TEST(EffectChainWindow, AGT10BoxDraggedOntoTheLowerBranch) {
  Chain w(kGT10, kGT10Chain);
  EditForm& e = w.E();
  QWidget* box = e.FxBox[4];
  const QPoint start = box->rect().center();
  QTest::mousePress(box, Qt::LeftButton, {}, start);
  // Two pixels are 30 twips: not yet a drag.
  QTest::mouseMove(box, start + QPoint(2, 0));
  EXPECT_FALSE(w.S().ChainDragging);
  const QPoint over = box->mapFrom(e.MasterFrame, Centre(e.FxDropImage[6], e.MasterFrame) + QPoint(0, 8));
  QTest::mouseMove(box, over);
  EXPECT_TRUE(w.S().ChainDragging);
  EXPECT_TRUE(Shows(e.FxDropImage[6], e.ChainInsert[kMarkerInsert]));
  QTest::mouseRelease(box, Qt::LeftButton, {}, over);
  std::vector<uint8_t> want = kGT10Chain;
  want[4] = 67, want[5] = 4 | 64;
  EXPECT_EQ(w.Order(), want);
  EXPECT_FALSE(w.S().ChainDragging);

  // Dropped on the bare frame: nothing moves.
  QWidget* fx = e.FxBox[9];
  QTest::mousePress(fx, Qt::LeftButton, {}, fx->rect().center());
  const QPoint bare = fx->mapFrom(e.MasterFrame, QPoint(e.MasterFrame->width() - 5, e.MasterFrame->height() - 5));
  QTest::mouseMove(fx, bare);
  EXPECT_TRUE(w.S().ChainDragging);
  QTest::mouseRelease(fx, Qt::LeftButton, {}, bare);
  EXPECT_EQ(w.Order(), want);
  EXPECT_FALSE(w.S().ChainDragging);
}

// The program losing the activation while a box is dragged ends the drag: the markers go back to
// rest and the release drops nothing.
TEST(EffectChainWindow, ADragEndsWhenTheProgramIsDeactivated) {
  Chain w(kGT8, Iota(14));
  EditForm& e = w.E();
  QWidget* box = e.FxBox[2];
  QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
  const QPoint over = box->mapFrom(e.MasterFrame, Centre(e.FxDropImage[8], e.MasterFrame));
  QTest::mouseMove(box, over);
  ASSERT_TRUE(w.S().ChainDragging);
  ASSERT_TRUE(Shows(e.FxDropImage[8], e.ChainInsert[kMarkerInsert]));
  // The platform tells that the program is no longer the active one.
  emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(w.S().ChainDragging);
  EXPECT_TRUE(Shows(e.FxDropImage[8], e.ChainInsert[0]));
  QTest::mouseRelease(box, Qt::LeftButton, {}, over);
  EXPECT_EQ(w.Order(), Iota(14));
}

using ChainPictureRig = WithEditor<WithProgramLook<WithDetailsPanel<FormRig>>>;
using ChainFontRig = WithEditor<WithProgramFont<WithProgramLook<WithDetailsPanel<FormRig>>>>;

// Where a chain caption's text stands on the chain frame: its widest line, centred.
QRect CaptionInk(const QLabel* l) {
  const QFontMetrics m(l->font());
  int w = 0;
  for (const QString& line : l->text().split('\n')) w = std::max(w, m.horizontalAdvance(line));
  const QRect g = l->geometry();
  return {g.x() + (g.width() - w) / 2, g.y(), w, g.height()};
}

// The chain frame as the window paints it, on the window's band.
void SaveChainPicture(EditForm& e, const QString& name) {
  // As on a master page: no type selector and no parameter page.
  e.SubFxFrame->hide();
  e.FXFrame->hide();
  RunHook(e.Hooks().ShowPatchCategory);
  QDir().mkpath(TNR_PICTURE_DIR);
  EXPECT_TRUE(e.grab(e.MasterFrame->geometry()).save(QString(TNR_PICTURE_DIR) + "/" + name));
}

// Long effect names (the GT-10's "HARMONIST" and "PITCH SHIFTER", the GT-8's "Compressor" and
// "Ring Modulator") next to each other on the same side of the boxes: each caption is whole, set
// smaller and on two lines where it must, clear of the others and of the frame, and the full name
// shows on hover over the caption and the box.
TEST(EffectChainPictures, LongEffectNamesStayWholeAndShowOnHover) {
  struct Case {
    int32_t model;
    std::vector<uint8_t> chain;
    std::vector<std::pair<int, uint8_t>> types;
    int first, second;  // the positions of the two effects
    const char* picture;
  };
  const Case cases[] = {
      {kGT10, {0, 1, 16, 2, 4, 67, 17, 5, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15}, {{65, 0}, {257, 16}, {727, 15}}, 7, 9,
       "chain-gt10-long-names.png"},
      {kGT8, {0, 1, 7, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}, {{2, 0}, {132, 0}, {212, 12}}, 0, 2,
       "chain-gt8-long-names.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    Chain<ChainFontRig> w(c.model, c.chain, c.types);
    EditForm& e = w.E();
    for (int at : {c.first, c.second}) {
      const std::string full = w.C().ChainBoxCaption(static_cast<uint8_t>(c.chain[static_cast<size_t>(at)] & 63));
      ASSERT_GT(full.size(), 8u);
      EXPECT_EQ(e.FxMaster[at]->text().replace('\n', ' ').toStdString(), full);
      EXPECT_EQ(e.FxMaster[at]->toolTip().toStdString(), full);
      EXPECT_EQ(e.FxBox[at]->toolTip().toStdString(), full);
    }
    std::vector<const QLabel*> shown;
    for (const QLabel* l : e.FxMaster)
      if (l->isVisibleTo(&e) && !l->text().isEmpty()) shown.push_back(l);
    for (const QLabel* l : shown) {
      const QRect r = CaptionInk(l);
      EXPECT_LE(QFontMetrics(l->font()).lineSpacing() * (l->text().count('\n') + 1), l->height()) << l->text().toStdString();
      EXPECT_GE(r.left(), 0) << l->text().toStdString();
      EXPECT_LT(r.right(), e.MasterFrame->width()) << l->text().toStdString();
      EXPECT_GE(l->font().pointSizeF(), 6.5) << l->text().toStdString();
      for (const QLabel* o : shown) {
        const QRect both = r.adjusted(-1, 0, 1, 0).intersected(CaptionInk(o).adjusted(-1, 0, 1, 0));
        if (o != l) {
          EXPECT_FALSE(both.width() > 0 && both.height() > 2)
              << l->text().toStdString() << " runs into " << o->text().toStdString();
        }
      }
    }
    SaveChainPicture(e, c.picture);
  }
}

// The chain frames as a user meets them, drawn with the program's own data files: the GT-10's
// with both branches, and the GT-8's row.
TEST(EffectChainPictures, TheGT10AndGT8ChainFrames) {
  {
    Chain<ChainPictureRig> w(kGT10, kGT10Chain, {{16, 12}, {64, 1}, {65, 0}, {128, 1}, {129, 0}, {130, 0}, {256, 1}, {257, 3}, {726, 0}, {727, 0}});
    SaveChainPicture(w.E(), "chain-gt10.png");
    EXPECT_FALSE(w.E().FxMaster[3]->text().isEmpty());
  }
  {
    Chain<ChainPictureRig> w(kGT8, Iota(14), {{0, 1}, {2, 4}, {130, 1}, {132, 0}, {212, 2}});
    SaveChainPicture(w.E(), "chain-gt8.png");
    EXPECT_FALSE(w.E().FxMaster[0]->text().isEmpty());
  }
}

}  // namespace
}  // namespace tnr::testing
