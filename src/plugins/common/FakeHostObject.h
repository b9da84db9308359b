#pragma once
// A stand-in for the program's host object in the plug-in libraries' tests: every member of the
// contract, in slot order, with the state a test sets and the calls it received. (The program's
// own tests have a FakeHost of their own.)
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace tnr::plugins {

// The host's web-page shortcuts: records under keys (empty or unique), taken over by `Add` as the
// program's list takes them.
class FakeFavourites : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~FakeFavourites() override;

  Q_INVOKABLE int Count() const { return static_cast<int>(items_.size()); }
  Q_INVOKABLE QObject* Item(int i) const;
  Q_INVOKABLE bool Add(QObject* record, const QString& key = QString());
  Q_INVOKABLE bool Remove(int i);

  QString Key(int i) const;

 private:
  struct Entry {
    QString key;
    std::unique_ptr<QObject> record;
  };
  std::vector<Entry> items_;
};

class FakeHostObject : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool GTUpdate READ GTUpdate WRITE LetGTUpdate)
  Q_PROPERTY(bool GTEdit READ GTEdit WRITE LetGTEdit)
  Q_PROPERTY(int Version READ Version)
  Q_PROPERTY(QObject* Favourites READ Favourites)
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
  static constexpr int kSysDataSize = 43862;

  explicit FakeHostObject(QObject* parent = nullptr);

  // "value/format/model"
  Q_INVOKABLE QString ValueText(int Value, int TFormat, int model = -1) const;
  Q_INVOKABLE void MIDISend(int addr, int Data, int Mode);
  Q_INVOKABLE void MIDISendEx(int addr, const QByteArray& Data, int model);
  // On: the link is on when the output can be opened (`outputOpens`).
  Q_INVOKABLE bool SetGTUpdate(bool b, int fmt);
  Q_INVOKABLE void SetGTEdit(bool on, const QByteArray& patch, int model);
  Q_INVOKABLE uchar SysData(int i) const;
  Q_INVOKABLE void LetSysData(int i, uchar b);
  Q_INVOKABLE uchar GT3ROM(int i) const;
  Q_INVOKABLE uchar GT5ROM(int i) const;
  Q_INVOKABLE uchar GT6ROM(int i) const;
  // `deviceId` for a model code of the units, else -1.
  Q_INVOKABLE int DeviceID(int model) const;

  bool GTUpdate() const { return gtUpdate; }
  void LetGTUpdate(bool) {}
  bool GTEdit() const { return gtEdit; }
  void LetGTEdit(bool) {}
  int Version() const { return version; }
  QObject* Favourites() { return &favourites; }
  int ShadingColourMenuStart() const { return shading[0]; }
  int ShadingColourMenuEnd() const { return shading[1]; }
  int ShadingColourPanelEnd() const { return shading[2]; }
  int FontFamily() const { return fontFamily; }
  QString FontName() const { return fontName; }
  float FontSize() const { return fontSize; }
  bool FontBold() const { return fontBold; }
  bool FontItalic() const { return fontItalic; }
  bool FontUnderline() const { return fontUnderline; }
  bool FontStrikethrough() const { return fontStrikethrough; }
  int MIDILost() const { return lost; }

  // What a test sets.
  bool outputOpens = true;
  bool gtUpdate = false;
  bool gtEdit = false;
  int version = 0x20701;
  std::array<int, 3> shading{0x030201, 0x060504, 0xFCFBFA};
  int fontFamily = 0;
  QString fontName = QStringLiteral("DejaVu Sans");
  float fontSize = 9;
  bool fontBold = false, fontItalic = false, fontUnderline = false, fontStrikethrough = false;
  std::vector<uchar> sysData = std::vector<uchar>(kSysDataSize, 0);
  int deviceId = 0x10;  // device 17, for every model
  int lost = 0;         // messages of MIDISendEx that never left
  std::vector<uchar> rom[3];  // GT-3, GT-5, GT-6
  FakeFavourites favourites;

  // What it was asked to do, oldest first: "MIDISend 1 2 3", "MIDISendEx 4 [n bytes] 5",
  // "SetGTUpdate 1 8", "SetGTEdit 0 [n bytes] 6", "LetSysData 7 8". Reads are not logged.
  QStringList calls;
  std::vector<QByteArray> sentData;  // the arrays of MIDISendEx, in order
};

}  // namespace tnr::plugins
