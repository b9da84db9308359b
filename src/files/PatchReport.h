#pragma once
#include <string>

#include "files/TextSink.h"
#include "model/Patch.h"
#include "model/ValueFormatter.h"

namespace tnr {

// The file information items of a bank window that the report lists.
struct ReportFileInfo {
  double createdOn = 0;   // date value; 0 = not known
  std::string createdBy;
  double savedOn = 0;
  std::string savedBy;
  std::string other;
};

// The patch as text: header, every effect block with its parameters as display texts, the
// effect order, the controller assigns and assigns 1 to 8. With `listAll` off a switched-off
// block that no switched-on assign targets shows only its first row, and a switched-off assign
// only its switch row. Sets the formatter's sign switch from the patch's pre-amp type and leaves
// it so. Bytes of any value are shown safely: a chain code or type value without a table entry
// shows as the number followed by "?".
std::string PatchInfoText(ValueFormatter& formatter, const cPatch& patch,
                          const ReportFileInfo& fileInfo, bool listAll);

// Builds the text and hands it to the sink under `title`.
void WritePatchInfo(const std::string& title, const cPatch& patch, const ReportFileInfo& fileInfo,
                    bool listAll, ValueFormatter& formatter, TextSink& sink);

}  // namespace tnr
