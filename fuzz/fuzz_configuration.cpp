// The configuration-slot loader: the input is written as the slot file, as "GT356.dat" or as the
// file of another slot, and read as at start-up or on a slot switch. A file that is refused must
// leave the store as it was, and name the file and what is wrong with it.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "model/Configuration.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  if (size < 1) return 0;
  const fs::path& dir = fuzz::ScratchFolder();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);

  const int mode = data[0] % 4;
  const char* names[] = {"GTinit_0.dat", "GT356.dat", "GT3568.dat", "GTinit_1.dat"};
  {
    std::ofstream out(dir / names[mode], std::ios::binary);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  SystemDataStore store;
  for (int i = 0; i < SystemDataStore::kSize; i += 97) store.Set(i, 0x55);
  const SystemDataStore before = store;
  MemorySettings settings;
  settings.CreateSection("Multi");
  Configuration config(store, settings, dir.string(), dir.string());
  config.ChooseSlotFile();
  // The only file there is the one refused: the problem names it and says what is wrong.
  const auto named = [&](const ConfigurationProblem& problem) {
    return problem.kind != ConfigurationProblem::Kind::kNone && !problem.What().empty() &&
           fs::path(problem.path).filename() == names[mode];
  };
  if (mode == 3) {
    const auto result = config.CopyConfiguration(1);
    if (result.outcome == Configuration::SlotSwitch::Unreadable) {
      TNR_FUZZ_CHECK(config.CurrentSlot() == 0);
      TNR_FUZZ_CHECK(named(result.problem));
      TNR_FUZZ_CHECK(std::equal(store.Bytes().begin(), store.Bytes().end(), before.Bytes().begin()));
    }
  } else if (config.LoadConfiguration() != DataFilesResult::kOk) {
    TNR_FUZZ_CHECK(std::equal(store.Bytes().begin(), store.Bytes().end(), before.Bytes().begin()));
    TNR_FUZZ_CHECK(named(config.Problem()));
  } else {
    TNR_FUZZ_CHECK(config.Problem().kind == ConfigurationProblem::Kind::kNone);
  }
  return 0;
}
