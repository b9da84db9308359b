#pragma once
#include <string>

#include "documents/DocumentForm.h"
#include "documents/ZipBrowser.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace tnr {

// The zip window: the members of one archive in a list ("File", "Size", "Pwd"); a click or a
// double click (as the user chose) opens a member as a document of its own. It only reads.
class ZipForm : public DocumentForm {
  Q_OBJECT
 public:
  explicit ZipForm(DocumentServices& services);

  // Lists the archive `realName`, shown under `fileToLoad`; `fromMemory`: a temporary copy.
  void LoadFile(const std::string& realName, const std::string& fileToLoad, bool fromMemory);
  const std::string& DiskName() const override { return browser_.DiskName(); }
  void SetOriginFolder(const std::string& folder) override { browser_.SetOriginFolder(folder); }

  QTreeWidget* ListView1() const { return list_; }
  ZipBrowser& Browser() { return browser_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Clicked(QTreeWidgetItem* item, bool doubleClick);
  void UnZipThing_PasswordRequest(std::string& sPassword, std::string& Prompt, std::string& fName,
                                  bool& bCancel);

  ZipBrowser browser_;
  QTreeWidget* list_;
};

}  // namespace tnr
