/*
 * Builds the file and folder settings panel: a folder tree over the file system with an Up button,
 * a group of option boxes and a pair of zip-click choices, all driven by a FileFolderSettings
 * rules object. The rules start with a snapshot of the document flags, a directory test and the
 * home path, and their callbacks push changed flags back into the shared DocumentSettings. A left
 * click in the tree chooses the highlighted folder through the rules. A folder that fails the
 * readability check swaps the tree for a read-only "Drive not ready" box until Up is pressed.
 * following_ decides whether the tree keeps scrolling the highlighted folder into view while the
 * model loads in the background.
 */
#include "settings/FileFolderControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "foundation/CommonDialogs.h"
#include "documents/DocumentHost.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

using Settings = FileFolderSettings;


// Paths cross to and from the rules as std::string in the local file-name encoding, converted by
// Qt's file-name codec in both directions.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

constexpr int32_t kHelpFolders = 1405;
constexpr int32_t kHelpPrompts = 1406;
constexpr int32_t kHelpListAll = 1407;
constexpr int32_t kHelpOnTop = 1429;
constexpr int32_t kHelpZipClick = 1400;

// The folder list and, beside it, Up.
constexpr TwipsRect kFolderList{45, 345, 5700, 1545};
constexpr TwipsRect kUpButton{5805, 345, 390, 330};
// The two groups of options.
constexpr TwipsRect kMiscFrame{45, 2250, 6150, 1005};
constexpr TwipsRect kZipFrame{45, 3600, 6150, 570};
constexpr int32_t kOptionLeft = 150;

FileWindowFlags FlagsOf(const DocumentSettings& d) {
  return FileWindowFlags{d.FileSavePrompts, d.ZipSingleClick, d.ClickBit16};
}

// An empty string, a non-directory or an unreadable directory all count as unreadable.
bool ReadableFolder(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(folder).isDir() && QDir(folder).isReadable();
}

}  // namespace

FileFolderControl::FileFolderControl(const SettingsPanelServices& services, DocumentSettings& documents,
                                     FileDialogs& dialogs, QWidget* parent)
    : SettingsPanel(services, std::make_unique<FileFolderSettings>(services.registry, FlagsOf(documents)), kWidth,
                    kHeight, kLineY, parent),
      documents_(documents),
      dialogs_(dialogs) {
  AddHeading("Default file location", 45, 45, 6150);

  model_ = new QFileSystemModel(this);
  // The model lists only directories and drives, with no "." or ".." entries.
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(QString());  // the drives, or "/", at the top
  dir1_ = new QTreeView(this);
  dir1_->setObjectName(QStringLiteral("Dir1"));
  dir1_->setModel(model_);
  // Every column but the name is hidden.
  for (int c = 1; c < model_->columnCount(); ++c) dir1_->hideColumn(c);
  dir1_->setHeaderHidden(true);
  dir1_->setGeometry(Px(kFolderList.left), Px(kFolderList.top), Px(kFolderList.width), Px(kFolderList.height));
  SetHelpTopic(dir1_, kHelpFolders);
  // The folders are read and sorted behind the scenes: the highlighted one is kept in sight.
  connect(model_, &QFileSystemModel::directoryLoaded, this, &FileFolderControl::FollowHighlighted);
  connect(model_, &QFileSystemModel::layoutChanged, this, &FileFolderControl::FollowHighlighted);

  text1_ = new QPlainTextEdit(QStringLiteral("Drive not ready"), this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The message box takes the tree's exact geometry, so swapping the two never shifts the layout.
  text1_->setGeometry(dir1_->geometry());
  text1_->hide();

  up_ = new QToolButton(this);
  up_->setObjectName(QStringLiteral("Up"));
  up_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  up_->setIconSize(QSize(16, 16));
  up_->setGeometry(Px(kUpButton.left), Px(kUpButton.top), Px(kUpButton.width), Px(kUpButton.height));
  connect(up_, &QToolButton::clicked, this, [this] { Up(); });

  AddHeading("Misc. options", 45, 1950, 6150);
  AddFrame(kMiscFrame);
  AddChoice(parts_[Settings::kPromptTxt], kOptionLeft, 2325, "Prompt to save text files", kHelpPrompts);
  AddChoice(parts_[Settings::kPromptZip], kOptionLeft, 2565, "Prompt to save zip files", kHelpPrompts);
  AddChoice(parts_[Settings::kListAll], kOptionLeft, 2805, "List all parameters when converting patch to text",
            kHelpListAll);
  AddChoice(parts_[Settings::kKeepOnTop], kOptionLeft, 3045, "Keep Control Panel on top", kHelpOnTop);

  AddHeading("ZipFile file selection", 45, 3300, 6150);
  AddFrame(kZipFrame);
  AddChoice(parts_[Settings::kZipClick], kOptionLeft, 3675, "Single-click to open", kHelpZipClick);
  // Both captions join the same option's parts, as its first and second choice.
  AddChoice(parts_[Settings::kZipClick], kOptionLeft, 3915, "Double-click to open", kHelpZipClick);

  AddOkCancel();
  ApplyFont(kLabelsFont | kListsFont | kTextBoxesFont);

  FileFolderSettings& rules = Rules();
  rules.setDialogFolder = [this] { dialogs_.SetDialogFolder(); };
  rules.setAlwaysOnTop = [this](bool onTop) { SetAlwaysOnTop(window(), onTop); };
  rules.flagsChanged = [this](const FileWindowFlags& flags) {
    documents_.FileSavePrompts = flags.FileSavePrompts;
    documents_.ZipSingleClick = flags.ZipSingleClick;
    documents_.ClickBit16 = flags.ClickBit16;
  };
  // The folder test and the home path are passed in the same encoding as every other path the
  // rules see.
  rules.Start(parts_, [](const std::string& folder) { return QFileInfo(FromPath(folder)).isDir(); },
              ToPath(QDir::homePath()));
  for (int o = 0; o < Settings::kOptionCount; ++o)
    WatchOption(parts_[o], rules.OptionObject(static_cast<Settings::Option>(o)));
  connect(OkButton(), &Button::Click, this, [this] { Rules().Ok(); });

  // The list is placed once, here; what the user picks afterwards stays picked.
  ShowFolder(FromPath(rules.SelectedFolder()));
}

CheckGlyph* FileFolderControl::Picture(Settings::Option o, int index) const {
  const auto& images = parts_[o].images;
  return index >= 0 && static_cast<size_t>(index) < images.size() ? dynamic_cast<CheckGlyph*>(images[index])
                                                                  : nullptr;
}

// Returns null for an index outside the option's labels or for a label that is not a CheckLabel.
CheckLabel* FileFolderControl::Caption(Settings::Option o, int index) const {
  const auto& labels = parts_[o].labels;
  return index >= 0 && static_cast<size_t>(index) < labels.size() ? dynamic_cast<CheckLabel*>(labels[index])
                                                                  : nullptr;
}

void FileFolderControl::ShowFolder(const QString& folder) {
  // An empty path, or one the model has no index for, leaves the tree as it is.
  if (folder.isEmpty()) return;
  const QModelIndex index = model_->index(folder);
  if (!index.isValid()) return;
  dir1_->setCurrentIndex(index);
  dir1_->expand(index);
  dir1_->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void FileFolderControl::FollowHighlighted() {
  // Only while following_ is set; a user's choice clears it, so later loading does not pull the
  // view away from where the user scrolled.
  if (following_ && dir1_->currentIndex().isValid())
    dir1_->scrollTo(dir1_->currentIndex(), QAbstractItemView::PositionAtTop);
}

void FileFolderControl::showEvent(QShowEvent* event) {
  SettingsPanel::showEvent(event);
  FollowHighlighted();
}

void FileFolderControl::ChooseFolder(const QString& folder) {
  // Following stops once the user picks a folder.
  following_ = false;
  // When the rules accept the folder, the tree stays; otherwise the message replaces it.
  if (Rules().ChooseFolder(ToPath(folder), ReadableFolder(folder))) return;
  // A drive or folder that cannot be read: the start-up folder stays chosen.
  dir1_->hide();
  text1_->show();
}

void FileFolderControl::Up() {
  if (Rules().Done()) return;
  // A hidden tree means the message is showing, so this press only restores the tree at the same
  // folder; the next press moves up.
  if (dir1_->isHidden()) {
    // Back from "Drive not ready" to the folders, at the folder that stayed chosen.
    text1_->hide();
    dir1_->show();
  } else {
    Rules().Up();
  }
  // Following resumes, so the selected folder stays in view while its parents load.
  following_ = true;
  ShowFolder(FromPath(Rules().SelectedFolder()));
}

bool FileFolderControl::eventFilter(QObject* watched, QEvent* event) {
  // Only a left release on the tree's viewport counts; returning false lets the tree still handle
  // the click itself.
  if (watched == dir1_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A click highlights a folder without opening it; the highlighted one is chosen.
    const QModelIndex current = dir1_->currentIndex();
    if (current.isValid()) ChooseFolder(model_->filePath(current));
    return false;
  }
  return SettingsPanel::eventFilter(watched, event);
}

}  // namespace tnr
