/*
 * Holds, per model, the rows that place each control of the system-data pages, and hands them out
 * as spans. Each row is a PageRow built at compile time by one helper per control kind, and each
 * helper fills only the fields that kind uses. InRecord and InExtra then mark rows whose memLoc
 * counts from another base than the plain rows. PageRows picks a page by table id: first among the
 * pages every model shares, then by model. ChannelRows and CtlPedalRows give the sub-page rows of
 * a system preamp channel and of a CTL pedal, and every lookup that has no table answers with an
 * empty span.
 */
#include "plugins/sysdata/PageTables.h"

#include <array>

namespace tnr::rackdata {
namespace {

// The placing calls as the tables spell them.
constexpr PageRow Box(int index, const char* caption, int left, int top, int width, int height) {
  // Fields this helper does not set keep whatever a default PageRow holds, so a box carries no
  // byte, format, max or colour, only its caption and its rectangle.
  PageRow r;
  r.kind = ControlKind::kBox;
  r.index = index;
  r.caption = caption;
  r.left = left;
  r.top = top;
  r.width = width;
  r.height = height;
  return r;
}

// Knob(1, "Low EQ", 3, 6, 40, 4425, 600, 1, 0) gives memLoc 3, format 6 and max 40 at left 4425,
// top 600, with colour 1 and label width 0. A row that passes only seven values takes colour 0,
// label width 0 and no raised label.
constexpr PageRow Knob(int index, const char* caption, int memLoc, int format, int max, int left, int top,
                       int color = 0, int labelWidth = 0, bool raiseLabel = false) {
  PageRow r;
  r.kind = ControlKind::kKnob;
  r.index = index;
  r.caption = caption;
  r.memLoc = memLoc;
  r.format = format;
  r.max = max;
  r.left = left;
  r.top = top;
  r.color = color;
  r.labelWidth = labelWidth;
  r.raiseLabel = raiseLabel;
  return r;
}

// labelWidth comes before min, so a row that needs a min must also pass a label width. Sub Exp on
// the GT-8 system page does this with 4 and 1; a slider that passes neither gets label width 0 and
// min 0.
constexpr PageRow Slider(int index, const char* caption, int memLoc, int format, int max, int left, int top,
                         int labelWidth = 0, int min = 0) {
  PageRow r;
  r.kind = ControlKind::kSlider;
  r.index = index;
  r.caption = caption;
  r.memLoc = memLoc;
  r.format = format;
  r.max = max;
  r.left = left;
  r.top = top;
  r.labelWidth = labelWidth;
  r.min = min;
  return r;
}

// A switch gets no format or max, only its kind, index, caption, byte and position.
constexpr PageRow Switch(int index, const char* caption, int memLoc, int left, int top) {
  PageRow r;
  r.kind = ControlKind::kSwitch;
  r.index = index;
  r.caption = caption;
  r.memLoc = memLoc;
  r.left = left;
  r.top = top;
  return r;
}

// The index holds the option-group id (k2A, k4A and so on), and OptionCountOf gives that id's
// option count. The caption is the title followed by one "!"-separated name per option: "Tuner
// out!Mute!Bypass" names the two options of a k2A group.
constexpr PageRow Group(int group, const char* caption, int memLoc, int left, int top) {
  PageRow r;
  r.kind = ControlKind::kGroup;
  r.index = group;
  r.caption = caption;
  r.memLoc = memLoc;
  r.left = left;
  r.top = top;
  return r;
}

// A selector has no index and no byte. count is the number of choices that follow the title in the
// caption: 2 for "Edit Scale!1-16!14-29" and 10 for the Auto-Riff phrases.
constexpr PageRow Selector(const char* caption, int left, int top, int count) {
  PageRow r;
  r.kind = ControlKind::kSelector;
  r.caption = caption;
  r.left = left;
  r.top = top;
  r.count = count;
  return r;
}

// Only the kind and the slider number are set. On the GT-10 expression pedal page, such a row
// follows the Min and Max knobs of sliders 0 and 2.
constexpr PageRow DependentKnobs(int slider) {
  PageRow r;
  r.kind = ControlKind::kDependentKnobs;
  r.index = slider;
  return r;
}

// Takes the row by value and returns the changed copy, so it can wrap a helper call inside a
// constexpr array initializer. The row's memLoc then counts from the first byte of a record, which
// is why the channel and CTL pedal tables use small offsets such as 0 to 16.
constexpr PageRow InRecord(PageRow r) {
  r.base = ByteBase::kRecord;
  return r;
}

// Works as InRecord but sets base kExtra. In these tables only the " !Patch!System" group of each
// CTL pedal uses it, at memLoc 0.
constexpr PageRow InExtra(PageRow r) {
  r.base = ByteBase::kExtra;
  return r;
}

// ---- Pages every model with a harmonist or Auto-Riff shares ----

constexpr PageRow kHarmonistFrame[] = {
    Box(0, "Harmonist", 135, 105, 8910, 5325),
    Selector("Edit Scale!1-16!14-29", 150, 5430, 2),
};

// Uses the same box as the harmonist frame; only the caption differs, and the selector offers ten
// phrases instead of two scale ranges.
constexpr PageRow kAutoRiffFrame[] = {
    Box(0, "Auto-Riff", 135, 105, 8910, 5325),
    Selector("Edit Phrase!1!2!3!4!5!6!7!8!9!10", 150, 5430, 10),
};

// ---- GT-3 ----

constexpr PageRow kGT3SystemPage[] = {
    Box(0, "Tuner", 150, 105, 2610, 2010),
    Box(1, "Output / Global", 2805, 105, 6255, 2010),
    Box(2, "System", 150, 2145, 8910, 2010),
    Box(3, "Manual", 150, 4185, 6315, 2010),
    Knob(0, "Pitch", 0, 175, 10, 120, 615),
    Group(k2A, "Tuner out!Mute!Bypass", 1, 1290, 1215),
    Slider(0, "Your setting", 2, 93, 4, 2880, 435, 4),
    Knob(1, "Low EQ", 3, 6, 40, 4425, 600, 1, 0),
    Knob(2, "High EQ", 4, 6, 40, 5520, 600, 2, 0),
    Knob(3, "NS Threshold", 5, 6, 40, 6615, 600, 3, 0),
    Knob(4, "Reverb Level", 6, 9, 100, 7710, 600, 4, 0),
    Knob(5, "LCD Contrast", 7, 5, 15, 120, 2640),
    Group(k2B, "Dial Func!P.Num & Value!Value only", 8, 1260, 3255),
    Slider(1, "Sub Ctl 1", 9, 150, 2, 2610, 2460, 3),
    Slider(2, "Sub Ctl 2", 10, 150, 2, 3810, 2460, 3),
    Group(k2C, "Patch Change!Switch now!Wait for num", 11, 5265, 3255),
    Knob(6, "Bank extent", 12, 18, 84, 6600, 2640),
    Switch(0, "Assign hold", 13, 7890, 3440),
    Slider(3, "Pedal 1", 3316, 155, 11, 60, 4500),
    Slider(4, "Pedal 2", 3317, 155, 11, 1050, 4500),
    Slider(5, "Pedal 3", 3318, 155, 11, 2040, 4500),
    Slider(6, "Pedal 4", 3319, 155, 11, 3030, 4500),
    Slider(7, "Bank Down", 3320, 155, 11, 4140, 4500),
    Slider(8, "Bank Up", 3321, 155, 11, 5250, 4500),
};

// The GT-3 MIDI bytes 14 to 22 carry on where the system page's bytes 0 to 13 stop. That page's
// pedal rows lie far off, at 3316 to 3321.
constexpr PageRow kGT3MidiPage[] = {
    Box(0, "MIDI", 150, 105, 4515, 4395),
    Knob(0, "Rx channel", 14, 5, 15, 120, 600),
    Switch(0, "Omni mode", 15, 375, 1995),
    Knob(1, "Tx channel", 16, 153, 16, 1230, 600),
    Switch(1, "PC out", 17, 1485, 1995),
    Knob(2, "EXP out", 18, 154, 94, 120, 2910, 1, 0),
    Knob(3, "CTL out", 19, 154, 94, 1230, 2910, 2, 0),
    Knob(4, "Sub CTL 1", 20, 154, 94, 2340, 2910, 3, 0),
    Knob(5, "Sub CTL 2", 21, 154, 94, 3450, 2910, 3, 0),
    Group(k2A, "Map Select!Fixed!Programmable", 22, 2715, 600),
};

// ---- GT-5 ----

constexpr PageRow kGT5SystemPage[] = {
    Box(0, "Tuner", 150, 105, 3690, 2010),
    Box(1, "Output / Global", 150, 2145, 7425, 2010),
    Box(2, "System", 3885, 105, 5175, 2010),
    Box(3, "Manual", 150, 4185, 5295, 2010),
    Knob(0, "Pitch", 4362, 175, 10, 120, 600),
    Slider(8, "String", 4363, 176, 3, 1200, 420, 4),
    Group(k2A, "Tuner out!Mute!Bypass", 4364, 2700, 1200),
    Slider(0, "Your setting", 4365, 93, 4, 150, 2460, 4),
    Knob(1, "Low EQ", 4366, 6, 40, 1545, 2640, 1, 0),
    Knob(2, "High EQ", 4367, 6, 40, 2640, 2640, 2, 0),
    Knob(3, "NS Threshold", 4368, 6, 40, 3735, 2640, 3, 0),
    Knob(4, "Reverb Level", 4369, 9, 100, 4830, 2640, 4, 0),
    Slider(9, "SP on/off", 4370, 177, 2, 5850, 2460, 2),
    Group(k2B, "Dial Func!Number & Value!Value only", 4371, 6480, 420),
    Slider(1, "Exp/Ctl 1", 4372, 151, 7, 3795, 420, 3),
    Slider(2, "Exp/Ctl 2", 4373, 151, 7, 5020, 420, 3),
    Group(k2C, "Patch Change!Switch now!Wait for num", 4374, 6480, 1200),
    Switch(0, "Assign hold", 4375, 7890, 1365),
    Slider(3, "Pedal 1", 5532, 156, 13, 60, 4500),
    Slider(4, "Pedal 2", 5533, 156, 13, 1050, 4500),
    Slider(5, "Pedal 3", 5534, 156, 13, 2040, 4500),
    Slider(6, "Pedal 4", 5535, 156, 13, 3030, 4500),
    Slider(7, "Pedal 5", 5536, 156, 13, 4020, 4500),
};

// The GT-5 MIDI bytes 4376 to 4381 follow directly on the system page's bytes 4362 to 4375.
constexpr PageRow kGT5MidiPage[] = {
    Box(0, "MIDI", 150, 105, 6195, 2655),
    Switch(0, "PC out", 4376, 375, 1995),
    Knob(0, "EXP out", 4377, 154, 94, 120, 600, 1, 0),
    Knob(1, "CTL out", 4378, 154, 94, 1230, 600, 2, 0),
    Knob(2, "EXP 1 out", 4379, 154, 94, 2340, 600, 3, 0),
    Knob(3, "EXP 2 out", 4380, 154, 94, 3450, 600, 3, 0),
    Group(k2A, "Map Select!Fixed!Programmable", 4381, 4680, 600),
};

// Two blocks of seven bytes, 5498 to 5504 and 5505 to 5511, use the same formats and maxima in the
// same order. The second block sits 2040 lower, and its knob indices go on from 6 so no index
// repeats.
constexpr PageRow kGT5OdDsPage[] = {
    Box(0, "Custom OD/DS 1", 150, 105, 8940, 2010),
    Knob(0, "Bottom", 5498, 158, 4, 1500, 600, 0, 1),
    Knob(1, "Attack", 5499, 159, 4, 2610, 600, 1, 1),
    Knob(2, "Top", 5500, 160, 7, 3720, 600, 3, 1),
    Slider(0, "Type", 5501, 161, 3, 105, 420, 3),
    Knob(3, "Low", 5502, 162, 8, 4830, 600, 1, 1),
    Knob(4, "Mid", 5503, 163, 15, 5940, 600, 2, 1),
    Knob(5, "High", 5504, 164, 13, 7050, 600, 3, 1),
    Box(1, "Custom OD/DS 2", 150, 2145, 8940, 2100),
    Knob(6, "Bottom", 5505, 158, 4, 1500, 2640, 0, 1),
    Knob(7, "Attack", 5506, 159, 4, 2610, 2640, 1, 1),
    Knob(8, "Top", 5507, 160, 7, 3720, 2640, 3, 1),
    Slider(1, "Type", 5508, 161, 3, 105, 2460, 3),
    Knob(9, "Low", 5509, 162, 8, 4830, 2640, 1, 1),
    Knob(10, "Mid", 5510, 163, 15, 5940, 2640, 2, 1),
    Knob(11, "High", 5511, 164, 13, 7050, 2640, 3, 1),
};

// Two blocks of ten bytes, 5512 to 5521 and 5522 to 5531, are followed directly by the GT-5 system
// page's pedal bytes 5532 to 5536. The second block's groups take k2D to k2F, so no group id is
// used twice on the page.
constexpr PageRow kGT5PreampPage[] = {
    Box(0, "Custom Preamp 1", 150, 105, 8940, 2010),
    Knob(0, "Bottom", 5512, 165, 4, 1305, 600),
    Knob(1, "Top", 5513, 166, 7, 2190, 600, 1, 0),
    Knob(2, "Volume type", 5514, 167, 4, 3075, 600, 2, 0),
    Slider(0, "Tone", 5515, 168, 6, 90, 420, 4),
    Group(k2A, "Clip type!Pre tone!Post tone", 5516, 4185, 330),
    Knob(3, "Presence", 5517, 169, 3, 5325, 600, 3, 0),
    Group(k2B, "Gain!Low!High", 5518, 4185, 1215),
    Knob(4, "Low", 5519, 170, 6, 6210, 600),
    Knob(5, "High", 5520, 171, 8, 7095, 600, 1, 0),
    Group(k2C, "Cabinet!Built-in!Stack", 5521, 7950, 600),
    Box(1, "Custom Preamp 2", 150, 2130, 8940, 2010),
    Knob(6, "Bottom", 5522, 165, 4, 1305, 2640),
    Knob(7, "Top", 5523, 166, 7, 2190, 2640, 1, 0),
    Knob(8, "Volume type", 5524, 167, 4, 3075, 2640, 2, 0),
    Slider(1, "Tone", 5525, 168, 6, 90, 2460, 4),
    Group(k2D, "Clip type!Pre tone!Post tone", 5526, 4185, 2370),
    Knob(9, "Presence", 5527, 169, 3, 5325, 2640, 3, 0),
    Group(k2E, "Gain!Low!High", 5528, 4185, 3255),
    Knob(10, "Low", 5529, 170, 6, 6210, 2640),
    Knob(11, "High", 5530, 171, 8, 7095, 2640, 1, 0),
    Group(k2F, "Cabinet!Built-in!Stack", 5531, 7950, 2640),
};

// ---- GT-6 ----

constexpr PageRow kGT6SystemPage[] = {
    Box(0, "Tuner", 150, 105, 2610, 2010),
    Box(1, "Output / Global", 2805, 105, 6255, 2010),
    Box(2, "System", 150, 2145, 8910, 2010),
    Box(3, "Manual", 150, 4185, 6315, 2010),
    Knob(0, "Pitch", 7022, 175, 10, 120, 600),
    Group(k2A, "Tuner out!Mute!Bypass", 7023, 1290, 1200),
    Slider(0, "Output select", 7024, 94, 7, 2880, 420, 4),
    Knob(1, "Low EQ", 7025, 6, 40, 4425, 600, 1, 0),
    Knob(2, "High EQ", 7026, 6, 40, 5520, 600, 2, 0),
    Knob(3, "NS Threshold", 7027, 6, 40, 6615, 600, 3, 0),
    Knob(4, "Reverb Level", 7028, 9, 100, 7710, 600, 4, 0),
    Knob(5, "LCD Contrast", 7029, 5, 15, 120, 2640),
    Knob(6, "Bank extent", 7030, 18, 84, 1245, 2640),
    Group(k2B, "Patch Change!Switch now!Wait for num", 7031, 2355, 2460),
    Switch(0, "Exp pedal hold", 7032, 7590, 2655),
    Group(k2C, "Dial Func!P.Num & Value!Value only", 7033, 2355, 3255),
    Group(k2D, "Knob mode!Immediate!Current", 7034, 3845, 2460),
    Switch(1, "Pedal Tuner SW", 7035, 7590, 3450),
    Group(k2E, "Amp sw mode!Amp on/off!Toggle to knobs", 7036, 3840, 3255),
    Slider(1, "Sub Ctl 1", 7037, 152, 4, 5160, 2460, 3),
    Slider(2, "Sub Ctl 2", 7038, 152, 4, 6240, 2460, 3),
    Slider(3, "Pedal 1", 10394, 157, 10, 60, 4500),
    Slider(4, "Pedal 2", 10395, 157, 10, 1050, 4500),
    Slider(5, "Pedal 3", 10396, 157, 10, 2040, 4500),
    Slider(6, "Pedal 4", 10397, 157, 10, 3030, 4500),
    Slider(7, "Bank Down", 10398, 157, 10, 4140, 4500),
    Slider(8, "Bank Up", 10399, 157, 10, 5250, 4500),
};

// The GT-6 MIDI bytes 7039 to 7049 follow the system page's bytes 7022 to 7038. Group ids do not
// follow row order here: k2B is listed before k2A.
constexpr PageRow kGT6MidiPage[] = {
    Box(0, "MIDI", 150, 105, 5670, 4380),
    Knob(0, "Rx channel", 7039, 5, 15, 120, 600),
    Switch(0, "Omni mode", 7040, 375, 1995),
    Knob(1, "Tx channel", 7041, 153, 16, 1230, 600),
    Group(k2B, "Sync clock!Auto!Internal", 7042, 2715, 1620),
    Switch(1, "PC out", 7043, 1485, 1995),
    Knob(2, "EXP out", 7044, 154, 94, 120, 2910, 1, 0),
    Knob(3, "EXP SW out", 7045, 154, 94, 1230, 2910, 2, 0),
    Knob(4, "CTL out", 7046, 154, 94, 2340, 2910, 3, 0),
    Knob(5, "Sub CTL 1", 7047, 154, 94, 3450, 2910, 4, 0),
    Knob(6, "Sub CTL 2", 7048, 154, 94, 4560, 2910, 4, 0),
    Group(k2A, "Map Select!Fixed!Programmable", 7049, 2715, 600),
};

// Two blocks of five bytes, 10369 to 10373 and 10374 to 10378. Every knob uses format 178 with max
// 10; only the type sliders differ.
constexpr PageRow kGT6OdDsPage[] = {
    Box(0, "Custom OD/DS 1", 150, 105, 5925, 2010),
    Slider(0, "Type", 10369, 173, 7, 105, 420, 3),
    Knob(0, "Bottom", 10370, 178, 10, 1500, 600),
    Knob(1, "Top", 10371, 178, 10, 2610, 600, 1, 0),
    Knob(2, "Low", 10372, 178, 10, 3720, 600, 2, 0),
    Knob(3, "High", 10373, 178, 10, 4830, 600, 3, 0),
    Box(1, "Custom OD/DS 2", 150, 2145, 5925, 2010),
    Slider(1, "Type", 10374, 173, 7, 105, 2460, 3),
    Knob(4, "Bottom", 10375, 178, 10, 1500, 2640),
    Knob(5, "Top", 10376, 178, 10, 2610, 2640, 1, 0),
    Knob(6, "Low", 10377, 178, 10, 3720, 2640, 2, 0),
    Knob(7, "High", 10378, 178, 10, 4830, 2640, 3, 0),
};

// The selector's three choices share one box and one set of rows, at bytes 10342 to 10350. The box
// caption ends in a space.
constexpr PageRow kGT6PreampPage[] = {
    Selector("Edit Preamp!1!2!3", 150, 4410, 3),
    Box(0, "Custom Preamp ", 150, 105, 5925, 4110),
    Slider(0, "Type", 10342, 172, 6, 105, 420, 3),
    Knob(0, "Bottom", 10343, 178, 10, 1500, 600),
    Knob(1, "Edge", 10344, 178, 10, 2610, 600, 1, 0),
    Knob(2, "Bass", 10345, 178, 10, 3720, 600, 2, 0),
    Knob(3, "Treble", 10346, 178, 10, 4830, 600, 3, 0),
    Knob(4, "Preamp Low", 10347, 178, 10, 1500, 2640, 2, 0),
    Knob(5, "Preamp High", 10348, 178, 10, 2610, 2640, 3, 0),
    Knob(6, "Spkr Low", 10349, 178, 10, 3720, 2640, 2, 0),
    Knob(7, "Spkr High", 10350, 178, 10, 4830, 2640, 3, 0),
};

// Three blocks of five bytes, 10379 to 10393. The GT-6 system page's pedal bytes then start at
// 10394.
constexpr PageRow kGT6WahPage[] = {
    Box(0, "Custom WAH 1", 150, 105, 5925, 2010),
    Slider(0, "Type", 10379, 174, 4, 105, 420, 4),
    Knob(0, "Q", 10380, 178, 10, 1500, 600),
    Knob(1, "Range Low", 10381, 178, 10, 2610, 600, 1, 0),
    Knob(2, "Range High", 10382, 178, 10, 3720, 600, 2, 0),
    Knob(3, "Presence", 10383, 178, 10, 4830, 600, 3, 0),
    Box(1, "Custom WAH 2", 150, 2130, 5925, 2010),
    Slider(1, "Type", 10384, 174, 4, 105, 2460, 4),
    Knob(4, "Q", 10385, 178, 10, 1500, 2640),
    Knob(5, "Range Low", 10386, 178, 10, 2610, 2640, 1, 0),
    Knob(6, "Range High", 10387, 178, 10, 3720, 2640, 2, 0),
    Knob(7, "Presence", 10388, 178, 10, 4830, 2640, 3, 0),
    Box(2, "Custom WAH 3", 150, 4185, 5925, 2010),
    Slider(2, "Type", 10389, 174, 4, 105, 4500, 4),
    Knob(8, "Q", 10390, 178, 10, 1500, 4680),
    Knob(9, "Range Low", 10391, 178, 10, 2610, 4680, 1, 0),
    Knob(10, "Range High", 10392, 178, 10, 3720, 4680, 2, 0),
    Knob(11, "Presence", 10393, 178, 10, 4830, 4680, 3, 0),
};

// ---- GT-8 ----

constexpr PageRow kGT8SystemPage[] = {
    Box(0, "Tuner", 1905, 4185, 2340, 2010),
    Box(1, "System", 150, 105, 8910, 2010),
    Box(2, "Output", 150, 4185, 1725, 2010),
    Box(3, "Pedal Function", 150, 2145, 8910, 2010),
    Knob(0, "Pitch", 10400, 175, 10, 1845, 4680),
    Group(k2A, "Tuner out!Mute!Bypass", 10401, 3015, 5280),
    Slider(0, "Output select", 10402, 181, 7, 255, 4500, 4),
    Knob(1, "LCD Contrast", 10409, 5, 15, 150, 600),
    Knob(2, "Bank extent", 10414, 18, 84, 1350, 600),
    Group(k2B, "Patch Change!Fast!Smooth", 10412, 2775, 390),
    Group(k2C, "Preamp Mode!Patch!System", 10413, 2775, 1200),
    Group(k2D, "Bank Change!Immediate!Wait for num", 10416, 4395, 390),
    Group(k2E, "Dial Func!P.Num & Value!Value only", 10418, 4395, 1215),
    Group(k2F, "Knob mode!Immediate!Current", 10419, 6015, 1215),
    Switch(0, "Exp pedal hold", 10417, 6015, 390),
    Group(k4A, "Num pedal sw!Off!Tuner!Solo!Amp Ch.", 10420, 7635, 390),
    Slider(1, "Ctl Pdl", 10422, 182, 30, 255, 2460, 4),
    Slider(2, "Exp Sw", 10423, 182, 30, 1695, 2460, 4),
    Slider(3, "Exp Pdl", 10424, 183, 5, 3135, 2460, 4),
    Slider(4, "Sub Exp", 10425, 183, 5, 4575, 2460, 4, 1),
    Slider(5, "Sub Ctl 1", 10426, 182, 5, 6015, 2460, 4),
    Slider(6, "Sub Ctl 2", 10427, 182, 5, 7455, 2460, 4),
};

// The unit keeps its device id at 10431, so the settings after it lie one byte up.
constexpr PageRow kGT8MidiPage[] = {
    Box(0, "MIDI", 150, 105, 5670, 4380),
    Knob(0, "Rx channel", 10428, 5, 15, 120, 600),
    Switch(0, "Omni mode", 10429, 375, 1995),
    Knob(1, "Tx channel", 10430, 153, 16, 1230, 600),
    Knob(7, "Device ID", 10431, 5, 31, 3960, 600),
    Group(k2B, "Sync clock!Auto!Internal", 10432, 2715, 1620),
    Switch(1, "PC out", 10433, 1485, 1995),
    Knob(2, "EXP out", 10434, 154, 94, 120, 2910, 1, 0),
    Knob(3, "EXP SW out", 10435, 154, 94, 1230, 2910, 2, 0),
    Knob(4, "CTL out", 10436, 154, 94, 2340, 2910, 3, 0),
    Knob(5, "Sub CTL 1", 10437, 154, 94, 3450, 2910, 4, 0),
    Knob(6, "Sub CTL 2", 10438, 154, 94, 4560, 2910, 4, 0),
    Group(k2A, "Map Select!Fixed!Programmable", 10439, 2715, 600),
};

// Gathers bytes that lie far apart: the meter point at 11464, the manual pedals at 11505 to 11510,
// and the global settings at 10403 to 10411 plus 10421. Input Presence is the one row here that
// passes a raised label. Mid Freq uses format 116 with max 27, as the GT-10 input page does.
constexpr PageRow kGT8GlobalPage[] = {
    Box(0, "Meter", 7305, 2145, 1755, 2010),
    Box(1, "Manual", 150, 105, 8910, 2010),
    Box(2, "Global", 150, 2145, 7125, 2010),
    Box(3, "Global EQ", 150, 4185, 5220, 2010),
    Slider(0, "Meter Point", 11464, 184, 15, 7425, 2460, 3),
    Slider(1, "Pedal 1", 11505, 180, 17, 225, 420, 3),
    Slider(2, "Pedal 2", 11506, 180, 17, 1665, 420, 3),
    Slider(3, "Pedal 3", 11507, 180, 17, 3105, 420, 3),
    Slider(4, "Pedal 4", 11508, 180, 17, 4545, 420, 3),
    Slider(5, "Bank Down", 11509, 180, 17, 5985, 420, 3),
    Slider(6, "Bank Up", 11510, 180, 17, 7425, 420, 3),
    Knob(0, "Low EQ", 10403, 6, 40, 150, 4680, 1, 0),
    Knob(1, "Mid EQ", 10404, 6, 40, 1350, 4680, 2, 0),
    Slider(7, "Mid Freq", 10405, 116, 27, 2535, 4500, 2),
    Knob(2, "High EQ", 10406, 6, 40, 4035, 4680, 3, 0),
    Knob(3, "NS Threshold", 10407, 6, 40, 2850, 2640, 3, 0),
    Knob(4, "Reverb Level", 10408, 9, 100, 4350, 2640, 4, 0),
    Knob(5, "Input Level", 10410, 6, 40, 150, 2640, 2, 0),
    Knob(6, "Input Presence", 10411, 6, 40, 1350, 2640, 2, 0, true),
    Knob(7, "SPDIF Level", 10421, 9, 100, 5550, 2640, 4, 1),
};

// Three blocks of five bytes, 13810 to 13824. The wah page's bytes continue at 13825.
constexpr PageRow kGT8OdDsPage[] = {
    Box(0, "Custom OD/DS 1", 150, 105, 5925, 2010),
    Slider(0, "Type", 13810, 173, 7, 105, 420, 3),
    Knob(0, "Bottom", 13811, 178, 10, 1500, 600),
    Knob(1, "Top", 13812, 178, 10, 2610, 600, 1, 0),
    Knob(2, "Low", 13813, 178, 10, 3720, 600, 2, 0),
    Knob(3, "High", 13814, 178, 10, 4830, 600, 3, 0),
    Box(1, "Custom OD/DS 2", 150, 2145, 5925, 2010),
    Slider(1, "Type", 13815, 173, 7, 105, 2460, 3),
    Knob(4, "Bottom", 13816, 178, 10, 1500, 2640),
    Knob(5, "Top", 13817, 178, 10, 2610, 2640, 1, 0),
    Knob(6, "Low", 13818, 178, 10, 3720, 2640, 2, 0),
    Knob(7, "High", 13819, 178, 10, 4830, 2640, 3, 0),
    Box(2, "Custom OD/DS 3", 150, 4185, 5925, 2010),
    Slider(2, "Type", 13820, 173, 7, 105, 4500, 3),
    Knob(8, "Bottom", 13821, 178, 10, 1500, 4680),
    Knob(9, "Top", 13822, 178, 10, 2610, 4680, 1, 0),
    Knob(10, "Low", 13823, 178, 10, 3720, 4680, 2, 0),
    Knob(11, "High", 13824, 178, 10, 4830, 4680, 3, 0),
};

// The preamp rows take 13779 to 13785, and the speaker rows take 13800 to 13804. No row covers
// 13786 to 13799. The speaker type slider passes no label width, so it gets 0.
constexpr PageRow kGT8PreampPage[] = {
    Selector("Edit Preamp/Speaker!1!2!3", 150, 4410, 3),
    Box(0, "Custom Preamp ", 150, 105, 7530, 2010),
    Slider(0, "Type", 13779, 172, 6, 210, 420, 4),
    Knob(0, "Bottom", 13780, 178, 10, 1590, 600),
    Knob(1, "Edge", 13781, 178, 10, 2550, 600, 1, 0),
    Knob(2, "Bass", 13782, 178, 10, 3510, 600, 2, 0),
    Knob(3, "Treble", 13783, 178, 10, 4470, 600, 3, 0),
    Knob(4, "Low", 13784, 178, 10, 5430, 600, 2, 0),
    Knob(5, "High", 13785, 178, 10, 6390, 600, 3, 0),
    Box(1, "Custom Speaker ", 150, 2145, 6060, 2010),
    Slider(1, "Type", 13800, 16, 10, 210, 2460),
    Knob(6, "Low", 13801, 15, 20, 1590, 2640, 2, 0),
    Knob(7, "High", 13802, 15, 20, 2550, 2640, 3, 0),
    Group(k4A, "Number!x1!x2!x4!x8", 13803, 3870, 2640),
    Group(k2A, "Cabinet type!Open!Closed", 13804, 4830, 2640),
};

// Bytes 13825 to 13839 come right after the custom OD/DS bytes and follow the same
// three-blocks-of-five layout as the GT-6 wah page.
constexpr PageRow kGT8WahPage[] = {
    Box(0, "Custom WAH 1", 150, 105, 5925, 2010),
    Slider(0, "Type", 13825, 174, 4, 105, 420, 4),
    Knob(0, "Q", 13826, 178, 10, 1500, 600),
    Knob(1, "Range Low", 13827, 178, 10, 2610, 600, 1, 0),
    Knob(2, "Range High", 13828, 178, 10, 3720, 600, 2, 0),
    Knob(3, "Presence", 13829, 178, 10, 4830, 600, 3, 0),
    Box(1, "Custom WAH 2", 150, 2130, 5925, 2010),
    Slider(1, "Type", 13830, 174, 4, 105, 2460, 4),
    Knob(4, "Q", 13831, 178, 10, 1500, 2640),
    Knob(5, "Range Low", 13832, 178, 10, 2610, 2640, 1, 0),
    Knob(6, "Range High", 13833, 178, 10, 3720, 2640, 2, 0),
    Knob(7, "Presence", 13834, 178, 10, 4830, 2640, 3, 0),
    Box(2, "Custom WAH 3", 150, 4185, 5925, 2010),
    Slider(2, "Type", 13835, 174, 4, 105, 4500, 4),
    Knob(8, "Q", 13836, 178, 10, 1500, 4680),
    Knob(9, "Range Low", 13837, 178, 10, 2610, 4680, 1, 0),
    Knob(10, "Range High", 13838, 178, 10, 3720, 4680, 2, 0),
    Knob(11, "Presence", 13839, 178, 10, 4830, 4680, 3, 0),
};

// Box 1 has an empty caption. The On/Off switch at 11465 takes index 2 although it is the only
// switch in this table, and no row covers byte 11466.
constexpr PageRow kGT8SystemPreampPage[] = {
    Box(0, "System Preamp", 150, 105, 8910, 2010),
    Box(1, "", 150, 2145, 8910, 2010),
    Box(2, "Channel", 150, 4185, 1755, 2010),
    Box(3, "Solo", 1935, 4185, 4440, 2010),
    Switch(2, "On/Off", 11465, 240, 5280),
    Group(k4A, "Mode!Single!Dual Mono!Dual L/R!Dynamic", 11467, 240, 2460),
    Group(k2B, " !Channel A!Channel B", 11468, 240, 4290),
    Knob(0, "Dynamic Sens", 11469, 0, 100, 1605, 2640, 2, 0),
    Knob(1, "Delay", 11470, 10, 50, 2745, 2640, 4, 0),
};

// ---- GT-10 (pages 12 to 15 serve every model) ----
// The unit's bytes where the page once erred: the phrase loop's clear pedal is 19204, next to its
// pedal switch; the external pedal's function has three settings.

constexpr PageRow kGT10SystemPage[] = {
    Box(0, "Tuner", 150, 105, 2340, 2010),
    Box(1, "System", 2520, 105, 6540, 2010),
    Box(2, "System", 150, 2145, 8910, 2010),
    Box(3, "Manual", 150, 4185, 6390, 2010),
    Box(4, "Pedals", 6570, 4185, 2490, 2010),
    Knob(0, "Pitch", 19153, 175, 10, 120, 600),
    Group(k2A, "Tuner out!Mute!Bypass", 19154, 1290, 1200),
    Knob(1, "LCD Contrast", 19105, 5, 15, 2580, 600),
    Knob(2, "Bank Low", 19124, 18, 99, 3705, 600),
    Knob(3, "Bank High", 19126, 18, 99, 4710, 600),
    Group(k2B, "Bank Change!Immediate!Wait for num", 19123, 6000, 600),
    Group(k2C, "Patch Change!Immediate!Wait for num", 19122, 7500, 600),
    Slider(7, "Knob 1", 19219, 223, 64, 210, 2460, 4),
    Slider(8, "Knob 2", 19221, 223, 64, 1530, 2460, 4),
    Slider(9, "Knob 3", 19223, 223, 64, 2850, 2460, 4),
    Slider(10, "Knob 4", 19225, 223, 64, 4170, 2460, 4),
    Group(k2D, "Dial Func!P.Num & Value!Value only", 19218, 6000, 2460),
    // The USB driver mode and monitor command of the unit's system block.
    Group(k2E, "USB Driver!Standard!Advanced", 19137, 7500, 2460),
    Switch(0, "USB Monitor", 19138, 7500, 3360),
    // Pedal 1 lists the unit's manual-mode functions as the other pedals do (no "Manual").
    Slider(1, "Pedal 1", 19441, 226, 33, 60, 4500, 3),
    Slider(2, "Pedal 2", 19442, 226, 33, 1080, 4500, 3),
    Slider(3, "Pedal 3", 19443, 226, 33, 2100, 4500, 3),
    Slider(4, "Pedal 4", 19444, 226, 33, 3120, 4500, 3),
    Slider(5, "Bank Down", 19446, 226, 33, 4140, 4500, 3),
    Slider(6, "Bank Up", 19445, 226, 33, 5250, 4500, 3),
    Slider(0, "Function", 19217, 224, 5, 6600, 4500, 4),
    Switch(1, "Indicate", 19129, 8060, 4500),
};

// Omni mode (19769) comes before the Rx channel (19770), the reverse of the GT-6 and GT-8 order.
// The knob indices for CTL 3 out and CTL 4 out are 9 and 8, at bytes 19780 and 19781.
constexpr PageRow kGT10MidiPage[] = {
    Box(0, "MIDI", 150, 105, 7890, 4380),
    Knob(0, "Rx channel", 19770, 5, 15, 120, 600),
    Switch(0, "Omni mode", 19769, 375, 1995),
    Knob(1, "Tx channel", 19771, 153, 16, 1230, 600),
    Knob(7, "Device ID", 19772, 5, 31, 3960, 600),
    Group(k2B, "Sync clock!Auto!Internal", 19773, 2715, 1620),
    Switch(1, "PC out", 19774, 1485, 1995),
    // The unit's list of controller numbers: Off, 1 to 31, 64 to 95 (values 0 to 63).
    Knob(2, "EXP out", 19775, 154, 63, 120, 2910, 1, 0),
    Knob(3, "EXP SW out", 19776, 154, 63, 1230, 2910, 2, 0),
    Knob(4, "CTL 1 out", 19777, 154, 63, 2340, 2910, 3, 0),
    Knob(5, "CTL 2 out", 19778, 154, 63, 3450, 2910, 3, 0),
    Knob(6, "EXP 2 out", 19779, 154, 63, 4560, 2910, 1, 0),
    Knob(9, "CTL 3 out", 19780, 154, 63, 5670, 2910, 4, 0),
    Knob(8, "CTL 4 out", 19781, 154, 63, 6780, 2910, 4, 0),
    // The last byte of the MIDI settings.
    Group(k2A, "Map Select!Fixed!Programmable", 19782, 2715, 600),
};

// The Preamp Mode group is the page's one k4B group, and its byte 19121 lies far from the preamp
// block at 19520 to 19526. The speaker bytes 19527 to 19531 follow that block directly.
constexpr PageRow kGT10PreampPage[] = {
    Selector("Edit Preamp/Speaker!1!2!3", 150, 4410, 3),
    Box(0, "Custom Preamp ", 150, 105, 8895, 2010),
    Group(k4B, "Preamp Mode!Patch!System 1!System 2!System 3", 19121, 7680, 600),
    Slider(0, "Type", 19520, 172, 6, 210, 420, 4),
    Knob(0, "Bottom", 19521, 178, 10, 1590, 600),
    Knob(1, "Edge", 19522, 178, 10, 2550, 600, 1, 0),
    Knob(2, "Bass", 19523, 178, 10, 3510, 600, 2, 0),
    Knob(3, "Treble", 19524, 178, 10, 4470, 600, 3, 0),
    Knob(4, "Low", 19525, 178, 10, 5430, 600, 2, 0),
    Knob(5, "High", 19526, 178, 10, 6390, 600, 3, 0),
    Box(1, "Custom Speaker ", 150, 2145, 6060, 2010),
    Slider(1, "Type", 19527, 16, 10, 210, 2460),
    Knob(6, "Low", 19528, 15, 20, 1590, 2640, 2, 0),
    Knob(7, "High", 19529, 15, 20, 2550, 2640, 3, 0),
    Group(k4A, "Number!x1!x2!x4!x8", 19530, 3870, 2640),
    Group(k2A, "Cabinet type!Open!Closed", 19531, 4830, 2640),
};

// The head rows of a system preamp from its first byte. The unit keeps the channel delay before
// the dynamic sensitivity, as in its patches.
constexpr PageRow kGT10SystemPreampPage[] = {
    Box(0, "System Preamp", 150, 105, 8910, 2010),
    Box(1, "", 150, 2145, 8910, 2010),
    Box(2, "Channel", 150, 4185, 1755, 2010),
    Box(3, "Solo", 1935, 4185, 4440, 2010),
    Selector("Edit Preamp!1!2!3", 6660, 4530, 3),
    InRecord(Switch(2, "On/Off", 0, 240, 5280)),
    InRecord(Group(k4A, "Mode!Single!Dual Mono!Dual L/R!Dynamic", 1, 240, 2460)),
    InRecord(Group(k2B, " !Channel A!Channel B", 2, 240, 4290)),
    InRecord(Knob(0, "Dynamic Sens", 4, 0, 100, 1605, 2640, 2, 0)),
    InRecord(Knob(1, "Delay", 3, 10, 100, 2745, 2640, 4, 0)),
};

// Four level and presence pairs take 19169 to 19176. The Global EQ takes 19177 to 19181, and the
// four-choice input select follows at 19182. The EQ knobs use format 17 with max 24, where the
// GT-8 global page uses 6 and 40.
constexpr PageRow kGT10InputPage[] = {
    Box(0, "Input Levels", 150, 105, 8910, 2010),
    Box(1, "Global EQ", 150, 2145, 5730, 2010),
    Knob(0, "Level 1", 19169, 6, 40, 120, 600),
    Knob(1, "Presence", 19170, 6, 40, 1020, 600),
    Knob(2, "Level 2", 19171, 6, 40, 2070, 600, 1, 0),
    Knob(3, "Presence", 19172, 6, 40, 2970, 600, 1, 0),
    Knob(4, "Level 3", 19173, 6, 40, 4020, 600, 2, 0),
    Knob(5, "Presence", 19174, 6, 40, 4920, 600, 2, 0),
    Knob(6, "USB Level", 19175, 6, 40, 5970, 600, 3, 0),
    Knob(7, "Presence", 19176, 6, 40, 6960, 600, 3, 0),
    Group(k4A, "Input!1!2!3!USB", 19182, 8130, 600),
    Knob(8, "Low EQ", 19177, 17, 24, 150, 2640, 3, 0),
    Knob(9, "Mid EQ", 19178, 17, 24, 1350, 2640, 3, 0),
    Knob(10, "Mid Q", 19179, 83, 5, 2250, 2640, 4, 0),
    Slider(0, "Mid Freq", 19180, 116, 27, 3150, 2460, 2),
    Knob(11, "High EQ", 19181, 17, 24, 4605, 2640, 3, 0),
};

// The output mode (19183) lies before the output select (19184). The phrase loop takes 19201 to
// 19205, and its play level knob has max 120.
constexpr PageRow kGT10OutputPage[] = {
    Box(0, "Output", 150, 105, 8910, 2010),
    Box(1, "Phrase Loop", 150, 2145, 6540, 2010),
    Slider(0, "Output select", 19184, 181, 7, 360, 420, 4),
    Group(k2A, "Mode!Patch!System", 19183, 1890, 420),
    Knob(0, "Digital Level", 19139, 9, 100, 2880, 600),
    Knob(1, "USB Mix Level", 19140, 9, 100, 4080, 600),
    Group(k2B, "Main out level!-10dBu!+4dBu", 19187, 5190, 600),
    Knob(2, "NS Threshold", 19185, 6, 40, 6510, 600, 4, 0),
    Knob(3, "Reverb Level", 19186, 9, 100, 7620, 600, 2, 0),
    Knob(4, "Play Level", 19205, 0, 120, 480, 2640, 3, 0),
    Group(k2C, "Mode!Performance!Patch Edit", 19201, 1890, 2640),
    Group(k2D, "Record!Mono!Stereo", 19202, 3600, 2640),
    Group(k2E, "Pedal!Clear!Mute+Clear", 19204, 5310, 2640),
    Switch(0, "Pedal", 19203, 5310, 3420),
};

// Each of the three boxes holds one pedal's function slider, Min and Max, pedal range, mode, patch
// or system group, and On/Off switch. DependentKnobs rows follow the Min and Max of sliders 0 and
// 2; the pedal switch section has none. The Hold switch is listed last and sits under the first
// On/Off switch (top 600, then 1245).
constexpr PageRow kGT10ExpPedalPage[] = {
    Box(0, "EXP Pedal", 150, 105, 7980, 2010),
    Box(1, "EXP Pedal Switch", 150, 2145, 7980, 2010),
    Box(2, "EXP Pedal 2 (external)", 150, 4185, 7980, 2010),
    Slider(0, "Function", 19250, 208, 6, 210, 420, 4),
    Knob(0, "Min", 19252, 0, 1, 1590, 600, 1, 0),
    Knob(1, "Max", 19254, 0, 1, 2490, 600, 1, 0),
    DependentKnobs(0),
    Knob(2, "PDL Low", 19257, 0, 127, 3690, 600, 2, 0),
    Knob(3, "PDL High", 19258, 0, 127, 4590, 600, 2, 0),
    Group(k2A, "Mode!Momentary!Toggle", 19256, 5940, 600),
    Group(k2D, " !Patch!System", 19227, 5940, 1245),
    Switch(0, "On/Off", 19249, 7240, 600),
    Slider(1, "Function", 19266, 209, 6, 210, 2460, 4),
    Knob(4, "Min", 19268, 30, 1, 1590, 2640, 1, 0),
    Knob(5, "Max", 19270, 30, 1, 2490, 2640, 1, 0),
    Knob(6, "PDL Low", 19273, 0, 1, 3690, 2640, 2, 0),
    Knob(7, "PDL High", 19274, 0, 1, 4590, 2640, 2, 0),
    Group(k2B, "Mode!Momentary!Toggle", 19272, 5940, 2640),
    Group(k2E, " !Patch!System", 19228, 5940, 3285),
    Switch(1, "On/Off", 19265, 7240, 2640),
    Slider(2, "Function", 19314, 225, 2, 210, 4500, 4),
    Knob(8, "Min", 19316, 0, 100, 1590, 4680, 1, 0),
    Knob(9, "Max", 19318, 0, 100, 2490, 4680, 1, 0),
    DependentKnobs(2),
    Knob(10, "PDL Low", 19321, 0, 127, 3690, 4680, 2, 0),
    Knob(11, "PDL High", 19322, 0, 127, 4590, 4680, 2, 0),
    Group(k2C, "Mode!Momentary!Toggle", 19320, 5940, 4680),
    Group(k2F, " !Patch!System", 19231, 5940, 5325),
    Switch(2, "On/Off", 19313, 7240, 4680),
    Switch(3, "Hold", 19128, 7240, 1245),
};

// The page holds only a two-choice selector, 1-2 or 3-4. The rows of the two pedals on screen are
// kFirstCtlPedal and kSecondCtlPedal, which CtlPedalRows hands out.
constexpr PageRow kGT10CtlPedalPage[] = {
    Selector("Edit CTL!1-2!3-4", 150, 4530, 2),
};

// ---- Sub-pages ----

// A system preamp channel, from its record's first byte. The two models read the preamp and
// speaker types of their own patches.
constexpr std::array<PageRow, 17> ChannelTable(int preampFormat, int preampMax, int speakerFormat,
                                               int speakerMax) {
  // Seventeen rows, each InRecord, at record offsets 0 to 16. Only the preamp type and speaker
  // type sliders take their format and max from the arguments; every other row is the same for
  // both models.
  return {
      InRecord(Slider(0, "Preamp Type", 0, preampFormat, preampMax, 240, 435, 4)),
      InRecord(Knob(2, "Gain", 1, 0, 120, 1620, 600, 3)),
      InRecord(Knob(3, "Bass", 2, 0, 100, 2640, 600, 0)),
      InRecord(Knob(4, "Middle", 3, 0, 100, 3660, 600, 2)),
      InRecord(Knob(5, "Treble", 4, 0, 100, 4680, 600, 3)),
      InRecord(Knob(6, "Presence", 5, 0, 100, 5700, 600, 4)),
      InRecord(Knob(7, "Level", 6, 0, 100, 6720, 600, 1)),
      InRecord(Switch(0, "Bright", 7, 7965, 360)),
      InRecord(Group(k3A, "Gain!Low!Middle!High", 8, 7965, 990)),
      InRecord(Switch(1, "Solo", 9, 2125, 4680)),
      InRecord(Knob(8, "Solo Level", 10, 0, 100, 2930, 4680, 1)),
      InRecord(Slider(1, "Spkr Type", 11, speakerFormat, speakerMax, 3810, 2460, 3)),
      InRecord(Slider(2, "Mic Type", 12, 136, 4, 5265, 2460, 3)),
      InRecord(Group(k2A, "Mic Dis!Off Mic!On Mic", 13, 7965, 2640)),
      InRecord(Knob(9, "Mic Pos", 14, 25, 10, 6720, 2640, 2)),
      InRecord(Knob(10, "Mic Level", 15, 0, 100, 3950, 4680, 1)),
      InRecord(Knob(11, "Direct Level", 16, 0, 100, 4970, 4680, 1)),
  };
}

// For the GT-8, preamp type uses format 134 with max 48, and speaker type uses format 39 with max
// 10.
constexpr auto kGT8Channel = ChannelTable(134, 48, 39, 10);
// For the GT-10, preamp type uses format 201 with max 39, and speaker type uses format 135 with
// max 9.
constexpr auto kGT10Channel = ChannelTable(201, 39, 135, 9);

// A CTL pedal of the GT-10, from its record's first byte.
constexpr PageRow kFirstCtlPedal[] = {
    InRecord(Slider(0, "Function", 1, 209, 6, 210, 420, 4)),
    InRecord(Knob(0, "Min", 3, 30, 1, 1590, 600, 1)),
    InRecord(Knob(1, "Max", 5, 30, 1, 2490, 600, 1)),
    InRecord(Knob(2, "PDL Low", 8, 0, 127, 3690, 600, 2)),
    InRecord(Knob(3, "PDL High", 9, 0, 127, 4590, 600, 2)),
    InRecord(Group(k2A, "Mode!Momentary!Toggle", 7, 5940, 600)),
    InExtra(Group(k2B, " !Patch!System", 0, 5940, 1245)),
    InRecord(Switch(0, "On/Off", 0, 7240, 600)),
};

// Uses the same record offsets as the first pedal, so each pedal's rows read its own record. The
// slider is 1, the knobs are 4 to 7, the groups are k2C and k2D, and everything sits 2040 lower,
// so both pedals fit on one page without repeating an id.
constexpr PageRow kSecondCtlPedal[] = {
    InRecord(Slider(1, "Function", 1, 209, 6, 210, 2460, 4)),
    InRecord(Knob(4, "Min", 3, 30, 1, 1590, 2640, 1)),
    InRecord(Knob(5, "Max", 5, 30, 1, 2490, 2640, 1)),
    InRecord(Knob(6, "PDL Low", 8, 0, 127, 3690, 2640, 2)),
    InRecord(Knob(7, "PDL High", 9, 0, 127, 4590, 2640, 2)),
    InRecord(Group(k2C, "Mode!Momentary!Toggle", 7, 5940, 2640)),
    InExtra(Group(k2D, " !Patch!System", 0, 5940, 3285)),
    InRecord(Switch(1, "On/Off", 0, 7240, 2640)),
};

}  // namespace

// Gives how many options a group id offers. "Mode!Single!Dual Mono!Dual L/R!Dynamic" is k4A, so 4;
// "Gain!Low!Middle!High" is k3A, so 3.
int OptionCountOf(int group) {
  switch (group) {
    case k4A:
    case k4B: return 4;
    case k3A: return 3;
    // Every other id from 0 up to kOptionGroupCount has two options, such as "Mute!Bypass".
    // Negative or larger ids give 0.
    default: return group >= 0 && group < kOptionGroupCount ? 2 : 0;
  }
}

// C arrays and std::array convert to spans here. Each span points at a namespace-scope constexpr
// table, so it stays valid for the whole program.
std::span<const PageRow> PageRows(int32_t model, PageTableId table) {
  using T = PageTableId;
  // The input, output, expression pedal and CTL pedal pages answer before the model is looked at.
  // They come back for any model number, even one with no case below.
  switch (table) {
    case T::kInput: return kGT10InputPage;
    case T::kOutput: return kGT10OutputPage;
    case T::kExpPedal: return kGT10ExpPedalPage;
    case T::kCtlPedal: return kGT10CtlPedalPage;
    default: break;
  }
  // The model number picks the table set. A page that a model lacks falls to that model's default
  // and gives an empty span: PageRows(3, kCustomWah) returns {}.
  switch (model) {
    case 3:
      switch (table) {
        case T::kSystem: return kGT3SystemPage;
        case T::kMidi: return kGT3MidiPage;
        case T::kHarmonist: return kHarmonistFrame;
        case T::kAutoRiff: return kAutoRiffFrame;
        default: return {};
      }
    // The GT-5 set has no Auto-Riff frame but adds custom OD/DS and preamp pages.
    case 5:
      switch (table) {
        case T::kSystem: return kGT5SystemPage;
        case T::kMidi: return kGT5MidiPage;
        case T::kHarmonist: return kHarmonistFrame;
        case T::kCustomOdDs: return kGT5OdDsPage;
        case T::kCustomPreamp: return kGT5PreampPage;
        default: return {};
      }
    case 6:
      switch (table) {
        case T::kSystem: return kGT6SystemPage;
        case T::kMidi: return kGT6MidiPage;
        case T::kHarmonist: return kHarmonistFrame;
        case T::kAutoRiff: return kAutoRiffFrame;
        case T::kCustomOdDs: return kGT6OdDsPage;
        case T::kCustomPreamp: return kGT6PreampPage;
        case T::kCustomWah: return kGT6WahPage;
        default: return {};
      }
    // The GT-8 has the largest set here, being the only model with a global page.
    case 8:
      switch (table) {
        case T::kSystem: return kGT8SystemPage;
        case T::kMidi: return kGT8MidiPage;
        case T::kHarmonist: return kHarmonistFrame;
        case T::kAutoRiff: return kAutoRiffFrame;
        case T::kGlobal: return kGT8GlobalPage;
        case T::kCustomOdDs: return kGT8OdDsPage;
        case T::kCustomPreamp: return kGT8PreampPage;
        case T::kCustomWah: return kGT8WahPage;
        case T::kSystemPreamp: return kGT8SystemPreampPage;
        default: return {};
      }
    // The GT-10 set has no harmonist or Auto-Riff frame.
    case 10:
      switch (table) {
        case T::kSystem: return kGT10SystemPage;
        case T::kMidi: return kGT10MidiPage;
        case T::kCustomPreamp: return kGT10PreampPage;
        case T::kSystemPreamp: return kGT10SystemPreampPage;
        default: return {};
      }
    // Any model number other than 3, 5, 6, 8 and 10, such as 4, gives an empty span for every page
    // except the shared ones.
    default: return {};
  }
}

// Only the GT-8 and GT-10 have system preamp channels. Each answer spans all 17 rows of that
// model's table.
std::span<const PageRow> ChannelRows(int32_t model) {
  if (model == 8) return kGT8Channel;
  if (model == 10) return kGT10Channel;
  return {};
}

// Pedal 0 and pedal 1 are the two CTL pedals one selector choice shows. Any other number gives an
// empty span.
std::span<const PageRow> CtlPedalRows(int pedal) {
  if (pedal == 0) return kFirstCtlPedal;
  if (pedal == 1) return kSecondCtlPedal;
  return {};
}

}  // namespace tnr::rackdata
