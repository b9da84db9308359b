#pragma once
#include <QPixmap>
#include <QString>
#include <cstdint>

#include "files/FileBuffer.h"
#include "files/UserMessages.h"
#include "midi/LinkTimer.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"

class QLabel;
class QPainter;
class QWidget;

namespace tnr {

// The program's objects the transfer panels work with; the application owns them.
struct TransferServices {
  MidiLink& link;
  MidiInput& input;
  FileBuffer& buffer;
  MidiSettings& settings;
  SettingsStore& store;
  UserMessages& messages;
  TimerFactory& timers;
  const Themes& themes;
  const ProgramFont& font;
};

// The unit's Parameter button as the instructions show it: a dark arrow pointing right, 8 by 8
// pixels on a see-through ground.
QPixmap ArrowPicture();

// A label of a panel, named as the panel's parts are named, showing the text as it is.
QLabel* AddLabel(QWidget* panel, const char* name, const QString& text);

// The program font's face, size, italic, underline and strikethrough on the panel and on its
// labels and lists; the weight stays.
void ApplyPanelFont(QWidget* panel, const ProgramFont& font);

// Positions in twips of a panel, as whole pixels.

// How many pixels wider than its design width a panel must be for its labels to show whole,
// with the margin of the design on the right.
int ExtraWidth(const QWidget* panel, int32_t designWidth);

// The band above a separator line, shaded in the theme's menu colours from top to bottom, and
// the line itself.
void PaintBand(QPainter& painter, int32_t widthTwips, int32_t top, int32_t bottom, const Themes& themes);
// A frame shaded from white at its top to the theme's panel colour at its bottom, with a grey
// outline.
void PaintFrame(QPainter& painter, int32_t left, int32_t top, int32_t width, int32_t height, const Themes& themes);

// The two panels a bank window starts (loading one patch, sending a bank) have their buttons in
// a shaded band over a separator and the rest in a frame below it. `extra` is how many pixels
// wider than designed the panel is.
void PlaceBandButtons(QWidget* left, QWidget* right, int extra);
void PaintBandedPanel(QWidget& panel, const Themes& themes, int extra, int32_t frameHeight);

}  // namespace tnr
