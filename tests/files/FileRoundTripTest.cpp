#include <gtest/gtest.h>

#include <random>

#include "FilesTestSupport.h"
#include "files/FileTypes.h"
#include "files/LibrarianFile.h"
#include "files/OpenFile.h"
#include "files/SavePatchFile.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

using testing::Bytes;

// Patch bytes that make a patch need each group of system data beside the blocks written always.
struct ByteValue {
  int index;
  uint8_t value;
};
struct ModelCase {
  int32_t model;
  int32_t secondNum;                   // a patch number of the model's second bank
  std::vector<ByteValue> firstPatch;   // groups A, C, D, E where the model has them
  std::vector<ByteValue> secondPatch;  // group B
  std::vector<std::pair<int, int>> systemAreas;  // image bytes a patch file carries
};

const std::vector<ModelCase>& Models() {
  static const std::vector<ModelCase> cases = {
      {kGT3, 3, {{78, 0}, {83, 29}}, {{78, 3}, {111, 30}}, {{1, 5}, {7, 354}, {355, 2274}}},
      {kGT5, 4, {{81, 0}, {86, 1}, {59, 12}, {54, 11}}, {},
       {{1, 6}, {7, 354}, {2275, 2288}, {2289, 2308}}},
      {kGT6, 3, {{95, 2}, {113, 29}, {68, 30}, {61, 15}, {44, 0}, {45, 5}}, {{95, 13}, {182, 30}},
       {{1, 5}, {7, 354}, {355, 2274}, {2309, 2335}, {2336, 2345}, {2346, 2360}}},
      {kGT8, 3, {{212, 22}, {341, 29}, {163, 46}, {151, 30}, {141, 6}}, {{212, 28}, {390, 30}},
       {{2361, 2369}, {7, 354}, {355, 2274}, {2409, 2429}, {2440, 2454}, {2455, 2469}}},
      {kGT10, 3, {}, {}, {{2470, 2488}}},
  };
  return cases;
}

// What a bank window holds: patches in collection order, one of them deleted, the temporary
// patch last; information items on every live patch.
struct Window {
  PatchCollection patches;
  SystemImage image;
  FileInfo info;
};

Window MakeWindow(const ModelCase& c, std::mt19937& rng) {
  Window w;
  w.patches.push_back(testing::RandomPatch(c.model, 0, 0, rng));
  w.patches.push_back(testing::RandomPatch(c.model, 0, 1, rng));
  w.patches.back()->SetDeleted(true);
  w.patches.push_back(testing::RandomPatch(c.model, 1, c.secondNum, rng));
  w.patches.push_back(testing::RandomPatch(c.model, kTempBank, 0, rng));
  for (const ByteValue& b : c.firstPatch) w.patches[0]->SetData(b.index, b.value);
  for (const ByteValue& b : c.secondPatch) w.patches[2]->SetData(b.index, b.value);
  int k = 0;
  for (auto& p : w.patches) {
    ++k;
    p->SetCreateDate(43000.25 + k);
    p->SetCreator("Creator " + std::to_string(k));
    p->SetSongID(k == 3 ? "" : "Song\xe9");
    p->SetInfoText("Text of patch " + std::to_string(k));
  }
  std::uniform_int_distribution<int> value(0, 127);
  for (int i = SystemImage::kFirst; i <= SystemImage::kLast; ++i)
    w.image.Set(i, static_cast<uint8_t>(value(rng)));
  w.info = {40000.5, "First author", 41000.75, "Earlier saver", "Other information \xe9"};
  return w;
}

struct Saved {
  Bytes file;
  FileInfo info;  // the window's information after the save
};

Saved Save(Window& w, int32_t model, FileTypeCode fileType, const testing::TempFolder& dir) {
  testing::ScriptedDialog dialog;
  testing::RecordedMessages messages;
  SaveContext ctx{dialog, messages};
  ctx.userName = "Saver";
  ctx.now = 45000.5;
  std::string path =
      dir / ("out" + std::to_string(model) + "-" + std::to_string(static_cast<int32_t>(fileType)));
  FileTypeCode type = fileType;
  // A librarian file is written as a copy, after a word on what it leaves out.
  const bool copy = fileType == FileTypeCode::kLibrarian;
  EXPECT_EQ(SavePatchFile(path, w.patches, w.image, w.info, false, false, model, type, ctx), !copy);
  EXPECT_EQ(dialog.shown, 0);
  EXPECT_EQ(messages.shown.size(), copy ? 1u : 0u);
  return {testing::ReadFile(path), w.info};
}

// Every model's live patches come back from each format with the same bytes, names and numbers;
// the patch file also with their information items, the file's items and the system data.
TEST(FileRoundTripTest, EveryModelThroughEveryFormat) {
  testing::TempFolder dir;
  std::mt19937 rng(11);
  for (const ModelCase& c : Models()) {
    std::vector<FileTypeCode> types = {FileTypeCode::kPatch, FileTypeCode::kRawSysEx,
                                       FileTypeCode::kMidi};
    if (c.model == kGT10) types.push_back(FileTypeCode::kLibrarian);
    for (FileTypeCode type : types) {
      SCOPED_TRACE(::testing::Message() << "model " << c.model << " type " << static_cast<int32_t>(type));
      Window w = MakeWindow(c, rng);
      const Saved saved = Save(w, c.model, type, dir);
      // Opening goes by content, never by name.
      ASSERT_EQ(RecognizeFileType(saved.file),
                type == FileTypeCode::kRawSysEx ? FileTypeCode::kPatch : type);

      PatchCollection read;
      SystemImage image;
      FileInfo info;
      if (type == FileTypeCode::kLibrarian) {
        PatchMap map{};
        testing::RecordedMessages messages;
        ASSERT_TRUE(LoadGxgFile(saved.file, read, map, {"Loader", 46000}, messages));
        EXPECT_TRUE(messages.shown.empty());
        // The librarian format numbers its patches in file order and carries bytes 0..1500.
        ASSERT_EQ(read.size(), 3u);
        const size_t live[] = {0, 2, 3};
        for (size_t k = 0; k < 3; ++k) {
          const cPatch& got = *read[k];
          const cPatch& want = *w.patches[live[k]];
          EXPECT_EQ(got.Bank(), 0);
          EXPECT_EQ(got.num(), static_cast<int>(k));
          EXPECT_EQ(map[0][k], static_cast<int32_t>(k + 1));
          EXPECT_EQ(got.Name(), want.Name());
          EXPECT_TRUE(std::equal(want.Bytes().begin(), want.Bytes().begin() + 1501,
                                 got.Bytes().begin()));
          EXPECT_TRUE(std::all_of(got.Bytes().begin() + 1501, got.Bytes().end(),
                                  [](uint8_t b) { return b == 0; }));
          EXPECT_EQ(got.Creator(), "Loader");
          EXPECT_EQ(got.CreateDate(), 46000);
        }
        continue;
      }
      SystemDataStore store;
      testing::CountingQuestion question;
      ParseOptions options;
      options.MidiFile = type == FileTypeCode::kMidi;
      ASSERT_TRUE(ParseSysExData(saved.file, read, image, info, store, question, options));
      EXPECT_EQ(question.asked, 0);
      ASSERT_EQ(read.size(), 3u);
      const size_t live[] = {0, 2, 3};
      for (size_t k = 0; k < 3; ++k) {
        const cPatch& got = *read[k];
        const cPatch& want = *w.patches[live[k]];
        EXPECT_FALSE(got.Deleted());
        EXPECT_EQ(got.Bank(), want.Bank());
        EXPECT_EQ(got.num(), want.num());
        EXPECT_EQ(got.Name(), want.Name());
        EXPECT_EQ(got.Bytes(), want.Bytes());
        const bool withInfo = type == FileTypeCode::kPatch;
        EXPECT_EQ(got.CreateDate(), withInfo ? want.CreateDate() : 0);
        EXPECT_EQ(got.Creator(), withInfo ? want.Creator() : "");
        EXPECT_EQ(got.SongID(), withInfo ? want.SongID() : "");
        EXPECT_EQ(got.InfoText(), withInfo ? want.InfoText() : "");
      }
      SystemImage expected;
      FileInfo expectedInfo;
      if (type == FileTypeCode::kPatch) {
        for (auto [first, last] : c.systemAreas)
          for (int i = first; i <= last; ++i) expected.Set(i, w.image.Get(i));
        expectedInfo = {40000.5, "First author", 45000.5, "Saver", "Other information \xe9"};
      }
      EXPECT_EQ(image, expected);
      EXPECT_EQ(info.createdOn, expectedInfo.createdOn);
      EXPECT_EQ(info.createdBy, expectedInfo.createdBy);
      EXPECT_EQ(info.lastSavedOn, expectedInfo.lastSavedOn);
      EXPECT_EQ(info.lastSavedBy, expectedInfo.lastSavedBy);
      EXPECT_EQ(info.otherInfo, expectedInfo.otherInfo);
      // The window's own items are stamped only by a patch file, which carries them.
      EXPECT_EQ(saved.info.lastSavedBy, type == FileTypeCode::kPatch ? "Saver" : "Earlier saver");
    }
  }
}

// A group of system data is written only when a saved patch needs it.
TEST(FileRoundTripTest, SystemDataGroupsFollowTheSavedPatches) {
  struct Case {
    const char* what;
    int32_t model;
    std::vector<ByteValue> bytes;
    bool deleted;
    std::pair<int, int> area;
    bool written;
  };
  const Case cases[] = {
      {"GT-5 delay above 10", kGT5, {{54, 11}}, false, {2275, 2288}, true},
      {"GT-5 delay of 10", kGT5, {{54, 10}}, false, {2275, 2288}, false},
      {"GT-5 condition in a deleted patch", kGT5, {{54, 11}}, true, {2275, 2288}, false},
      {"GT-3 group B", kGT3, {{78, 3}, {111, 30}}, false, {355, 2274}, true},
      {"GT-3 group B needs its type", kGT3, {{78, 2}, {111, 30}}, false, {355, 2274}, false},
      {"GT-6 group E second form", kGT6, {{44, 2}, {45, 0}, {56, 5}}, false, {2346, 2360}, true},
      {"GT-6 group E not met", kGT6, {{44, 2}, {45, 9}, {56, 4}}, false, {2346, 2360}, false},
      {"GT-8 group C by its second byte", kGT8, {{163, 0}, {180, 46}}, false, {2409, 2429}, true},
      {"GT-8 group C below", kGT8, {{163, 45}, {180, 45}}, false, {2409, 2429}, false},
  };
  testing::TempFolder dir;
  std::mt19937 rng(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window w;
    // A live patch that needs no group, and the patch under test.
    w.patches.push_back(std::make_unique<cPatch>());
    w.patches.back()->SetPatchFormat(c.model);
    w.patches.push_back(testing::RandomPatch(c.model, 0, 1, rng));
    cPatch& p = *w.patches.back();
    for (int i = 0; i <= LastByteOf(c.model); ++i) p.SetData(i, 0);
    for (const ByteValue& b : c.bytes) p.SetData(b.index, b.value);
    p.SetDeleted(c.deleted);
    for (int i = SystemImage::kFirst; i <= SystemImage::kLast; ++i) w.image.Set(i, 0x55);
    const Saved saved = Save(w, c.model, FileTypeCode::kPatch, dir);
    PatchCollection read;
    SystemImage image;
    FileInfo info;
    SystemDataStore store;
    testing::CountingQuestion question;
    ASSERT_TRUE(ParseSysExData(saved.file, read, image, info, store, question, {}));
    for (int i = c.area.first; i <= c.area.second; ++i)
      ASSERT_EQ(image.Get(i), c.written ? 0x55 : 0) << i;
  }
}

}  // namespace
}  // namespace tnr
