/*
 * The zip window on Qt: a QTreeWidget lists the items of a ZipBrowser, which reads the archive and
 * opens its members. LoadFile fills the browser first and then builds one row per item, keeping
 * the item's key in column 0's user data. A click passes that key back to OpenItem. The browser's
 * unzip object asks for passwords through a dialog of this window.
 */
#include "documents/ZipForm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>

#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

constexpr int32_t kMinWidthTwips = 5355;
constexpr int32_t kMinHeightTwips = 3855;
// The columns' first widths; "File" takes what the other two leave.
constexpr int32_t kSizeColumnTwips = 2611;
constexpr int32_t kPwdColumnTwips = 873;

}  // namespace

// The system's thousands separator goes to the browser, which groups the size column with it.
ZipForm::ZipForm(DocumentServices& services)
    : DocumentForm(services, WindowKind::Zip, kMinWidthTwips, kMinHeightTwips),
      browser_(*this, services.host, services.files, services.states,
               QLocale::system().groupSeparator().toStdString()) {
  // Every password request of the unzip object is answered by this window's dialog.
  browser_.UnzipThing().PasswordRequest = [this](std::string& password, std::string& prompt,
                                                 std::string& name, bool& cancel) {
    UnZipThing_PasswordRequest(password, prompt, name, cancel);
  };

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("ListView1"));
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setColumnCount(3);
  list_->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Size"), QStringLiteral("Pwd")});
  list_->headerItem()->setTextAlignment(2, Qt::AlignCenter);
  QHeaderView* header = list_->header();
  header->setStretchLastSection(false);
  // The file column takes the width the fixed size and password columns leave; their widths are
  // given in twips and converted to pixels.
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->resizeSection(1, TwipsToPixels(kSizeColumnTwips));
  header->resizeSection(2, TwipsToPixels(kPwdColumnTwips));
  // Both signals reach Clicked, and OpensOn picks the one that opens. In double-click mode a
  // single click gives OpensOn(false), which is false.
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Clicked(item, false); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { Clicked(item, true); });
  setCentralWidget(list_);

  bars_.AddFileCommand(kCmdClose, QStringLiteral("&Close"), QStringLiteral("Close"), false);
  AddViewBar();
  AddMenusButton(true);
  FinishLoad();
}

void ZipForm::LoadFile(const std::string& realName, const std::string& fileToLoad, bool fromMemory) {
  browser_.LoadFile(realName, fileToLoad, fromMemory);
  setWindowTitle(QString::fromUtf8(browser_.Caption()));
  // Cleared first, so loading again does not add the rows a second time.
  list_->clear();
  for (const ZipListItem& i : browser_.Items()) {
    auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(i.text), QString::fromStdString(i.size),
                                             QString::fromStdString(i.pwd)});
    // The key ("K" and the 1-based index) is what OpenItem parses, so it must not be shown text
    // that can change.
    item->setData(0, Qt::UserRole, QString::fromStdString(i.key));
    item->setTextAlignment(2, Qt::AlignCenter);
  }
}

void ZipForm::Clicked(QTreeWidgetItem* item, bool doubleClick) {
  if (!item || !browser_.OpensOn(doubleClick)) return;
  // The window that was opened is not used here; OpenItem itself reports any failure.
  browser_.OpenItem(item->data(0, Qt::UserRole).toString().toStdString());
}

void ZipForm::UnZipThing_PasswordRequest(std::string& sPassword, std::string& Prompt,
                                         std::string& fName, bool& bCancel) {
  // The password is typed unseen, as anywhere else a secret is asked for.
  QInputDialog box(this);
  box.setObjectName(QStringLiteral("Password"));
  box.setWindowTitle(QStringLiteral("Password"));
  box.setLabelText(QString::fromUtf8(Prompt + fName));
  box.setTextEchoMode(QLineEdit::Password);
  // The dialog starts with the password the unzip object already holds, converted from ANSI to
  // UTF-8.
  box.setTextValue(QString::fromStdString(AnsiToUtf8(sPassword)));
  // Cancelling and accepting an empty text both count as a cancel; in either case sPassword keeps
  // its old value.
  const bool ok = box.exec() == QDialog::Accepted && !box.textValue().isEmpty();
  if (ok) sPassword = Utf8ToAnsi(box.textValue().toStdString());
  bCancel = !ok;
}

void ZipForm::closeEvent(QCloseEvent* event) {
  // This window never refuses to close; it unloads only when LeaveWindowList returns true.
  if (LeaveWindowList()) browser_.Unload(Placement());
  event->accept();
}

}  // namespace tnr
