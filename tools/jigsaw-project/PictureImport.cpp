#include "PictureImport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/Exception.h"
#include "graphics/Bmp.h"
#include "graphics/ImageCodecs.h"
#include "graphics/ImageError.h"
#include "graphics/Jpeg.h"

namespace jigsaw::tool {
namespace {

[[noreturn]] void Refuse(const std::string& fileName, const std::string& why) {
    throw std::runtime_error(fileName + ": " + why);
}

std::string SizeText(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

// The size that fits the limit with the picture's proportions.
std::pair<int, int> Fitted(int w, int h) {
    const int longSide = std::max(w, h);
    if (longSide <= kMaxStoredPictureSide) return {w, h};
    // 8000 x 6000 gives f = 0.32 and so 2560 x 1920. A 10000 x 1 strip gives 0.256 for the height,
    // which rounds to 0; the floor of 1 keeps that side from vanishing.
    const double f = static_cast<double>(kMaxStoredPictureSide) / longSide;
    return {std::max(1, static_cast<int>(std::lround(w * f))),
            std::max(1, static_cast<int>(std::lround(h * f)))};
}

// Qt's image plugins report damage on stderr as they read; the tool reports it once, naming the
// file, so their messages are held back while a picture is read.
class TQuietQt {
  public:
    // Qt's message handler is global to the process: while this object lives all Qt messages are
    // dropped, and the destructor puts the former handler back even when Refuse throws. A copy
    // would restore it twice, hence the deleted copying.
    TQuietQt() : FPrevious(qInstallMessageHandler(&Drop)) {}
    ~TQuietQt() { qInstallMessageHandler(FPrevious); }
    TQuietQt(const TQuietQt&) = delete;
    TQuietQt& operator=(const TQuietQt&) = delete;

  private:
    static void Drop(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler FPrevious;
};

// A reader of the picture in `buffer`, its format and size checked against the player's limits.
QByteArray CheckedFormat(QImageReader& reader, const std::string& fileName) {
    reader.setAutoTransform(true);
    // Qt's own default (128 MB) is below what a large photo decodes to; the player's limits
    // below are what counts.
    QImageReader::setAllocationLimit(int(MaxBitmapPixels * 4 / (1024 * 1024)) + 1);
    const QByteArray format = reader.format().toUpper();
    if (format.isEmpty())
        Refuse(fileName,
               "not a picture in a format this tool reads (JPEG, PNG, BMP, GIF, WebP, "
               "TIFF)");
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxBitmapSide || size.height() > MaxBitmapSide ||
                           static_cast<long long>(size.width()) * size.height() > MaxBitmapPixels))
        Refuse(fileName, "the picture is " + SizeText(size.width(), size.height()) +
                             " pixels, more than any picture can have");
    return format == "JPG" ? QByteArray("JPEG") : format;
}

// A Windows bitmap whose file is shorter than its header says is damaged, not a kind of bitmap
// to convert: the header may claim a gigabyte of pixels, which Qt would allocate and fill with
// black. Refused with the reason the player's reader gave (`error`).
void RefuseTruncatedBitmap(std::span<const uint8_t> bytes, const std::string& fileName,
                           const Exception& error) {
    const bool bitmap = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (bitmap && error.Message().find("truncated") != std::string::npos)
        Refuse(fileName, error.Message());
}

TBitmap32 OverWhite(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TBitmap32 bitmap(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        TColor32* out = bitmap.ScanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            const uint32_t c = in[x];
            const uint32_t a = c >> 24;
            auto channel = [&](int shift) {
                const uint32_t v = (c >> shift) & 0xFF;
                // Blends with white, the 127 rounding to nearest: a = 255 leaves v, a = 0 gives
                // 255, and black at a = 128 gives (0 + 32385 + 127) / 255 = 127. The formula needs
                // colours not yet multiplied by alpha, as Format_ARGB32 holds them.
                return (v * a + 255 * (255 - a) + 127) / 255;
            };
            out[x] = 0xFF000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    return bitmap;
}

}  // namespace

std::string TStoredPicture::Account() const {
    if (!Converted) return "kept as it is";
    std::string account;
    // A JPEG of known size that was re-encoded without scaling can only have been turned, which is
    // why the second branch needs no flag of its own.
    if (Width != SourceWidth || Height != SourceHeight)
        account = "scaled down from " + SizeText(SourceWidth, SourceHeight) + " to " +
                  SizeText(Width, Height) + ", ";
    else if (SourceFormat == "JPEG")
        account = "turned upright, ";
    if (SourceFormat != "JPEG") account += "converted from " + SourceFormat + ", ";
    return account + "stored as JPEG at quality " + std::to_string(kStoredJpegQuality);
}

TStoredPicture StorePicture(std::span<const uint8_t> bytes, const std::string& fileName,
                            TKeepJpeg keep) {
    const TQuietQt quiet;
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = CheckedFormat(reader, fileName);
    const QSize size = reader.size();

    TStoredPicture stored;
    stored.SourceFormat = format.toStdString();
    if (stored.SourceFormat == "JPEG") {
        // The player's own check of what a JPEG's header claims, before Qt allocates it: a
        // header can claim a gigabyte of pixels that the file's bytes could never fill.
        try {
            (void)CheckedJpegSize(bytes);
        } catch (const Exception& e) {
            Refuse(fileName, e.Message());
        }
        const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
        const bool fits = size.isValid() && Fitted(size.width(), size.height()) ==
                                                std::make_pair(size.width(), size.height());
        if (keep == TKeepJpeg::Always || (fits && !turned)) {
            // Kept only when the player's own decoder reads it.
            try {
                const TBitmap32 decoded = DecodeJpeg(bytes);
                stored.Jpeg.assign(bytes.begin(), bytes.end());
                stored.Width = stored.SourceWidth = decoded.Width();
                stored.Height = stored.SourceHeight = decoded.Height();
                return stored;
            } catch (const Exception& e) {
                Refuse(fileName, e.Message());
            }
        }
    } else if (stored.SourceFormat == "BMP") {
        try {
            (void)DecodeBmp(bytes);
        } catch (const Exception& e) {
            RefuseTruncatedBitmap(bytes, fileName, e);
        }
    }
    QImage image;
    if (!reader.read(&image)) Refuse(fileName, reader.errorString().toStdString());
    stored.SourceWidth = image.width();
    stored.SourceHeight = image.height();
    const auto [w, h] = Fitted(image.width(), image.height());
    if (w != image.width() || h != image.height())
        image = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stored.Width = image.width();
    stored.Height = image.height();
    stored.Jpeg = EncodeJpeg(OverWhite(image), kStoredJpegQuality);
    stored.Converted = true;
    return stored;
}

std::string TStoredWindowBitmap::Account() const {
    if (!Converted) return "kept as it is";
    return "converted from " + SourceFormat +
           " to a Windows bitmap, its transparent areas black (outside the window)";
}

TStoredWindowBitmap StoreWindowBitmap(std::span<const uint8_t> bytes, const std::string& fileName) {
    TStoredWindowBitmap stored;
    try {
        const TBitmap32 decoded = DecodeBmp(bytes);
        stored.Bmp.assign(bytes.begin(), bytes.end());
        stored.Width = decoded.Width();
        stored.Height = decoded.Height();
        stored.SourceFormat = "BMP";
        return stored;
    } catch (const Exception& e) {
        // Any other is converted below if it is a picture at all.
        RefuseTruncatedBitmap(bytes, fileName, e);
    }
    const TQuietQt quiet;
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    stored.SourceFormat = CheckedFormat(reader, fileName).toStdString();
    QImage image;
    if (!reader.read(&image)) Refuse(fileName, reader.errorString().toStdString());
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TBitmap32 bitmap(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        TColor32* out = bitmap.ScanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            out[x] = (in[x] >> 24) < 128 ? 0xFF000000u : (0xFF000000u | in[x]);
    }
    stored.Bmp = EncodeBmp24(bitmap);
    stored.Width = bitmap.Width();
    stored.Height = bitmap.Height();
    stored.Converted = true;
    return stored;
}

}  // namespace jigsaw::tool
