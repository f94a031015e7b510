/*
 * Converts between PNG bytes in memory and TBitmap32 through Qt's image classes. Decoding checks
 * the size the header declares before any pixels are read, brings the picture to 32-bit ARGB and
 * copies it row by row. Encoding wraps the bitmap's own pixels in a QImage without copying them
 * and collects Qt's output in a byte array.
 */
#include "graphics/Png.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>
#include <string>

#include "graphics/ImageError.h"

namespace jigsaw {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw EImageError("PNG error: " + what);
}

}  // namespace

TBitmap32 DecodePng(std::span<const uint8_t> data) {
    // fromRawData does not copy, so `data` must stay alive while the buffer and reader use it;
    // both end with this call.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();  // from the header alone
    if (!size.isValid()) Fail("not a PNG file");
    if (!PlausibleBitmapSize(size.width(), size.height(), data.size(), kPngPixelsPerByte))
        Fail("picture too large: " + std::to_string(size.width()) + " x " +
             std::to_string(size.height()));
    QImage image;
    if (!reader.read(&image)) Fail(reader.errorString().toStdString());
    // Palette, grey or 16-bit pictures arrive in other layouts; the row copy below relies on four
    // bytes per pixel.
    image.convertTo(QImage::Format_ARGB32);
    TBitmap32 bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bitmap.ScanLine(y), image.constScanLine(y), size_t(image.width()) * 4);
    return bitmap;
}

std::vector<uint8_t> EncodePng(const TBitmap32& bitmap) {
    if (bitmap.Empty()) Fail("empty picture");
    // Format_ARGB32 has exactly TBitmap32's layout: 0xAARRGGBB words, here without padding.
    const QImage image(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(),
                       bitmap.Height(), qsizetype(bitmap.Width()) * 4, QImage::Format_ARGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) Fail(writer.errorString().toStdString());
    return {bytes.begin(), bytes.end()};
}

}  // namespace jigsaw
