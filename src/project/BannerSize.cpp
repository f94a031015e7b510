#include "graphics/Bmp.h"
#include "graphics/Gif.h"
#include "graphics/Jpeg.h"
#include "project/Banner.h"
#include "project/ExecDataError.h"

namespace jigsaw {
namespace {

thread_local TBannerDecodeBudget* tlBudget = nullptr;

}  // namespace

TBannerDecodeBudget::TBannerDecodeBudget(long long pixels) noexcept
    : FRemaining(pixels), FOuter(tlBudget) {
    tlBudget = this;
}

TBannerDecodeBudget::~TBannerDecodeBudget() {
    tlBudget = FOuter;
}

void TBannerDecodeBudget::Charge(long long pixels) {
    if (tlBudget == nullptr) return;
    tlBudget->FRemaining -= pixels;
    if (tlBudget->FRemaining < 0) throw EExecDataError("Invalid data.");
}

void TBanner::UpdateSize() {
    using TDecoder = TBitmap32 (*)(std::span<const uint8_t>);
    TSize claimed;
    TDecoder decode = nullptr;
    switch (TypeData) {
        case tdJPG:
            claimed = ReadJpegSize(Data);
            decode = DecodeJpeg;
            break;
        case tdBMP:
            claimed = ReadBmpSize(Data);
            decode = DecodeBmp;
            break;
        case tdGIF:
            claimed = ReadGifSize(Data);
            decode = DecodeGif;
            break;
        default:
            return;
    }
    // The budget takes the size the headers claim before any pixel is allocated; the picture is
    // still decoded, since a banner that does not decode is damaged data.
    TBannerDecodeBudget::Charge(static_cast<long long>(claimed.Width) * claimed.Height);
    const TBitmap32 picture = decode(Data);
    FWidth = picture.Width();
    FHeight = picture.Height();
}

}  // namespace jigsaw
