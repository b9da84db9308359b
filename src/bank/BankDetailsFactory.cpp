/*
 * Builds the details panel of each bank window and the sub-windows opened from its info buttons.
 * The factory derives one set of panel services from the program's services, and its callbacks
 * capture the factory itself, so the factory must outlive every panel it made. Install points the
 * window services at Make, and Make pairs each panel with a PatchDetailsView that fills it.
 * Buttons 0 and 1 always get the same two windows; other buttons try the supplied maker first,
 * then the step windows.
 */
#include "bank/BankDetailsFactory.h"

#include "bank/GlobalsForm.h"
#include "bank/PatchDetailsView.h"
#include "bank/PatchInfoForm.h"
#include "bank/StepWindow.h"
#include "bank/SyxForm.h"
#include "midi/MidiPort.h"

namespace tnr {

namespace {

// The panel of a bank window together with the window's side of it, which lives exactly as long
// as the panel it fills.
class WindowDetails : public SyxDetails {
 public:
  WindowDetails(SyxDetailsServices& services, SyxForm& window, const ValueFormatter& formatter,
                QWidget* parent)
      : SyxDetails(services, window.Document(), parent),
        view_(window.Document(), *this, window.Commands(), formatter,
              [&window](int32_t model) { window.ShowImportedFrom(model); }) {
    // SetUp runs only after both the base panel and view_ exist, since view_ was given *this.
    view_.SetUp();
  }

 private:
  PatchDetailsView view_;
};

}  // namespace

int32_t PortStatesOf(const MidiPorts& ports) {
  // An open input with a closed or absent output gives 1; both open give 3.
  int32_t state = 0;
  if (ports.input && ports.input->State() != PortState::kClosed) state |= 1;
  if (ports.output && ports.output->State() != PortState::kClosed) state |= 2;
  return state;
}

BankDetailsFactory::BankDetailsFactory(BankDetailsServices services)
    : services_(std::move(services)),
      panel_{services_.themes, services_.font, [this] { return PortStatesOf(services_.ports); },
             [this](int32_t topic) {
               if (services_.showHelp) services_.showHelp(topic);
             },
             [this](int32_t button, QWidget* owner) { return MakeSubWindow(button, owner); }} {
  // Without a hover, steps_ stays null and buttons past 1 that patchSubWindows leaves unhandled
  // get nullptr.
  if (services_.hover)
    steps_ = std::make_unique<StepWindowServices>(
        StepWindowServices{services_.themes, services_.font, *services_.hover, panel_.showHelp});
}

BankDetailsFactory::~BankDetailsFactory() = default;

void BankDetailsFactory::Install(SyxFormServices& windows) {
  windows.makeDetails = [this](SyxForm& window, QWidget* parent) { return Make(window, parent); };
  windows.showHelp = panel_.showHelp;
}

BankDetailsPanel* BankDetailsFactory::Make(SyxForm& window, QWidget* parent) {
  return new WindowDetails(panel_, window, services_.formatter, parent);
}

std::unique_ptr<InfoSubWindow> BankDetailsFactory::MakeSubWindow(int32_t button, QWidget* owner) {
  switch (button) {
    case 0:
      return std::make_unique<PatchInfoForm>(services_.themes, services_.font, services_.userInfo,
                                             panel_.showHelp, owner);
    case 1:
      return std::make_unique<GlobalsForm>(services_.themes, services_.font, services_.formatter,
                                           panel_.showHelp, owner);
    default:
      if (services_.patchSubWindows)
        if (std::unique_ptr<InfoSubWindow> w = services_.patchSubWindows(button, owner)) return w;
      // A patchSubWindows result of nullptr falls through to the step windows.
      return steps_ ? MakeStepWindow(*steps_, button, owner) : nullptr;
  }
}

}  // namespace tnr
