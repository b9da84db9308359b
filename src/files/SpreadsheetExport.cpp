#include "files/SpreadsheetExport.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "files/AtomicFile.h"
#include "files/WorkbookCells.h"
#include "files/WorkbookLayout.h"
#include "model/ModelFacts.h"

namespace tnr {
namespace {

// The progress window is open while the export runs, however it ends.
class OpenProgress {
 public:
  explicit OpenProgress(ExportProgress& p) : p_(p) { p_.Open(); }
  ~OpenProgress() { p_.Close(); }
  OpenProgress(const OpenProgress&) = delete;
  OpenProgress& operator=(const OpenProgress&) = delete;

 private:
  ExportProgress& p_;
};

}  // namespace

SpreadsheetExport::SpreadsheetExport(std::string programFolder, const ValueFormatter& formatter,
                                     UserMessages& messages, ExportProgress& progress,
                                     FileWriter writeFile)
    : programFolder_(std::move(programFolder)),
      formatter_(formatter),
      messages_(messages),
      progress_(progress),
      writeFile_(std::move(writeFile)) {}

Outcome SpreadsheetExport::ExportWorkbook(const std::string& path, const PatchCollection& patches,
                                          const FileInfo& info, int32_t model,
                                          const std::string& userName, double now) {
  WorkbookLayout layout;
  if (!LoadWorkbookLayout(programFolder_, model, layout)) {
    messages_.ShowMessage("Excel template for " + ModelName(model) + " not found",
                          MessageIcon::kExclamation, kHelpWorkbookLayoutMissing);
    return Outcome::Told();
  }

  int32_t count = 0;
  for (const auto& p : patches) count += p && !p->Deleted() ? 1 : 0;
  const int32_t total = count * (WorkbookPatchSize(model) - 1);
  int32_t done = 0;
  const OpenProgress window(progress_);
  progress_.UpdateStatus("Creating Excel file...", done, total);

  WorkbookSheet sheet(formatter_, layout, model);
  int32_t column = kWorkbookFirstPatchColumn;
  for (const auto& p : patches) {
    if (!p || p->Deleted()) continue;
    const std::string status = "Writing " + p->Number() + ": " + p->Name();
    // The sections of a patch add up to more than its share of the total on most models: the
    // bar stops at full.
    sheet.AddPatch(*p, column++, [&](int32_t amount) {
      progress_.UpdateStatus(status, std::min(done, total), -1);
      done += amount;
    });
  }
  progress_.UpdateStatus("Closing...", total, -1);
  sheet.AddHeader({userName, now, info.createdBy});

  // Number, block, parameter name, two spare label columns, then the patches, all alike.
  const std::vector<SheetColumn> columns = {
      {1, 1, 7},
      {2, 2, 16},
      {3, 3, 30},
      {4, 5, 2},
      {kWorkbookFirstPatchColumn, std::max(kWorkbookFirstPatchColumn, column - 1), 18}};
  std::string bytes;
  Outcome written = BuildXlsxWorkbook(sheet.Cells(), columns, bytes);
  // The user's file is written as every save writes it.
  if (written) written = writeFile_ ? writeFile_(path, bytes) : WriteFileAtomically(path, bytes);
  if (written) return written;
  return Outcome::Failed(written.Reason().empty() ? "The workbook was not written"
                                                  : written.Reason());
}

}  // namespace tnr
