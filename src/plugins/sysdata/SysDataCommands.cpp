#include "plugins/sysdata/SysDataCommands.h"

#include <QStringList>

namespace tnr::rackdata {

QString CancelQuestion(int32_t model) {
  return QStringList{QStringLiteral("Are you sure you want to cancel?"),
                     QStringLiteral("This will discard the changes you made in Tonarium,"),
                     QStringLiteral("but you transmitted new data to the GT-") + QString::number(model) +
                         QLatin1Char('.'),
                     QStringLiteral("Click on 'Yes' to cancel anyway.")}
      .join(QStringLiteral("\r\n"));
}

SysDataCommands::SysDataCommands(RackdataState& state, SysDataView& view, SysDataMessages& messages)
    : state_(state), view_(view), messages_(messages) {
  state_.engine.SetView(&view_);
  state_.engine.SetMessages(&messages_);
}

SysDataCommands::~SysDataCommands() {
  state_.engine.SetView(nullptr);
  state_.engine.SetMessages(nullptr);
}

void SysDataCommands::FillFromHost() {
  state_.buffer.assign(kSysDataBufferSize, 0);
  for (int i = 0; i < kSysDataBufferSize; ++i) state_.buffer[static_cast<size_t>(i)] = state_.host.SysData(i);
}

void SysDataCommands::TransmitOrStop() {
  TransmitEngine& engine = state_.engine;
  if (engine.Running()) {
    engine.Stop();
    return;
  }
  if (!engine.StartTransmit(state_.currentModel)) return;
  view_.SetTransmitFace(TransmitFace::kTransmitting);
  view_.ShowTxWarning(true);
  view_.ShowTxProgress(true);
  transmitted_ = true;
}

void SysDataCommands::ReloadSysData() {
  FillFromHost();
  view_.RebuildPage();
}

void SysDataCommands::AskCancelSysData() {
  bool changed = false;
  for (int i = 0; i < kSysDataBufferSize && !changed; ++i)
    changed = state_.host.SysData(i) != state_.buffer[static_cast<size_t>(i)];
  if (transmitted_ && changed && !messages_.AskYesNo(RackbenchTitle(), CancelQuestion(state_.currentModel))) return;
  view_.CloseWindow();
}

void SysDataCommands::WriteBackSysData() {
  for (int i = 0; i < kSysDataBufferSize; ++i) state_.host.LetSysData(i, state_.buffer[static_cast<size_t>(i)]);
  view_.CloseWindow();
}

}  // namespace tnr::rackdata
