/*
 * Decides which addresses and paths may be handed to the system, and how document paths are built
 * and compared. ClassifyOpenTarget lets through only http or https addresses and full local paths
 * with four document extensions. DocumentPath makes a clean whole path, and SameDocumentPath
 * compares paths by their canonical form and then by file identity.
 */
#include "documents/OpenRules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "files/FileHelpers.h"

namespace tnr {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool HasControlOrBlank(std::string_view s) {
  // Space counts as blank, so an address that holds a blank is refused.
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

// "name:" before any separator, with more than one letter (one letter is a drive).
bool HasScheme(std::string_view s) {
  const size_t colon = s.find(':');
  // colon < 2 keeps a drive letter from being a scheme: "ab:x" has its colon at 2 and is a scheme,
  // while "C:x" has it at 1 and is not.
  if (colon == std::string_view::npos || colon < 2) return false;
  const std::string_view head = s.substr(0, colon);
  return std::all_of(head.begin(), head.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}

bool IsFullPath(std::string_view s) {
  return !s.empty() && fs::path(std::string(s)).is_absolute();
}

}  // namespace

OpenTarget ClassifyOpenTarget(std::string_view target) {
  const std::string lower = Lower(target);
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (lower.rfind(scheme, 0) == 0)
      return target.size() > scheme.size() && !HasControlOrBlank(target) ? OpenTarget::WebAddress : OpenTarget::Refused;
  }
  // Any other scheme, such as file: or mailto:, and any relative path are refused before the
  // extension is looked at.
  if (HasScheme(target) || !IsFullPath(target)) return OpenTarget::Refused;
  if (std::any_of(target.begin(), target.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
    return OpenTarget::Refused;
  // The extension is lowercased, so "Guide.PDF" gives ".pdf" and is a document; a path with no
  // extension gives "" and is refused.
  const std::string extension = Lower(fs::path(std::string(target)).extension().string());
  if (extension == ".htm" || extension == ".html" || extension == ".pdf" || extension == ".doc")
    return OpenTarget::LocalDocument;
  return OpenTarget::Refused;
}

std::string CompleteWebAddress(std::string_view address) {
  while (!address.empty() && (address.front() == ' ' || address.front() == '\t')) address.remove_prefix(1);
  while (!address.empty() && (address.back() == ' ' || address.back() == '\t')) address.remove_suffix(1);
  if (Lower(address.substr(0, 4)) == "www.") return "https://" + std::string(address);
  return std::string(address);
}

std::string DocumentPath(std::string_view given, std::string_view workingFolder) {
  if (given.empty() || given.find('\0') != std::string_view::npos) return {};
  if (IsFullPath(given)) return CleanPath(given);
  if (!IsFullPath(workingFolder)) return {};
  return CleanPath((fs::path(std::string(workingFolder)) / fs::path(std::string(given))).string());
}

std::string CanonicalDocumentPath(std::string_view path) {
  if (!IsFullPath(path)) return std::string(path);
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(fs::path(std::string(path)), ec);
  // When resolution fails, a purely textual cleanup is used instead.
  if (ec) canonical = fs::path(std::string(path)).lexically_normal();
  return canonical.string();
}

bool SameDocumentPath(std::string_view shown, std::string_view path) {
  if (shown == path) return true;
  if (!IsFullPath(shown) || !IsFullPath(path)) return false;
  if (CanonicalDocumentPath(shown) == CanonicalDocumentPath(path)) return true;
  // Two names of one file (a hard link): a save under one name writes the other's bytes too.
  std::error_code ec;
  // equivalent sets ec when either path does not exist, and that case counts as different.
  return fs::equivalent(fs::path(std::string(shown)), fs::path(std::string(path)), ec) && !ec;
}

}  // namespace tnr
