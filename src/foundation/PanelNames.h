#pragma once

namespace tnr {

// Panel names of the detail area: the main window's commands show them, the panels register
// under them.
inline constexpr const char* kInfoPanel = "Tonarium.InfoControl";
inline constexpr const char* kConnectionsPanel = "Tonarium.MIDIConnectionsControl";
inline constexpr const char* kUserInfoPanel = "Tonarium.UserInfoControl";
inline constexpr const char* kFolderFilePanel = "Tonarium.FileFolderControl";
inline constexpr const char* kColoursPanel = "Tonarium.ColoursControl";
inline constexpr const char* kBulkReceivePanel = "Tonarium.BulkToPcControl";
inline constexpr const char* kUpdateCheckPanel = "Tonarium.FileStatusControl";
inline constexpr const char* kLoadOnePatchPanel = "Tonarium.LoadOnePatchControl";
inline constexpr const char* kBulkSendPanel = "Tonarium.BulkFromPcControl";

}  // namespace tnr
