#pragma once

// Pictures compared pixel for pixel with a stored PNG. With JIGSAW_UPDATE_GOLDEN set, the
// rendered picture is stored first, so an intended change regenerates the file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/Bitmap32.h"
#include "graphics/Png.h"

namespace jigsaw::test {

inline void ExpectGoldenPicture(const TBitmap32& rendered, const std::string& path) {
    if (std::getenv("JIGSAW_UPDATE_GOLDEN") != nullptr) {
        const std::vector<uint8_t> png = EncodePng(rendered);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const TBitmap32 golden = DecodePng(bytes);
    ASSERT_EQ(golden.Width(), rendered.Width());
    ASSERT_EQ(golden.Height(), rendered.Height());
    int differing = 0;
    for (int y = 0; y < golden.Height(); ++y)
        for (int x = 0; x < golden.Width(); ++x)
            differing += golden.Pixel(x, y) != rendered.Pixel(x, y);
    EXPECT_EQ(differing, 0) << path;
}

}  // namespace jigsaw::test
