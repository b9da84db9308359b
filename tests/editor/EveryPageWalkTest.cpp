// Every page of every model as the user reaches it on the real editor window: a walk through
// every block selector, every choice of every type selector (scrolling where the list is long),
// every pedal and assign choice and both go buttons of the GT-10 pre-amp page reaches exactly the
// page codes of the routing table, each built without a skipped row; a picture of each page, a
// folder per model, with the program's font, and no caption cut or written over another. And the
// GT-10 noise suppressor page showing the patch's category: what it sends. A caption that heads a
// single knob ("Effect", "Direct") says whose level the knob sets, as the units' facts name it.
#include <QLineEdit>
#include <QScrollBar>
#include <map>
#include <set>

#include "../support/HwFacts.h"
#include "PageNavigation.h"
#include "PageValidator.h"
#include "PagePictures.h"
#include "controls/Button.h"
#include "controls/DblVSlider.h"
#include "controls/ImageButton.h"
#include "model/AddressMap.h"

namespace tnr::testing {
namespace {

// The caption "Effect" or "Direct" over one knob heads it: the two read as one name ("Effect" over
// "Level"). The knob sets a level, the heading's ("Effect", "Direct Level") or the block's (the
// GT-10 guitar simulator's "Level"), as the facts name its byte, and its name does not say the
// heading again. Checked on the models whose names follow the facts.
std::vector<std::string> HeadingProblems(EditForm& e, const PageRoute& route) {
  std::vector<std::string> out;
  if (route.model != kGT8 && route.model != kGT10) return out;
  static const std::map<int32_t, std::map<int, FactsRow>> facts{{kGT8, ReadFactsRows(kGT8)},
                                                                 {kGT10, ReadFactsRows(kGT10)}};
  const std::map<int, FactsRow>& rows = facts.at(route.model);
  const std::string code = std::to_string(route.code) + ": ";
  for (const PageRow& row : PageRowsOf(route)) {
    if (row.kind != RowKind::kCaption || !row.noLines || !(row.models & MaskOf(route.model))) continue;
    if (row.text != "Effect" && row.text != "Direct") continue;
    const QLabel* heading = e.Label2[static_cast<size_t>(row.element)];
    if (heading->isHidden()) continue;
    // The knob name right under it.
    const QLabel* name = nullptr;
    size_t knob = 0;
    for (size_t k = 0; k < e.Label1.size(); ++k) {
      const QLabel* l = e.Label1[k];
      const QRect g = l->geometry();
      if (l->isHidden() || g.right() < heading->x() || g.left() > heading->geometry().right()) continue;
      if (g.top() < heading->geometry().bottom() - 4 || g.top() > heading->geometry().bottom() + 16) continue;
      name = l;
      knob = k;
    }
    const std::string caption = heading->text().toStdString();
    if (!name) {
      out.push_back(code + "\"" + caption + "\" heads no knob");
      continue;
    }
    const std::string shown = name->text().toStdString();
    if (shown.rfind(caption, 0) == 0) out.push_back(code + "\"" + caption + "\" heads \"" + shown + "\"");
    const auto fact = rows.find(e.RKnob1[knob]->TFormat());
    std::string param = fact == rows.end() ? "" : fact->second.param;
    param = param.substr(param.find(':') + 1);
    const bool level = param == caption || param == caption + " Level" || (caption == "Effect" && param == "Level");
    if (!level)
      out.push_back(code + "\"" + caption + "\" heads \"" + shown + "\", which sets \"" + param + "\"");
  }
  return out;
}

// Every knob and fader of the window shows the name of the byte it sets, as the facts name it.
std::vector<std::string> NameProblems(const ProgramData& data, EditForm& e, int32_t model, int32_t code) {
  std::vector<std::string> out;
  const auto check = [&](const std::string& what, const QWidget* control, int32_t b, const QLabel* name) {
    if (!control || !name || control->isHidden() || name->isHidden() || b < 0 || b >= PageModel::TableSize(model))
      return;
    if (std::string problem = NameProblem(data, model, b, name->text().toStdString()); !problem.empty())
      out.push_back(std::to_string(code) + ": " + what + " " + problem);
  };
  for (size_t k = 0; k < e.RKnob1.size(); ++k)
    check("knob " + std::to_string(k), e.RKnob1[k], e.RKnob1[k] ? e.RKnob1[k]->TFormat() : -1, e.Label1[k]);
  for (size_t k = 0; k < e.VSlider1.size(); ++k)
    check("fader " + std::to_string(k), e.VSlider1[k], e.VSlider1[k] ? e.VSlider1[k]->TFormat() : -1, e.Label3[k]);
  return out;
}

// The value texts a range fader shown cuts, over the whole of its range (both ends write their
// values alike, in boxes of one size).
std::vector<std::string> CutRangeValues(DblVSlider* d) {
  std::vector<std::string> out;
  if (!d || d->isHidden()) return out;
  const QRect box = d->DrawnParts()[1];
  const int32_t kept = d->MinValue();
  for (int32_t v = 0; v <= d->Max(); ++v) {
    d->SetMinValue(v);
    if (std::string c = ValueBoxCut(d->font(), d->Text(0), box); !c.empty())
      out.push_back(d->objectName().toStdString() + " " + c);
  }
  d->SetMinValue(kept);
  return out;
}

// Every value text of every knob and fader shown, over the whole of its range, stands whole in
// its value box at the program font, as the box sets it; and the box keeps within the page's
// frame and clear of what the rest of the page draws.
std::vector<std::string> CutValues(EditForm& e, int32_t code) {
  std::vector<std::string> out;
  const std::string page = std::to_string(code) + ": ";
  const std::vector<DrawnPart> parts = DrawnParts(e);
  const QRect inside = e.FXFrame->rect().adjusted(2, 2, -2, -2);
  // Where every value box may grow, pixels of the page.
  std::vector<std::pair<const QWidget*, QRect>> rooms;
  // (The boxes: a knob's or fader's last part, a range fader's second and third.)
  const auto add = [&](const auto* c, size_t first, size_t count) {
    if (!c || c->isHidden()) return;
    const std::vector<QRect> drawn = c->DrawnParts();
    for (size_t i = first; i < first + count; ++i) rooms.emplace_back(c, drawn[i].translated(c->pos()));
  };
  for (const RKnob* k : e.RKnob1) add(k, k->DrawnParts().size() - 1, 1);
  for (const VSlider* v : e.VSlider1) add(v, 1, 1);
  for (const DblVSlider* d : {e.DblVSlider1, e.DblVSlider2}) add(d, 1, 2);
  // The box (all the room it may grow into) within the frame, a pixel clear of what others draw
  // and of the rooms of the other boxes.
  const auto clear = [&](const QWidget* control, const QRect& box, const std::string& what) {
    const QRect placed = box.translated(control->pos());
    if (!inside.contains(placed)) out.push_back(page + "the value box of " + what + " reaches the page's edge");
    for (const DrawnPart& p : parts)
      if (p.place != control->geometry() && p.Within(placed.adjusted(-1, -1, 1, 1)))
        out.push_back(page + "the value box of " + what + " runs into " + p.what);
    for (const auto& [other, room] : rooms)
      if (other != control && room.intersects(placed.adjusted(-1, -1, 1, 1)))
        out.push_back(page + "the value box of " + what + " may grow into another's");
  };
  const auto check = [&](auto* control, const std::string& what) {
    if (!control || control->isHidden()) return;
    const QRect box = control->DrawnParts().back();
    const int32_t kept = control->Value();
    for (int32_t v = control->Min(); v <= control->Max(); ++v) {
      control->SetValue(v);
      if (std::string c = ValueBoxCut(control->font(), control->Text(), box); !c.empty())
        out.push_back(page + what + " " + c);
    }
    control->SetValue(kept);
    clear(control, box, what);
  };
  for (size_t k = 0; k < e.RKnob1.size(); ++k) check(e.RKnob1[k], "knob " + std::to_string(k));
  for (size_t k = 0; k < e.VSlider1.size(); ++k) check(e.VSlider1[k], "fader " + std::to_string(k));
  for (DblVSlider* d : {e.DblVSlider1, e.DblVSlider2}) {
    for (std::string& c : CutRangeValues(d)) out.push_back(page + std::move(c));
    if (!d || d->isHidden()) continue;
    for (int end : {1, 2}) clear(d, d->DrawnParts()[static_cast<size_t>(end)], d->objectName().toStdString());
  }
  return out;
}

struct PageWalk {
  const ProgramData& data;
  EditForm& e;
  int32_t model;
  std::set<int32_t>& reached;
  std::vector<std::string>& problems;
  std::vector<QImage> shots;

  void Visit(const std::string& how) {
    const EditorState& s = e.State();
    const int32_t code = s.PageCode;
    const PageRoute* r = FindPageRoute(ProgramPageRoutes(), code);
    if (!r || r->model != model) {
      problems.push_back(how + " shows " + std::to_string(code) + ", no page of the model");
      return;
    }
    for (const PageBuildStep& step : s.page.LastBuild())
      if (step.skipped) problems.push_back(std::to_string(code) + ": row " + std::to_string(step.row) + " " + step.why);
    if (!reached.insert(code).second) return;
    for (std::string& c : CrowdedCaptions(e, code)) problems.push_back(std::move(c));
    for (std::string& c : CaptionsOverControls(e, code)) problems.push_back(std::move(c));
    for (std::string& c : HeadingProblems(e, *r)) problems.push_back(std::move(c));
    for (std::string& c : NameProblems(data, e, model, code)) problems.push_back(std::move(c));
    for (std::string& c : NeedlesslySmallNames(e, code)) problems.push_back(std::move(c));
    for (std::string& c : CutValues(e, code)) problems.push_back(std::move(c));
    // The type selector's captions are whole; where they are short names, the full name shows on
    // hover.
    for (size_t i = 0; i < e.SubFxLabel.size(); ++i) {
      const CheckLabel* l = e.SubFxLabel[i];
      if (!e.SubFxFrame->isVisible() || l->isHidden()) continue;
      if (QFontMetrics(l->font()).horizontalAdvance(l->text()) > l->width())
        problems.push_back(std::to_string(code) + ": type choice \"" + l->text().toStdString() + "\" is cut");
      if ((model == kGT8 || model == kGT10) && s.TypeSelectorKind >= 0 &&
          TypeSelectorKindOf(s.TypeSelectorKind)->largestFirst >= 0 &&
          (l->toolTip().isEmpty() || l->toolTip() != e.SubFxImage[i]->toolTip()))
        problems.push_back(std::to_string(code) + ": type choice \"" + l->text().toStdString() + "\" has no full name");
    }
    const QString folder = QString(TNR_PICTURE_DIR) + QString("/every-page/gt%1").arg(model);
    QDir().mkpath(folder);
    QImage shot = e.grab().toImage();
    EXPECT_TRUE(shot.save(folder + QString("/%1.png").arg(code)));
    shots.push_back(std::move(shot));
  }
};

TEST(EveryPage, TheWalkReachesEveryCodeOfTheRoutingTable) {
  PagePictureRig rig;
  EditForm& e = rig.editor;
  UseProgramValueTexts(e, rig.formatter);
  std::set<int32_t> reached;
  std::vector<std::string> problems;
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(model);
    auto& f = rig.UserForm(model, {});
    cPatch patch = FixturePatch(FixtureOf(model), 0, 0);
    // The GT-10 patch uses the custom pre-amp and speaker on both channels: the pre-amp page shows
    // both of its go buttons.
    if (model == kGT10)
      for (auto [i, v] : {std::pair{144, 39}, std::pair{155, 9}, std::pair{176, 39}, std::pair{187, 9}})
        patch.SetData(i, static_cast<uint8_t>(v));
    f.Document().AppendPatch(std::make_unique<cPatch>(patch));
    f.Document().RebuildPatchMap();
    rig.Open(f, 0, 0);
    ASSERT_EQ(e.State().Model, model);
    e.show();
    // The type selector takes clicks once the window's lock-out after its activation is over.
    rig.midi.clock.Advance(EditorState::kLockOutMs);
    EditorState& s = e.State();
    PageWalk walk{rig.data, e, model, reached, problems, {}};
    for (size_t b = 0; b < e.OnOff2.size(); ++b) {
      if (!e.OnOff2[b]) continue;
      const std::string block = "block " + std::to_string(b);
      // A click on the block selected would switch the block off.
      if (s.SelectedBlock != static_cast<int32_t>(b)) QTest::mouseClick(e.OnOff2[b], Qt::LeftButton);
      walk.Visit(block);
      for (int32_t t = 0; t < TypeChoiceCount(e); ++t) {
        const std::string clicked = ClickTypeChoice(e, t);
        if (!clicked.empty()) problems.push_back(block + ": " + clicked);
        walk.Visit(block + " choice " + std::to_string(t));
      }
      if (s.PageCode == 1003) {
        // Each "Edit" leads to the customize page, and its "Back" to the pre-amp page again.
        for (int go : {0, 1}) {
          if (!Shown(e.GoButton[static_cast<size_t>(go)])) {
            problems.push_back("1003: go button " + std::to_string(go) + " hidden");
            continue;
          }
          QTest::mouseClick(e.GoButton[static_cast<size_t>(go)], Qt::LeftButton);
          walk.Visit("go button " + std::to_string(go));
          EXPECT_EQ(s.PageCode, 1004);
          EXPECT_EQ(e.GoLabel[0]->text(), "Back");
          QTest::mouseClick(e.GoButton[0], Qt::LeftButton);
          walk.Visit("back");
          EXPECT_EQ(s.PageCode, 1003);
        }
      }
    }
    SavePictureSheet(walk.shots, QString("every-page/gt%1.png").arg(model));
    e.hide();
  }
  std::set<int32_t> routed;
  for (const PageRoute& r : ProgramPageRoutes()) routed.insert(r.code);
  std::vector<int32_t> missing, extra;
  std::set_difference(routed.begin(), routed.end(), reached.begin(), reached.end(), std::back_inserter(missing));
  std::set_difference(reached.begin(), reached.end(), routed.begin(), routed.end(), std::back_inserter(extra));
  EXPECT_EQ(missing, std::vector<int32_t>{});
  EXPECT_EQ(extra, std::vector<int32_t>{});
  EXPECT_EQ(reached.size(), 249u);
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

// The target range of the pedal and assign pages writes every value of every target whole: each
// target of each model picked from the lists as the user picks it.
TEST(EveryPage, TheTargetRangeWritesEveryValueOfEveryTargetWhole) {
  PagePictureRig rig;
  EditForm& e = rig.editor;
  UseProgramValueTexts(e, rig.formatter);
  std::vector<std::string> problems;
  std::set<int32_t> swept;
  const auto pick = [](QComboBox* c, int i) {
    c->setCurrentIndex(i);
    emit c->activated(i);
  };
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(model);
    ASSERT_NO_FATAL_FAILURE(ShowFieldPatch(rig, model));
    // The block of the pedal and assign pages.
    const auto assign = std::find_if(ProgramPageRoutes().begin(), ProgramPageRoutes().end(),
                                     [&](const PageRoute& r) { return r.model == model && IsAssignGroup(r.group); });
    ASSERT_NE(assign, ProgramPageRoutes().end());
    if (e.State().SelectedBlock != assign->block) QTest::mouseClick(e.OnOff2[assign->block], Qt::LeftButton);
    for (int32_t choice = 0; choice < TypeChoiceCount(e); ++choice) {
      ASSERT_EQ(ClickTypeChoice(e, choice), "");
      const int32_t code = e.State().PageCode;
      if (!Shown(e.DblVSlider2) || !Shown(e.Combo3) || !swept.insert(code).second) continue;
      std::set<std::string> seen;
      int targets = 0;
      for (int b = 0; b < e.Combo1->count(); ++b) {
        pick(e.Combo1, b);
        for (int g = 0; g < (e.Combo2->isEnabled() ? e.Combo2->count() : 1); ++g) {
          if (e.Combo2->isEnabled()) pick(e.Combo2, g);
          for (int t = 0; t < e.Combo3->count(); ++t, ++targets) {
            pick(e.Combo3, t);
            for (std::string& c : CutRangeValues(e.DblVSlider2))
              if (seen.insert(c).second)
                problems.push_back(std::to_string(code) + ": " + e.Combo3->currentText().toStdString() + ": " + c);
          }
        }
      }
      EXPECT_GT(targets, 100) << code;
    }
    e.hide();
  }
  // The expression and control pedal pages and the assign page of each model.
  EXPECT_EQ(swept, (std::set<int32_t>{329, 330, 331, 526, 527, 528, 635, 636, 637, 867, 1081}));
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

// Looking sends nothing: every block's page, every pedal and assign page and both pre-amp pages
// of the GT-10 shown, for two patches of each model one after the other, and not one message
// leaves for the unit (the first click of the double click plays the patch through the bank
// window, not through the editor's output).
TEST(EveryPage, LookingAtThePagesSendsNothing) {
  EditorRig rig;
  EditForm& e = rig.editor;
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(model);
    auto& f = rig.UserForm(model, {});
    for (int k = 0; k < 2; ++k) {
      cPatch p = FixturePatch(FixtureOf(model), 0, k);
      // GT-10 patches of two user categories, on neither of which the category selector stands.
      if (model == kGT10) p.SetData(16, static_cast<uint8_t>(k == 0 ? 5 : 3));
      f.Document().AppendPatch(std::make_unique<cPatch>(p));
    }
    f.Document().RebuildPatchMap();
    for (int k = 0; k < 2; ++k) {
      rig.Open(f, 0, k);
      e.show();
      rig.midi.clock.Advance(EditorState::kLockOutMs);
      EditorState& s = e.State();
      for (size_t b = 0; b < e.OnOff2.size(); ++b) {
        if (!e.OnOff2[b] || e.OnOff2[b]->isHidden()) continue;
        if (s.SelectedBlock != static_cast<int32_t>(b)) QTest::mouseClick(e.OnOff2[b], Qt::LeftButton);
        // The pedal and assign choices only show their pages; a type choice would be an edit.
        const TypeSelectorKind* kind = TypeSelectorKindOf(s.TypeSelectorKind);
        if (kind && kind->typeByte < 0) {
          for (int32_t t = 0; t < TypeChoiceCount(e); ++t) EXPECT_EQ(ClickTypeChoice(e, t), "");
        }
        if (s.PageCode == 1003)
          for (int go : {0, 1, 0}) QTest::mouseClick(e.GoButton[static_cast<size_t>(go)], Qt::LeftButton);
      }
      rig.midi.clock.Advance(MidiLink::kLiveMs);
      rig.midi.clock.RunUntilIdle(60000);
      EXPECT_EQ(rig.midi.bus.SentMessages().size(), 0u) << "patch " << k;
      rig.midi.bus.ClearSent();
    }
    e.hide();
  }
}

// ---- the GT-10 category on the noise suppressor page ----

struct CategoryPages {
  EditorRig rig;
  TestForm& form = rig.UserForm(kGT10, {});

  // Patches whose category bytes are `categories`, in bank 0 from place 0 on.
  explicit CategoryPages(std::vector<int> categories) {
    for (size_t k = 0; k < categories.size(); ++k) {
      cPatch p = FixturePatch("gt10/patch-2045-1.syx", 0, static_cast<int32_t>(k));
      p.SetData(16, static_cast<uint8_t>(categories[k]));
      form.Document().AppendPatch(std::make_unique<cPatch>(p));
    }
    form.Document().RebuildPatchMap();
  }
  EditForm& E() { return rig.editor; }
  void Open(int32_t place) {
    rig.Open(form, 0, place);
    E().show();
  }
  void Click(int block) { QTest::mouseClick(E().OnOff2[static_cast<size_t>(block)], Qt::LeftButton); }
  // The data sets of byte 16 that left the output since the last call.
  std::vector<std::vector<uint8_t>> CategorySends() {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    const std::vector<uint8_t> head = CategorySet(0);
    std::vector<std::vector<uint8_t>> out;
    for (const auto& m : rig.midi.bus.SentMessages())
      if (m.bytes.size() == head.size() && std::equal(head.begin(), head.end() - 3, m.bytes.begin())) out.push_back(m.bytes);
    rig.midi.bus.ClearSent();
    return out;
  }
  std::vector<uint8_t> CategorySet(int c) {
    const std::vector<uint8_t> data{static_cast<uint8_t>(c)};
    return rig.midi.link.BuildMessage(ParamIndexToAddress(16, E().State().PatchBaseAddress, kGT10), data, kGT10,
                                      MidiLink::kDataSet);
  }
};

constexpr int kNoiseSuppressorBlock = 12;

TEST(NoiseSuppressorPage, ShowsThePatchsCategoryAndSendsItOnlyWhenTheUserMovesTheSelector) {
  CategoryPages w({5, 3});
  w.Open(0);
  w.CategorySends();
  w.Click(kNoiseSuppressorBlock);
  ASSERT_EQ(w.E().State().PageCode, 1080);
  // The selector stood elsewhere: it shows the category, and showing sends nothing.
  EXPECT_EQ(w.E().CategorySelect->value(), 14);
  EXPECT_EQ(w.CategorySends(), std::vector<std::vector<uint8_t>>{});
  w.Click(0);
  w.Click(kNoiseSuppressorBlock);
  EXPECT_EQ(w.CategorySends(), std::vector<std::vector<uint8_t>>{});
  // The next patch opens on the same page: category 3 stands at 16, nothing sent.
  w.Open(1);
  ASSERT_EQ(w.E().State().PageCode, 1080);
  EXPECT_EQ(w.E().CategorySelect->value(), 16);
  EXPECT_EQ(w.E().State().EditBuffer[16], 3);
  EXPECT_EQ(w.CategorySends(), std::vector<std::vector<uint8_t>>{});
  // The user moves it: the category is stored and sent once.
  QTest::mouseClick(w.E().CategorySelect, Qt::LeftButton, {}, QPoint(w.E().CategorySelect->width() / 2, 3));
  EXPECT_EQ(w.E().State().EditBuffer[16], 4);
  EXPECT_EQ(w.CategorySends(), (std::vector<std::vector<uint8_t>>{w.CategorySet(4)}));
}

// A category byte the unit does not have (a file's 25) puts the selector at its end without
// running its choice: the byte is neither written nor sent, and stays 25 in the bank window too.
TEST(NoiseSuppressorPage, ACategoryOutsideTheSelectorIsNeitherWrittenNorSent) {
  CategoryPages w({5, 25});
  w.Open(0);
  w.Click(kNoiseSuppressorBlock);
  w.CategorySends();
  w.Open(1);
  ASSERT_EQ(w.E().State().PageCode, 1080);
  EXPECT_EQ(w.E().CategorySelect->value(), 0);
  EXPECT_EQ(w.E().State().EditBuffer[16], 25);
  EXPECT_EQ(w.CategorySends(), std::vector<std::vector<uint8_t>>{});
  // Esc in the category entry leaves it so.
  w.E().Category->setFocus();
  QTest::keyClick(w.E().Category, Qt::Key_Escape);
  EXPECT_EQ(w.E().State().EditBuffer[16], 25);
  EXPECT_EQ(w.CategorySends(), std::vector<std::vector<uint8_t>>{});
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  EXPECT_EQ(w.form.Document().onePatch(2)->Data(16), 25);
}

}  // namespace
}  // namespace tnr::testing
