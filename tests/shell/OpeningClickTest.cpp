// The double click whose first click opens one of the program's windows, a dialog or a panel:
// its second click, which comes down in the window just opened, does nothing there, while the
// window's own next click works as ever. Run offscreen and under a window manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../support/DoubleClicks.h"
#include "../support/QtTestSupport.h"
#include "../support/TempFolder.h"
#include "ShellTestSupport.h"
#include "bank/BankBars.h"
#include "bank/AutoRiffForm.h"
#include "bank/BankCommandState.h"
#include "bank/CategoryForm.h"
#include "bank/HarmonistForm.h"
#include "bank/PatchInfoForm.h"
#include "bank/SyxDetails.h"
#include "bank/SyxForm.h"
#include "bank/UndeleteForm.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/MenuControl.h"
#include "controls/RKnob.h"
#include "documents/DocumentWindows.h"
#include "editor/EditForm.h"
#include "foundation/ShellPainting.h"
#include "platform/LoopbackMidi.h"
#include "model/Settings.h"
#include "settings/SystemRename.h"
#include "shell/Application.h"
#include "shell/HelpWindow.h"
#include "shell/MainMenuTables.h"
#include "shell/MenuForm.h"
#include "midi/MidiLink.h"
#include "transfer/LoadOnePatchControl.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;

class WindowOpeningClick;

// A kind of window, the click that opens it and what a click in it changes.
struct WindowOpening {
  std::string name;
  std::function<testing::OpeningCase(WindowOpeningClick& t)> make;
  bool onTop = false;  // the main window kept on top of the others
};

void PrintTo(const WindowOpening& c, std::ostream* out) { *out << c.name; }

class WindowOpeningClick : public ::testing::TestWithParam<WindowOpening> {
 public:
  WindowOpeningClick() {
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, program.path() / name);
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    // The ports "In" and "Out" chosen before.
    Registry& r = settings.reg();
    testing::SavePorts(r);
    if (GetParam().onTop) {
      r.CreateRegKey(RegRoot::CurrentUser, "Multi");
      r.SetRegValue(RegRoot::CurrentUser, "Multi", "CtlPnlOnTop", -1);
    }
    ApplicationFolders folders;
    folders.programFolder = program.Str();
    folders.dataFolder = data.Str();
    folders.helpFolder = QStringLiteral(TNR_HELP_SOURCE_DIR);
    app = std::make_unique<Application>(settings.user(), machine, bus.Ports(), folders, messages);
  }
  ~WindowOpeningClick() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* bank = qobject_cast<SyxForm*>(w)) bank->Document().SetFileChanged(false);
    app.reset();
  }

  Application& App() { return *app; }
  void SetUserInfo(const std::string& info) {
    settings.reg().SetRegValue(RegRoot::CurrentUser, "Settings", "UserInfo", info, false);
  }
  MenuForm& Form() { return *app->MainWindow(); }
  // The program started on a copy of a field file; its bank window.
  SyxForm* Open(const char* model, const char* name) {
    const fs::path to = files.path() / name;
    fs::copy_file(fs::path(TNR_FIXTURES_DIR) / model / name, to);
    if (app->Start("\"" + to.string() + "\"") != 0) return nullptr;
    for (OpenDocumentWindow* o : app->Windows().Windows())
      if (auto* f = dynamic_cast<SyxForm*>(o)) return f;
    return nullptr;
  }
  // The main window showing `section`, and the middle of the row of its upper menu that runs
  // `command`.
  testing::ClickSpot MenuRow(int section, int command) {
    Form().BuildMenus(section);
    const std::vector<SectionItem>& items = Form().Menu().Items(kUpperList);
    for (size_t n = 0; n < items.size(); ++n)
      if (items[n].command == command)
        return {Form().UpperMenu(),
                QPoint(Form().UpperMenu()->width() / 2,
                       Px(MenuControlModel::kFirstRowTop + static_cast<int32_t>(n) * MenuControlModel::kRowHeight +
                          MenuControlModel::kRowHeight / 2))};
    return {};
  }
  // Messages the program sent to the unit or has queued for it (a live value waiting for its
  // timer goes into the queue first).
  std::string MessagesForTheUnit() {
    app->Link().FlushLiveValue();
    return std::to_string(bus.SentMessages().size() + static_cast<size_t>(app->Link().TxQueueCount()));
  }

 private:
  testing::TempSettings settings;
  MemorySettings machine;
  testing::TempFolder program, data, files;
  LoopbackMidi bus;
  testing::MessageLog messages;
  std::unique_ptr<Application> app;
};

QWidget* ModalWindow() { return QApplication::activeModalWidget(); }

template <typename Window>
QWidget* WindowOfKind() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<Window*>(w); f && f->isVisible()) return f;
  return nullptr;
}

// The middle of a control.
QPoint Middle(QWidget& w) { return w.rect().center(); }

// The first link of a page in a text browser, in its viewport's coordinates.
QPoint FirstLink(QTextBrowser& browser) {
  QTextDocument& doc = *browser.document();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto f = b.begin(); !f.atEnd(); ++f)
      if (f.fragment().charFormat().isAnchor()) {
        QTextCursor c(&doc);
        c.setPosition(f.fragment().position() + 1);
        return browser.cursorRect(c).center();
      }
  return {};
}

// The focused widget's name and its selected text.
std::string FocusAndSelection() {
  QWidget* focus = QApplication::focusWidget();
  auto* box = qobject_cast<QLineEdit*>(focus);
  return (focus ? focus->objectName().toStdString() + "@" + std::to_string(reinterpret_cast<quintptr>(focus)) : "-") +
         " [" + (box ? box->selectedText().toStdString() : "") + "]";
}

std::vector<WindowOpening> WindowOpenings() {
  return {
      // Help and Info, "Contents": a link of the contents page leads to its page.
      {"Help",
       [](WindowOpeningClick& t) -> testing::OpeningCase {
         if (t.App().Start("") != 0) return {};
         return {t.MenuRow(kHelpSection, kCmdHelpContents),
                 {[&t]() -> QWidget* { return t.App().Help().Window(); },
                  [](QWidget& w) -> QWidget* { return static_cast<QTextBrowser&>(w).viewport(); },
                  [](QWidget& viewport) { return FirstLink(static_cast<QTextBrowser&>(*viewport.parentWidget())); },
                  [](QWidget& w) { return static_cast<QTextBrowser&>(w).source().toString().toStdString(); },
                  [](QWidget& w) { w.close(); }}};
       }},
      // " Rename configurations" of the System Configuration list: a click puts the caret in
      // another configuration's name (a double click would select a word of it).
      {"ConfigurationNames",
       [](WindowOpeningClick& t) -> testing::OpeningCase {
         if (t.App().Start("") != 0) return {};
         MenuForm& form = t.Form();
         form.BuildMenus(kSystemSection);
         for (int position = 1; position <= 3 && form.CurrentCommand() != kCmdConfiguration; ++position)
           form.MenuControl1Command(position);
         QTreeWidget& list = *form.FileList();
         if (form.CurrentCommand() != kCmdConfiguration || list.topLevelItemCount() != 6) return {};
         return {{list.viewport(), list.visualItemRect(list.topLevelItem(5)).center()},
                 {ModalWindow,
                  [](QWidget& w) -> QWidget* {
                    auto* d = qobject_cast<SystemRename*>(&w);
                    return d ? d->NameBox(3) : nullptr;
                  },
                  Middle, [](QWidget&) { return FocusAndSelection(); }, [](QWidget& w) { w.close(); }}};
       }},
      // "Categories" from a GT-10 bank window's menu: "All" or "None" of the user's categories
      // ticks or clears their boxes.
      {"Categories",
       [](WindowOpeningClick& t) -> testing::OpeningCase {
         SyxForm* w = t.Open("gt10", "patch-1784-1.syx");
         if (!w) return {};
         return {testing::MenuEntry(*w->Bars().MenuBar(), w->Bars().MenuItem(kCmdCategories)),
                 {WindowOfKind<CategoryForm>,
                  [](QWidget& w) -> QWidget* {
                    auto& form = static_cast<CategoryForm&>(w);
                    return form.ColumnButton(true, form.CheckBox(0).Selected() == 0);
                  },
                  Middle,
                  [](QWidget& w) {
                    std::string ticks;
                    for (int i = 0; i < CategoryChoice::kCategories; ++i)
                      ticks += std::to_string(static_cast<CategoryForm&>(w).CheckBox(i).Selected());
                    return ticks;
                  },
                  [](QWidget& w) { w.close(); }}};
       }},
      // "Un-delete" with two patches deleted: a click selects one of them.
      {"Undelete",
       [](WindowOpeningClick& t) -> testing::OpeningCase {
         SyxForm* w = t.Open("gt8", "patch-141400-1.syx");
         if (!w) return {};
         for (int n : {1, 2}) {
           const cPatch* p = w->Document().onePatch(n);
           if (!p) return {};
           w->Commands().DeletePatchAt(n, w->Document().BankToSlot(p->Bank()), p->num(), true);
         }
         return {testing::MenuEntry(*w->Bars().MenuBar(), w->Bars().MenuItem(kCmdUndelete)),
                 {ModalWindow,
                  [](QWidget& w) -> QWidget* {
                    auto* d = qobject_cast<UndeleteForm*>(&w);
                    return d && d->List()->count() > 1 ? d->List()->viewport() : nullptr;
                  },
                  [](QWidget& viewport) {
                    auto& list = static_cast<QListWidget&>(*viewport.parentWidget());
                    return list.visualItemRect(list.item(1)).center();
                  },
                  [](QWidget& w) {
                    std::string rows;
                    for (QListWidgetItem* i : static_cast<UndeleteForm&>(w).List()->selectedItems())
                      rows += i->text().toStdString() + ";";
                    return rows;
                  },
                  [](QWidget& w) { w.close(); }}};
       }},
      // The details panel's file information button: "My info" writes the user's details into the
      // patch's information.
      {"FileInformation",
       [](WindowOpeningClick& t) -> testing::OpeningCase {
         t.SetUserInfo("Jo Player, Leeds");
         SyxForm* w = t.Open("gt8", "patch-141400-1.syx");
         auto* details = w ? dynamic_cast<SyxDetails*>(w->Details()) : nullptr;
         if (!details) return {};
         return {{details->InfoButton(0), Middle(*details->InfoButton(0))},
                 {ModalWindow,
                  [](QWidget& w) -> QWidget* {
                    auto* d = qobject_cast<PatchInfoForm*>(&w);
                    return d ? d->MyInfoButton() : nullptr;
                  },
                  Middle,
                  [](QWidget& w) { return static_cast<PatchInfoForm&>(w).OtherInfo()->toPlainText().toStdString(); },
                  [](QWidget& w) { w.close(); }}};
       }},
      // The details panel's harmonist button on a GT-10 patch whose FX-1 plays the harmonist:
      // Close closes the window.
      {"Harmonist",
       [](WindowOpeningClick& t) -> testing::OpeningCase {
         SyxForm* w = t.Open("gt10", "patch-1784-1.syx");
         auto* details = w ? dynamic_cast<SyxDetails*>(w->Details()) : nullptr;
         cPatch* p = w ? w->Document().onePatch(1) : nullptr;
         if (!details || !p || w->Document().currentPatchIndex() != 1) return {};
         for (auto [i, b] : {std::pair{256, 1}, {257, 16}, {356, 29}}) p->SetData(i, static_cast<uint8_t>(b));
         w->Document().ShowPatchDetails(-1, 0, false);
         if (details->InfoButton(2)->isHidden()) return {};
         return {{details->InfoButton(2), Middle(*details->InfoButton(2))},
                 {ModalWindow,
                  [](QWidget& w) -> QWidget* {
                    auto* d = qobject_cast<HarmonistForm*>(&w);
                    return d ? d->CloseButton() : nullptr;
                  },
                  Middle, [](QWidget& w) { return std::string(w.isVisible() ? "open" : "closed"); },
                  [](QWidget& w) { w.close(); }}};
       }},
      // The details panel's auto-riff button on a GT-10 patch whose FX-1 plays the auto riff:
      // "Fill in" copies the sixteen steps of C into every note's phrase.
      {"AutoRiff",
       [](WindowOpeningClick& t) -> testing::OpeningCase {
         SyxForm* w = t.Open("gt10", "patch-1784-1.syx");
         auto* details = w ? dynamic_cast<SyxDetails*>(w->Details()) : nullptr;
         cPatch* p = w ? w->Document().onePatch(1) : nullptr;
         if (!details || !p || w->Document().currentPatchIndex() != 1) return {};
         for (auto [i, b] : {std::pair{256, 1}, {257, 17}, {468, 30}}) p->SetData(i, static_cast<uint8_t>(b));
         for (int i = 0; i < 192; ++i) p->SetData(476 + i, static_cast<uint8_t>(i < 16 ? 50 : 24));
         w->Document().ShowPatchDetails(-1, 0, false);
         if (details->InfoButton(3)->isHidden()) return {};
         return {{details->InfoButton(3), Middle(*details->InfoButton(3))},
                 {ModalWindow,
                  [](QWidget& w) -> QWidget* {
                    auto* d = qobject_cast<AutoRiffForm*>(&w);
                    return d ? d->FillInButton() : nullptr;
                  },
                  Middle,
                  [p](QWidget&) {
                    std::string phrase;
                    for (int i = 476; i < 476 + 192; ++i) phrase += std::to_string(p->Data(i)) + " ";
                    return phrase;
                  },
                  [](QWidget& w) { w.close(); }}};
       }},
      // "Load one" of a bank window: the main window comes forward with its panel, whose Cancel
      // ends it.
      {"LoadOnePanel",
       [](WindowOpeningClick& t) -> testing::OpeningCase {
         SyxForm* w = t.Open("gt8", "patch-141400-1.syx");
         if (!w) return {};
         return {testing::MenuEntry(*w->Bars().MenuBar(), w->Bars().MenuItem(kCmdLoadOne)),
                 {[&t]() -> QWidget* {
                    return qobject_cast<LoadOnePatchControl*>(t.Form().InitiatedPanel()) ? &t.Form() : nullptr;
                  },
                  [&t](QWidget&) -> QWidget* {
                    auto* panel = qobject_cast<LoadOnePatchControl*>(t.Form().InitiatedPanel());
                    return panel ? panel->CancelButton() : nullptr;
                  },
                  Middle,
                  [&t](QWidget&) { return std::string(t.Form().InitiatedPanel() ? "shown" : "gone"); },
                  [&t](QWidget&) {
                    if (DetailPanel* panel = t.Form().InitiatedPanel()) panel->Abort();
                  }}};
       }},
      // A block of the details panel opens the editor at its page: a click on the first knob
      // there steps it and goes to the unit.
      {"Editor",
       [](WindowOpeningClick& t) -> testing::OpeningCase {
         SyxForm* w = t.Open("gt8", "patch-141400-1.syx");
         auto* details = w ? dynamic_cast<SyxDetails*>(w->Details()) : nullptr;
         if (!details) return {};
         return {{details->RowName(0), QPoint(3, 3)},
                 {[&t]() -> QWidget* { return t.App().Editor(); },
                  [](QWidget& w) -> QWidget* {
                    for (RKnob* k : w.findChildren<RKnob*>())
                      if (k->isVisible()) return k;
                    return nullptr;
                  },
                  [](QWidget& k) { return QPoint(k.width() / 2, 4); },
                  [&t](QWidget& w) {
                    std::string knobs;
                    for (RKnob* k : w.findChildren<RKnob*>())
                      if (k->isVisible()) knobs += k->Text().toStdString() + ";";
                    return knobs + t.MessagesForTheUnit();
                  },
                  [](QWidget& w) {
                    QTimer::singleShot(0, [] {
                      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                        box->button(QMessageBox::No)->click();
                    });
                    w.close();
                  }}};
       }},
  };
}

TEST_P(WindowOpeningClick, DoesNothingInTheWindowItOpened) { testing::DoubleClickThatOpens(GetParam().make(*this)); }

// The same with the main window kept on top, which every window it opens must still come in
// front of.
std::vector<WindowOpening> OnTop(std::vector<WindowOpening> cases) {
  std::vector<WindowOpening> out;
  for (WindowOpening& c : cases) {
    c.name += "OnTop";
    c.onTop = true;
    out.push_back(std::move(c));
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WindowOpeningClick, ::testing::ValuesIn(WindowOpenings()),
                         [](const ::testing::TestParamInfo<WindowOpening>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(EveryKindMainWindowOnTop, WindowOpeningClick, ::testing::ValuesIn(OnTop(WindowOpenings())),
                         [](const ::testing::TestParamInfo<WindowOpening>& info) { return info.param.name; });

}  // namespace
}  // namespace tnr
