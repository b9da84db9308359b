#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tnr {

struct ProgramData;

// A text made from the text tables, or nullopt when it cannot be made: an entry it needs is not
// there (outside its table, or a table that was never loaded) or a number in it leaves the 32-bit
// range. The value display shows such a value as the number followed by "?"; other callers decide
// for themselves.
using TableText = std::optional<std::string>;

// Entry k of text table n.
TableText TextAt(const ProgramData& data, int n, int64_t k);

// Effect type names: entry n (+ the list's offset) of a model's type-name table.
TableText TypeNameGT3(const ProgramData& data, int32_t n);
TableText TypeNameGT3B(const ProgramData& data, int32_t n);
TableText TypeNameGT5(const ProgramData& data, int32_t n);
TableText TypeNameGT5B(const ProgramData& data, int32_t n);
TableText TypeNameGT6(const ProgramData& data, int32_t n);
TableText TypeNameGT6B(const ProgramData& data, int32_t n);
TableText TypeNameGT8(const ProgramData& data, int32_t n);
TableText TypeNameGT8B(const ProgramData& data, int32_t n);
TableText TypeNameGT10(const ProgramData& data, int32_t n);

// The GT-10 section text of target n; the second effect block reads the first one's texts.
TableText SectionTextGT10(const ProgramData& data, int32_t n);

// The name of a GT-10 patch byte; the empty text for a byte without a name.
TableText ParamNameGT10(const ProgramData& data, int32_t index);
// The entry of text table 111 that names GT-10 patch byte `index`, or -1 for a byte without a name.
// Some entries name two bytes (the two pre-amp channels, the two FX blocks).
int32_t ParamNameEntryGT10(int32_t index);

// A controller-source choice: the named first choices of the model's list, then "Midi CC#1" ..
// "Midi CC#31" and "Midi CC#64" .. "Midi CC#95"; the empty text past them and for a model without
// such a list (the second list has none for the GT-6).
TableText CCChoiceText(const ProgramData& data, int32_t v, int32_t model);
TableText CCChoiceText2(const ProgramData& data, int32_t v, int32_t model);

// Harmonist scale name; user scales from 29 on are "Scale1", "Scale2", ...
TableText HarmonyScaleText(const ProgramData& data, int32_t v);

// A harmonist step: a sign, a note name and octave marks. v is moved by shift (and up an octave
// when that makes it negative) and written back, as the harmonist window steps through notes.
TableText HarmonyStepText(const ProgramData& data, int32_t& v, int32_t shift);

// Tone and amp character settings as a word and a step count ("Tight 2", "Normal", "Boost 1").
TableText ToneCharacterText(const ProgramData& data, int32_t v, int32_t kind);
TableText AmpCharacterText(int32_t v, int32_t kind);

// "Disp off", "Disp on", "Disp on(flat)", "Disp on(d.flat)"; "Disp " for anything else.
std::string OnOffFlatText(int32_t v);

// Entry `code` (0..255) of the model's effect-block name table, in lower case when upperCase is
// false; the empty text for a code that names no model; nullopt for a code outside 0..255.
TableText ChainEntryName(const ProgramData& data, int32_t code, bool upperCase, int32_t model);

// Windows-1252 lower case, as the block names of switched-off blocks are shown.
std::string AnsiLowerCase(std::string_view s);

}  // namespace tnr
