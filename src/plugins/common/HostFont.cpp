/*
 * Converts the host's font to the program's form, with the name turned into Windows-1252 bytes,
 * and puts it on a plug-in window. The skinned controls take it through their own ApplyFont.
 * Otherwise the window, its labels and its buttons take it, while every other child is pinned to
 * the font it has.
 */
#include "plugins/common/HostFont.h"

#include <QFont>
#include <QLabel>
#include <QWidget>
#include <array>

#include "controls/Button.h"
#include "controls/SkinnedControl.h"
#include "foundation/SystemFont.h"
#include "foundation/SystemInfo.h"

namespace tnr::plugins {

namespace {

// Windows-1252 between 0x80 and 0x9F; the rest of its codes are those of Latin-1. 0: unused.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char AnsiChar(char16_t c) {
  // ASCII and 0xA0..0xFF have the same code in both sets and pass as one byte. Anything else is
  // looked up in the table, where position i stands for byte 0x80 + i.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] != 0 && kCp1252High[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

// Keeps the font a widget has now as its own, so that a font set on its window does not reach it.
void KeepOwnFont(QWidget* w) {
  QFont f = w->font();
  // Marking every property as set makes the widget ignore the fonts its parent passes down.
  f.setResolveMask(QFont::AllPropertiesResolved);
  w->setFont(f);
}

}  // namespace

std::string AnsiOf(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) out.push_back(AnsiChar(c.unicode()));
  return out;
}

namespace {
ProgramFont ProgramFontOf(const HostFont& font) {
  ProgramFont program;
  program.FontFamily = font.FontFamily;
  program.FontName = AnsiOf(font.FontName);
  program.FontSize = font.FontSize;
  program.FontBold = font.FontBold;
  program.FontItalic = font.FontItalic;
  program.FontUnderline = font.FontUnderline;
  program.FontStrikethrough = font.FontStrikethrough;
  return program;
}
}  // namespace

void ApplyHostFontToControls(QWidget* form, const HostFont& font) {
  if (!form) return;
  const ProgramFont program = ProgramFontOf(font);
  for (SkinnedControl* c : form->findChildren<SkinnedControl*>()) c->ApplyFont(program);
}

void ApplyHostFont(QWidget* form, const HostFont& font) {
  if (!form) return;
  const ProgramFont program = ProgramFontOf(font);

  const QList<QWidget*> children = form->findChildren<QWidget*>();
  const auto takes = [](QWidget* w) { return qobject_cast<QLabel*>(w) || qobject_cast<Button*>(w); };
  // The other children are pinned before the window's font changes, or they would inherit it.
  for (QWidget* w : children)
    if (!takes(w)) KeepOwnFont(w);
  form->setFont(WithProgramFont(form->font(), program));
  for (QWidget* w : children)
    if (takes(w)) w->setFont(WithProgramFont(w->font(), program));
}

}  // namespace tnr::plugins
