// The web-shortcut file reader. The input is the file itself. Besides the sanitizers: every text
// read stays within the cap, and the records read write back to the very bytes they came from.
#include "FuzzSupport.h"
#include "shell/WebLinksFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const WebLinksParse parsed = ParseWebLinks(bytes);
  for (const WebLinkRecord& r : parsed.records) {
    TNR_FUZZ_CHECK(r.name.size() <= kWebLinkTextCap);
    TNR_FUZZ_CHECK(r.url.size() <= kWebLinkTextCap);
  }
  const std::string rebuilt = BuildWebLinks(parsed.records);
  TNR_FUZZ_CHECK(bytes.substr(0, rebuilt.size()) == rebuilt);
  TNR_FUZZ_CHECK(parsed.damaged == (rebuilt.size() < size));
  return 0;
}
