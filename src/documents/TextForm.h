#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "documents/DocumentForm.h"
#include "documents/TextDocument.h"
#include "midi/MidiLog.h"

class QPlainTextEdit;
class QPrinter;

namespace tnr {

// The text window: a text file, a text member of an archive, a report, a list of conversion
// errors, or the running MIDI debug log. It saves, prints and wraps; its rules are those of its
// TextDocument.
class TextForm : public DocumentForm, public MidiLogSink {
  Q_OBJECT
 public:
  explicit TextForm(DocumentServices& services);
  ~TextForm() override;

  // The document: `ansi` is its text in Windows-1252; `fixedFont` shows it in the fixed-pitch
  // font (reports).
  void LoadTxtFile(const std::string& realName, const std::string& fileName, bool onlyInMemory,
                   bool fixedFont, std::span<const uint8_t> ansi);
  // The window becomes the MIDI debug log: lines come only through AddText, and closing the
  // window switches logging off.
  void MakeMidiDebugWindow(MidiLog& log);

  const std::string& DiskName() const override { return document_.DiskName(); }
  void SetOriginFolder(const std::string& folder) override { document_.SetOriginFolder(folder); }
  // Appends the line; the lines arrive together every 200 ms, with the caret at the end.
  void AddText(const std::string& line) override;
  void ShowLog() override { show(); }

  void Command(int id) override;
  bool SaveText(bool askName);
  // Prints on the printer that `choosePrinter` gives (the system's default one unless a test
  // chooses); without one the user is told and the window stays as it is.
  bool PrintText();
  std::function<std::unique_ptr<QPrinter>()> choosePrinter;
  // Prints the text in the box's font.
  void PrintTo(QPrinter& printer) const;
  void ToggleWrap();
  bool Wrapped() const { return wrap_; }

  QPlainTextEdit* Text1() const { return text1_; }
  TextDocument& Document() { return document_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Activated() override;

 private:
  class SaveDialog : public TextSaveDialog {
   public:
    SaveDialog(FileDialogs& dialogs, QWidget* owner) : dialogs_(dialogs), owner_(owner) {}
    bool AskTextFileName(std::string& path) override;

   private:
    FileDialogs& dialogs_;
    QWidget* owner_;
  };

  std::string AnsiText() const;
  void ShowPending();

  SaveDialog dialog_;
  TextDocument document_;
  QPlainTextEdit* text1_;
  std::unique_ptr<LinkTimer> updateTimer_;
  MidiLog* midiLog_ = nullptr;
  bool wrap_ = false;
};

}  // namespace tnr
