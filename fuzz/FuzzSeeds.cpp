#include "FuzzSeeds.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include <zip.h>

#include "files/LibrarianFile.h"
#include "model/ModelCodes.h"
#include "model/SystemDataStore.h"

namespace tnr::fuzz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins pieces of bytes and texts into one input.
struct Blob {
  Bytes bytes;
  Blob& operator+=(std::initializer_list<uint8_t> b) {
    bytes.insert(bytes.end(), b);
    return *this;
  }
  Blob& operator+=(const Bytes& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  Blob& operator+=(std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  Blob& Repeat(uint8_t b, size_t n) {
    bytes.insert(bytes.end(), n, b);
    return *this;
  }
  Blob& LittleEndian32(uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(v >> (8 * k)));
    return *this;
  }
  Blob& BigEndian32(uint32_t v) {
    for (int k = 3; k >= 0; --k) bytes.push_back(static_cast<uint8_t>(v >> (8 * k)));
    return *this;
  }
};

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Cat(std::initializer_list<uint8_t> head, const Bytes& tail) {
  Blob b;
  b += head;
  b += tail;
  return b.bytes;
}

class Seeds {
 public:
  void Put(const std::string& target, std::string name, Bytes bytes) {
    all_[target].push_back({std::move(name), std::move(bytes)});
  }
  std::map<std::string, std::vector<Seed>> Take() { return std::move(all_); }

 private:
  std::map<std::string, std::vector<Seed>> all_;
};

// Every fixture, as a file to open, a buffer to walk and the source of a patch to convert or list.
void FixtureSeeds(const fs::path& fixtures, Seeds& seeds) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(fixtures, ec))
    if (e.is_regular_file() && e.path().extension() == ".syx") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    const Bytes body = ReadFile(f);
    const std::string tag = f.parent_path().filename().string() + "-" + f.stem().string();
    seeds.Put("fuzz_open_file", tag, body);
    seeds.Put("fuzz_received_patches", tag, body);
    // Option bits: 1 from the unit, 4 load data with checksum errors.
    for (uint8_t flags : {0, 1, 5})
      seeds.Put("fuzz_sysex_parser", tag + "-" + std::to_string(flags), Cat({flags}, body));
    // To every model; mode bit 1: the rest is a file whose first patch is converted.
    for (uint8_t model = 0; model < 5; ++model)
      seeds.Put("fuzz_convert", tag + "-" + std::to_string(model), Cat({0, model, 2}, body));
    // Mode bit 2: the rest is a file; bit 0: every block listed.
    seeds.Put("fuzz_patch_report", tag + "-0", Cat({0, 4}, body));
    seeds.Put("fuzz_patch_report", tag + "-1", Cat({0, 5}, body));
  }
}

// A Standard MIDI File with one SysEx event carrying an information block, and the block alone.
void MessageSeeds(Seeds& seeds) {
  const Bytes info = {0xF0, 0, 0, 0, 0x1B, 0x12, 1, 3, 0, 0, 0, 'a', 'b', 'c', 0xF7};
  Blob event;
  event += {0x00, 0xF0, static_cast<uint8_t>(info.size() - 1)};
  event += Bytes(info.begin() + 1, info.end());
  Blob midi;
  midi += {2};  // the MIDI file option
  midi += "MThd";
  midi += {0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  midi += "MTrk";
  midi.BigEndian32(static_cast<uint32_t>(event.bytes.size()));
  midi += event.bytes;
  seeds.Put("fuzz_sysex_parser", "midi-info", midi.bytes);
  seeds.Put("fuzz_sysex_parser", "info", Cat({0}, info));

  Blob file;
  file += "MThd";
  file.Repeat(0, 10);
  file += event.bytes;
  seeds.Put("fuzz_open_file", "midi", file.bytes);
  seeds.Put("fuzz_open_file", "text", Text("plain text\r\n"));
  seeds.Put("fuzz_open_file", "zip", Text("PK\x03\x04rest"));

  for (uint8_t m = 0; m < 5; ++m) {
    for (uint8_t fromUnit : {0, 1}) {
      const std::string tag = std::to_string(m) + "-" + std::to_string(fromUnit);
      seeds.Put("fuzz_sysex_address", tag, {m, fromUnit, 0, 0, 0, 0});
      seeds.Put("fuzz_sysex_address", tag + "-patch", {m, fromUnit, 0x10, 0, 0, 0});
    }
  }
}

// A zip archive of the members (a name ending in "/" is a folder), each stored with `method`;
// empty when libzip cannot make it.
Bytes ZipArchive(const std::vector<std::pair<std::string, Bytes>>& members, int32_t method) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (!memory) return {};
  zip_source_keep(memory);  // read back after the archive is closed
  zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
  bool ok = archive != nullptr;
  for (const auto& [name, bytes] : members) {
    if (!ok) break;
    if (name.ends_with('/')) {
      ok = zip_dir_add(archive, name.substr(0, name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8) >= 0;
      continue;
    }
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t at = data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
    if (at < 0) zip_source_free(data);
    ok = at >= 0 && zip_set_file_compression(archive, static_cast<zip_uint64_t>(at), method, 0) == 0;
  }
  if (archive && (!ok || zip_close(archive) != 0)) {
    zip_discard(archive);
    ok = false;
  }
  Bytes out;
  if (ok && zip_source_open(memory) == 0) {
    zip_source_seek(memory, 0, SEEK_END);
    out.resize(static_cast<size_t>(zip_source_tell(memory)));
    zip_source_seek(memory, 0, SEEK_SET);
    if (zip_source_read(memory, out.data(), out.size()) != static_cast<zip_int64_t>(out.size()))
      out.clear();
    zip_source_close(memory);
  }
  zip_source_free(memory);
  return out;
}

// Archives for the zip reader: members stored and deflated, in a folder and at the top.
void ZipSeeds(Seeds& seeds) {
  Blob notes;
  for (int k = 0; k < 20; ++k) notes += "plain text\r\n";
  const std::vector<std::pair<std::string, Bytes>> members = {
      {"set/", {}},
      {"set/bank.syx", {0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0, 0, 0, 0, 1, 0x7F, 0xF7}},
      {"notes.txt", notes.bytes},
      {"empty.txt", {}},
  };
  seeds.Put("fuzz_zip", "stored", ZipArchive(members, ZIP_CM_STORE));
  seeds.Put("fuzz_zip", "deflated", ZipArchive(members, ZIP_CM_DEFLATE));
}

// Information blocks to read at position 0 (switch byte even) and texts to write and read back
// (odd).
void InfoBlockSeeds(Seeds& seeds) {
  seeds.Put("fuzz_info_block", "date", {0, 0, 0, 0, 2, 50, 1, 0, 0, 0, 0, 1});
  seeds.Put("fuzz_info_block", "text", {0, 0, 5, 0, 0, 0, 'x', 0, 0, 1, 100});
  Blob round;
  round += {0, 1};
  for (std::string_view text : {std::string_view("creator\xe9name"), std::string_view("other")}) {
    round += {static_cast<uint8_t>(text.size()), 0};
    round += text;
  }
  round.Repeat(0x40, 8);  // created on
  round.Repeat(0x80, 4);  // saved on: half the range of dates
  for (std::string_view text : {"user", "song"}) {
    round += {static_cast<uint8_t>(text.size()), 0};
    round += text;
  }
  seeds.Put("fuzz_info_block", "round", round.bytes);
}

// Librarian files (first byte 1: the header is supplied) and drag-and-drop blocks (first byte 1:
// the signature is supplied).
void BlockSeeds(Seeds& seeds) {
  Blob record;
  record.BigEndian32(gxg::kPatchRecordLength);
  record.BigEndian32(gxg::kPatchKind);
  record.BigEndian32(gxg::kPatchDataSize);
  record.Repeat(0, gxg::kRecordSize - gxg::kRecordFields);
  seeds.Put("fuzz_gxg", "one", Cat({1}, record.bytes));
  Blob two;
  two += {1};
  two += record.bytes;
  two += record.bytes;
  seeds.Put("fuzz_gxg", "two", two.bytes);

  // One slot: its number, the patch bytes, three texts (SongID "s") and the creation date.
  Blob slot;
  slot += {0};
  slot.Repeat(0x10, kPatchBytes);
  slot += {1, 's', 0, 0};
  slot.Repeat(0, 8);
  seeds.Put("fuzz_clip_block", "one", Cat({1, 1, 1, kGT10}, slot.bytes));
  // Cut after the patch bytes.
  seeds.Put("fuzz_clip_block", "short",
            Cat({1, 1, 1, kGT3}, Bytes(slot.bytes.begin(), slot.bytes.begin() + 1 + kPatchBytes)));
  // A GT-5 bank line of five slots, 0, 2 and 4 filled.
  Blob line;
  line += {1, 5, 0b10101, kGT5};
  for (uint8_t k = 0; k < 5; ++k) {
    if (k % 2) {
      line += {255};
      continue;
    }
    line += {k};
    line.Repeat(0x11, kPatchBytes);
    line.Repeat(0, 3 + 8);
  }
  seeds.Put("fuzz_clip_block", "line", line.bytes);
}

// Data files (first byte: the reader), configuration files (first byte: which file they stand
// for), and the data-file folder's own files when it has them.
void FileSeeds(const fs::path& dataFiles, Seeds& seeds) {
  seeds.Put("fuzz_data_files", "table", {0, 2, 0, 1, 0, 'a', 0, 0, 2, 0, 'b', 'c'});
  Blob head;
  head += {2, 19, 0};
  head.Repeat(0, 4 * 122);
  seeds.Put("fuzz_data_files", "ui-head", head.bytes);
  const Bytes ui = ReadFile(dataFiles / "GTinit.ui");
  const Bytes sys = ReadFile(dataFiles / "GTinit.sys");
  if (!ui.empty()) seeds.Put("fuzz_data_files", "ui", Cat({2}, ui));
  if (!sys.empty())
    seeds.Put("fuzz_data_files", "sys-head",
              Cat({1}, Bytes(sys.begin(), sys.begin() + std::min<size_t>(sys.size(), 4096))));

  // Versions 3 and 2 of the slot file, the oldest files of versions 1, and another slot's file.
  auto config = [&](const char* name, uint8_t file, uint32_t version, uint8_t fill, size_t n) {
    Blob b;
    b += {file};
    b.LittleEndian32(version);
    b.Repeat(fill, n);
    seeds.Put("fuzz_configuration", name, b.bytes);
  };
  config("v3", 0, 3, 1, SystemDataStore::kSize);
  config("v2", 2, 2, 2, 19105);   // the GT-3, GT-5, GT-6 and GT-8 areas
  config("v1", 0, 1, 3, 19095);   // the same with the older records
  config("oldest", 1, 1, 4, 10400);  // the GT-3, GT-5 and GT-6 areas
  config("other-slot", 3, 3, 5, SystemDataStore::kSize);
}

void ValueSeeds(const fs::path& sourceRoot, Seeds& seeds) {
  seeds.Put("fuzz_value_text", "zero", Bytes(16, 0));
  Bytes some;
  for (uint8_t b = 1; b < 40; ++b) some.push_back(b);
  seeds.Put("fuzz_value_text", "some", some);
  // Patch bytes of a GT-10 (model byte 4) converted to the GT-3 (0), and listed.
  Blob convert;
  convert += {4, 0, 0};
  convert.Repeat(0x40, kPatchBytes);
  seeds.Put("fuzz_convert", "raw", convert.bytes);
  Blob report;
  report += {4, 0};
  report.Repeat(0x01, kPatchBytes);
  seeds.Put("fuzz_patch_report", "raw", report.bytes);

  auto webLink = [](Blob& b, std::string_view name, std::string_view url, int32_t filter) {
    b.LittleEndian32(static_cast<uint32_t>(name.size()));
    b += name;
    b.LittleEndian32(static_cast<uint32_t>(url.size()));
    b += url;
    b.LittleEndian32(static_cast<uint32_t>(filter));
  };
  Blob two;
  webLink(two, "Boss", "https://www.boss.info", 0);
  webLink(two, "", "x", -1);
  seeds.Put("fuzz_web_links", "two", two.bytes);
  Blob cut;
  webLink(cut, "Boss", "https://www.boss.info", 0);
  cut.bytes.resize(cut.bytes.size() - 2);
  seeds.Put("fuzz_web_links", "cut", cut.bytes);

  // The workbook layouts of data/ (second byte odd) and patch bytes for the cells (even).
  uint8_t pick = 0;
  for (int32_t model : kAllModels) {
    const std::string name = "gt" + std::to_string(model);
    seeds.Put("fuzz_workbook", "layout-" + name,
              Cat({pick, 1}, ReadFile(sourceRoot / "data" / name / "workbook.tsv")));
    Blob patch;
    patch += {pick, 0};
    patch.Repeat(0x45, kPatchBytes);
    seeds.Put("fuzz_workbook", "patch-" + name, patch.bytes);
    ++pick;
  }
}

// Status files of the update check: the three kinds of line end, and lines the reader skips.
void StatusFileSeeds(Seeds& seeds) {
  const std::string lines[] = {
      "ATonarium.exe%2.5%2009-03-07", "SGTinit.sys%12%3/1/2009",  "sgtinit.ui%0%2009-03-01",
      "HTonarium.chm%%2009-02-14",    "Ibackimage.jpg%%2009-02-15", "PCurvex.dll%1.2.3%2009-02-16",
      "Q../x%%2009-02-17",            "Zzz%1%2009-01-01",          "Ano-percent 2009-01-01",
      "R9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08%36%2009-03-07"};
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    seeds.Put("fuzz_status_file", std::string("ends-") + (end[0] == '\n' ? "lf" : end[1] ? "crlf" : "cr"), Text(text));
  }
  seeds.Put("fuzz_status_file", "short-last-line", Text("R%36%2009-03-07\nR%7%"));
}

}  // namespace

SeedSources BuiltSeedSources() {
  const char* data = std::getenv("TNR_FUZZ_DATA");
  return {TNR_FIXTURES_DIR, data ? data : TNR_FUZZ_DATA_DIR, TNR_SOURCE_DIR};
}

std::map<std::string, std::vector<Seed>> AllSeeds(const SeedSources& from) {
  Seeds seeds;
  FixtureSeeds(from.fixtures, seeds);
  MessageSeeds(seeds);
  ZipSeeds(seeds);
  InfoBlockSeeds(seeds);
  BlockSeeds(seeds);
  FileSeeds(from.dataFiles, seeds);
  ValueSeeds(from.sourceRoot, seeds);
  StatusFileSeeds(seeds);
  return seeds.Take();
}

}  // namespace tnr::fuzz
