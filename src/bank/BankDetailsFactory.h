#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bank/SyxDetails.h"

namespace tnr {

class HoverCapture;
class SyxForm;
class ValueFormatter;
struct MidiPorts;
struct StepWindowServices;
struct SyxFormServices;

// The lamp's state of the ports: 1 when the input is open or started, plus 2 when the output is.
int32_t PortStatesOf(const MidiPorts& ports);

// What the details panels of all bank windows use of the program: one object each, owned by the
// application, living as long as the windows.
struct BankDetailsServices {
  const Themes& themes;
  const ProgramFont& font;
  const ValueFormatter& formatter;
  const MidiPorts& ports;           // read at every tick of a window's lamp
  // Shows a help topic (right clicks on the panel's and the sub-windows' controls).
  std::function<void(int32_t topic)> showHelp = [](int32_t) {};
  // The user's default file information ("My info" of the file information window).
  std::function<std::string()> userInfo = [] { return std::string(); };
  // The sub-windows of info buttons 2 (harmonist) and 3 (auto riff); empty or nullptr: the
  // program's own, when there is a hover.
  std::function<std::unique_ptr<InfoSubWindow>(int32_t button, QWidget* owner)> patchSubWindows;
  // The program's hover of check boxes, which the harmonist and auto-riff windows light their FX
  // choice with; nullptr: those windows are not opened.
  HoverCapture* hover = nullptr;
};

// Makes the details panel of every bank window: the panel with the window's side of it (which
// fills it from the current patch and carries out what the user does in it), the file
// information window on info button 0 and the system settings window on button 1. The program
// makes one and hands it to its bank windows with Install.
class BankDetailsFactory {
 public:
  explicit BankDetailsFactory(BankDetailsServices services);
  ~BankDetailsFactory();
  BankDetailsFactory(const BankDetailsFactory&) = delete;
  BankDetailsFactory& operator=(const BankDetailsFactory&) = delete;

  // Every bank window made with `windows` from now on gets its panel from this factory, and the
  // help of its own controls from the same help.
  void Install(SyxFormServices& windows);
  // The panel of `window`, a child of `parent`.
  BankDetailsPanel* Make(SyxForm& window, QWidget* parent);
  // The sub-window of info button 0 to 3, or nullptr.
  std::unique_ptr<InfoSubWindow> MakeSubWindow(int32_t button, QWidget* owner);

 private:
  BankDetailsServices services_;
  SyxDetailsServices panel_;
  std::unique_ptr<StepWindowServices> steps_;
};

}  // namespace tnr
