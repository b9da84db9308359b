// The details panel, the window's side of it, and the info windows, drawn offscreen.
#include <algorithm>

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "../support/LabelText.h"
#include "../support/QtTestSupport.h"
#include "PictureRig.h"
#include "bank/GlobalsForm.h"
#include "bank/PatchDetailsView.h"
#include "bank/PatchInfoForm.h"
#include "bank/SyxDetails.h"
#include "bank/UndeleteForm.h"
#include "controls/Button.h"
#include "convert/ConversionWarnings.h"
#include "model/ModelCodes.h"
#include "model/ValueFormatter.h"
#include "foundation/Themes.h"

namespace tnr::testing {
namespace {

// A sub-window that writes a byte of the current patch through the window, as the harmonist
// window does, and closes.
class WritingSubWindow : public InfoSubWindow {
 public:
  // The flag chooses which of the two writes exec makes. The log is shared with the rig, so the
  // rig must outlive every sub-window it makes.
  WritingSubWindow(QWidget* owner, Log& log, bool editsPatch) : InfoSubWindow(owner), log_(log), edits_(editsPatch) {}
  // This is called after the factory has logged "sub-window N", which gives the log order that the
  // notes test checks. It keeps the document so that exec can write through it.
  void SetInfo(BankDocument& w) override {
    log_.push_back("set info");
    window_ = &w;
  }
  bool EditsPatch() const override { return edits_; }
  // Returns at once, with no event loop, so PressButton finishes within the test. If SetInfo has
  // not run, both writes are skipped. Editing writes 99 into byte 5 of the current patch.
  // Otherwise it writes "changed" into file text 4 and leaves the patch alone.
  int exec() override {
    if (window_ && edits_) window_->SetData(5, 99);
    if (window_ && !edits_) window_->SetSysInfoText(4, "changed");
    return 0;
  }

 private:
  Log& log_;
  BankDocument* window_ = nullptr;
  bool edits_;
};

// Adds to the command rig what a details panel and its view take: themes, a font, a value
// formatter, a port count, and logs of the help topics and import origins reported.
struct PanelRig : CommandRig {
  TempSettings settings;
  // Built after settings because of the order the members are declared in, since it reads
  // settings.reg() while it is constructed.
  Themes themes{settings.reg(), SystemColours{}};
  ProgramFont font = SansFont();
  // Uses data and store from the base CommandRig, which is fully constructed before this member.
  ValueFormatter formatter{data, store};
  // Read through the services lambda on each call, so a test sets it just before SetMidiIndicator.
  int32_t ports = 0;
  std::vector<int32_t> helps;
  // Each import origin the view reports is appended here. Tests read back() to get the latest
  // report.
  std::vector<int32_t> importedFrom;
  // Read when the factory runs, so a change counts from the next PressButton on.
  bool subWindowEdits = true;
  // Every callback captures this, so the panels and views built from these services must not
  // outlive the rig.
  SyxDetailsServices services{themes, font, [this] { return ports; }, [this](int32_t t) { helps.push_back(t); },
                              [this](int32_t button, QWidget* owner) -> std::unique_ptr<InfoSubWindow> {
                                // Records the button number before the sub-window exists, so a
                                // test can tell whether a press reached the factory at all.
                                log.push_back("sub-window " + std::to_string(button));
                                return std::make_unique<WritingSubWindow>(owner, log, subWindowEdits);
                              }};
  // Owned here so that panels live as long as the rig. The views hold references to them.
  std::vector<std::unique_ptr<SyxDetails>> panels;
  std::vector<std::unique_ptr<PatchDetailsView>> views;

  PanelRig() { themes.SetShadingColours(); }
  // The views go first, then the panels they refer to, and both go before the services and the
  // base's windows that they use.
  ~PanelRig() {
    views.clear();
    panels.clear();
  }

  // Each call adds a new panel and view for the window's document. SetUp runs once, before the
  // panel is handed to the test.
  SyxDetails& Panel(Window& w) {
    panels.push_back(std::make_unique<SyxDetails>(services, w.doc));
    views.push_back(std::make_unique<PatchDetailsView>(w.doc, *panels.back(), w.commands, formatter,
                                                       [this](int32_t m) { importedFrom.push_back(m); }));
    views.back()->SetUp();
    return *panels.back();
  }
  // The bank line is turned into the document's slot before the cell is set. Then SelectPatch
  // refreshes the panel and, as the send count at 367 shows, plays the patch to the unit.
  void Select(Window& w, int32_t bank, int32_t patch) {
    w.doc.SetSelectedCell(w.doc.BankToSlot(bank), patch);
    w.doc.SelectPatch();
  }
};

// Clicks at (3, 3), inside even a small label, with a press and release of the given button.
void Release(QWidget* w, Qt::MouseButton button) {
  QTest::mouseClick(w, button, Qt::NoModifier, QPoint(3, 3));
}

// On a GT-5 the rows report model block numbers, not row numbers. Row 5 ("EQ") gives 7 and row 9's
// state gives 12.
TEST(SyxDetails, BlockRowsReportTheModelsBlockNumbers) {
  PanelRig rig;
  auto& gt5 = rig.UserWindow(kGT5, {{0, 0}});
  SyxDetails& panel = rig.Panel(gt5);
  std::vector<int32_t> reported;
  QObject::connect(&panel, &SyxDetails::EditPatch, [&](int32_t n) { reported.push_back(n); });
  Release(panel.RowName(5), Qt::LeftButton);   // "EQ"
  Release(panel.RowState(9), Qt::LeftButton);  // "Reverb"
  EXPECT_EQ(reported, (std::vector<int32_t>{7, 12}));
  EXPECT_EQ(panel.RowName(5)->text(), "EQ");

  // On the GT-6 and GT-10 row 9 is unused: its name is empty, its state is hidden, and a click
  // reports nothing. Row 0 still reports block 0.
  for (int32_t model : {kGT6, kGT10}) {
    auto& w = rig.UserWindow(model, {{0, 0}});
    SyxDetails& p = rig.Panel(w);
    reported.clear();
    QObject::connect(&p, &SyxDetails::EditPatch, [&](int32_t n) { reported.push_back(n); });
    EXPECT_EQ(p.RowName(9)->text(), "");
    EXPECT_TRUE(p.RowState(9)->isHidden());
    Release(p.RowName(9), Qt::LeftButton);
    EXPECT_TRUE(reported.empty()) << model;
    Release(p.RowName(0), Qt::LeftButton);
    EXPECT_EQ(reported, std::vector<int32_t>{0});
  }
  // A right click shows the row's help and edits nothing.
  reported.clear();
  // Row 2 with the right button gives only help topic 1709. The edit list is not read again after
  // this.
  Release(panel.RowName(2), Qt::RightButton);
  EXPECT_EQ(rig.helps, std::vector<int32_t>{1709});
}

TEST(SyxDetails, SetLabelsTakesAtMostTenAndLeavesTheRest) {
  PanelRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0}});
  SyxDetails& panel = rig.Panel(w);
  // All ten rows start as "old", so a row that a shorter list leaves untouched can be seen.
  panel.SetLabels(std::vector<std::string>(10, "old"));
  std::vector<std::string> nine;
  for (int i = 0; i < 9; ++i) nine.push_back("n" + std::to_string(i));
  panel.SetLabels(nine);
  EXPECT_EQ(panel.RowState(8)->text(), "n8");
  EXPECT_EQ(panel.RowState(9)->text(), "old");
  std::vector<std::string> eleven;
  for (int i = 0; i < 11; ++i) eleven.push_back("e" + std::to_string(i));
  // An eleventh label is dropped. Row 9 takes the tenth, "e9".
  panel.SetLabels(eleven);
  EXPECT_EQ(panel.RowState(9)->text(), "e9");
}

TEST(SyxDetails, LampShowsTheOpenPorts) {
  PanelRig rig;
  auto& w = rig.UserWindow(kGT3, {{0, 0}});
  SyxDetails& panel = rig.Panel(w);
  // Port count 2 gives lamp picture 2. A true argument gives picture 0 whatever the ports, and
  // count 3 gives picture 3.
  rig.ports = 2;  // the output only
  EXPECT_TRUE(panel.SetMidiIndicator(false));
  EXPECT_EQ(panel.LampPicture(), 2);
  EXPECT_FALSE(panel.Lamp()->isHidden());
  EXPECT_TRUE(panel.SetMidiIndicator(true));
  EXPECT_EQ(panel.LampPicture(), 0);
  rig.ports = 3;
  panel.SetMidiIndicator(false);
  EXPECT_EQ(panel.LampPicture(), 3);
  rig.ports = 0;
  // With no ports open the call answers false and the lamp is hidden.
  EXPECT_FALSE(panel.SetMidiIndicator(false));
  EXPECT_TRUE(panel.Lamp()->isHidden());
}

TEST(SyxDetails, PresetWindowHidesWhatWouldChangeIt) {
  PanelRig rig;
  auto& w = rig.PresetWindow(kGT6);
  SyxDetails& panel = rig.Panel(w);
  EXPECT_TRUE(panel.Dustbin()->isHidden());
  EXPECT_TRUE(panel.InfoButton(0)->isHidden());
  EXPECT_TRUE(panel.InfoButton(1)->isHidden());
  EXPECT_FALSE(panel.PresetMark()->isHidden());
  EXPECT_TRUE(panel.Notes()->isReadOnly());
  EXPECT_EQ(panel.ModelCaption()->text(), "GT-6");
  // A key cannot open a window whose button is hidden.
  panel.PressButton(0);
  panel.PressButton(1);
  EXPECT_TRUE(rig.log.empty());
}

TEST(SyxDetails, ShowsTheSelectedPatchAndSendsIt) {
  PanelRig rig;
  auto& w = rig.UserWindow(kGT3, {{0, 0, false, "Clean"}, {0, 1, false, "Lead"}});
  // onePatch counts from 1 in the listed order, so 2 is "Lead" at bank 0, patch 1.
  w.doc.onePatch(2)->SetInfoText("my notes");
  w.doc.onePatch(2)->SetCreator("Ann");
  w.doc.onePatch(2)->SetCreateDate(39510.5);  // 3 March 2008, noon
  SyxDetails& panel = rig.Panel(w);
  // Cleared so that only the send caused by the selection below is counted.
  rig.unit.sent.clear();
  rig.Select(w, 0, 1);
  // Bank 0, patch 1 is shown from 1 as "1-2", followed by the name.
  EXPECT_EQ(panel.NameLine()->text(), " 1-2: Lead");
  EXPECT_EQ(panel.Notes()->toPlainText(), "my notes");
  EXPECT_TRUE(panel.Notes()->isEnabled());
  EXPECT_TRUE(panel.DateLine()->text().contains("2008"));
  EXPECT_EQ(panel.DateLine()->toolTip(), "Created by Ann");
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(rig.unit.sent[0].name, "Lead");
  // An empty date shows nothing; the empty box shows nothing at all.
  rig.Select(w, 0, 0);
  EXPECT_EQ(panel.DateLine()->text(), "");
  rig.Select(w, 0, 3);
  EXPECT_EQ(panel.NameLine()->text(), "");
  EXPECT_FALSE(panel.Notes()->isEnabled());
  EXPECT_TRUE(panel.InfoButton(2)->isHidden());
}

// The date line holds the whole of a long date (a long month name and a time late in the day) in
// its box, as does the caption above it, at the program font and with a system font a quarter
// larger.
TEST(SyxDetails, TheDateLineStandsWholeInItsBox) {
  // Gives a day serial counted from 30 December 1899, plus the fraction of the day. For example,
  // 23:48:58 is 85738 s, or about 0.9923 of a day.
  const auto serial = [](QDate d, QTime t) { return QDate(1899, 12, 30).daysTo(d) + t.msecsSinceStartOfDay() / 86400000.0; };
  // Passes when the font's measured advance of the text fits within the label's contents width.
  const auto fits = [](const QLabel& l) {
    return QFontMetrics(l.font()).horizontalAdvance(l.text()) <= l.contentsRect().width();
  };
  const QFont programFont = QApplication::font();
  // The destructor puts the application font back even when an ASSERT below returns from the test
  // early.
  const struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{programFont};
  for (const double scale : {1.0, 1.25}) {
    QFont font = programFont;
    font.setPointSizeF(programFont.pointSizeF() * scale);
    QApplication::setFont(font);
    // Built after the font is set, so that every widget of the panel takes the scaled font.
    PanelRig rig;
    auto& w = rig.UserWindow(kGT10, {{0, 0, false, "Lead"}});
    SyxDetails& panel = rig.Panel(w);
    for (const QDate day : {QDate(2027, 2, 28), QDate(2026, 9, 30), QDate(2026, 12, 15)}) {
      // The window's only patch. Selecting it makes the panel reread its new date.
      w.doc.onePatch(1)->SetCreateDate(serial(day, QTime(23, 48, 58)));
      rig.Select(w, 0, 0);
      const QLabel& date = *panel.DateLine();
      ASSERT_TRUE(date.text().contains(QString::number(day.year()))) << date.text().toStdString();
      EXPECT_TRUE(fits(date)) << date.text().toStdString() << " at " << font.pointSizeF() << " pt";
    }
    for (const QLabel* caption : panel.findChildren<QLabel*>())
      if (caption->text() == "Notes / Date / Patch ID") {
        EXPECT_TRUE(fits(*caption)) << font.pointSizeF() << " pt";
      }
    // Named by percent: 100 or 125.
    SavePicture(panel, QString("details-long-date-%1.png").arg(qRound(scale * 100)));
  }
}

TEST(SyxDetails, ConvertedPatchShowsItsOriginAndErrors) {
  PanelRig rig;
  auto warned = MakeBankPatch(kGT8, 0, 0, "Warned");
  warned->SetOriginalPatchFormat(kGT6);
  warned->SetErrorFlags(4);
  auto clean = MakeBankPatch(kGT8, 0, 1, "Clean");
  clean->SetOriginalPatchFormat(kGT6);
  // Casting 0x80000000 to int32_t gives the value with only bit 31 set. This patch is converted,
  // but it carries no warning.
  clean->SetErrorFlags(static_cast<int32_t>(0x80000000u));  // bit 31 alone: no warning
  auto native = MakeBankPatch(kGT8, 0, 2, "Native");
  std::vector<std::unique_ptr<cPatch>> patches;
  patches.push_back(std::move(warned));
  patches.push_back(std::move(clean));
  patches.push_back(std::move(native));
  auto& w = rig.WindowHolding(kGT8, std::move(patches));
  SyxDetails& panel = rig.Panel(w);

  rig.Select(w, 0, 0);
  // Selecting a converted patch reports the model it came from to the view's callback.
  EXPECT_EQ(rig.importedFrom.back(), kGT6);
  EXPECT_FALSE(panel.InfoButton(4)->isHidden());
  Release(panel.InfoButton(4), Qt::LeftButton);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  // The message takes its text from ConversionErrorText with the same flags, and help topic 2003.
  EXPECT_EQ(rig.messages.shown[0].text, ConversionErrorText(4));
  EXPECT_EQ(rig.messages.shown[0].help, 2003);

  rig.Select(w, 0, 1);
  EXPECT_EQ(rig.importedFrom.back(), kGT6);
  EXPECT_TRUE(panel.InfoButton(4)->isHidden());
  // The key still reaches the handler through the window: bit 31 alone is no error.
  rig.views.back()->ShowErrors();
  ASSERT_EQ(rig.messages.shown.size(), 2u);
  EXPECT_EQ(rig.messages.shown[1].text, "No errors");

  rig.Select(w, 0, 2);
  // A patch made for this model reports origin 0.
  EXPECT_EQ(rig.importedFrom.back(), 0);
  EXPECT_TRUE(panel.InfoButton(4)->isHidden());
}

TEST(SyxDetails, HarmonistButtonFollowsTheUserScale) {
  PanelRig rig;
  auto& w = rig.UserWindow(kGT5, {{0, 0}, {0, 1}});
  // These bytes of the second patch give LoadHR1 = 4 when it is selected. Clearing byte 1 alone
  // later gives -1.
  for (int i = 0; i < 4; ++i) w.doc.onePatch(1)->SetData(i, 0);
  w.doc.onePatch(1)->SetData(1, 1);
  w.doc.onePatch(1)->SetData(81, 0);
  w.doc.onePatch(1)->SetData(86, 1);
  w.doc.onePatch(1)->SetData(87, 4);
  w.doc.onePatch(1)->SetData(95, 0);
  SyxDetails& panel = rig.Panel(w);
  rig.Select(w, 0, 0);
  EXPECT_EQ(w.doc.LoadHR1, 4);
  EXPECT_EQ(w.doc.LoadHR2, -1);
  EXPECT_FALSE(panel.InfoButton(2)->isHidden());
  // The Mod row shows the harmonist's type name, not "Off".
  EXPECT_NE(panel.RowState(6)->text(), "Off");
  // Mod off: no user scale, no button.
  w.doc.onePatch(1)->SetData(1, 0);
  // Selecting another patch and coming back makes the panel read the changed bytes again.
  rig.Select(w, 0, 1);
  rig.Select(w, 0, 0);
  EXPECT_EQ(w.doc.LoadHR1, -1);
  EXPECT_TRUE(panel.InfoButton(2)->isHidden());
  EXPECT_EQ(panel.RowState(6)->text(), "Off");
}

TEST(SyxDetails, NotesAndSubWindowEditsLeaveTheWindowChanged) {
  PanelRig rig;
  auto& w = rig.UserWindow(kGT3, {{0, 0}, {0, 1}});
  SyxDetails& panel = rig.Panel(w);
  rig.Select(w, 0, 0);
  // Cleared so that the changed flag below can only come from the notes.
  w.doc.SetFileChanged(false);
  panel.Notes()->setPlainText("played live");
  // Losing focus is when the box hands its text to the patch, so the event is sent directly
  // without moving focus.
  QFocusEvent out(QEvent::FocusOut);  // the notes box loses the focus: its text is taken
  QApplication::sendEvent(panel.Notes(), &out);
  EXPECT_EQ(w.doc.onePatch(1)->InfoText(), "played live");
  EXPECT_TRUE(w.doc.FileChanged());

  // A sub-window that writes the patch through the window's bytes.
  w.doc.SetFileChanged(false);
  rig.unit.sent.clear();
  // Runs the factory, then SetInfo, then exec, all before returning. The sub-window is gone after
  // exec.
  panel.PressButton(0);
  EXPECT_EQ(rig.log, (Log{"sub-window 0", "set info"}));
  EXPECT_EQ(panel.popUpForm(), nullptr);
  EXPECT_TRUE(w.doc.FileChanged());
  EXPECT_TRUE(w.doc.onePatch(1)->Modified());
  EXPECT_EQ(w.doc.onePatch(1)->Data(5), 99);
  // The byte written through the document makes the unit play the patch once.
  EXPECT_EQ(rig.unit.sent.size(), 1u);  // the unit plays the changed patch

  // The file information changes the file, not the patch.
  auto& other = rig.UserWindow(kGT3, {{0, 0}});
  SyxDetails& second = rig.Panel(other);
  rig.Select(other, 0, 0);
  other.doc.SetFileChanged(false);
  // The next sub-window writes file text 4 instead of a patch byte. The file is marked changed,
  // but the patch is not.
  rig.subWindowEdits = false;
  second.PressButton(0);
  EXPECT_TRUE(other.doc.FileChanged());
  EXPECT_FALSE(other.doc.onePatch(1)->Modified());
}

TEST(SyxDetails, DustbinTakesOnlyPatchData) {
  PanelRig rig;
  auto& w = rig.UserWindow(kGT3, {{0, 0}});
  SyxDetails& panel = rig.Panel(w);
  // The helper's argument owns the MIME data and frees it once the drop returns its action.
  auto drop = [&](std::unique_ptr<QMimeData> mime) { return DropOn(*panel.Dustbin(), *mime, QPoint(5, 5)).action; };
  // A block from a real drag of bank 0, patch 0 is taken as a move.
  EXPECT_EQ(drop(MimeOfBlock(DragBlock(w, 0, 0))), Qt::MoveAction);
  auto other = std::make_unique<QMimeData>();
  // Text alone, without the patch MIME type, is refused.
  other->setText("GT356clip");
  EXPECT_EQ(drop(std::move(other)), Qt::IgnoreAction);
  auto forged = std::make_unique<QMimeData>();
  // The right MIME type with bytes that are not a block from MimeOfBlock is refused.
  forged->setData(kPatchClipMimeType, QByteArray("GT356cli"));
  EXPECT_EQ(drop(std::move(forged)), Qt::IgnoreAction);
  // Nothing was deleted by the panel itself.
  EXPECT_EQ(w.doc.patchCount(), 1);
  std::vector<int> undeletes;
  QObject::connect(&panel, &SyxDetails::Undelete, [&] { undeletes.push_back(1); });
  // A left click on the bin raises Undelete rather than taking data.
  Release(panel.Dustbin(), Qt::LeftButton);
  EXPECT_EQ(undeletes.size(), 1u);
}

// Real patches of each model over the program's own data files.
TEST(SyxDetails, PicturesPerModel) {
  PanelRig rig;
  LoadProgramData(rig.data);
  const std::pair<int32_t, const char*> files[] = {{kGT3, "gt3/patch-650-1.syx"},
                                                   {kGT5, "gt5/patch-654-1.syx"},
                                                   {kGT6, "gt6/patch-670-1.syx"},
                                                   {kGT8, "gt8/patch-1010-1.syx"},
                                                   {kGT10, "gt10/patch-1763-1.syx"}};
  for (auto [model, file] : files) {
    std::vector<std::unique_ptr<cPatch>> patches;
    // A real patch from the fixture files at bank 0, patch 0. A second, deleted patch fills the
    // bin.
    patches.push_back(std::make_unique<cPatch>(FixturePatch(file, 0, 0)));
    patches.back()->SetInfoText("Bridge pickup, gain on 7");
    patches.back()->SetCreateDate(39510.75);
    patches.push_back(MakeBankPatch(model, 0, 1, "Gone"));
    patches.back()->SetDeleted(true);
    auto& w = rig.WindowHolding(model, std::move(patches));
    SyxDetails& panel = rig.Panel(w);
    rig.Select(w, 0, 0);
    // The bin's state is brought up to date before BinFull is asked.
    w.doc.UpdateBinState();
    rig.ports = 3;
    panel.SetMidiIndicator(false);
    EXPECT_TRUE(panel.BinFull());
    // Over the real data files, every row of the first patch shows text other than "?".
    for (int i = 0; i < 10; ++i) EXPECT_NE(panel.RowState(i)->text(), "?") << model << " row " << i;
    SavePicture(panel, QString("details-gt%1.png").arg(model));
  }
  auto& presets = rig.PresetWindow(kGT10);
  SyxDetails& panel = rig.Panel(presets);
  rig.Select(presets, 50, 0);
  SavePicture(panel, "details-gt10-presets.png");
}

// The system settings window as a model's window shows it.
TEST(InfoWindows, GlobalsBoxesPerModel) {
  PanelRig rig;
  LoadProgramData(rig.data);
  auto& gt3 = rig.UserWindow(kGT3, {{0, 0}});
  gt3.doc.SetSysData(1, 1);
  gt3.doc.SetSysData(2, 26);
  gt3.doc.SetSysData(5, 50);
  GlobalsForm form3(rig.themes, rig.font, rig.formatter, [&](int32_t t) { rig.helps.push_back(t); });
  form3.SetInfo(gt3.doc);
  form3.show();
  // (4215 - 90) / 15 = 275 pixels.
  EXPECT_EQ(form3.width(), (4215 - 90) / 15);
  EXPECT_EQ(form3.Caption(0)->text(), "Your setting");
  EXPECT_EQ(form3.Value(0)->text(), "GT Stack Amp");
  EXPECT_EQ(form3.Value(1)->text(), "+6dB");
  EXPECT_EQ(form3.Value(4)->text(), "100%");
  EXPECT_FALSE(form3.Value(6)->isVisible());
  EXPECT_FALSE(form3.Value(5)->isVisible());
  EXPECT_FALSE(form3.Divider()->isVisible());
  // Right clicks on row 3's value and on its caption record one help topic between them, 1774.
  Release(form3.Value(3), Qt::RightButton);
  Release(form3.Caption(3), Qt::RightButton);
  EXPECT_EQ(rig.helps, std::vector<int32_t>{1774});
  SavePicture(form3, "globals-gt3.png");

  auto& gt10 = rig.UserWindow(kGT10, {{0, 0}});
  gt10.doc.SetSysData(17, 7);
  // Byte 2470 is set to 20 here, and to 26 again at 593.
  for (int i = 2470; i <= 2477; ++i) gt10.doc.SetSysData(i, 20);
  for (auto [i, b] : {std::pair{2479, 22}, {2481, 17}, {2482, 14}, {2486, 10}, {2487, 40}, {2484, 1}})
    gt10.doc.SetSysData(i, static_cast<uint8_t>(b));
  gt10.doc.SetSysData(2478, 20);
  gt10.doc.SetSysData(2488, 1);
  gt10.doc.SetSysData(2483, 3);
  gt10.doc.SetSysData(2470, 26);
  // The callback is empty, so this form asks for no help.
  GlobalsForm form10(rig.themes, rig.font, rig.formatter, {});
  form10.SetInfo(gt10.doc);
  form10.show();
  // (7755 - 90) / 15 = 511 pixels.
  EXPECT_EQ(form10.width(), (7755 - 90) / 15);
  EXPECT_EQ(form10.Caption(0)->text(), "Output select");
  EXPECT_EQ(form10.Value(1)->text(), "+8dB");
  EXPECT_EQ(form10.Value(0)->text(), "Line/Phones");
  EXPECT_EQ(form10.Value(17)->text(), "system");
  EXPECT_EQ(form10.Value(16)->text(), "+4dBu");
  EXPECT_EQ(form10.Value(18)->text(), "usb");
  EXPECT_EQ(form10.Value(8)->text(), "+6dB");
  EXPECT_TRUE(form10.Divider()->isVisible());
  EXPECT_TRUE(form10.Caption(14)->isVisible());
  SavePicture(form10, "globals-gt10.png");
  // Escape closes it.
  QTest::keyClick(&form10, Qt::Key_Escape);
  EXPECT_FALSE(form10.isVisible());
}

// The program font scaled by a factor while it lives, as a system set to larger text gives it.
class ScaledFont {
 public:
  // Scales the application font and the program font's size together. For example, size 8 at 1.25
  // becomes 10. The destructor sets both back.
  ScaledFont(ProgramFont& font, double scale) : font_(font), size_(font.FontSize) {
    QFont f = programFont_;
    f.setPointSizeF(programFont_.pointSizeF() * scale);
    QApplication::setFont(f);
    font_.FontSize = size_ * static_cast<float>(scale);
  }
  ~ScaledFont() {
    QApplication::setFont(programFont_);
    font_.FontSize = size_;
  }

 private:
  ProgramFont& font_;
  const float size_;
  // Set before the constructor body runs, so it holds the font as it was before scaling.
  const QFont programFont_ = QApplication::font();
};

// A caption or value box shows its whole text at a readable size: the text as wide and a line as
// high as the room inside the label (inside a box's border) at most, and none of it under a box or
// line of the window (`covers`).
void ExpectWhole(const QLabel* l, const std::string& where, const std::vector<QWidget*>& covers = {}) {
  // Blank labels have nothing to cut, so they are skipped.
  if (l->text().trimmed().isEmpty()) return;
  const QRectF text = DrawnTextF(l);
  // Moved by the label's position into its parent's coordinates, where the covering widgets'
  // geometry lies as well.
  const QRectF room = QRectF(l->contentsRect()).translated(l->pos());
  const std::string what = where + ": \"" + l->text().toStdString() + "\"";
  EXPECT_GE(text.left(), room.left()) << what << " is cut at its left";
  EXPECT_LE(text.right(), room.right()) << what << " is cut at its right (text to " << text.right()
                                        << " px, room to " << room.right() << " px)";
  EXPECT_GE(text.top(), room.top()) << what << " is cut at its top";
  EXPECT_LE(text.bottom(), room.bottom()) << what << " is cut at its bottom";
  // Fonts below 9 pixels fail, even if the text fits.
  EXPECT_GE(QFontInfo(l->font()).pixelSize(), 9) << what << " is too small to read";
  for (const QWidget* c : covers) {
    // The label itself is skipped, and so is any cover that is hidden in the label's window.
    if (c == l || !c->isVisibleTo(l->window())) continue;
    const auto* box = qobject_cast<const QLabel*>(c);
    EXPECT_FALSE(text.intersects(QRectF(c->geometry())))
        << what << " runs under " << (box ? "the box \"" + box->text().toStdString() + "\"" : std::string("a line"));
  }
}

// For example, 1.25 gives " at 125 %".
std::string AtScale(double scale) { return " at " + std::to_string(qRound(scale * 100)) + " %"; }

// Every caption and box of the system settings window, for every model, shows its whole text at
// the program font and at one a quarter larger: every byte of the stored settings set alike, to
// values that give the boxes their longest texts ("-10dBu", "Power Combo Amp", "JC-120 Return",
// "-20dB").
TEST(InfoWindows, GlobalsShowEveryTextWholeAtTheProgramFontAndALargerOne) {
  PanelRig rig;
  LoadProgramData(rig.data);
  for (double scale : {1.0, 1.25}) {
    // Lives for one scale, so the fonts go back before the next pass and after the last.
    ScaledFont scaled(rig.font, scale);
    for (int32_t model : {kGT3, kGT5, kGT6, kGT8, kGT10}) {
      for (int fill : {0, 2, 4, 7, 50}) {
        // A fresh window for each fill. Every stored byte from 1 to 2488 is then set to the same
        // value.
        auto& w = rig.UserWindow(model, {{0, 0}});
        for (int i = 1; i <= 2488; ++i) w.doc.SetSysData(i, static_cast<uint8_t>(fill));
        GlobalsForm form(rig.themes, rig.font, rig.formatter, {});
        form.SetInfo(w.doc);
        const std::string where = "GT-" + std::to_string(model) + " bytes " + std::to_string(fill) + AtScale(scale);
        // Captions are checked against the divider and every value box, so that a caption running
        // under a box fails.
        std::vector<QWidget*> covers{form.Divider()};
        for (int i = 0; i < GlobalsView::kValues; ++i) covers.push_back(form.Value(i));
        for (int i = 0; i < GlobalsView::kValues; ++i)
          if (form.Value(i)->isVisibleTo(&form)) ExpectWhole(form.Value(i), where + " box " + std::to_string(i));
        for (int i = 0; i < GlobalsView::kLabels; ++i)
          if (form.Caption(i) && form.Caption(i)->isVisibleTo(&form))
            ExpectWhole(form.Caption(i), where + " caption " + std::to_string(i), covers);
        // The GT-10's "-10dBu" and "system" boxes hold their texts at the program font.
        if (model == kGT10 && scale == 1.0) {
          // At 100 % these two boxes keep the form's point size instead of shrinking to fit.
          for (int i : {16, 17})
            EXPECT_EQ(form.Value(i)->font().pointSizeF(), form.font().pointSizeF()) << where << " box " << i;
        }
        // Pictures are saved only for fill 0, and only for the GT-10 and GT-5.
        if (fill == 0 && (model == kGT10 || model == kGT5)) {
          form.show();
          SavePicture(form, QString("globals-gt%1-font%2.png").arg(model).arg(qRound(scale * 100)));
        }
      }
    }
  }
}

// The file information's date lines show the whole date and time, seconds included, at the
// program font and at one a quarter larger: a long month name, a two-digit day and hour. Their
// captions too.
TEST(InfoWindows, FileInformationDatesShowWholeAtTheProgramFontAndALargerOne) {
  PanelRig rig;
  auto& w = rig.UserWindow(kGT6, {{0, 0}});
  // Wednesday 27 September 2028, 22:58:58.
  const double date = static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(2028, 9, 27))) + 82738.0 / 86400;
  w.doc.SysInfo().createdOn = date;
  w.doc.SysInfo().createdBy = "Ann";
  w.doc.SysInfo().lastSavedOn = date;
  for (double scale : {1.0, 1.25}) {
    ScaledFont scaled(rig.font, scale);
    PatchInfoForm form(rig.themes, rig.font, {}, {});
    form.SetInfo(w.doc);
    // The seconds must show, so the date line is checked at its longest.
    ASSERT_TRUE(form.Value(0)->text().contains(QStringLiteral("58:58"))) << form.Value(0)->text().toStdString();
    std::vector<QWidget*> covers;
    for (int i = 0; i < 4; ++i) covers.push_back(form.Value(i));
    for (int i : {0, 2}) ExpectWhole(form.Value(i), "date " + std::to_string(i) + AtScale(scale));
    // Every direct child label that is not a value box is treated as a caption and checked against
    // the boxes.
    for (QLabel* l : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (std::find(covers.begin(), covers.end(), l) == covers.end()) ExpectWhole(l, "caption" + AtScale(scale), covers);
    }
    // At the program font the lines and their captions need no smaller letters.
    if (scale == 1.0) {
      for (QLabel* l : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->text().isEmpty()) continue;
        EXPECT_EQ(l->font().pointSizeF(), form.font().pointSizeF()) << "\"" << l->text().toStdString() << "\"";
      }
    }
    form.show();
    SavePicture(form, QString("file-information-font%1.png").arg(qRound(scale * 100)));
  }
}

TEST(InfoWindows, UndeleteBringsBackTheTickedInListOrder) {
  PanelRig rig;
  // Three deleted patches, two of them in the same box (bank 0, patch 0), and one live patch.
  auto& w = rig.UserWindow(kGT10, {{0, 0, true, "First"}, {0, 0, true, "Second"}, {1, 2, true, "Third"},
                                   {2, 1, false, "Live"}});
  {
    UndeleteForm nothing(w.doc, rig.themes, rig.font);
    // Only the three deleted patches are listed.
    ASSERT_EQ(nothing.List()->count(), 3);
    EXPECT_EQ(nothing.List()->item(0)->text(), QString::fromStdString(w.doc.onePatch(1)->Number()) + " : First");
    EXPECT_TRUE(nothing.List()->item(0)->text().startsWith("U"));
    nothing.show();
    SavePicture(nothing, "undelete.png");
    // The first Button is OK. With nothing ticked it closes the form and leaves one patch in
    // place.
    emit nothing.findChildren<Button*>()[0]->Click();  // OK
    EXPECT_FALSE(nothing.isVisible());
    EXPECT_EQ(w.doc.patchCount(), 1);
  }
  UndeleteForm two(w.doc, rig.themes, rig.font);
  // Both patches of box (0, 0) are ticked, in list order.
  two.List()->item(0)->setCheckState(Qt::Checked);
  two.List()->item(1)->setCheckState(Qt::Checked);
  emit two.findChildren<Button*>()[0]->Click();
  // Both came back in turn: the later one holds the box, the earlier is deleted again.
  EXPECT_TRUE(w.doc.onePatch(1)->Deleted());
  EXPECT_FALSE(w.doc.onePatch(2)->Deleted());
  EXPECT_TRUE(w.doc.onePatch(3)->Deleted());
  // The box now answers patch 2, "Second".
  EXPECT_EQ(w.doc.PatchDataPresent(0, 0), 2);
  // (3150 - 120) / 15 = 202 pixels at least.
  EXPECT_GE(two.minimumWidth(), (3150 - 120) / 15);
}

TEST(InfoWindows, FileInformationKeepsTheEditHoweverClosed) {
  PanelRig rig;
  auto& w = rig.UserWindow(kGT6, {{0, 0}});
  w.doc.SysInfo().createdOn = 39510.5;
  w.doc.SysInfo().createdBy = "Ann";
  w.doc.SysInfo().otherInfo = "old";
  w.doc.SetFileChanged(false);
  w.doc.SetSaveStatus(false);
  {
    // The callback gives the text that the my-info button writes.
    PatchInfoForm untouched(rig.themes, rig.font, [] { return std::string("mine"); }, {});
    untouched.SetInfo(w.doc);
    // The lines start with a space. The creator shows as " Ann", and the empty fourth line as a
    // single space.
    EXPECT_TRUE(untouched.Value(0)->text().startsWith(" "));
    EXPECT_TRUE(untouched.Value(0)->text().contains("2008  "));
    EXPECT_EQ(untouched.Value(1)->text(), " Ann");
    EXPECT_EQ(untouched.Value(2)->text(), "");
    EXPECT_EQ(untouched.Value(3)->text(), " ");
    untouched.show();
    SavePicture(untouched, "file-information.png");
    // Escape with nothing edited leaves both the save status and the changed flag false.
    QTest::keyClick(&untouched, Qt::Key_Escape);
    EXPECT_FALSE(w.doc.SaveStatus());
    EXPECT_FALSE(w.doc.FileChanged());
  }
  PatchInfoForm edited(rig.themes, rig.font, [] { return std::string("mine"); }, {});
  edited.SetInfo(w.doc);
  edited.show();
  edited.OtherInfo()->setPlainText("new text");
  // Escape after an edit still keeps the text, and sets both the save status and the changed flag.
  QTest::keyClick(&edited, Qt::Key_Escape);
  EXPECT_EQ(w.doc.SysInfoText(4), "new text");
  EXPECT_TRUE(w.doc.SaveStatus());
  EXPECT_TRUE(w.doc.FileChanged());

  PatchInfoForm mine(rig.themes, rig.font, [] { return std::string("mine"); }, {});
  mine.SetInfo(w.doc);
  mine.show();
  // The button writes the callback's "mine" into file text 4, and close keeps it.
  emit mine.MyInfoButton()->Click();
  mine.close();
  EXPECT_EQ(w.doc.SysInfoText(4), "mine");
}

}  // namespace
}  // namespace tnr::testing
