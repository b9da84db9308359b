#pragma once
#include <cstdint>
#include <span>

namespace tnr {

// The patch bytes that start a two-byte value (high seven bits first, then the low seven) — one
// list per model, shared by everything that reads or writes such a value: the patch report, the
// editor's knobs and change handlers, the presets. Of the assigns only assign 1's bytes are
// listed; the users map every assign onto assign 1's indices.
//
// The list holds the union of the two lists this program has inherited: the report's list lacked
// GT-8 byte 433 (which the editor reads as two bytes) and the editor's lacked GT-6 byte 135
// (which the report reads as two bytes), and a value read as one byte in one place and as two in
// another is a wrong value somewhere.
bool IsTwoByteParameter(int index, int32_t model);

// The model's list in ascending order; empty for another model code.
std::span<const int> TwoByteParameters(int32_t model);

}  // namespace tnr
