#pragma once
// The contract between Tonarium and its plug-ins, shared by the host and every plug-in library.
// It needs Qt Core only, so that a plug-in includes it without linking any part of the program.
// docs/plugins.md tells plug-in authors how to use it.
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>
#include <QtPlugin>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

// The interface id of the root object of a plug-in library. A library whose root object declares
// another id is not ours and is never used.
#define TNR_PLUGIN_IID "com.kelvarin.Tonarium.PlugInFactory/1"

namespace tnr {

inline constexpr const char* kPlugInIid = TNR_PLUGIN_IID;

// What the "MetaData" object of a plug-in's JSON file must hold (Q_PLUGIN_METADATA FILE ...):
//   { "Host": "Tonarium", "Contract": 1 }
// The host reads it before it loads the library: a library that is not meant for this program is
// never loaded, so none of its code runs.
inline constexpr const char* kPlugInMetaHostKey = "Host";
inline constexpr const char* kPlugInMetaHost = "Tonarium";
inline constexpr const char* kPlugInMetaContractKey = "Contract";
inline constexpr int kPlugInContractVersion = 1;

// The root object of a plug-in library. The library stays loaded while the program runs; the host
// asks the root object for a new `PlugIn` object for every discovery, run and listing, and deletes
// that object when it is done with it. The root object itself may hold the library's shared state.
class PlugInFactory {
 public:
  virtual ~PlugInFactory() = default;
  // A new `PlugIn` object, owned by the caller from now on; null when none can be made.
  virtual QObject* CreatePlugIn() = 0;
};

// The kinds of plug-in, as the host's table keeps them.
inline constexpr int32_t kPatchAddIn = 1;       // offered in bank windows, runs on a patch
inline constexpr int32_t kMainWindowAddIn = 2;  // runs from the main window
inline constexpr int32_t kSystemDataAddIn = 4;  // the system-data editor

// `Compatibility`: a level in byte 1 (patch plug-in), byte 2 (main-window plug-in) or byte 3
// (system-data plug-in). Byte 0 plays no part.
inline constexpr int32_t CompatibilityByte(int32_t value, int k) {
  int32_t v = value;
  for (int n = 0; n < k; ++n) v /= 256;  // truncates toward zero, as the host reads it
  return v & 0xFF;
}

// The flags of a plug-in that the host accepted: one per kind whose level byte is not 0.
inline constexpr int32_t AddInFlags(int32_t compatibility) {
  return (CompatibilityByte(compatibility, 1) ? kPatchAddIn : 0) |
         (CompatibilityByte(compatibility, 2) ? kMainWindowAddIn : 0) |
         (CompatibilityByte(compatibility, 3) ? kSystemDataAddIn : 0);
}

// Version numbers in one 32-bit value, as `Version` of a plug-in and of the host give them.
inline constexpr int32_t PackVersion(int major, int minor, int revision) {
  return major * 65536 + minor * 256 + revision;
}

// How a member is reached by name: a Q_INVOKABLE method, or the read or the write of a Q_PROPERTY
// (QObject::property, QObject::setProperty).
enum class MemberKind { kMethod, kRead, kWrite };

struct ContractMember {
  const char* name;
  MemberKind kind;
  const char* signature;  // a method's normalized signature; empty for a property
  const char* type;       // a method's result type, a property's type
};

// The members of a `PlugIn` object, in slot order. Positions are points in twips (15 twips to a
// logical pixel). `Format` and `QueueEmpty` may be missing; any other missing member only means
// that the host skips that step. The write-only members of the original contract are methods
// taking the value.
inline constexpr std::array<ContractMember, 15> kPlugInMembers{{
    {"Interface", MemberKind::kMethod, "Interface(QObject*)", "void"},  // the host object, first of all
    {"Owner", MemberKind::kMethod, "Owner(QObject*)", "void"},          // the window that runs the plug-in
    {"Center", MemberKind::kMethod, "Center(int,int)", "void"},         // centre the window on (X, Y)
    {"Title", MemberKind::kMethod, "Title(QString)", "void"},           // bank-window runs: the caption
    {"Format", MemberKind::kMethod, "Format(int)", "void"},             // the model code, when one was chosen
    {"Start", MemberKind::kMethod, "Start()", "void"},                  // shows the window modally
    {"Quit", MemberKind::kMethod, "Quit()", "void"},                    // let go of host, owner and window
    {"Version", MemberKind::kRead, "", "int"},                      // PackVersion(major, minor, revision)
    {"Compatibility", MemberKind::kRead, "", "int"},                // the level bytes above
    {"About", MemberKind::kRead, "", "QString"},                    // the text of the Add-ins list
    {"MenuEntry", MemberKind::kRead, "", "QString"},                // the command's caption in bank windows
    {"EditForwards", MemberKind::kMethod, "EditForwards()", "void"},    // pedal editing: next control
    {"EditBackwards", MemberKind::kMethod, "EditBackwards()", "void"},  // pedal editing: previous control
    {"EditValue", MemberKind::kMethod, "EditValue(uchar)", "void"},     // pedal value 0..127
    {"QueueEmpty", MemberKind::kMethod, "QueueEmpty()", "void"},        // the transmit queue ran empty
}};

// The members of the host object `cInterface`, in slot order. Indexed get/let pairs are a getter
// method and a "Let" method; plain get/let pairs are properties whose write does nothing.
inline constexpr std::array<ContractMember, 28> kHostMembers{{
    {"ValueText", MemberKind::kMethod, "ValueText(int,int,int)", "QString"},  // model may be left out: GT-3
    {"MIDISend", MemberKind::kMethod, "MIDISend(int,int,int)", "void"},
    {"MIDISendEx", MemberKind::kMethod, "MIDISendEx(int,QByteArray,int)", "void"},
    {"SetGTUpdate", MemberKind::kMethod, "SetGTUpdate(bool,int)", "bool"},  // returns whether the link is on
    {"GTUpdate", MemberKind::kRead, "", "bool"},
    {"GTEdit", MemberKind::kWrite, "", "bool"},    // does nothing
    {"GTUpdate", MemberKind::kWrite, "", "bool"},  // does nothing
    {"SetGTEdit", MemberKind::kMethod, "SetGTEdit(bool,QByteArray,int)", "void"},
    {"GTEdit", MemberKind::kRead, "", "bool"},
    {"SysData", MemberKind::kMethod, "SysData(int)", "uchar"},
    {"LetSysData", MemberKind::kMethod, "LetSysData(int,uchar)", "void"},
    {"GT3ROM", MemberKind::kMethod, "GT3ROM(int)", "uchar"},
    {"GT5ROM", MemberKind::kMethod, "GT5ROM(int)", "uchar"},
    {"GT6ROM", MemberKind::kMethod, "GT6ROM(int)", "uchar"},
    {"Version", MemberKind::kRead, "", "int"},
    {"Favourites", MemberKind::kRead, "", "QObject*"},
    {"ShadingColourMenuStart", MemberKind::kRead, "", "int"},
    {"ShadingColourMenuEnd", MemberKind::kRead, "", "int"},
    {"ShadingColourPanelEnd", MemberKind::kRead, "", "int"},
    {"FontFamily", MemberKind::kRead, "", "int"},
    {"FontName", MemberKind::kRead, "", "QString"},
    {"FontSize", MemberKind::kRead, "", "float"},
    {"FontBold", MemberKind::kRead, "", "bool"},
    {"FontItalic", MemberKind::kRead, "", "bool"},
    {"FontUnderline", MemberKind::kRead, "", "bool"},
    {"FontStrikethrough", MemberKind::kRead, "", "bool"},
    {"DeviceID", MemberKind::kMethod, "DeviceID(int)", "int"},  // the id the messages to a model go with
    {"MIDILost", MemberKind::kRead, "", "int"},  // messages of MIDISendEx that never left
}};

// The members of the host's `Favourites` collection (records of `cWebFav`, read and written by the
// property names "Name", "URL" and "Filter"). Add hands the record over to the host for good.
inline constexpr std::array<ContractMember, 4> kFavouritesMembers{{
    {"Count", MemberKind::kMethod, "Count()", "int"},
    {"Item", MemberKind::kMethod, "Item(int)", "QObject*"},  // 1-based; null outside
    {"Add", MemberKind::kMethod, "Add(QObject*,QString)", "bool"},  // the key may be left out
    {"Remove", MemberKind::kMethod, "Remove(int)", "bool"},
}};

// The members of the bank window (`SyxForm`) that a patch plug-in calls by name on its owner, in
// slot order. Data(i) is byte i of the current patch, Data(i, j) offset j of block i of the model's
// block layout; 255 without a current patch. SetData(i, j, b) writes the same places (j -1: byte
// i) when b differs, and is ignored in a preset window. PlugInExiting tells the window the plug-in
// has ended: a patch it changed is marked modified and shown again.
inline constexpr std::array<ContractMember, 5> kBankWindowMembers{{
    {"PatchFormat", MemberKind::kMethod, "PatchFormat()", "int"},  // the model code: 3, 5, 6, 8 or 10
    {"Data", MemberKind::kMethod, "Data(int,int)", "int"},
    {"Data", MemberKind::kMethod, "Data(int)", "int"},  // j left out: -1
    {"SetData", MemberKind::kMethod, "SetData(int,int,int)", "void"},
    {"PlugInExiting", MemberKind::kMethod, "PlugInExiting()", "void"},
}};

// What a class lacks of a member list, or has of another type or out of slot order: one line per
// problem, none when it keeps the contract. Plug-in authors run it over their `PlugIn` class.
inline QStringList ContractProblems(const QMetaObject& mo, std::span<const ContractMember> members) {
  QStringList problems;
  int lastMethod = -1;
  int lastProperty = -1;
  QList<int> propertiesSeen;
  for (const ContractMember& m : members) {
    if (m.kind == MemberKind::kMethod) {
      const int i = mo.indexOfMethod(m.signature);
      if (i < 0) {
        problems << QStringLiteral("missing method %1").arg(QLatin1String(m.signature));
        continue;
      }
      if (std::strcmp(mo.method(i).typeName(), m.type) != 0)
        problems << QStringLiteral("%1 returns %2, not %3")
                        .arg(QLatin1String(m.signature), QLatin1String(mo.method(i).typeName()),
                             QLatin1String(m.type));
      if (i < lastMethod) problems << QStringLiteral("%1 out of order").arg(QLatin1String(m.signature));
      lastMethod = i;
      continue;
    }
    const int i = mo.indexOfProperty(m.name);
    if (i < 0) {
      problems << QStringLiteral("missing property %1").arg(QLatin1String(m.name));
      continue;
    }
    const QMetaProperty p = mo.property(i);
    if (std::strcmp(p.typeName(), m.type) != 0)
      problems << QStringLiteral("property %1 is %2, not %3")
                      .arg(QLatin1String(m.name), QLatin1String(p.typeName()), QLatin1String(m.type));
    if (m.kind == MemberKind::kRead && !p.isReadable())
      problems << QStringLiteral("property %1 cannot be read").arg(QLatin1String(m.name));
    if (m.kind == MemberKind::kWrite && !p.isWritable())
      problems << QStringLiteral("property %1 cannot be written").arg(QLatin1String(m.name));
    // A property named twice (its read and its write) keeps the place where it came first.
    if (propertiesSeen.contains(i)) continue;
    if (i < lastProperty) problems << QStringLiteral("property %1 out of order").arg(QLatin1String(m.name));
    lastProperty = i;
    propertiesSeen << i;
  }
  return problems;
}

}  // namespace tnr

Q_DECLARE_INTERFACE(tnr::PlugInFactory, TNR_PLUGIN_IID)
