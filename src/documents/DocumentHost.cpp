#include "documents/DocumentHost.h"

namespace tnr {

std::string WindowStateEntry(char kind, const WindowPlacement& p, const std::string& path) {
  std::string entry(1, kind);
  for (int32_t v : {p.left, p.top, p.width, p.height, p.state}) entry += "*" + std::to_string(v);
  return entry + "*" + path;
}

void InitStateEntries::WriteWindowState(const std::string& entry) {
  if (!store_.SectionExists(kSection)) store_.CreateSection(kSection);
  ++InitStateCount;
  // The entry ends with a file's path: kept as the file system names it.
  store_.SetPath(kSection, std::to_string(InitStateCount), entry);
}

}  // namespace tnr
