/*
 * Builds the texts of the window's confirmation boxes and carries out its Transmit, Restore,
 * Cancel, Close and Exit commands on the shared working copy. While a SysDataCommands lives, the
 * engine reports to its view and message sink. FillFromHost must succeed before Transmit or Exit
 * will use the buffer. Each transmission adds its model to transmittedTo_, which the Cancel
 * questions name. Close asks about untransmitted changes and then hands over to Cancel.
 */
#include "plugins/sysdata/SysDataCommands.h"

#include <QStringList>
#include <algorithm>

namespace tnr::rackdata {

namespace {

// The separator between the lines of every box text built below.
const QString kCrLf = QStringLiteral("\r\n");
const QString kAreYouSure = QStringLiteral("Are you sure you want to cancel?");
const QString kCancelAnyway = QStringLiteral("Click on 'Yes' to cancel anyway.");

QString Unit(int32_t model) { return QStringLiteral("GT-") + QString::number(model); }

// "GT-8", "GT-8 and the GT-10", "GT-3, the GT-8 and the GT-10".
QString Units(const std::vector<int32_t>& models) {
  QString out;
  for (size_t i = 0; i < models.size(); ++i) {
    // Only the last name gets " and the "; with two models the second name is the last one.
    if (i > 0) out += i + 1 == models.size() ? QStringLiteral(" and the ") : QStringLiteral(", the ");
    out += Unit(models[i]);
  }
  return out;
}

}  // namespace

QString CancelQuestion(int32_t model) { return CancelQuestion(std::vector<int32_t>{model}); }

QString CancelQuestion(const std::vector<int32_t>& models) {
  return QStringList{kAreYouSure, QStringLiteral("This will discard the changes you made in Tonarium,"),
                     QStringLiteral("but you transmitted new data to the ") + Units(models) + QLatin1Char('.'),
                     kCancelAnyway}
      .join(kCrLf);
}

QString DiscardQuestion() {
  return QStringList{kAreYouSure, QStringLiteral("This will discard the changes you made in Tonarium."), kCancelAnyway}
      .join(kCrLf);
}

QString StopQuestion(int32_t model, const QString& command) {
  return QStringList{QStringLiteral("The transmission to the ") + Unit(model) + QStringLiteral(" has not finished."),
                     QStringLiteral("If it stops now, the unit keeps only part of the new data."),
                     QStringLiteral("Stop the transmission and ") + command + QLatin1Char('?')}
      .join(kCrLf);
}

// The sentence about the running transmission comes first, then the whole Cancel question on the
// following lines.
QString StopAndCancelQuestion(int32_t model, const std::vector<int32_t>& models) {
  return QStringLiteral("The transmission to the ") + Unit(model) +
         QStringLiteral(" has not finished: Cancel stops it, and the unit keeps only part of the new data.") + kCrLf +
         CancelQuestion(models);
}

QString ReadFailedText() {
  return QStringLiteral("The system data could not be read from Tonarium.") + kCrLf +
         QStringLiteral("Nothing can be transmitted to the unit or written back from here.");
}

SysDataCommands::SysDataCommands(RackdataState& state, SysDataView& view, SysDataMessages& messages)
    : state_(state), view_(view), messages_(messages) {
  // The engine reports progress and raises its boxes here; the destructor detaches both, so the
  // engine is left with no view or sink once these commands are gone.
  state_.engine.SetView(&view_);
  state_.engine.SetMessages(&messages_);
}

SysDataCommands::~SysDataCommands() {
  state_.engine.SetView(nullptr);
  state_.engine.SetMessages(nullptr);
}

bool SysDataCommands::FillFromHost() {
  // Zeroed and marked unread before the loop: a failure part way leaves a partly filled copy that
  // counts as unread, and asRead_ is left as it was.
  state_.buffer.assign(kSysDataBufferSize, 0);
  copyRead_ = false;
  for (int i = 0; i < kSysDataBufferSize; ++i) {
    const std::optional<uchar> b = state_.host.TrySysData(i);
    // A byte that did not come is not the unit's: the copy holds nothing to send or keep.
    if (!b) return false;
    state_.buffer[static_cast<size_t>(i)] = *b;
  }
  // The snapshot that Changed() compares the copy against.
  asRead_ = state_.buffer;
  copyRead_ = true;
  return true;
}

void SysDataCommands::TransmitOrStop() {
  TransmitEngine& engine = state_.engine;
  // The same button stops a running transmission.
  if (engine.Running()) {
    engine.Stop();
    return;
  }
  if (!copyRead_) {
    messages_.Tell(RackdataTitle(), ReadFailedText());
    return;
  }
  // When the engine refuses to start, the face, the panels and transmittedTo_ all stay as they
  // were.
  if (!engine.StartTransmit(state_.currentModel)) return;
  view_.SetTransmitFace(TransmitFace::kTransmitting);
  view_.ShowTxWarning(true);
  view_.ShowTxProgress(true);
  // Each model is recorded once, at its first transmission, so the Cancel question lists the
  // models in that order.
  if (std::find(transmittedTo_.begin(), transmittedTo_.end(), engine.TxModel()) == transmittedTo_.end())
    transmittedTo_.push_back(engine.TxModel());
}

bool SysDataCommands::StopFirst(const QString& command) {
  TransmitEngine& engine = state_.engine;
  if (!engine.Running()) return true;
  // No leaves the transmission running, and the caller drops its command.
  if (!messages_.AskYesNo(RackdataTitle(), StopQuestion(engine.TxModel(), command))) return false;
  engine.Stop();
  return true;
}

void SysDataCommands::ReloadSysData() {
  // The remaining blocks would send the restored values: the unit would end with a mix.
  if (!StopFirst(QStringLiteral("restore"))) return;
  // The page is rebuilt either way, from whatever the copy now holds.
  if (!FillFromHost()) messages_.Tell(RackdataTitle(), ReadFailedText());
  view_.RebuildPage();
}

void SysDataCommands::AskCancelSysData() {
  TransmitEngine& engine = state_.engine;
  if (engine.Running()) {
    // Yes stops the transmission and closes; No leaves both the transmission and the window as
    // they are.
    if (!messages_.AskYesNo(RackdataTitle(), StopAndCancelQuestion(engine.TxModel(), transmittedTo_))) return;
    engine.Stop();
  } else if (Transmitted() && !messages_.AskYesNo(RackdataTitle(), CancelQuestion(transmittedTo_))) {
    return;
  }
  view_.CloseWindow();
}

void SysDataCommands::AskCloseSysData() {
  // A transmission asks its own question, which covers the changes too.
  if (!state_.engine.Running() && !Transmitted() && Changed() &&
      !messages_.AskYesNo(RackdataTitle(), DiscardQuestion()))
    return;
  AskCancelSysData();
}

void SysDataCommands::WriteBackSysData() {
  if (!StopFirst(QStringLiteral("exit"))) return;
  // A copy that was not read is not written, yet the window still closes.
  if (copyRead_)
    for (int i = 0; i < kSysDataBufferSize; ++i) state_.host.LetSysData(i, state_.buffer[static_cast<size_t>(i)]);
  view_.CloseWindow();
}

}  // namespace tnr::rackdata
