#include "app/ViewPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <memory>

namespace jigsaw {

TPictureSource PictureSourceOf(std::vector<uint8_t> bytes) {
    auto data = std::make_shared<const QByteArray>(reinterpret_cast<const char*>(bytes.data()),
                                                   qsizetype(bytes.size()));
    return [data](int width, int height) -> TBitmap32 {
        if (width <= 0 || height <= 0) return {};
        QBuffer buffer;
        buffer.setData(*data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize native = reader.size();
        if (native.isValid() && width <= native.width() && height <= native.height())
            reader.setScaledSize(QSize(width, height));
        QImage image = reader.read();
        if (image.isNull()) return {};
        if (image.size() != QSize(width, height))
            image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image = image.convertToFormat(QImage::Format_RGB32);
        TBitmap32 out(width, height);
        for (int y = 0; y < height; ++y)
            std::memcpy(out.ScanLine(y), image.constScanLine(y), size_t(width) * 4);
        return out;
    };
}

}  // namespace jigsaw
