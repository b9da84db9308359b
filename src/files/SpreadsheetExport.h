#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "files/ExportProgress.h"
#include "files/HelpTopics.h"
#include "files/SavePatchFile.h"
#include "files/UserMessages.h"
#include "model/ValueFormatter.h"

namespace tnr {


// Saving as "Excel Files (*.xlsx)": the window's patches that are not deleted, one column each, in
// a workbook that any spreadsheet program opens. The rows come from the model's layout file beside
// the program. The finished workbook is saved as every file is (WriteFileAtomically), so a failed
// export leaves an existing file as it was.
class SpreadsheetExport : public WorkbookExport {
 public:
  // `programFolder` holds the "workbooks" folder of layouts. An empty `writeFile` writes with
  // WriteFileAtomically; tests make it fail.
  SpreadsheetExport(std::string programFolder, const ValueFormatter& formatter,
                    UserMessages& messages, ExportProgress& progress, FileWriter writeFile = {});

  // A missing or unreadable layout is told with its own message ("Excel template for GT-n not
  // found"), and fails as told: nothing is written then.
  Outcome ExportWorkbook(const std::string& path, const PatchCollection& patches,
                         const FileInfo& info, int32_t model, const std::string& userName,
                         double now) override;

 private:
  std::string programFolder_;
  const ValueFormatter& formatter_;
  UserMessages& messages_;
  ExportProgress& progress_;
  FileWriter writeFile_;
};

}  // namespace tnr
