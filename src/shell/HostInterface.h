#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

namespace tnr {

class Favourites;
class MidiLink;
class SystemDataStore;
class ValueFormatter;
struct ProgramData;
struct ProgramFont;
struct Themes;

// The host's web-page shortcuts as plug-ins reach them: by member name, like a collection. The
// records are QObjects read and written by the property names "Name", "URL" and "Filter"; a record
// a plug-in adds may be of its own class and stays with the host.
class FavouritesCollection : public QObject {
  Q_OBJECT

 public:
  explicit FavouritesCollection(Favourites& list, QObject* parent = nullptr) : QObject(parent), list_(list) {}

  Q_INVOKABLE int Count() const;
  // Record i, 1-based; null outside 1..Count().
  Q_INVOKABLE QObject* Item(int i) const;
  // Takes the record over for good. False for no record, a window, a record already in the list
  // or a key already taken (the record is then deleted).
  Q_INVOKABLE bool Add(QObject* record, const QString& key = QString());
  Q_INVOKABLE bool Remove(int i);

 private:
  Favourites& list_;
};

// What the host object forwards to: the program-wide objects, each owned by the application.
struct HostServices {
  const ValueFormatter& formatter;
  MidiLink& link;
  SystemDataStore& systemData;
  const ProgramData& programData;
  const Themes& themes;
  const ProgramFont& font;
  Favourites& favourites;
};

// The one object through which a plug-in reaches the host. It keeps nothing of its own: every
// member reads or forwards to the program-wide objects. Plug-ins call it by member name; the
// members, their order and their types are those of kHostMembers in shell/PlugInContract.h.
class cInterface : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool GTUpdate READ GTUpdate WRITE LetGTUpdate)
  Q_PROPERTY(bool GTEdit READ GTEdit WRITE LetGTEdit)
  Q_PROPERTY(int Version READ Version CONSTANT)
  Q_PROPERTY(QObject* Favourites READ Favourites CONSTANT)
  Q_PROPERTY(int ShadingColourMenuStart READ ShadingColourMenuStart)
  Q_PROPERTY(int ShadingColourMenuEnd READ ShadingColourMenuEnd)
  Q_PROPERTY(int ShadingColourPanelEnd READ ShadingColourPanelEnd)
  Q_PROPERTY(int FontFamily READ FontFamily)
  Q_PROPERTY(QString FontName READ FontName)
  Q_PROPERTY(float FontSize READ FontSize)
  Q_PROPERTY(bool FontBold READ FontBold)
  Q_PROPERTY(bool FontItalic READ FontItalic)
  Q_PROPERTY(bool FontUnderline READ FontUnderline)
  Q_PROPERTY(bool FontStrikethrough READ FontStrikethrough)
  Q_PROPERTY(int MIDILost READ MIDILost)

 public:
  // version: the program's, as PackVersion makes it.
  cInterface(HostServices services, int32_t version, QObject* parent = nullptr);
  ~cInterface() override;

  // The display text of Value under the display-format code TFormat; model -1 (or none) is the
  // GT-3.
  Q_INVOKABLE QString ValueText(int Value, int TFormat, int model = -1) const;
  // One live parameter change of the model Mode.
  Q_INVOKABLE void MIDISend(int addr, int Data, int Mode);
  // One data-set message of the whole array through the transmit queue; nothing for an empty
  // array or a model code the units do not have. A GT-5 temporary patch written whole replaces
  // what the previous one left waiting.
  Q_INVOKABLE void MIDISendEx(int addr, const QByteArray& Data, int model);
  // Switches the update link; the result is whether it is on (switching on: whether the MIDI
  // output could be opened). fmt takes no part.
  Q_INVOKABLE bool SetGTUpdate(bool b, int fmt);
  // Switches the editor link, only when `on` differs from its state.
  Q_INVOKABLE void SetGTEdit(bool on, const QByteArray& patch, int model);
  // Byte i of the system data; 255 outside the store, where a write is ignored.
  Q_INVOKABLE uchar SysData(int i) const;
  Q_INVOKABLE void LetSysData(int i, uchar b);
  // Byte i of the GT-3, GT-5 and GT-6 preset images; 0 outside them.
  Q_INVOKABLE uchar GT3ROM(int i) const;
  Q_INVOKABLE uchar GT5ROM(int i) const;
  Q_INVOKABLE uchar GT6ROM(int i) const;
  // The device id (0 to 31; the unit shows 1 to 32) that the messages to the model go with: the
  // model's own id where the settings give it one, else the program's; -1 for a model code the
  // units do not have.
  Q_INVOKABLE int DeviceID(int model) const;

  bool GTUpdate() const;
  void LetGTUpdate(bool) {}  // only SetGTUpdate switches the link
  bool GTEdit() const;
  void LetGTEdit(bool) {}  // only SetGTEdit switches the link
  int Version() const { return version_; }
  QObject* Favourites() { return &favourites_; }
  int ShadingColourMenuStart() const;
  int ShadingColourMenuEnd() const;
  int ShadingColourPanelEnd() const;
  int FontFamily() const;
  QString FontName() const;
  float FontSize() const;
  bool FontBold() const;
  bool FontItalic() const;
  bool FontUnderline() const;
  bool FontStrikethrough() const;
  // How many messages handed to MIDISendEx never left: refused because the MIDI output would not
  // open, or dropped from the queue when it was lost. A GT-5 temporary patch that a newer one
  // replaced is not counted.
  int MIDILost() const;

 private:
  uchar RomByte(int32_t model, int i) const;

  HostServices services_;
  int32_t version_;
  // The plug-ins' messages in the transmit queue: GT-5 temporary patches, and all others.
  int tempPatchTag_;
  int plugInTag_;
  int64_t replaced_ = 0;  // temporary patches dropped for a newer one
  FavouritesCollection favourites_;
};

}  // namespace tnr
