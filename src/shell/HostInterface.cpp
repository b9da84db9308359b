/*
 * Forwards a plug-in's calls to the program-wide objects in `HostServices`, converting between
 * their text and `QString`. Two queue tags are made on the MIDI link at construction and forgotten
 * in the destructor: GT-5 temporary patches go under one, every other `MIDISendEx` message under
 * the other. `MIDILost` sums what each tag lost, less the patches dropped for a newer one.
 * `FavouritesCollection` lets plug-ins reach the favourites list and takes over the records they
 * add. The remaining members read ROM bytes, system data, theme and font values, or switch the
 * update and edit links.
 */
#include "shell/HostInterface.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/Ansi.h"
#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"
#include "shell/PlugInContract.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"
#include "shell/WebFavourites.h"

namespace tnr {

namespace {

// A view over the array's bytes, not a copy; it is valid only while the array lives unchanged.
std::span<const uint8_t> BytesOf(const QByteArray& a) {
  return {reinterpret_cast<const uint8_t*>(a.constData()), static_cast<size_t>(a.size())};
}

}  // namespace

// ---- the shortcut collection ----

int FavouritesCollection::Count() const { return list_.Count(); }

QObject* FavouritesCollection::Item(int i) const { return list_.Item(i); }

// The checks are linear over the 1-based list. Detaching the record from its parent leaves the
// `unique_ptr` as its only owner.
bool FavouritesCollection::Add(QObject* record, const QString& key) {
  // A window belongs to its parent window, and a record held twice would be deleted twice.
  if (!record || record == this || record->isWidgetType()) return false;
  for (int i = 1; i <= list_.Count(); ++i)
    if (list_.Item(i) == record) return false;
  record->setParent(nullptr);
  return list_.Add(std::unique_ptr<QObject>(record), key);
}

bool FavouritesCollection::Remove(int i) { return list_.Remove(i); }

// ---- the host object ----

cInterface::cInterface(HostServices services, int32_t version, QObject* parent)
    : QObject(parent),
      services_(services),
      version_(version),
      tempPatchTag_(services.link.NewQueueTag()),
      plugInTag_(services.link.NewQueueTag()),
      favourites_(services.favourites, this) {}

cInterface::~cInterface() {
  services_.link.ForgetQueueTag(tempPatchTag_);
  services_.link.ForgetQueueTag(plugInTag_);
}

QString cInterface::ValueText(int Value, int TFormat, int model) const {
  int32_t code = TFormat;
  // A model of -1 becomes `kGT3`. The format code is passed as a copy, and the formatter's text is
  // converted from ANSI to UTF-8.
  const std::string text = services_.formatter.FormatValueText(Value, std::nullopt, model == -1 ? kGT3 : model, code);
  return QString::fromUtf8(AnsiToUtf8(text));
}

void cInterface::MIDISend(int addr, int Data, int Mode) { services_.link.SendLiveValue(addr, Data, Mode); }

// The whole array goes as one data-set message, with 0 and the last index as its range.
void cInterface::MIDISendEx(int addr, const QByteArray& Data, int model) {
  MidiLink& link = services_.link;
  const auto send = [&] {
    link.SendSysExMessage(addr, BytesOf(Data), 0, static_cast<int>(Data.size()) - 1, model, MidiLink::kDataSet);
  };
  // Messages other than GT-5 temporary-patch writes go under the plug-in tag.
  if (!WritesTempPatchGT5(addr, model)) {
    // Tagged, so that a plug-in can learn of messages that never left (MIDILost).
    const MidiLink::QueueTagScope scope(link, plugInTag_);
    send();
    return;
  }
  // A GT-5 unit gets a plug-in's edits as whole temporary patches, seven messages at its slow
  // pace: a newer patch replaces what the one before it left waiting, as a patch sent for the
  // unit to play does, so that a drag does not queue seconds of patches the next one overwrites.
  if (StartsTempPatchGT5(addr, static_cast<size_t>(Data.size()), model)) {
    // Dropping raises the temporary-patch tag's lost count. The rise is kept in `replaced_`, so
    // those drops are not reported: lost 4 before and 11 after adds 7.
    const int64_t before = link.CountOf(tempPatchTag_).lost;
    link.DropQueued(tempPatchTag_);
    replaced_ += link.CountOf(tempPatchTag_).lost - before;
  }
  const MidiLink::QueueTagScope scope(link, tempPatchTag_);
  send();
}

// The value that `SetUpdateLink` leaves in `on` is what the caller gets back.
bool cInterface::SetGTUpdate(bool b, int /*fmt*/) {
  bool on = b;
  services_.link.SetUpdateLink(on);
  return on;
}

void cInterface::SetGTEdit(bool on, const QByteArray& patch, int model) {
  // Nothing is sent when the state already matches, so the patch is not handed to the link again.
  if (on == services_.link.editLink) return;
  bool state = on;
  services_.link.SetEditLink(state, BytesOf(patch), model);
}

uchar cInterface::SysData(int i) const { return services_.systemData.Get(i); }

void cInterface::LetSysData(int i, uchar b) { services_.systemData.Set(i, b); }

// Unknown model tables or an index outside the ROM block give 0. A negative i is caught before the
// cast to `size_t`, which would otherwise wrap it to a huge index.
uchar cInterface::RomByte(int32_t model, int i) const {
  const ModelTables* tables = services_.programData.Tables(model);
  if (!tables || i < 0 || static_cast<size_t>(i) >= tables->romBlock.size()) return 0;
  return tables->romBlock[static_cast<size_t>(i)];
}

uchar cInterface::GT3ROM(int i) const { return RomByte(kGT3, i); }
uchar cInterface::GT5ROM(int i) const { return RomByte(kGT5, i); }
uchar cInterface::GT6ROM(int i) const { return RomByte(kGT6, i); }

int cInterface::DeviceID(int model) const {
  // A code that is not a model code gives -1 without asking the link.
  if (!IsModelCode(model)) return -1;
  return services_.link.DeviceIdFor(model);
}

// With 3 lost plug-in messages, 10 lost temporary patches and 7 replaced, the result is 3 + 10 - 7
// = 6. The 64-bit sum is clamped to `INT32_MAX` to fit the `int` result.
int cInterface::MIDILost() const {
  const MidiLink& link = services_.link;
  const int64_t lost = link.CountOf(plugInTag_).lost + link.CountOf(tempPatchTag_).lost - replaced_;
  return static_cast<int>(std::min<int64_t>(lost, INT32_MAX));
}

bool cInterface::GTUpdate() const { return services_.link.updateLink; }
bool cInterface::GTEdit() const { return services_.link.editLink; }

// The theme values are cast to `int` for the plug-in side.
int cInterface::ShadingColourMenuStart() const { return static_cast<int>(services_.themes.ShadingColourMenuStart); }
int cInterface::ShadingColourMenuEnd() const { return static_cast<int>(services_.themes.ShadingColourMenuEnd); }
int cInterface::ShadingColourPanelEnd() const { return static_cast<int>(services_.themes.ShadingColourPanelEnd); }

int cInterface::FontFamily() const { return services_.font.FontFamily; }
QString cInterface::FontName() const { return QString::fromUtf8(AnsiToUtf8(services_.font.FontName)); }
float cInterface::FontSize() const { return services_.font.FontSize; }
bool cInterface::FontBold() const { return services_.font.FontBold; }
bool cInterface::FontItalic() const { return services_.font.FontItalic; }
bool cInterface::FontUnderline() const { return services_.font.FontUnderline; }
bool cInterface::FontStrikethrough() const { return services_.font.FontStrikethrough; }

}  // namespace tnr
