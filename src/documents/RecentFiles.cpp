/*
 * Keeps the list in a vector with the newest entry at the front. Empty and duplicate paths are
 * refused on both the top and the end insert, so the vector holds no gaps or repeats. Only
 * AddRecentFile tells the listener.
 */
#include "documents/RecentFiles.h"

#include <algorithm>

namespace tnr {

namespace {
const std::string kEmpty;
}

const std::string& RecentFiles::Entry(int i) const {
  // An index out of range returns a static empty string, so the reference outlives the call.
  return i >= 1 && i <= Count() ? entries_[static_cast<size_t>(i - 1)] : kEmpty;
}

bool RecentFiles::Contains(const std::string& path) const {
  return std::find(entries_.begin(), entries_.end(), path) != entries_.end();
}

void RecentFiles::AddRecentFile(const std::string& path) {
  if (path.empty() || Contains(path)) return;
  entries_.insert(entries_.begin(), path);
  if (Count() > kSlots) entries_.pop_back();
  if (changed_) changed_();
}

void RecentFiles::Append(const std::string& path) {
  if (path.empty() || Contains(path) || Count() >= kSlots) return;
  entries_.push_back(path);
}

bool RecentFiles::Remove(int i) {
  if (i < 1 || i > Count()) return false;
  entries_.erase(entries_.begin() + (i - 1));
  return true;
}

}  // namespace tnr
