#pragma once
// The published facts of the units (tests/data/hwfacts), as the data tests read them: one row per
// patch byte with its name, range and display, and what a byte does to the sound by that name.
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/ModelCodes.h"

namespace tnr {

std::string ReadAll(const std::string& path);
std::vector<std::string> Split(const std::string& s, char sep);

// What a byte is to the sound, by the facts' name of it. A tone control (bass, middle, treble,
// presence, an EQ's gains, a tone knob) and a level shown in dB are flat at the middle of their
// range; a level, volume, master or a pre-amp's gain is silence, or nearly, at 0; a mix level (a
// direct level, the heel end of a foot volume) may rest at 0 while another level of its group sounds;
// an amount (an effect's depth, drive, sustain, sensitivity ...) leaves its effect unheard or thin
// at 0.
enum class SoundRole { kOther, kToneControl, kLevel, kMixLevel, kAmount };

// One published row: the patch byte it names and what the unit shows.
struct Fact {
  int index = -1;
  std::string address, block, param, display;
  int min = 0, max = 0;
  bool twoBytes = false;
  // The texts to compare, by value; empty when the facts give no display the codes could show.
  std::map<int, std::string> expected;
  SoundRole role = SoundRole::kOther;  // as RoleOf gives it

  // The name without an effect's prefix ("PH:Effect Level" -> "Effect Level").
  std::string Name() const;
  // The bytes that sound together: the block and the effect prefix ("FX-1 PH").
  std::string Group() const;
};

struct Model {
  int32_t code;
  const char* name;
  const char* file;
  int32_t base;  // the temporary patch address the facts use
  int size;
  int nameTable;     // text table of the parameter names (the GT-10 reads its own lookup)
  int romSize;       // bytes of the fixed unit block
  size_t nameChars;  // bytes of the patch name in the facts
};

inline constexpr Model kGT10Facts{kGT10, "GT-10", "gt10", 0x60000000, 1693, 111, 45860, 16};
inline constexpr Model kGT8Facts{kGT8, "GT-8", "gt8", 0x0D000000, 660, 12, 4783, 16};
inline constexpr Model kGT6Facts{kGT6, "GT-6", "gt6", 0x0B000000, 394, 11, 5288, 16};
inline constexpr Model kGT5Facts{kGT5, "GT-5", "gt5", 0x0B000000, 353, 10, 5108, 11};
inline constexpr Model kGT3Facts{kGT3, "GT-3", "gt3", 0x0C000000, 374, 9, 5361, 11};

// Fills `expected` from the display and marks a two-byte value.
void ReadDisplay(Fact& f);

void PrintTo(const Model& m, std::ostream* os);
const Model& FactsModel(int32_t code);
std::vector<Fact> ReadFacts(const Model& model);

// The words of a name as the facts write it, in lower case: split at '.', ' ', '-', '/', ':',
// ',', '(' and ')', between a small letter and a capital ("PreAmp"), before a capital that starts
// a word after capitals ("FLTDepth") and between letters and digits ("Voice1").
std::vector<std::string> NameWords(const std::string& name);

SoundRole RoleOf(const Fact& f);
inline int Middle(const Fact& f) { return (f.min + f.max) / 2; }

// What in a patch breaks these rules, among the bytes that `which` selects: a level at 0, a mix
// level at 0 while no other level of its group sounds, and, where `unstepped` says the patch keeps
// the byte as it found it, a tone control away from its middle or an amount at 0. `byte` reads the
// patch.
std::vector<std::string> SoundFaults(const std::vector<Fact>& facts, const std::function<int(int)>& byte,
                                     const std::function<bool(int)>& which,
                                     const std::function<bool(int)>& unstepped);

}  // namespace tnr
