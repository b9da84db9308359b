/*
 * Implements the host object and favourites list that plug-in tests are given. Each method that
 * acts appends a line to `calls`, and reads answer from fields a test sets. An index outside a
 * store gives a fixed answer instead of failing.
 */
#include "plugins/common/FakeHostObject.h"

namespace tnr::plugins {

FakeFavourites::~FakeFavourites() = default;

// Indices are 1-based as in the host's list: Item(1) is items_[0], and 0 or Count()+1 give null.
QObject* FakeFavourites::Item(int i) const {
  return i >= 1 && i <= Count() ? items_[static_cast<size_t>(i - 1)].record.get() : nullptr;
}

QString FakeFavourites::Key(int i) const { return i >= 1 && i <= Count() ? items_[static_cast<size_t>(i - 1)].key : QString(); }

bool FakeFavourites::Add(QObject* record, const QString& key) {
  // Widgets are refused, and so is a record already in the list; neither is taken over.
  if (!record || record->isWidgetType()) return false;
  for (const Entry& e : items_)
    if (e.record.get() == record) return false;
  // From here the record is owned: if a duplicate non-empty key turns up below, `owned` deletes it
  // on return.
  record->setParent(nullptr);
  std::unique_ptr<QObject> owned(record);
  if (!key.isEmpty())
    for (const Entry& e : items_)
      if (e.key == key) return false;  // dropped, as the program's list drops it
  items_.push_back(Entry{key, std::move(owned)});
  return true;
}

bool FakeFavourites::Remove(int i) {
  if (i < 1 || i > Count()) return false;
  items_.erase(items_.begin() + (i - 1));
  return true;
}

FakeHostObject::FakeHostObject(QObject* parent) : QObject(parent) {}

QString FakeHostObject::ValueText(int Value, int TFormat, int model) const {
  return QStringLiteral("%1/%2/%3").arg(Value).arg(TFormat).arg(model);
}

void FakeHostObject::MIDISend(int addr, int Data, int Mode) {
  calls << QStringLiteral("MIDISend %1 %2 %3").arg(addr).arg(Data).arg(Mode);
}

void FakeHostObject::MIDISendEx(int addr, const QByteArray& Data, int model) {
  calls << QStringLiteral("MIDISendEx %1 [%2 bytes] %3").arg(addr).arg(Data.size()).arg(model);
  sentData.push_back(Data);
}

bool FakeHostObject::SetGTUpdate(bool b, int fmt) {
  calls << QStringLiteral("SetGTUpdate %1 %2").arg(int{b}).arg(fmt);
  // The link is on only when it is asked for and the output opens. For example, SetGTUpdate(true,
  // 8) with outputOpens false logs the call and returns false.
  gtUpdate = b && outputOpens;
  return gtUpdate;
}

void FakeHostObject::SetGTEdit(bool on, const QByteArray& patch, int model) {
  calls << QStringLiteral("SetGTEdit %1 [%2 bytes] %3").arg(int{on}).arg(patch.size()).arg(model);
  // Only a change of request is acted on. With gtEdit already true, SetGTEdit(true, ...) keeps it
  // true even if outputOpens has since turned false.
  if (on != gtEdit) gtEdit = on && outputOpens;
}

uchar FakeHostObject::SysData(int i) const {
  return i >= 0 && i < kSysDataSize ? sysData[static_cast<size_t>(i)] : uchar{255};
}

void FakeHostObject::LetSysData(int i, uchar b) {
  calls << QStringLiteral("LetSysData %1 %2").arg(i).arg(b);
  // A write out of range is still logged but stores nothing.
  if (i >= 0 && i < kSysDataSize) sysData[static_cast<size_t>(i)] = b;
}

uchar FakeHostObject::GT3ROM(int i) const {
  // The images are empty until a test fills `rom`, so every read gives 0 until then.
  return i >= 0 && static_cast<size_t>(i) < rom[0].size() ? rom[0][static_cast<size_t>(i)] : uchar{0};
}
uchar FakeHostObject::GT5ROM(int i) const {
  return i >= 0 && static_cast<size_t>(i) < rom[1].size() ? rom[1][static_cast<size_t>(i)] : uchar{0};
}
uchar FakeHostObject::GT6ROM(int i) const {
  return i >= 0 && static_cast<size_t>(i) < rom[2].size() ? rom[2][static_cast<size_t>(i)] : uchar{0};
}

int FakeHostObject::DeviceID(int model) const {
  return model == 3 || model == 5 || model == 6 || model == 8 || model == 10 ? deviceId : -1;
}

}  // namespace tnr::plugins
