/*
 * Hands JPEG bytes to Qt's decoder, turning away empty input and lengths an int cannot hold.
 */
#include "app/JpegImage.h"

#include <limits>

namespace jigsaw {

QImage DecodeJpeg(const std::vector<uint8_t>& bytes) {
    QImage image;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "JPEG");
    return image;
}

}  // namespace jigsaw
