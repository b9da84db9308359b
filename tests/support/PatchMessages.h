#pragma once
// Reading fixture files, writing patches as the DT1 messages of a patch file and reading such
// messages back with the program's parser: shared by the SysEx tests and the converter tests.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "midi/FileInfoBlock.h"
#include "midi/SysExMessage.h"
#include "midi/SysExParser.h"
#include "midi/SystemImage.h"
#include "model/AddressMap.h"
#include "model/Patch.h"
#include "model/PatchLayout.h"
#include "model/SystemDataStore.h"

namespace tnr::testing {

using Bytes = std::vector<uint8_t>;

// The bytes of a file below tests/fixtures.
inline Bytes ReadFixture(const std::string& relative) {
  std::ifstream in(std::string(TNR_FIXTURES_DIR) + "/" + relative, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers every question the same way and counts how often it was asked.
class CountingQuestion : public ChecksumQuestion {
 public:
  explicit CountingQuestion(bool answer = true) : answer_(answer) {}
  bool LoadAnyway(const std::string& about) override {
    ++asked;
    file = about;
    return answer_;
  }
  int asked = 0;
  std::string file;  // the file it was last asked about

 private:
  bool answer_;
};

// Writes the model's bytes of a patch as DT1 messages, one per run of consecutive addresses.
inline void WritePatchMessages(Bytes& out, const cPatch& patch, int32_t base,
                               Dt1FileForm form = Dt1FileForm::kSysEx, uint8_t device = 0x10) {
  const int32_t model = patch.PatchFormat();
  const int used = LayoutOf(model)->bytesUsed;
  int first = 0;
  for (int i = 1; i <= used; ++i) {
    if (i < used &&
        ParamIndexToAddress(i, base, model) == ParamIndexToAddress(i - 1, base, model) + 1)
      continue;
    Bytes data;
    for (int k = first; k < i; ++k) data.push_back(patch.Data(k));
    WriteDT1ToFile(out, ParamIndexToAddress(first, base, model), data, model, device, form);
    first = i;
  }
}

// Everything a walk writes into, fresh.
struct Targets {
  PatchCollection patches;
  SystemImage image;
  FileInfo info;
  SystemDataStore store;
  ParseResult result;

  bool Parse(const Bytes& buffer, ChecksumQuestion& q, bool fromUnit = false,
             bool midiFile = false) {
    ParseOptions o;
    o.FromUnit = fromUnit;
    o.MidiFile = midiFile;
    o.userName = "Tester";
    o.now = 45000.25;
    return ParseSysExData(buffer, patches, image, info, store, q, o, &result);
  }
};

}  // namespace tnr::testing
