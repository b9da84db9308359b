#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/ModelCodes.h"

namespace tnr {

// One patch of any of the five models: the fixed 1693-byte buffer plus what the program knows
// about it. Texts are ANSI (Windows-1252) byte strings; the name characters 126 and 127 of the
// unit read as ANSI 187 and 171.
class cPatch {
 public:
  static constexpr size_t kMaxTextLength = 255;

  int32_t PatchFormat() const { return patchFormat_; }
  void SetPatchFormat(int32_t fmt) { patchFormat_ = fmt; }
  bool IsPreset() const { return isPreset_; }
  void SetIsPreset(bool b) { isPreset_ = b; }
  int32_t OriginalPatchFormat() const { return originalPatchFormat_; }
  void SetOriginalPatchFormat(int32_t fmt) { originalPatchFormat_ = fmt; }

  // A copy of all 1693 bytes.
  std::array<uint8_t, kPatchBytes> Patch() const { return data_; }
  const std::array<uint8_t, kPatchBytes>& Bytes() const { return data_; }

  // Byte i; 255 outside 0..1692, where writes are ignored.
  uint8_t Data(int i) const;
  void SetData(int i, uint8_t b);

  // Offset j of block i of the unit's address map (see PatchLayout).
  uint8_t IData(int i, int j) const;
  void SetIData(int i, int j, uint8_t b);

  // Copy bytes first..last out to (into) `array` from position `start`, clipped to the model's
  // bytes and to the array. False, with nothing copied, when first is beyond 1692 or start lies
  // outside the array.
  bool MoveDataToArray(int first, int last, std::span<uint8_t> array, int start) const;
  bool MoveDataFromArray(int first, int last, std::span<const uint8_t> array, int start);

  int32_t Bank() const { return bank_; }
  void SetBank(int32_t b) { bank_ = b; }
  int32_t num() const { return num_; }
  void SetNum(int32_t n) { num_ = n; }

  std::string Name() const;
  void SetName(std::string s);

  // The patch number as the user sees it: "tmp", "3-2-4" (GT-5), "U1-1"/"P1-1" (GT-10), "1-1".
  std::string Number() const;

  bool Modified() const { return modified_; }
  void SetModified(bool b) { modified_ = b; }
  bool NotSaved() const { return notSaved_; }
  void SetNotSaved(bool b) { notSaved_ = b; }
  int32_t ErrorFlags() const { return errorFlags_; }
  void SetErrorFlags(int32_t flags) { errorFlags_ = flags; }
  // The warning word of each converter run of the patch's last conversion, in order. A
  // conversion through a middle model runs converters of both text sets, whose warnings one
  // word can't hold together. Empty when the patch was not converted.
  const std::vector<int32_t>& WarningWords() const { return warningWords_; }
  void SetWarningWords(std::vector<int32_t> words) { warningWords_ = std::move(words); }
  bool Deleted() const { return deleted_; }
  void SetDeleted(bool b) { deleted_ = b; }

  const std::string& SongID() const { return songID_; }
  void SetSongID(const std::string& s) { songID_ = s.substr(0, kMaxTextLength); }
  const std::string& InfoText() const { return infoText_; }
  void SetInfoText(const std::string& s) { infoText_ = s.substr(0, kMaxTextLength); }
  // Days since 30 December 1899, as the program's files store dates; 0 = none.
  double CreateDate() const { return createDate_; }
  void SetCreateDate(double d) { createDate_ = d; }
  const std::string& Creator() const { return creator_; }
  void SetCreator(const std::string& s) { creator_ = s.substr(0, kMaxTextLength); }

 private:
  std::array<uint8_t, kPatchBytes> data_{};
  int32_t bank_ = 0;
  int32_t num_ = 0;
  int32_t patchFormat_ = 0;
  int32_t originalPatchFormat_ = 0;
  int32_t errorFlags_ = 0;
  std::vector<int32_t> warningWords_;
  bool deleted_ = false;
  bool modified_ = false;
  bool notSaved_ = false;
  bool isPreset_ = false;
  std::string songID_;
  std::string infoText_;
  double createDate_ = 0;
  std::string creator_;
};

// Name characters: unit code 126/127 <-> ANSI 187/171. A control code (the zeros of a name that a
// file or the unit never filled) shows as a blank, as the unit shows it: a name's text never holds
// a zero byte.
uint8_t NameCodeToAnsi(uint8_t code);
uint8_t AnsiToNameCode(uint8_t ansi);

}  // namespace tnr
