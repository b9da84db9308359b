#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tnr {

// The recent-files list: at most 11 paths, newest first, no two alike. It stays compact: the
// entries are 1..Count() and every slot after them is empty, so that removing one never hides
// the entries behind it from a save that stops at the first empty slot.
class RecentFiles {
 public:
  static constexpr int kSlots = 11;

  // Entry i, 1-based; "" for an empty slot (and for any i outside 1..11).
  const std::string& Entry(int i) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::vector<std::string>& Entries() const { return entries_; }

  // Puts path at the top. Nothing happens for "" or for a path already listed (compared exactly,
  // case and all; the order stays). With a full list the eleventh entry drops off. Then the
  // listener (the main window's list) is told.
  void AddRecentFile(const std::string& path);
  // Puts path at the end, as the start-up load does with the stored list; "", a path already
  // listed and any path past the eleventh are left out.
  void Append(const std::string& path);
  // Removes entry i (1-based); the entries after it move up. False when there is no entry i.
  bool Remove(int i);

  void SetListener(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  bool Contains(const std::string& path) const;

  std::vector<std::string> entries_;
  std::function<void()> changed_;
};

}  // namespace tnr
