#pragma once
#include <cstdint>
#include <span>

namespace tnr {

// The 24 lookup tables shared by the model converters. They are constant data; an element of 255
// means the source value has no equivalent in the target model.
constexpr int kConverterTableCount = 24;
constexpr int16_t kNoEquivalent = 255;

std::span<const int16_t> ConverterTable(int k);

// Element v of table k; kNoEquivalent when k or v lies outside the tables, so that a malformed
// source value is treated as one without an equivalent instead of reading past a table.
int16_t ConverterTableValue(int k, int v);

}  // namespace tnr
