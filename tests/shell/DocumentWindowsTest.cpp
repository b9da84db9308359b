// The open document windows: made in order, found by their file, brought forward, dropped files
// and the preset windows, over fake windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "../support/CurrentFolder.h"
#include "MainWindowFakes.h"

namespace tnr {
namespace {

using testing::FakeDocument;

class DocumentWindowsTest : public ::testing::Test, protected testing::DocumentRig {
 protected:
  DocumentWindowsTest() {
    windows.windowOpened = [this](int kind) { opened.push_back(kind); };
  }
  FakeDocument* AddText(const std::string& path) {
    return new FakeDocument(loaded, WindowKind::Text, path, QStringLiteral("text"));
  }

  std::vector<int> opened;
};

TEST_F(DocumentWindowsTest, ADropOfThreeFilesOneAlreadyOpen) {
  const std::string syx = Write("a.syx", std::string("\xF0\x41\x10\x00\xF7", 5));
  const std::string txt = Write("b.txt", "hello");
  const std::string zip = Write("c.zip", std::string("PK\x03\x04rest", 8));
  FakeDocument* shown = AddText(txt);
  shown->showMinimized();
  recent.AddRecentFile("/elsewhere/old.syx");

  for (const std::string& f : {syx, txt, zip}) OpenDroppedFile(f, windows, files, recent);

  // Each window goes by its file's own name.
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"bank Syx1", "load a.syx", "zip c.zip"}));
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{zip, syx, "/elsewhere/old.syx"}));
  EXPECT_FALSE(shown->isMinimized());  // the open one came forward
  std::vector<WindowKind> kinds;
  for (OpenDocumentWindow* w : windows.Windows()) kinds.push_back(w->Kind());
  EXPECT_EQ(kinds, (std::vector<WindowKind>{WindowKind::Text, WindowKind::Bank, WindowKind::Zip}));
  EXPECT_EQ(opened, (std::vector<int>{1, 3}));
  EXPECT_TRUE(windows.Windows()[1]->Widget()->isVisible());
  EXPECT_EQ(buffer.FileBufferBusy(), FileBuffer::kFree);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentWindowsTest, FilesAreFoundByTheFileNotBySpelling) {
  std::filesystem::create_directory(folder / "sub");
  const std::string txt = Write("b.txt", "hello");
  AddText(txt);
  EXPECT_TRUE(windows.IsFileOpen(folder.Str() + "/sub/../b.txt"));
  EXPECT_FALSE(windows.IsFileOpen(folder / "B.txt"));

  // The same file dropped under another spelling is not opened a second time.
  OpenDroppedFile(folder.Str() + "/./b.txt", windows, files, recent);
  EXPECT_TRUE(maker.calls.empty());
  EXPECT_EQ(recent.Count(), 0);
  EXPECT_FALSE(windows.ActivateOpenFile(folder / "missing.txt"));
}

// A hand-over names whole paths; a bare name is no file for certain, though the program's current
// folder holds one of that name: nothing opens and nothing is listed.
TEST_F(DocumentWindowsTest, ABareNameHandedOverOpensNothing) {
  Write("a.syx", std::string("\xF0\x41\x10\x00\xF7", 5));
  testing::InFolder in(folder.path());
  OpenDroppedFile("a.syx", windows, files, recent);
  EXPECT_TRUE(maker.calls.empty());
  EXPECT_EQ(recent.Count(), 0);
}

// A hand-over whose opening is cancelled (the program is busy, and the user answers Cancel) or
// refused (content the program does not open) leaves no entry in the recent files.
TEST_F(DocumentWindowsTest, AHandOverThatOpensNothingIsNotListed) {
  const std::string syx = Write("a.syx", std::string("\xF0\x41\x10\x00\xF7", 5));
  const std::string exe = Write("picture.png", std::string("\x89PNG", 4));
  ASSERT_TRUE(buffer.Acquire(FileBuffer::kMidiInput));
  messages.retries = 0;
  OpenDroppedFile(syx, windows, files, recent);
  buffer.Release(FileBuffer::kMidiInput);
  OpenDroppedFile(exe, windows, files, recent);
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(maker.calls.empty());
  EXPECT_EQ(recent.Count(), 0);
}

TEST_F(DocumentWindowsTest, AFailedLoadLeavesNoWindow) {
  maker.failLoad = true;
  const std::string syx = Write("a.syx", std::string("\xF0\x41\x10\x00\xF7", 5));
  OpenDroppedFile(syx, windows, files, recent);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(windows.Windows().empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(buffer.FileBufferBusy(), FileBuffer::kFree);
}

TEST_F(DocumentWindowsTest, AClosedWindowIsForgotten) {
  FakeDocument* a = AddText(Write("a.txt", "a"));  // a window made elsewhere, such as a report
  auto* bank = dynamic_cast<FakeDocument*>(windows.NewBankWindow("Syx9"));
  ASSERT_NE(bank, nullptr);
  windows.SetLoadTargetWindow(bank);
  windows.SetLoadOneWindow(bank);
  windows.SetBulkSendWindow(bank);
  EXPECT_EQ(windows.RequestingWindow(), bank);
  EXPECT_EQ(windows.Count(WindowKind::Bank), 1);
  EXPECT_EQ(windows.Count(WindowKind::Text), 1);

  delete bank;
  EXPECT_EQ(windows.Count(WindowKind::Bank), 0);
  EXPECT_EQ(windows.RequestingWindow(), nullptr);
  EXPECT_EQ(windows.LoadOneWindow(), nullptr);
  EXPECT_EQ(windows.BulkSendWindow(), nullptr);
  // The program's windows come and go from the loaded windows, in the order they were loaded.
  auto* zip = new FakeDocument(loaded, WindowKind::Zip, folder / "z.zip", QStringLiteral("z"));
  EXPECT_EQ(windows.Windows(), (std::vector<OpenDocumentWindow*>{a, zip}));
  EXPECT_EQ(windows.PlaceOf(*zip), 1);
  a->close();  // deletes itself
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(windows.Windows(), std::vector<OpenDocumentWindow*>{zip});
}

TEST_F(DocumentWindowsTest, OnePresetWindowPerModelShownAgain) {
  OpenDocumentWindow* first = windows.OpenPresets(4);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(newWindowFormat, -8);
  first->Widget()->hide();
  EXPECT_EQ(windows.OpenPresets(4), first);
  EXPECT_TRUE(first->Widget()->isVisible());
  EXPECT_EQ(maker.calls, std::vector<std::string>{"presets GT-8 Syx1"});
  EXPECT_TRUE(windows.IsFileOpen("Fixed Presets GT-8"));

  delete first->Widget();
  OpenDocumentWindow* again = windows.OpenPresets(4);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(maker.calls.back(), "presets GT-8 Syx2");
  EXPECT_EQ(windows.OpenPresets(0), nullptr);
  EXPECT_EQ(windows.OpenPresets(6), nullptr);
  EXPECT_EQ(windows.OpenPresets(5)->DiskName(), "Fixed Presets GT-10");
}

}  // namespace
}  // namespace tnr
