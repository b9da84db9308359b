#include "platform/QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>
#include <charconv>
#include <cstdint>

#include "model/Ansi.h"

namespace tnr {

namespace {

// QSettings keeps no empty groups, but a created section must exist before anything is written to
// it: the created sections are listed under this key at the top level.
const QString kCreatedSections = QStringLiteral("CreatedSections");

// The group of a section, or empty when the name cannot be one ("", "\\x", "a\\\\b", "a/b").
QString GroupOf(const std::string& section) {
  if (section.empty() || section.front() == '\\' || section.back() == '\\') return {};
  if (section.find('/') != std::string::npos || section.find("\\\\") != std::string::npos) return {};
  QString g = QString::fromUtf8(AnsiToUtf8(section));
  g.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return g;
}

// A value name with a separator would reach into another group.
bool ValidName(const std::string& name) {
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

QString ToQString(const std::string& ansi) { return QString::fromUtf8(AnsiToUtf8(ansi)); }
std::string ToAnsi(const QString& s) { return Utf8ToAnsi(s.toUtf8().toStdString()); }

std::optional<int32_t> ParseNumber(const QString& text) {
  std::string s = text.toStdString();
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Only the number's own decimal form: "007" or "+5" stay texts.
  if (ec != std::errc() || end != s.data() + s.size() || std::to_string(v) != s) return std::nullopt;
  return v;
}

}  // namespace

QtSettingsStore::QtSettingsStore(QSettings::Scope scope, QSettings::Format format)
    : open_([scope, format] {
        return std::make_unique<QSettings>(format, scope, QStringLiteral("Kelvarin"), QStringLiteral("Sonvault"));
      }),
      settings_(open_()) {
  settings_->setFallbacksEnabled(false);
}

QtSettingsStore::QtSettingsStore(const QString& fileName, QSettings::Format format)
    : open_([fileName, format] { return std::make_unique<QSettings>(fileName, format); }), settings_(open_()) {
  settings_->setFallbacksEnabled(false);
}

bool QtSettingsStore::SectionExists(const std::string& section) const {
  QString group = GroupOf(section);
  if (group.isEmpty()) return false;
  const QStringList created = settings_->value(kCreatedSections).toStringList();
  if (created.contains(group)) return true;
  settings_->beginGroup(group);
  bool any = !settings_->allKeys().isEmpty();
  settings_->endGroup();
  return any;
}

bool QtSettingsStore::CreateSection(const std::string& section) {
  QString group = GroupOf(section);
  if (group.isEmpty()) return false;
  QStringList created = settings_->value(kCreatedSections).toStringList();
  // A key comes with its parents, as in the registry.
  const QStringList parts = group.split(QLatin1Char('/'));
  QString path;
  bool changed = false;
  for (const QString& part : parts) {
    path = path.isEmpty() ? part : path + QLatin1Char('/') + part;
    if (!created.contains(path)) {
      created.append(path);
      changed = true;
    }
  }
  if (!changed) return true;
  created.sort();
  settings_->setValue(kCreatedSections, created);
  return Flush();
}

bool QtSettingsStore::Flush() {
  settings_->sync();
  QSettings::Status status = settings_->status();
  bool lineDropped = false;
  if (status == QSettings::FormatError) {
    // A line the read could not take: QSettings goes on telling that, whatever became of the write.
    // A second QSettings on the file, opened while this one holds it, shares what this one holds:
    // it finds the change written, or tries to write it again and tells why it cannot. (Every
    // flush follows a change: with none, it would find nothing left to write.)
    auto fresh = open_();
    fresh->setFallbacksEnabled(false);
    fresh->allKeys();  // every section read
    status = fresh->status();
    settings_ = std::move(fresh);
    lineDropped = status == QSettings::NoError;
  }
  if (status == QSettings::NoError) {
    if (lineDropped && trouble)
      trouble(SettingsTrouble::kLineDropped, QDir::toNativeSeparators(FileName()).toStdString());
    return true;
  }
  if (trouble) {
    const auto [what, where] = WhyNotWritten();
    trouble(what, QDir::toNativeSeparators(where).toStdString());
  }
  return false;
}

std::pair<SettingsTrouble, QString> QtSettingsStore::WhyNotWritten() const {
  const QString file = FileName();
  if (InRegistry()) return {SettingsTrouble::kKeyNotWritable, file};
  const QFileInfo info(file);
  if (info.exists()) {
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite)) return {SettingsTrouble::kFileNotWritable, file};
  }
  // QSettings writes a new file beside the old one and locks with another: the folder must take
  // new files. A folder still to be made is made in the nearest one that is there.
  QString folder = info.absolutePath();
  while (!QFileInfo::exists(folder) && !QDir(folder).isRoot()) folder = QFileInfo(folder).absolutePath();
  if (!QFileInfo(folder).isDir() || !QTemporaryFile(folder + QStringLiteral("/.probe-XXXXXX")).open())
    return {SettingsTrouble::kFolderNotWritable, folder};
  return {SettingsTrouble::kFileNotWritable, file};  // kept from the file all the same
}

bool QtSettingsStore::InRegistry() const {
#if defined(Q_OS_WIN)
  return settings_->format() == QSettings::NativeFormat;
#else
  return false;
#endif
}

QVariant QtSettingsStore::Read(const std::string& section, const std::string& name) const {
  QString group = GroupOf(section);
  if (group.isEmpty() || !ValidName(name)) return {};
  return settings_->value(group + QLatin1Char('/') + ToQString(name));
}

bool QtSettingsStore::Write(const std::string& section, const std::string& name, const QVariant& value) {
  QString group = GroupOf(section);
  if (group.isEmpty() || !ValidName(name) || !SectionExists(section)) return false;
  settings_->setValue(group + QLatin1Char('/') + ToQString(name), value);
  return Flush();
}

std::optional<int32_t> QtSettingsStore::GetNumber(const std::string& section, const std::string& name) const {
  QVariant v = Read(section, name);
  switch (v.typeId()) {
    case QMetaType::Int:
      return v.toInt();
    case QMetaType::UInt:  // a registry number read without its sign
      return static_cast<int32_t>(v.toUInt());
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
      qlonglong n = v.toLongLong();
      if (n < INT32_MIN || n > UINT32_MAX) return std::nullopt;
      return static_cast<int32_t>(static_cast<uint32_t>(n));
    }
    case QMetaType::QString:
      return ParseNumber(v.toString());
    default:
      return std::nullopt;
  }
}

std::optional<std::string> QtSettingsStore::GetText(const std::string& section, const std::string& name) const {
  QVariant v = Read(section, name);
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return ToAnsi(v.toString());
}

std::optional<std::string> QtSettingsStore::GetBinary(const std::string& section, const std::string& name) const {
  QVariant v = Read(section, name);
  if (v.typeId() != QMetaType::QByteArray) return std::nullopt;
  QByteArray b = v.toByteArray();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

bool QtSettingsStore::SetNumber(const std::string& section, const std::string& name, int32_t value) {
  return Write(section, name, QVariant(static_cast<int>(value)));
}

bool QtSettingsStore::SetText(const std::string& section, const std::string& name, const std::string& value) {
  return Write(section, name, QVariant(ToQString(value)));
}

bool QtSettingsStore::SetBinary(const std::string& section, const std::string& name, const std::string& bytes) {
  return Write(section, name, QVariant(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

// A path is kept as the file system names it, not as ANSI bytes taken for characters.
std::optional<std::string> QtSettingsStore::GetPath(const std::string& section, const std::string& name) const {
  QVariant v = Read(section, name);
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return QFile::encodeName(v.toString()).toStdString();
}

bool QtSettingsStore::SetPath(const std::string& section, const std::string& name, const std::string& path) {
  return Write(section, name, QVariant(QFile::decodeName(QByteArray::fromStdString(path))));
}

bool QtSettingsStore::RemoveValue(const std::string& section, const std::string& name) {
  QString group = GroupOf(section);
  if (group.isEmpty() || !ValidName(name)) return false;
  const QString key = group + QLatin1Char('/') + ToQString(name);
  settings_->beginGroup(key);
  const bool below = !settings_->allKeys().isEmpty();
  settings_->endGroup();
  // Nothing to remove is nothing to write, and no flush (which follows a change only).
  if (!below && !settings_->contains(key)) return true;
  settings_->remove(key);
  return Flush();
}

}  // namespace tnr
