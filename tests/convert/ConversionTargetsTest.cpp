// Every converter's assign targets against the units' published facts: an assign on a parameter
// the other unit also has points there after the conversion, and one on a parameter it lacks is
// refused (the assign-target warning, the assign left off). Parameters are told apart by the
// names the facts' lists of targets give them, brought to words that compare. The switch of a
// block that holds one effect of several (FX1, the GT-3's SFX or MOD) is the switch of the effect
// the patch holds there; a listed few the units name otherwise are checked as listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../support/FactsNames.h"
#include "../support/HwFacts.h"
#include "convert/ConversionFrame.h"
#include "convert/ConversionPath.h"
#include "convert/ConversionWarnings.h"
#include "model/ParamRemap.h"

namespace tnr {
namespace {

using testing::FactsRow;
using testing::IsNumber;
using testing::SplitFacts;
using testing::Words;

// Spellings the units differ in that words alone cannot bring together: footnote marks, names run
// into one word, the GT-6's auto wah and foot wah, which live in its WAH block.
const std::pair<const char*, const char*> kUnitPhrases[] = {
    {" *1", ""},          {" *2", ""},         {"E.Level", "Level"}, {"ManualModeSw", "Manual Sw"},
    {"Auto Wah", "AW"},   {"WAH:AW:", "AW:"},  {"WAH:FW:", "WAH:"},  {"Pedal pos", "Pedal"},
    {"Pdl Position", "Pedal"}, {"Pedal Position", "Pedal"}, {"Xover f", "Xover Freq"}, {"Crossover f", "Xover Freq"},
    {"G-Sim", "GS"},      {"A-Riff", "AR"},    {"CutOff", "Cutoff"}, {"Cutoff Frequency", "Cutoff"},
    {"Cutoff Freq", "Cutoff"}, {"Cutoff freq", "Cutoff"},
};
// Words the units spell differently beyond those the remap test knows.
const std::map<std::string, std::string> kUnitWords = {
    {"ce", "chorus"},  {"rv", "reverb"},   {"cs", "comp"},      {"lm", "limit"},     {"harm", "hr"},
    {"spkr", "speaker"}, {"mst", "master"}, {"vibe", "vb"},     {"vibrato", "vb"},   {"lp", "loop"},
    {"sr", "loop"},    {"triggr", "trigger"}, {"lev", "level"}, {"frt", "df"},       {"pre", "preamp"},
    {"lo", "low"},     {"hi", "high"},     {"middle", "mid"},   {"pos", "position"}, {"dis", "distance"},
    {"num", "number"}, {"set", "setting"}, {"vol", "volume"},   {"phaser", "ph"},    {"flanger", "fl"},
    {"patch", ""},     {"trem", "tr"},     {"oct", "oc"},       {"sensitivity", "sens"}, {"sp", "speaker"},
    {"modul", "mod"},
};
// The effects a block may hold, as its select list names them (lower case, letters and digits
// only), and as the names of their targets abbreviate them.
const std::map<std::string, std::string> kEffects = {
    {"acousticsim", "ac"},  {"acprocessor", "ac"}, {"advcomp", "comp"},   {"antifeedback", "afb"},
    {"antifeedbacker", "afb"}, {"autoriff", "ar"}, {"autowah", "aw"},     {"comp", "comp"},
    {"compressor", "comp"}, {"cs", "comp"},        {"defretter", "df"},   {"feedbacker", "fb"},
    {"flanger", "fl"},      {"frt", "df"},         {"graphiceq", "geq"},  {"guitarsim", "gs"},
    {"guitarsynth", "syn"}, {"harmonist", "hr"},   {"humanizer", "hu"},   {"limiter", "limit"},
    {"lm", "limit"},        {"octave", "oc"},      {"paraeq", "seq"},     {"pedalbend", "pb"},
    {"phaser", "ph"},       {"pickingsimulator", "pic"}, {"pitchshifter", "ps"}, {"ringmod", "rm"},
    {"ringmodulator", "rm"}, {"rotary", "rt"},     {"shortdelay", "sdd"}, {"sitar", "str"},
    {"sitarsim", "str"},    {"slicer", "sl"},      {"slowgear", "sg"},    {"soundhold", "sh"},
    {"subdelay", "sdd"},    {"subequalizer", "seq"}, {"subwah", "swah"},  {"tonemodify", "tm"},
    {"touchwah", "tw"},     {"tremolo", "tr"},     {"twah", "tw"},        {"univ", "uv"},
    {"vibrato", "vb"},      {"wah", "wah"},        {"wavesynth", "wsy"},  {"2x2chorus", "2ce"},
    {"pan", "pan"},         {"2ce", "2ce"},        {"fw", "wah"},
};

// An effect of a select list as its targets abbreviate it ("Sub Equalizer" is "seq").
std::string EffectOf(const std::string& text) {
  std::string key;
  for (unsigned char c : text)
    if (std::isalnum(c)) key += static_cast<char>(std::tolower(c));
  const auto it = kEffects.find(key);
  return it != kEffects.end() ? it->second : key;
}

// The word an effect's targets name it by, as ReadName() leaves it ("fb" is "feedback").
std::string EffectWord(const std::string& text) {
  const std::vector<std::string> w = Words(EffectOf(text));
  return w.empty() ? std::string() : w.front();
}

bool IsEffect(const std::string& text) {
  const std::string e = EffectOf(text);
  return std::any_of(kEffects.begin(), kEffects.end(), [&](const auto& k) { return k.second == e; });
}

// A target's name as words, with the mark that tells a block from its twin (FX1, NS2, PRE_A, Ch B):
// "fx" and the number after it say nothing more, nor does the GT-10's "PDL" before the pedal
// effect it names. A switch, whatever it is called, has the word "switch".
struct Name {
  std::string text;
  std::string mark;
  std::vector<std::string> words;
  std::vector<std::string> block;    // the words of its byte's block, which the name may leave unsaid
  std::set<std::string> effects;     // a block switch not on: the effects its block may hold
  std::vector<std::string> alsoNamed;  // the name of its byte where the facts name it otherwise
};

Name ReadName(const std::string& text) {
  Name n{text, "", {}, {}, {}, {}};
  std::string s = text;
  for (const auto& [from, to] : kUnitPhrases)
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at)) s.replace(at, std::string(from).size(), to);
  std::vector<std::string> w = Words(s);
  for (std::string& x : w)
    if (const auto it = kUnitWords.find(x); it != kUnitWords.end()) x = it->second;
  if (s.rfind("PDL", 0) == 0 && !w.empty()) w.erase(w.begin());
  if (w.size() > 1 && (IsNumber(w[1]) || w[1] == "a" || w[1] == "b")) {
    n.mark = w[1];
    w.erase(w.begin() + 1);
  }
  for (const std::string& x : w)
    if (x != "fx" && !x.empty()) n.words.push_back(x);
  static const std::regex kSwitch(R"(on/off|off/on|\bsw\b)", std::regex::icase);
  if (std::regex_search(s, kSwitch)) n.words.push_back("switch");
  return n;
}

Name NameOf(const std::string& text) {
  static std::map<std::string, Name> known;
  const auto it = known.find(text);
  return it != known.end() ? it->second : known.emplace(text, ReadName(text)).first->second;
}

// Two words name one thing when they are equal or the shorter, of four letters at least, begins
// the longer ("freq", "frequency"); a long word also when the other name runs it together.
bool Among(const std::string& word, const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w == word) return true;
    const std::string& shorter = w.size() < word.size() ? w : word;
    const std::string& longer = w.size() < word.size() ? word : w;
    if (shorter.size() >= 4 && longer.compare(0, shorter.size(), shorter) == 0) return true;
  }
  if (word.size() < 4) return false;
  std::string joined;
  for (const std::string& w : words) joined += w;
  return joined.find(word) != std::string::npos;
}

// Whether two names name one parameter: the same mark where both have one, and each word of one
// among the other's or its block's, save "level" and "eq", which a name may leave unsaid. A block
// switch not on stands for the switch of any effect its block may hold.
bool SameParameter(const Name& a, const Name& b) {
  if (!a.mark.empty() && !b.mark.empty() && a.mark != b.mark) return false;
  for (const Name* x : {&a, &b}) {
    if (x->effects.empty()) continue;
    const Name& other = x == &a ? b : a;
    if (std::find(other.words.begin(), other.words.end(), "switch") == other.words.end()) return false;
    return std::any_of(other.words.begin(), other.words.end(), [&](const std::string& w) { return x->effects.count(w) > 0; });
  }
  const auto covered = [](const Name& x, const Name& y) {
    for (const std::string& w : x.words) {
      if (w == "level" || w == "eq" || Among(w, y.words)) continue;
      // A block's name may stand abbreviated ("pre" for "preamp"), not the other way round.
      if (!std::any_of(y.block.begin(), y.block.end(), [&](const std::string& b) { return b.rfind(w, 0) == 0; })) return false;
    }
    return true;
  };
  const auto same = [&](const Name& x, const Name& y) { return covered(x, y) && covered(y, x); };
  if (same(a, b)) return true;
  for (const Name* x : {&a, &b})
    for (const std::string& also : x->alsoNamed) {
      Name other = NameOf(also);
      other.mark = x->mark;
      if (same(other, x == &a ? b : a)) return true;
    }
  return false;
}

// Effects one unit plays with one effect and the other with two: the GT-3's and GT-5's harmonist
// also shifts pitch, as the GT-6's pitch shifter does; the GT-3's tremolo also pans, as the
// GT-5's and GT-6's pan does; the GT-8's guitar simulator plays the GT-6's acoustic and picking
// simulators. A target of either may be the other's.
const struct {
  int32_t a, b;
  const char* wordA;
  const char* wordB;
} kOneEffect[] = {
    {kGT3, kGT6, "hr", "ps"}, {kGT5, kGT6, "hr", "ps"}, {kGT3, kGT6, "tr", "pan"}, {kGT3, kGT5, "tr", "pan"},
    {kGT6, kGT8, "ac", "gs"}, {kGT6, kGT8, "pic", "gs"},
};

// The name as the other unit of the pair may know it.
Name AsKnownTo(Name n, int32_t from, int32_t to) {
  for (const auto& e : kOneEffect)
    for (std::string& w : n.words) {
      if (e.a == from && e.b == to && w == e.wordA) w = e.wordB;
      else if (e.b == from && e.a == to && w == e.wordB) w = e.wordA;
    }
  return n;
}

// A unit's list of targets and the bytes of its first assign.
struct Unit {
  int32_t model = 0;
  std::map<int, FactsRow> rows;
  std::map<int32_t, std::string> targets;
  std::map<int32_t, Name> names;
  int target = -1;  // the first assign's target byte
  bool wideTarget = false;
  ControlSwitch on{-1};
  int source = -1;      // the first assign's source byte
  int ccSource = 0;     // its value for control change 1, a source every unit has and no pedal plays
  int32_t neutral = 0;  // the master level, which every unit has: the other controllers' target
  std::vector<int> otherTargets;  // of the pedals and assigns, which point at `neutral`
  std::map<int32_t, int> selects;  // a block switch's target -> the byte that selects its effect
  std::map<std::string, int> modes;  // a name's head that stands for two effects -> the byte that chooses
  std::map<int32_t, std::set<std::string>> effectsOf;  // of a block switch: the effects its block may hold
  std::map<int, std::map<int, std::string>> choices;   // of those bytes: each value's effect

  explicit Unit(int32_t m) : model(m), rows(testing::ReadFactsRows(m)), targets(testing::FactsTargetNames(rows)) {
    for (const auto& [i, r] : rows) {
      if (r.block == "ASSIGN 1" && r.param == "Target") {
        target = i;
        wideTarget = r.display.rfind("2 bytes", 0) == 0;
      }
      if (r.block == "ASSIGN 1" && r.param == "On/Off") on = {static_cast<int16_t>(i)};
      if (r.block == "ASSIGN 1" && r.param == "Source") {
        source = i;
        for (const std::string& item : SplitFacts(r.display, '|'))
          if (item.find("=CC#01") != std::string::npos || item.find("=CC#1 ") != std::string::npos) ccSource = std::stoi(item);
      }
      if (r.param == "Target" && (r.block.rfind("ASSIGN ", 0) == 0 || r.block.find("PEDAL") != std::string::npos)) otherTargets.push_back(i);
      if (r.block == "TREMOLO/PAN" && r.param == "Mode") modes["TREM/PAN"] = i;
    }
    if (m == kGT5) on = kGT5Controllers.assignOn[0];
    std::set<int32_t> listed;  // the targets whose byte the facts name otherwise
    for (const std::vector<std::string>& e : testing::ReadFactsExceptions(m, "target")) listed.insert(std::stoi(e[0]));
    for (const auto& [n, text] : targets) {
      if (text.find("Level") != std::string::npos && (text.rfind("MST", 0) == 0 || text.rfind("Master", 0) == 0 || text.rfind("MASTER", 0) == 0))
        neutral = n;
      Name name = NameOf(text);
      const auto row = rows.find(RemapParamIndex(n, m));
      if (row != rows.end())
        for (const std::string& w : Words(row->second.block))
          if (!IsNumber(w) && w != "fx") name.block.push_back(w);
      if (row != rows.end() && listed.count(n)) name.alsoNamed.push_back(row->second.block + ":" + row->second.param);
      for (const auto& [head, byte] : modes)
        if (text.rfind(head, 0) == 0)
          for (const std::string& item : SplitFacts(rows.at(byte).display, '|'))
            name.alsoNamed.push_back(EffectOf(item.substr(item.find('=') + 1)) + text.substr(head.size()));
      // A block switch ("FX1:On/Off") followed by the select of its effects ("FX1:Fx Select").
      const auto next = targets.find(n + 1);
      const size_t colon = text.find(':');
      if (next != targets.end() && colon != std::string::npos && Words(text.substr(colon + 1)).empty() &&
          next->second.rfind(text.substr(0, colon), 0) == 0) {
        const auto select = rows.find(RemapParamIndex(n + 1, m));
        bool effects = select != rows.end();
        if (effects)
          for (const std::string& item : SplitFacts(select->second.display, '|'))
            effects = effects && IsEffect(item.substr(item.find('=') + 1));
        if (effects) {
          selects[n] = select->first;
          names[n + 1] = Name{next->second, name.mark, {"type"}, {}, {}, {}};  // the select: the block's type
        }
      }
      names.emplace(n, std::move(name));
    }
    std::vector<int> selectBytes;
    for (const auto& [head, byte] : modes) selectBytes.push_back(byte);
    for (const auto& [n, byte] : selects) selectBytes.push_back(byte);
    for (int byte : selectBytes)
      for (const std::string& item : SplitFacts(rows.at(byte).display, '|'))
        choices[byte][std::stoi(item)] = item.substr(item.find('=') + 1);
    for (const auto& [n, byte] : selects)
      for (const auto& [v, effect] : choices.at(byte)) effectsOf[n].insert(EffectWord(effect));
  }

  std::string EffectIn(const cPatch& p, int byte) const {
    const auto& values = choices.at(byte);
    const auto it = values.find(p.Data(byte));
    return it == values.end() ? "?" : it->second;
  }

  // The name of target n in patch p: a block switch is the switch of the effect the block holds,
  // or with `anyEffect`, while the block is off, of any effect it may hold (which the converters
  // choose as the patch's other blocks leave room); a head that stands for two effects is the one
  // the patch chooses.
  Name NameIn(const cPatch& p, int32_t n, bool anyEffect) const {
    const std::string& text = targets.at(n);
    if (const auto s = selects.find(n); s != selects.end()) {
      Name out = NameOf(EffectOf(EffectIn(p, s->second)) + ":On/Off");
      out.mark = names.at(n).mark;
      out.text = text + " (" + EffectIn(p, s->second) + ")";
      if (anyEffect && p.Data(RemapParamIndex(n, model)) == 0) {
        out.words = {"switch"};
        out.effects = effectsOf.at(n);
        out.text = text;
      }
      return out;
    }
    for (const auto& [head, byte] : modes)
      if (!anyEffect && text.rfind(head, 0) == 0) {
        Name out = NameOf(EffectOf(EffectIn(p, byte)) + text.substr(head.size()));
        out.text = text + " (" + EffectIn(p, byte) + ")";
        return out;
      }
    return names.at(n);
  }
};

// Each unit read once for all pairs.
const Unit& UnitOf(int32_t model) {
  static std::map<int32_t, Unit> units;
  return units.try_emplace(model, model).first->second;
}

struct Pair {
  int32_t from, to;
};

constexpr Pair kPairs[] = {
    {kGT3, kGT5}, {kGT5, kGT3}, {kGT3, kGT6}, {kGT6, kGT3}, {kGT5, kGT6}, {kGT6, kGT5}, {kGT6, kGT8}, {kGT8, kGT10},
};

void PrintTo(const Pair& p, std::ostream* os) { *os << "GT-" << p.from << " to GT-" << p.to; }

// A source patch an assign is converted in: the one of zero bytes, or one with a byte that chooses
// which of its effects a block holds at one of its values, and the block on.
struct Context {
  cPatch patch;
  int select = -1;
  std::string effect;  // the effect it chooses, as its targets abbreviate it
};

std::vector<Context> Contexts(const Unit& u) {
  // The GT-5 keeps the switches of these blocks as bits, and names no select among its targets.
  static const struct {
    const char* block;
    const char* param;
    ControlSwitch on;
  } kGT5Choices[] = {
      {"SFX", "FB/SG Mode", gt5::kFbSgOn}, {"COMP", "Type", gt5::kCsLmOn},
      {"MOD", "FX Select", gt5::kModOn},   {"TREMOLO/PAN", "Mode", gt5::kTrPanOn},
  };
  std::vector<Context> out(1);
  out[0].patch.SetPatchFormat(u.model);
  std::vector<std::pair<int, ControlSwitch>> choices;
  for (const auto& [n, select] : u.selects) choices.emplace_back(select, ControlSwitch{static_cast<int16_t>(RemapParamIndex(n, u.model))});
  if (u.model == kGT5)
    for (const auto& c : kGT5Choices)
      for (const auto& [i, r] : u.rows)
        if (r.block == c.block && r.param == c.param) choices.emplace_back(i, c.on);
  for (const auto& [select, on] : choices)
    for (const std::string& item : SplitFacts(u.rows.at(select).display, '|')) {
      Context c{out[0].patch, select, EffectWord(item.substr(item.find('=') + 1))};
      c.patch.SetData(select, static_cast<uint8_t>(std::stoi(item)));
      c.patch.SetData(on.byte, static_cast<uint8_t>(on.bit < 0 ? 1 : c.patch.Data(on.byte) | (1 << on.bit)));
      out.push_back(std::move(c));
    }
  return out;
}

// Whether target n is judged in a context: in the patch of zero bytes every target; in one that
// chooses an effect, the switch of the block the choice is for and the targets of the effect it
// chooses (the GT-5 names the one switch of its MOD after each effect the MOD holds).
bool Judged(const Unit& u, int32_t n, const Context& c) {
  if (c.select < 0) return true;
  if (const auto s = u.selects.find(n); s != u.selects.end()) return s->second == c.select;
  const std::string& text = u.targets.at(n);
  for (const auto& [head, byte] : u.modes)
    if (text.rfind(head, 0) == 0) return byte == c.select;
  const std::vector<std::string>& words = u.names.at(n).words;
  if (std::find(words.begin(), words.end(), c.effect) == words.end()) return false;
  const auto row = u.rows.find(RemapParamIndex(n, u.model));
  return row == u.rows.end() || row->second.block == u.rows.at(c.select).block;
}

void SetTarget(cPatch& p, const Unit& u, int at, int32_t n) {
  if (u.wideTarget) {
    p.SetData(at, static_cast<uint8_t>(n / 128));
    p.SetData(at + 1, static_cast<uint8_t>(n % 128));
  } else {
    p.SetData(at, static_cast<uint8_t>(n));
  }
}

int32_t TargetOf(const cPatch& p, const Unit& u) {
  return u.wideTarget ? p.Data(u.target) * 128 + p.Data(u.target + 1) : p.Data(u.target);
}

bool IsOn(const cPatch& p, const Unit& u) {
  return u.on.bit < 0 ? p.Data(u.on.byte) != 0 : ((p.Data(u.on.byte) >> u.on.bit) & 1) != 0;
}

// Where the units name one parameter otherwise (g: the target it may become; -1: refused), or
// where the names agree with another target than the parameter's own. Each is taken besides the
// answer the names give, and must be taken somewhere.
struct Listed {
  int32_t from, to;
  int32_t n, g;
  const char* reason;
};

const Listed kListed[] = {
    // Functions and controls the units name differently.
    {kGT3, kGT5, 204, 102, "the GT-5 keeps no tempo: its delay's tempo input takes the taps the GT-3's master tap gives its tempo"},
    {kGT5, kGT3, 102, 204, "the GT-3's master tap sets the tempo that the GT-5's delay takes from its tempo input"},
    {kGT5, kGT6, 102, 230, "both tap the delay time"},
    {kGT6, kGT5, 230, 102, "both tap the delay time"},
    {kGT6, kGT3, 230, -1, "the GT-3 has no delay tap; its delay's Tap Time is the share of the beat"},
    {kGT8, kGT10, 467, 607, "the GT-10 taps its master BPM"},
    {kGT8, kGT10, 468, 608, "the GT-10's delay tap; its delay's Tap Time is the share of the beat"},
    {kGT8, kGT10, 470, 610, "the MIDI machine control message, which the GT-10 lists under MIDI"},
    // The GT-3's and GT-5's preamp calls its gain Volume, its level Master and its gain switch Gain.
    {kGT3, kGT6, 56, 62, "the gain"}, {kGT3, kGT6, 61, 67, "the level"}, {kGT3, kGT6, 63, 69, "the gain switch"},
    {kGT6, kGT3, 62, 56, "the gain"}, {kGT6, kGT3, 67, 61, "the level"}, {kGT6, kGT3, 69, 63, "the gain switch"},
    {kGT5, kGT6, 28, 62, "the gain"}, {kGT5, kGT6, 33, 67, "the level"}, {kGT5, kGT6, 35, 69, "the gain switch"},
    {kGT6, kGT5, 62, 28, "the gain"}, {kGT6, kGT5, 67, 33, "the level"}, {kGT6, kGT5, 69, 35, "the gain switch"},
    // The GT-6 keeps its speaker simulator in its preamp block, the GT-3 its speaker simulator
    // alone as a preamp type.
    {kGT3, kGT6, 64, 72, "the microphone's setting"}, {kGT3, kGT6, 65, 73, "the microphone's level"},
    {kGT3, kGT6, 66, 74, "the direct level"},
    {kGT6, kGT3, 72, 64, "the microphone's setting"}, {kGT6, kGT3, 73, 65, "the microphone's level"},
    {kGT6, kGT3, 74, 66, "the direct level"},
    {kGT6, kGT8, 72, 171, "the microphone's setting is its place"},
    {kGT5, kGT6, 36, 70, "the speaker switch"}, {kGT5, kGT6, 37, 71, "the speaker type"},
    {kGT6, kGT5, 70, 36, "the speaker switch"}, {kGT6, kGT5, 71, 37, "the speaker type"},
    {kGT5, kGT3, 36, 54, "the speaker simulator alone becomes the GT-3's preamp, whose switch this is"},
    // The GT-6's anti-feedback has three frequencies, the GT-3's one.
    {kGT3, kGT6, 7, 28, "the first frequency"}, {kGT3, kGT6, 8, 29, "the first depth"},
    {kGT6, kGT3, 28, 7, "the one frequency"}, {kGT6, kGT3, 29, 8, "the one depth"},
    // The GT-3's voice mode chooses between shifting the pitch and harmony, which the GT-6 plays
    // with two effects; its pitch shifter's mode has no harmony.
    {kGT3, kGT6, 80, -1, "no mode with the harmony"}, {kGT3, kGT6, 87, -1, "no mode with the harmony"},
    // The GT-8 plays the GT-6's compressor and limiter in its COMP block, its OD/DS's bass and
    // treble as its bottom and tone, the coarse and fine delay time as one time.
    {kGT6, kGT8, 1, 130, "the COMP block's type, compressor or limiter"},
    {kGT6, kGT8, 6, 133, "the threshold"}, {kGT6, kGT8, 7, 134, "the release"},
    {kGT6, kGT8, 8, 135, "the tone"}, {kGT6, kGT8, 9, 136, "the level"},
    {kGT6, kGT8, 57, 148, "the bottom"}, {kGT6, kGT8, 58, 149, "the tone"},
    {kGT6, kGT8, 201, 419, "the one delay time"},
    // The GT-8 plays the GT-6's acoustic simulator (and picking simulator) as its guitar
    // simulator: S->AC with the acoustic's top, body and level as its high, body and level.
    {kGT6, kGT8, 10, 34, "the top"}, {kGT6, kGT8, 11, 35, "the body"}, {kGT6, kGT8, 12, 36, "the level"},
    {kGT6, kGT8, 13, 32, "the picking type"}, {kGT6, kGT8, 14, 34, "the picking tone"}, {kGT6, kGT8, 15, 36, "the level"},
    // The GT-10 plays the GT-8's wah and pedal bend as its pedal effect, whose switch this is, and
    // keeps one key for its harmonist and auto riff ("Master Key (Harmonist/Auto Riff)").
    {kGT8, kGT10, 137, 573, "the pedal effect's switch"},
    {kGT8, kGT10, 340, 571, "the master key"}, {kGT8, kGT10, 382, 571, "the master key"},
    {kGT8, kGT10, 203, 573, "the FX-2's pedal bend becomes the pedal effect"},
    {kGT8, kGT10, 471, 611, "the first step up"}, {kGT8, kGT10, 472, 612, "the second step up"},
    {kGT8, kGT10, 473, 613, "the first step down"}, {kGT8, kGT10, 474, 614, "the second step down"},
    {kGT6, kGT8, 42, -1, "the GT-8 has no select between its wah and the auto wah among its effects"},
};

class ConversionTargets : public ::testing::TestWithParam<Pair> {};

// Each target of the source unit, in every patch of Contexts(): where the other unit has a target
// of the same name, the assign points at one such; where it has none, the assign is refused.
TEST_P(ConversionTargets, EachTargetKeepsItsParameter) {
  const Unit& from = UnitOf(GetParam().from);
  const Unit& to = UnitOf(GetParam().to);
  ASSERT_TRUE(from.target >= 0 && to.target >= 0 && from.source >= 0 && from.ccSource > 0);
  ASSERT_EQ(static_cast<int32_t>(from.targets.size()), LastTarget(from.model) + 1);
  ASSERT_GT(from.neutral, 0);
  std::map<int32_t, const Listed*> listed;
  for (const Listed& l : kListed)
    if (l.from == from.model && l.to == to.model) listed[l.n] = &l;
  std::set<int32_t> used;
  std::map<std::string, std::string> problems;  // by source target, the first context's problem
  std::map<std::string, std::vector<int32_t>> sameOf;  // by source name, the targets named alike that are no block switch
  static const SystemDataStore store;
  for (const Context& context : Contexts(from)) {
    cPatch base = context.patch;
    for (int at : from.otherTargets) SetTarget(base, from, at, from.neutral);
    base.SetData(from.source, static_cast<uint8_t>(from.ccSource));
    for (const auto& [n, text] : from.targets) {
      if (!Judged(from, n, context)) continue;
      cPatch p = base;
      SetTarget(p, from, from.target, n);
      if (from.on.bit < 0) p.SetData(from.on.byte, 1);
      else p.SetData(from.on.byte, static_cast<uint8_t>(p.Data(from.on.byte) | (1 << from.on.bit)));
      const Name source = from.NameIn(p, n, false);
      const Name known = AsKnownTo(source, from.model, to.model);
      ConvertToModel(p, to.model, store, OriginalFormat::kRecord);
      auto [cached, fresh] = sameOf.try_emplace(source.text);
      if (fresh)
        for (const auto& [t, name] : to.names)
          if (!to.selects.count(t) && (SameParameter(source, name) || SameParameter(known, name))) cached->second.push_back(t);
      std::vector<int32_t> same = cached->second;
      for (const auto& [t, select] : to.selects)
        if (SameParameter(source, to.NameIn(p, t, true)) || SameParameter(known, to.NameIn(p, t, true))) same.push_back(t);
      const auto nameOf = [&](int32_t t) { return std::to_string(t) + " " + to.NameIn(p, t, true).text; };
      const bool refused = (p.ErrorFlags() >> kWarnAssignTarget) & 1;
      const int32_t g = refused ? -1 : TargetOf(p, to);
      std::string problem;
      if (refused && IsOn(p, to)) {
        problem = "refused, but the assign is on";
      } else if (const auto l = listed.find(n); l != listed.end() && l->second->g == g) {
        used.insert(n);
      } else if (refused) {
        if (!same.empty()) problem = "refused, though the GT-" + std::to_string(to.model) + " has " + nameOf(same.front());
      } else if (!to.targets.count(g)) {
        problem = "became " + std::to_string(g) + ", no target";
      } else if (!IsOn(p, to)) {
        problem = "became " + std::to_string(g) + " with the assign off";
      } else if (std::find(same.begin(), same.end(), g) == same.end()) {
        problem = "became " + nameOf(g) +
                  (same.empty() ? ", which the GT-" + std::to_string(to.model) + " lacks" : ", not " + nameOf(same.front()));
      }
      if (!problem.empty()) problems.emplace(std::to_string(n) + " " + source.text, problem);
    }
  }
  for (const auto& [what, problem] : problems) ADD_FAILURE() << what << ": " << problem;
  for (const auto& [n, l] : listed)
    if (!used.count(n)) ADD_FAILURE() << "target " << n << " is listed for nothing";
}

INSTANTIATE_TEST_SUITE_P(Pairs, ConversionTargets, ::testing::ValuesIn(kPairs), [](const auto& info) {
  return "GT" + std::to_string(info.param.from) + "toGT" + std::to_string(info.param.to);
});

}  // namespace
}  // namespace tnr
