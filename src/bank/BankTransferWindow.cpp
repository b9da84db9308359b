/*
 * Adapts a bank document to the transfer panels. PatchAt turns 1-based positions into AllPatches
 * entries, giving nullptr outside 1..size. LoadPatchDone loads the reply and reports any damage
 * found in it.
 */
#include "bank/BankTransferWindow.h"

#include "files/DamagedFileReport.h"

namespace tnr {

const cPatch* BankTransferWindow::PatchAt(int32_t position) const {
  const PatchCollection& patches = document_.AllPatches();
  if (position < 1 || static_cast<size_t>(position) > patches.size()) return nullptr;
  return patches[static_cast<size_t>(position - 1)].get();
}

bool BankTransferWindow::LoadPatchDone(std::span<const uint8_t> received) {
  const BankLoadResult result = document_.LoadPatchDone(received);
  ReportDamagedFile(result.parsed, document_.Services().messages);
  return result.loaded;
}

}  // namespace tnr
