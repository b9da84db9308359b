#pragma once
// The names the units' facts give assign targets and patch bytes, brought to words that compare:
// the remap test holds each target against the byte it reaches, the conversion test each target
// against the one the other unit's target list gives it.
#include <cctype>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "HwFacts.h"

namespace tnr::testing {

// The facts name each target in the unit's list of assign targets and each byte in the patch's
// rows, in two wordings. These bring both to words that compare: marks of a pair's second value,
// abbreviations and words one side leaves out.
inline const std::pair<const char*, const char*> kPhrases[] = {
    {"^", " 2"}, {"(?)", " 2"}, {"(t)", " 2"}, {"f.b.", "fb "},
    {"fx select", "type"}, {"cutoff freq", "cutoff"}, {"cut freq", "cutoff"},
};
// A word and the word it stands for; an empty one is left out.
inline const std::map<std::string, std::string> kSynonyms = {
    {"dly", "delay"},    {"gsy", "syn"},        {"slm", "lm"},        {"scs", "acs"},      {"peq", "seq"},
    {"riff", "ar"},      {"pdl", "pedal"},      {"gain", "eq"},       {"crossover", "xover"},
    {"cabinet", "speaker"}, {"fv", "foot"},     {"pb", "bend"},       {"dd", "delay"},     {"fb", "feedback"},
    {"presense", "presence"}, {"separate", "separation"}, {"sense", "sens"}, {"synth", "effect"},
    {"voice", ""},       {"ch", ""},            {"channel", ""},      {"on", ""},          {"off", ""},
    {"pro", ""},         {"sim", ""},           {"flt", ""},          {"filter", ""},      {"amp", ""},
    {"send", ""},        {"select", ""},        {"output", ""},       {"shift", ""},       {"rise", ""},
};

inline std::vector<std::string> Words(std::string s) {
  static const std::regex kRemark(R"(\(\w+[ /][^)]*\))");
  static const std::regex kCamel("([a-z])([A-Z])"), kCapitals("([A-Z])([A-Z][a-z])");
  s = std::regex_replace(s, kRemark, "");
  s = std::regex_replace(std::regex_replace(s, kCamel, "$1 $2"), kCapitals, "$1 $2");
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [from, to] : kPhrases)
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + std::string(to).size()))
      s.replace(at, std::string(from).size(), to);
  std::vector<std::string> raw;
  static const std::regex kWord("[a-z]+|[0-9]+");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), kWord); it != std::sregex_iterator(); ++it)
    raw.push_back(it->str());
  if (raw.size() > 1 && raw.back() == "sw") raw.pop_back();  // a switch
  std::vector<std::string> w;
  for (const std::string& x : raw) {
    const auto syn = kSynonyms.find(x);
    const std::string word = syn == kSynonyms.end() ? x : syn->second;
    if (!word.empty()) w.push_back(word);
  }
  // "Effect", "Direct" alone are the effect and direct levels, "Effect Level" and "Level" alike.
  if (!w.empty() && (w.back() == "direct" || w.back() == "effect")) w.push_back("level");
  std::vector<std::string> out;
  for (size_t k = 0; k < w.size(); ++k)
    if (!(w[k] == "effect" && k + 1 < w.size() && w[k + 1] == "level")) out.push_back(w[k]);
  return out;
}

// A word matches one that begins with it or that it begins with ("freq", "frequency"), or, when
// it is longer, one that the joined words hold ("predelay").
inline bool Among(const std::string& word, const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& w : words) {
    if (w.rfind(word, 0) == 0 || word.rfind(w, 0) == 0) return true;
    joined += w;
  }
  return word.size() >= 4 && joined.find(word) != std::string::npos;
}

inline bool IsNumber(const std::string& w) { return !w.empty() && std::isdigit(static_cast<unsigned char>(w[0])); }

// What the names of a target and its byte do not share, empty when they agree: each word of the
// parameter the target names (after its last colon) is among the byte's block, prefix and name,
// save a number (a byte the unit has once, "PS:Feedback", lacks the voice's) and "Level" and "EQ",
// which the byte may leave unsaid; and each word of the byte's own parameter, numbers included, is
// in the target's name.
inline std::string NameDifference(const std::string& target, const FactsRow& byte) {
  const size_t colon = byte.param.rfind(':');
  const std::vector<std::string> param = Words(colon == std::string::npos ? byte.param : byte.param.substr(colon + 1));
  std::vector<std::string> byteWords;
  for (const std::string& w : Words(byte.block))
    if (!IsNumber(w)) byteWords.push_back(w);  // FX-1's 1 is no voice number
  if (colon != std::string::npos)
    for (const std::string& w : Words(byte.param.substr(0, colon))) byteWords.push_back(w);
  byteWords.insert(byteWords.end(), param.begin(), param.end());
  const std::vector<std::string> targetWords = Words(target);
  std::string out;
  for (const std::string& w : Words(target.substr(target.rfind(':') + 1)))
    if (w != "level" && w != "eq" && !IsNumber(w) && !Among(w, byteWords)) out += " +" + w;
  for (const std::string& w : param)
    if (!Among(w, targetWords)) out += " -" + w;
  return out;
}

// Short names of blocks and effects that do not begin the name they stand for ("PDL" is each of
// the pedal blocks, "PRE" the pre-amp's speaker too, the feedbacker's vibrato has rows of its
// own), in the words Words() leaves.
inline const std::multimap<std::string, std::string> kBlockNames = {
    {"ce", "chorus"},  {"rv", "reverb"},    {"cs", "comp"},      {"mst", "master"}, {"bpm", "master"},
    {"key", "master"}, {"spkr", "speaker"}, {"pre", "speaker"},  {"lp", "loop"},    {"sr", "return"},
    {"pedal", "foot"}, {"auto", "aw"},      {"limit", "lm"},     {"harm", "hr"},    {"hu", "hmn"},
    {"ar", "asl"},     {"feedback", "vib"},
};

// The number or letter that tells a block from its twin ("FX1", "NS 2", "PRE_A", "SPEAKER B"),
// empty for a block that has none.
inline std::string BlockMark(const std::vector<std::string>& words) {
  if (words.size() < 2) return "";
  const std::string& w = words.back();
  return IsNumber(w) || w == "a" || w == "b" ? w : "";
}

// What the block a target names (before its first colon: "FX2", "NS2", "PRE_A", "PDL", or on the
// older units the effect, "AR", "HARM") does not share with its byte's block, empty when they
// agree: the block's number or letter is the byte block's own, and each word names the byte's
// block or the effect its name begins with. The GT-8 tells its pre-amp channels in the parameter
// ("PRE:Ch A Gain").
inline std::string BlockDifference(const std::string& target, const FactsRow& byte) {
  const size_t colon = target.find(':');
  if (colon == std::string::npos) return "";
  std::vector<std::string> head = Words(target.substr(0, colon));
  const std::vector<std::string> block = Words(byte.block);
  std::string mark = BlockMark(head);
  if (!mark.empty()) head.pop_back();
  static const std::regex kChannel(R"(\bCh ([AB])\b)");
  std::smatch ch;
  if (mark.empty() && std::regex_search(target, ch, kChannel)) mark = ch[1].str() == "A" ? "a" : "b";
  std::string out;
  if (mark != BlockMark(block)) out += " block " + (mark.empty() ? "-" : mark) + " of " + byte.block;
  std::vector<std::string> names = block;
  const size_t effect = byte.param.find(':');
  if (effect != std::string::npos)
    for (const std::string& w : Words(byte.param.substr(0, effect))) names.push_back(w);
  for (const std::string& w : head) {
    bool named = Among(w, names);
    const auto [from, to] = kBlockNames.equal_range(w);
    for (auto it = from; it != to && !named; ++it) named = Among(it->second, names);
    if (!named) out += " block " + w + " for " + byte.block;
  }
  return out;
}

// The facts' name of each target of the model, from its assign's target row.
inline std::map<int32_t, std::string> FactsTargetNames(const std::map<int, FactsRow>& rows) {
  std::map<int32_t, std::string> out;
  for (const auto& [i, row] : rows) {
    if (row.block != "ASSIGN 1" || row.param != "Target") continue;
    std::string d = row.display;
    if (const size_t at = d.find(": "); d.rfind("2 bytes", 0) == 0 && at != std::string::npos) d = d.substr(at + 2);
    for (const std::string& item : SplitFacts(d, '|')) {
      const size_t eq = item.find('=');
      if (eq != std::string::npos) out[std::stoi(item.substr(0, eq))] = item.substr(eq + 1);
    }
  }
  return out;
}


}  // namespace tnr::testing
