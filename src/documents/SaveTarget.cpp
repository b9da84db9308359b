/*
 * Guards a window's save. It is refused with a message when another window shows the target. When
 * the window's own file changed on disk since its stamp, the user is asked first.
 */
#include "documents/SaveTarget.h"

#include "documents/OpenRules.h"

namespace tnr {

bool MayWriteFile(const std::string& target, const OwnFile& own, const std::string& otherWindow,
                  UserMessages& messages) {
  if (!otherWindow.empty()) {
    messages.ShowMessage("Cannot save over \"" + target + "\": the window \"" + otherWindow +
                             "\" shows that file.\r\nSave under another name, or close that window "
                             "first.",
                         MessageIcon::kExclamation, kHelpSaveError);
    return false;
  }
  // Writing a file that is not the window's own, or that is unchanged since the stamp, needs no
  // question.
  if (own.path.empty() || !SameDocumentPath(own.path, target) || !ChangedSince(target, own.stamp))
    return true;
  return messages.AskYesNo("\"" + target +
                               "\" was changed on disk after this window read or last saved it.\r\n"
                               "Save over it? No keeps the file as it is now, and this window's "
                               "changes.",
                           MessageIcon::kQuestion, kHelpSaveError);
}

}  // namespace tnr
