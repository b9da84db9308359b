/*
 * Turns a SysEx walk that met damage into a message for the user. DamagedFileText starts from the
 * fixed different-format text and lists at most twelve incomplete patches, each by its number with
 * its name or "(not loaded)", then sums up the rest; ReportDamagedFile shows that text with an
 * exclamation icon.
 */
#include "files/DamagedFileReport.h"

#include "model/Ansi.h"
#include "model/Patch.h"

namespace tnr {
namespace {

// A message box stays readable: a whole damaged bank is summed up after these.
constexpr size_t kListedPatches = 12;

std::string PatchLine(const IncompletePatch& p) {
  // A scratch patch set to the damaged place's model, bank and number only lends its Number()
  // formatting.
  cPatch place;
  place.SetPatchFormat(p.model);
  place.SetBank(p.bank);
  place.SetNum(p.num);
  std::string line = place.Number();
  if (!p.loaded) return line + "  (not loaded)";
  if (!p.name.empty()) line += "  " + AnsiToUtf8(p.name);
  return line;
}

}  // namespace

std::string DamagedFileText(const ParseResult& result) {
  if (!result.Damaged()) return {};
  std::string text = kFormatDifferentText;
  const auto& patches = result.incompletePatches;
  if (patches.empty()) return text;
  text += "\r\n\r\nIncomplete patches:";
  for (size_t k = 0; k < patches.size() && k < kListedPatches; ++k)
    text += "\r\n" + PatchLine(patches[k]);
  // With 15 incomplete patches, 12 lines are listed and then "and 3 more".
  if (patches.size() > kListedPatches)
    text += "\r\nand " + std::to_string(patches.size() - kListedPatches) + " more";
  return text;
}

void ReportDamagedFile(const ParseResult& result, UserMessages& messages) {
  if (result.Damaged())
    messages.ShowMessage(DamagedFileText(result), MessageIcon::kExclamation, 0);
}

}  // namespace tnr
