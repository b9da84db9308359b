/*
 * Converts a patch transfer block to and from drag data under the program's own type. MimeOfBlock
 * copies the block's bytes into new drag data, and BlockOfMime reads them back unchanged.
 */
#include "bank/PatchMime.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

namespace tnr {

std::unique_ptr<QMimeData> MimeOfBlock(const PatchClipBlock& block) {
  auto mime = std::make_unique<QMimeData>();
  mime->setData(QString::fromLatin1(kPatchClipMimeType),
                QByteArray(reinterpret_cast<const char*>(block.data()),
                           static_cast<qsizetype>(block.size())));
  return mime;
}

PatchClipBlock BlockOfMime(const QMimeData* mime) {
  const QString type = QString::fromLatin1(kPatchClipMimeType);
  // Null data, or data without our type, gives an empty block.
  if (!mime || !mime->hasFormat(type)) return {};
  const QByteArray bytes = mime->data(type);
  return PatchClipBlock(reinterpret_cast<const uint8_t*>(bytes.constData()),
                        reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size());
}

}  // namespace tnr
