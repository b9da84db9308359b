#pragma once
#include <QString>

#include "foundation/SystemInfo.h"

class QFont;
class QWidget;

namespace tnr {

// The menu font as Qt reports it, at the resolution of the window's screen.
MenuFontFacts MenuFontFactsOf(const QFont& font, int pixelsPerInch);

// Fills the program font from the menu font (called once, when the start-up status window
// loads); window gives the screen resolution, the primary screen's when it is null.
void GetSystemFont(ProgramFont& font, const QWidget* window);

// The program font's face, italic, underline and strikethrough over a font; its size and weight
// stay, so that a text designed large or bold keeps that.
QFont WithProgramFont(QFont base, const ProgramFont& font);

// Puts the program font on a window and on its labels, lists, text boxes, push buttons and combo
// boxes (also inside frames and group boxes), except the one named leaveOut. Other widgets
// (pictures, frames, check boxes, skinned controls) keep their fonts.
void SetFormFont(QWidget* form, const ProgramFont& font, const QString& leaveOut = {});

}  // namespace tnr
