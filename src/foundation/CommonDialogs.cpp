#include "foundation/CommonDialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "files/FileHelpers.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

constexpr qsizetype kLongestInitialName = 256;

QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// "*.syx" -> "*.[sS][yY][xX]"; "*.*" means every file.
QString AnyCasePattern(const QString& pattern) {
  if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
  QString out;
  for (QChar c : pattern) {
    if (c.isLetter() && c.toLower() != c.toUpper())
      out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    else
      out += c;
  }
  return out;
}

// The extension that a name typed without one takes under a filter: the filter's own when it
// has a single one, else the dialog's default.
QString SuffixOf(const FileDialogSpec& spec, int filterIndex) {
  if (filterIndex >= 1 && filterIndex <= static_cast<int>(spec.filters.size())) {
    const std::string& p = spec.filters[static_cast<size_t>(filterIndex - 1)].pattern;
    if (p.starts_with("*.") && p.find_first_of(";*", 2) == std::string::npos)
      return QString::fromStdString(p.substr(2));
  }
  return QString::fromStdString(spec.defaultExtension);
}

QLineEdit* TypedNameBox(QFileDialog& dialog) {
  if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) return box;
  return dialog.findChild<QLineEdit*>();
}

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QDir::separator(); }

// A name that ends in a separator, "." or ".." ("newdir/", "../A/.") names a folder, never a file.
bool NamesAFolder(const QString& typed) {
  qsizetype start = typed.size();
  while (start > 0 && !IsSeparator(typed[start - 1])) --start;
  const QStringView last = QStringView(typed).mid(start);
  return last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..");
}

// Qt's dialog takes a typed relative name ("../A") as a folder only when it is one below the
// program's current folder, wherever the dialog looks: otherwise the default extension goes on and
// "A.syx" is not found, or is written. Here a typed name is taken from the dialog's own folder: a
// folder is entered, a file is taken whole and clean. A folder that is not there is said so, and
// the dialog stays open: cleaned of its last separator, "newdir/" would name a file "newdir".
class TypedNameDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    QLineEdit* box = TypedNameBox(*this);
    const QString typed = box ? box->text() : QString();
    // The user's own home folder ("~/sets/") is read here as Qt reads it; several quoted names, or
    // another user's home folder ("~name/sets"), Qt reads itself.
    const bool home = typed.startsWith(QLatin1Char('~')) && (typed.size() == 1 || IsSeparator(typed[1]));
    if (typed.isEmpty() || typed.contains(QLatin1Char('"')) || (typed.startsWith(QLatin1Char('~')) && !home)) {
      QFileDialog::accept();
      return;
    }
    const QString expanded = home ? QDir::homePath() + typed.mid(1) : typed;
    const QString whole = FromPath(
        CleanPath(ToPath(QDir::isAbsolutePath(expanded) ? expanded : directory().absoluteFilePath(expanded))));
    if (QFileInfo(whole).isDir()) {
      setDirectory(whole);
      box->clear();
      return;
    }
    if (NamesAFolder(typed)) {
      QMessageBox::warning(this, QStringLiteral("Tonarium"),
                           QDir::toNativeSeparators(whole) + QStringLiteral("\nThere is no such folder."));
      return;
    }
    box->setText(whole);
    QFileDialog::accept();
    // Still open (a file not found, a replacement refused): the name stays as the user typed it.
    if (isVisible()) box->setText(typed);
  }
};

}  // namespace

QStringList QtNameFilters(const FileDialogSpec& spec) {
  QStringList out;
  for (const DialogFilter& f : spec.filters) {
    QStringList patterns;
    for (const QString& p : QString::fromStdString(f.pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts))
      patterns << AnyCasePattern(p);
    out << QString::fromStdString(f.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
               QLatin1Char(')');
  }
  return out;
}

int FilterIndexOf(const FileDialogSpec& spec, const QString& nameFilter) {
  // The dialog reports a filter as it shows it: the description alone.
  const QStringList full = QtNameFilters(spec);
  for (size_t i = 0; i < spec.filters.size(); ++i)
    if (nameFilter == QString::fromStdString(spec.filters[i].description) || nameFilter == full[static_cast<qsizetype>(i)])
      return static_cast<int>(i) + 1;
  return 0;
}

void FileDialogs::SetDialogFolder() {
  initialFolder_.clear();
  registry_.GetRegPath(RegRoot::CurrentUser, "Startup", "Directory", initialFolder_);
}

std::string FileDialogs::StartFolder(const std::string& fileName) const {
  const QFileInfo given(FromPath(fileName));
  if (!fileName.empty() && given.isAbsolute() && given.absoluteDir().exists()) return ToPath(given.absolutePath());
  const QFileInfo folder(FromPath(initialFolder_));
  if (!initialFolder_.empty() && folder.isAbsolute() && folder.isDir()) return initialFolder_;
  return ToPath(QDir::homePath());
}

std::unique_ptr<QFileDialog> FileDialogs::MakeDialog(bool isSave, int kind, const std::string& fileName,
                                                     QWidget* owner) const {
  const FileDialogSpec spec = FileDialogSpecOf(isSave, kind);
  std::unique_ptr<QFileDialog> dialog = std::make_unique<TypedNameDialog>(owner, QString::fromStdString(spec.title));
  QFileDialog& d = *dialog;
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setOption(QFileDialog::HideNameFilterDetails);
  d.setAcceptMode(isSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(isSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = QtNameFilters(spec);
  d.setNameFilters(filters);
  d.selectNameFilter(filters.first());
  d.setDefaultSuffix(SuffixOf(spec, 1));
  // The folder is always set: left to Qt, the dialog would start wherever the last one looked.
  d.setDirectory(FromPath(StartFolder(fileName)));
  if (!fileName.empty()) d.selectFile(QFileInfo(FromPath(fileName)).fileName().left(kLongestInitialName));
  // Qt's dialog gives a typed name the extension of every file type chosen; ours follows only the
  // rules. The name as typed is taken when the choice changes, before Qt's dialog sees it.
  auto typed = std::make_shared<QString>();
  QLineEdit* box = TypedNameBox(d);
  if (auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); types && box)
    QObject::connect(types, &QComboBox::currentIndexChanged, &d, [box, typed] { *typed = box->text(); });
  QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d, spec, box, typed](const QString& filter) {
    const int index = FilterIndexOf(spec, filter);
    d.setDefaultSuffix(SuffixOf(spec, index));
    if (!box) return;
    box->setText(QString::fromStdString(ApplyExtensionRule(spec.ruleSet, index, typed->toStdString())));
  });
  return dialog;
}

bool FileDialogs::FileDialog(std::string& fileName, std::string& fileTitle, int& kind, QWidget* owner,
                             bool isSave) {
  std::unique_ptr<QFileDialog> dialog = MakeDialog(isSave, kind, fileName, owner);
  if (dialog->exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
  const FileDialogSpec spec = FileDialogSpecOf(isSave, kind);
  // What is kept of the choice (a window's file, the recent files) names it without "." or "..".
  fileName = CleanPath(ToPath(chosen.first()));
  fileTitle = LastPathElement(fileName);
  kind = FilterIndexOf(spec, dialog->selectedNameFilter());
  initialFolder_ = ToPath(QFileInfo(FromPath(fileName)).absolutePath());
  return true;
}

bool ShellSaveFileDialog::AskFileName(std::string& path, int kind, int& filterIndex) {
  std::string title;
  int chosen = kind;
  if (!dialogs_.FileDialog(path, title, chosen, owner_, true)) return false;
  filterIndex = chosen;
  return true;
}

bool ChooseColour(OleColour& colour, QWidget* owner, Themes& themes) {
  const std::array<OleColour, 16> custom = themes.CustomColourList();
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor(custom[static_cast<size_t>(i)]));
  QColorDialog dialog(ToQColor(colour), owner);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  colour = ToOleColour(dialog.selectedColor());
  std::array<OleColour, 16> kept{};
  for (int i = 0; i < 16; ++i) kept[static_cast<size_t>(i)] = ToOleColour(QColorDialog::customColor(i));
  themes.SetCustomColourList(kept);
  return true;
}

void SetAlwaysOnTop(QWidget* window, bool onTop) {
  if (!window) return;
  const bool shown = window->isVisible();
  const QRect where = window->geometry();
  const bool quiet = window->testAttribute(Qt::WA_ShowWithoutActivating);
  window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides a shown window
  if (!shown) return;
  window->setAttribute(Qt::WA_ShowWithoutActivating, true);
  window->setGeometry(where);
  window->show();
  window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

}  // namespace tnr
