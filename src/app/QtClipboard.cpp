/*
 * Carries byte blocks to and from the desktop clipboard as MIME data under the caller's format
 * name. Each call fetches the clipboard afresh and keeps no state, and a missing clipboard or
 * empty offer comes back as false or nullopt.
 */
#include "app/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace jigsaw {

namespace {

QString FormatName(std::string_view format) {
    return QString::fromLatin1(format.data(), qsizetype(format.size()));
}

}  // namespace

bool TQtClipboard::HasFormat(std::string_view format) const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasFormat(FormatName(format));
}

std::optional<std::vector<uint8_t>> TQtClipboard::Data(std::string_view format) const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (data == nullptr || !data->hasFormat(FormatName(format))) return std::nullopt;
    // A format that is offered with no bytes gives an empty vector, which stays distinct from
    // nullopt.
    const QByteArray bytes = data->data(FormatName(format));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool TQtClipboard::SetData(std::string_view format, std::vector<uint8_t> bytes) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    auto* data = new QMimeData();
    data->setData(FormatName(format),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    // The clipboard takes ownership of the QMimeData here, so it must not be deleted afterwards.
    clipboard->setMimeData(data);
    // The clipboard says nothing when the system refused it; it then offers something else.
    return HasFormat(format);
}

}  // namespace jigsaw
