#pragma once
#include <QString>
#include <cstdint>
#include <string>

#include "bank/BankWindowServices.h"

class QObject;

namespace tnr {

// A bank window as a patch plug-in run from it needs it.
class AddInBankWindow {
 public:
  virtual ~AddInBankWindow() = default;
  // The bank window object handed to the plug-in as its owner; the plug-in calls its members of
  // kBankWindowMembers (PlugInContract.h) by name.
  virtual QObject* AddInOwner() = 0;
  virtual std::string Caption() const = 0;       // UTF-8
  virtual std::string PatchNumName() const = 0;  // ANSI
  // Byte i of the current patch (j -1), or offset j of block i; 255 without a current patch.
  virtual uint8_t Data(int i, int j) const = 0;
  // A patch plug-in is about to run on the current patch: the unit plays the patch as the window
  // holds it, sent unless the unit plays it already, so that what the plug-in sends is heard on
  // that patch and its Cancel puts back the window's patch, not a mix with another.
  virtual void PlayCurrentPatch() = 0;
  // Where the window lies, in twips, as the bank window's own view gives it (BankWindowView).
  virtual BankWindowFrame Frame() const = 0;
  virtual void RestoreFocus() = 0;
};

// A bank-window command for a patch plug-in: kCmdTools + i runs plug-in i.
struct AddInCommand {
  int id;
  QString caption;
};

}  // namespace tnr
