#pragma once
// What the EQ library keeps while it is loaded: its root object holds one and hands it to every
// `PlugIn` it makes, so that one object finds what an earlier one left (the window, the host font,
// the model and its patch bytes). The window reads the model's addresses and the patch cache here.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "plugins/common/ModuleState.h"
#include "plugins/eq/EQModel.h"
#include "plugins/eq/EQWindow.h"

namespace tnr::curvex {

// Patch bytes 0..1692, indexed as the bank window's Data(i).
inline constexpr int kPatchCacheSize = 1693;

struct CurvexState : plugins::ModuleState {
  // Set by Owner from the bank window's model; all 0 for a model the plug-in does not know.
  int32_t ModelCode = 0;
  int32_t FreqOffset = 0;    // added to a mid-band frequency value before it indexes FreqTable
  int32_t EQAddress = 0;     // the patch EQ's switch byte on the unit
  int32_t Slot1Address = 0;  // switch byte and first SEQ value of the slot of section set 1
  int32_t SEQ1Address = 0;
  int32_t Slot2Address = 0;  // the same for section set 2 (GT-8, GT-10)
  int32_t SEQ2Address = 0;
  uint8_t SEQType = 0;       // the effect-type code of the SEQ in the model's effect slot
  // The patch bytes the plug-in works on, copied by Owner; every other byte stays 0.
  std::array<uint8_t, kPatchCacheSize> PatchCache{};
  int16_t LiveEditIndex = -1;  // the control selected for pedal editing; -1 none
  uint8_t RestoreMask = 0;     // the sections to send back to the unit: 1 EQ, 2 set 1, 4 set 2

  // Built when a `PlugIn` is made.
  EQTables tables;
  double HalfPi = 0;  // the rotary knob's angles
  double TwoPi = 0;
  QString helpFile;  // the library's help file

  // The one window; made by the first of Center, Title, Start, dropped by Quit.
  std::unique_ptr<EQWindow> EQForm;
  // How the window is made; empty: the library's own. Tests put a fake here.
  std::function<std::unique_ptr<EQWindow>(CurvexState&)> makeWindow;
};

// The patch cache as the host's editor link takes it: all 1693 bytes.
inline QByteArray PatchCacheBytes(const CurvexState& state) {
  return QByteArray(reinterpret_cast<const char*>(state.PatchCache.data()), kPatchCacheSize);
}

}  // namespace tnr::curvex
