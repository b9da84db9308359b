// Patches dragged between bank windows as the program opens them: the source window's commands
// start the drag and finish it, the target window's own grid takes the drop as the toolkit
// delivers it.
#include "PatchListTestSupport.h"
#include "SyxFormTestSupport.h"
#include "controls/XPSlider.h"

namespace tnr::testing {
namespace {

constexpr Qt::KeyboardModifiers kShift{Qt::ShiftModifier};
constexpr Qt::KeyboardModifiers kExchangeKeys{Qt::ShiftModifier | Qt::ControlModifier};

// A drag from (bank line, patch; -1 the line) of one window dropped at `at` on another window's
// grid; the source finishes with what the drop answered, as its grid does when the toolkit's
// drag returns. Answers the drop's action.
Qt::DropAction DragToWindow(FormRig& rig, SyxForm& from, int32_t bank, int32_t patch,
                            SyxForm& to, QPoint at, Qt::KeyboardModifiers keys) {
  EXPECT_TRUE(from.Commands().BeginDrag(bank, patch));
  const auto mime = MimeOfBlock(from.Commands().DragData());
  const Qt::DropAction action = DropOn(to.Grid(), *mime, at, keys).action;
  const DropEffect answered = action == Qt::CopyAction   ? DropEffect::kCopy
                              : action == Qt::MoveAction ? DropEffect::kMove
                                                         : DropEffect::kNone;
  from.Commands().CompleteDropPatch(bank, patch, rig.drag.CompletedEffect(answered));
  EXPECT_FALSE(rig.clipboard.HoldsBlock());
  return action;
}

// The names of the live patches of a window, in cell order.
std::vector<std::string> LiveNames(const BankDocument& d) {
  std::vector<std::string> names;
  for (int32_t line = 0; line <= d.BankLineCount(); ++line)
    for (int32_t num = 0; num < 5; ++num)
      if (const cPatch* p = LiveAt(d, line, num)) names.push_back(p->Name());
  return names;
}

// A line moved into a window that has fewer boxes for it: the target places what it has boxes
// for, and the source keeps the rest live, so that no patch of the line is lost.
TEST(SyxFormDrop, ALineMovedWhereFewerBoxesTakeItLeavesTheRestInItsWindow) {
  using V = std::vector<std::string>;
  const struct {
    const char* what;
    int32_t from, to;
    std::vector<Place> line;  // the source's line 1
    int32_t toLine;
    Qt::DropAction action;
    V target;  // the target line's boxes 0..3 afterwards
    V source;  // the source's line 1, boxes 0..4, afterwards
  } cases[] = {
      {"a GT-5 line into a GT-6 window", kGT5, kGT6,
       {{1, 0, false, "S0"}, {1, 1, false, "S1"}, {1, 2, false, "S2"}, {1, 3, false, "S3"},
        {1, 4, false, "S4"}},
       2, Qt::MoveAction, V{"S0", "S1", "S2", "S3"}, V{"", "", "", "", "S4"}},
      {"a line onto another window's temporary line", kGT6, kGT6,
       {{1, 0, false, "S0"}, {1, 1, false, "S1"}, {1, 2, false, "S2"}, {1, 3, false, "S3"}},
       35, Qt::MoveAction, V{"S0", "", "", ""}, V{"", "S1", "S2", "S3", ""}},
      {"a GT-5 line whose patch has no box in a GT-6 window", kGT5, kGT6, {{1, 4, false, "S4"}},
       2, Qt::IgnoreAction, V{"", "", "", ""}, V{"", "", "", "", "S4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FormRig rig;
    TestForm& a = rig.UserForm(c.from, c.line);
    TestForm& b = rig.UserForm(c.to, {});
    // The target's grid scrolled to its last lines, where the temporary line is.
    b.ScrollBar().SetValue(b.ScrollBar().Max());
    const QPoint at = LabelPoint(b.Grid(), c.toLine);
    EXPECT_EQ(DragToWindow(rig, a, 1, -1, b, at, kShift), c.action);
    for (int32_t j = 0; j < 4; ++j) EXPECT_EQ(NameAt(b.Document(), c.toLine, j), c.target[j]) << j;
    for (int32_t j = 0; j < 5; ++j) EXPECT_EQ(NameAt(a.Document(), 1, j), c.source[j]) << j;
    // Every patch of the line is live in one window or the other.
    V live = LiveNames(a.Document());
    for (const std::string& n : LiveNames(b.Document())) live.push_back(n);
    V moved;
    for (const Place& p : c.line) moved.push_back(p.name);
    EXPECT_EQ(Sorted(live), Sorted(moved));
    EXPECT_EQ(b.Document().FileChanged(), c.action != Qt::IgnoreAction);
  }
}

// A preset window's patches never change, so nothing goes back there: Shift and Ctrl over a
// patch of a user window offer a copy, and the drop copies, its former patch to the dustbin.
TEST(SyxFormDrop, NoExchangeOutOfAPresetWindow) {
  FormRig rig;
  TestForm& presets = rig.PresetForm(kGT8);
  TestForm& w = rig.UserForm(kGT8, {{2, 1, false, "MINE"}});
  const size_t presetCount = presets.Document().AllPatches().size();
  const QPoint at = w.Grid().BoxRect(2, 1).center();

  ASSERT_TRUE(presets.Commands().BeginDrag(37, 3));
  const auto mime = MimeOfBlock(presets.Commands().DragData());
  EXPECT_EQ(HoverOver(w.Grid(), *mime, at, kExchangeKeys).action, Qt::CopyAction);
  LeaveDrag(w.Grid());
  presets.Commands().CompleteDropPatch(37, 3, DropEffect::kNone);

  EXPECT_EQ(DragToWindow(rig, presets, 37, 3, w, at, kExchangeKeys), Qt::CopyAction);
  EXPECT_EQ(NameAt(w.Document(), 2, 1), PlaceName(37, 3));
  EXPECT_EQ(DeletedNames(w.Document()), std::vector<std::string>{"MINE"});
  EXPECT_EQ(presets.Document().AllPatches().size(), presetCount);
  EXPECT_FALSE(presets.Document().FileChanged());
}

}  // namespace
}  // namespace tnr::testing
