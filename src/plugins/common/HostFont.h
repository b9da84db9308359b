#pragma once
// The host's program font as a plug-in library keeps it, and its uses: a window's labels take its
// face and style, never its size or weight, which the window designs; the host's skinned controls
// on it (push buttons, knobs, faders) take its size as well, as in the program's own windows.
#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace tnr::plugins {

struct HostFont {
  int32_t FontFamily = 0;  // the character set; Qt fonts carry none, so it is kept and not applied
  QString FontName;
  float FontSize = 0;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikethrough = false;
};

// The face, italic, underline and strikethrough of the host font on the window and on its labels
// and `Button`s. Sizes and weights stay as the window designs them, and every other control (text
// boxes, lists, pictures) keeps its own font.
void ApplyHostFont(QWidget* form, const HostFont& font);

// The host's skinned controls on the window (push buttons, knobs, faders) take the host font as
// they take the program font in the host's own windows: its face, size and style on the control
// and its labels; the weight stays.
void ApplyHostFontToControls(QWidget* form, const HostFont& font);

// A text in Windows-1252, as the program keeps font names; a character it lacks becomes "?".
std::string AnsiOf(const QString& text);

}  // namespace tnr::plugins
