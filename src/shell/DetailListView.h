#pragma once
#include <QTreeWidget>

namespace tnr {

// The detail list: a list of entries with small icons in columns. A release of any mouse button
// over an entry runs it; one click is enough.
class DetailListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit DetailListView(QWidget* parent = nullptr);
 signals:
  void EntryReleased(int entry);  // 1-based
 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace tnr
