#pragma once
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bank/BankAddIns.h"
#include "bank/BankWindowServices.h"
#include "files/HelpTopics.h"
#include "midi/MidiInput.h"

class QPluginLoader;

namespace tnr {

class MidiLink;
class PlugInFactory;
struct ContractMember;
class UserMessages;

// The message that a patch plug-in needs a selected patch (help topic kHelpNoPatchSelected).
inline constexpr const char* kNoPatchSelectedText = "Click on a patch to select it\r\nbefore running the plug-in";

// One library of the "Plugins" folder. Entry 0 of the table names none.
struct AddInEntry {
  QString name;       // the file name without its extension
  QString path;
  QString menuEntry;  // the plug-in's MenuEntry; empty when it is not usable
  int32_t flags = 0;  // kPatchAddIn | kMainWindowAddIn | kSystemDataAddIn; 0: not usable
  PlugInFactory* factory = nullptr;  // the library's root object, while the library stays loaded
};

// The main window as a plug-in run from it needs it.
class AddInMainWindow {
 public:
  virtual ~AddInMainWindow() = default;
  // The object handed to the plug-in as its owner.
  virtual QObject* AddInOwner() = 0;
  // The window's outer frame on the screen, in pixels.
  virtual QRect FrameGeometry() const = 0;
  virtual void RestoreFocus() = 0;
};

// A row of the main window's Add-ins list.
struct AddInListRow {
  QString key;      // "PLG" and the plug-in's number; "PLG0" for the placeholder
  QString text;     // the plug-in's About text
  QString version;  // second column
  bool icon = true;  // the list's add-in picture
};

struct AddInListing {
  bool headings = false;  // the column headers are shown
  QStringList columns;
  std::vector<AddInListRow> rows;
};

// "   1.2.3   " for PackVersion(1, 2, 3); empty for 0.
QString AddInVersionText(int32_t version);

// The plug-ins of the program: found once at start-up, then run one at a time from the main
// window or a bank window with the host object as their way back. Each use gets a new `PlugIn`
// object from the library's root object and drops it afterwards; the libraries stay loaded. Every
// call into a plug-in is made by member name: a member it lacks, or one that throws, is logged
// and skipped, and the host goes on with the next step.
class PlugInHost {
 public:
  PlugInHost(QObject& hostObject, UserMessages& messages);
  ~PlugInHost();
  PlugInHost(const PlugInHost&) = delete;
  PlugInHost& operator=(const PlugInHost&) = delete;

  // Fills the table from the libraries of `folder`, in the order of their names. Only an absolute
  // folder is read (the program's own "Plugins" folder, never one found from the working
  // directory), and of its libraries only those whose interface id and metadata are ours are
  // loaded; nothing is registered or run to find them.
  void LoadPlugIns(const QString& folder);

  // Entry 0 stays empty; the libraries are 1..n.
  const std::vector<AddInEntry>& AddInTable() const { return table_; }
  int AddInCount() const { return static_cast<int>(table_.size()) - 1; }
  // The system-data plug-in (the last one found), 0 for none.
  int SystemDataAddIn() const { return systemDataAddIn_; }

  // Runs plug-in i from the main window when it is a main-window or system-data plug-in; fmt is a
  // model code, -1 for none.
  void RunAddIn(AddInMainWindow& window, int i, int fmt);
  // Runs plug-in i on the bank window's current patch.
  void RunAddInOnPatch(AddInBankWindow& window, int i);

  // The plug-in whose run is in progress, and the bank window that started it.
  QObject* RunningAddIn() const { return running_; }
  AddInBankWindow* RunningAddInWindow() const { return runningWindow_; }
  void ClearRunningAddInWindow() { runningWindow_ = nullptr; }

  // The running plug-in as the target of the unit's pedals; null while none runs.
  EditTarget* RunningEditTarget();
  // The transmit queue ran empty: the running plug-in is told.
  void QueueEmpty();

  // The rows of the Add-ins list, each plug-in asked anew for its About text and version.
  AddInListing AddInList() const;
  // The bank windows' commands: one per patch plug-in.
  std::vector<AddInCommand> PatchAddInCommands() const;

  // The version of the plug-in library named as on Windows ("Curvex.dll"), of each usable library
  // of that name in turn, read as the Add-ins list reads it (a new object, Version only); a library
  // whose plug-in runs is read from the running object. Nothing when none answers.
  std::optional<int32_t> InstalledPlugInVersion(const QString& fileName) const;
  // The usable libraries, named as on Windows ("Curvex.dll"), in the table's order.
  QStringList InstalledPlugInNames() const;

 private:
  class RunningTarget;
  void CallRunning(const ContractMember& member, uchar value = 0, bool withValue = false);

  QObject& hostObject_;
  UserMessages& messages_;
  std::vector<AddInEntry> table_ = std::vector<AddInEntry>(1);
  std::vector<std::unique_ptr<QPluginLoader>> loaders_;  // the libraries in use; never unloaded
  int systemDataAddIn_ = 0;
  QObject* running_ = nullptr;
  int runningEntry_ = 0;  // the table entry of the running plug-in
  AddInBankWindow* runningWindow_ = nullptr;
  std::unique_ptr<RunningTarget> target_;
};

// The folder "Plugins" beside the program.
QString ProgramPlugInsFolder();

// While it lives: the running plug-in comes before the editor (`editor`, may be empty) as the
// target of the unit's pedals, and hears when the transmit queue runs empty.
class PlugInHostConnection {
 public:
  PlugInHostConnection(PlugInHost& host, MidiLink& link, MidiInput& input,
                       std::function<EditTarget*()> editor = {});
  ~PlugInHostConnection();
  PlugInHostConnection(const PlugInHostConnection&) = delete;
  PlugInHostConnection& operator=(const PlugInHostConnection&) = delete;

 private:
  MidiLink& link_;
  MidiInput& input_;
  std::function<EditTarget*()> editor_;
  int listener_ = 0;
};

}  // namespace tnr
