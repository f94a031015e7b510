#include "app/QtText.h"

#include <QFile>

#include "base/Windows1252.h"

namespace jigsaw {

QString FromProjectText(std::string_view text) {
    return QString::fromStdString(Windows1252ToUtf8(text));
}

std::string ToProjectText(const QString& text) {
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    // One code point at a time, so that only the characters the code page lacks are replaced.
    for (char32_t c : text.toStdU32String()) {
        QString one = QString::fromStdU32String(std::u32string(1, c));
        try {
            result += Utf8ToWindows1252(one.toStdString());
        } catch (const ECodePageError&) {
            result += '?';
        }
    }
    return result;
}

QStringList LettersWithoutProjectText(const QString& text) {
    QStringList letters;
    for (char32_t c : text.toStdU32String()) {
        const QString one = QString::fromStdU32String(std::u32string(1, c));
        try {
            (void)Utf8ToWindows1252(one.toStdString());
        } catch (const ECodePageError&) {
            if (!letters.contains(one)) letters << one;
        }
    }
    return letters;
}

QString FromSystemText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToFileName(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

}  // namespace jigsaw
