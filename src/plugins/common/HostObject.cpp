/*
 * Reaches the host object and its favourites list only through Qt's meta-object system. Each
 * wrapper names its contract member, which is checked at compile time and looked up by signature
 * or property name at run time. A missing member, a failed call or an exception becomes a log line
 * and the wrapper's fallback. Methods share Invoke and properties share Read and ReadAs. The out
 * value each method passes in is also what it returns when the call fails.
 */
#include "plugins/common/HostObject.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QMetaObject>
#include <QVariant>
#include <exception>
#include <optional>
#include <string_view>

#include "shell/PlugInContract.h"

namespace tnr::plugins {

namespace {

Q_LOGGING_CATEGORY(lcHost, "tonarium.plugins.host")

// A member of a contract list by name and kind; a name outside it does not compile.
consteval const ContractMember& Find(std::span<const ContractMember> list, std::string_view name, MemberKind kind) {
  // A plain search over the contract list. Reaching the throw inside a consteval call is not a
  // constant expression, so a misspelt name stops the build.
  for (const ContractMember& m : list)
    if (name == m.name && m.kind == kind) return m;
  throw "not a member of the contract";
}
consteval const ContractMember& Method(std::string_view name) { return Find(kHostMembers, name, MemberKind::kMethod); }
// Properties are matched as readable members (MemberKind::kRead).
consteval const ContractMember& Property(std::string_view name) { return Find(kHostMembers, name, MemberKind::kRead); }
consteval const ContractMember& ListMethod(std::string_view name) {
  return Find(kFavouritesMembers, name, MemberKind::kMethod);
}

// Calls a method by its contract signature. False when there is no object, it lacks the method,
// the call failed or it threw.
bool Invoke(QObject* object, const ContractMember& m, QGenericReturnArgument result,
            QGenericArgument a0 = QGenericArgument(nullptr), QGenericArgument a1 = QGenericArgument(nullptr),
            QGenericArgument a2 = QGenericArgument(nullptr)) {
  if (!object) {
    qCDebug(lcHost) << "no host object for" << m.signature;
    return false;
  }
  const QMetaObject* meta = object->metaObject();
  // The lookup is by full signature at run time, so a host whose method differs in argument types
  // counts as lacking it.
  const int index = meta->indexOfMethod(m.signature);
  if (index < 0) {
    qCWarning(lcHost) << meta->className() << "has no member" << m.signature;
    return false;
  }
  try {
    // With a direct connection the call runs now on this thread, and `result` is written before
    // this returns.
    if (meta->method(index).invoke(object, Qt::DirectConnection, result, a0, a1, a2)) return true;
    qCWarning(lcHost) << meta->className() << m.signature << "could not be called";
  } catch (const std::exception& e) {
    qCWarning(lcHost) << meta->className() << m.signature << "failed:" << e.what();
  } catch (...) {
    qCWarning(lcHost) << meta->className() << m.signature << "failed";
  }
  return false;
}

std::optional<QVariant> Read(QObject* object, const ContractMember& m) {
  if (!object) {
    qCDebug(lcHost) << "no host object for" << m.name;
    return std::nullopt;
  }
  try {
    // An unknown property gives an invalid QVariant, which is taken as missing.
    QVariant v = object->property(m.name);
    if (v.isValid()) return v;
    qCWarning(lcHost) << object->metaObject()->className() << "has no property" << m.name;
  } catch (const std::exception& e) {
    qCWarning(lcHost) << object->metaObject()->className() << m.name << "failed:" << e.what();
  } catch (...) {
    qCWarning(lcHost) << object->metaObject()->className() << m.name << "failed";
  }
  return std::nullopt;
}

template <typename T>
T ReadAs(QObject* object, const ContractMember& m, T fallback) {
  const std::optional<QVariant> v = Read(object, m);
  // A value whose type cannot become T also gives the fallback.
  if (!v || !v->canConvert<T>()) return fallback;
  return v->value<T>();
}

template <typename T>
void ReadInto(QObject* object, const ContractMember& m, T& field) {
  // The field's current value is the fallback, so a failed read leaves it unchanged.
  field = ReadAs<T>(object, m, field);
}

}  // namespace

// ---- the favourites ----

int FavouritesList::Count() const {
  int n = 0;
  // A failed call leaves n at 0, and a negative answer is clamped, so for example -3 gives 0.
  return Invoke(collection_, ListMethod("Count"), Q_RETURN_ARG(int, n)) && n > 0 ? n : 0;
}

QObject* FavouritesList::Item(int i) const {
  QObject* item = nullptr;
  // Null on failure. The index is passed on as given, with no range check here.
  return Invoke(collection_, ListMethod("Item"), Q_RETURN_ARG(QObject*, item), Q_ARG(int, i)) ? item : nullptr;
}

bool FavouritesList::Add(QObject* record, const QString& key) const {
  bool added = false;
  // True only when the call went through and the collection answered true; a missing collection
  // gives false.
  return Invoke(collection_, ListMethod("Add"), Q_RETURN_ARG(bool, added), Q_ARG(QObject*, record),
                Q_ARG(QString, key)) &&
         added;
}

bool FavouritesList::Remove(int i) const {
  bool removed = false;
  return Invoke(collection_, ListMethod("Remove"), Q_RETURN_ARG(bool, removed), Q_ARG(int, i)) && removed;
}

// ---- the host object ----

QString HostObject::ValueText(int value, int format, int model) const {
  QString text;
  Invoke(host_, Method("ValueText"), Q_RETURN_ARG(QString, text), Q_ARG(int, value), Q_ARG(int, format),
         Q_ARG(int, model));
  // Empty when the call failed, since only a successful call writes `text`.
  return text;
}

void HostObject::MIDISend(int address, int value, int model) const {
  // No return value is asked for, and a failure is only logged.
  Invoke(host_, Method("MIDISend"), QGenericReturnArgument(), Q_ARG(int, address), Q_ARG(int, value),
         Q_ARG(int, model));
}

void HostObject::MIDISendEx(int address, const QByteArray& data, int model) const {
  Invoke(host_, Method("MIDISendEx"), QGenericReturnArgument(), Q_ARG(int, address), Q_ARG(QByteArray, data),
         Q_ARG(int, model));
}

bool HostObject::SetGTUpdate(bool on, int format) const {
  bool result = false;
  return Invoke(host_, Method("SetGTUpdate"), Q_RETURN_ARG(bool, result), Q_ARG(bool, on), Q_ARG(int, format)) &&
         result;
}

bool HostObject::GTUpdate() const { return ReadAs<bool>(host_, Property("GTUpdate"), false); }

void HostObject::SetGTEdit(bool on, const QByteArray& patch, int model) const {
  Invoke(host_, Method("SetGTEdit"), QGenericReturnArgument(), Q_ARG(bool, on), Q_ARG(QByteArray, patch),
         Q_ARG(int, model));
}

bool HostObject::GTEdit() const { return ReadAs<bool>(host_, Property("GTEdit"), false); }

// 255 stands both for a failed call and for a stored 255; TrySysData tells the two apart.
uchar HostObject::SysData(int i) const { return TrySysData(i).value_or(uchar{255}); }

std::optional<uchar> HostObject::TrySysData(int i) const {
  uchar b = 255;
  if (!Invoke(host_, Method("SysData"), Q_RETURN_ARG(uchar, b), Q_ARG(int, i))) return std::nullopt;
  return b;
}

void HostObject::LetSysData(int i, uchar b) const {
  Invoke(host_, Method("LetSysData"), QGenericReturnArgument(), Q_ARG(int, i), Q_ARG(uchar, b));
}

uchar HostObject::GT3ROM(int i) const {
  uchar b = 0;
  return Invoke(host_, Method("GT3ROM"), Q_RETURN_ARG(uchar, b), Q_ARG(int, i)) ? b : uchar{0};
}

uchar HostObject::GT5ROM(int i) const {
  uchar b = 0;
  return Invoke(host_, Method("GT5ROM"), Q_RETURN_ARG(uchar, b), Q_ARG(int, i)) ? b : uchar{0};
}

uchar HostObject::GT6ROM(int i) const {
  uchar b = 0;
  return Invoke(host_, Method("GT6ROM"), Q_RETURN_ARG(uchar, b), Q_ARG(int, i)) ? b : uchar{0};
}

int HostObject::Version() const { return ReadAs<int>(host_, Property("Version"), 0); }

FavouritesList HostObject::Favourites() const {
  // An unreadable property gives a list with no collection, whose calls all return their
  // fallbacks.
  return FavouritesList(ReadAs<QObject*>(host_, Property("Favourites"), nullptr));
}

int HostObject::ShadingColourMenuStart() const { return ReadAs<int>(host_, Property("ShadingColourMenuStart"), 0); }
int HostObject::ShadingColourMenuEnd() const { return ReadAs<int>(host_, Property("ShadingColourMenuEnd"), 0); }
int HostObject::ShadingColourPanelEnd() const { return ReadAs<int>(host_, Property("ShadingColourPanelEnd"), 0); }

std::optional<int> HostObject::DeviceID(int model) const {
  int id = -1;
  // A negative answer such as -1 is reported as nothing, as is a failed call.
  if (!Invoke(host_, Method("DeviceID"), Q_RETURN_ARG(int, id), Q_ARG(int, model)) || id < 0) return std::nullopt;
  return id;
}

int HostObject::MIDILost() const { return ReadAs<int>(host_, Property("MIDILost"), 0); }

void HostObject::ReadFont(HostFont& font) const {
  // Each field is read on its own, so one missing property does not stop the others.
  ReadInto(host_, Property("FontFamily"), font.FontFamily);
  ReadInto(host_, Property("FontName"), font.FontName);
  ReadInto(host_, Property("FontItalic"), font.FontItalic);
  ReadInto(host_, Property("FontBold"), font.FontBold);
  ReadInto(host_, Property("FontSize"), font.FontSize);
  ReadInto(host_, Property("FontUnderline"), font.FontUnderline);
  ReadInto(host_, Property("FontStrikethrough"), font.FontStrikethrough);
}

}  // namespace tnr::plugins
