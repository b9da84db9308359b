#pragma once
#include <QString>
#include <cstdint>
#include <functional>

#include "bank/BankDocument.h"

namespace tnr {

class BankCommands;
class SyxDetails;
class ValueFormatter;

// A date value as the details show it: short day name, day, month name and year in the system's
// names, then `gap` and the time in the system's format; empty for a value of day 1 or before
// (no date) and for one outside the calendar.
QString DateValueText(double date, const QString& gap);

// The bank window's side of its details panel: fills the panel from the current patch whenever
// the document asks for the details again, keeps the dustbin picture, and carries out what the
// user does in the panel (notes, errors, a block row, the name line, the dustbin).
class PatchDetailsView : private BankObserver {
 public:
  // showImportedFrom: the window's "Patch imported from GT-n" line for model n, 0 for none.
  PatchDetailsView(BankDocument& document, SyxDetails& panel, BankCommands& commands,
                   const ValueFormatter& formatter,
                   std::function<void(int32_t model)> showImportedFrom = {});
  ~PatchDetailsView() override;
  PatchDetailsView(const PatchDetailsView&) = delete;
  PatchDetailsView& operator=(const PatchDetailsView&) = delete;

  // The model's captions and the preset mark, with the patch part cleared, as the window sets
  // its panel up after a load.
  void SetUp();
  // The panel's patch part from the current patch.
  void Fill();
  // The handlers of the panel's events.
  void InfoText(const QString& text);
  void ShowErrors();
  void EditPatch(int32_t block);
  void RenamePatch();
  void Undelete();

 private:
  void LayoutChanged() override { SetUp(); }
  void CommitTyping() override;
  void DetailsChanged(int32_t bank, int32_t patch) override;
  void BinStateChanged(bool full) override;

  BankDocument& doc_;
  SyxDetails& panel_;
  BankCommands& commands_;
  const ValueFormatter& formatter_;
  std::function<void(int32_t)> showImportedFrom_;
};

}  // namespace tnr
