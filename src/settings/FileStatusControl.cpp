/*
 * Builds the update check panel: five side-by-side list widgets, three headings, a status label
 * and the Update and "<< Hide" buttons, all placed in twips by LayOutStatusLists and turned into
 * pixels with Px. The constructor hooks FileStatusRules' callbacks (status text, Update's
 * visibility, rows) to these widgets and then starts the rules, so rows and status arrive later
 * from the rules' downloads. The lists scroll together through their scroll bars' valueChanged
 * signals, and they select together when a left button is released on any list. The panel widens
 * beyond its design width where the program font needs it, and every resize lays it out again.
 */
#include "settings/FileStatusControl.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "controls/Button.h"
#include "controls/Heading.h"
#include "foundation/DetailPanel.h"
#include "foundation/PanelNames.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {


// The total horizontal margin taken off the width before it is split into columns; half of it
// stands left of the file list.
constexpr int32_t kMargin = 120;
// The list width that the design column widths (975 and 1185) are proportions of.
constexpr int32_t kDesignListsWidth = 6210;
constexpr int32_t kHeadingTop = 45;
constexpr int32_t kListTop = 300;
constexpr int32_t kButtonWidth = 975;
constexpr int32_t kButtonHeight = 375;
constexpr int32_t kStatusLeft = 120;
constexpr int32_t kStatusHeight = 420;

constexpr std::array<int32_t, FileStatusControl::kListCount> kHelpTopics{1151, 1152, 1153, 1154, 1155};
constexpr std::array<const char*, FileStatusControl::kListCount> kListNames{"FileList", "VerList1", "DateList1",
                                                                             "VerList2", "DateList2"};

// A column width in whole screen pixels.
int32_t ColumnWidth(int32_t design, int32_t w) {
  // Scales the design width in proportion to w, then rounds to whole pixels so that every column
  // edge lands on a pixel. At the design size w = 6330 - 120 = 6210, so a design width of 975
  // stays 975 before rounding.
  const double twips = static_cast<double>(design) * w / kDesignListsWidth;
  return static_cast<int32_t>(std::lround(twips / kTwipsPerPixel)) * kTwipsPerPixel;
}

}  // namespace

// At the design size 6330 x 4860: w = 6210, each version list is 975 and each date list 1185
// (before pixel rounding), and the file list takes the rest, 6210 - 1950 - 2370 = 1890. A width
// below kMargin gives w = 0 and zero-width columns.
StatusListsLayout LayOutStatusLists(int32_t width, int32_t height) {
  StatusListsLayout l;
  const int32_t w = std::max(0, width - kMargin);
  l.versionWidth = ColumnWidth(975, w);
  l.dateWidth = ColumnWidth(1185, w);
  l.fileWidth = w - 2 * l.versionWidth - 2 * l.dateWidth;
  // Neighbouring columns overlap by 15 twips; the two groups stand 30 twips apart.
  l.listLeft[0] = kMargin / 2;
  // The file list ends at kMargin / 2 + fileWidth, so the first version list starts 15 twips to
  // the right of that end.
  l.listLeft[1] = l.fileWidth + 75;
  l.listLeft[2] = l.listLeft[1] + l.versionWidth - 15;
  l.listLeft[3] = l.listLeft[2] + l.dateWidth + 30;
  l.listLeft[4] = l.listLeft[3] + l.versionWidth - 15;
  // At the design height the lists run from 300 down to 4290, above the line at 4320 and the
  // buttons at 4410. A height under 870 gives a negative height here, which LayOut clamps to 0.
  l.listHeight = height - 870;
  l.heading1Width = l.fileWidth;
  // A heading spans a version list and its date list less their 15-twip overlap, 975 + 1185 - 15 =
  // 2145 at the design size.
  l.headingWidth = l.versionWidth + l.dateWidth - 15;
  // Hide's right edge stands 225 twips (1200 - 975) inside the panel; Update ends 255 twips before
  // Hide starts.
  l.hideLeft = width - 1200;
  l.updateLeft = width - 2430;
  l.buttonTop = height - 450;
  l.lineY = height - 540;
  return l;
}

// The base panel gets the separator line's height for the design size; LayOut moves the line with
// each later size.
FileStatusControl::FileStatusControl(const SettingsPanelServices& services, UpdateCheckServices update,
                                     QWidget* parent)
    : SettingsPanel(services, std::make_unique<FileStatusRules>(services.registry, std::move(update)), kWidth,
                    kHeight, LayOutStatusLists(kWidth, kHeight).lineY, parent) {
  // The headings start with no width; LayOut gives them their places.
  headings_[0] = AddHeading("File", 0, kHeadingTop, 0);
  headings_[1] = AddHeading("Installed version", 0, kHeadingTop, 0);
  headings_[2] = AddHeading("Latest version on web", 0, kHeadingTop, 0);
  for (int k = 0; k < kListCount; ++k) {
    auto* list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(kListNames[static_cast<size_t>(k)]));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One scroll bar, on the last list, for all five: the rows stay side by side.
    if (k != kDateList2) list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The help on a right click; the panel hears the left releases there too.
    SetHelpTopic(list, kHelpTopics[static_cast<size_t>(k)]);
    lists_[static_cast<size_t>(k)] = list;
  }
  // Each scroll bar sets all five, its own included. A scroll bar emits valueChanged only when its
  // value actually changes, so this round of setValue calls ends after one pass.
  for (QListWidget* list : lists_)
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
      for (QListWidget* other : lists_) other->verticalScrollBar()->setValue(value);
    });

  status_ = new QLabel(QStringLiteral("Please wait..."), this);
  status_->setObjectName(QStringLiteral("Status_Label"));
  // Error texts come from the server and the network: shown as they are, never as markup.
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  updateButton_ = new Button(this);
  updateButton_->SetButtonText(QStringLiteral("Update"));
  updateButton_->hide();
  hideButton_ = new Button(this);
  hideButton_->SetButtonText(QStringLiteral("<< Hide"));
  // The fonts go on before FittingWidth, which measures the dates and the headings in them.
  ApplyFont(kLabelsFont | kListsFont);
  // A larger program font than the design's widens the panel (and the main window with it) until
  // the dates and headings fit.
  resize(Px(FittingWidth()), height());
  // LayOut places the children only from here on, once hideButton_ exists.
  LayOut();

  FileStatusRules& rules = Rules();
  // These callbacks are set before rules.Start(), which only arms the check timer; the rules call
  // them later from their download signals.
  rules.statusChanged = [this](const QString& text) {
    status_->setText(text);
    status_->setToolTip(text);
  };
  rules.updateShown = [this](bool shown) { updateButton_->setVisible(shown); };
  rules.rowsReady = [this](const std::vector<StatusRow>& rows) {
    for (const StatusRow& row : rows) {
      if (row == StatusRow{" ", " ", " ", " ", " "}) AddBlankStatusRow();
      else AddStatusRow(row);
    }
  };
  // Hide ends the panel through the rules' Cancel, which also stops the timer and any download.
  connect(updateButton_, &Button::Click, this, [this] { Rules().DownloadUpdate(); });
  connect(hideButton_, &Button::Click, this, [this] { Rules().Cancel(); });
  rules.Start();
}

// Takes the widest "28 <month> 2009" over the twelve month names in the date list's font, adds the
// list's frame, margins and scroll bar, and also measures the widest heading. It then solves the
// column formulas for the width that gives these sizes. For example, a date column that needs
// exactly 1185 twips gives w = 6210, which with the margin is about the design width 6330.
int32_t FileStatusControl::FittingWidth() const {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QListWidget* dates = lists_[kDateList2];
  const QFontMetrics list(dates->font());
  int text = 0;
  for (const char* month : kMonths)
    text = std::max(text, list.horizontalAdvance(QStringLiteral("28 %1 2009").arg(QLatin1String(month))));
  // The frame, the item's margins, and the scroll bar the last list shows when the rows overflow.
  const int margins = 2 * dates->frameWidth() + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, dates) + 2);
  const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, dates);
  const double dateTwips = static_cast<double>(text + margins + scroll) * kTwipsPerPixel;
  int heading = 0;
  for (const Heading* h : headings_)
    heading = std::max(heading, QFontMetrics(h->font()).horizontalAdvance(h->Text()) + 2 * Px(Heading::kBarInset) + 4);
  const double headingTwips = static_cast<double>(heading) * kTwipsPerPixel;
  // The inverse of the column widths: d = 1185 w / 6210, a heading v + d - 15 = 2160 w / 6210 - 15.
  const double w = std::max(dateTwips * kDesignListsWidth / 1185, (headingTwips + 15) * kDesignListsWidth / 2160);
  // Rounding up to whole pixels keeps the panel from coming out narrower than needed. The max with
  // kWidth means it never becomes narrower than the design.
  const auto fitting = static_cast<int32_t>(std::ceil(w / kTwipsPerPixel)) * kTwipsPerPixel + kMargin;
  return std::max(kWidth, fitting);
}

// The cells follow the order of ListIndex, so cell k goes to lists_[k].
void FileStatusControl::AddStatusRow(const StatusRow& row) {
  const std::array<const std::string*, kListCount> cells{&row.name, &row.installedVersion, &row.installedDate,
                                                         &row.webVersion, &row.webDate};
  for (size_t k = 0; k < lists_.size(); ++k) lists_[k]->addItem(QString::fromStdString(*cells[k]));
}

void FileStatusControl::AddBlankStatusRow() {
  for (QListWidget* list : lists_) list->addItem(QStringLiteral(" "));
}

// Sets the same row in all five lists, so the clicked list's selection shows across the whole row.
void FileStatusControl::SyncStatusLists(int row) {
  for (int k : {kFileList, kDateList1, kDateList2, kVerList1, kVerList2})
    lists_[static_cast<size_t>(k)]->setCurrentRow(row);
}

// The filter is installed through SetHelpTopic. A left release on any list's viewport carries that
// list's current row to the others, and the event still goes to the base panel, which handles the
// right-click help.
bool FileStatusControl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    for (QListWidget* list : lists_)
      if (watched == list->viewport()) SyncStatusLists(list->currentRow());
  return SettingsPanel::eventFilter(watched, event);
}

void FileStatusControl::resizeEvent(QResizeEvent* event) {
  SettingsPanel::resizeEvent(event);
  LayOut();
}

void FileStatusControl::LayOut() {
  // hideButton_ is the last child the constructor makes, so a resize arriving before then finds no
  // widgets to place.
  if (!hideButton_) return;
  // The pixel size is turned back into twips, so the same layout function serves both the design
  // size and the current size.
  const StatusListsLayout l = LayOutStatusLists(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
  const std::array<int32_t, kListCount> widths{l.fileWidth, l.versionWidth, l.dateWidth, l.versionWidth,
                                               l.dateWidth};
  for (size_t k = 0; k < lists_.size(); ++k)
    lists_[k]->setGeometry(Px(l.listLeft[k]), Px(kListTop), Px(widths[k]), Px(std::max(0, l.listHeight)));
  headings_[0]->setGeometry(Px(l.listLeft[kFileList]), Px(kHeadingTop), Px(l.heading1Width),
                            Px(Heading::kDesignHeight));
  headings_[1]->setGeometry(Px(l.listLeft[kVerList1]), Px(kHeadingTop), Px(l.headingWidth),
                            Px(Heading::kDesignHeight));
  headings_[2]->setGeometry(Px(l.listLeft[kVerList2]), Px(kHeadingTop), Px(l.headingWidth),
                            Px(Heading::kDesignHeight));
  hideButton_->setGeometry(Px(l.hideLeft), Px(l.buttonTop), Px(kButtonWidth), Px(kButtonHeight));
  updateButton_->setGeometry(Px(l.updateLeft), Px(l.buttonTop), Px(kButtonWidth), Px(kButtonHeight));
  // The status line stops 60 twips before Update and shrinks to zero width rather than going
  // negative.
  status_->setGeometry(Px(kStatusLeft), Px(l.buttonTop), Px(std::max(0, l.updateLeft - kStatusLeft - 60)),
                       Px(kStatusHeight));
  SetLineY(l.lineY);
}

// The factory keeps its own copies of services and update, and it builds a new panel each time the
// name is opened.
void RegisterUpdateCheckPanel(PanelRegistry& registry, const SettingsPanelServices& services,
                              const UpdateCheckServices& update) {
  if (registry.Has(kUpdateCheckPanel)) return;
  registry.Register(kUpdateCheckPanel, [services, update](QWidget* parent) -> DetailPanel* {
    return new FileStatusControl(services, update, parent);
  });
}

}  // namespace tnr
