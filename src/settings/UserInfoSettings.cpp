#include "settings/UserInfoSettings.h"

#include "model/Ansi.h"

namespace tnr {

namespace {

constexpr const char* kSection = "Settings";

}  // namespace

void UserInfoSettings::Start() {
  std::string ansi;
  registry_.GetRegValue(RegRoot::CurrentUser, kSection, "UserName", ansi);
  name_ = AnsiToUtf8(ansi);
  registry_.GetRegValue(RegRoot::CurrentUser, kSection, "UserInfo", ansi);
  info_ = AnsiToUtf8(ansi);
}

void UserInfoSettings::Ok(const std::string& userName, const std::string& userInfo) {
  if (Done()) return;
  name_ = userName;
  info_ = userInfo;
  // Byte records, as the program has always kept them: an empty text is one zero byte.
  registry_.SetRegValue(RegRoot::CurrentUser, kSection, "UserName", Utf8ToAnsi(name_), true);
  registry_.SetRegValue(RegRoot::CurrentUser, kSection, "UserInfo", Utf8ToAnsi(info_), true);
  Finish();
}

}  // namespace tnr
