#pragma once
#include <cstdint>

namespace tnr {

// The file format of a document. The numbers are those of the save dialog's filters and of the
// bank window's remembered format.
enum class FileTypeCode : int32_t {
  kNone = 0,       // a window that has not been saved in a format yet
  kPatch = 1,      // patch file ".syx": DT1 messages, information blocks, system data
  kRawSysEx = 2,   // raw SysEx ".syx": the patches' DT1 messages only (save only)
  kMidi = 3,       // Standard MIDI File ".mid"
  kWorkbook = 4,   // workbook (save only)
  kLibrarian = 5,  // GT-10 librarian file ".gxg"
  kText = 10,      // plain text (open only)
  kZip = 11,       // zip archive (open only)
  kUnknown = -1,   // anything else
};

}  // namespace tnr
