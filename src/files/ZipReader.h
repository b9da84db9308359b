#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Outcome.h"

namespace tnr {

// One member of a zip archive as the archive's directory lists it.
struct ZipMember {
  uint64_t index = 0;      // the member's place in the directory: what selects it for reading
  std::string name;        // the stored path in UTF-8; "/" separates folders, a folder ends with "/"
  uint64_t size = 0;       // uncompressed size, as the directory declares it
  bool encrypted = false;
};

enum class ZipReadResult {
  kDone,          // the member's bytes are read, exactly as many as declared
  kEmpty,         // the member declares no bytes: nothing was read
  kTooLarge,      // it declares more than the caller accepts: nothing was read
  kSizeMismatch,  // its data gave more or fewer bytes than declared
  kFailed,        // the archive or the data could not be read (wrong password, damage, ...)
};

// Zip archives read through libzip. Each call opens the archive, does its work and closes it
// again, so that nothing stays open between a listing and an extraction.
class ZipReader {
 public:
  // The members in directory order. Fails, with the reason, when the archive cannot be read.
  static Outcome List(const std::string& path, std::vector<ZipMember>& members);

  // Reads member `index` whole into `bytes`. A member that declares more than `maxBytes` is
  // refused before anything is inflated, and the data may not give a byte more or less than
  // declared: an archive cannot fill the memory by lying about a size. `password` opens an
  // encrypted member and is not used for any other. `error` receives the reason of kFailed.
  static ZipReadResult Read(const std::string& path, uint64_t index, const std::string& password,
                            uint64_t maxBytes, std::vector<uint8_t>& bytes, std::string& error);
};

}  // namespace tnr
