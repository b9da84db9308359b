/*
 * The text window on Qt: a QPlainTextEdit inside a DocumentForm, with a TextDocument holding the
 * rules for saving and closing. Loading hands the raw ANSI bytes to the document and shows their
 * DisplayText in the box. Appended lines wait in the document until a tick of the 200 ms timer
 * inserts them at the end. Saving converts the box back to ANSI through AnsiText and passes it to
 * TextDocument::SaveText. Qt's modified flag feeds document_.SetChanged, so every change the
 * program makes itself clears or restores that flag afterwards.
 */
#include "documents/TextForm.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "controls/KeyCodes.h"
#include "model/Ansi.h"
#include "foundation/FileDialogKinds.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

// How often waiting lines are flushed; every line added within one interval arrives in a single
// insert.
constexpr int kUpdateMs = 200;
constexpr int32_t kMinWidthTwips = 7095;
constexpr int32_t kMinHeightTwips = 4815;

// Null when the system has no default printer; PrintText then tells the user instead of printing.
std::unique_ptr<QPrinter> DefaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QPrinter>(info);
}

}  // namespace

// `path` goes in as the proposal and comes back as the choice; the result of FileDialog says
// whether the user chose one.
bool TextForm::SaveDialog::AskTextFileName(std::string& path) {
  std::string title;
  int kind = kSaveDialogText;
  return dialogs_.FileDialog(path, title, kind, owner_, true);
}

// dialog_ is declared before document_, so it already exists when document_ is given a reference
// to it.
TextForm::TextForm(DocumentServices& services)
    : DocumentForm(services, WindowKind::Text, kMinWidthTwips, kMinHeightTwips),
      dialog_(services.dialogs, this),
      document_(*this, services.host, services.files.messages, dialog_, services.states) {
  // A plain std::function, so another chooser can replace the default printer.
  choosePrinter = DefaultPrinter;

  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  // Matches wrap_ starting false; ToggleWrap keeps the two in step.
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The filter lets eventFilter see each key before the box does.
  text1_->installEventFilter(this);
  setCentralWidget(text1_);
  // What the user types is the document's change; the program's own loads and appends are not.
  connect(text1_->document(), &QTextDocument::modificationChanged, this,
          [this](bool changed) { document_.SetChanged(changed); });

  bars_.AddFileCommand(kCmdSave, QStringLiteral("&Save"), QStringLiteral("Save"), false);
  bars_.AddFileCommand(kCmdSaveAs, QStringLiteral("Save &As..."), QStringLiteral("Save As..."), false);
  bars_.AddFileCommand(kCmdPrint, QStringLiteral("&Print"), QStringLiteral("Print"), true);
  bars_.AddFileCommand(kCmdClose, QStringLiteral("&Close"), QStringLiteral("Close"), true);
  AddViewBar();
  bars_.AddViewItem(kCmdWrapItem, QStringLiteral("&Wrap text"), true, true);
  bars_.AddToolButton(kCmdWrapButton, QStringLiteral("Wrap text"), true, true);
  AddMenusButton(true);
  bars_.BindKey(QKeySequence(Qt::CTRL | Qt::Key_S), kCmdSave);
  bars_.BindKey(QKeySequence(Qt::CTRL | Qt::Key_W), kCmdWrapButton);
  bars_.BindKey(QKeySequence(Qt::CTRL | Qt::Key_P), kCmdPrint);
  FinishLoad();
  // A tab is four average character widths of the current font, so it is measured again whenever
  // the font changes.
  text1_->setTabStopDistance(4 * text1_->fontMetrics().averageCharWidth());

  // The timer is made stopped; AddText starts it.
  updateTimer_ = services.timers.Make(kUpdateMs, [this] { ShowPending(); });
}

TextForm::~TextForm() {
  // A window destroyed without closing (the program ends) leaves no log pointing at it.
  if (midiLog_ && midiLog_->window == this) midiLog_->WindowClosed();
}

// The document learns whether the text was cut and which line end it uses from the whole byte
// span. DisplayText drops everything after the NUL and turns every line end into LF, so it cannot
// tell either.
void TextForm::LoadTxtFile(const std::string& realName, const std::string& fileName,
                           bool onlyInMemory, bool fixedFont, std::span<const uint8_t> ansi) {
  document_.LoadTxtFile(realName, fileName, onlyInMemory, CutAtNul(ansi), LineBreakOf(ansi));
  setWindowTitle(QString::fromUtf8(document_.Caption()));
  if (fixedFont) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(fixed);
    text1_->setFont(fixed);
    text1_->setTabStopDistance(4 * text1_->fontMetrics().averageCharWidth());
  }
  text1_->setPlainText(QString::fromStdString(DisplayText(ansi)));
  // setPlainText marks the text modified; clearing the flag sends SetChanged(false), so a fresh
  // load counts as unchanged.
  text1_->document()->setModified(false);
}

void TextForm::MakeMidiDebugWindow(MidiLog& log) {
  midiLog_ = &log;
  document_.MakeMidiDebugWindow(log);
  setWindowTitle(QString::fromUtf8(document_.Caption()));
}

void TextForm::AddText(const std::string& line) {
  // Only the first line of a batch starts the timer; later ones just join the waiting text while
  // it runs.
  if (document_.AddText(line)) updateTimer_->Start();
}

void TextForm::ShowPending() {
  const std::string pending = document_.TakePendingText();
  // An idle tick returns here, so the caret is left where the user put it.
  if (pending.empty()) return;
  // The waiting lines end in CR LF; DisplayText turns each into one LF, as a load does.
  const std::string shown =
      DisplayText({reinterpret_cast<const uint8_t*>(pending.data()), pending.size()});
  QTextDocument* doc = text1_->document();
  // Inserting sets the modified flag; putting back the earlier value keeps log lines from counting
  // as the user's change.
  const bool changed = doc->isModified();
  // A cursor of its own writes at the end wherever the user's caret is; only afterwards is the
  // caret moved.
  QTextCursor end(doc);
  end.movePosition(QTextCursor::End);
  end.insertText(QString::fromStdString(shown));
  doc->setModified(changed);
  // The view follows the newest line.
  text1_->moveCursor(QTextCursor::End);
  text1_->ensureCursorVisible();
}

std::string TextForm::AnsiText() const {
  // The raw text: the plain text would turn no-break spaces into spaces.
  QString text = text1_->document()->toRawText();
  // Blocks are split by paragraph separators and line breaks inside a block are line separators;
  // each becomes one LF, as DisplayText wrote every line end.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return Utf8ToAnsi(text.toStdString());
}

void TextForm::Command(int id) {
  switch (id) {
    case kCmdSave: SaveText(false); break;
    case kCmdSaveAs: SaveText(true); break;
    case kCmdPrint: PrintText(); break;
    case kCmdWrapButton:
    // The menu item and the tool button do the same thing.
    case kCmdWrapItem: ToggleWrap(); break;
    default: DocumentForm::Command(id); break;
  }
}

bool TextForm::SaveText(bool askName) {
  const bool saved = document_.SaveText(AnsiText(), askName);
  // A failed or cancelled save leaves the caption and the flag alone. A saved one may carry a new
  // name, and clearing the flag sets Changed to false.
  if (saved) {
    setWindowTitle(QString::fromUtf8(document_.Caption()));
    text1_->document()->setModified(false);
  }
  return saved;
}

bool TextForm::PrintText() {
  std::unique_ptr<QPrinter> printer = choosePrinter ? choosePrinter() : nullptr;
  if (!printer) {
    services_.files.messages.ShowMessage("Unable to print: no printer is installed.",
                                         MessageIcon::kExclamation, 0);
    return false;
  }
  PrintTo(*printer);
  return true;
}

// A separate QTextDocument in the box's font, so printing leaves the box's own layout as it is.
void TextForm::PrintTo(QPrinter& printer) const {
  QTextDocument doc;
  doc.setDefaultFont(text1_->font());
  doc.setPlainText(text1_->toPlainText());
  doc.print(&printer);
}

void TextForm::ToggleWrap() {
  // The line at the top stays at the top; the one box keeps its selection.
  const int top = text1_->cursorForPosition(QPoint(0, 0)).blockNumber();
  wrap_ = !wrap_;
  bars_.SetChecked(kCmdWrapItem, wrap_);
  bars_.SetChecked(kCmdWrapButton, wrap_);
  text1_->setLineWrapMode(wrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  const QTextBlock block = text1_->document()->findBlockByNumber(top);
  // An invalid block (an empty box) leaves the scroll position alone.
  if (block.isValid()) text1_->verticalScrollBar()->setValue(block.firstLineNumber());
  text1_->setFocus();
}

void TextForm::closeEvent(QCloseEvent* event) {
  // A refusal ignores the event, so the window stays open and nothing is unloaded.
  if (!document_.QueryUnload([this] { return AnsiText(); })) {
    event->ignore();
    return;
  }
  // The timer is stopped and the document unloaded only when LeaveWindowList returns true; the
  // event is accepted either way.
  if (LeaveWindowList()) {
    // Stopped before Unload, so no tick inserts text into a closing window.
    updateTimer_->Stop();
    document_.Unload(Placement());
  }
  event->accept();
}

void TextForm::Activated() { text1_->setFocus(); }

bool TextForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text1_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The key is given as a Windows key code, which is what IsMainWindowKey tests.
    int code = WindowsKeyCode(*key);
    if (IsMainWindowKey(code)) {
      // The main window also gets the shift state with the key.
      services_.host.HandleKey(code, ShiftState(*key));
      return true;  // the box never sees it
    }
  }
  return DocumentForm::eventFilter(watched, event);
}

}  // namespace tnr
