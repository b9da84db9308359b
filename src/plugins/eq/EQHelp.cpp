// The library's help: the host offers none to plug-ins, so the page lives here and opens in a
// window of its own.
#include <QDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "plugins/eq/EQForm.h"

namespace tnr::curvex {

// Returns the whole help page as fixed HTML in one raw string literal, with no model or locale
// text filled in; ShowCurvexHelp hands it to a text browser.
QString CurvexHelpHtml() {
  return QStringLiteral(R"(<html><body>
<h3>Tonecurve</h3>
<p>Tonecurve shows the response of the patch EQ and of the SEQ effect in the patch's effect
slots, and lets you shape them while the unit plays along: every move of a slider or of the level
knob is sent to the unit at once. The patch in the bank window changes only when you press
<b>OK</b>.</p>
<p>Opened on a patch the unit is not playing (a patch only shown, or one of another window),
Tonecurve first has the unit play that patch as the bank window holds it: every change is then
heard on it, and <b>Cancel</b> puts back that patch, not a mix with the one played before.</p>
<h4>Sections</h4>
<p>The buttons at the bottom left choose what the sliders edit: the patch <b>EQ</b> or the SEQ in
an effect slot. The switch beside each one turns that section on or off. A slot that is switched
off with another effect in it is taken for the SEQ, flat to begin with; a slot that is on with
another effect is left alone.</p>
<h4>Curves</h4>
<p>The curve buttons show or hide the EQ curve, the SEQ curves, their sum and, with
<b>Opening</b>, the curves as they were when the window opened (dotted). Click the plot to read
the values at that frequency.</p>
<h4>Commands</h4>
<ul>
<li><b>Editor link</b> lets the unit's pedals choose a control and set it.</li>
<li><b>Restore</b> sends the sections you tick back to the unit as they were when the window
opened.</li>
<li><b>Cancel</b> sends the whole EQ and SEQ back to the unit as the patch holds them and closes
the window; the patch is not changed.</li>
<li><b>OK</b> writes the edited EQ and SEQ into the patch and closes the window.</li>
</ul>
<p>Closing the window with its close box or Esc after something was sent to the unit asks whether
to keep the changes in the patch (as OK does) or to send the patch's own values back (as Cancel
does).</p>
</body></html>)");
}

// Opens the page in a dialog held on the stack and blocks until the user closes it. The dialog
// owns the layout and the browser through Qt parenting, so both are deleted when the function
// returns.
void ShowCurvexHelp(QWidget* parent) {
  QDialog window(parent);
  window.setWindowTitle(QStringLiteral("Tonecurve Help"));
  // Building the layout with &window installs it on the dialog, so no setLayout call is needed.
  auto* layout = new QVBoxLayout(&window);
  auto* page = new QTextBrowser(&window);
  // The object name lets code find the browser with findChild.
  page->setObjectName(QStringLiteral("CurvexHelp"));
  page->setHtml(CurvexHelpHtml());
  layout->addWidget(page);
  // This is only the starting size in pixels; the dialog stays resizable and the browser scrolls a
  // longer page.
  window.resize(460, 420);
  // exec() runs a local event loop, so control comes back only after the window is closed, and
  // then the window goes out of scope.
  window.exec();
}

}  // namespace tnr::curvex
