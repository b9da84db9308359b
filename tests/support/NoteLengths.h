#pragma once
// The length in beats that a time's or a rate's value text stands for, as the units' facts and the
// program write them: notes in words ("dotted eighth note", "1/4 note triplet"), tempo multiples of
// a time ("1.5*bpm", one and a half beats) and of a rate ("1/4xbpm", one cycle in four beats), and
// the GT-5's tap intervals ("one and a half").
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace tnr::testing {

// A fraction "8/3", a decimal "1.5" or "1.".
inline double NumberOf(const std::string& s) {
  const size_t slash = s.find('/');
  if (slash != std::string::npos) return std::stod(s.substr(0, slash)) / std::stod(s.substr(slash + 1));
  return std::stod(s);
}

// The beats of a tempo multiple ("4.0*bpm", "1/4xbpm"), or none for any other text.
inline std::optional<double> TempoMultipleBeats(const std::string& text) {
  static const std::regex kMultiple(R"(^\s*([0-9]+/[0-9]+|[0-9]+\.?[0-9]*)\s*([*x])\s*bpm\s*$)", std::regex::icase);
  std::smatch m;
  if (!std::regex_match(text, m, kMultiple)) return std::nullopt;
  const double n = NumberOf(m[1].str());
  return m[2].str() == "*" ? n : 1 / n;
}

// The length in beats of a value text, or none for a text that is no note.
inline std::optional<double> BeatsOf(std::string text) {
  if (const std::optional<double> b = TempoMultipleBeats(text)) return b;
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::map<std::string, double> kIntervals = {
      {"one quarter", 0.25},   {"one third", 1.0 / 3}, {"three eighths", 0.375}, {"one half", 0.5},
      {"two thirds", 2.0 / 3}, {"three quarters", 0.75}, {"one whole", 1},       {"one and a half", 1.5},
      {"two whole", 2},        {"three whole", 3},       {"four whole", 4}};
  if (const auto it = kIntervals.find(text); it != kIntervals.end()) return it->second;
  if (text.find("note") == std::string::npos) return std::nullopt;
  static const std::map<std::string, double> kNotes = {{"whole", 4},     {"half", 2},  {"quarter", 1}, {"eighth", 0.5},
                                                       {"sixteenth", 0.25}, {"1/2", 2}, {"1/4", 1},     {"1/8", 0.5},
                                                       {"1/16", 0.25}};
  std::istringstream words(text);
  std::string w;
  double beats = 0, factor = 1;
  while (words >> w) {
    if (w == "dotted") factor *= 1.5;
    else if (w == "triplet") factor *= 2.0 / 3;
    else if (const auto it = kNotes.find(w); it != kNotes.end()) beats = it->second;
  }
  if (beats == 0) return std::nullopt;
  return beats * factor;
}

}  // namespace tnr::testing
