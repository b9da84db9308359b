#include "files/BankListReport.h"

#include "model/Ansi.h"
#include "model/DateValue.h"
#include "model/ModelFacts.h"

namespace tnr {
namespace {

std::string Blanks(int n) { return std::string(n > 0 ? n : 0, ' '); }

// The name of the patch in a place, centred in `width` (an odd blank goes to the left); blanks
// for an empty place.
std::string Cell(const BankContents& w, int bank, int patch, int width) {
  const int32_t entry = w.MapEntry(bank, patch);
  const cPatch* p = entry >= 1 ? w.Item(entry) : nullptr;
  if (!p) return Blanks(width);
  std::string name = p->Name();
  // A name longer than the column (a patch of another model) keeps the columns in line.
  if (static_cast<int>(name.size()) > width) name.resize(width);
  const int l = static_cast<int>(name.size());
  return Blanks((width - l + 1) / 2) + name + Blanks((width - l) / 2);
}

}  // namespace

std::string BankListText(const std::string& title, const BankContents& window, double date) {
  if (window.patches.empty() || !window.patches[0]) return {};
  const int32_t model = window.patches[0]->PatchFormat();
  const ModelFacts* f = FactsOf(model);
  if (!f) return {};
  // A column as wide as the model's names; a row per user bank, the window's row after them
  // holding the temporary patch.
  const int w = f->nameLength;
  const bool grouped = f->banksPerGroup > 0;  // "Bank 2-3": one place wider than "Bank 13"

  std::string out;
  auto line = [&](const std::string& s) { out += s + "\r\n"; };
  line("File: " + Utf8ToAnsi(title) + " (" + ModelName(model) + ")");
  line(FormatLongDate(date));
  line("");
  std::string header = (grouped ? " " : "") + Blanks(w / 2 + 7);
  for (int p = 0; p < f->patchesPerBank; ++p) {
    if (p > 0) header += Blanks(w - 3);
    header += "Patch " + std::to_string(p + 1);
  }
  line(header);
  for (int b = 0; b < f->userBanks; ++b) {
    std::string s = "Bank ";
    if (grouped)
      s += GroupedBankText(model, b) + "   ";
    else
      s += (b < 9 ? " " : "") + std::to_string(b + 1) + "   ";
    for (int p = 0; p < f->patchesPerBank; ++p) s += Cell(window, b, p, w) + "    ";
    line(s);
  }
  line("tmp       " + Cell(window, f->userBanks, 0, w));
  return out;
}

void WriteBankList(const std::string& title, const BankContents& window, TextSink& sink) {
  const std::string text = BankListText(title, window, DateValueNow());
  if (!text.empty()) sink.OpenText(title, text);
}

}  // namespace tnr
