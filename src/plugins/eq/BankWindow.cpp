/*
 * Calls the host's bank window by the signatures of its contract, looked up at run time through
 * Qt's meta-object system. A missing window or member, a failed call or an exception is logged
 * under its own category. Reads then give nothing and writes do nothing.
 */
#include "plugins/eq/BankWindow.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QMetaObject>
#include <exception>
#include <string_view>

#include "shell/PlugInContract.h"

namespace tnr::curvex {

namespace {

Q_LOGGING_CATEGORY(lcOwner, "tonarium.plugins.curvex.owner")

// A member of the bank window's contract by signature; a signature outside it does not compile.
consteval const ContractMember& Method(std::string_view signature) {
  // Matched by full signature, argument types included. An unknown signature reaches the throw,
  // which a consteval call cannot evaluate, so the build fails.
  for (const ContractMember& m : kBankWindowMembers)
    if (signature == m.signature) return m;
  throw "not a member of the bank window's contract";
}

bool Invoke(QObject* object, const ContractMember& m, QGenericReturnArgument result,
            QGenericArgument a0 = QGenericArgument(nullptr), QGenericArgument a1 = QGenericArgument(nullptr),
            QGenericArgument a2 = QGenericArgument(nullptr)) {
  if (!object) {
    qCDebug(lcOwner) << "no bank window for" << m.signature;
    return false;
  }
  const QMetaObject* meta = object->metaObject();
  const int index = meta->indexOfMethod(m.signature);
  if (index < 0) {
    qCWarning(lcOwner) << meta->className() << "has no member" << m.signature;
    return false;
  }
  try {
    // The call runs synchronously, so the out value is set before this returns or not at all.
    if (meta->method(index).invoke(object, Qt::DirectConnection, result, a0, a1, a2)) return true;
    qCWarning(lcOwner) << meta->className() << m.signature << "could not be called";
  } catch (const std::exception& e) {
    qCWarning(lcOwner) << meta->className() << m.signature << "failed:" << e.what();
  } catch (...) {
    qCWarning(lcOwner) << meta->className() << m.signature << "failed";
  }
  return false;
}

}  // namespace

std::optional<int> BankWindow::PatchFormat() const {
  int format = 0;
  // Nothing on failure, so a caller can tell a failed call from a format of 0.
  if (!Invoke(window_, Method("PatchFormat()"), Q_RETURN_ARG(int, format))) return std::nullopt;
  return format;
}

std::optional<int> BankWindow::Data(int i, int j) const {
  int b = 0;
  if (!Invoke(window_, Method("Data(int,int)"), Q_RETURN_ARG(int, b), Q_ARG(int, i), Q_ARG(int, j)))
    return std::nullopt;
  return b;
}

void BankWindow::SetData(int i, int j, int b) const {
  // A failure is only logged; the caller is not told of it.
  Invoke(window_, Method("SetData(int,int,int)"), QGenericReturnArgument(), Q_ARG(int, i), Q_ARG(int, j),
         Q_ARG(int, b));
}

void BankWindow::PlugInExiting() const {
  Invoke(window_, Method("PlugInExiting()"), QGenericReturnArgument());
}

}  // namespace tnr::curvex
