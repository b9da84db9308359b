#include "plugins/sysdata/TransmitEngine.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <cmath>
#include <span>

namespace tnr::rackdata {

namespace {
Q_LOGGING_CATEGORY(lcTransmit, "tonarium.rackdata.transmit")
}  // namespace

QString TxProgressText(int txBlock, int txBlockCount) {
  if (txBlockCount <= 0) return QStringLiteral("0%");
  const double x = static_cast<double>(txBlock * 100) / txBlockCount + 0.5;
  double r = std::floor(x);
  const double d = x - r;
  if (d > 0.5 || (d == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  return QString::number(static_cast<int>(r)) + QLatin1Char('%');
}

TransmitEngine::TransmitEngine(const plugins::HostObject& host, const SysDataBuffer& buffer)
    : host_(host), buffer_(buffer) {
  watchdog_.setSingleShot(true);
  watchdog_.setTimerType(Qt::PreciseTimer);
  watchdog_.setInterval(kWatchdogMs);
  QObject::connect(&watchdog_, &QTimer::timeout, [this] { WatchdogExpired(); });
}

QString TransmitEngine::DeviceIdText(int32_t model, const QString& id) {
  const QString unit = QStringLiteral("GT-") + QString::number(model);
  return QStringLiteral("The %1 now answers to device ID %2 only.\r\n").arg(unit, id) +
         QStringLiteral("Set the Device ID for the %1 under \"Connections\" in Tonarium to %2 as well: until "
                        "then the unit ignores what Tonarium sends it.")
             .arg(unit, id);
}

QString TransmitEngine::StoppedDeviceIdText(int32_t model, const QString& id) {
  return QStringLiteral("The transmission stopped after the device ID had been handed to the MIDI output: it still "
                        "reaches the GT-%1.\r\n")
             .arg(model) +
         DeviceIdText(model, id);
}

QString TransmitEngine::OutputLostText(int32_t model, int first, int count) {
  const QString unit = QStringLiteral("GT-") + QString::number(model);
  const QString blocks = first == count ? QStringLiteral("Block %1 of %2").arg(first).arg(count)
                                        : QStringLiteral("Blocks %1 to %2 of %3").arg(first).arg(count).arg(count);
  return QStringLiteral("Transmission stopped: the MIDI output was lost.\r\n") + blocks +
         QStringLiteral(" did not reach the %1. Transmit again once the output is back.").arg(unit);
}

bool TransmitEngine::StartTransmit(int32_t model) {
  if (txBlock_ != 0) return false;
  const int count = TxBlockCountOf(model);
  if (count == 0) return false;
  if (!host_.GTUpdate()) {
    // Switching the update link on opens the host's MIDI output; it is on only when that worked.
    host_.SetGTUpdate(true, model);
    const bool on = host_.GTUpdate();
    host_.SetGTUpdate(false, model);
    if (!on) return false;
  }
  txModel_ = model;
  deviceIdHanded_ = -1;
  SendBlock(TxBlockInOrder(model, 0));
  txBlockCount_ = count;
  txBlock_ = 1;
  if (view_) view_->SetTxProgress(TxProgressText(txBlock_, txBlockCount_));
  return true;
}

void TransmitEngine::SendNextBlock() {
  watchdog_.stop();
  if (txBlock_ > 0 && host_.MIDILost() != lostBefore_) {
    // The queue ran empty because the host dropped what waited: the block handed over last and
    // every one after it never reached the unit, the device id's among them.
    const int first = txBlock_;
    txBlock_ = 0;
    ShowIdle(true);
    Tell(OutputLostText(txModel_, first, txBlockCount_));
    return;
  }
  const bool ended = txBlock_ > 0 && txBlock_ >= txBlockCount_;
  if (txBlock_ > 0 && txBlock_ < txBlockCount_) {
    SendBlock(TxBlockInOrder(txModel_, txBlock_));
    ++txBlock_;
  } else {
    txBlock_ = 0;
  }
  if (txBlock_ == 0)
    ShowIdle(true);
  else if (view_)
    view_->SetTxProgress(TxProgressText(txBlock_, txBlockCount_));
  // Its block went last and has left whole: the unit now answers to this id only.
  if (ended)
    if (const std::optional<QString> notice = DeviceIdNotice()) Tell(*notice);
}

std::optional<QString> TransmitEngine::DeviceIdNotice(bool stopped) {
  const int sent = deviceIdHanded_;
  deviceIdHanded_ = -1;  // told once
  if (DeviceIdByte(txModel_) < 0 || sent < 0) return std::nullopt;
  // A host that cannot tell the id it uses gets the word all the same.
  const std::optional<int> used = host_.DeviceID(txModel_);
  if (used && *used == sent) return std::nullopt;
  QString id = host_.ValueText(sent, DeviceIdFormat(txModel_), txModel_);
  if (id.isEmpty()) id = QString::number(sent + 1);
  return stopped ? StoppedDeviceIdText(txModel_, id) : DeviceIdText(txModel_, id);
}

void TransmitEngine::Tell(const QString& text) {
  // Not from inside the host's drained-queue call: a message box there would hold up its queue.
  QTimer::singleShot(0, &notices_, [this, text] {
    if (messages_) messages_->Tell(RackdataTitle(), text);
  });
}

void TransmitEngine::QueueEmpty() {
  SendNextBlock();
  if (txBlock_ == 0 && view_) view_->SetTransmitFace(TransmitFace::kIdle);
}

void TransmitEngine::Stop() {
  watchdog_.stop();
  txBlock_ = 0;
  ShowIdle(false);
  // The device id's block, once handed to the host, still leaves: the unit takes the id all the
  // same. Told now, from the user's own command, before the window may close.
  if (const std::optional<QString> notice = DeviceIdNotice(true); notice && messages_)
    messages_->Tell(RackdataTitle(), *notice);
}

void TransmitEngine::Reset() {
  watchdog_.stop();
  txBlock_ = 0;
}

void TransmitEngine::WatchdogExpired() {
  watchdog_.stop();
  if (txBlock_ == 0) return;
  qCWarning(lcTransmit) << "no drained queue within" << kWatchdogMs << "ms of block" << txBlock_ - 1
                        << "of the" << QStringLiteral("GT-%1").arg(txModel_);
  txBlock_ = 0;
  ShowIdle(true);
  if (messages_) messages_->Tell(RackdataTitle(), NoDataText());
}

void TransmitEngine::SendBlock(int block) {
  const std::span<const uint8_t> buffer(buffer_);
  const int id = DeviceIdByte(txModel_);
  if (block == DeviceIdBlock(txModel_) && id >= 0 && static_cast<size_t>(id) < buffer.size())
    deviceIdHanded_ = buffer[size_t(id)];
  lostBefore_ = host_.MIDILost();
  for (const TxMessage& m : TxBlockMessages(txModel_, block)) {
    if (m.first < 0 || m.count <= 0 || static_cast<size_t>(m.first + m.count) > buffer.size()) {
      qCCritical(lcTransmit) << "block" << block << "of the" << QStringLiteral("GT-%1").arg(txModel_)
                             << "reads outside the working copy";
      continue;
    }
    QByteArray data(m.DataSize(), '\0');
    if (m.nibbles) {
      SplitNibbles(std::span(reinterpret_cast<uint8_t*>(data.data()), static_cast<size_t>(data.size())), buffer,
                   m.first, m.count);
    } else {
      const auto bytes = buffer.subspan(static_cast<size_t>(m.first), static_cast<size_t>(m.count));
      std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(data.data()));
    }
    host_.MIDISendEx(m.address, data, txModel_);
  }
  watchdog_.start();
}

void TransmitEngine::ShowIdle(bool progressToo) {
  if (!view_) return;
  view_->ShowTxWarning(false);
  if (progressToo) view_->ShowTxProgress(false);
  view_->SetTransmitFace(TransmitFace::kIdle);
}

}  // namespace tnr::rackdata
