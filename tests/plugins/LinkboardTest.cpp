// The web-link library: its class, its window run by the program's host from a copy of the built
// library over the program's own list of shortcuts, and its small image button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QAbstractButton>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QDir>
#include <QUrl>
#include <QTest>
#include <QTimer>
#include <QWhatsThis>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/PlugInRig.h"
#include "../support/QtTestSupport.h"
#include "../support/TempFolder.h"
#include "controls/Button.h"
#include "files/UserMessages.h"
#include "QuietMessages.h"
#include "platform/QtLinkTimers.h"
#include "plugins/common/FakeHostObject.h"
#include "plugins/eq/CurvexPlugIn.h"
#include "plugins/sysdata/RackdataPlugIn.h"
#include "plugins/weblinks/Button53x21.h"
#include "plugins/weblinks/LinkboardPlugIn.h"
#include "shell/PlugInContract.h"
#include "shell/PlugInHost.h"
#include "shell/SystemOpen.h"
#include "shell/WebFavourites.h"

namespace tnr {
namespace {

using testing::QuietMessages;

// Stands in for the program's main window: it hands out its own QObject as the add-in owner,
// reports a fixed frame rectangle at (100, 50) sized 600 by 500, and does nothing when asked to
// restore focus.
class FakeMainWindow : public AddInMainWindow {
 public:
  QObject* AddInOwner() override { return &owner; }
  QRect FrameGeometry() const override { return {100, 50, 600, 500}; }
  void RestoreFocus() override {}
  // The object returned by AddInOwner; it lives exactly as long as the fake window does.
  QObject owner;
};

// ---- the classes of the three libraries ----

TEST(PlugInClasses, KeepTheContractAsFarAsTheyAreBuilt) {
  // ContractProblems checks the class's meta-object against kPlugInMembers; the streamed message
  // joins the problem list, so a failure names each problem on its own line.
  EXPECT_TRUE(ContractProblems(linkboard::PlugIn::staticMetaObject, kPlugInMembers).isEmpty())
      << ContractProblems(linkboard::PlugIn::staticMetaObject, kPlugInMembers).join('\n').toStdString();
  EXPECT_TRUE(ContractProblems(rackdata::PlugIn::staticMetaObject, kPlugInMembers).isEmpty())
      << ContractProblems(rackdata::PlugIn::staticMetaObject, kPlugInMembers).join('\n').toStdString();
}

// Two plug-in objects built over one LinkboardState share the host pointer, the host font and the
// window; Interface stores the host, and Owner copies the host's font name into hostFont.
TEST(PlugInClasses, TwoPlugInsOfALibraryShareItsState) {
  plugins::FakeHostObject host;
  host.fontName = QStringLiteral("Shared Sans");
  linkboard::LinkboardState state;
  linkboard::PlugIn first(state), second(state);
  first.Interface(&host);
  first.Owner(&host);
  EXPECT_EQ(state.host.Object(), &host);
  EXPECT_EQ(state.hostFont.FontName, QStringLiteral("Shared Sans"));
  // The second object finds the window the first made, and its Quit lets go of everything.
  first.Title(QStringLiteral("x"));
  // Title makes the window when the shared state has none yet.
  ASSERT_NE(state.webForm, nullptr);
  const linkboard::WebForm* made = state.webForm.get();
  // Format on the second object reuses the window the first object made, so the pointer stays
  // unchanged.
  second.Format(8);
  EXPECT_EQ(state.webForm.get(), made);
  // The caption is "Web pages: " followed by the title given.
  EXPECT_EQ(made->windowTitle(), QStringLiteral("Web pages: x"));
  // Quit from either object clears the shared window, host and owner window, not just its own.
  second.Quit();
  EXPECT_EQ(state.webForm, nullptr);
  EXPECT_EQ(state.host.Object(), nullptr);
  EXPECT_EQ(state.ownerWindow, nullptr);

  // The rackdata library follows the same pattern: a host set through one object is cleared by
  // Quit on the other.
  rackdata::RackdataState rack;
  rackdata::PlugIn a(rack), b(rack);
  a.Interface(&host);
  EXPECT_EQ(rack.host.Object(), &host);
  b.Quit();
  EXPECT_EQ(rack.host.Object(), nullptr);
}

TEST(PlugInClasses, CenterMakesTheWindowAndPlacesIt) {
  plugins::FakeHostObject host;
  linkboard::LinkboardState state;
  linkboard::PlugIn plugIn(state);
  plugIn.Interface(&host);
  // The expected position is (0, 0): the window is clamped to the screen's top-left corner rather
  // than centred on the given point.
  plugIn.Center(3000, 2250);  // the window is larger than twice the point: it stays on the screen
  ASSERT_NE(state.webForm, nullptr);
  EXPECT_EQ(state.webForm->pos(), QPoint(0, 0));
  EXPECT_TRUE(state.webForm->windowTitle().isEmpty());  // a main-window run sets no caption
  plugIn.Quit();
}

// ---- the window, run by the program's host ----

// The program's side: its list of shortcuts, its host object and the plug-in host with a copy of
// the built library.
struct LinkboardRig {
  // The library named Linkboard is copied into the temporary plug-ins folder before LoadPlugIns
  // scans that path, so the host finds exactly one add-in.
  LinkboardRig() {
    folder.Add(QStringLiteral("Linkboard"));
    host.LoadPlugIns(folder.Path());
  }
  // Five shortcuts with keys and filter 7.
  void FiveShortcuts() {
    for (int i = 1; i <= 5; ++i) {
      auto record = std::make_unique<cWebFav>();
      record->SetName(QStringLiteral("Site %1").arg(i));
      record->SetURL(QStringLiteral("https://site%1.example/").arg(i));
      record->SetFilter(7);
      // Add takes ownership of the record and returns false on refusal; the ASSERT leaves only
      // this helper, so the calling test goes on running.
      ASSERT_TRUE(rig.favourites.Add(std::move(record), QStringLiteral("%1W").arg(i)));
    }
  }
  // The list as the program keeps it: name, address, filter and key of each record.
  std::vector<std::string> List() const {
    std::vector<std::string> out;
    // The list is indexed from 1 up to and including Count.
    for (int i = 1; i <= rig.favourites.Count(); ++i) {
      QObject* r = rig.favourites.Item(i);
      out.push_back((r->property("Name").toString() + "|" + r->property("URL").toString() + "|" +
                     QString::number(r->property("Filter").toInt()) + "|" + rig.favourites.Key(i))
                        .toStdString());
    }
    return out;
  }
  // Runs the plug-in from the main window; `act` works in its modal window.
  void Run(std::function<void(QDialog&)> act) {
    // acted proves that the modal window really opened; if act leaves it visible, the handler
    // rejects it so RunAddIn returns instead of blocking.
    bool acted = false;
    testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
      acted = true;
      act(d);
      if (d.isVisible()) {
        ADD_FAILURE() << "the window stayed open";
        d.reject();
      }
    });
    // Runs the first add-in from the host's 1-based table against the fake main window.
    host.RunAddIn(window, 1, -1);
    EXPECT_TRUE(acted);
  }

  // Members are built in declaration order: the timers before the rig that takes them, and the rig
  // and messages before the host that takes both.
  QtTimerFactory timers;
  testing::HostRig rig{timers};
  testing::PlugInsFolder folder;
  QuietMessages messages;
  PlugInHost host{rig.host, messages};
  FakeMainWindow window;
};

// Records a failure when the named child is missing but still returns, so the test carries on
// instead of stopping.
template <typename T>
T* Child(QDialog& d, const char* name) {
  T* w = d.findChild<T*>(QLatin1String(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Checks that the button is visible, then clicks it with the left button at (10, 10), inside its
// face.
void Click(QDialog& d, const char* button) {
  Button* b = Child<Button>(d, button);
  ASSERT_TRUE(b->isVisible()) << button;
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
}

// Reads the texts of List1's rows, top to bottom.
QStringList Rows(QDialog& d) {
  QStringList rows;
  auto* list = Child<QListWidget>(d, "List1");
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// Ticks the row's check box through its item, without any mouse event.
void Check(QDialog& d, int row) {
  Child<QListWidget>(d, "List1")->item(row)->setCheckState(Qt::Checked);
}

// Clicks the list's viewport 20 pixels right of the row's centre, selecting the row the way a user
// would.
void SelectRow(QDialog& d, int row) {
  auto* list = Child<QListWidget>(d, "List1");
  const QRect r = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center() + QPoint(20, 0));
}

// Selecting all first makes the typed keys replace the old text, one key at a time, so the window
// reacts to each key.
void Retype(QDialog& d, const char* box, const QString& text) {
  auto* edit = Child<QLineEdit>(d, box);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// The host lists exactly one add-in: a main-window add-in with the menu entry "Set Web Pages",
// whose version is listed padded with three spaces on each side.
TEST(Linkboard, TheHostFindsItAsAMainWindowPlugIn) {
  LinkboardRig r;
  ASSERT_EQ(r.host.AddInCount(), 1);
  EXPECT_EQ(r.host.AddInTable()[1].flags, kMainWindowAddIn);
  EXPECT_EQ(r.host.AddInTable()[1].menuEntry, QStringLiteral("Set Web Pages"));
  const AddInListing listing = r.host.AddInList();
  ASSERT_EQ(listing.rows.size(), 1u);
  EXPECT_EQ(listing.rows[0].text, QStringLiteral("Linkboard"));
  EXPECT_EQ(listing.rows[0].version, QStringLiteral("   1.1.0   "));
}

TEST(Linkboard, TheWindowEditsAWorkingCopyAndOKReplacesTheProgramsList) {
  // The program's list as FiveShortcuts leaves it, keys included; Cancel and the close box must
  // leave it exactly like this.
  const std::vector<std::string> before = {
      "Site 1|https://site1.example/|7|1W", "Site 2|https://site2.example/|7|2W", "Site 3|https://site3.example/|7|3W",
      "Site 4|https://site4.example/|7|4W", "Site 5|https://site5.example/|7|5W"};
  // what names the case, act works in the open window, and after is the expected result of List()
  // once the window has closed.
  struct Case {
    const char* what;
    bool five;  // over the five shortcuts, else over an empty list
    std::function<void(QDialog&)> act;
    std::vector<std::string> after;
  };
  // After OK every key comes back empty: "Site 1|...|7|1W" turns into "Site 1|...|7|", because OK
  // replaces the program's list with the working copy.
  const Case cases[] = {
      {"empty list, OK", false,
       [](QDialog& d) {
         // Over an empty list nothing is selected, so both boxes are empty and the name box is
         // disabled.
         EXPECT_TRUE(Rows(d).isEmpty());
         EXPECT_TRUE(Child<QLineEdit>(d, "Text1")->text().isEmpty());
         EXPECT_TRUE(Child<QLineEdit>(d, "Text2")->text().isEmpty());
         EXPECT_FALSE(Child<QLineEdit>(d, "Text2")->isEnabled());
         Click(d, "OK");
       },
       {}},
      {"the first row shows, Add, then OK", true,
       [](QDialog& d) {
         // When the window opens, the first row is selected and its address and name fill the
         // boxes.
         EXPECT_EQ(Rows(d), (QStringList{"Site 1", "Site 2", "Site 3", "Site 4", "Site 5"}));
         EXPECT_EQ(Child<QLineEdit>(d, "Text1")->text(), QStringLiteral("https://site1.example/"));
         EXPECT_EQ(Child<QLineEdit>(d, "Text2")->text(), QStringLiteral("Site 1"));
         Click(d, "Add");
         EXPECT_EQ(Rows(d).last(), QStringLiteral("<blank>"));
         auto* name = Child<QLineEdit>(d, "Text2");
         EXPECT_EQ(name->selectedText(), QStringLiteral("<blank>"));
         EXPECT_EQ(Child<QLineEdit>(d, "Text1")->selectedText(), QStringLiteral("http://www."));
         EXPECT_EQ(d.focusWidget(), name);
         Click(d, "OK");
       },
       {"Site 1|https://site1.example/|7|", "Site 2|https://site2.example/|7|", "Site 3|https://site3.example/|7|",
        "Site 4|https://site4.example/|7|", "Site 5|https://site5.example/|7|", "<blank>|http://www.|0|"}},
      {"rows 1 and 3 checked and deleted", true,
       [](QDialog& d) {
         // Delete is hidden until some row is checked, and its hint label appears together with
         // it.
         EXPECT_FALSE(Child<Button>(d, "Del")->isVisible());
         Check(d, 0);
         EXPECT_TRUE(Child<Button>(d, "Del")->isVisible());
         EXPECT_TRUE(Child<QLabel>(d, "DelHint")->isVisible());
         Check(d, 2);
         testing::SavePicture(d, "linkboard-window-checked.png");
         Click(d, "Del");
         // Rows 0 and 2 (Site 1 and Site 3) are removed, and Delete hides again because no row is
         // checked any more.
         EXPECT_EQ(Rows(d), (QStringList{"Site 2", "Site 4", "Site 5"}));
         EXPECT_FALSE(Child<Button>(d, "Del")->isVisible());
         EXPECT_FALSE(Child<QLabel>(d, "DelHint")->isVisible());
         // The selected row went: nothing is selected and the boxes are empty.
         EXPECT_TRUE(Child<QLineEdit>(d, "Text2")->text().isEmpty());
         EXPECT_FALSE(Child<QLineEdit>(d, "Text2")->isEnabled());
         Click(d, "OK");
       },
       {"Site 2|https://site2.example/|7|", "Site 4|https://site4.example/|7|", "Site 5|https://site5.example/|7|"}},
      {"row 2 renamed as typed", true,
       [](QDialog& d) {
         // Row 1 is Site 2.
         SelectRow(d, 1);
         EXPECT_EQ(Child<QLineEdit>(d, "Text2")->text(), QStringLiteral("Site 2"));
         Retype(d, "Text2", QStringLiteral("Tone"));
         EXPECT_EQ(Rows(d)[1], QStringLiteral("Tone"));  // the row follows every key
         // keyClicks types at the caret, so " lab" is appended after "Tone".
         QTest::keyClicks(Child<QLineEdit>(d, "Text2"), QStringLiteral(" lab"));
         EXPECT_EQ(Rows(d)[1], QStringLiteral("Tone lab"));
         Click(d, "OK");
       },
       {"Site 1|https://site1.example/|7|", "Tone lab|https://site2.example/|7|", "Site 3|https://site3.example/|7|",
        "Site 4|https://site4.example/|7|", "Site 5|https://site5.example/|7|"}},
      {"a row deleted while another is selected keeps that selection", true,
       [](QDialog& d) {
         // Site 4, at row 3, is selected; deleting Site 2 at row 1 moves it to row 2, and the
         // address typed next still goes to Site 4.
         SelectRow(d, 3);
         Check(d, 1);
         Click(d, "Del");
         EXPECT_EQ(Child<QLineEdit>(d, "Text2")->text(), QStringLiteral("Site 4"));
         Retype(d, "Text1", QStringLiteral("https://four.example/"));
         Click(d, "OK");
       },
       {"Site 1|https://site1.example/|7|", "Site 3|https://site3.example/|7|", "Site 4|https://four.example/|7|",
        "Site 5|https://site5.example/|7|"}},
      {"Cancel after Add and Delete", true,
       [](QDialog& d) {
         // Cancel throws away both the added row and the deletion.
         Click(d, "Add");
         Check(d, 0);
         Click(d, "Del");
         Click(d, "Cancel");
       },
       before},
      {"the close box after a rename", true,
       [](QDialog& d) {
         // Closing by the close box discards the rename just as Cancel does.
         Retype(d, "Text2", QStringLiteral("Gone"));
         d.close();
       },
       before},
  };
  // A fresh rig for each case, so no list, window or plug-in state carries over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkboardRig r;
    if (c.five) r.FiveShortcuts();
    // Remembers the record objects before the run, so an untouched list can be checked for
    // identity rather than for equal content.
    std::vector<QObject*> objects;
    for (int i = 1; i <= r.rig.favourites.Count(); ++i) objects.push_back(r.rig.favourites.Item(i));
    r.Run(c.act);
    EXPECT_EQ(r.List(), c.after);
    if (c.after == before) {
      // Untouched: the same objects, not copies.
      for (int i = 1; i <= r.rig.favourites.Count(); ++i) EXPECT_EQ(r.rig.favourites.Item(i), objects[size_t(i - 1)]);
      continue;
    }
    // The list as the program saves it at the end and reads it at the next start.
    testing::TempFolder data;
    ASSERT_TRUE(SaveWebLinks(r.rig.favourites, data.Str(), data.Str(), r.messages));
    Favourites read;
    LoadWebLinks(read, data.Str(), data.Str());
    ASSERT_EQ(read.Count(), r.rig.favourites.Count());
    for (int i = 1; i <= read.Count(); ++i)
      for (const char* p : {"Name", "URL", "Filter"})
        EXPECT_EQ(read.Item(i)->property(p), r.rig.favourites.Item(i)->property(p)) << i << p;
  }
}

TEST(Linkboard, AnAddressTypedHereOpensOnlyWhenItIsAWebAddress) {
  LinkboardRig r;
  r.FiveShortcuts();
  r.Run([](QDialog& d) {
    // Row 0 gets a file address; then row 1 is selected and given a web address before OK.
    Retype(d, "Text1", QStringLiteral("file:///etc/passwd"));
    SelectRow(d, 1);
    Retype(d, "Text1", QStringLiteral("https://www.boss.info/"));
    Click(d, "OK");
  });
  std::vector<QUrl> opened;
  // The callback records every address handed to the system and reports success.
  SystemOpener opener([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  const QString file = r.rig.favourites.Item(1)->property("URL").toString();
  const QString web = r.rig.favourites.Item(2)->property("URL").toString();
  EXPECT_EQ(file, QStringLiteral("file:///etc/passwd"));  // kept as typed: addresses are free text
  // The file address is refused before the callback runs, so opened stays empty; the https address
  // passes through exactly once.
  EXPECT_FALSE(opener.Open(file));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(opener.Open(web));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.boss.info/")));
}

// A name or an address outside Windows-1252, which the program's file keeps: OK says which names
// cannot be kept as typed (No goes back to the window, Yes keeps them); the address is stored in
// its ASCII form and after a restart opens the same page, where it used to come back as "?".
TEST(Linkboard, LettersTheListCannotKeepAreSaidAndAddressesComeBackWhole) {
  // The host name has a "ü", the path has two CJK characters and "é", and the query has "ü".
  const QString typedUrl = QStringLiteral(u"https://b\u00FCcher.example/\u65E5\u672C/caf\u00E9?q=\u00FC");
  LinkboardRig r;
  r.FiveShortcuts();
  std::vector<QString> asked;
  r.Run([&](QDialog& d) {
    // Typed through an input method (or pasted): the keyboard of the tests has ASCII keys only.
    const auto enter = [&d](const char* box, const QString& text) {
      auto* edit = Child<QLineEdit>(d, box);
      edit->setFocus();
      edit->selectAll();
      edit->insert(text);
    };
    // "€" exists in Windows-1252 but the two CJK characters do not, so this name is the one that
    // cannot be kept.
    enter("Text2", QStringLiteral(u"Gear \u65E5\u672C \u20AC5"));
    enter("Text1", typedUrl);
    SelectRow(d, 1);
    enter("Text2", QStringLiteral(u"Caf\u00E9 \u201Cpedals\u201D"));  // all Windows-1252
    // OK is pressed twice: answering No keeps the window open for more editing, and answering Yes
    // closes it and keeps the names.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      testing::WhenDialogOpens<QMessageBox>([&asked, answer](QMessageBox& box) {
        asked.push_back(box.text());
        box.button(answer)->click();
      });
      Click(d, "OK");
      EXPECT_EQ(d.isVisible(), answer == QMessageBox::No);
    }
  });
  ASSERT_EQ(asked.size(), 2u);
  // The question quotes the name that cannot be kept and leaves out the row whose letters all fit.
  EXPECT_TRUE(asked[0].contains(QStringLiteral(u"\"Gear \u65E5\u672C \u20AC5\""))) << asked[0].toStdString();
  EXPECT_FALSE(asked[0].contains(QStringLiteral("pedals"))) << asked[0].toStdString();
  // In memory the address stays exactly as typed; only its saved form changes.
  EXPECT_EQ(r.rig.favourites.Item(1)->property("URL").toString(), typedUrl);

  // Saved at the end, read at the next start.
  testing::TempFolder data;
  ASSERT_TRUE(SaveWebLinks(r.rig.favourites, data.Str(), data.Str(), r.messages));
  Favourites read;
  LoadWebLinks(read, data.Str(), data.Str());
  ASSERT_EQ(read.Count(), 5);
  const QString stored = read.Item(1)->property("URL").toString();
  // Saved, the host is in its "xn--" ASCII form and the path and query are percent-encoded UTF-8;
  // QUrl sees it as the same address as the one typed.
  EXPECT_EQ(stored, QStringLiteral("https://xn--bcher-kva.example/%E6%97%A5%E6%9C%AC/caf%C3%A9?q=%C3%BC"));
  EXPECT_EQ(QUrl(stored), QUrl(typedUrl));
  // Each CJK character comes back as "?", while "€" survives.
  EXPECT_EQ(read.Item(1)->property("Name").toString(), QStringLiteral(u"Gear ?? \u20AC5"));
  EXPECT_EQ(read.Item(2)->property("Name").toString(), QStringLiteral(u"Caf\u00E9 \u201Cpedals\u201D"));
  EXPECT_EQ(read.Item(3)->property("URL").toString(), QStringLiteral("https://site3.example/"));
}

TEST(Linkboard, TheWindowWithoutAListOfTheHostShowsNothingAndChangesNothing) {
  // Without a Favourites list on the host, the window starts empty, Add still works on its own
  // copy, and OK has nowhere to write the result.
  QObject bare;  // a host object without Favourites
  linkboard::LinkboardState state;
  linkboard::PlugIn plugIn(state);
  plugIn.Interface(&bare);
  testing::WhenDialogOpens<QDialog>([](QDialog& d) {
    EXPECT_TRUE(Rows(d).isEmpty());
    Click(d, "Add");
    EXPECT_EQ(Rows(d), QStringList{"<blank>"});
    Click(d, "OK");
  });
  // Start runs the modal window; the handler above clicks OK inside it.
  plugIn.Start();
  plugIn.Quit();
  EXPECT_EQ(state.webForm, nullptr);
}

// Where a push button's caption letters stand on its face: what changes when the caption goes.
QRect CaptionLetters(Button& b) {
  const QString text = b.ButtonText();
  const QImage shown = b.grab().toImage();
  b.SetButtonText(QString());
  const QImage bare = b.grab().toImage();
  b.SetButtonText(text);
  QRect ink;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != bare.pixel(x, y)) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The window at the program font and at one a quarter larger (the system's and the host's): the
// push buttons take the host's size, larger at the larger font, and every caption and hint
// shows its whole text; pictures of both.
TEST(Linkboard, EveryCaptionShowsWholeAtTheProgramFontAndALargerOne) {
  const QFont programFont = QApplication::font();
  // The destructor puts the program font back even when an ASSERT leaves the lambda early.
  const struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{programFont};
  // Holds each button's point size at scale 1.0, so the 1.25 pass can demand a strictly larger
  // size.
  std::map<std::string, double> buttonPoints;
  for (const double scale : {1.0, 1.25}) {
    SCOPED_TRACE(::testing::Message() << "font x" << scale);
    QFont font = programFont;
    font.setPointSizeF(programFont.pointSizeF() * scale);
    QApplication::setFont(font);
    LinkboardRig r;
    // The host font is 9 points times the scale: 9 at 1.0 and 11.25 at 1.25.
    r.rig.font.FontName = "DejaVu Sans";
    r.rig.font.FontItalic = false;
    r.rig.font.FontStrikethrough = false;
    r.rig.font.FontSize = static_cast<float>(9 * scale);
    r.FiveShortcuts();
    r.Run([&](QDialog& d) {
      Check(d, 0);  // shows Delete and its hint
      for (Button* b : d.findChildren<Button*>()) {
        if (!b->isVisible()) continue;
        const std::string name = b->objectName().toStdString();
        // Every visible push button takes the host's font size, not the application font.
        EXPECT_DOUBLE_EQ(b->font().pointSizeF(), r.rig.font.FontSize) << name;
        if (scale == 1.0) buttonPoints[name] = b->font().pointSizeF();
        else EXPECT_GT(b->font().pointSizeF(), buttonPoints.at(name)) << name;
        // The letters keep clear of the face's edges: a caption wider than its button would be
        // cut off there.
        const QRect letters = CaptionLetters(*b);
        ASSERT_FALSE(letters.isNull()) << name;
        // The letters must stay 2 pixels clear of the left and right edges and 1 pixel clear of
        // the top and bottom.
        EXPECT_TRUE(b->rect().adjusted(2, 1, -2, -1).contains(letters))
            << name << ": letters " << letters.x() << "," << letters.y() << " " << letters.width() << "x"
            << letters.height() << " on a face of " << b->width() << "x" << b->height();
      }
      for (QLabel* l : d.findChildren<QLabel*>()) {
        if (!l->isVisible()) continue;
        const QFontMetrics m(l->font());
        // Measures the label's text with its own alignment and word wrap inside its contents
        // rectangle; the result must fit that rectangle, and the label must lie inside the window.
        const QRect needed = m.boundingRect(l->contentsRect(), int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
        EXPECT_LE(needed.width(), l->contentsRect().width()) << l->objectName().toStdString();
        EXPECT_LE(needed.height(), l->contentsRect().height()) << l->objectName().toStdString();
        EXPECT_TRUE(d.rect().contains(l->geometry())) << l->objectName().toStdString() << " runs out of the window";
      }
      // The file name carries the scale in percent: linkboard-window-font-100.png, then
      // linkboard-window-font-125.png.
      testing::SavePicture(d, QStringLiteral("linkboard-window-font-%1.png").arg(qRound(scale * 100)));
      Click(d, "Cancel");
    });
  }
}

// ---- the small image button ----

void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  // Builds the event at a point local to the widget, with the matching screen point, and delivers
  // it at once, without the event loop.
  QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}
// A press holds the button it presses, a move holds the left button, and a release holds none.
void Press(QWidget& w, QPoint at, Qt::MouseButton b = Qt::LeftButton) { Send(w, QEvent::MouseButtonPress, at, b, b); }
void Move(QWidget& w, QPoint at) { Send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
void Release(QWidget& w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
  Send(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}

// QWhatsThat is the class name of Qt's what's-this popup, so a visible top-level widget of that
// class means help text is on screen.
bool WhatsThisShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String("QWhatsThat")) return true;
  return false;
}

TEST(Button53x21, ClicksOnALeftReleaseOverIt) {
  struct Case {
    const char* what;
    std::function<void(linkboard::Button53x21&)> act;
    int clicks;
  };
  // edge (53, 21) lies one past the last pixel of the 53 by 21 face, yet the button still treats
  // it as inside.
  const QPoint in(10, 10), off(80, 10), edge(53, 21);
  const Case cases[] = {
      {"press and release", [&](auto& b) { Press(b, in), Release(b, in); }, 1},
      {"off and release", [&](auto& b) { Press(b, in), Move(b, off), Release(b, off); }, 0},
      {"off, back on, release", [&](auto& b) { Press(b, in), Move(b, off), Move(b, in), Release(b, in); }, 1},
      {"the edge counts as inside", [&](auto& b) { Press(b, in), Move(b, edge), Release(b, edge); }, 1},
      {"disabled", [&](auto& b) { b.SetEnabled(false), Press(b, in), Release(b, in); }, 0},
      {"disabled and enabled again", [&](auto& b) { b.SetEnabled(false), b.SetEnabled(true), Press(b, in), Release(b, in); }, 1},
      {"right button", [&](auto& b) { Press(b, in, Qt::RightButton), Release(b, in, Qt::RightButton); }, 0},
  };
  for (const Case& c : cases) {
    linkboard::Button53x21 button;
    int clicks = 0;
    // Counts how many times Click is emitted during the case.
    QObject::connect(&button, &linkboard::Button53x21::Click, [&] { ++clicks; });
    c.act(button);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    // No sequence may leave the button showing its pressed face afterwards.
    EXPECT_FALSE(button.ShowsPressedFace()) << c.what;
    // Hides any help text, so what one case shows cannot carry over into the next.
    QWhatsThis::hideText();
  }
}

TEST(Button53x21, ShowsThePressedFaceOnlyWhileHeldOverIt) {
  linkboard::Button53x21 button;
  button.SetButtonText(QStringLiteral("Go"));
  button.setWhatsThis(QStringLiteral("Opens the page"));
  // The unpressed face, taken before any press, for comparison.
  const QImage normal = button.grab().toImage();
  Press(button, {10, 10});
  EXPECT_TRUE(button.ShowsPressedFace());
  const QImage pressed = button.grab().toImage();
  EXPECT_NE(pressed, normal);
  // x = -3 lies left of the face: the pressed look goes away and the face matches the normal
  // picture exactly.
  Move(button, {-3, 10});
  EXPECT_FALSE(button.ShowsPressedFace());
  EXPECT_EQ(button.grab().toImage(), normal);
  // Back over the face while still held, so the pressed look returns.
  Move(button, {5, 5});
  // Switching it off does not change the face it shows.
  button.SetEnabled(false);
  EXPECT_TRUE(button.ShowsPressedFace());
  EXPECT_EQ(button.grab().toImage(), pressed);
  // A right release asks for its help even while it is off.
  Release(button, {5, 5}, Qt::RightButton);
  EXPECT_TRUE(WhatsThisShown());
  QWhatsThis::hideText();

  // Both faces side by side, for a look.
  QImage faces(2 * 53 + 8, 21, QImage::Format_ARGB32);
  faces.fill(Qt::white);
  QPainter p(&faces);
  p.drawImage(0, 0, normal);
  p.drawImage(53 + 8, 0, pressed);
  p.end();
  // Makes sure the picture folder exists, then saves both faces enlarged four times.
  QDir().mkpath(TNR_PICTURE_DIR);
  EXPECT_TRUE(faces.scaled(faces.size() * 4).save(QStringLiteral(TNR_PICTURE_DIR "/linkboard-button53x21-faces.png")));
}

}  // namespace
}  // namespace tnr
