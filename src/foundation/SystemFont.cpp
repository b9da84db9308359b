/*
 * Takes the menu font as the program font and spreads it over a window's controls. SetFormFont
 * first walks the child widgets. It pins the look of each widget that is not a text-showing kind,
 * so that it keeps its font, and it collects the text-showing ones. Only then does it set the
 * program font on the window and on each collected control, with each one keeping its own size and
 * weight.
 */
#include "foundation/SystemFont.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <vector>

#include "model/Ansi.h"

namespace tnr {

namespace {

// The kinds of control that take the program font.
bool TakesProgramFont(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QPushButton*>(w) ||
         qobject_cast<const QComboBox*>(w);
}

// Widgets whose children are the window's own controls; the inner parts of other widgets are
// theirs alone.
bool IsContainer(const QWidget* w) {
  // Only the exact classes QWidget and QFrame count here, not subclasses such as QLabel. Any
  // direct child of a scroll area counts as well.
  const char* cls = w->metaObject()->className();
  return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || qobject_cast<const QGroupBox*>(w) ||
         qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStackedWidget*>(w) ||
         qobject_cast<const QScrollArea*>(w) || qobject_cast<const QSplitter*>(w) ||
         (w->parentWidget() && qobject_cast<const QScrollArea*>(w->parentWidget()));
}

// Fixes a widget's face, italic, underline and strikethrough at what it shows now, so that the
// font set on the window does not reach it.
void Pin(QWidget* w) {
  QFont f = w->font();
  // Setting each attribute to the value it already has marks it as set on the widget, and Qt
  // passes a parent's font on only to attributes a widget has not set. An empty family list falls
  // back to the single family.
  f.setFamilies(f.families().isEmpty() ? QStringList{f.family()} : f.families());
  f.setItalic(f.italic());
  f.setUnderline(f.underline());
  f.setStrikeOut(f.strikeOut());
  w->setFont(f);
}

void Collect(QWidget* parent, const QString& leaveOut, std::vector<QWidget*>& controls) {
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    // An empty leaveOut excludes nothing, so a widget without an object name is never left out
    // through it.
    const bool named = !leaveOut.isEmpty() && w->objectName() == leaveOut;
    if (TakesProgramFont(w) && !named) {
      controls.push_back(w);
      continue;
    }
    // Text controls are not entered. Everything else, including the left-out control, is pinned,
    // and the containers among them are searched further.
    Pin(w);
    if (IsContainer(w)) Collect(w, leaveOut, controls);
  }
}

}  // namespace

MenuFontFacts MenuFontFactsOf(const QFont& font, int pixelsPerInch) {
  MenuFontFacts m;
  m.name = Utf8ToAnsi(font.family().toUtf8().toStdString());
  m.pointSize = font.pointSizeF();
  m.pixelSize = font.pixelSize();
  m.pixelsPerInch = pixelsPerInch;
  m.weight = font.weight();
  m.italic = font.italic();
  m.underline = font.underline();
  m.strikeOut = font.strikeOut();
  return m;
}

void GetSystemFont(ProgramFont& font, const QWidget* window) {
  // 96 pixels per inch serve when there is neither a window nor a primary screen.
  int dpi = 96;
  if (window) dpi = window->logicalDpiY();
  else if (const QScreen* s = QGuiApplication::primaryScreen()) dpi = qRound(s->logicalDotsPerInchY());
  // The menu font's family goes from UTF-8 to ANSI on the way, and its size comes in points or
  // pixels as Qt has it set.
  font = ProgramFontFrom(MenuFontFactsOf(QApplication::font("QMenu"), dpi));
}

QFont WithProgramFont(QFont base, const ProgramFont& font) {
  base.setFamilies({QString::fromUtf8(AnsiToUtf8(font.FontName))});
  base.setItalic(font.FontItalic);
  base.setUnderline(font.FontUnderline);
  base.setStrikeOut(font.FontStrikethrough);
  return base;
}

void SetFormFont(QWidget* form, const ProgramFont& font, const QString& leaveOut) {
  if (!form) return;
  std::vector<QWidget*> controls;
  Collect(form, leaveOut, controls);
  form->setFont(WithProgramFont(form->font(), font));
  for (QWidget* w : controls) w->setFont(WithProgramFont(w->font(), font));
}

}  // namespace tnr
