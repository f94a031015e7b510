#include "session/OpenDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QRegularExpression>
#include <QStringList>

namespace jigsaw {

namespace {

// Content types whose "opening" starts code: programs of this system and of others (a
// Windows program runs through Wine where that is installed), shared libraries, launchers, and
// every script type (the scripting languages derive from application/x-executable).
const QStringList& ProgramTypes() {
    static const QStringList types = {
        "application/x-executable",
        "application/x-sharedlib",
        "application/x-shellscript",
        "application/x-desktop",
        "application/x-ms-dos-executable",
        "application/x-msdownload",
        "application/x-msi",
        "application/x-ms-shortcut",
        "application/x-java-archive",
        "application/x-java-jnlp-file",
        "application/vnd.microsoft.portable-executable",
    };
    return types;
}

// The program type `type` is or derives from, if any.
QString ProgramTypeOf(const QMimeType& type) {
    for (const QString& program : ProgramTypes())
        if (type.inherits(program)) return program;
    return QString();
}

// Why a local file may not be opened; empty when it may.
QString FileRefusal(const QString& path, TDocumentCheckDepth depth) {
    const QMimeDatabase types;
    if (depth == TDocumentCheckDepth::NameOnly) {
        // Every type the name could mean, since the desktop's opener may choose any of them.
        for (const QMimeType& type : types.mimeTypesForFileName(path)) {
            const QString program = ProgramTypeOf(type);
            if (!program.isEmpty())
                return QCoreApplication::translate("Player",
                                                   "is a program, a script or a launcher (%1)")
                    .arg(type.name());
        }
        return QString();
    }
    const QFileInfo file(path);
    if (!file.exists()) return QCoreApplication::translate("Player", "does not exist");
    if (file.isDir()) return QCoreApplication::translate("Player", "is a folder, not a document");
    if (file.isExecutable()) return QCoreApplication::translate("Player", "is executable");
    // The opener decides by the name or by the content: neither may say program.
    for (const QMimeDatabase::MatchMode mode :
         {QMimeDatabase::MatchDefault, QMimeDatabase::MatchExtension,
          QMimeDatabase::MatchContent}) {
        const QMimeType type = types.mimeTypeForFile(file, mode);
        const QString program = ProgramTypeOf(type);
        if (!program.isEmpty())
            return QCoreApplication::translate("Player",
                                               "is a program, a script or a launcher (%1)")
                .arg(type.name());
    }
    return QString();
}

}  // namespace

QUrl DocumentUrl(const QString& text) {
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    if (text.isEmpty()) return QUrl();
    if (scheme.match(text).hasMatch()) return QUrl(text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
}

TDocumentCheck CheckDocument(const QString& text, TDocumentCheckDepth depth) {
    TDocumentCheck check;
    check.Url = DocumentUrl(text);
    if (!check.Url.isValid()) {
        check.Reason = QCoreApplication::translate("Player", "is not an address");
        return check;
    }
    const QString scheme = check.Url.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto")
        return check;
    if (scheme != "file") {
        check.Reason = QCoreApplication::translate(
            "Player",
            "is an address of a kind the game does not open (only web and mail addresses)");
        return check;
    }
    const QString host = check.Url.host();
    if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0) {
        check.Reason = QCoreApplication::translate("Player", "is a file of another computer");
        return check;
    }
    // The desktop is handed the very file that was checked, by its full path.
    const QString path = QDir::current().absoluteFilePath(check.Url.path(QUrl::FullyDecoded));
    check.Url = QUrl::fromLocalFile(path);
    check.Reason = FileRefusal(path, depth);
    return check;
}

QString DocumentRefusalMessage(const QString& text, const TDocumentCheck& check) {
    return QCoreApplication::translate("Player", "Not opened: \"%1\" %2.").arg(text, check.Reason);
}

}  // namespace jigsaw
