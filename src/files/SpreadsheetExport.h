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
// the program. The workbook is written whole under a temporary name beside the target and renamed
// over it only when complete, so a failed export leaves an existing file as it was.
class SpreadsheetExport : public WorkbookExport {
 public:
  // Puts the finished temporary file in the target's place; tests make it fail.
  using RenameFile = std::function<Outcome(const std::string& from, const std::string& to)>;

  // `programFolder` holds the "workbooks" folder of layouts. An empty `rename` renames the file.
  SpreadsheetExport(std::string programFolder, const ValueFormatter& formatter,
                    UserMessages& messages, ExportProgress& progress, RenameFile rename = {});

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
  RenameFile rename_;
};

}  // namespace tnr
