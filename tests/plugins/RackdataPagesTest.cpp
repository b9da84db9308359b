// Rackdata's pages: every page and sub-page of the five models against a golden text with the
// program's own value texts, every binding against the block tables and the unit's published
// system facts, and the user's edits on the working copy: options, switches, knobs and faders,
// the sub-page selector and the note grid.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/Ansi.h"
#include "model/DataFiles.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"
#include "plugins/sysdata/PageTables.h"
#include "plugins/sysdata/RackdataState.h"
#include "plugins/sysdata/SysDataTables.h"
#include "plugins/sysdata/SysPages.h"

namespace tnr::rackdata::pagetest {
namespace {

constexpr int32_t kModels[] = {3, 5, 6, 8, 10};

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string rather
// than an error, so a missing golden or facts file shows up later as a mismatch or an empty table.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The data is built once, on the first call, from two files parsed into the same ProgramData. A
// failed parse is only a non-fatal expectation, so the formatter is still built and later value
// texts simply differ. The statics are initialized in the order they are declared, so the data and
// the store exist before the formatter takes them.
const ValueFormatter& Formatter() {
  static const ProgramData data = [] {
    ProgramData d;
    // Both parsers share one signature, so the loop can pick the parser per file name and fill the
    // one ProgramData.
    for (auto [name, parse] : {std::pair{"GTinit.sys", &ParseSystemDataFile}, std::pair{"GTinit.ui", &ParseSystemInfoFile}}) {
      const std::string bytes = ReadFile(std::string(TNR_DATA_FILES_DIR) + "/" + name);
      EXPECT_EQ(parse({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, d), DataFilesResult::kOk) << name;
    }
    return d;
  }();
  static const SystemDataStore store;
  static const ValueFormatter fmt(data, store);
  return fmt;
}

std::string S(const QString& s) { return s.toStdString(); }

// Maps a group index to its label in the golden text. Only indices 0 to 8 have an entry.
std::string GroupName(int g) {
  static const char* names[] = {"2a", "2b", "2c", "2d", "2e", "2f", "4a", "3a", "4b"};
  return names[g];
}

// One model's pages on a working copy of its own.
struct Rig {
  // Members are built in declaration order, so state exists before pages binds to it. The model is
  // set in the body, after pages has been constructed.
  explicit Rig(int32_t model) { state.currentModel = model; }
  // at() throws std::out_of_range for an index past the buffer, rather than writing out of bounds.
  uint8_t& At(int i) { return state.buffer.at(static_cast<size_t>(i)); }

  RackdataState state;
  SysPages pages{state};
};

// A control that edits its byte: shown, not off, not disabled.
bool Live(const ControlPlacement& c) {
  // Boxes and selectors are also left out, so the binding tests only see controls that carry a
  // byte to edit.
  return c.visible && !c.off && c.enabled && c.kind != ControlKind::kBox && c.kind != ControlKind::kSelector;
}

// The largest value the control can store. A group of 3 options tops out at 2, a switch at 1, and
// any other kind at its own max.
int TopOf(const ControlPlacement& c) {
  switch (c.kind) {
    case ControlKind::kGroup: return static_cast<int>(c.options.size()) - 1;
    case ControlKind::kSwitch: return 1;
    default: return c.max;
  }
}

// Builds one golden line per control, with its fields in a fixed order, so any change to a
// placement, binding or value text shows up as a diff.
std::string Describe(const ControlPlacement& c, int32_t model) {
  std::ostringstream out;
  const std::string at = " " + std::to_string(c.left) + "," + std::to_string(c.top);
  const std::string memLoc = " @" + std::to_string(c.memLoc) + (c.twoBytes ? "+1" : "");
  const std::string options = " [" + S(c.options.join(QLatin1Char('|'))) + "]";
  switch (c.kind) {
    case ControlKind::kBox:
      out << "box " << c.index << " \"" << S(c.caption) << "\"" << at << " " << c.width << "x" << c.height;
      break;
    case ControlKind::kKnob:
    case ControlKind::kSlider: {
      out << (c.kind == ControlKind::kKnob ? "knob " : "fader ") << c.index << " \"" << S(c.caption) << "\"" << memLoc
          << " code " << c.format << " " << c.min << ".." << c.max << at;
      if (c.color) out << " color " << c.color;
      if (c.labelWidth) out << " lw " << c.labelWidth;
      if (c.raiseLabel) out << " raised";
      if (c.off) {
        out << " off";
        break;
      }
      out << ":";
      // The set removes duplicates. For min 0 and max 10 it holds 0, 5 and 10. For min 0 and max
      // 1, (0+1)/2 is 0, so only 0 and 1 are listed.
      std::set<int> values = {c.min, (c.min + c.max) / 2, c.max};
      const char* sep = " ";
      for (int v : values) {
        out << sep << v << " \"" << AnsiToUtf8(Formatter().FormatValueText(v, model, c.format)) << "\"";
        sep = " | ";
      }
      break;
    }
    case ControlKind::kSwitch: out << "switch " << c.index << " \"" << S(c.caption) << "\"" << memLoc << at; break;
    case ControlKind::kGroup:
      out << "group " << GroupName(c.index) << " \"" << S(c.caption) << "\"" << options << memLoc << at;
      if (!c.enabled) out << " disabled";
      break;
    case ControlKind::kSelector:
      out << "selector \"" << S(c.caption) << "\"" << options << at << " option " << c.selected + 1;
      break;
    // Dependent knobs print nothing, which leaves an empty line in the golden text.
    case ControlKind::kDependentKnobs: break;
  }
  return out.str();
}

// Every page the model's tabs offer, then every further option of its selector on the pages
// whose selector changes the controls.
void ForEachView(Rig& rig, const std::function<void(const std::string&)>& view) {
  // Tabs are walked in index order and unavailable tabs are skipped, so the output of each model
  // follows its own tab set.
  for (int tab = 0; tab < kTabCount; ++tab) {
    if (!rig.pages.TabAvailable(tab)) continue;
    const int page = PageOfTab(tab);
    rig.pages.ShowTab(page);
    view("page " + std::to_string(page));
    const ControlPlacement& sel = rig.pages.Selector();
    // Only pages 9, 11 and 15 walk their selector. Option 0 is skipped because it is the view the
    // page showed first.
    if (!sel.visible || (page != 9 && page != 11 && page != 15)) continue;
    for (int option = 1; option < sel.count; ++option) {
      // Each click changes which controls the page shows, so the callback sees that option's
      // controls.
      rig.pages.ClickSelector(option);
      view("page " + std::to_string(page) + " option " + std::to_string(option + 1));
    }
  }
}

// The working copies the binding tests walk: all bytes 0, and every preamp on its channel B.
std::vector<std::unique_ptr<Rig>> RigsOf(int32_t model) {
  // The first copy keeps every byte at 0. The second gets the four channel bytes set to 1 below.
  std::vector<std::unique_ptr<Rig>> rigs;
  rigs.push_back(std::make_unique<Rig>(model));
  rigs.push_back(std::make_unique<Rig>(model));
  for (int channelByte : {11468, 19489, 19617, 19694}) rigs.back()->At(channelByte) = 1;
  return rigs;
}

void ForEachViewOfEveryCopy(int32_t model, const std::function<void(Rig&, const std::string&)>& view) {
  // Both copies report under the same view names. This lets a byte's page be checked across both
  // copies.
  for (auto& rig : RigsOf(model)) ForEachView(*rig, [&](const std::string& name) { view(*rig, name); });
}

std::string GoldenText(int32_t model) {
  Rig rig(model);
  std::string text;
  ForEachView(rig, [&](const std::string& name) {
    // Each view starts with a header naming the model, the view and the tab shown, so a diff can
    // be traced to its page.
    text += "== GT-" + std::to_string(model) + " " + name + " (tab " + std::to_string(rig.pages.CurrentTab()) + ")\n";
    for (const ControlPlacement* c : rig.pages.Stock())
      if (c->visible) text += Describe(*c, model) + "\n";
    // The grid gets one line, and only while it is shown, giving its mode and the data base the
    // page reads from.
    if (rig.pages.Grid().mode != GridMode::kHidden)
      text += std::string("grid of ") + (rig.pages.Grid().mode == GridMode::kScales ? "scales" : "phrases") +
              " from " + std::to_string(rig.pages.PageDataBase()) + "\n";
  });
  return text;
}

TEST(RackdataPages, EveryPageAndSubPageOfEveryModelMatchesItsGolden) {
  for (int32_t model : kModels) {
    const std::string text = GoldenText(model);
    const std::string path = std::string(TNR_PLUGIN_GOLDEN_DIR) + "/rackdata-gt" + std::to_string(model) + ".txt";
    // When the variable is exactly "1", the golden file is rewritten and the comparison for that
    // model is skipped.
    if (const char* u = std::getenv("TNR_UPDATE_GOLDEN"); u && std::string(u) == "1") {
      std::ofstream(path, std::ios::binary) << text;
      continue;
    }
    EXPECT_EQ(text, ReadFile(path)) << "differs from " << path << " (TNR_UPDATE_GOLDEN=1 writes it)";
  }
}

// The buffer bytes each model's transmission sends, with the unit address each lands at.
std::map<int, int32_t> SentAddresses(int32_t model) {
  // Maps each sent buffer index to its unit address. For a nibble message, byte j lands 2*j
  // address steps past the message address, so j=3 is offset by 6. A later message that sends the
  // same index overwrites the earlier entry.
  std::map<int, int32_t> out;
  for (int b = 0; b < TxBlockCountOf(model); ++b)
    for (const TxMessage& m : TxBlockMessages(model, b))
      for (int j = 0; j < m.count; ++j) out[m.first + j] = AddAddress7(m.address, m.nibbles ? 2 * j : j, 1);
  return out;
}

struct Area {
  int first, last;
};

// Each model's bytes form an inclusive range of the shared buffer. The default case covers model
// 10.
Area AreaOf(int32_t model) {
  switch (model) {
    case 3: return {0, 4361};
    case 5: return {4362, 7021};
    case 6: return {7022, 10399};
    case 8: return {10400, 19104};
    default: return {19105, 43851};
  }
}

TEST(RackdataPages, EveryBindingLiesInItsModelsAreaInASentBlockOnOnePage) {
  for (int32_t model : kModels) {
    const std::map<int, int32_t> sent = SentAddresses(model);
    const Area area = AreaOf(model);
    int bindings = 0;
    std::map<int, int> pageOf;  // each byte's page: a byte belongs to one page of the model
    ForEachViewOfEveryCopy(model, [&](Rig& rig, const std::string& name) {
      std::set<int> seen;
      for (const ControlPlacement* c : rig.pages.Stock()) {
        if (!Live(*c)) continue;
        ++bindings;
        // A two-byte control checks both memLoc and memLoc+1.
        for (int i = c->memLoc; i <= c->memLoc + (c->twoBytes ? 1 : 0); ++i) {
          const std::string where =
              "GT-" + std::to_string(model) + " " + name + " \"" + S(c->caption) + "\" byte " + std::to_string(i);
          EXPECT_TRUE(i >= area.first && i <= area.last) << where << " lies outside the model's area";
          EXPECT_TRUE(sent.count(i)) << where << " is not sent";
          EXPECT_TRUE(seen.insert(i).second) << where << " is edited twice on the page";
          // emplace keeps the page first recorded for the byte and returns it. A later view on
          // another page, of either copy, then fails the comparison.
          const int page = pageOf.emplace(i, rig.pages.CurrentPage()).first->second;
          EXPECT_EQ(page, rig.pages.CurrentPage()) << where << " is edited on page " << page << " too";
        }
      }
    });
    // The count covers every view of both copies, repeats included, and guards against a walk that
    // found nearly nothing.
    EXPECT_GT(bindings, 20) << model;
  }
}

// One row of a model's system facts: the largest value and whether it takes two bytes.
struct SystemFact {
  int max = 0;
  bool twoBytes = false;
  bool followsFunction = false;  // a pedal's Min or Max, whose range its function sets
};

// Reads the model's facts TSV, skipping its header line, and keys each row by the address built
// from its first column.
std::map<int32_t, SystemFact> ReadSystemFacts(int32_t model) {
  std::map<int32_t, SystemFact> out;
  std::istringstream in(ReadFile(std::string(TNR_HWFACTS_DIR) + "/gt" + std::to_string(model) + "-system.tsv"));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string address, block, param, min, max, display;
    std::getline(row, address, '\t');
    std::getline(row, block, '\t');
    std::getline(row, param, '\t');
    std::getline(row, min, '\t');
    std::getline(row, max, '\t');
    std::getline(row, display, '\t');
    int32_t a = 0;
    std::istringstream bytes(address);
    // The address column holds space-separated hex bytes joined big-endian, so "01 7F" becomes
    // 0x017F.
    for (std::string b; bytes >> b;) a = a << 8 | std::stoi(b, nullptr, 16);
    // Max must parse as an integer, or std::stoi throws. The row counts as two bytes only when its
    // display text begins with "2 bytes".
    out[a] = {std::stoi(max), display.rfind("2 bytes", 0) == 0,
              display.find("follow the selected Function") != std::string::npos};
  }
  return out;
}

// Bindings whose range is not the unit's, kept as the pages have them: the bytes of a model from
// first to last, with the reason.
struct RangeDisagreement {
  int32_t model;
  int first, last;
  const char* reason;
};

const RangeDisagreement kRangeDisagreements[] = {
    {8, 10426, 10427, "Sub CTL 1 and 2 faders stop at 5 of the unit's 31 functions: fewer choices, none the unit lacks"},
    {10, 19521, 19526, "custom preamp 1 knobs 0..10 as on the GT-6 and GT-8; the facts copy the patch's 0..100, which looks wrong here"},
    {10, 19553, 19558, "custom preamp 1 (channel B) knobs, as above"},
    {10, 19649, 19654, "custom preamp 2 knobs, as above"},
    {10, 19681, 19686, "custom preamp 2 (channel B) knobs, as above"},
    {10, 19726, 19731, "custom preamp 3 knobs, as above"},
    {10, 19758, 19763, "custom preamp 3 (channel B) knobs, as above"},
    {10, 19266, 19266, "EXP pedal switch function stops at 6 of the unit's 37: fewer choices, none the unit lacks"},
    {10, 19282, 19282, "CTL 1 function stops at 6 of 37, as above"},
    {10, 19298, 19298, "CTL 2 function, as above"},
    {10, 19330, 19330, "CTL 3 function, as above"},
    {10, 19346, 19346, "CTL 4 function, as above"},
    {10, 19273, 19274, "EXP pedal switch active range 0..1 on the page, 0..127 in one source: fewer choices"},
};

// Linear search over the table. It returns the first entry whose inclusive byte range holds
// memLoc, or null.
const RangeDisagreement* DisagreementOf(int32_t model, int memLoc) {
  for (const RangeDisagreement& d : kRangeDisagreements)
    if (d.model == model && memLoc >= d.first && memLoc <= d.last) return &d;
  return nullptr;
}

TEST(RackdataPages, EveryBindingMeetsTheUnitsFactsOverItsRange) {
  std::vector<std::string> problems;
  std::set<const RangeDisagreement*> disagreementsSeen;
  for (int32_t model : kModels) {
    const std::map<int, int32_t> sent = SentAddresses(model);
    const std::map<int32_t, SystemFact> facts = ReadSystemFacts(model);
    std::set<int> checked;
    ForEachViewOfEveryCopy(model, [&](Rig& rig, const std::string&) {
      for (const ControlPlacement* c : rig.pages.Stock()) {
        // checked is kept per model, so each byte is judged once, by the first live control met
        // that binds it.
        if (!Live(*c) || !checked.insert(c->memLoc).second) continue;
        const auto address = sent.find(c->memLoc);
        if (address == sent.end()) continue;  // reported by the test above
        const auto fact = facts.find(address->second);
        std::ostringstream what;
        what << "GT-" << model << " \"" << S(c->caption) << "\" @" << c->memLoc << " (address " << std::hex
             << address->second << std::dec << ", max " << TopOf(*c) << (c->twoBytes ? ", 2 bytes" : "") << ")";
        std::string problem;
        // The checks run in order: a missing row, then byte width, then max. The max check is
        // waived for rows whose range follows the pedal's function.
        if (fact == facts.end())
          problem = what.str() + ": no facts row";
        else if (fact->second.twoBytes != c->twoBytes)
          problem = what.str() + ": the facts say " + (fact->second.twoBytes ? "2 bytes" : "1 byte");
        else if (fact->second.max != TopOf(*c) && !fact->second.followsFunction)
          problem = what.str() + ": the facts' max is " + std::to_string(fact->second.max);
        if (problem.empty()) continue;
        // A listed disagreement is not reported. It is recorded so that the check below can
        // confirm the entry is still needed.
        if (const RangeDisagreement* d = DisagreementOf(model, c->memLoc)) {
          disagreementsSeen.insert(d);
          continue;
        }
        problems.push_back(problem);
      }
    });
  }
  // Problems are gathered during the walk and reported afterwards, one failure each.
  for (const std::string& p : problems) ADD_FAILURE() << p;
  // Each table entry must have been hit at least once. An entry whose bytes now meet their facts
  // fails here.
  for (const RangeDisagreement& d : kRangeDisagreements)
    EXPECT_TRUE(disagreementsSeen.count(&d)) << "GT-" << d.model << " bytes " << d.first << ".." << d.last
                                             << " are listed as a disagreement but meet their facts";
}

// The value list of a system facts row, by value: "0=OFF|1=Channel A/B|..." with any note after
// the last text left out.
std::map<int, std::string> FactsList(int32_t model, int32_t address) {
  // The file is read again on each call, and rows with fewer than six columns are skipped.
  std::istringstream in(ReadFile(std::string(TNR_HWFACTS_DIR) + "/gt" + std::to_string(model) + "-system.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cols;
    std::istringstream row(line);
    for (std::string col; std::getline(row, col, '\t');) cols.push_back(col);
    if (cols.size() < 6) continue;
    int32_t a = 0;
    std::istringstream bytes(cols[0]);
    for (std::string b; bytes >> b;) a = a << 8 | std::stoi(b, nullptr, 16);
    if (a != address) continue;
    // The display column is cut at the first " [" and then at " (", and the rest is split on '|'.
    // For example, "0=OFF|1=Channel A/B (note)" gives {0:"OFF", 1:"Channel A/B"}. An address with
    // no row gives an empty map.
    std::string display = cols[5].substr(0, cols[5].find(" ["));
    display = display.substr(0, display.find(" ("));
    std::map<int, std::string> out;
    std::istringstream items(display);
    for (std::string item; std::getline(items, item, '|');) {
      const size_t eq = item.find('=');
      out[std::stoi(item.substr(0, eq))] = item.substr(eq + 1);
    }
    return out;
  }
  return {};
}

// The GT-10's manual-mode pedal functions and the controller numbers that its MIDI page sends show
// the unit's one list each, value by value, on every control that edits such a byte.
TEST(RackdataPages, TheGT10PedalFunctionsAndControllerNumbersShowTheUnitsLists) {
  const std::map<int, int32_t> sent = SentAddresses(10);
  // Makes texts comparable by dropping a leading "CC#", removing spaces and lowercasing. For
  // example, "CC# 7" becomes "7" and "Channel A/B" becomes "channela/b".
  auto squeeze = [](std::string t) {
    if (t.rfind("CC#", 0) == 0) t = t.substr(3);
    std::string out;
    for (unsigned char ch : t)
      if (ch != ' ') out += static_cast<char>(std::tolower(ch));
    return out;
  };
  Rig rig(10);
  std::set<int> checked;
  ForEachView(rig, [&](const std::string& name) {
    for (const ControlPlacement* c : rig.pages.Stock()) {
      // The pedal functions span 6 bytes and the controller outputs span 7.
      const bool pedal = c->memLoc >= 19441 && c->memLoc <= 19446;
      const bool controller = c->memLoc >= 19775 && c->memLoc <= 19781;
      if (!Live(*c) || !(pedal || controller)) continue;
      // sent.at throws if a pedal or controller byte is not sent, which ends the test with an
      // exception.
      const std::map<int, std::string> list = FactsList(10, sent.at(c->memLoc));
      // ASSERT only returns from the view callback, so the walk goes on to later views.
      ASSERT_FALSE(list.empty()) << c->memLoc;
      // The control's max must equal the highest value in the unit's list, so no listed value is
      // out of reach.
      EXPECT_EQ(c->max, list.rbegin()->first) << name << " \"" << S(c->caption) << "\"";
      for (const auto& [v, text] : list) {
        const std::string shown = AnsiToUtf8(Formatter().FormatValueText(v, 10, c->format));
        EXPECT_EQ(squeeze(shown), squeeze(text)) << name << " \"" << S(c->caption) << "\" value " << v;
      }
      checked.insert(c->memLoc);
    }
  });
  // checked counts distinct bytes, 6 + 7 = 13. A byte that no page edits, or that is filtered out
  // as not live, lowers the count.
  EXPECT_EQ(checked.size(), 13u);  // six pedals, seven controller outputs
}

}  // namespace
}  // namespace tnr::rackdata::pagetest
