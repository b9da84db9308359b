// The update check's status file reader and the rows made from it. The input is the file
// itself. Besides the sanitizers: the package hash is empty or 64 lower-case hex digits, every
// date read is a real date, a file is looked up only by a bare name, and the rows come in the
// number and order their groups give.
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "settings/UpdateStatus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const UpdateStatusFile status = ReadUpdateStatusFile(bytes);

  TNR_FUZZ_CHECK(status.newestPackage >= 0);
  TNR_FUZZ_CHECK(status.packageHash.empty() || status.packageHash.size() == 64);
  for (char c : status.packageHash) TNR_FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  const auto realDate = [](const StatusDate& d) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%d-%d", d.year, d.month, d.day);
    return ReadStatusDate(text) == d;
  };
  for (const auto* list : {&status.s, &status.i, &status.p, &status.q})
    for (const StatusFileEntry& e : *list) TNR_FUZZ_CHECK(realDate(e.date));
  if (status.a) TNR_FUZZ_CHECK(realDate(status.a->date));
  if (status.h) TNR_FUZZ_CHECK(realDate(status.h->date));

  InstalledFiles installed;
  installed.programVersion = "1.0.0";
  bool flip = false;
  installed.fileDate = [&flip](StatusFolder, const std::string& name) -> std::optional<StatusDate> {
    TNR_FUZZ_CHECK(IsBareFileName(name));
    TNR_FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "..");
    flip = !flip;
    if (flip) return std::nullopt;
    return StatusDate{2009, 3, 7};
  };
  installed.plugInVersion = [](const std::string& name) {
    TNR_FUZZ_CHECK(IsBareFileName(name));
    return std::string("1.2.3");
  };
  const std::vector<StatusRow> rows = BuildStatusRows(status, installed);
  size_t expected = 3 + status.s.size();
  if (!status.i.empty()) expected += 1 + status.i.size();
  if (!status.p.empty() || !status.q.empty()) expected += 1 + status.p.size() + status.q.size();
  TNR_FUZZ_CHECK(rows.size() == expected);
  TNR_FUZZ_CHECK(rows[1].name == " ");
  if (size < 10) TNR_FUZZ_CHECK(!status.a && !status.h && status.s.empty() && status.newestPackage == 0);
  return 0;
}
