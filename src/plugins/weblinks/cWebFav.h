#pragma once
// The web-link library's own web-page shortcut record. The program reads and writes it only by the
// property names "Name", "URL" and "Filter", exactly as its own records, and keeps the ones this
// library hands it.
#include <QObject>
#include <QString>

namespace tnr::linkboard {

class cWebFav : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE SetName)
  Q_PROPERTY(QString URL READ URL WRITE SetURL)
  Q_PROPERTY(qint32 Filter READ Filter WRITE SetFilter)

 public:
  explicit cWebFav(QObject* parent = nullptr) : QObject(parent) {}

  QString Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  QString URL() const { return url_; }
  void SetURL(const QString& url) { url_ = url; }
  qint32 Filter() const { return filter_; }
  void SetFilter(qint32 filter) { filter_ = filter; }

 private:
  QString name_;
  QString url_;
  qint32 filter_ = 0;
};

}  // namespace tnr::linkboard
