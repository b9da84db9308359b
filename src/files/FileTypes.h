#pragma once
#include <cstdint>

namespace tnr {

// The file format of a document (its FileTypeCode).
enum FileTypeCode : int32_t {
  kFileTypeNone = 0,        // a window that has not been saved in a format yet
  kFileTypePatch = 1,       // patch file ".syx": DT1 messages, information blocks, system data
  kFileTypeRawSysEx = 2,    // raw SysEx ".syx": the patches' DT1 messages only (save only)
  kFileTypeMidi = 3,        // Standard MIDI File ".mid"
  kFileTypeWorkbook = 4,    // workbook (save only)
  kFileTypeLibrarian = 5,   // GT-10 librarian file ".gxg"
  kFileTypeText = 10,       // plain text (open only)
  kFileTypeZip = 11,        // zip archive (open only)
  kFileTypeUnknown = -1,    // anything else
};

}  // namespace tnr
