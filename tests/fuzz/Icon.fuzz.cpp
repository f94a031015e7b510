// The project's icon, as far as this system's own code reads it: the block a project stores
// (kept byte for byte through a save and a load), and the pictures an icon file holds, each a
// PNG file or a Windows bitmap without its file header whose height counts the colour rows
// and the mask's, read with the player's own PNG and bitmap decoders. (The window icon itself
// is made by the toolkit's reader, which is not ours to instrument.)

#include <algorithm>
#include <cstring>

#include "FuzzSupport.h"
#include "graphics/Bmp.h"
#include "graphics/Png.h"
#include "project/JigsawProject2.h"

namespace {

using namespace jigsaw;

// Icon files hold a few sizes of one picture; more entries than this are not read.
constexpr size_t kMostEntries = 16;
constexpr size_t kDirectory = 6;
constexpr size_t kEntry = 16;
constexpr size_t kFileHeader = 14;

uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// One picture of the file: a PNG file as it stands, a bitmap with the file header a bitmap
// file would have and the colour rows' height alone.
void ReadPicture(std::span<const uint8_t> image) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (image.size() >= sizeof kPng && std::equal(kPng, kPng + sizeof kPng, image.data())) {
        (void)DecodePng(image);
        return;
    }
    if (image.size() < 16) return;
    std::vector<uint8_t> file(kFileHeader);
    file.insert(file.end(), image.begin(), image.end());
    file[0] = 'B';
    file[1] = 'M';
    PutU32(&file[2], uint32_t(file.size()));
    const uint32_t header = U32(&image[0]);
    uint32_t colours = 0;
    if (header >= 40) {
        const int32_t height = int32_t(U32(&image[8]));
        PutU32(&file[kFileHeader + 8], uint32_t(height / 2));
        const uint16_t bits = uint16_t(image[14] | image[15] << 8);
        const uint32_t used = image.size() >= 36 ? U32(&image[32]) : 0;
        colours = used != 0 ? std::min<uint32_t>(used, 256) : bits <= 8 ? 1u << bits : 0;
        const uint32_t compression = image.size() >= 20 ? U32(&image[16]) : 0;
        if (header == 40 && compression == 3) colours = 3;  // the bit masks
    }
    PutU32(&file[10], uint32_t(kFileHeader) + header + 4 * colours);
    const TSize size = ReadBmpSize(file);
    const TBitmap32 picture = DecodeBmp(file);
    fuzz::Require(picture.Width() == size.Width && picture.Height() == size.Height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    const std::span<const uint8_t> bytes(data, size);
    // The block a project keeps: what comes back from a load is what was saved.
    fuzz::Guarded([&] {
        TJigsawProject2 project;
        project.Icon.assign(bytes.begin(), bytes.end());
        TMemoryStream stream;
        project.SaveToStream(stream);
        stream.Seek(0);
        TJigsawProject2 loaded;
        loaded.LoadFromStream(stream);
        fuzz::Require(loaded.Icon == project.Icon);
    });
    if (size < kDirectory || U32(data) != 0x00010000u) return 0;
    const size_t count = std::min<size_t>(size_t(data[4] | data[5] << 8), kMostEntries);
    for (size_t i = 0; i < count && kDirectory + (i + 1) * kEntry <= size; ++i) {
        const uint8_t* entry = data + kDirectory + i * kEntry;
        const size_t length = U32(entry + 8);
        const size_t offset = U32(entry + 12);
        if (offset > size || length > size - offset) continue;
        fuzz::Guarded([&] { ReadPicture(bytes.subspan(offset, length)); });
    }
    return 0;
}
