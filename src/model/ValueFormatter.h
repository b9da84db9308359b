#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/NameLists.h"

namespace tnr {

struct ProgramData;
class SystemDataStore;

// The short label of the effect block (or effect type within it) of assign target n: "SFX:AC",
// "FX2:PS", "NS"; the empty text for a number in no range and for a code that names no model.
TableText BlockAbbreviation(const ProgramData& data, int32_t n, int32_t model);

// The name of GT-10 effect-chain position 0..15; the empty text for any other position.
TableText ChainBlockName(const ProgramData& data, int32_t position);

// The part before the first backslash; several tables keep a tool-tip form of an entry behind one.
std::string TextBeforeBackslash(std::string_view text);

// The text table of a value list whose entries may carry a description after a backslash (the
// value's text is the part before it), 0 for any other display code.
int DescribedValueList(int32_t code);

// The one place where a stored parameter value becomes the text a user reads. It reads the text
// and model tables, the GT-10 user category names of the system data, and the sign selector of
// the pre-amp page at the moment of each call.
class ValueFormatter {
 public:
  ValueFormatter(const ProgramData& data, const SystemDataStore& systemData)
      : data_(data), systemData_(systemData) {}

  // 1 shows values of display-format code 13 as stored, anything else negated. The pre-amp page,
  // the patch file writer and the report set it from the current pre-amp type before formatting.
  int32_t SignSwitch() const { return signSwitch_; }
  void SetSignSwitch(int32_t s) { signSwitch_ = s; }

  // The text of `value`. With an index, the display-format code is looked up from it (the patch
  // byte's entry of the model's format-code table; an index outside the table is the code itself,
  // a negative one taken positive) and stored into `code`; without one, `code` is the code. A code
  // without a rule gives the empty text; anything that goes wrong on the way (a missing table
  // entry, an overflow) gives the value followed by "?".
  std::string FormatValueText(int32_t value, std::optional<int64_t> index, int32_t model,
                              int32_t& code) const;
  // The same with the code given directly.
  std::string FormatValueText(int32_t value, int32_t model, int32_t code) const {
    return FormatValueText(value, std::nullopt, model, code);
  }

  const ProgramData& Data() const { return data_; }

 private:
  TableText TextOfCode(int32_t v, int32_t model, int32_t code) const;
  TableText UserCategoryName(int32_t v) const;

  const ProgramData& data_;
  const SystemDataStore& systemData_;
  int32_t signSwitch_ = 0;
};

}  // namespace tnr
