#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/PatchMessages.h"
#include "Line1TestSupport.h"
#include "convert/ConversionPath.h"
#include "model/ModelCodes.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

// The address of the first user patch (bank 0, number 0) of each model.
struct FirstUserPatch {
  int32_t model;
  int32_t base;
};
constexpr FirstUserPatch kFirstUserPatch[] = {
    {kGT3, 0x07000000}, {kGT5, 0x07000000}, {kGT6, 0x06000000},
    {kGT8, 0x08000000}, {kGT10, 0x10000000},
};

int32_t FirstUserPatchBase(int32_t model) {
  for (const FirstUserPatch& p : kFirstUserPatch)
    if (p.model == model) return p.base;
  return -1;
}

// The patch files of a model's fixture folder.
std::vector<std::string> PatchFixtures(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(line1::Fixture(folder)))
    if (entry.path().filename().string().starts_with("patch-")) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The name a conversion must leave: the source's, cut to the target's length.
std::string NameCutTo(const cPatch& source, int32_t target) {
  std::string name = source.Name().substr(0, LayoutOf(target)->nameLength);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// True when every byte between an F0 and its F7 is a 7-bit data byte.
bool MessagesAreSevenBit(const testing::Bytes& file) {
  bool inside = false;
  for (uint8_t b : file) {
    if (b == 0xF0) {
      if (inside) return false;
      inside = true;
    } else if (b == 0xF7) {
      if (!inside) return false;
      inside = false;
    } else if (inside && b > 0x7F) {
      return false;
    }
  }
  return !inside;
}

// Every real patch, converted to every model a path leads to, is written as the DT1 messages of a
// patch file and read back by the parser whole: the model, the name and every byte of the target
// model come back, no written byte is above 127 and no checksum is wrong.
TEST(ConvertedPatchRoundTrip, RealPatchesConvertedAlongEveryPathReadBackWhole) {
  // The GT-8's custom settings that travel into a GT-10 patch come from a real system dump.
  testing::Targets system;
  testing::CountingQuestion systemQuestion;
  ASSERT_TRUE(system.Parse(testing::ReadFixture("gt8/system-4389-1.syx"),
                           systemQuestion, true));

  struct Source {
    int32_t model;
    const char* folder;
  };
  const Source sources[] = {{kGT3, "gt3"}, {kGT5, "gt5"}, {kGT6, "gt6"}, {kGT8, "gt8"}};
  for (const Source& src : sources) {
    std::vector<int32_t> targets;
    for (int32_t to : kAllModels)
      if (FindConversionPath(src.model, to).size() >= 2) targets.push_back(to);
    // Every older unit's patches reach the GT-10.
    EXPECT_NE(std::find(targets.begin(), targets.end(), kGT10), targets.end()) << src.folder;

    int patches = 0;
    for (const std::string& path : PatchFixtures(src.folder)) {
      for (const cPatch& source : line1::ReadFixturePatches(path, src.model)) {
        ++patches;
        for (int32_t target : targets) {
          SCOPED_TRACE(path + " patch " + std::to_string(patches) + " to model " +
                       std::to_string(target));
          cPatch converted = source;
          const ConversionResult r =
              ConvertToModel(converted, target, system.store, OriginalFormat::kRecord);
          ASSERT_EQ(r.outcome, ConversionOutcome::kConverted);
          ASSERT_EQ(converted.PatchFormat(), target);
          const int last = LastByteOf(target);
          for (int i = 0; i <= last; ++i)
            ASSERT_LE(converted.Data(i), 127) << "converted byte " << i;

          testing::Bytes file;
          testing::WritePatchMessages(file, converted, FirstUserPatchBase(target));
          ASSERT_FALSE(file.empty());
          EXPECT_TRUE(MessagesAreSevenBit(file));

          testing::Targets read;
          testing::CountingQuestion question;
          ASSERT_TRUE(read.Parse(file, question));
          EXPECT_EQ(question.asked, 0);
          ASSERT_EQ(read.patches.size(), 1u);
          const cPatch& back = *read.patches[0];
          EXPECT_EQ(back.PatchFormat(), target);
          EXPECT_EQ(back.Bank(), 0);
          EXPECT_EQ(back.num(), 0);
          EXPECT_EQ(back.Name(), converted.Name());
          EXPECT_EQ(back.Name(), NameCutTo(source, target));
          int differing = 0, firstDiffering = -1;
          for (int i = 0; i <= last; ++i)
            if (back.Data(i) != converted.Data(i) && differing++ == 0) firstDiffering = i;
          EXPECT_EQ(differing, 0) << "first differing byte " << firstDiffering;
        }
      }
    }
    EXPECT_GT(patches, 0) << src.folder;
  }
}

}  // namespace
}  // namespace tnr
