// mkdata DATA_FOLDER OUT_FOLDER: builds "GTinit.sys" and "GTinit.ui" from the text sources.
#include <cstdio>
#include <string>

#include "DataSources.h"
#include "files/AtomicFile.h"

// Builds the bytes of both files in memory from the data folder, then writes each atomically into
// the output folder. Exit code 2 means wrong arguments, 1 a build or write failure, 0 success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdata DATA_FOLDER OUT_FOLDER\n");
    return 2;
  }
  std::string sys, ui;
  if (const tnr::Outcome built = tnr::mkdata::BuildDataFiles(argv[1], sys, ui); !built) {
    std::fprintf(stderr, "mkdata: %s\n", built.Reason().c_str());
    return 1;
  }
  std::string out = argv[2];
  // A source fault stops before anything is written, but if the second write fails, the first file
  // stays written.
  for (const auto& [name, bytes] : {std::pair<const char*, const std::string&>{"GTinit.sys", sys},
                                    std::pair<const char*, const std::string&>{"GTinit.ui", ui}}) {
    if (const tnr::Outcome written = tnr::WriteFileAtomically(out + "/" + name, bytes); !written) {
      std::fprintf(stderr, "mkdata: %s/%s: %s\n", out.c_str(), name, written.Reason().c_str());
      return 1;
    }
  }
  return 0;
}
