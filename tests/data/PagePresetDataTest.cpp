// The factory presets of the editor's pages as the editor applies them from the built GTinit.sys:
// every record, taken through the editor's own reader on each page a user reaches it from (both
// pre-amp channels, every assign, the second FX block), sets exactly the patch bytes that its line
// of data/<model>/page-presets.txt names, matched by the facts' names of the bytes; every record is
// named, typed and within the largest value of each byte; every record sounds and keeps the initial
// patch's values where its page steps none, and the presets of a page differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PresetReader.h"
#include "UnitFacts.h"
#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/PagePresetTables.h"

namespace tnr {
namespace {

// A line of page-presets.txt: PAGE[@FIRST] NUMBER "NAME" BYTES.
struct FileRecord {
  int32_t code = 0, first = -1, k = 0;
  size_t line = 0;
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<FileRecord> ReadFileRecords(const Model& model) {
  std::istringstream in(ReadAll(std::string(TNR_DATA_SOURCES_DIR) + "/" + model.file + "/page-presets.txt"));
  std::vector<FileRecord> out;
  std::string text;
  for (size_t n = 1; std::getline(in, text); ++n) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos || text[start] == '#') continue;
    const size_t q1 = text.find('"'), q2 = q1 == std::string::npos ? q1 : text.find('"', q1 + 1);
    if (q2 == std::string::npos) {
      ADD_FAILURE() << model.name << " page-presets.txt line " << n << " has no name";
      continue;
    }
    FileRecord r;
    r.line = n;
    r.name = text.substr(q1 + 1, q2 - q1 - 1);
    std::istringstream head(text.substr(0, q1));
    std::string page;
    head >> page >> r.k;
    if (const size_t at = page.find('@'); at != std::string::npos) {
      r.first = std::stoi(page.substr(at + 1));
      page.resize(at);
    }
    r.code = std::stoi(page);
    std::istringstream bytes(text.substr(q2 + 1));
    for (std::string b; bytes >> b;) r.bytes.push_back(static_cast<uint8_t>(std::stoi(b, nullptr, 16)));
    out.push_back(std::move(r));
  }
  return out;
}

// The words of a name as two blocks' facts may write it: a sensitivity is "Sens", "Sense" or
// "Sensitivity".
std::vector<std::string> NameKey(const std::string& name) {
  std::vector<std::string> w = NameWords(name);
  for (std::string& x : w)
    if (x.rfind("sens", 0) == 0) x = "sens";
  return w;
}

// Two names of the facts for one setting: word by word the same, or one word short for the
// other ("Separ", "Separation").
bool SameName(const std::vector<std::string>& x, const std::vector<std::string>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i].rfind(y[i], 0) != 0 && y[i].rfind(x[i], 0) != 0) return false;
  return true;
}

// The facts of a model by patch byte, and the same name in another group: the n-th row of a name
// in one block is the n-th row of that name in the other ("ASSIGN 1" and "ASSIGN 3", "PREAMP A"
// and "PREAMP B", "FX-1" and "FX-2").
struct NamedBytes {
  explicit NamedBytes(const Model& model) : facts(ReadFacts(model)) {
    for (const Fact& f : facts) {
      at[f.index] = &f;
      key[f.index] = NameKey(f.param);
      if (f.twoBytes) secondOf[f.index + 1] = f.index;
    }
    for (const auto& [index, f] : at) inGroup[f->block].push_back(index);
  }
  const Fact* At(int i) const {
    const auto it = at.find(i);
    return it == at.end() ? nullptr : it->second;
  }
  // The byte of `group` named as byte i is; -1 when the group has none.
  int Twin(int i, const std::string& group) const {
    if (const auto second = secondOf.find(i); second != secondOf.end()) {
      const int first = Twin(second->second, group);
      return first < 0 ? -1 : first + 1;
    }
    const Fact* f = At(i);
    if (!f) return -1;
    if (f->block == group) return i;
    const std::vector<std::string>& name = key.at(i);
    int n = 0;
    for (const int index : inGroup.at(f->block))
      if (index < i && SameName(key.at(index), name)) ++n;
    const auto g = inGroup.find(group);
    if (g == inGroup.end()) return -1;
    for (const int index : g->second)
      if (SameName(key.at(index), name) && n-- == 0) return index;
    return -1;
  }
  // The block's first byte of `group` named `param`; -1 when none.
  int Named(const std::string& group, const std::set<std::string>& params) const {
    for (const auto& [index, f] : at)
      if (f->block == group && params.count(f->param)) return index;
    return -1;
  }
  std::string Describe(int i) const {
    if (const auto second = secondOf.find(i); second != secondOf.end()) return Describe(second->second) + " (low byte)";
    const Fact* f = At(i);
    return "byte " + std::to_string(i) + (f ? " " + f->block + " " + f->param : " (no facts)");
  }

  std::vector<Fact> facts;
  std::map<int, const Fact*> at;
  std::map<int, std::vector<std::string>> key;      // the words of each byte's name
  std::map<std::string, std::vector<int>> inGroup;  // each block's bytes, in order
  std::map<int, int> secondOf;  // the second byte of a two-byte value -> its first
};

// One way a row's presets are reached, and the group the records are shown in there: a record
// written for one assign, pre-amp channel or FX block lands on the bytes of the same names in the
// group the page shows. A page that has records of its own in that group reads those.
struct View {
  PresetPlace place;
  std::string what;
  std::vector<std::pair<std::string, std::string>> groups;  // the record's group -> the page's
};

std::vector<View> ViewsOf(const PagePresetRow& row, const NamedBytes& named) {
  const std::string model = "GT-" + std::to_string(row.model);
  std::vector<View> views;
  if (row.model != kGT8 && row.model != kGT10) {
    const std::string what = model + " block " + std::to_string(row.block) +
                             (row.choice == -2 ? " EXP pedal" : row.choice == -1 ? " CTL pedal" : "");
    if (row.choice != 0) {
      views.push_back({{row.model, row.block, 0, row.choice == kAnyChoice ? 0 : row.choice}, what, {}});
      return views;
    }
    for (int a = 0; a < 8; ++a)
      views.push_back({{row.model, row.block, 0, a}, what + " assign " + std::to_string(a + 1),
                       {{"ASSIGN 1", "ASSIGN " + std::to_string(a + 1)}}});
    return views;
  }
  for (const int32_t code : {row.firstCode, row.otherCode}) {
    if (code == 0) continue;
    const std::string what = model + " page " + std::to_string(code);
    if (code == 867 || code == 1081) {
      for (int a = 0; a < 8; ++a)
        views.push_back({{row.model, -1, code, a}, what + " assign " + std::to_string(a + 1),
                         {{"ASSIGN 1", "ASSIGN " + std::to_string(a + 1)}}});
    } else if (code == 827 || code == 1003) {
      const int select = named.Named("PREAMP", {"Ch.Select", "Ch. Select"});
      for (const bool b : {false, true}) {
        const std::string ch = b ? "B" : "A";
        views.push_back({{row.model, -1, code, 0, select, b}, what + " channel " + ch,
                         {{"PREAMP A", "PREAMP " + ch}, {"SPEAKER A", "SPEAKER " + ch}}});
      }
    } else if ((code >= 829 && code <= 850) || (code >= kGT10SecondFxFirst && code <= kGT10SecondFxLast)) {
      views.push_back({{row.model, -1, code}, what, {{"FX-1", "FX-2"}}});
    } else {
      views.push_back({{row.model, -1, code}, what, {}});
    }
  }
  return views;
}

// One record applied by the editor on one page.
struct Applied {
  const PagePresetRow* row;
  std::string where;  // the view
  int32_t k;
  int32_t page;                    // the page the editor shows after it (a typed block: the type's)
  std::string name;                // as the list shows it
  std::vector<uint8_t> patch;      // the edit buffer after it, over the initial patch
  std::set<int> written;           // the bytes the reader wrote
  std::set<int> fixed;             // the bytes the page fixes (a written one shows only if it changed)
  std::map<int, int> expected;     // the bytes the file's record names, where this page shows them
  int typeByte = -1;               // a record that carries its type: the type byte
  int32_t firstTypePage = 0;       // and the page of type 0
  std::vector<std::string> faults; // what could not be followed
};

// The patch bytes that the file's lines of record k name on a view: a line's values from its
// first byte on (a typed block: the type byte, then the type's page); where the page keeps a value
// as a byte pair, its two bytes are the value high x 256 + low, which the patch keeps 7 bits a byte.
// On a page that shows the record in another group, each byte lands on the byte of the same name
// there; a byte that has no name there (a reserved byte, a low byte the facts leave unnamed)
// keeps its distance from the named byte before it.
std::map<int, int> ExpectedBytes(const NamedBytes& named, const PagePresetRow& row, const View& view,
                                 const std::vector<const FileRecord*>& lines, int& typeByte,
                                 std::vector<std::string>& faults) {
  const TypedPresetBlock* typed = TypedPresetBlockOf(row.model, row.block);
  struct Line {
    const FileRecord* r;
    int first;
    size_t from;   // the first value byte
    int32_t page;  // whose pairs the record keeps
  };
  std::vector<Line> located;
  for (const FileRecord* r : lines) {
    Line l{r, r->first, 0, r->code};
    if (typed && !r->bytes.empty()) {
      const PresetPage* page =
          r->bytes[0] < typed->counts.size() ? PresetPageOf(typed->firstPage + r->bytes[0]) : nullptr;
      if (!page) {
        faults.push_back("line " + std::to_string(r->line) + ": type " + std::to_string(r->bytes[0]) + " has no page");
        continue;
      }
      l.first = page->base;
      l.from = 1;
      l.page = page->code;
    } else if (l.first < 0) {
      const PresetPage* page = PresetPageOf(r->code);
      l.first = page ? page->base : -1;
    }
    if (l.first < 0) {
      faults.push_back("line " + std::to_string(r->line) + ": no first byte");
      continue;
    }
    located.push_back(l);
  }
  // Lines written for the page's own group come first; else the record's group, renamed.
  auto groupOf = [&](const Line& l) {
    const Fact* f = named.At(l.first);
    return f ? f->block : std::string();
  };
  bool own = false;
  for (const Line& l : located)
    for (const auto& [from, to] : view.groups) own = own || groupOf(l) == to;
  std::map<int, int> out;
  for (const Line& l : located) {
    std::map<std::string, std::string> rename;
    if (!view.groups.empty()) {
      bool used = false;
      for (const auto& [from, to] : view.groups) {
        if (own) used = used || groupOf(l) == to;
        else used = used || groupOf(l) == from;
        if (!own) rename[from] = to;
      }
      if (!used) continue;
    }
    int lastFrom = -1, lastTo = -1;
    auto target = [&](int i) {
      if (rename.empty()) return i;
      const Fact* f = named.At(named.secondOf.count(i) ? named.secondOf.at(i) : i);
      const auto it = f ? rename.find(f->block) : rename.end();
      const int t = it == rename.end() ? -1 : named.Twin(i, it->second);
      if (t >= 0) {
        lastFrom = i;
        lastTo = t;
        return t;
      }
      return lastFrom < 0 ? -1 : lastTo + (i - lastFrom);
    };
    if (l.from == 1) {
      const Fact* f = named.At(l.first);
      typeByte = f ? named.Named(f->block, {"FX Select", "Fx Select", "Select", "Type", "FB/SG Mode"}) : -1;
      if (typeByte < 0) faults.push_back("line " + std::to_string(l.r->line) + ": no type byte in the facts");
      else out[typeByte] = l.r->bytes[0];
    }
    const auto pairs = PresetPairOffsets(l.page);
    for (size_t j = l.from; j < l.r->bytes.size(); ++j) {
      const int offset = static_cast<int>(j - l.from);
      const int s = l.first + offset;
      const int t = target(s);
      if (t < 0) {
        faults.push_back("line " + std::to_string(l.r->line) + ": " + named.Describe(s) + " has no twin in " +
                         view.what);
        continue;
      }
      if (std::find(pairs.begin(), pairs.end(), offset) != pairs.end() && j + 1 < l.r->bytes.size()) {
        const int v = l.r->bytes[j] * 256 + l.r->bytes[j + 1];
        out[t] = v / 128;
        out[t + 1] = v % 128;
        ++j;
      } else {
        out[t] = l.r->bytes[j];
      }
    }
  }
  return out;
}

const NamedBytes& NamedOf(int32_t model) {
  static std::map<int32_t, NamedBytes> cache;
  auto it = cache.find(model);
  if (it == cache.end()) it = cache.emplace(model, NamedBytes(FactsModel(model))).first;
  return it->second;
}

// Every record of every model on every page that shows it, applied once for all the tests.
const std::vector<Applied>& AllApplied() {
  static const std::vector<Applied> all = [] {
    std::vector<Applied> out;
    PresetReader reader;
    for (const Model* model : {&kGT3Facts, &kGT5Facts, &kGT6Facts, &kGT8Facts, &kGT10Facts}) {
      const NamedBytes& named = NamedOf(model->code);
      const std::vector<FileRecord> records = ReadFileRecords(*model);
      for (const PagePresetRow& row : PagePresetRows()) {
        if (row.model != model->code || !row.HasPresets()) continue;
        for (const View& view : ViewsOf(row, named)) {
          for (int32_t k = 1; k <= row.info.FactoryCount; ++k) {
            Applied a{&row, view.what, k, 0, {}, {}, {}, {}, {}, -1, 0, {}};
            std::vector<const FileRecord*> lines;
            for (const FileRecord& r : records)
              if (r.k == k && PresetRowOfPage(row.model, r.code) == &row) lines.push_back(&r);
            if (lines.empty()) a.faults.push_back("no line of page-presets.txt");
            a.expected = ExpectedBytes(named, row, view, lines, a.typeByte, a.faults);
            if (const TypedPresetBlock* typed = TypedPresetBlockOf(row.model, row.block))
              a.firstTypePage = typed->firstPage;
            // The GT-8 and GT-10 compressor records start at the block's type byte.
            for (int32_t kind = 0; const TypeSelectorKind* t = TypeSelectorKindOf(kind); ++kind)
              if (t->model == row.model && t->typeByte >= 0 && a.expected.count(t->typeByte)) {
                a.typeByte = t->typeByte;
                a.firstTypePage = t->firstPage;
              }
            std::vector<uint8_t> before[2], over[2];
            for (int pass = 0; pass < 2; ++pass) {
              if (!reader.Show(view.place, pass == 0 ? 0 : 0x55)) {
                a.faults.push_back("the page is not reached");
                break;
              }
              before[pass].assign(reader.Patch().begin(), reader.Patch().begin() + model->size);
              const std::string prefix = "P" + std::to_string(k) + ": ";
              for (const std::string& e : reader.Entries())
                if (e.rfind(prefix, 0) == 0) a.name = e.substr(prefix.size());
              if (!reader.ApplyFactory(k)) {
                a.faults.push_back("the list has no P" + std::to_string(k));
                break;
              }
              if (pass == 0) a.page = reader.PageCode();
              over[pass].assign(reader.Patch().begin(), reader.Patch().begin() + model->size);
            }
            if (over[1].empty()) {
              out.push_back(std::move(a));
              continue;
            }
            a.patch = over[0];
            // Over two patches that differ in every byte the page does not fix (its type byte, the
            // channel select), a byte the reader wrote is alike; a fixed byte it wrote changed.
            for (size_t i = 0; i < over[0].size(); ++i) {
              const bool fixed = before[0][i] == before[1][i];
              if (fixed) a.fixed.insert(static_cast<int>(i));
              if (fixed ? over[0][i] != before[0][i] || over[1][i] != before[1][i] : over[0][i] == over[1][i])
                a.written.insert(static_cast<int>(i));
            }
            out.push_back(std::move(a));
          }
        }
      }
    }
    return out;
  }();
  return all;
}

std::string Where(const Applied& a) { return a.where + " P" + std::to_string(a.k) + " \"" + a.name + "\""; }

// A block or assign switched on when its preset is applied: the byte the facts name its On/Off.
bool IsSwitchOn(const NamedBytes& named, int i, int v) {
  const Fact* f = named.At(i);
  return f && f->Name() == "On/Off" && v == 1;
}

// Each record, applied by the editor on each page that shows it, sets the bytes that its line
// names to the line's values and writes no other byte but the switch of its block or controller.
TEST(PagePresetData, EveryPresetSetsExactlyTheBytesItsRecordNames) {
  int records = 0, bytes = 0;
  for (const Applied& a : AllApplied()) {
    const NamedBytes& named = NamedOf(a.row->model);
    for (const std::string& f : a.faults) ADD_FAILURE() << Where(a) << ": " << f;
    for (const auto& [i, v] : a.expected) {
      const bool kept = a.fixed.count(i) && !a.patch.empty() && a.patch[static_cast<size_t>(i)] == v;
      if (!a.written.count(i) && !kept) {
        ADD_FAILURE() << Where(a) << ": " << named.Describe(i) << " is left as it was; its record sets " << v;
      } else if (a.patch[static_cast<size_t>(i)] != v) {
        ADD_FAILURE() << Where(a) << ": " << named.Describe(i) << " becomes " << int{a.patch[static_cast<size_t>(i)]}
                      << "; its record sets " << v;
      }
      ++bytes;
    }
    for (const int i : a.written)
      if (!a.expected.count(i) && !IsSwitchOn(named, i, a.patch[static_cast<size_t>(i)]))
        ADD_FAILURE() << Where(a) << ": " << named.Describe(i) << " becomes " << int{a.patch[static_cast<size_t>(i)]}
                      << ", which its record does not name";
    ++records;
  }
  std::printf("page presets: %d records on the pages that show them, %d bytes\n", records, bytes);
  EXPECT_GT(records, 1900);
}

// The GT-5 equaliser's records hold its nine values in the facts' order; whatever gap the stored
// records keep, each preset sets those nine bytes, and one that steps a frequency leaves the
// equaliser's level where the initial patch keeps it.
TEST(PagePresetData, GT5EqualiserPresetsSetTheirOwnNineValues) {
  const NamedBytes& named = NamedOf(kGT5);
  std::vector<int> eq;  // the equaliser's bytes, in the facts' order
  for (const auto& [i, f] : named.at)
    if (f->block == "EQ") eq.push_back(i);
  ASSERT_EQ(eq.size(), 9u);
  ASSERT_EQ(named.At(eq.back())->param, "Effect Level");
  PresetReader reader;
  const std::vector<uint8_t> initial = reader.InitialPatch(kGT5);
  int checked = 0;
  for (const FileRecord& r : ReadFileRecords(kGT5Facts)) {
    if (PresetRowOfPage(kGT5, r.code) != PresetRowOfBlock(kGT5, 7, 0)) continue;
    SCOPED_TRACE("P" + std::to_string(r.k) + " \"" + r.name + "\"");
    ASSERT_EQ(r.bytes.size(), eq.size());
    ASSERT_TRUE(reader.Show({kGT5, 7}));
    ASSERT_TRUE(reader.ApplyFactory(r.k));
    for (size_t j = 0; j < eq.size(); ++j)
      EXPECT_EQ(reader.Patch()[static_cast<size_t>(eq[j])], r.bytes[j]) << named.Describe(eq[j]);
    if (r.name.rfind("Freq", 0) == 0) {
      EXPECT_EQ(reader.Patch()[static_cast<size_t>(eq.back())], initial[static_cast<size_t>(eq.back())]);
    }
    ++checked;
  }
  EXPECT_EQ(checked, 11);
}

// A synth preset named "SYN Sens n" steps what the facts call the synth's trigger sensitivity,
// which two models name "Sens" and give their filter's sensitivity the name "Sensitivity".
TEST(PagePresetData, SynthSensPresetsStepTheTriggerSensitivity) {
  const std::map<int32_t, std::string> trigger = {
      {kGT3, "SYN:Sens"}, {kGT5, "SYN:Sens"}, {kGT6, "SYN:Sensitivity"}, {kGT8, "SYN:Sense"}, {kGT10, "SYN:Sens"}};
  const std::regex named("SYN Sens (\\d+) *");
  std::set<int32_t> models;
  for (const Applied& a : AllApplied()) {
    std::smatch m;
    if (!std::regex_match(a.name, m, named)) continue;
    const NamedBytes& facts = NamedOf(a.row->model);
    int stepped = 0;
    for (const auto& [i, v] : a.expected) {
      const Fact* f = facts.At(i);
      if (!f || f->param != trigger.at(a.row->model)) continue;
      EXPECT_EQ(v, std::stoi(m[1])) << Where(a) << ": " << facts.Describe(i);
      ++stepped;
    }
    EXPECT_EQ(stepped, 1) << Where(a);
    models.insert(a.row->model);
  }
  EXPECT_EQ(models, (std::set<int32_t>{kGT3, kGT5, kGT6, kGT10}));
}

TEST(PagePresetData, EveryFactoryPresetIsNamedTypedAndInRange) {
  const ProgramData& d = BuiltProgramData();
  int records = 0;
  for (const Applied& a : AllApplied()) {
    const ModelTables& t = *d.Tables(a.row->model);
    // The name: printable, not blank.
    EXPECT_NE(a.name.find_first_not_of(' '), std::string::npos) << Where(a);
    for (const char c : a.name) EXPECT_TRUE(c >= 32 && c < 126) << Where(a);
    // A record that carries its type shows the page of that type.
    if (a.typeByte >= 0 && !a.patch.empty()) {
      EXPECT_EQ(a.page, a.firstTypePage + a.patch[static_cast<size_t>(a.typeByte)]) << Where(a);
    }
    // Every byte written within its largest value (a two-byte value: the pair's, at its first byte).
    for (const int i : a.written) {
      const int max = t.maxValues.at(static_cast<size_t>(i));
      const int v = a.patch[static_cast<size_t>(i)];
      EXPECT_LE(v, 127) << Where(a) << " byte " << i;
      if (max > 127 && a.written.count(i + 1)) {
        EXPECT_LE(v * 128 + a.patch[static_cast<size_t>(i + 1)], max) << Where(a) << " byte " << i;
      } else {
        EXPECT_LE(v, max) << Where(a) << " byte " << i;
      }
    }
    ++records;
  }
  EXPECT_GT(records, 1900);
}

// The names a page lists tell its presets apart and are written alike: two names that differ only
// in their numbers ("Tone -41", "Tone -5") put their spaces in the same places, so that no name is
// squeezed to fit where its neighbours are not.
TEST(PagePresetData, ThePresetNamesOfAPageDifferAndAreWrittenAlike) {
  static const std::regex kNumber(R"([+-]?[0-9][0-9.]*k?)");
  std::map<std::string, std::map<std::string, int32_t>> names;  // view -> name -> record
  std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> shapes;  // letters -> shape, name
  for (const Applied& a : AllApplied()) {
    std::string name = a.name;
    name.erase(name.find_last_not_of(' ') + 1);
    const auto [at, fresh] = names[a.where].emplace(name, a.k);
    EXPECT_TRUE(fresh) << a.where << " P" << a.k << " and P" << at->second << " are both named \"" << name << "\"";
    const std::string shape = std::regex_replace(name, kNumber, "#");
    std::string letters = shape;
    letters.erase(std::remove(letters.begin(), letters.end(), ' '), letters.end());
    const auto [same, first] = shapes[a.where].emplace(letters, std::make_pair(shape, name));
    EXPECT_EQ(same->second.first, shape) << a.where << ": \"" << name << "\" is spaced unlike \"" << same->second.second
                                         << "\"";
  }
}

// The bytes a record sets on its page, as the editor leaves them: the named bytes but the type.
std::map<int, int> SetBytes(const Applied& a) {
  std::map<int, int> out;
  for (const auto& [i, v] : a.expected)
    if (i != a.typeByte && !a.patch.empty()) out[i] = a.patch[static_cast<size_t>(i)];
  return out;
}

// The presets of a page tell apart: no two records set the same values (records of a typed block
// within their type, whose page they show).
TEST(PagePresetData, ThePresetsOfAPageDiffer) {
  std::map<std::pair<std::string, int32_t>, std::map<std::map<int, int>, int32_t>> seen;
  for (const Applied& a : AllApplied()) {
    const auto [at, fresh] = seen[{a.where, a.page}].emplace(SetBytes(a), a.k);
    EXPECT_TRUE(fresh) << a.where << " P" << a.k << " sets the same values as P" << at->second;
  }
}

// Every shipped preset sounds as the initial patch does: a value that the records of a page (of a
// typed block: of one effect type) do not step is the initial patch's own, whatever byte it is; and
// by the facts' names every level, volume, master and pre-amp gain a record sets is above 0 (a
// direct level may rest at 0 while a level of its effect sounds), every effect's amount (depth,
// drive, sustain, sensitivity ...) it does not step is above 0 and every tone control it does not
// step is flat. The initial patch is the one every preset place holds.
TEST(PagePresetData, EveryPresetKeepsTheInitialPatchWhereItDoesNotStepAndSounds) {
  PresetReader reader;
  int stepped = 0, kept = 0, levels = 0;
  std::map<std::pair<std::string, int32_t>, std::vector<const Applied*>> pages;
  for (const Applied& a : AllApplied()) pages[{a.where, a.page}].push_back(&a);
  for (const auto& [page, records] : pages) {
    const int32_t model = records.front()->row->model;
    const NamedBytes& named = NamedOf(model);
    const std::vector<uint8_t> initial = reader.InitialPatch(model);
    const std::string where = page.first + " (page " + std::to_string(page.second) + ")";
    auto start = [&](int i) { return named.secondOf.count(i) ? named.secondOf.at(i) : i; };
    // The values the records step: a byte, or a value of two bytes, that is not alike in all.
    std::set<int> steps;
    const std::map<int, int> front = SetBytes(*records.front());
    for (const Applied* a : records) {
      const std::map<int, int> set = SetBytes(*a);
      for (const auto& [i, v] : set)
        if (!front.count(i) || front.at(i) != v) steps.insert(start(i));
      for (const auto& [i, v] : front)
        if (!set.count(i)) steps.insert(start(i));
    }
    for (const Applied* a : records) {
      const std::map<int, int> set = SetBytes(*a);
      for (const auto& [i, v] : set) {
        if (steps.count(start(i))) {
          ++stepped;
          continue;
        }
        ++kept;
        EXPECT_EQ(v, initial[static_cast<size_t>(i)])
            << where << " P" << a->k << " " << named.Describe(i)
            << ", which no preset of the page steps, is not the initial patch's";
      }
      for (const auto& [i, v] : set)
        if (const Fact* f = named.At(i); f && f->role != SoundRole::kOther) ++levels;
      const auto faults = SoundFaults(
          named.facts, [&](int i) { return set.count(i) ? set.at(i) : initial[static_cast<size_t>(i)]; },
          [&](int i) { return set.count(i) > 0; }, [&](int i) { return !steps.count(i); });
      for (const std::string& fault : faults) ADD_FAILURE() << where << " P" << a->k << ": " << fault;
    }
  }
  std::printf("page presets: %d values stepped, %d kept from the initial patch, %d levels, amounts and tone controls\n",
              stepped, kept, levels);
  EXPECT_GT(stepped, 1000);
  EXPECT_GT(levels, 1000);
}

}  // namespace
}  // namespace tnr
