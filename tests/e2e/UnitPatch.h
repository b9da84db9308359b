#pragma once
// What the end-to-end tests ask of the simulated unit's temporary patch, and the few user gestures
// the editor's tests share.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include <cstdint>
#include <span>
#include <string>

#include "midi/MidiLog.h"
#include "model/ModelCodes.h"
#include "model/PatchLayout.h"
#include "SimProcess.h"

namespace tnr::e2e {

// A patch file of each model from the field.
inline const char* FixtureOf(int32_t model) {
  switch (model) {
    case kGT3: return "gt3/patch-650-1.syx";
    case kGT5: return "gt5/patch-654-1.syx";
    case kGT6: return "gt6/patch-898-1.syx";
    case kGT8: return "gt8/patch-1241-1.syx";
    default: return "gt10/patch-2045-1.syx";
  }
}

// Bytes in hex, two upper-case digits each.
inline std::string HexText(std::span<const uint8_t> bytes) {
  std::string s;
  for (uint8_t b : bytes) s += HexByte(b);
  return s;
}

// The unit keeps its own value of the one GT-8 byte that no send carries: hex texts of a patch
// show it as "..".
inline std::string WithoutUnsent(std::string hex, int32_t model) {
  if (model == kGT8 && hex.size() >= 2 * 523) hex.replace(2 * 522, 2, "..");
  return hex;
}

// The patch as the unit should hold it, in hex.
inline std::string UnitHex(std::span<const uint8_t> bytes, int32_t model) {
  return WithoutUnsent(HexText(bytes.first(static_cast<size_t>(LastByteOf(model)) + 1)), model);
}

// Asks until the unit's temporary patch holds `want` (live values go out on the link's timer; a
// GT-5 takes its whole patch through the send queue at each change, which takes a while).
inline std::string TempPatch(SimProcess& sim, const std::string& query, const std::string& want, int32_t model) {
  QElapsedTimer t;
  t.start();
  std::string got;
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    got = WithoutUnsent(sim.Ask(query), model);
    if (got == want) break;
    QThread::msleep(20);
  } while (t.elapsed() < 30000);
  return got;
}

// The bytes of the temporary patch that still differ from `want`; empty when none.
inline std::string TempPatchDiff(SimProcess& sim, const std::string& query, const std::string& want, int32_t model) {
  const std::string got = TempPatch(sim, query, want, model);
  if (got.size() != want.size()) return "the unit answered " + got;
  std::string diff;
  for (size_t i = 0; i < want.size(); i += 2)
    if (got.compare(i, 2, want, i, 2) != 0)
      diff += "byte " + std::to_string(i / 2) + ": " + got.substr(i, 2) + " not " + want.substr(i, 2) + "; ";
  return diff;
}

// Lets the program's timers run for `ms` milliseconds.
inline void Wait(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline void MoveOver(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

}  // namespace tnr::e2e
