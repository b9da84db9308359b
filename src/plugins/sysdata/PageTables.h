#pragma once
// The system-settings pages as data: for each model and page the controls in the order the page
// places them, each with its caption, its byte of the working copy, its value format and range,
// its position and its look. One builder reads them (SysPages); nothing else knows the layout.
#include <cstdint>
#include <span>

namespace tnr::rackdata {

// The kinds of control of the window's stock, and one step that is no control: re-reading the
// "Min" and "Max" knobs that follow a pedal's "Function" fader (its `index` is the fader).
enum class ControlKind : uint8_t { kBox, kKnob, kSlider, kSwitch, kGroup, kSelector, kDependentKnobs };

// The nine option groups by number: six of two options, then the first four-option group, the
// three-option group and the second four-option group.
enum OptionGroupNumber : int { k2A, k2B, k2C, k2D, k2E, k2F, k4A, k3A, k4B };
inline constexpr int kOptionGroupCount = 9;
// Options of group `group` (0..8): 2, 2, 2, 2, 2, 2, 4, 3, 4.
int OptionCountOf(int group);

// Where a row's byte lies: at `memLoc` itself, or `memLoc` bytes into the record the builder is
// given (a preamp channel, a CTL pedal), or into that record's extra byte.
enum class ByteBase : uint8_t { kAbsolute, kRecord, kExtra };

// One placing call. Positions and sizes in twips; "!" separates a group's or the selector's title
// from its options ("Tuner out!Mute!Bypass").
struct PageRow {
  ControlKind kind = ControlKind::kBox;
  int index = 0;  // element of its kind; the group number for option groups
  const char* caption = "";
  int memLoc = -1;  // knob, fader, switch, group; -1 for boxes and the selector
  int format = 0;   // value-format code of knobs and faders
  int max = 0;      // top of a knob's or fader's range
  int left = 0;
  int top = 0;
  int width = 0;  // box
  int height = 0;
  int color = 0;           // knob picture 0..4
  int labelWidth = 0;      // value-label layout of knobs and faders
  bool raiseLabel = false;  // knob caption 195 twips higher
  int min = 0;              // fader: its bottom, set right after placing (0 for all but one)
  int count = 0;            // selector: its options
  ByteBase base = ByteBase::kAbsolute;
};

// The tables a page is built from.
enum class PageTableId {
  kSystem,        // pages 1, 2, 3 (and 7 but on the GT-8)
  kMidi,          // page 4
  kHarmonist,     // page 5: the frame and the selector of the user scales
  kAutoRiff,      // page 6: the frame and the selector of the user phrases
  kGlobal,        // page 7 of the GT-8
  kCustomOdDs,    // page 8
  kCustomPreamp,  // page 9, sub-page 1 (channel A on the GT-10)
  kCustomWah,     // page 10
  kSystemPreamp,  // page 11: the preamp's head rows (GT-10: bytes from the preamp's first byte)
  kInput,         // page 12
  kOutput,        // page 13
  kExpPedal,      // page 14
  kCtlPedal,      // page 15: its selector
};

// The rows of `table` for `model`; none when the model has no such page. The GT-10 tables of
// pages 12 to 15 serve every model.
std::span<const PageRow> PageRows(int32_t model, PageTableId table);

// The 17 controls of a system preamp channel (GT-8, GT-10), bytes from the channel record's
// first; the preamp and speaker types read each model's own lists.
std::span<const PageRow> ChannelRows(int32_t model);

// The controls of one CTL pedal of the GT-10 (pedal 0 = the first of the pair, in the upper box):
// bytes from its 16-byte record, the " !Patch!System" choice on its extra byte.
std::span<const PageRow> CtlPedalRows(int pedal);

}  // namespace tnr::rackdata
