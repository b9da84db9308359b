#pragma once
#include <string>

#include "model/DataTables.h"
#include "model/ModelCodes.h"

namespace tnr::testing {

// Text tables whose entry k of table n reads "Tn.k", so that a text shows which table and entry a
// rule read. Most tables hold 64 entries; the GT-10 name and section tables are long enough for
// every byte and target, and a few are short so that entries past their end can be asked for.
inline constexpr int kDefaultEntries = 64;

inline int EntriesOf(int table) {
  switch (table) {
    case 20: return 3;    // code 30 past its list
    case 68: return 13;   // codes 21, 22 past their list
    case 69: return 12;   // codes 20, 22, 27, 29 past their list
    case 116: return 20;  // code 226 past its list
    case 111: return 647;
    case 117: return 296;
    case 100: return 0;   // a table that was never filled
    default: return kDefaultEntries;
  }
}

// Entry 2 of every table carries a tool-tip part behind a backslash.
inline std::string EntryText(int table, int k) {
  std::string s = "T" + std::to_string(table) + "." + std::to_string(k);
  return k == 2 ? s + "\\tip" : s;
}

// Per model the format-code table of its fixed size, holding code (index mod 7) so that the index
// lookup shows which entry it read; a few bytes carry codes the tests name.
inline ProgramData MakeProgramData() {
  ProgramData d;
  for (int n = 1; n <= ProgramData::kTextTableCount; ++n)
    for (int k = 0; k < EntriesOf(n); ++k) d.textTables[n].push_back(EntryText(n, k));
  const int sizes[] = {374, 353, 394, 660, 1693};
  for (int slot = 0; slot < 5; ++slot) {
    auto& codes = d.models[slot].formatCodes;
    codes.resize(sizes[slot]);
    for (int i = 0; i < sizes[slot]; ++i) codes[i] = static_cast<uint8_t>(i % 7);
  }
  return d;
}

}  // namespace tnr::testing
