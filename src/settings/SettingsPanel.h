#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "controls/Twips.h"
#include "settings/SettingsPanelRules.h"
#include "foundation/DetailPanel.h"

namespace tnr {

class Button;
class CheckGlyph;
class CheckLabel;
class Heading;
class HoverCapture;
class HoverHost;
class Registry;
struct ProgramFont;
struct Themes;

// The program-wide objects every settings panel works with.
struct SettingsPanelServices {
  Registry& registry;
  const ProgramFont& font;
  const Themes& themes;
  HoverCapture& hover;
  std::function<void(int32_t topic)> showHelp;  // the help page of a topic
};

// The kinds of control a panel gives the program font and its size.
enum PanelFontKind : unsigned {
  kLabelsFont = 1,
  kListsFont = 2,     // folder, file and item lists
  kTextBoxesFont = 4,
};

// The frame every settings panel of the main window shares: its size in twips, the shaded band
// of OK and Cancel below the separator line, the shaded group boxes, the program font, hover,
// press and click of the option pictures and their captions, and help on a right click. The panel
// owns its rules; each close path of the rules ends the panel with Finished, once, as its last act.
class SettingsPanel : public DetailPanel {
  Q_OBJECT

 public:
  ~SettingsPanel() override;

  // As Cancel.
  void Abort() override;

  Button* OkButton() const { return okButton_; }
  Button* CancelButton() const { return cancelButton_; }
  int32_t LineY() const { return lineY_; }
  const std::vector<TwipsRect>& Frames() const { return frames_; }

 protected:
  // widthTwips x heightTwips, the separator at lineY.
  SettingsPanel(const SettingsPanelServices& services, std::unique_ptr<SettingsPanelRules> rules, int32_t widthTwips,
                int32_t heightTwips, int32_t lineY, QWidget* parent);

  const SettingsPanelServices& Services() const { return services_; }
  SettingsPanelRules& PanelRules() { return *rules_; }

  Heading* AddHeading(const char* text, int32_t left, int32_t top, int32_t width);
  // A group box, shaded by the paint.
  void AddFrame(const TwipsRect& frame) { frames_.push_back(frame); }
  // Moves the separator, and with it the top of the band, when the panel lays itself out anew.
  void SetLineY(int32_t y) {
    lineY_ = y;
    update();
  }
  // A line across the panel, drawn as the separator is.
  void AddLine(int32_t y) { lines_.push_back(y); }
  // One choice of an option: its picture at (left, top) and its caption beside it, added to the
  // option's parts; a right click on either shows the help topic.
  void AddChoice(OptionParts& parts, int32_t left, int32_t top, const char* caption, int32_t helpTopic);
  // OK and Cancel at the bottom right, in the band.
  void AddOkCancel();
  // A right-button release over the control (a list's or text box's viewport too) shows the topic.
  void SetHelpTopic(QWidget* control, int32_t topic);
  // The program font on the panel and its controls of the given kinds, with its size; bold stays
  // as designed. The skinned controls take it too.
  void ApplyFont(unsigned kinds);
  // Lights, presses and clicks the options' choices, after the rules have bound them.
  void WatchOption(const OptionParts& parts, cCheckRadio& option);
  void ShowHelp(int32_t topic) const;

  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Choice {
    CheckGlyph* picture;
    CheckLabel* caption;
    cCheckRadio* option;
    int16_t index;
  };

  SettingsPanelServices services_;
  std::unique_ptr<SettingsPanelRules> rules_;
  int32_t lineY_;
  std::vector<TwipsRect> frames_;
  std::vector<int32_t> lines_;
  std::vector<Choice> choices_;
  std::map<const QObject*, int32_t> helpTopics_;
  Button* okButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  // After the rules, whose option objects it lights: it goes first.
  std::unique_ptr<HoverHost> hoverHost_;
};

}  // namespace tnr
