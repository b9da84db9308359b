#pragma once
// The host's program font as a plug-in library keeps it, and its one use: the window's labels
// and push buttons take its face and style, never its size or weight.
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

// A text in Windows-1252, as the program keeps font names; a character it lacks becomes "?".
std::string AnsiOf(const QString& text);

}  // namespace tnr::plugins
