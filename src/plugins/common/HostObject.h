#pragma once
// The host object `cInterface` as the plug-in libraries reach it: every member is called by the
// name the contract spells (shell/PlugInContract.h, kHostMembers), never through a C++ type of the
// program. A member the host lacks, or one that throws, is logged and skipped: the call gives its
// fallback and the plug-in goes on.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "plugins/common/HostFont.h"

namespace tnr::plugins {

// The host's `Favourites` collection, reached by its member names: `Count`, `Item` (1-based),
// `Add`, `Remove`.
class FavouritesList {
 public:
  explicit FavouritesList(QObject* collection = nullptr) : collection_(collection) {}

  QObject* Object() const { return collection_.data(); }
  int Count() const;  // 0 when the collection cannot tell
  QObject* Item(int i) const;  // null outside 1..Count()
  // Hands the record over. The record must have no parent but `holder`: when the host took it,
  // it is the host's (it reparents it); when not, it stays with `holder`, which drops it.
  bool Add(QObject* record, const QString& key = QString()) const;
  bool Remove(int i) const;

 private:
  QPointer<QObject> collection_;
};

class HostObject {
 public:
  HostObject() = default;
  explicit HostObject(QObject* host) : host_(host) {}

  void Set(QObject* host) { host_ = host; }
  void Clear() { host_ = nullptr; }
  QObject* Object() const { return host_.data(); }
  explicit operator bool() const { return !host_.isNull(); }

  QString ValueText(int value, int format, int model = -1) const;  // empty on failure
  void MIDISend(int address, int value, int model) const;
  void MIDISendEx(int address, const QByteArray& data, int model) const;
  // Whether the update link is on afterwards; false when the call failed.
  bool SetGTUpdate(bool on, int format) const;
  bool GTUpdate() const;
  void SetGTEdit(bool on, const QByteArray& patch, int model) const;
  bool GTEdit() const;
  uchar SysData(int i) const;  // 255 on failure, as outside the store
  std::optional<uchar> TrySysData(int i) const;  // nothing when the call failed
  void LetSysData(int i, uchar b) const;
  uchar GT3ROM(int i) const;  // 0 on failure, as outside the image
  uchar GT5ROM(int i) const;
  uchar GT6ROM(int i) const;
  int Version() const;  // 0 on failure
  FavouritesList Favourites() const;
  int ShadingColourMenuStart() const;  // 0x00BBGGRR; 0 on failure
  int ShadingColourMenuEnd() const;
  int ShadingColourPanelEnd() const;
  // The device id (0 to 31) the host's messages to `model` go with; nothing when it cannot tell.
  std::optional<int> DeviceID(int model) const;
  // How many messages handed to MIDISendEx never left (the MIDI output would not take them, or
  // was lost with them waiting); 0 when the host cannot tell.
  int MIDILost() const;
  // The program font into `font`, read in the order FontFamily, FontName, FontItalic, FontBold,
  // FontSize, FontUnderline, FontStrikethrough; a value that cannot be read keeps its old one.
  void ReadFont(HostFont& font) const;

 private:
  QPointer<QObject> host_;
};

}  // namespace tnr::plugins
