#pragma once
// What the EQ window does, without its widgets: the section bytes of the patch EQ and of the SEQ
// effects of the handled slots, their response curves, the switches and selectors, the live sends
// of every change (a GT-5 gets its whole patch), the pedal editing, the plot scale and readout, and
// Restore, Cancel and OK. The window shows what these rules hold and hands them the user's actions.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "plugins/eq/CurvexState.h"
#include "plugins/eq/EQModel.h"

namespace tnr::curvex {

// The window's value controls: LevelSlider (four gains), FreqSlider (two mid frequencies,
// GT-3/GT-5/GT-6), QSlider1 (two Q values), HSliderGT8 (low cut, two mid frequencies, high cut,
// GT-8/GT-10) and GainKnob (the level).
enum class EQControl { Level, Freq, Q, Cut, Gain };

struct ControlKnob {
  EQControl control = EQControl::Level;
  int knob = 0;
  bool operator==(const ControlKnob&) const = default;
};

// The answers to the question of the close box and Esc after the user changed something.
enum class CloseAnswer {
  kKeep,     // write the changes into the patch (OK)
  kDiscard,  // send the patch's own values back (Cancel)
  kStay,     // the window stays open
};

// What the rules ask of the window.
class EQView {
 public:
  virtual ~EQView() = default;
  // Puts a value on a control without raising its change.
  virtual void ShowValue(ControlKnob c, int value) = 0;
  // The switches, selectors and curve buttons take the pictures of the rules' state.
  virtual void ShowPictures() = 0;
  // The plot is redrawn 150 ms after the last of a burst of changes.
  virtual void StartPlotTimer() = 0;
  virtual void DrawPlot() = 0;
  virtual void ShowSlotInUse(const QString& text) = 0;
  // The restore dialog over the window, offering the sections of `offered`; the sections chosen,
  // 0 when it was cancelled.
  virtual uint8_t AskRestoreMask(uint8_t offered) = 0;
  virtual void CloseWindow() = 0;
  // The question of the close box and Esc, with the buttons Yes, No and Cancel.
  virtual CloseAnswer AskKeepChanges(const QString& text) = 0;
  // Blinks (toggle) or clears the highlight of a control's value.
  virtual void HighlightControl(ControlKnob c, bool toggle) = 0;
  virtual void SetLEDTimer(bool on) = 0;
};

class EQRules {
 public:
  static constexpr int kMaxBytes = 11;
  using SetBytes = std::array<uint8_t, kMaxBytes>;

  EQRules(CurvexState& state, EQView& view);

  // As the window loads: the shelf defaults, section set 0 edited, no curve shown.
  void Load();
  // Reads the three section sets from the patch cache, puts set 0 on the controls, keeps the
  // opening curves and chooses the curves shown.
  void Setup();

  bool TwoSlots() const;  // GT-8, GT-10
  int ByteCount() const { return TwoSlots() ? 11 : 9; }
  int maxLiveEditControl() const { return TwoSlots() ? 10 : 8; }
  bool SlotHoldsSEQ() const;  // set 1 or set 2 holds the SEQ type

  // The section bytes as edited.
  SetBytes EQBytes{}, SEQ1Bytes{}, SEQ2Bytes{};
  uint8_t Slot1Type = 0;
  uint8_t Slot2Type = 255;
  int EditSet = 0;
  SetSwitches SetOn{};
  SectionSet LowSection{}, MidSection1{}, MidSection2{}, HighSection{};
  Curves curves;
  std::array<bool, kCurveRows> CurveShown{};
  bool ShowOpening = false;
  std::array<bool, 4> GraphOn{};  // the curve buttons' pictures: on or off

  SetBytes& BytesOf(int set);
  const SetBytes& BytesOf(int set) const;

  void ReadEQSection(bool show);
  void ReadSEQ1Section(bool show);
  void ReadSEQ2Section(bool show);
  // Puts the bytes of a set on the controls.
  void ShowSetValues(int set);

  // Selector, switches and curve buttons pressed.
  void PressSelector(int index);
  void PressEqOn();
  void PressSeqOn();
  void PressSEQ2On();
  void PressCurveButton(int index);

  // A control moved by the user: byte, model, plot and live send.
  void Change(ControlKnob c, int value);
  void PlotTimerFired();

  // The control that holds byte k of a set, and the byte a control holds.
  ControlKnob ControlOf(int k) const;
  std::optional<int> ByteOf(ControlKnob c) const;
  int MaxOf(ControlKnob c) const;
  // The control of a pedal-editing index; none outside the order.
  std::optional<ControlKnob> LiveControl(int index) const;

  // Pedal editing.
  void ToggleKnob();
  void RestoreKnob();
  void SetKnob(int v);
  void GTedit_Click(bool toggle);

  // The unit address of byte k of a section set (not GT-5).
  int32_t AddressOf(int set, int k) const;

  // The plot.
  int PlotScale() const;
  // The readout of a click at x pixels of the plot; empty when it shows nothing.
  QString Readout(int x) const;
  static QString FormatDB(float v);
  QString SlotName(bool second) const;
  QString SlotInUseText(bool second) const;

  // Restore, Cancel, OK.
  uint8_t RestoreOffer() const;
  void AskRestore();
  void ResendOpeningValues(bool show, bool asStored);
  void CancelEdit();
  void ApplyToPatch();
  // The close box or Esc: closes when the unit holds the patch's own values (nothing was sent
  // since the window opened, or Restore sent back every set that was), else the user chooses
  // between OK, Cancel and going on.
  void CloseAsked();
  static QString KeepChangesQuestion();
  void SendWholePatchGT5(bool asStored = false);

 private:
  void SetModelByte(int set, int k, int v);
  void SelectSet(int index);
  void ReadSlot(int set, bool show);
  void Compute(int index);
  void SendSwitch(int set, int value);
  void WriteBack(int i, int j, uint8_t b);
  void WriteSwitch(int i, int j, bool on, uint8_t stored);

  CurvexState& state_;
  EQView& view_;
  static constexpr uint8_t SetBit(int set) { return static_cast<uint8_t>(1u << set); }

  // The sets (bit 1 EQ, 2 SEQ 1, 4 SEQ 2, as the restore mask) of which a value or a switch went
  // to the unit since the window opened or Restore sent them back as stored.
  uint8_t moved_ = 0;
};

// addr + n in Roland addresses: each of the four address bytes holds seven bits, so an offset that
// passes 7Fh carries into the next byte, as the unit counts.
int32_t RolandAdd(int32_t addr, int n);

}  // namespace tnr::curvex
