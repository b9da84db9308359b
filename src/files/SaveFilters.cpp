/*
 * Builds the save dialog's filter list for a dialog kind. The position of each filter here is the
 * filter index that FileTypeOfFilter maps to a file type, so the two orders must change together.
 */
#include "files/SaveFilters.h"

namespace tnr {

std::vector<SaveFilter> SaveDialogFilters(int kind) {
  const SaveFilter patch{"Patch Files (*.syx)", "syx"};
  const SaveFilter raw{"Raw SysEx Files (*.syx)", "syx"};
  const SaveFilter midi{"Midi Files (*.mid)", "mid"};
  const SaveFilter workbook{"Excel Files (*.xlsx)", "xlsx"};
  const SaveFilter librarian{"GT10 Librarian Files (*.gxg)", "gxg"};
  switch (kind) {
    case kSaveDialogFormats: return {patch, raw, midi, workbook};
    case kSaveDialogGT10Formats: return {patch, librarian, raw, midi, workbook};
    default: return {patch};
  }
}

}  // namespace tnr
