#pragma once
// The block-by-block transmission of a model's system data from the working copy: block 0 when
// it starts, the next block each time the host's transmit queue has run empty, so that at most
// one block waits at the host. Every message goes to the host's `MIDISendEx`; the engine never
// talks to MIDI itself.
#include <QString>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <vector>

#include "plugins/common/HostObject.h"
#include "plugins/sysdata/SysDataTables.h"
#include "plugins/sysdata/SysDataView.h"

namespace tnr::rackdata {

// The working copy of the host's system data, bytes 0..kSysDataBufferSize - 1.
using SysDataBuffer = std::vector<uint8_t>;

// The share of blocks handed to the host, in whole per cent: TxBlock × 100 / count + 0.5 rounded
// to the nearest whole number, halves to the even one ("26%").
QString TxProgressText(int txBlock, int txBlockCount);

class TransmitEngine {
 public:
  // The host takes a block's messages at once and tells of the drained queue well within this;
  // when it does not, it took no data (no output port: it drops the messages unsent).
  static constexpr int kWatchdogMs = 2000;
  static QString NoDataText() { return QStringLiteral("Transmission stopped: the MIDI output took no data."); }
  // The host lost its MIDI output with messages of the transmission waiting: blocks `first` to
  // `count` (counted from 1 in the order they go out) did not reach the unit.
  static QString OutputLostText(int32_t model, int first, int count);
  // After a transmission that gave the unit another device id than the one Tonarium's messages go
  // with: the program's own setting must follow. `id` is the id as the unit shows it ("18").
  static QString DeviceIdText(int32_t model, const QString& id);
  // The same, when a stop came after the block with the id had been handed to the host.
  static QString StoppedDeviceIdText(int32_t model, const QString& id);

  TransmitEngine(const plugins::HostObject& host, const SysDataBuffer& buffer);
  TransmitEngine(const TransmitEngine&) = delete;
  TransmitEngine& operator=(const TransmitEngine&) = delete;

  // The window that shows the transmission and the boxes it may raise; null for none.
  void SetView(SysDataView* view) { view_ = view; }
  void SetMessages(SysDataMessages* messages) { messages_ = messages; }

  // Starts a transmission of `model`'s system data with block 0. False, and nothing sent, while
  // one runs, for a model the units do not have, and when the update link is off and cannot be
  // switched on (the host cannot open its MIDI output). The transmission keeps this model to the
  // end, whatever the window selects meanwhile.
  bool StartTransmit(int32_t model);
  // Hands the next block to the host, or ends the transmission when there is none. The block that
  // carries the unit's device id goes last (TxBlockInOrder); when its messages have left and the
  // id differs from the one the host's messages go with (or the host cannot tell that one), the
  // user is told that the program's own device id must follow. When messages of the block
  // handed over never left (the host lost its MIDI output), the transmission ends and the user
  // is told which blocks did not reach the unit. Both are told once the host's callback has
  // returned.
  void SendNextBlock();
  // The host's transmit queue ran empty.
  void QueueEmpty();
  // Sends nothing more; what the host already queued still leaves, and the progress stays until
  // the queue has drained. When the device id's block was already handed over, the user is told
  // at once that the program's own device id must follow (as at the end of a transmission).
  void Stop();
  // A new plug-in object: no transmission runs.
  void Reset();

  // The next block to send; 0 while no transmission runs.
  int TxBlock() const { return txBlock_; }
  int TxBlockCount() const { return txBlockCount_; }
  int32_t TxModel() const { return txModel_; }
  bool Running() const { return txBlock_ != 0; }

  // The host has not told of a drained queue since the last block was handed over.
  bool WatchdogArmed() const { return watchdog_.isActive(); }
  int WatchdogInterval() const { return watchdog_.interval(); }
  // No drained queue came in time: the transmission ends as Stop ends it, the progress goes too
  // (no drained queue will hide it) and the user is told.
  void WatchdogExpired();

 private:
  void SendBlock(int block);
  void ShowIdle(bool progressToo);
  // The word that the program's device id must follow the one handed over, once per handing;
  // nothing when no id was handed over or the program already uses it.
  std::optional<QString> DeviceIdNotice(bool stopped = false);
  void Tell(const QString& text);

  const plugins::HostObject& host_;
  const SysDataBuffer& buffer_;
  SysDataView* view_ = nullptr;
  SysDataMessages* messages_ = nullptr;
  int txBlock_ = 0;
  int txBlockCount_ = 0;
  int32_t txModel_ = 0;
  int deviceIdHanded_ = -1;  // the device id handed to the host; -1 before its block was
  int lostBefore_ = 0;       // the host's count of messages that never left, before this block
  QTimer watchdog_;
  QObject notices_;  // the context of the notices posted from the host's callbacks
};

}  // namespace tnr::rackdata
