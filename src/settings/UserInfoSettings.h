#pragma once
#include <string>

#include "platform/Registry.h"
#include "settings/SettingsPanelRules.h"

namespace tnr {

// The rules of the patch creator panel: the user's name, recorded as the creator of the patch
// files the user saves, and the default "other info" text of a file's information. Texts are
// UTF-8 here and Windows-1252 in the settings, where a character that code page lacks becomes "?".
class UserInfoSettings : public SettingsPanelRules {
 public:
  explicit UserInfoSettings(Registry& registry) : registry_(registry) {}

  // Reads both texts.
  void Start();
  const std::string& UserName() const { return name_; }
  const std::string& UserInfo() const { return info_; }

  // Stores both texts as they are (no trimming), then ends.
  void Ok(const std::string& userName, const std::string& userInfo);

 private:
  Registry& registry_;
  std::string name_;
  std::string info_;
};

}  // namespace tnr
