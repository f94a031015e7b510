#include "app/ViewPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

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

TPictureSource DecodedPictureSource(TBitmap32 picture) {
    auto held = std::make_shared<TBitmap32>(std::move(picture));
    return [held](int width, int height) -> TBitmap32 {
        TBitmap32 own = std::exchange(*held, TBitmap32());
        if (width <= 0 || height <= 0 || own.Empty()) return {};
        if (own.Width() == width && own.Height() == height) return own;
        // The bitmap's pixels are read in place, as Qt's 32-bit RGB: no copy of the picture.
        const QImage view(reinterpret_cast<const uchar*>(own.Bits()), own.Width(), own.Height(),
                          qsizetype(own.Width()) * 4, QImage::Format_RGB32);
        QImage image = view.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        own = TBitmap32();
        if (image.format() != QImage::Format_RGB32)
            image = image.convertToFormat(QImage::Format_RGB32);
        TBitmap32 out(width, height);
        for (int y = 0; y < height; ++y)
            std::memcpy(out.ScanLine(y), image.constScanLine(y), size_t(width) * 4);
        return out;
    };
}

}  // namespace jigsaw
