#include "shell/PlugInHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QPointer>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>

#include "bank/BankCommandState.h"
#include "files/FileHelpers.h"
#include "files/UserMessages.h"
#include "midi/MidiLink.h"
#include "model/Ansi.h"
#include "shell/PlugInContract.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

Q_LOGGING_CATEGORY(lcPlugIns, "tonarium.plugins")

QString FromAnsi(const std::string& s) { return QString::fromUtf8(AnsiToUtf8(s)); }

// The file endings of loadable plug-in libraries on this platform.
bool IsLibraryName(const QFileInfo& file) {
  const QString suffix = file.suffix().toLower();
#if defined(Q_OS_WIN)
  return suffix == QLatin1String("dll");
#elif defined(Q_OS_MACOS)
  return suffix == QLatin1String("dylib") || suffix == QLatin1String("so") || suffix == QLatin1String("bundle");
#else
  return suffix == QLatin1String("so");
#endif
}

// A library written for this program: our interface id and our metadata.
bool IsOurs(const QJsonObject& meta) {
  if (meta.value(QLatin1String("IID")).toString() != QLatin1String(kPlugInIid)) return false;
  const QJsonObject data = meta.value(QLatin1String("MetaData")).toObject();
  return data.value(QLatin1String(kPlugInMetaHostKey)).toString() == QLatin1String(kPlugInMetaHost) &&
         data.value(QLatin1String(kPlugInMetaContractKey)).toInt() == kPlugInContractVersion;
}

// A member of the contract by its name; a name outside it does not compile.
consteval const ContractMember& Member(std::string_view name) {
  for (const ContractMember& m : kPlugInMembers)
    if (name == m.name) return m;
  throw "not a member of the plug-in contract";
}

QString Describe(const QObject* object) {
  return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("(none)");
}

// Calls a contract method of a plug-in by name. False when there is no object, it lacks the
// member or the member threw; the run goes on either way.
bool Invoke(QObject* object, const ContractMember& m, QGenericArgument a0 = QGenericArgument(nullptr),
            QGenericArgument a1 = QGenericArgument(nullptr)) {
  if (!object) return false;
  const QMetaObject* meta = object->metaObject();
  const int index = meta->indexOfMethod(m.signature);
  if (index < 0) {
    qCDebug(lcPlugIns) << Describe(object) << "has no member" << m.signature;
    return false;
  }
  try {
    return meta->method(index).invoke(object, Qt::DirectConnection, a0, a1);
  } catch (const std::exception& e) {
    qCWarning(lcPlugIns) << Describe(object) << m.name << "failed:" << e.what();
  } catch (...) {
    qCWarning(lcPlugIns) << Describe(object) << m.name << "failed";
  }
  return false;
}

// Reads a contract property of a plug-in; nothing when it lacks it or the read threw.
std::optional<QVariant> Read(QObject* object, const ContractMember& m) {
  const char* name = m.name;
  if (!object) return std::nullopt;
  try {
    QVariant v = object->property(name);
    if (v.isValid()) return v;
    qCDebug(lcPlugIns) << Describe(object) << "has no property" << name;
  } catch (const std::exception& e) {
    qCWarning(lcPlugIns) << Describe(object) << name << "failed:" << e.what();
  } catch (...) {
    qCWarning(lcPlugIns) << Describe(object) << name << "failed";
  }
  return std::nullopt;
}

int32_t ReadNumber(QObject* object, const ContractMember& m, int32_t fallback) {
  const std::optional<QVariant> v = Read(object, m);
  bool ok = false;
  const int32_t n = v ? v->toInt(&ok) : 0;
  return ok ? n : fallback;
}

QString ReadText(QObject* object, const ContractMember& m, const QString& fallback) {
  const std::optional<QVariant> v = Read(object, m);
  return v && v->canConvert<QString>() ? v->toString() : fallback;
}

// One plug-in object for one use, deleted at the end of it. A plug-in that deleted itself on the
// way is not deleted again.
class AddInObject {
 public:
  explicit AddInObject(const AddInEntry* entry) {
    if (!entry || !entry->factory) return;
    try {
      object_ = entry->factory->CreatePlugIn();
    } catch (const std::exception& e) {
      qCWarning(lcPlugIns) << entry->name << "could not make its plug-in:" << e.what();
    } catch (...) {
      qCWarning(lcPlugIns) << entry->name << "could not make its plug-in";
    }
  }
  ~AddInObject() { delete object_.data(); }
  AddInObject(const AddInObject&) = delete;
  AddInObject& operator=(const AddInObject&) = delete;

  QObject* get() const { return object_.data(); }

 private:
  QPointer<QObject> object_;
};

// Clears the running references however a run ends.
class RunScope {
 public:
  RunScope(QObject*& running, AddInBankWindow*& window, bool clearWindow, int& entry)
      : running_(running), window_(window), clearWindow_(clearWindow), entry_(entry) {}
  ~RunScope() {
    running_ = nullptr;
    entry_ = 0;
    if (clearWindow_) window_ = nullptr;
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  QObject*& running_;
  AddInBankWindow*& window_;
  bool clearWindow_;
  int& entry_;
};

}  // namespace

QString AddInVersionText(int32_t v) {
  if (v == 0) return {};
  const QString blanks(3, QLatin1Char(' '));
  return blanks + QString::number(v / 65536) + QLatin1Char('.') + QString::number((v & 0xFF00) / 256) +
         QLatin1Char('.') + QString::number(v & 0xFF) + blanks;
}

QString ProgramPlugInsFolder() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Plugins"));
}

// ---- the running plug-in as the pedals' target ----

class PlugInHost::RunningTarget final : public EditTarget {
 public:
  explicit RunningTarget(PlugInHost& host) : host_(host) {}
  void EditForwards() override { host_.CallRunning(Member("EditForwards")); }
  void EditBackwards() override { host_.CallRunning(Member("EditBackwards")); }
  void EditValue(uint8_t value) override { host_.CallRunning(Member("EditValue"), value, true); }

 private:
  PlugInHost& host_;
};

PlugInHost::PlugInHost(QObject& hostObject, UserMessages& messages)
    : hostObject_(hostObject), messages_(messages), target_(std::make_unique<RunningTarget>(*this)) {}

PlugInHost::~PlugInHost() = default;

EditTarget* PlugInHost::RunningEditTarget() { return running_ ? target_.get() : nullptr; }

void PlugInHost::QueueEmpty() { CallRunning(Member("QueueEmpty")); }

void PlugInHost::CallRunning(const ContractMember& member, uchar value, bool withValue) {
  if (!running_) return;
  if (withValue)
    Invoke(running_, member, Q_ARG(uchar, value));
  else
    Invoke(running_, member);
}

// ---- discovery ----

void PlugInHost::LoadPlugIns(const QString& folder) {
  table_.assign(1, AddInEntry{});
  systemDataAddIn_ = 0;
  // A relative path would be found from the working directory, where anyone may have put a library.
  if (folder.isEmpty() || QDir::isRelativePath(folder)) {
    qCWarning(lcPlugIns) << "plug-ins are read only from an absolute folder, not" << folder;
    return;
  }
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo& file : files) {
    if (!IsLibraryName(file)) continue;
    AddInEntry entry;
    entry.name = file.completeBaseName();
    entry.path = file.absoluteFilePath();
    table_.push_back(entry);
  }

  for (size_t i = 1; i < table_.size(); ++i) {
    AddInEntry& entry = table_[i];
    // The library's metadata is read from the file without loading it: a library that is not ours
    // runs no code here.
    auto loader = std::make_unique<QPluginLoader>(entry.path);
    loader->setLoadHints(QLibrary::PreventUnloadHint);
    if (!IsOurs(loader->metaData())) {
      qCDebug(lcPlugIns) << entry.path << "is no plug-in of this program";
      continue;
    }
    entry.factory = qobject_cast<PlugInFactory*>(loader->instance());
    if (!entry.factory) {
      qCWarning(lcPlugIns) << entry.path << "could not be loaded:" << loader->errorString();
      continue;
    }
    loaders_.push_back(std::move(loader));

    AddInObject addIn(&entry);
    if (!addIn.get()) continue;
    Invoke(addIn.get(), Member("Interface"), Q_ARG(QObject*, &hostObject_));
    const int32_t compatibility = ReadNumber(addIn.get(), Member("Compatibility"), 0);
    if (!IsCompatibleLevel(compatibility)) {
      qCDebug(lcPlugIns) << entry.path << "reports the level" << Qt::hex << Qt::showbase << compatibility;
      Invoke(addIn.get(), Member("Quit"));
      continue;
    }
    entry.menuEntry = ReadText(addIn.get(), Member("MenuEntry"), QString());
    entry.flags = AddInFlags(compatibility);
    if (entry.flags & kSystemDataAddIn) systemDataAddIn_ = static_cast<int>(i);
    Invoke(addIn.get(), Member("Quit"));
  }
}

// ---- running ----

void PlugInHost::RunAddIn(AddInMainWindow& window, int i, int fmt) {
  // One run at a time: a click that comes while a plug-in's window is still in its loop (once it
  // has closed, before the loop returns) would make a second object of a library whose state the
  // running one shares, and would end the running one's run under it.
  if (running_) return;
  if (i < 1 || i > AddInCount()) return;
  const AddInEntry& entry = table_[static_cast<size_t>(i)];
  if (!(entry.flags & (kMainWindowAddIn | kSystemDataAddIn))) return;

  RunScope scope(running_, runningWindow_, false, runningEntry_);
  AddInObject addIn(&entry);
  running_ = addIn.get();
  runningEntry_ = i;
  QObject* owner = window.AddInOwner();
  Invoke(addIn.get(), Member("Interface"), Q_ARG(QObject*, &hostObject_));
  Invoke(addIn.get(), Member("Owner"), Q_ARG(QObject*, owner));
  const QRect frame = window.FrameGeometry();
  const int x = frame.x() * kTwipsPerPixel + frame.width() * kTwipsPerPixel / 2;
  const int y = frame.y() * kTwipsPerPixel + frame.height() * kTwipsPerPixel / 2;
  Invoke(addIn.get(), Member("Center"), Q_ARG(int, x), Q_ARG(int, y));
  if (fmt != -1) Invoke(addIn.get(), Member("Format"), Q_ARG(int, fmt));
  Invoke(addIn.get(), Member("Start"));
  Invoke(addIn.get(), Member("Quit"));
  window.RestoreFocus();
}

void PlugInHost::RunAddInOnPatch(AddInBankWindow& window, int i) {
  if (running_) return;  // one run at a time, as above
  const AddInEntry* entry = i >= 1 && i <= AddInCount() ? &table_[static_cast<size_t>(i)] : nullptr;
  RunScope scope(running_, runningWindow_, true, runningEntry_);
  AddInObject addIn(entry);
  if (!addIn.get()) return;
  running_ = addIn.get();
  runningEntry_ = i;
  Invoke(addIn.get(), Member("Interface"), Q_ARG(QObject*, &hostObject_));

  if (entry->flags & kPatchAddIn) {
    runningWindow_ = &window;
    const bool patch = window.Data(0, -1) < 255;
    if (patch || (entry->flags & kMainWindowAddIn)) {
      // What the plug-in sends to the unit goes into the patch it shows, not into another.
      if (patch) window.PlayCurrentPatch();
      QObject* owner = window.AddInOwner();
      Invoke(addIn.get(), Member("Owner"), Q_ARG(QObject*, owner));
    } else {
      messages_.ShowMessage(kNoPatchSelectedText, MessageIcon::kInformation, kHelpNoPatchSelected);
      return;
    }
  }
  // Over the middle of the patch grid and of the window's height; the halves are whole twips, and
  // the point is rounded to whole twips (halves to even) as it is handed over.
  const BankWindowFrame frame = window.Frame();
  const auto half = [](double twips) {
    return static_cast<double>(static_cast<int64_t>(std::nearbyint(twips)) / 2);
  };
  const int x = static_cast<int>(std::nearbyint(frame.left + half(frame.detailsLeft)));
  const int y = static_cast<int>(std::nearbyint(frame.top + half(frame.height)));
  Invoke(addIn.get(), Member("Center"), Q_ARG(int, x), Q_ARG(int, y));
  const QString title = QString::fromUtf8(window.Caption()) + QStringLiteral(" > ") + FromAnsi(window.PatchNumName());
  Invoke(addIn.get(), Member("Title"), Q_ARG(QString, title));
  Invoke(addIn.get(), Member("Start"));
  Invoke(addIn.get(), Member("Quit"));
  window.RestoreFocus();
}

// ---- lists ----

AddInListing PlugInHost::AddInList() const {
  AddInListing listing;
  if (AddInCount() == 0) {
    listing.rows.push_back(AddInListRow{QStringLiteral("PLG0"), QStringLiteral("No compatible Add-ins detected"),
                                        QString(), false});
    return listing;
  }
  listing.headings = true;
  listing.columns = {QStringLiteral("Add-In"), QStringLiteral("Version")};
  for (int i = 1; i <= AddInCount(); ++i) {
    const AddInEntry& entry = table_[static_cast<size_t>(i)];
    if (entry.flags == 0) continue;
    AddInObject addIn(&entry);
    if (!addIn.get()) continue;
    // Listing asks only what a plug-in tells without a host: no Interface, and no Quit.
    const int32_t version = ReadNumber(addIn.get(), Member("Version"), 0);
    const QString about = ReadText(addIn.get(), Member("About"), entry.name);
    listing.rows.push_back(
        AddInListRow{QStringLiteral("PLG") + QString::number(i), about, AddInVersionText(version), true});
  }
  return listing;
}

std::vector<AddInCommand> PlugInHost::PatchAddInCommands() const {
  std::vector<AddInCommand> commands;
  for (int i = 1; i <= AddInCount() && kCmdTools + i <= kCmdLastPlugIn; ++i) {
    const AddInEntry& entry = table_[static_cast<size_t>(i)];
    if (entry.flags & kPatchAddIn) commands.push_back(AddInCommand{kCmdTools + i, entry.menuEntry});
  }
  return commands;
}

std::optional<int32_t> PlugInHost::InstalledPlugInVersion(const QString& fileName) const {
  for (int i = 1; i <= AddInCount(); ++i) {
    const AddInEntry& entry = table_[static_cast<size_t>(i)];
    if (QString::compare(entry.name + QLatin1String(".dll"), fileName, Qt::CaseInsensitive) != 0) continue;
    // Its level was read when it was found; one below 4 is not asked.
    if (entry.flags == 0) continue;
    // As the Add-ins list asks: no host and no Quit, which would end what the library's running
    // window shares with every object of it. A library whose plug-in runs makes no new object
    // either (making one resets the library's state): the running one tells its version.
    const bool runs = running_ && runningEntry_ == i;
    AddInObject fresh(runs ? nullptr : &entry);
    QObject* object = runs ? running_ : fresh.get();
    const std::optional<QVariant> v = Read(object, Member("Version"));
    bool ok = false;
    const int32_t number = v ? v->toInt(&ok) : 0;
    if (v && ok) return number;
  }
  return std::nullopt;
}

QStringList PlugInHost::InstalledPlugInNames() const {
  QStringList names;
  for (int i = 1; i <= AddInCount(); ++i)
    if (const AddInEntry& entry = table_[static_cast<size_t>(i)]; entry.flags != 0)
      names << entry.name + QLatin1String(".dll");
  return names;
}

// ---- wiring to the MIDI link ----

PlugInHostConnection::PlugInHostConnection(PlugInHost& host, MidiLink& link, MidiInput& input,
                                           std::function<EditTarget*()> editor)
    : link_(link), input_(input), editor_(std::move(editor)) {
  input_.editTarget = [&host, editor = editor_]() -> EditTarget* {
    if (EditTarget* running = host.RunningEditTarget()) return running;
    return editor ? editor() : nullptr;
  };
  listener_ = link_.AddQueueEmptyListener([&host] { host.QueueEmpty(); });
  link_.plugInRunning = [&host] { return host.RunningAddIn() != nullptr; };
}

PlugInHostConnection::~PlugInHostConnection() {
  link_.plugInRunning = nullptr;
  link_.RemoveQueueEmptyListener(listener_);
  input_.editTarget = editor_;
}

}  // namespace tnr
