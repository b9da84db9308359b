#include "shell/DetailListView.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "shell/DetailIcons.h"
#include "shell/DetailList.h"

namespace tnr {


DetailListView::DetailListView(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(kListColumns);
  setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Size"), QStringLiteral("Modified")});
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setIconSize(QSize(kDetailIconPixels, kDetailIconPixels));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header()->setStretchLastSection(false);
  header()->hide();
  // The selection shows only while the list has the focus; the keyboard's drop highlight shows
  // always.
  QPalette pal = palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Base));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::Text));
  setPalette(pal);
}

void DetailListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) emit EntryReleased(indexOfTopLevelItem(item) + 1);
}

void DetailListView::mouseDoubleClickEvent(QMouseEvent* event) {
  // One click runs an entry; a double click is two of them, not something else.
  QAbstractItemView::mousePressEvent(event);
}

}  // namespace tnr
