// The project's icon: its bytes go to the toolkit's image reader as the player hands them over
// (any format the reader finds in them, an icon file above all).

#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    QImage image;
    if (image.loadFromData(data, static_cast<int>(size)))
        (void)image.convertToFormat(QImage::Format_ARGB32);
    return 0;
}
