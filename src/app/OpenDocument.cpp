/*
 * Tells addresses from local files by a leading scheme of at least two characters, and makes file
 * names absolute.
 */
#include "app/OpenDocument.h"

#include <QDir>
#include <QRegularExpression>
#include <QString>

namespace jigsaw {

QUrl DocumentUrl(const QString& text) {
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    if (text.isEmpty()) return QUrl();
    if (scheme.match(text).hasMatch()) return QUrl(text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
}

}  // namespace jigsaw
