#include "UnitFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "model/AddressMap.h"

namespace tnr {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

constexpr const char* kTwoBytes = "2 bytes, high 7 bits first (value=byte1*128+byte2)";

// What a display of the facts means value by value: a list ("0=Off|1=On", runs "0-300=0-300 ms"),
// a numeric rule ("0-100", "raw-50 (-50 to +50)", "raw*0.5 ms (0.0 to 40.0)": its two ends), or the
// patch-name characters. Anything else has no value texts to compare.
void ReadDisplay(Fact& f) {
  std::string d = f.display;
  if (d.rfind(kTwoBytes, 0) == 0) {
    f.twoBytes = true;
    d = d.substr(std::string(kTwoBytes).size());
    if (d.rfind(": ", 0) != 0) return;  // follows the target parameter
    d = d.substr(2);
  }
  if (d.rfind("ASCII character 32-12", 0) == 0) {
    for (int v = 32; v <= 125; ++v) f.expected[v] = std::string(1, static_cast<char>(v));
    f.expected[126] = "\u2192";
    f.expected[127] = "\u2190";
    return;
  }
  static const std::regex kPlain(R"(^(\d+)-(\d+)( ?[a-zA-Z]+)?$)");
  static const std::regex kRule(R"(^raw\S*( [a-zA-Z]+)? \((\S+) to (\S+)\)$)");
  static const std::regex kItem(R"(^(\d+)(?:-(\d+))?=(.*)$)");
  static const std::regex kRun(R"(^(-?\d+)-(-?\d+)(.*?)(?: \(.*\))?$)");
  std::smatch m;
  if (std::regex_match(d, m, kPlain)) {
    f.expected[f.min] = std::to_string(f.min) + m[3].str();
    f.expected[f.max] = std::to_string(f.max) + m[3].str();
    return;
  }
  if (std::regex_match(d, m, kRule)) {
    f.expected[f.min] = m[2].str() + m[1].str();
    f.expected[f.max] = m[3].str() + m[1].str();
    return;
  }
  if (!std::regex_match(d.substr(0, d.find('|')), kItem)) return;
  for (const std::string& item : Split(d, '|')) {
    if (!std::regex_match(item, m, kItem)) return;
    int a = std::stoi(m[1].str());
    if (!m[2].matched) {
      f.expected[a] = m[3].str();
      continue;
    }
    int b = std::stoi(m[2].str());
    std::smatch run;
    std::string text = m[3].str();
    if (!std::regex_match(text, run, kRun)) return;
    int c = std::stoi(run[1].str());
    for (int v = a; v <= b; ++v) f.expected[v] = std::to_string(v - a + c) + run[3].str();
  }
}

std::string Fact::Name() const {
  const size_t colon = param.find(':');
  return colon == std::string::npos ? param : param.substr(colon + 1);
}

std::string Fact::Group() const {
  const size_t colon = param.find(':');
  return colon == std::string::npos ? block : block + " " + param.substr(0, colon);
}

void PrintTo(const Model& m, std::ostream* os) { *os << m.name; }

const Model& FactsModel(int32_t code) {
  switch (code) {
    case kGT3: return kGT3Facts;
    case kGT5: return kGT5Facts;
    case kGT6: return kGT6Facts;
    case kGT8: return kGT8Facts;
    default: return kGT10Facts;
  }
}

std::vector<Fact> ReadFacts(const Model& model) {
  std::map<int32_t, int> indexOf;
  for (int i = 0; i < model.size; ++i) indexOf[ParamIndexToAddress(i, model.base, model.code)] = i;
  std::istringstream in(ReadAll(std::string(TNR_HWFACTS_DIR) + "/" + model.file + ".tsv"));
  std::vector<Fact> facts;
  std::string line;
  std::getline(in, line);  // the column names
  while (std::getline(in, line)) {
    auto cols = Split(line, '\t');
    if (cols.size() != 6) {
      ADD_FAILURE() << model.name << ": a facts row without six columns: " << line;
      continue;
    }
    Fact f;
    f.address = cols[0];
    f.block = cols[1];
    f.param = cols[2];
    f.min = std::stoi(cols[3]);
    f.max = std::stoi(cols[4]);
    f.display = cols[5];
    int32_t address = 0;
    for (const std::string& b : Split(cols[0], ' ')) address = address * 256 + std::stoi(b, nullptr, 16);
    // The GT-5 keeps no code, largest value or preset byte for its last name byte.
    if (model.code == kGT5 && address == ParamIndexToAddress(model.size, model.base, model.code)) continue;
    auto it = indexOf.find(address);
    if (it == indexOf.end()) {
      ADD_FAILURE() << model.name << ": no patch byte at " << f.address;
      continue;
    }
    f.index = it->second;
    ReadDisplay(f);
    f.role = RoleOf(f);
    facts.push_back(std::move(f));
  }
  // The GT-10's own patches keep the assigns' input sensitivity at 0, where the GT-8's hold 50.
  if (model.code == kGT10)
    for (Fact& f : facts)
      if (f.param == "Input Sensitivity") f.role = SoundRole::kOther;
  return facts;
}

std::vector<std::string> NameWords(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  auto kind = [](char c) {
    if (std::isdigit(static_cast<unsigned char>(c))) return 'd';
    if (std::isupper(static_cast<unsigned char>(c))) return 'u';
    if (std::islower(static_cast<unsigned char>(c))) return 'l';
    return 'o';
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (std::string_view(".-/:,() \t").find(c) != std::string_view::npos) {
      flush();
      continue;
    }
    const char k = kind(c);
    if (!word.empty()) {
      const char before = kind(name[i - 1]);
      const bool nextSmall = i + 1 < name.size() && kind(name[i + 1]) == 'l';
      if ((before == 'l' && k == 'u') || (before == 'u' && k == 'u' && nextSmall) || ((before == 'd') != (k == 'd')))
        flush();
    }
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  flush();
  return words;
}

SoundRole RoleOf(const Fact& f) {
  static const std::regex kNumeric(R"(^(\d+-\d+|raw)(.*)$)");
  static const std::regex kTone(
      R"(^((Custom )?(Preamp |Sp Color )?(Bass|Middle|Mid|Treble|Presence|Low|High|Top|Bottom|Edge|Tone)|.*EQ|)"
      R"((Low |High |Low Mid |High Mid |Master Mid )Gain|Master (Low|High)|\d+K?Hz)$)");
  static const std::regex kLevel(
      R"(^(Effect|Volume|Master|Direct)$|Level( 2| \(\^\))?$|^(Foot Volume|Vol) (Min|Max)$)");
  // The amount without which an effect is not heard or is thinned, by the words of its name in
  // any of the ways the facts write it ("Depth", "Vib.Depth", "PWM Depth", "FLT.Depth", "Trig.Sens",
  // "FLT.Sens", "Sensitivity"): a modulation's or sweep's depth, a drive, a sustain, a limiter's
  // ratio (1:1 at 0), an acoustic body, the sensitivity that triggers or sweeps what it drives (an
  // effect, a synth's filter, the pre-amp's dynamic channel switch, an assign's input). Not an
  // amount: a defretter's depth (0 in nearly every field patch of every unit that has one).
  static const std::set<std::string> kAmountWords = {"depth", "drive", "sustain", "ratio", "body",
                                                     "sens",  "sense", "sensitivity"};
  static const std::set<std::string> kUnitsOwnZero = {"DF:Depth", "FRT:Depth"};
  const std::vector<std::string> words = NameWords(f.Name());
  auto any = [&](const std::set<std::string>& of) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return of.count(w) > 0; });
  };
  const bool amount = any(kAmountWords) && !kUnitsOwnZero.count(f.param);
  // Shown around a middle ("raw-50", "raw*2-100"): 0 is no neutral there.
  const bool signedDisplay = f.display.rfind("raw-", 0) == 0 || f.display.rfind("raw*2-", 0) == 0;
  if (!f.twoBytes && !signedDisplay && amount) return SoundRole::kAmount;
  if (f.twoBytes || !std::regex_match(f.display, kNumeric)) return SoundRole::kOther;
  const std::string name = f.Name();
  if (std::regex_match(name, kTone)) return SoundRole::kToneControl;
  if (std::regex_search(name, kLevel)) {
    // A level shown in dB or around a middle ("raw-20 dB") is flat where a tone control is.
    if (signedDisplay) return SoundRole::kToneControl;
    const bool mix = name == "Direct" || name == "Direct Level" || name.ends_with(" Min");
    return mix ? SoundRole::kMixLevel : SoundRole::kLevel;
  }
  if (name == "Gain" && f.block.rfind("PREAMP", 0) == 0) return SoundRole::kLevel;
  return SoundRole::kOther;
}

std::vector<std::string> SoundFaults(const std::vector<Fact>& facts, const std::function<int(int)>& byte,
                                     const std::function<bool(int)>& which,
                                     const std::function<bool(int)>& unstepped) {
  std::map<std::string, int> sounding;  // group -> its levels above 0
  for (const Fact& f : facts)
    if (f.role == SoundRole::kLevel && byte(f.index) != 0) ++sounding[f.Group()];
  std::vector<std::string> faults;
  for (const Fact& f : facts) {
    if (f.role == SoundRole::kOther || !which(f.index)) continue;
    const int v = byte(f.index);
    const std::string what =
        "byte " + std::to_string(f.index) + " (" + f.block + " " + f.param + ") is " + std::to_string(v);
    switch (f.role) {
      case SoundRole::kToneControl:
        if (v != Middle(f) && unstepped(f.index)) faults.push_back(what + ", flat is " + std::to_string(Middle(f)));
        break;
      case SoundRole::kLevel:
        if (v == 0) faults.push_back(what + ": silent");
        break;
      case SoundRole::kMixLevel:
        if (v == 0 && !sounding[f.Group()]) faults.push_back(what + " and no other level of " + f.Group() + " sounds");
        break;
      case SoundRole::kAmount:
        if (v == 0 && unstepped(f.index)) faults.push_back(what + ": no effect");
        break;
      case SoundRole::kOther: break;
    }
  }
  return faults;
}

}  // namespace tnr
