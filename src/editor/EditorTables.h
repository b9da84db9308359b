#pragma once
// What the patch editor window knows of each unit model: its block selector, the effect chain
// area, the assign lists and the value the range fader shows. One row per model, in the order of
// kAllModels; the model's name length and temporary patch come from its kModelFacts row.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ModelCodes.h"

namespace tnr {

struct ProgramData;

// The editor has at most this many block selectors, this many chain boxes and drop markers.
constexpr int kEditorBlocks = 15;
constexpr int kOnOffEntries = 17;
constexpr int kChainBoxes = 18;
constexpr int kDropMarkers = 20;
constexpr int kChainLines = 8;

// Where the chain area puts its parts (twips inside the chain frame). Two arrangements: a row of
// fixed boxes, and the GT-10's chain, whose boxes the chain drawing places.
struct ChainAreaLayout {
  int32_t frameHeight;
  int32_t inTop;           // the "In" label; "Out" stands level with it
  int32_t lineY;           // the main signal line
  bool branchLines;        // the signal lines 1..7 of a branching chain
  int32_t dividerY;        // the line above the name row
  int32_t nameTop;         // "Patch name :"
  bool category;           // the GT-10 category name and its selector
  bool placesBoxes;        // the boxes stand in one fixed row
};

// The fixed row of chain boxes: box i, its caption (above for even i, below for odd i) and the
// drop marker before it.
constexpr int32_t ChainBoxLeft(int i) { return 360 + 495 * i; }
constexpr int32_t kChainBoxTop = 375;
constexpr int32_t ChainCaptionLeft(int i) { return 60 + 495 * i; }
constexpr int32_t ChainCaptionTop(int i) { return i % 2 == 0 ? 150 : 690; }
constexpr int32_t DropMarkerLeft(int i) { return 60 + 495 * i; }
constexpr int32_t kDropMarkerTop = 30;
// The row moves only the markers before boxes 0..17; markers 18 and 19 stay where they are.
constexpr int kRowDropMarkers = 18;
// "Out" stands this far right for a chain of n boxes.
constexpr int32_t ChainOutLeft(int n) { return 810 + 495 * n; }

struct EditorModelRow {
  int32_t model;
  int blocks;         // block selector indices 0..blocks-1; the last one is the assign block
  int chainBoxes;     // chain boxes and captions shown: 0..chainBoxes-1
  int dropMarkers;    // drop markers shown: 0..dropMarkers-1
  int32_t chainLineEnd;  // x where the main signal line ends
  int chainLength;    // n of ChainOutLeft
  int32_t rangeFormat;   // the display code of the assign range fader
  // Per block selector the patch byte of the block's on/off switch (-1: none). Entries past the
  // row are not written by a load.
  std::span<const int32_t> onOffBytes;
  // Block selector captions: the first `namedBlocks` from the model's block-name table (the
  // GT-10 from its chain position names), then the fixed ones.
  int namedBlocks;
  bool chainNames;
  std::span<const std::string_view> fixedCaptions;
  // The assign page's lists: target effects, sources and internal-pedal triggers. A model
  // without a trigger list leaves the list as the last model filled it.
  std::span<const std::string_view> targetEffects;
  std::span<const std::string_view> sources;
  std::span<const std::string_view> triggers;
  bool hasTriggers;
  const ChainAreaLayout* chainArea;

  int AssignBlock() const { return blocks - 1; }
};

// The row of a model, or nullptr for a code that names no model.
const EditorModelRow* EditorRowOf(int32_t model);

// The block selector captions of a model (ANSI), one per block; an entry that the text tables
// lack is empty.
std::vector<std::string> BlockCaptions(const ProgramData& data, const EditorModelRow& row);

// The block of `newModel` that shows what block `block` of `oldModel` showed; -1 when the pair
// has no row or the block is not one of the old model's.
int32_t MapBlock(int32_t newModel, int32_t oldModel, int32_t block);

}  // namespace tnr
