/*
 * Fills the bank window's details panel and carries out what the user does in it. The constructor
 * registers the view as the document's observer and routes the panel's signals to the handlers;
 * the destructor undoes both. When the document asks for details, Fill reads the current patch:
 * its name line, notes, date, creator, the block rows from DetailStates, and which buttons show.
 * The handlers write notes back into the document, show conversion warnings, or pass block, rename
 * and undelete requests on to BankCommands.
 */
#include "bank/PatchDetailsView.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>

#include "bank/BankCommands.h"
#include "bank/PatchDetailRows.h"
#include "bank/SyxDetails.h"
#include "files/HelpTopics.h"
#include "model/Ansi.h"
#include "model/ModelCodes.h"

namespace tnr {

namespace {
constexpr double kSecondsPerDay = 86400.0;
QString FromAnsi(const std::string& s) { return QString::fromStdString(AnsiToUtf8(s)); }
}  // namespace

QString DateValueText(double date, const QString& gap) {
  // The negated test also rejects NaN; values above the upper bound show nothing.
  if (!(date > 1.0) || date > 2958465.0) return {};
  const double day = std::floor(date);
  const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(day));
  // The fraction of the day becomes whole seconds and the modulo keeps them within one day, so 0.5
  // gives 43200, which is noon.
  const int seconds = static_cast<int>(std::lround((date - day) * kSecondsPerDay)) % 86400;
  const QTime t = QTime(0, 0).addSecs(seconds);
  const QLocale locale = QLocale::system();
  // The system's long time format, without the zone name it may carry.
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  timeFormat.remove(QLatin1Char('t'));
  return locale.toString(d, QStringLiteral("ddd d MMMM yyyy")) + gap +
         locale.toString(t, timeFormat.trimmed());
}

PatchDetailsView::PatchDetailsView(BankDocument& document, SyxDetails& panel,
                                   BankCommands& commands, const ValueFormatter& formatter,
                                   std::function<void(int32_t)> showImportedFrom)
    : doc_(document),
      panel_(panel),
      commands_(commands),
      formatter_(formatter),
      showImportedFrom_(std::move(showImportedFrom)) {
  // Paired with RemoveObserver in the destructor, so the document never calls a destroyed view.
  doc_.AddObserver(*this);
  // The panel is the context object, so these connections end with the panel; the lambdas capture
  // this, which is why the destructor disconnects them.
  QObject::connect(&panel_, &SyxDetails::InfoText, &panel_, [this](const QString& t) { InfoText(t); });
  QObject::connect(&panel_, &SyxDetails::ShowErrors, &panel_, [this] { ShowErrors(); });
  QObject::connect(&panel_, &SyxDetails::EditPatch, &panel_, [this](int32_t n) { EditPatch(n); });
  QObject::connect(&panel_, &SyxDetails::RenamePatch, &panel_, [this] { RenamePatch(); });
  QObject::connect(&panel_, &SyxDetails::Undelete, &panel_, [this] { Undelete(); });
}

PatchDetailsView::~PatchDetailsView() {
  doc_.RemoveObserver(*this);
  QObject::disconnect(&panel_, nullptr, &panel_, nullptr);
}

void PatchDetailsView::SetUp() {
  panel_.SetPatchFormat(doc_.PatchFormat());
  panel_.SetIsPresets(doc_.IsPresets());
  panel_.Clear();
}

void PatchDetailsView::DetailsChanged(int32_t, int32_t) { Fill(); }

void PatchDetailsView::BinStateChanged(bool full) { panel_.SetBinState(full); }

void PatchDetailsView::Fill() {
  // A patch shows only when the document has patches and its current index is not 0; otherwise the
  // patch part is cleared and nothing else changes.
  const cPatch* p = doc_.patchCount() > 0 && doc_.currentPatchIndex() != 0 ? doc_.onePatch() : nullptr;
  if (!p) {
    panel_.Clear();
    return;
  }
  panel_.SetPatchName(QStringLiteral(" ") + FromAnsi(p->Number()) + QStringLiteral(": ") +
                      FromAnsi(p->Name()));
  panel_.SetPatchInfo(FromAnsi(p->InfoText()));
  panel_.SetPatchDate(DateValueText(p->CreateDate(), QStringLiteral(" ")));
  panel_.SetInfoTip(QStringLiteral("Created by ") + FromAnsi(p->Creator()));
  const int32_t model = doc_.PatchFormat();
  // For a code that names no model the row labels are not set and keep what they showed before.
  if (IsModelCode(model)) {
    const std::array<uint8_t, kPatchBytes> bytes = p->Patch();
    // A type outside its list shows "?" in its own row only; the other rows still show this
    // patch rather than the previous one.
    panel_.SetLabels(DetailStates(bytes, model, formatter_));
  }
  // Only a patch whose original format differs from its present one passes its original model to
  // the callback; 0 hides the imported-from line.
  const bool converted = p->OriginalPatchFormat() != p->PatchFormat();
  if (showImportedFrom_) showImportedFrom_(converted ? p->OriginalPatchFormat() : 0);
  panel_.SetButtonVisible(4, converted && PatchHasWarnings(*p));
  // The scale and phrase buttons use the document's Load values, where -1 means none.
  panel_.SetButtonVisible(2, doc_.LoadHR1 != -1 || doc_.LoadHR2 != -1);
  panel_.SetButtonVisible(3, doc_.LoadAR != -1);
}

// The notes box hands on its text when it loses the focus; a save, a copy, a drag or the close
// prompt may come while it still has it.
void PatchDetailsView::CommitTyping() { panel_.CommitNotes(); }

void PatchDetailsView::InfoText(const QString& text) {
  // Runs only with a current patch (index above 0); the panel's UTF-8 text is stored as ANSI.
  if (doc_.currentPatchIndex() > 0) doc_.SetPatchInfoText(Utf8ToAnsi(text.toStdString()));
}

void PatchDetailsView::ShowErrors() {
  if (doc_.patchCount() <= 0) return;
  const cPatch* p = doc_.onePatch();
  if (!p) return;
  UserMessages& messages = doc_.Services().messages;
  // Both outcomes use the information icon and the conversion-errors help topic.
  if (!PatchHasWarnings(*p)) messages.ShowMessage("No errors", MessageIcon::kInformation, kHelpConversionErrors);
  else messages.ShowMessage(PatchWarningText(*p), MessageIcon::kInformation, kHelpConversionErrors);
}

void PatchDetailsView::EditPatch(int32_t block) { commands_.OpenInEditor(block); }

void PatchDetailsView::RenamePatch() {
  int32_t bank = doc_.CurrentBank(), patch = doc_.CurrentPatch();
  // Renames only when both a bank line and a patch are current.
  if (bank != -1 && patch != -1) commands_.RenamePatch(bank, patch);
}

void PatchDetailsView::Undelete() { commands_.EditUndelete(); }

}  // namespace tnr
