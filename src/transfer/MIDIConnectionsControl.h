#pragma once
#include <array>
#include <memory>
#include <vector>

#include <QRect>

#include "transfer/MidiConnections.h"
#include "foundation/DetailPanel.h"

class QListWidget;
class QLabel;

namespace tnr {

class Button;
class CheckGlyph;
class CheckLabel;
class Heading;
class HoverCapture;
class HoverHost;
class HSlider;
class ValueFormatter;
struct ProgramFont;
struct Themes;

// The program-wide objects the MIDI connections panel works on.
struct MidiConnectionsContext {
  MidiLink& link;
  MidiSettings& settings;
  MidiLog& log;
  SystemDataStore& systemData;
  SettingsStore& store;
  const ValueFormatter& formatter;
  const ProgramFont& font;
  const Themes& themes;
  HoverCapture& hover;
};

// The panel of the MIDI settings in the main window: the input and output port lists, the device
// ids, the channels, the pedal controllers and the switches, applied by OK and dropped by Cancel.
// Its rules are MidiConnections'; the panel shows them and passes the user's actions on.
class MIDIConnectionsControl : public DetailPanel {
  Q_OBJECT

 public:
  // Design size of the panel and the top of its button strip, in twips; the panel grows wider
  // where the program font needs it.
  static constexpr int32_t kWidth = 9255;
  static constexpr int32_t kHeight = 4860;
  static constexpr int32_t kLineY = 4320;

  explicit MIDIConnectionsControl(const MidiConnectionsContext& context, QWidget* parent = nullptr);
  ~MIDIConnectionsControl() override;

  void RefreshLists();
  // Ends the panel as Cancel does.
  void Abort() override;

  MidiConnections& Rules() { return rules_; }
  QListWidget* List(bool input) const { return input ? list1_ : list2_; }
  HSlider* Slider(MidiConnections::Slider s) const { return sliders_[s]; }
  // The picture and caption of choice `index` of an option (the device-id row has six).
  CheckGlyph* Picture(MidiConnections::Option o, int index = 0) const;
  CheckLabel* Caption(MidiConnections::Option o, int index = 0) const;
  Button* OkButton() const { return okButton_; }
  Button* CancelButton() const { return cancelButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowLists();
  void ShowDeviceSlider();
  void Layout();

  MidiConnectionsContext context_;
  MidiConnections rules_;
  std::vector<Heading*> headings_;
  QListWidget* list1_;
  QListWidget* list2_;
  QLabel* noPorts_;
  // The boxes around the groups, in pixels.
  std::array<QRect, 8> frames_;
  std::array<HSlider*, MidiConnections::kSliderCount> sliders_{};
  std::array<MidiConnections::OptionParts, MidiConnections::kOptionCount> parts_;
  std::vector<QLabel*> labels3_;
  Button* okButton_;
  Button* cancelButton_;
  // After the option objects it serves, so that it goes first.
  std::unique_ptr<HoverHost> hoverHost_;
};

// Registers the connections panel under its name, made over the program's MIDI objects.
void RegisterMidiPanels(PanelRegistry& registry, const MidiConnectionsContext& context);

}  // namespace tnr
